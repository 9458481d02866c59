// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class Services;
class TForm1;

// First-run choice of country and interface language.
class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(Services& services, QWidget* parent = nullptr);

    // The main window, shown modally once the choice is confirmed.
    void setMainForm(TForm1* form);

    QLabel* Label1;
    QComboBox* ComboBox1;
    QLabel* Label2;
    QComboBox* ComboBox2;
    QPushButton* Button1;

public slots:
    void Button1Click();
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showMainFormModally();

    Services& m_services;
    TForm1* m_mainForm = nullptr;
};
