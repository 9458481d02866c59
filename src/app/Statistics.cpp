// SPDX-License-Identifier: MIT
#include "Statistics.h"

#include "services.h"

// Only titles the dialog and fixes its size; the services reference is kept but unused here.
TForm3::TForm3(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Инфо"));
    setFixedSize(275, 344);
}
