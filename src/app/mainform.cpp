// SPDX-License-Identifier: MIT
#include "mainform.h"

#include "services.h"

TForm1::TForm1(Services& services, QWidget* parent)
    : QWidget(parent)
    , m_services(services)
{
    setWindowTitle(QStringLiteral("Quorvel"));
    // Minimum and maximum size are both 494 by 249, so the user cannot resize it.
    setFixedSize(494, 249);
}
