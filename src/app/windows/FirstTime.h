// SPDX-License-Identifier: MIT
// TForm2, the personalisation dialog: the owner's surname, name and middle name.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class Services;

// Records the owner of the copy: surname, name and middle name.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(Services& services, QWidget* parent = nullptr);

    QLabel* Image1;
    QLabel* Label1;
    // Each edit with its caption 3 pixels above it.
    QLineEdit* LabeledEdit1;
    QLabel* LabeledEdit1Label;
    QLineEdit* LabeledEdit2;
    QLabel* LabeledEdit2Label;
    QLineEdit* LabeledEdit3;
    QLabel* LabeledEdit3Label;
    QLabel* Label2;
    QPushButton* Button1;

public slots:
    void Button1Click();

private:
    Services& m_services;
};
