// SPDX-License-Identifier: MIT
#include "FirstTime.h"

#include "services.h"

// Only titles the dialog and fixes its size; the services reference is kept but unused here.
TForm2::TForm2(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Персонализация"));
    setFixedSize(403, 213);
}
