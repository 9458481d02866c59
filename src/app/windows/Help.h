// SPDX-License-Identifier: MIT
// TForm5, the information window: pulsing title, a joke, the skin chooser,
// partner links and the SMS notice.
#pragma once

#include "title_pulse.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>

#include <array>
#include <functional>

class ClickLabel;
class QFrame;
class SkinChooser;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class Services;

// The information window: pulsing title, a joke, the skin chooser, partner
// links and the SMS notice.
class TForm5 : public QDialog {
    Q_OBJECT
public:
    explicit TForm5(Services& services, QWidget* parent = nullptr);

    // Milliseconds of a monotonic clock; the pulse catches up by it after a
    // hidden interval. A hidden window counts its hidden time from this call.
    void setMilliseconds(std::function<qint64()> now);

    int pulseLevel() const { return m_pulse.level(); }
    bool pulseRising() const { return m_pulse.rising(); }
    QRadioButton* radioButton(int n) const;
    // The preview control under skin n's radio button.
    QLabel* preview(int skin) const;
    SkinChooser* skinChooser() const { return m_chooser; }
    ClickLabel* partnerLink(int k) const { return m_links.at(k - 1); }
    QLabel* partnerDescription(int k) const { return m_descriptions.at(k - 1); }

    QLabel* Label46;
    QLabel* Label42;
    QFrame* Bevel3;
    QLabel* Label69;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton6;
    QToolButton* SpeedButton7;
    QToolButton* SpeedButton8;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton9;
    QToolButton* SpeedButton10;
    QFrame* Bevel1;
    QLabel* Label54;
    ClickLabel* Label58;
    QPushButton* Button1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;

    // The interface panel is the skin chooser; the names below are its controls.
    QFrame* Panel1;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* Image4;
    QLabel* Image5;
    QLabel* Image6;
    QLabel* Image7;
    QLabel* Image8;
    QLabel* Image9;
    QLabel* Image10;
    QLabel* Image11;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QRadioButton* RadioButton9;
    QRadioButton* RadioButton10;
    QRadioButton* RadioButton11;
    QRadioButton* RadioButton12;
    QLabel* Label4;

    QFrame* Panel8;
    ClickLabel* Label13;
    ClickLabel* Label14;
    ClickLabel* Label15;
    ClickLabel* Label16;
    ClickLabel* Label17;
    ClickLabel* Label18;
    ClickLabel* Label19;
    ClickLabel* Label20;
    ClickLabel* Label21;
    QLabel* Label22;
    QLabel* Label23;
    QLabel* Label24;
    QLabel* Label25;
    QLabel* Label26;
    QLabel* Label27;
    QLabel* Label28;
    QLabel* Label29;
    QLabel* Label30;

    QFrame* Panel5;

    QTimer Timer1;

signals:
    // A skin was chosen and stored; the main window loads it.
    void skinChosen();

public slots:
    void FormShow();
    void SpeedButton2Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void Label58Click();
    void Label13Click() { openPartner(1); }
    void Label14Click() { openPartner(2); }
    void Label15Click() { openPartner(3); }
    void Label16Click() { openPartner(4); }
    void Label17Click() { openPartner(5); }
    void Label18Click() { openPartner(6); }
    void Label19Click() { openPartner(7); }
    void Label20Click() { openPartner(8); }
    void Label21Click() { openPartner(9); }
    void RadioButton1Click() { chooseSkin(1); }
    void RadioButton2Click() { chooseSkin(2); }
    void RadioButton3Click() { chooseSkin(3); }
    void RadioButton4Click() { chooseSkin(4); }
    void RadioButton5Click() { chooseSkin(5); }
    void RadioButton6Click() { chooseSkin(6); }
    void RadioButton7Click() { chooseSkin(7); }
    void RadioButton8Click() { chooseSkin(8); }
    void RadioButton9Click() { chooseSkin(9); }
    void RadioButton10Click() { chooseSkin(10); }
    void RadioButton11Click() { chooseSkin(11); }
    void RadioButton12Click() { chooseSkin(12); }
    void Button1Click();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createHeader();
    void createSectionButtons();
    void createFooter();
    void createInterfacePanel();
    void createPartnersPanel();
    void createSmsPanel();
    QFrame* setUpPanel(QFrame* panel, const char* name, int left, int top);
    void showSection(QFrame* shown, QFrame* hidden1, QFrame* hidden2);
    void selectStoredSkin();
    // Entry n of the chooser became checked: stores it.
    void chooseSkin(int n);
    void openPartner(int k);
    void catchUpPulse();

    Services& m_services;
    SkinChooser* m_chooser = nullptr;
    std::array<ClickLabel*, 9> m_links{};
    std::array<QLabel*, 9> m_descriptions{};

    quorvel::TitlePulse m_pulse;
    QElapsedTimer m_elapsed;
    std::function<qint64()> m_now;
    qint64 m_hiddenSince = 0;
};
