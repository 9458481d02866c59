// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class Services;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Services& services, QWidget* parent = nullptr);

private:
    // Held by reference, so the Services object must outlive this window.
    Services& m_services;
};
