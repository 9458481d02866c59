// SPDX-License-Identifier: MIT
#include "windows/Help.h"

#include "clock.h"
#include "content.h"
#include "desktop/dialog_look.h"
#include "generator.h"
#include "services.h"
#include "settings_store.h"
#include "widgets/clicklabel.h"
#include "widgets/design_parts.h"
#include "windows/guard.h"
#include "windows/skin_chooser.h"
#include "windows/timer_util.h"
#include "texts.h"

#include <QFile>
#include <QFrame>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

namespace texts = quorvel::texts;

namespace content = quorvel::content;

namespace {

// The icon is used only if QFile::exists finds it; otherwise the default window icon stays.
constexpr const char* kWindowIcon = ":/icons/quorvel-32.png";
constexpr int kPulseTickMs = 2;

// Gives each label its designer name as its object name, so the label can be found by name.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop, bool wrap = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setWordWrap(wrap);
    return label;
}

// Builds a link label: underlined, blue, with a pointing-hand cursor. Clicks arrive through
// ClickLabel::clicked.
ClickLabel* makeLink(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* link = new ClickLabel(parent);
    link->setObjectName(name);
    link->setText(text);
    link->setGeometry(place);
    link->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    setTextColor(link, Qt::blue);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

TForm5::TForm5(Services& services, QWidget* parent)
    : QDialog(parent, kDialogFlags)
    , m_services(services)
{
    setUpDialogFrame(this, qs(texts::information::title), 549, 385);
    if (QFile::exists(QString::fromLatin1(kWindowIcon)))
        setWindowIcon(QIcon(QString::fromLatin1(kWindowIcon)));

    // Button1 is created in createFooter, so it can take focus only after all the builders have
    // run.
    createHeader();
    createSectionButtons();
    createInterfacePanel();
    createPartnersPanel();
    createSmsPanel();
    createFooter();
    Button1->setFocus();

    // A precise timer keeps the 2 ms ticks from being bunched together. The timer is not started
    // here; showEvent starts it.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setInterval(kPulseTickMs);
    connect(&Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);
    // The hidden time is counted from construction, so the first show catches up by the time since
    // the window was built.
    m_elapsed.start();
    m_hiddenSince = m_elapsed.elapsed();
}

void TForm5::createHeader()
{
    Label46 = makeLabel(this, "Label46", QStringLiteral("Quorvel"), QRect(116, 0, 181, 33),
                        Qt::AlignHCenter | Qt::AlignTop);
    Label46->setFont(dialogFont(32));
    Label42 = makeLabel(this, "Label42", qs(texts::information::subtitle), QRect(116, 32, 181, 13),
                        Qt::AlignHCenter | Qt::AlignTop);
    fitInto(Label42, dialogFont(11));
    // The title starts at the pulse's current level, so it matches before the first tick.
    const QColor grey(m_pulse.level(), m_pulse.level(), m_pulse.level());
    setTextColor(Label46, grey);
    setTextColor(Label42, grey);

    Bevel3 = makeBevel(this, "Bevel3", QRect(304, 4, 241, 41));
    // The placeholder text is replaced by a joke in FormShow.
    Label69 = makeLabel(this, "Label69", QStringLiteral("--+-**-+--"), QRect(308, 4, 233, 41),
                        Qt::AlignCenter, true);
}

void TForm5::createSectionButtons()
{
    struct Section {
        QToolButton** button;
        const char* name;
        std::string_view caption;
        bool enabled;
    };
    // The table's order sets the vertical order, so SpeedButton6 sits above SpeedButton5. Only 2,
    // 6 and 5 are enabled, and only those three are connected.
    const Section sections[] = {
        {&SpeedButton1, "SpeedButton1", texts::information::dedication, false},
        {&SpeedButton2, "SpeedButton2", texts::information::interface, true},
        {&SpeedButton3, "SpeedButton3", texts::information::asking, false},
        {&SpeedButton4, "SpeedButton4", texts::information::answered, false},
        {&SpeedButton6, "SpeedButton6", texts::information::sms, true},
        {&SpeedButton7, "SpeedButton7", texts::information::thanksBySms, false},
        {&SpeedButton8, "SpeedButton8", texts::information::antidepressant, false},
        {&SpeedButton5, "SpeedButton5", texts::information::partners, true},
        {&SpeedButton9, "SpeedButton9", texts::information::licence, false},
        {&SpeedButton10, "SpeedButton10", texts::information::about, false},
    };
    // The rows are 28 px apart starting at 8: ten buttons at 8, 36, …, 260. The last one ends at
    // 282, above the footer bevel at 288.
    int top = 8;
    for (const Section& section : sections) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(section.name));
        button->setText(qs(section.caption));
        button->setGeometry(4, top, 109, 22);
        button->setEnabled(section.enabled);
        // NoFocus keeps the section buttons from taking focus away from Button1.
        button->setFocusPolicy(Qt::NoFocus);
        *section.button = button;
        top += 28;
    }
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm5::SpeedButton2Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm5::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm5::SpeedButton6Click);
}

void TForm5::createFooter()
{
    Bevel1 = makeBevel(this, "Bevel1", QRect(4, 288, 109, 50));
    Label54 = makeLabel(this, "Label54", qs(texts::information::officialSite), QRect(4, 292, 109, 29),
                        Qt::AlignHCenter | Qt::AlignTop, true);
    Label58 = makeLink(this, QStringLiteral("Label58"), qs(content::productHost()),
                       QRect(8, 320, 101, 17));
    connect(Label58, &ClickLabel::clicked, this, &TForm5::Label58Click);

    Button1 = new QPushButton(qs(texts::information::hide), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setToolTip(Button1->text());
    Button1->setGeometry(4, 344, 109, 37);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);

    // Only the top two pixel rows of the footer fall inside the window.
    Label1 = makeLabel(this, "Label1", qs(content::kYearNotice), QRect(201, 383, 72, 13));
    Label2 = makeLabel(this, "Label2", QStringLiteral("2009"), QRect(249, 383, 26, 13));
    Label3 = makeLabel(this, "Label3", qs(content::kStudioName), QRect(276, 383, 200, 13));
    // adjustSize widens Label3 to its text, past the 200 px it was given.
    Label3->adjustSize();
}

// Every panel shares the size 429×329; only its position differs.
QFrame* TForm5::setUpPanel(QFrame* panel, const char* name, int left, int top)
{
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(left, top, 429, 329);
    return panel;
}

void TForm5::createInterfacePanel()
{
    m_chooser = new SkinChooser(this);
    // The chooser is first placed at top 48. After any section button it sits at 52, where
    // showSection moves every panel.
    setUpPanel(m_chooser, "Panel1", 116, 48);
    Panel1 = m_chooser;

    QLabel** previews[] = {&Image1, &Image2, &Image3, &Image4,  &Image5, &Image6,
                           &Image7, &Image8, &Image9, &Image10, &Image11};
    static_assert(std::size(previews) <= quorvel::code::kPictures);
    for (QLabel** preview : previews) {
        // Names Image1 to Image11 are looked up among the chooser's direct children only. A name
        // with no match gives a null pointer.
        const QString name = QStringLiteral("Image%1").arg(1 + (preview - &Image1));
        *preview = Panel1->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    }

    QRadioButton** radios[] = {&RadioButton1, &RadioButton2,  &RadioButton3,  &RadioButton4,
                               &RadioButton5, &RadioButton6,  &RadioButton7,  &RadioButton8,
                               &RadioButton9, &RadioButton10, &RadioButton11, &RadioButton12};
    // A chosen entry runs its own handler.
    void (TForm5::*handlers[])() = {
        &TForm5::RadioButton1Click,  &TForm5::RadioButton2Click,  &TForm5::RadioButton3Click,
        &TForm5::RadioButton4Click,  &TForm5::RadioButton5Click,  &TForm5::RadioButton6Click,
        &TForm5::RadioButton7Click,  &TForm5::RadioButton8Click,  &TForm5::RadioButton9Click,
        &TForm5::RadioButton10Click, &TForm5::RadioButton11Click, &TForm5::RadioButton12Click};
    static_assert(std::size(radios) == quorvel::code::kSkinChoices
                      && std::size(handlers) == quorvel::code::kSkinChoices,
                  "every entry of the skin chooser needs its designer name and handler");
    // Chooser entries are numbered from 1, so entry n fills RadioButton n.
    for (int n = 1; n <= quorvel::code::kSkinChoices; ++n)
        *radios[n - 1] = m_chooser->radioButton(n);
    // The handlers array is captured by copy, so it outlives this function. Entry n runs the
    // handler at index n − kFirstSkin.
    connect(m_chooser, &SkinChooser::chosen, this,
            [this, handlers](int n) { (this->*handlers[n - quorvel::code::kFirstSkin])(); });

    Label4 = m_chooser->footnote();
}

void TForm5::createPartnersPanel()
{
    Panel8 = setUpPanel(new QFrame(this), "Panel8", 116, 52);
    Panel8->hide();
    ClickLabel** links[] = {&Label13, &Label14, &Label15, &Label16, &Label17,
                            &Label18, &Label19, &Label20, &Label21};
    QLabel** descriptions[] = {&Label22, &Label23, &Label24, &Label25, &Label26,
                               &Label27, &Label28, &Label29, &Label30};
    // A link opens when the left button is released over it, as links do.
    void (TForm5::*handlers[])() = {&TForm5::Label13Click, &TForm5::Label14Click, &TForm5::Label15Click,
                                    &TForm5::Label16Click, &TForm5::Label17Click, &TForm5::Label18Click,
                                    &TForm5::Label19Click, &TForm5::Label20Click, &TForm5::Label21Click};
    // Partners 1–9 are read with at(), which throws if kPartners has fewer than nine.
    for (int k = 1; k <= 9; ++k) {
        const content::Partner& partner = content::kPartners.at(k - 1);
        // Rows are 32 px apart from 16, so partner 9 sits at 16 + 32×8 = 272.
        const int top = 16 + 32 * (k - 1);
        // Link 2 starts 8 px further left, and links 2 and 3 are 113 wide instead of 101.
        const int left = k == 2 ? 16 : 24;
        const int width = k == 2 || k == 3 ? 113 : 101;
        ClickLabel* link = makeLink(Panel8, QStringLiteral("Label%1").arg(12 + k), qs(partner.host),
                                    QRect(left, top, width, 17));
        connect(link, &ClickLabel::clicked, this, handlers[k - 1]);
        *links[k - 1] = link;
        // The link is also kept in m_links, which partnerLink(k) reads.
        m_links[k - 1] = link;

        // Descriptions are named Label22 to Label30. The QByteArray holds the Latin-1 bytes alive
        // until makeLabel has copied them.
        const QByteArray name = QStringLiteral("Label%1").arg(21 + k).toLatin1();
        QLabel* description = makeLabel(Panel8, name.constData(), qs(partner.description),
                                        QRect(160, top, 261, 17));
        *descriptions[k - 1] = description;
        m_descriptions[k - 1] = description;
    }
}

void TForm5::createSmsPanel()
{
    // The SMS panel shares the partners panel's place and starts hidden.
    Panel5 = setUpPanel(new QFrame(this), "Panel5", 116, 52);
    Panel5->hide();
    auto* layout = new QVBoxLayout(Panel5);
    layout->setContentsMargins(16, 16, 16, 12);
    layout->setSpacing(8);
    // The labels stack top-down in the layout and wrap their text. Bold ones use a 13-point font.
    const auto add = [this, layout](const QString& text, bool bold = false, int indent = 0) {
        auto* label = new QLabel(text, Panel5);
        label->setWordWrap(true);
        label->setIndent(indent);
        if (bold)
            label->setFont(dialogFont(13, true));
        layout->addWidget(label);
        return label;
    };
    add(qs(content::kSmsHeading), true);
    add(qs(content::kSmsStatus));
    // Both parts are HTML-escaped before going inside <b>, so markup characters in the content
    // show literally. The tag makes QLabel render the line as rich text.
    for (const content::SmsRequestFormat& format : content::kSmsFormats)
        add(QStringLiteral("<b>%1</b> — %2")
                .arg(qs(format.format).toHtmlEscaped(), qs(format.explanation).toHtmlEscaped()),
            false, 12);
    add(qs(content::kSmsExample));
    // The stretch pushes the footnote to the bottom of the panel.
    layout->addStretch(1);
    add(qs(content::kSmsFootnote));
}

void TForm5::setMilliseconds(std::function<qint64()> now)
{
    // If the window is hidden, its hidden interval restarts on the new clock, so catchUpPulse
    // never subtracts readings from two different clocks.
    m_now = std::move(now);
    if (!isVisible())
        m_hiddenSince = m_now();
}

void TForm5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Show and hide events from the window system, as when restoring from minimised, do not re-run
    // the catch-up, the joke or the timer switching.
    if (event->spontaneous())
        return;
    catchUpPulse();
    FormShow();
    enableTimer(Timer1);
}

void TForm5::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // A 2 ms tick behind a hidden window would cost CPU for nothing; the
    // phase is made up at the next showing instead.
    disableTimer(Timer1);
    // The hide time is read from the same clock that catchUpPulse reads.
    m_hiddenSince = m_now ? m_now() : m_elapsed.elapsed();
}

void TForm5::keyPressEvent(QKeyEvent* event)
{
    // Plain Esc runs the Hide button's fade and accept instead of QDialog's reject; Esc with
    // modifiers goes to QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Button1->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm5::FormShow()
{
    guarded(m_services, [this] {
        // After 2009, the footer year shows 2010.
        if (m_services.clock().now().year > 2009)
            Label2->setText(QStringLiteral("2010"));
        // 100 × 255 / 100 = 255, full opacity. This undoes the fade a previous Button1Click left
        // behind.
        m_services.setWindowAlpha(this, 100 * 255 / 100);
        selectStoredSkin();
        // % 50 maps the draw onto the first 50 jokes, and at() throws if there are fewer.
        const int k = quorvel::sharedGenerator().draw(quorvel::DrawSite::Joke) % 50;
        Label69->setText(qs(content::kJokes.at(k)));
        fitInto(Label69, dialogFont(11));
    });
}

void TForm5::selectStoredSkin()
{
    // The reading store is destroyed before select runs, so no store is open while the chooser
    // reacts.
    int stored = 0;
    {
        quorvel::SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        // With no stored value, 0 is passed to select.
        stored = store.readInteger(quorvel::kCommon, quorvel::value::kSkin, 0);
    }
    m_chooser->select(stored);
}

QRadioButton* TForm5::radioButton(int n) const
{
    return m_chooser->radioButton(n);
}

QLabel* TForm5::preview(int skin) const
{
    return m_chooser->preview(skin);
}

void TForm5::chooseSkin(int n)
{
    guarded(m_services, [this, n] {
        quorvel::SettingsStore store(m_services.registry(), quorvel::kProgramKey);
        // The choice is stored before skinChosen, so a receiver reading the setting sees the new
        // skin.
        store.writeInteger(quorvel::kCommon, quorvel::value::kSkin, n);
        emit skinChosen();
    });
}

void TForm5::showSection(QFrame* shown, QFrame* hidden1, QFrame* hidden2)
{
    // Every shown panel is moved to (116, 52), whatever its starting place.
    shown->move(116, 52);
    shown->setVisible(true);
    hidden1->setVisible(false);
    hidden2->setVisible(false);
}

void TForm5::SpeedButton2Click()
{
    showSection(Panel1, Panel5, Panel8);
}

void TForm5::SpeedButton5Click()
{
    showSection(Panel8, Panel5, Panel1);
}

void TForm5::SpeedButton6Click()
{
    showSection(Panel5, Panel8, Panel1);
}

void TForm5::Label58Click()
{
    m_services.openAddress(qs(content::productUrl()));
}

void TForm5::openPartner(int k)
{
    m_services.openAddress(qs(content::kPartners.at(k - 1).address));
}

void TForm5::Button1Click()
{
    // The loop runs a = 100, 95, …, 5: 20 steps with alpha going from 255 down to 12 (5 × 255 /
    // 100), 10 ms apart, before accept. The window is left at alpha 12 until FormShow restores it.
    for (int a = 100; a >= 5; a -= 5) {
        m_services.setWindowAlpha(this, a * 255 / 100);
        m_services.pause(10);
    }
    accept();
}

void TForm5::Timer1Timer()
{
    // Both title labels take the same grey from the new pulse level.
    m_pulse.step();
    const QColor grey(m_pulse.level(), m_pulse.level(), m_pulse.level());
    setTextColor(Label42, grey);
    setTextColor(Label46, grey);
}

// The ticks missed while hidden, the last of them a full tick with its colours.
void TForm5::catchUpPulse()
{
    const qint64 now = m_now ? m_now() : m_elapsed.elapsed();
    // A negative interval counts as 0. For example, 1000 ms hidden gives 500 missed ticks.
    const qint64 missed = std::max<qint64>(0, now - m_hiddenSince) / kPulseTickMs;
    // Whole cycles, or no missed ticks, leave the pulse where it was when hidden, so nothing is
    // redrawn.
    if (missed % quorvel::TitlePulse::kCycle == 0)
        return;
    // All missed ticks but one are advanced silently; Timer1Timer makes the last one and repaints.
    // For example, 7 missed ticks give advance(6) plus one step.
    m_pulse.advance(missed - 1);
    Timer1Timer();
}
