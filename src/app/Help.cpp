// SPDX-License-Identifier: MIT
#include "Help.h"

#include "services.h"

// Only titles the dialog and fixes its size; the services reference is kept but unused here.
TForm5::TForm5(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Информация"));
    setFixedSize(549, 385);
}
