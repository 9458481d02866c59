// SPDX-License-Identifier: MIT
#include "windows/mainform.h"

#include "answer.h"
#include "content.h"
#include "desktop/accessibility.h"
#include "desktop/design_fonts.h"
#include "desktop/dialog_look.h"
#include "desktop/onscreen.h"
#include "desktop/qt_language.h"
#include "desktop/tray.h"
#include "desktop/window_drag.h"
#include "generator.h"
#include "services.h"
#include "settings_store.h"
#include "store_rules.h"
#include "texts.h"
#include "widgets/clicklabel.h"
#include "widgets/design_parts.h"
#include "widgets/gauge.h"
#include "widgets/menu_roll.h"
#include "widgets/speedbutton.h"
#include "widgets/stretchimage.h"
#include "widgets/updown.h"
#include "windows/guard.h"
#include "windows/timer_util.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using quorvel::SettingsStore;
namespace code = quorvel::code;
namespace texts = quorvel::texts;
namespace value = quorvel::value;

namespace {

// Character height in pixels of a point size at 96 dots per inch, rounded.
int pointsToPixels(int points)
{
    // Adding 36, half of 72, rounds to nearest: 8 points gives (768 + 36) / 72 = 11 pixels, and 24
    // points gives 2340 / 72 = 32.
    return (points * 96 + 36) / 72;
}

} // namespace

TForm1::TForm1(Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
    , m_drag(new WindowDrag(this))
{
    setWindowTitle(QStringLiteral("Quorvel (%1)").arg(QStringLiteral(QUORVEL_VERSION)));
    // The size is fixed, and LoadSkin lays the skin image inside it with a 4-pixel margin at left
    // and top.
    setFixedSize(494, 249);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    // Tool tips show even while the window is not active.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    // The order matters: the tray is built on PopupMenu3, so createMenus must run before it.
    // Timers started in createTimers fire only once the event loop runs.
    createControls();
    createMenus();
    createTimers();
    m_tray = new Tray(*this, *PopupMenu3, m_services);
    UpDown1->setFocus();
    // Installed on the whole application, so mouse presses on any child widget reach eventFilter.
    qApp->installEventFilter(this);
}

TForm1::~TForm1() = default;

QSystemTrayIcon* TForm1::TrayIcon1() const
{
    return m_tray->icon();
}

// The dialogs are kept as plain widgets and cast to QDialog when opened. A null or non-dialog
// pointer makes the matching command do nothing.
void TForm1::setDialogs(QWidget* personalisation, QWidget* statistics, QWidget* regeneration,
                        QWidget* information)
{
    m_personalisation = personalisation;
    m_statistics = statistics;
    m_regeneration = regeneration;
    m_information = information;
}

void TForm1::setLocalisationDialog(QWidget* dialog)
{
    m_tray->setLocalisationDialog(dialog);
}

void TForm1::setGaugeState(std::int8_t value, int direction)
{
    // Sets the moving gauge's value and direction as Timer4Timer reads them; direction 0 climbs
    // and any other value falls.
    m_gaugeValue = value;
    m_gaugeDirection = direction;
}

void TForm1::createTimers()
{
    // Every handler runs inside guarded, so a store exception in a tick becomes an error box
    // instead of leaving the event loop.
    const auto setUp = [this](QTimer& timer, int interval, bool on, void (TForm1::*handler)(),
                              Qt::TimerType type = Qt::CoarseTimer) {
        timer.setInterval(interval);
        timer.setTimerType(type);
        connect(&timer, &QTimer::timeout, this,
                [this, handler] { guarded(m_services, [this, handler] { (this->*handler)(); }); });
        if (on)
            timer.start();
    };
    // Timers started now: the spinner every 444 ms, the idle reset every 2 minutes, the question
    // marks every 777 ms, the index display every 111 ms, and Timer8 once, 1 ms after start-up.
    setUp(Timer1, 444, true, &TForm1::Timer1Timer);
    setUp(Timer2, 120000, true, &TForm1::Timer2Timer);
    // Run timers, started by SpeedButton1Click. Timer3 steps the percentage, with its interval
    // replaced by the up-down position; Timer4 moves the gauge every 11 ms; Timer5 changes the
    // prompt every 77 ms.
    setUp(Timer3, 111, false, &TForm1::Timer3Timer, Qt::PreciseTimer);
    setUp(Timer4, 11, false, &TForm1::Timer4Timer, Qt::PreciseTimer);
    setUp(Timer5, 77, false, &TForm1::Timer5Timer, Qt::PreciseTimer);
    setUp(Timer6, 777, true, &TForm1::Timer6Timer);
    setUp(Timer7, 111, true, &TForm1::Timer7Timer, Qt::PreciseTimer);
    setUp(Timer8, 1, true, &TForm1::Timer8Timer);
    // The text mirror follows HelloText's changes instead of polling it,
    // which would wake the program 13 times a second for nothing.
    new ChangeFollower(HelloText, [this] { Timer10Timer(); });
}

void TForm1::ensureTray()
{
    m_tray->ensureIcon();
}

// ---------------------------------------------------------------- helpers

void TForm1::setFontPoints(QWidget* widget, int points)
{
    QFont font = widget->font();
    // A pixel size keeps the text the same height whatever the screen's dots per inch.
    font.setPixelSize(pointsToPixels(points));
    widget->setFont(font);
}

void TForm1::setStartEnabled(bool enabled)
{
    // Button2 is what Enter clicks. Enabling it together with SpeedButton1 keeps Enter from
    // starting a run while the start button is disabled.
    SpeedButton1->setEnabled(enabled);
    Button2->setEnabled(enabled);
}

// The run hid the start button and disabled the up-down control; a keyboard
// user who stood on either is put back there, unless they moved on meanwhile.
void TForm1::returnFocusAfterRun()
{
    // m_focusBack is used up once, so a second call does nothing.
    QWidget* back = m_focusBack;
    m_focusBack = nullptr;
    // m_runFocus is where Qt moved the focus when the run disabled the controls. If the focus is
    // still there, or nowhere, the user has not moved.
    if (back && (focusWidget() == nullptr || focusWidget() == m_runFocus))
        back->setFocus(Qt::OtherFocusReason);
}

void TForm1::fade(int fromPercent, int toPercent)
{
    // Both ends are included, in 1% steps 10 ms apart. fade(100, 89) sets 12 levels over about 120
    // ms; equal ends set one level.
    const int step = fromPercent <= toPercent ? 1 : -1;
    for (int p = fromPercent;; p += step) {
        // For example, 89% gives 89 * 255 / 100 = 226 alpha.
        m_services.setWindowAlpha(this, p * 255 / 100);
        m_services.pause(10);
        if (p == toPercent)
            break;
    }
}

void TForm1::setAccessibleNames()
{
    SpeedButton4->setAccessibleName(qs(texts::pick(texts::accessibleSpinner, language())));
    const QString interval = qs(texts::pick(texts::accessibleInterval, language()));
    // The button's name is the number it shows; what the number is comes after.
    SpeedButton5->setAccessibleDescription(interval);
    UpDown1->setAccessibleName(interval);
    const QString answer = qs(texts::pick(texts::accessibleAnswer, language()));
    Label1->setAccessibleName(answer + QLatin1Char(':'));
    Bevel2->setToolTip(answer + QStringLiteral("..."));
    CGauge1->setAccessibleName(qs(texts::pick(texts::accessibleProgress, language())));
    YesNoLabel->setAccessibleDescription(answer);
}

void TForm1::applyExitBehaviour(int onExit)
{
    // Only kExitToTray selects the tray; any other stored value is treated as closing.
    const bool tray = onExit == code::kExitToTray;
    N3->setChecked(tray);
    N2->setChecked(!tray);
    SpeedButton2->setText(qs(texts::pick(tray ? texts::exitTray : texts::exitQuit, language())));
}

// Keys reach the window after screen readers have seen them, unlike
// shortcuts, which fire before: the reader's own keys (keypad Enter asks
// "where am I") must not start a run.
void TForm1::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    // A disabled button ignores click(), so Enter does nothing during a run, when Button2 is
    // disabled.
    case Qt::Key_Escape: Button1->click(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: Button2->click(); break;
    // Other keys go to QWidget and are not marked accepted here.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

// Qt marks the window when the focus moves by Tab but never unmarks it: a
// mouse press anywhere in the window does, so the focus frame goes away.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The attribute is tested first, so an ordinary press costs a single flag check.
    if (event->type() == QEvent::MouseButtonPress && testAttribute(Qt::WA_KeyboardFocusChange)) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Presses in other top-level windows, such as the dialogs, are left alone.
        if (widget && widget->window() == this) {
            setAttribute(Qt::WA_KeyboardFocusChange, false);
            // Repainting the focused widget drops its focus frame now rather than at its next
            // paint.
            if (QWidget* focused = focusWidget())
                focused->update();
        }
    }
    // The press is never consumed; it still reaches its widget.
    return QWidget::eventFilter(watched, event);
}

void TForm1::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare window starts a window drag, as presses on the labels and images do
    // below.
    FormMouseDown(event);
    event->accept();
}

void TForm1::FormMouseDown(QMouseEvent* event)
{
    m_drag->press(this, event);
}

void TForm1::HelloTextMouseDown(QWidget* sender, QMouseEvent* event)
{
    m_drag->press(sender, event);
}

void TForm1::YesNoLabelMouseDown(QMouseEvent* event)
{
    m_drag->press(YesNoLabel, event);
}

void TForm1::QuestionLabelMouseDown(QMouseEvent* event)
{
    m_drag->press(QuestionLabel, event);
}

void TForm1::Label1MouseDown(QMouseEvent* event)
{
    m_drag->press(Label1, event);
}

void TForm1::Image2MouseDown(QWidget* sender, QMouseEvent* event)
{
    m_drag->press(sender, event);
}

// ---------------------------------------------------------------- set-up

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The set-up runs once. Later shows, such as a restore from the tray, neither recentre the
    // window nor rerun FormShow's launch bookkeeping.
    if (m_setUpDone)
        return;
    m_setUpDone = true;
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    guarded(m_services, [this] { FormShow(); });
    // After the window is on screen: what a reader cached while it was hidden is stale.
    QMetaObject::invokeMethod(
        this, [this] { announceShowing(this); }, Qt::QueuedConnection);
}

void TForm1::LoadSkin()
{
    SettingsStore store(m_services.registry(), quorvel::kProgramKey);
    // A missing language entry keeps the current flag.
    m_languageFlag = store.readInteger(quorvel::kCommon, value::kLanguage, m_languageFlag);
    // A first run has chosen the language only since start-up.
    followLanguageInQtTexts(language());
    const int skin = store.readInteger(quorvel::kCommon, value::kSkin, 0);
    // Every skin image is shrunk to nothing, then the one that shownSkin picks from the stored
    // value is given the full 486 by 240 area.
    for (StretchImage* image : m_images)
        image->setGeometry(4, 4, 0, 0);
    image(quorvel::shownSkin(skin))->setGeometry(4, 4, 486, 240);
}

void TForm1::FormShow()
{
    const quorvel::LocalDateTime now = m_services.clock().now();
    // 98 * 255 / 100 = 249 alpha.
    m_services.setWindowAlpha(this, 98 * 255 / 100);
    SettingsStore store(m_services.registry(), quorvel::kProgramKey);
    // One durable rewrite for the whole bookkeeping keeps the first paint quick.
    quorvel::WriteBatch batch(m_services.registry());
    // LoadSkin reads the stored language, so it runs before any text below is picked.
    LoadSkin();

    SpeedButton1->setText(qs(texts::pick(texts::startButton, language())));
    SpeedButton3->setText(qs(texts::pick(texts::infoButton, language())));
    Label1->setText(qs(texts::pick(texts::answerCaption, language())));
    HelloText->setText(qs(texts::pick(texts::welcome, language())));
    setAccessibleNames();

    // recordLaunch updates the launch bookkeeping in the store and returns the counter, exit
    // behaviour, marker reset and last reading used below.
    const quorvel::LaunchRecord launch = quorvel::recordLaunch(
        store, now, m_launchCounter, quorvel::sharedGenerator(), m_services.clock());
    m_launchCounter = launch.launchCounter;
    applyExitBehaviour(launch.exitBehaviour);
    if (launch.markerReset)
        showFirstLaunch();

    quorvel::loadIndex(store, m_index);
    quorvel::Generator& generator = quorvel::sharedGenerator();
    // Seeded from the clock and then advanced by seedSkip from the index and the second of the
    // last reading.
    generator.seed(m_services.clock().secondsSinceEpoch(), quorvel::DrawSite::LaunchSeed);
    quorvel::seedSkip(generator, m_index, launch.lastReading.second);
    // SpeedButton5 shows the same number the up-down starts at.
    UpDown1->setPosition(quorvel::upDownPosition(m_index));
    SpeedButton5->setText(QString::number(UpDown1->position()));
    repaintIfSeen(SpeedButton5);
    // Committed last, so all the writes above go out together; an exception before this line skips
    // the commit.
    batch.commit();
}

// The marker reset's launch: no index display, the start button at once.
void TForm1::showFirstLaunch()
{
    HelloText->setText(qs(texts::pick(texts::firstLaunch, language())));
    PercentLabel2->hide();
    // Stopping Timer7 skips the eleven-step index display, whose end would otherwise enable the
    // start button.
    disableTimer(Timer7);
    setStartEnabled(true);
    repaintIfSeen(SpeedButton1);
}

// ---------------------------------------------------------------- answer run

void TForm1::SpeedButton1Click()
{
    // Checked here as well, since this slot can be reached other than by clicking the button.
    if (!SpeedButton1->isEnabled())
        return;
    guarded(m_services, [this] {
        SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        quorvel::countRequest(store);
        m_answerAnnouncement->clear();
        QWidget* focused = focusWidget();
        // Only focus on the start button or the up-down is worth restoring, since those are what
        // the run hides or disables.
        m_focusBack = focused == SpeedButton1 || focused == UpDown1 ? focused : nullptr;
        fade(100, 89);
        HelloText->setText(qs(texts::pick(texts::initialising, language())));
        repaintIfSeen(HelloText);
        SpeedButton1->hide();
        PercentLabel2->show();
        // Timer2 is stopped so the idle reset cannot clear the display in mid-run; Timer3Timer
        // restarts it.
        disableTimer(Timer2);
        m_runTicks = 0;
        // A run takes 100 Timer3 ticks, so an up-down position of 50 makes it last about 5
        // seconds.
        Timer3.setInterval(UpDown1->position());
        enableTimer(Timer3);
        m_gaugeValue = 50;
        enableTimer(Timer4);
        enableTimer(Timer5);
        setFontPoints(YesNoLabel, 8);
        YesNoLabel->setText(qs(texts::productName));
        enableTimer(Timer6);
        setStartEnabled(false);
        UpDown1->setEnabled(false);
        // Recorded after the controls are disabled, when Qt has already moved the focus off them.
        m_runFocus = focusWidget();
        HelloText->setText(qs(texts::pick(texts::calculating, language())));
        repaintIfSeen(HelloText);
    });
}

void TForm1::Timer3Timer()
{
    // Shows 0% to 99%; the 100th tick shows 99% and then ends the run.
    const int n = m_runTicks++;
    PercentLabel2->setText(QString::number(n) + QLatin1Char('%'));
    if (m_runTicks < 100)
        return;

    PercentLabel2->hide();
    SpeedButton1->show();
    setStartEnabled(true);
    // Fades from 77% although the run left the window at 89%, so it dips before coming back up to
    // 97%.
    fade(77, 97);
    disableTimer(Timer3);
    disableTimer(Timer4);
    disableTimer(Timer5);
    disableTimer(Timer6);
    enableTimer(Timer2);
    UpDown1->setEnabled(true);
    QuestionLabel->setText(QString());
    HelloText->setText(qs(texts::pick(texts::result, language())));

    SettingsStore store(m_services.registry(), quorvel::kProgramKey);
    const quorvel::Answer answer = quorvel::answerForDraw(
        quorvel::sharedGenerator().draw(quorvel::DrawSite::Answer));
    const auto& caption = answer == quorvel::Answer::No ? texts::no : texts::yes;
    YesNoLabel->setText(qs(texts::pick(caption, language())));
    returnFocusAfterRun();
    m_answerAnnouncement->say(qs(texts::pick(texts::accessibleAnswer, language())) + QStringLiteral(": ")
                              + YesNoLabel->text());
    // The answer counted in the store is the one just shown.
    quorvel::countAnswer(store, answer);
    // 24 points is 32 pixels; see pointsToPixels.
    setFontPoints(YesNoLabel, 24);
}

// ---------------------------------------------------------------- animation

void TForm1::Timer1Timer()
{
    SpeedButton4->setText(qs(texts::spinnerGlyph(m_spinnerState)));
    // The draw's value is thrown away; the call only advances the shared generator.
    quorvel::sharedGenerator().draw(quorvel::DrawSite::Spinner);
    // Cycles from 1 to 8: state 8 becomes 8 % 8 + 1 = 1, and state 3 becomes 4.
    m_spinnerState = m_spinnerState % 8 + 1;
    repaintIfSeen(SpeedButton4);
}

void TForm1::SpeedButton4Click()
{
    // A hand spin is refused during a run or during the index display.
    if (Timer3.isActive() || Timer7.isActive())
        return;
    // Timer1 is stopped so it cannot advance the same spinner state while the loop runs.
    disableTimer(Timer1);
    quorvel::sharedGenerator().draw(quorvel::DrawSite::HandSpin);
    // The spin count comes from the loaded index, and each spin waits 11 ms.
    const int spins = quorvel::spinCount(m_index);
    for (int i = 0; i < spins; ++i) {
        SpeedButton4->setText(qs(texts::spinnerGlyph(m_spinnerState)));
        m_spinnerState = m_spinnerState % 8 + 1;
        repaintIfSeen(SpeedButton4);
        m_services.pause(11);
    }
    enableTimer(Timer1);
}

void TForm1::Timer4Timer()
{
    // A draw divisible by 48 reverses the direction and flashes the question instead of moving the
    // gauge.
    if (quorvel::sharedGenerator().draw(quorvel::DrawSite::Gauge) % 48 == 0) {
        m_gaugeDirection = m_gaugeDirection == 0 ? 1 : 0;
        flash();
        return;
    }
    if (m_gaugeDirection == 0) {
        // The value is set before it moves on, and the direction flips once the value passes the
        // top or the bottom.
        if (m_gaugeValue > 99)
            m_gaugeDirection = 1;
        CGauge1->setProgress(m_gaugeValue);
        m_gaugeValue = static_cast<std::int8_t>(m_gaugeValue + 1);
    } else {
        if (m_gaugeValue < 3)
            m_gaugeDirection = 0;
        CGauge1->setProgress(m_gaugeValue);
        m_gaugeValue = static_cast<std::int8_t>(m_gaugeValue - 1);
    }
}

void TForm1::flash()
{
    // The question turns red for 99 ms, then white again.
    setTextColor(QuestionLabel, Qt::red);
    repaintIfSeen(QuestionLabel);
    m_services.pause(99);
    setTextColor(QuestionLabel, Qt::white);
    repaintIfSeen(QuestionLabel);
}

void TForm1::Timer5Timer()
{
    const int draw = quorvel::sharedGenerator().draw(quorvel::DrawSite::Prompt);
    // The draw picks one of kPromptSlots prompts for the current language.
    QuestionLabel->setText(qs(texts::prompts(language())[draw % texts::kPromptSlots]));
}

void TForm1::Timer6Timer()
{
    YesNoLabel->setText(qs(texts::questionMarks[m_questionMarkState]));
    // 17 states, 0 to 16, then back to 0.
    m_questionMarkState = m_questionMarkState == 16 ? 0 : m_questionMarkState + 1;
    repaintIfSeen(YesNoLabel);
    // Each tick reseeds the shared generator from the clock, every 777 ms while Timer6 runs.
    quorvel::sharedGenerator().seed(m_services.clock().secondsSinceEpoch(),
                                    quorvel::DrawSite::QuestionMarks);
}

void TForm1::UpDown1Click()
{
    SpeedButton5->setText(QString::number(UpDown1->position()));
    repaintIfSeen(SpeedButton5);
}

// ---------------------------------------------------------------- texts

void TForm1::Timer7Timer()
{
    // slot[0] of the index counts the display steps, starting from whatever loadIndex left there.
    const int k = m_index.slot[0];
    m_index.slot[0] = static_cast<std::int8_t>(k + 1);
    // Steps 1 to 11 each show the index slot of that number: slot[0] at 0 shows slot 1, at 10 it
    // shows slot 11, and at 11 the display ends.
    if (k < 11) {
        const int step = k + 1;
        const std::int8_t value = m_index.slot[static_cast<std::size_t>(step)];
        HelloText->setText(QString::fromStdString(texts::indexStepText(step, value, language())));
        repaintIfSeen(HelloText);
        // Each step's delay depends on the value it just showed.
        Timer7.setInterval(quorvel::displayStepInterval(value));
        return;
    }
    // At the end the spinner starts, the start button is enabled and the greeting for the current
    // time is shown.
    enableTimer(Timer1);
    disableTimer(Timer7);
    PercentLabel2->hide();
    setStartEnabled(true);
    repaintIfSeen(SpeedButton1);
    HelloText->setText(
        QString::fromStdString(texts::greetingText(m_services.clock().now(), language())));
    repaintIfSeen(HelloText);
}

void TForm1::Timer2Timer()
{
    // Skipped during a run or the index display; otherwise it puts the window back to its idle
    // look.
    if (Timer3.isActive() || Timer7.isActive())
        return;
    enableTimer(Timer6);
    m_answerAnnouncement->clear();
    YesNoLabel->setText(qs(texts::productName));
    setFontPoints(YesNoLabel, 8);
    // The gauge drains one step per 10 ms pause, so from 60 it takes about 600 ms.
    while (CGauge1->progress() != 0) {
        CGauge1->setProgress(CGauge1->progress() - 1);
        repaintIfSeen(CGauge1);
        m_services.pause(10);
    }
    // English always shows the help text. Other languages draw one of 100 aphorisms, and an empty
    // entry falls back to the Russian help.
    if (language() == quorvel::Language::English) {
        HelloText->setText(qs(texts::help.en));
    } else {
        const auto& aphorism = quorvel::content::kAphorisms[static_cast<std::size_t>(
            quorvel::sharedGenerator().draw(quorvel::DrawSite::Aphorism) % 100)];
        HelloText->setText(qs(aphorism.empty() ? texts::help.ru : aphorism));
    }
    repaintIfSeen(HelloText);
}

void TForm1::Timer10Timer()
{
    // Copies only on a change, so the mirror label is not reset or repainted for nothing.
    if (Label3->text() != HelloText->text())
        Label3->setText(HelloText->text());
    if (Label3->font().pixelSize() != HelloText->font().pixelSize()) {
        QFont font = Label3->font();
        font.setPixelSize(HelloText->font().pixelSize());
        Label3->setFont(font);
    }
}

// ---------------------------------------------------------------- exit and tray

void TForm1::SpeedButton2Click()
{
    // With the close option unchecked, the exit button hides the window to the tray instead.
    if (!N2->isChecked()) {
        minimizeToTray();
        return;
    }
    const QString farewell = qs(texts::pick(texts::farewell, language()));
    setFontPoints(HelloText, 28);
    HelloText->setText(farewell);
    setFontPoints(Label3, 28);
    Label3->setText(farewell);
    SpeedButton1->hide();
    setFontPoints(PercentLabel2, 20);
    PercentLabel2->setText(qs(texts::pick(texts::goodbye, language())));
    // The farewell takes the start button's place instead of leaving a gap.
    PercentLabel2->show();
    repaint();
    // 92 steps from 92% down to 1%, 10 ms apart, so close to a second passes before the window
    // closes.
    for (int n = 92; n >= 1; --n) {
        m_services.setWindowAlpha(this, n * 255 / 100);
        m_services.pause(10);
    }
    close();
}

void TForm1::N2Click()
{
    chooseExitBehaviour(code::kExitCloses);
}

void TForm1::N3Click()
{
    chooseExitBehaviour(code::kExitToTray);
}

void TForm1::chooseExitBehaviour(int onExit)
{
    // The choice is written on its own, without a batch, then shown in the menu and on the exit
    // button.
    guarded(m_services, [this, onExit] {
        SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        store.writeInteger(quorvel::kCommon, value::kOnExit, onExit);
        applyExitBehaviour(onExit);
    });
}

void TForm1::N6Click()
{
    guarded(m_services, [this] {
        SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        // The stored entry and the system autostart both follow the new check state.
        if (N6->isChecked()) {
            N6->setChecked(false);
            store.writeInteger(quorvel::kCommon, value::kAutostart, code::kAutostartOff);
            m_services.setAutostart(false);
        } else {
            N6->setChecked(true);
            store.writeInteger(quorvel::kCommon, value::kAutostart, code::kAutostartOn);
            m_services.setAutostart(true);
        }
    });
}

void TForm1::Timer8Timer()
{
    // Stopped first: a failing store must not bring an error box every millisecond.
    disableTimer(Timer8);
    // Allowed whatever the writes below do: the menu is where autostart is
    // switched off, also when writing its entry fails.
    m_exitMenuAllowed = true;
    SettingsStore store(m_services.registry(), quorvel::kProgramKey);
    // If autostart is on at start-up, the window goes straight to the tray and the system
    // autostart is set again.
    const bool on = quorvel::checkAutostart(store) == code::kAutostartOn;
    N6->setChecked(on);
    if (on) {
        minimizeToTray();
        m_services.setAutostart(true);
    }
}

void TForm1::N4Click()
{
    restoreFromTray();
}

void TForm1::N5Click()
{
    m_tray->closeProgram();
}

void TForm1::minimizeToTray()
{
    m_tray->hideToArea();
}

void TForm1::restoreFromTray()
{
    m_tray->restore();
}

void TForm1::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The tray is told of every window state change, such as a minimise.
    if (event->type() == QEvent::WindowStateChange)
        m_tray->windowStateChanged();
}

// ---------------------------------------------------------------- other windows

void TForm1::SpeedButton3Click()
{
    if (language() == quorvel::Language::English) {
        // English opens the product address instead of the information dialog.
        m_services.openAddress(qs(quorvel::content::productUrl()));
        return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(m_information))
        dialog->exec();
}

void TForm1::N1Click()
{
    if (auto* dialog = qobject_cast<QDialog*>(m_regeneration))
        dialog->exec();
}

void TForm1::N9Click()
{
    if (auto* dialog = qobject_cast<QDialog*>(m_personalisation))
        dialog->exec();
}

void TForm1::YesNoLabelContextPopup()
{
    // The statistics open on the 12th right-click: clicks 1 to 11 raise the counter to 11, and the
    // 12th resets it and opens the dialog.
    if (m_rightClicks == 11) {
        m_rightClicks = 0;
        if (auto* dialog = qobject_cast<QDialog*>(m_statistics))
            dialog->exec();
        return;
    }
    ++m_rightClicks;
}
