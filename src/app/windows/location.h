// SPDX-License-Identifier: MIT
// TForm7, the first-run localisation dialog: country and interface language.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class Services;

// First-run choice of country and interface language.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(Services& services, QWidget* parent = nullptr);

    // The main window, shown modally once the choice is confirmed.
    void setMainForm(QWidget* form);

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QPushButton* Button1;

public slots:
    void Button1Click();
    void reject() override;

private:
    void showMainFormModally();

    Services& m_services;
    QWidget* m_mainForm = nullptr;
};
