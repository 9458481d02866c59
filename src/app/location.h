// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class Services;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(Services& services, QWidget* parent = nullptr);

private:
    Services& m_services;
};
