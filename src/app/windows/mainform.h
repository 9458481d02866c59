// SPDX-License-Identifier: MIT
// TForm1, the main window: START, the answer run, the spinner, aphorisms,
// skins, exit behaviour and the notification-area menu.
#pragma once

#include "initializer_index.h"
#include "language.h"
#include "store_names.h"

#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>

class Announcement;
class CGauge;
class ClickLabel;
class QAction;
class QFrame;
class QMenu;
class QPushButton;
class QSystemTrayIcon;
class Services;
class SpeedButton;
class StretchImage;
class Tray;
class UpDown;
class WindowDrag;

// The main window: start button, text panel, answer box and gauge.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Windows opened from here; owned elsewhere.
    void setDialogs(QWidget* personalisation, QWidget* statistics, QWidget* regeneration,
                    QWidget* information);

    // "Lng" as last read, and the language it stands for.
    int languageFlag() const { return m_languageFlag; }
    quorvel::Language language() const { return quorvel::languageOf(m_languageFlag); }
    const quorvel::IndexCopy& indexCopy() const { return m_index; }
    bool runInProgress() const { return Timer3.isActive(); }
    bool indexDisplayRunning() const { return Timer7.isActive(); }
    int gaugeValue() const { return m_gaugeValue; }
    int gaugeDirection() const { return m_gaugeDirection; }
    void setGaugeState(std::int8_t value, int direction);
    // The notification-area icon's behaviour and the moves to and from the area.
    Tray* tray() const { return m_tray; }
    // The first-run localisation dialog, which a restore from the notification
    // area brings forward and its close command closes until the language is chosen.
    void setLocalisationDialog(QWidget* dialog);
    // The notification-area icon, held by the tray; null until it is added.
    QSystemTrayIcon* TrayIcon1() const;

    // Components, back to front.
    StretchImage* Image11;
    StretchImage* Image10;
    StretchImage* Image9;
    StretchImage* Image8;
    StretchImage* Image7;
    StretchImage* Image6;
    StretchImage* Image5;
    StretchImage* Image4;
    StretchImage* Image3;
    StretchImage* Image1;
    StretchImage* Image2;
    CGauge* CGauge1;
    QFrame* Bevel5;
    QFrame* Bevel4;
    QFrame* Bevel2;
    QFrame* Bevel1;
    ClickLabel* YesNoLabel;
    ClickLabel* Label1;
    ClickLabel* QuestionLabel;
    SpeedButton* SpeedButton1;
    SpeedButton* SpeedButton2;
    SpeedButton* SpeedButton3;
    ClickLabel* HelloText;
    ClickLabel* Label3;
    ClickLabel* PercentLabel2;
    SpeedButton* SpeedButton4;
    SpeedButton* SpeedButton5;
    UpDown* UpDown1;
    QPushButton* Button1;
    QPushButton* Button2;

    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N9; // "Персонализация...": the only way to the personalisation dialog
    QMenu* PopupMenu2;
    QAction* N2;
    QAction* N3;
    QAction* N8;
    QAction* N6;
    QMenu* PopupMenu3;
    QAction* N4;
    QAction* N7;
    QAction* N5;

    QTimer Timer1;
    QTimer Timer2;
    QTimer Timer3;
    QTimer Timer4;
    QTimer Timer5;
    QTimer Timer6;
    QTimer Timer7;
    QTimer Timer8;

    StretchImage* image(int skinNumber) const
    {
        return m_images.at(static_cast<std::size_t>(skinNumber - quorvel::code::kFirstSkin));
    }

public slots:
    void FormShow();
    void LoadSkin();

    void SpeedButton1Click();
    void Timer3Timer();

    void Timer1Timer();
    void SpeedButton4Click();
    void Timer4Timer();
    void Timer5Timer();
    void Timer6Timer();
    void UpDown1Click();

    void Timer7Timer();
    void Timer2Timer();
    void Timer10Timer();

    void SpeedButton2Click();
    void N2Click();
    void N3Click();
    void N6Click();
    void Timer8Timer();
    void N4Click();
    void N5Click();

    void SpeedButton3Click();
    void N1Click();
    void N9Click();
    void YesNoLabelContextPopup();

    // Window drag: a press on the window or on one of these controls;
    // `sender` is the control pressed.
    void FormMouseDown(QMouseEvent* event);
    void HelloTextMouseDown(QWidget* sender, QMouseEvent* event);
    void YesNoLabelMouseDown(QMouseEvent* event);
    void QuestionLabelMouseDown(QMouseEvent* event);
    void Label1MouseDown(QMouseEvent* event);
    void Image2MouseDown(QWidget* sender, QMouseEvent* event);

    // The notification-area icon; start-up adds it once the first window has
    // painted, and going to the notification area adds it if that has not happened yet.
    void ensureTray();
    // The program's moves to and from the notification area.
    void minimizeToTray();
    void restoreFromTray();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createMenus();
    void createTimers();
    void setStartEnabled(bool enabled);
    void setAccessibleNames();
    void applyExitBehaviour(int onExit);
    // A choice in the exit button's menu: stored, then shown as applyExitBehaviour shows it.
    void chooseExitBehaviour(int onExit);
    void showFirstLaunch();
    void returnFocusAfterRun();
    void fade(int fromPercent, int toPercent);
    void flash();
    void setFontPoints(QWidget* widget, int points);

    Services& m_services;
    std::array<StretchImage*, quorvel::code::kPictures> m_images{};
    QWidget* m_personalisation = nullptr;
    QWidget* m_statistics = nullptr;
    QWidget* m_regeneration = nullptr;
    QWidget* m_information = nullptr;
    Tray* m_tray = nullptr;

    bool m_setUpDone = false;
    bool m_exitMenuAllowed = false;
    WindowDrag* m_drag;

    int m_languageFlag = 0;
    std::int32_t m_launchCounter = 0;
    quorvel::IndexCopy m_index;
    std::uint8_t m_runTicks = 0;
    int m_spinnerState = 1;
    int m_questionMarkState = 1;
    std::int8_t m_gaugeValue = 0;
    int m_gaugeDirection = 0;
    std::uint8_t m_rightClicks = 0;
    Announcement* m_answerAnnouncement = nullptr;
    // Where a keyboard user's focus goes back after a run, and where Qt put it during the run.
    QPointer<QWidget> m_focusBack;
    QPointer<QWidget> m_runFocus;
};
