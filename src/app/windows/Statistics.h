// SPDX-License-Identifier: MIT
// TForm3, the statistics window, with its reset.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QPushButton;
class Services;

namespace quorvel {
class SettingsStore;
}

// What the store has recorded about this copy, with a reset.
class TForm3 : public QDialog {
    Q_OBJECT
public:
    explicit TForm3(Services& services, QWidget* parent = nullptr);

    // Captions.
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label23;
    QLabel* Label17;
    QLabel* Label37;
    // Separators.
    QLabel* Label31;
    QLabel* Label32;
    QLabel* Label33;
    QLabel* Label34;
    QLabel* Label35;
    QLabel* Label36;
    // Values.
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label25;
    QLabel* Label26;
    QLabel* Label27;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label28;
    QLabel* Label29;
    QLabel* Label30;
    QLabel* Label13;
    QLabel* Label14;
    QLabel* Label15;
    QLabel* Label16;
    QLabel* Label24;
    QLabel* Label18;
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label38;
    QLabel* Label39;
    QLabel* Label40;
    QLabel* Label41;
    QLabel* Label42;
    QLabel* Label43;
    QLabel* Label44;
    QLabel* Label45;
    QLabel* Label46;
    QLabel* Label47;
    QLabel* Label48;

    QPushButton* Button1;
    QPushButton* Button2;

public slots:
    void FormShow();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct ValueRow {
        const char* section;
        std::string name;
        QLabel* label;
    };

    void createControls();
    // Reads each row's value, the label's own caption standing in for a missing one.
    static void fillRows(quorvel::SettingsStore& store, const ValueRow* first, const ValueRow* last);

    Services& m_services;
    // In reading order; the first 20 rows are the ones a reset refreshes.
    std::vector<ValueRow> m_rows;
};
