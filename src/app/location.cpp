// SPDX-License-Identifier: MIT
#include "location.h"

#include "services.h"

TForm7::TForm7(Services& services, QWidget* parent)
    : QDialog(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Localisation"));
    setFixedSize(265, 173);
}

void TForm7::setMainForm(TForm1* form)
{
    // Stored without being owned; a null form is kept as given.
    m_mainForm = form;
}
