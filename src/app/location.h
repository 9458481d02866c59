// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class Services;
class TForm1;

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(Services& services, QWidget* parent = nullptr);

    // The main window, shown modally once the choice is confirmed.
    void setMainForm(TForm1* form);

private:
    Services& m_services;
    TForm1* m_mainForm = nullptr;
};
