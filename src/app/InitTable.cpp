// SPDX-License-Identifier: MIT
#include "InitTable.h"

#include "services.h"

// Only titles the dialog and fixes its size; the services reference is kept but unused here.
TForm4::TForm4(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Инициализатор"));
    setFixedSize(361, 285);
}
