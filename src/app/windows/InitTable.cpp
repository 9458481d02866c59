// SPDX-License-Identifier: MIT
#include "windows/InitTable.h"

#include "desktop/design_fonts.h"
#include "desktop/dialog_look.h"

#include "generator.h"
#include "services.h"
#include "settings_store.h"
#include "widgets/design_parts.h"
#include "widgets/gauge.h"
#include "windows/guard.h"
#include "windows/timer_util.h"
#include "texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace texts = quorvel::texts;

using quorvel::SettingsStore;
namespace value = quorvel::value;

namespace {

int drawInterval(quorvel::DrawSite site)
{
    return quorvel::sharedGenerator().draw(site) % 111 + 11;
}

QString designCaption(int i)
{
    return QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

} // namespace

TForm4::TForm4(Services& services, QWidget* parent)
    : QDialog(parent, kDialogFlags)
    , m_services(services)
{
    // Every label and gauge below inherits this 11-pixel face; only the gauges swap it for the
    // narrowed copy.
    setUpDialog(this, qs(texts::regeneration::title), 361, 285);
    const QFont windowFont = designFont(DesignFace::MsSansSerif, 11);
    setFont(windowFont);

    // The stand-ins for MS Sans Serif are wider: "100%" must still fit in a gauge.
    const QFont gaugeFont = narrowUntilFits(windowFont, [](const QFont& font) {
        // The predicate reports the font as still too wide while "100%" needs more than 23 pixels,
        // two less than the 25-pixel gauge width.
        return QFontMetrics(font).horizontalAdvance(QStringLiteral("100%")) > 23;
    });

    // The named members and the m_gauges and m_labels arrays point at the same widgets, so code
    // can reach a gauge by name or by its 1-based index.
    CGauge** gauges[] = {&CGauge1, &CGauge2, &CGauge3, &CGauge4,  &CGauge5, &CGauge6,
                         &CGauge7, &CGauge8, &CGauge9, &CGauge10, &CGauge11};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4,  &Label5, &Label6,
                         &Label7, &Label8, &Label9, &Label10, &Label11};
    for (int i = 1; i <= 11; ++i) {
        // Gauges stand 32 pixels apart: gauge 1 at x 8, gauge 11 at x 328. Each label starts 2
        // pixels further left and is 4 pixels wider, which centres it under its 25-pixel gauge.
        const int left = 8 + 32 * (i - 1);
        auto* gauge = new CGauge(this);
        gauge->setObjectName(QStringLiteral("CGauge%1").arg(i));
        gauge->setKind(CGauge::Kind::Vertical);
        gauge->setBorder(CGauge::Border::Single);
        gauge->setForeColor(Qt::black);
        gauge->setBackColor(Qt::white);
        gauge->setGeometry(left, 8, 25, 225);
        gauge->setAccessibleName(qs(texts::regeneration::gaugeName) + designCaption(i));
        gauge->setFont(gaugeFont);
        *gauges[i - 1] = gauge;
        m_gauges[i - 1] = gauge;

        auto* label = new QLabel(designCaption(i), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(left - 2, 236, 29, 13);
        *labels[i - 1] = label;
        m_labels[i - 1] = label;
    }

    Button1 = new QPushButton(qs(texts::regeneration::regenerate), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(12, 252, 261, 25);
    // Enter belongs to Button3 alone, so it does nothing while Button3 is disabled.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    Button3 = new QPushButton(QStringLiteral("OK"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setGeometry(280, 252, 75, 25);
    Button3->setAutoDefault(false);
    Button3->setDefault(true);
    connect(Button3, &QPushButton::clicked, this, &TForm4::Button3Click);
    Button3->setFocus();

    QTimer* timers[] = {&Timer1, &Timer2, &Timer3, &Timer4,  &Timer5,  &Timer6,
                        &Timer7, &Timer8, &Timer9, &Timer10, &Timer11, &Timer12};
    void (TForm4::*handlers[])() = {&TForm4::Timer1Timer,  &TForm4::Timer2Timer,  &TForm4::Timer3Timer,
                                    &TForm4::Timer4Timer,  &TForm4::Timer5Timer,  &TForm4::Timer6Timer,
                                    &TForm4::Timer7Timer,  &TForm4::Timer8Timer,  &TForm4::Timer9Timer,
                                    &TForm4::Timer10Timer, &TForm4::Timer11Timer, &TForm4::Timer12Timer};
    // Timers 1 to 11 drive the gauge of the same number through gaugeTick. Timer 12 is the
    // once-a-second countdown and keeps the default timer type. The intervals set here last only
    // until startRegeneration draws new ones.
    for (int i = 1; i <= 12; ++i) {
        QTimer& t = *timers[i - 1];
        m_timers[i - 1] = &t;
        connect(&t, &QTimer::timeout, this, handlers[i - 1]);
        if (i <= 11) {
            t.setTimerType(Qt::PreciseTimer);
            // Intervals at construction: timers 1 and 2 get 2 ms, and each timer i from 3 on gets
            // i ms.
            t.setInterval(i <= 2 ? 2 : i);
        }
    }
    // This 1000 ms tick, together with the 8-bit countdown, gives a run its 256 seconds.
    Timer12.setInterval(1000);
}

void TForm4::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system. Only a show made by the program reloads the
    // stored index and resets the opacity.
    if (!event->spontaneous())
        FormShow();
}

void TForm4::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Likewise, only a hide made by the program, such as accept or close, ends a running
    // regeneration; a hide from the window system does not.
    if (!event->spontaneous())
        abandonRegeneration();
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Escape is Button3's, like Enter; the dialog's own reject would close it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // During a run Button3 is disabled, so Escape is swallowed and the dialog cannot be left
        // by key in mid-run.
        if (Button3->isEnabled())
            Button3->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm4::FormShow()
{
    guarded(m_services, [this] {
        // Full opacity is restored here because Button3Click fades the window down before
        // accepting, and the same dialog object is shown again.
        loadGauges();
        m_services.setWindowAlpha(this, 255);
    });
}

void TForm4::loadGauges()
{
    SettingsStore store(m_services.registry(), quorvel::kProgramKey);
    for (int i = 1; i <= 11; ++i) {
        CGauge* gauge = m_gauges[i - 1];
        // The gauge's current progress is the fallback, so a missing store entry leaves that gauge
        // where it stood.
        gauge->setProgress(store.readInteger(quorvel::kInit, value::indexName(i), gauge->progress()));
    }
}

void TForm4::Button1Click()
{
    guarded(m_services, [this] {
        // Timer12 is the run flag: while it is active, a regeneration is running.
        if (regenerationRunning())
            interruptRegeneration();
        else
            startRegeneration();
    });
}

void TForm4::startRegeneration()
{
    // Answering No leaves everything untouched.
    if (!m_services.askYesNo(this, qs(texts::regeneration::questionCaption),
                             qs(texts::regeneration::startQuestion)))
        return;
    Button1->setText(qs(texts::regeneration::interrupt));
    Button3->setEnabled(false);
    // Explicit repaints draw the changed buttons at once, before any timer starts.
    Button1->repaint();
    Button3->repaint();
    // The countdown is an 8-bit unsigned counter that Timer12 decrements before testing. 0 - 1
    // wraps to 255, and the counter reads 0 again only after the 256th tick.
    m_countdown = 0;
    for (int i = 1; i <= 11; ++i) {
        // Every gauge restarts from 0 with its own drawn interval, which its label then shows in
        // milliseconds.
        m_positions[i - 1] = 0;
        m_intervals[i - 1] = drawInterval(quorvel::DrawSite::Regeneration);
    }
    for (int i = 1; i <= 11; ++i) {
        enableTimer(*m_timers[i - 1]);
        // Setting the interval of an active QTimer restarts it, so each gauge's first step already
        // uses the drawn interval.
        m_timers[i - 1]->setInterval(m_intervals[i - 1]);
    }
    for (int i = 1; i <= 11; ++i) {
        m_labels[i - 1]->setText(QString::number(m_intervals[i - 1]));
        m_labels[i - 1]->repaint();
    }
    // Timer12 is started last, so the countdown begins only once every gauge timer is running.
    enableTimer(Timer12);
}

void TForm4::interruptRegeneration()
{
    // All twelve timers, the countdown included, are paused while the question is open, so the run
    // does not advance behind it. Answering No resumes them with the countdown where it was.
    setAllTimers(false);
    if (!m_services.askYesNo(this, qs(texts::regeneration::questionCaption),
                             qs(texts::regeneration::interruptQuestion))) {
        setAllTimers(true);
        return;
    }
    for (int i = 1; i <= 11; ++i) {
        m_labels[i - 1]->setText(designCaption(i));
        m_labels[i - 1]->repaint();
    }
    Button1->setText(qs(texts::regeneration::regenerate));
    Button3->setEnabled(true);
    // Answering Yes discards the run. The gauges go back to the stored values, and the timers stay
    // off, so regenerationRunning turns false.
    loadGauges();
}

// A window-system close must not leave the timers running behind a hidden
// dialog: it ends a regeneration as an interrupt answered Yes would.
void TForm4::abandonRegeneration()
{
    // Nothing is done unless Timer12 runs. In particular, the hide caused by Button3Click's accept
    // stops here, since Button3 is disabled throughout a run.
    if (!regenerationRunning())
        return;
    setAllTimers(false);
    for (int i = 1; i <= 11; ++i)
        m_labels[i - 1]->setText(designCaption(i));
    Button1->setText(qs(texts::regeneration::regenerate));
    Button3->setEnabled(true);
    // This runs from hideEvent, so a store error here is shown in the error box rather than thrown
    // out of event handling.
    guarded(m_services, [this] { loadGauges(); });
}

void TForm4::setAllTimers(bool on)
{
    // Covers all 12 timers, including Timer12.
    for (QTimer* t : m_timers)
        setTimerEnabled(*t, on);
}

void TForm4::gaugeTick(int i)
{
    CGauge* gauge = m_gauges[i - 1];
    std::int8_t& position = m_positions[i - 1];
    // The position is shown before it is stepped, so on its first pass a gauge shows 0, 1, ...,
    // 100.
    gauge->setProgress(position);
    gauge->repaint();
    const std::int8_t before = position;
    position = static_cast<std::int8_t>(position + 1);
    // Only reaching 100 ends a pass. Trace: 100 is shown, position becomes 101, and before is 100,
    // so position is reset to 1 and the next pass shows 1 to 100.
    if (before != 100)
        return;
    position = 1;
    // Each finished pass draws a new interval, restarts the gauge's timer with it and shows it in
    // the label. The gauges therefore change speed throughout the run.
    m_intervals[i - 1] = drawInterval(quorvel::DrawSite::RegenerationWrap);
    m_timers[i - 1]->setInterval(m_intervals[i - 1]);
    m_labels[i - 1]->setText(QString::number(m_intervals[i - 1]));
    m_labels[i - 1]->repaint();
}

void TForm4::Timer12Timer()
{
    --m_countdown;
    // Reached with a zero count only on the 256th tick of a run.
    if (m_countdown != 0)
        return;
    // The gauges freeze where they stand, and those values are what Button3 then stores. Button1
    // gets back its start text, so another run can be begun.
    setAllTimers(false);
    Button1->setText(qs(texts::regeneration::regenerate));
    Button3->setText(qs(texts::regeneration::save));
    m_services.showMessage(this, qs(texts::regeneration::completed));
    Button3->setEnabled(true);
}

void TForm4::Button3Click()
{
    guarded(m_services, [this] {
        SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        quorvel::WriteBatch batch(m_services.registry());
        for (int i = 1; i <= 11; ++i)
            store.writeInteger(quorvel::kInit, value::indexName(i), m_gauges[i - 1]->progress());
        // All eleven entries are committed together in one batch.
        batch.commit();
        // Twenty steps from 100% down to 5%, 10 ms apart. The last step sets 5 * 255 / 100 = 12
        // alpha, and FormShow restores 255 on the next show.
        for (int percent = 100; percent >= 5; percent -= 5) {
            m_services.setWindowAlpha(this, percent * 255 / 100);
            m_services.pause(10);
        }
        // accept hides the dialog, so hideEvent calls abandonRegeneration, which finds no run and
        // returns.
        accept();
    });
}
