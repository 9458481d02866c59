// SPDX-License-Identifier: MIT
// TForm1's fixed geometry: its controls at their design places, and its menus.
#include "windows/mainform.h"

#include "content.h"
#include "desktop/accessibility.h"
#include "desktop/design_fonts.h"
#include "desktop/dialog_look.h"
#include "services.h"
#include "texts.h"
#include "widgets/clicklabel.h"
#include "widgets/design_parts.h"
#include "widgets/gauge.h"
#include "widgets/menu_roll.h"
#include "widgets/speedbutton.h"
#include "widgets/stretchimage.h"
#include "widgets/updown.h"
#include "desktop/window_drag.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <iterator>

namespace code = quorvel::code;
namespace texts = quorvel::texts;

namespace {

// Shared by Label1 and PercentLabel2; kAqua below is used only by QuestionLabel.
const QColor kSilver(192, 192, 192);
const QColor kAqua(0, 255, 255);

} // namespace

// Builds every control at a fixed design position. Qt stacks siblings in creation order, with
// later ones on top, so the creation order here is the drawing order. m_drag must already exist,
// because a connection below uses it. createMenus must run afterwards, because it hooks the
// context-menu signals of buttons made here.
void TForm1::createControls()
{
    // Each picture is stored at index number - kFirstSkin, the same index that image() reads back.
    const auto makeImage = [this](int number) {
        auto* image = new StretchImage(this);
        image->setResourcePath(skinResource(number));
        image->setObjectName(QStringLiteral("Image%1").arg(number));
        // Every picture is placed at (4, 4) with zero size, and this function gives none of them a
        // size.
        image->setGeometry(4, 4, 0, 0);
        hideFromReaders(image);
        // Every picture starts the window drag, not only some of them.
        connect(image, &StretchImage::mouseDown, this,
                [this, image](QMouseEvent* event) { Image2MouseDown(image, event); });
        // at() throws if a skin number falls outside the array instead of writing past it.
        m_images.at(static_cast<std::size_t>(number - code::kFirstSkin)) = image;
    };
    // Back to front from the last picture; only 1 and 2 swap places.
    for (int number = code::kLastPicture; number > code::kFirstSkin + 1; --number)
        makeImage(number);
    makeImage(code::kFirstSkin);
    makeImage(code::kFirstSkin + 1);
    // The named pointers follow array index, not stacking order: Image1 is m_images[0] (picture
    // kFirstSkin), Image2 is m_images[1], and so on up to Image11.
    StretchImage** named[] = {&Image1, &Image2, &Image3, &Image4,  &Image5, &Image6,
                              &Image7, &Image8, &Image9, &Image10, &Image11};
    // This keeps the unchecked m_images[i] below within the array.
    static_assert(std::size(named) <= code::kPictures);
    for (std::size_t i = 0; i < std::size(named); ++i)
        *named[i] = m_images[i];

    // The gauge shares Bevel5's rectangle (140, 220, 345, 21). Because Bevel5 is created later, it
    // lies on top as the frame.
    CGauge1 = new CGauge(this);
    CGauge1->setObjectName(QStringLiteral("CGauge1"));
    CGauge1->setGeometry(140, 220, 345, 21);
    CGauge1->setForeColor(QColor(22, 75, 135));
    CGauge1->setBackColor(QColor(12, 40, 71));
    CGauge1->setBorder(CGauge::Border::None);
    CGauge1->setShowText(true);
    CGauge1->setProgress(0);

    Bevel5 = makeBevel(this, "Bevel5", QRect(140, 220, 345, 21));
    // Each bevel frames the controls inside it: Bevel4 holds QuestionLabel, Bevel2 holds
    // YesNoLabel and Label1, and Bevel1 holds HelloText.
    Bevel4 = makeBevel(this, "Bevel4", QRect(140, 180, 345, 37));
    Bevel2 = makeBevel(this, "Bevel2", QRect(8, 180, 129, 61));
    Bevel1 = makeBevel(this, "Bevel1", QRect(8, 52, 477, 125));
    for (QFrame* bevel : {Bevel5, Bevel4, Bevel2, Bevel1})
        hideFromReaders(bevel);

    const auto makeLabel = [this](const char* name, int x, int y, int w, int h, const QFont& font,
                                  const QColor& color, Qt::Alignment alignment) {
        auto* label = new ClickLabel(this);
        label->setObjectName(QLatin1String(name));
        // Plain text keeps any markup-like characters from being rendered as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(x, y, w, h);
        label->setFont(font);
        setTextColor(label, color);
        label->setAlignment(alignment);
        return label;
    };
    constexpr DesignFace times = DesignFace::TimesNewRoman;
    constexpr DesignFace arial = DesignFace::Arial;
    constexpr DesignFace msSans = DesignFace::MsSansSerifOrLiberation;

    YesNoLabel = makeLabel("YesNoLabel", 16, 204, 115, 33, designFont(times, 11, true), Qt::red,
                           Qt::AlignCenter);
    YesNoLabel->setText(QStringLiteral("???"));
    // The right button's press starts a drag; its release, when nothing was
    // dragged, is the context-menu request (as on Windows, not on the press as X11 has it).
    YesNoLabel->setContextMenuPolicy(Qt::PreventContextMenu);
    // Right-clicks are caught only through m_drag's clicked signal, so a press that turns into a
    // drag opens no menu.
    connect(m_drag, &WindowDrag::clicked, this, [this](QWidget* source, Qt::MouseButton button) {
        if (source == YesNoLabel && button == Qt::RightButton)
            YesNoLabelContextPopup();
    });

    Label1 = makeLabel("Label1", 12, 184, 121, 25, designFont(arial, 19), kSilver,
                       Qt::AlignHCenter | Qt::AlignTop);
    QuestionLabel = makeLabel("QuestionLabel", 144, 188, 337, 21, designFont(msSans, 11, true), kAqua,
                              Qt::AlignCenter);

    // Every SpeedButton plays the click sound on press.
    const auto makeButton = [this](const char* name, int x, int y, int w, int h, const QFont& font) {
        auto* button = new SpeedButton(this);
        button->setObjectName(QLatin1String(name));
        button->setGeometry(x, y, w, h);
        button->setFont(font);
        button->setTextColor(Qt::white);
        connect(button, &SpeedButton::mouseDown, this, [this] { m_services.playClick(); });
        return button;
    };
    SpeedButton1 = makeButton("SpeedButton1", 156, 8, 193, 41, designFont(arial, 32, true));
    SpeedButton1->setText(qs(texts::startDesignCaption));
    // The start button and its Enter proxy Button2 both start disabled, so no run can begin until
    // something enables them.
    SpeedButton1->setEnabled(false);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TForm1::SpeedButton1Click);

    SpeedButton2 = makeButton("SpeedButton2", 420, 8, 65, 41, designFont(msSans, 16, true));
    // The caption is taken from the ru entry of the text at creation, whatever the language.
    SpeedButton2->setText(qs(texts::exitQuit.ru));
    // CustomContextMenu makes a right-click emit customContextMenuRequested, which createMenus
    // connects to PopupMenu2.
    SpeedButton2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TForm1::SpeedButton2Click);

    SpeedButton3 = makeButton("SpeedButton3", 352, 8, 65, 41, designFont(msSans, 16, true));
    SpeedButton3->setToolTip(qs(quorvel::content::productHost()));
    connect(SpeedButton3, &QAbstractButton::clicked, this, &TForm1::SpeedButton3Click);

    const QFont panelFont = designFont(times, 24, true, true);
    HelloText = makeLabel("HelloText", 12, 52, 469, 125, panelFont, Qt::black, Qt::AlignCenter);
    HelloText->setWordWrap(true);
    // Label3 sits 5 px left of and 2 px above HelloText and is created after it, so the yellow
    // copy is drawn over the black one.
    Label3 = makeLabel("Label3", 7, 50, 470, 119, panelFont, Qt::yellow, Qt::AlignCenter);
    Label3->setWordWrap(true);
    // The text panel's shadow copy says nothing the panel does not.
    hideFromReaders(Label3);
    // A double-click on either copy of the panel runs Timer2Timer directly.
    for (ClickLabel* label : {HelloText, Label3})
        connect(label, &ClickLabel::doubleClicked, this, &TForm1::Timer2Timer);

    // Lies over SpeedButton1 (156, 8, 193, 41) and is created after it, so it is drawn on top.
    PercentLabel2 = makeLabel("PercentLabel2", 160, 8, 185, 41, designFont(times, 37, true), kSilver,
                              Qt::AlignCenter);
    // It lies over the start button; clicks must reach the button below.
    PercentLabel2->setAttribute(Qt::WA_TransparentForMouseEvents);

    SpeedButton4 = makeButton("SpeedButton4", 8, 8, 65, 41,
                              designFont(DesignFace::CourierNew, 24, true));
    SpeedButton4->setText(QStringLiteral("+"));
    SpeedButton4->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SpeedButton4, &QAbstractButton::clicked, this, &TForm1::SpeedButton4Click);

    SpeedButton5 = makeButton("SpeedButton5", 76, 8, 65, 41, designFont(msSans, 19));
    // Together with the press connection in makeButton, these two buttons sound twice per click:
    // once on press and once on release.
    for (SpeedButton* button : {SpeedButton4, SpeedButton5})
        connect(button, &SpeedButton::mouseUp, this, [this] { m_services.playClick(); });

    UpDown1 = new UpDown(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1->setGeometry(141, 8, 12, 41);
    // The tooltip text spells out this 11..444 range, so the limits and the tooltip must change
    // together.
    UpDown1->setMinimum(11);
    UpDown1->setMaximum(444);
    UpDown1->setPosition(11);
    UpDown1->setToolTip(QStringLiteral("11-444"));
    connect(UpDown1, &UpDown::clicked, this, &TForm1::UpDown1Click);

    // Zero-size keyboard proxies: Esc for the exit button, Enter for the start button.
    Button1 = new QPushButton(QStringLiteral("ESC"), this);
    Button1->setGeometry(556, 16, 0, 0);
    Button1->setFocusPolicy(Qt::NoFocus);
    // Esc ends up in SpeedButton2Click exactly as a click on the exit button does.
    connect(Button1, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    Button2 = new QPushButton(QStringLiteral("ENTER"), this);
    Button2->setGeometry(476, 132, 0, 0);
    Button2->setFocusPolicy(Qt::NoFocus);
    // QAbstractButton::click() does nothing on a disabled button, so Enter starts nothing until
    // this proxy is enabled along with SpeedButton1.
    Button2->setEnabled(false);
    connect(Button2, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Hidden, so that screen readers do not offer them as buttons; the
    // window's key handling clicks them.
    Button1->hide();
    Button2->hide();

    m_answerAnnouncement = new Announcement(this);
    // The announcement object sits at the answer label's position.
    m_answerAnnouncement->move(YesNoLabel->pos());

    // Left to right as they stand; the buttons take focus from the keyboard only.
    for (SpeedButton* button : {SpeedButton4, SpeedButton5, SpeedButton1, SpeedButton3, SpeedButton2})
        button->setFocusPolicy(Qt::TabFocus);
    // The chain runs from left to right: plus, SpeedButton5, the spin control, start, SpeedButton3
    // and exit.
    setTabOrder(SpeedButton4, SpeedButton5);
    setTabOrder(SpeedButton5, UpDown1);
    setTabOrder(UpDown1, SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton3);
    setTabOrder(SpeedButton3, SpeedButton2);

    // Each text label passes itself as the sender, so the drag code knows which control was
    // pressed.
    for (ClickLabel* label : {HelloText, Label3})
        connect(label, &ClickLabel::mouseDown, this,
                [this, label](QMouseEvent* event) { HelloTextMouseDown(label, event); });
    connect(YesNoLabel, &ClickLabel::mouseDown, this, &TForm1::YesNoLabelMouseDown);
    connect(QuestionLabel, &ClickLabel::mouseDown, this, &TForm1::QuestionLabelMouseDown);
    connect(Label1, &ClickLabel::mouseDown, this, &TForm1::Label1MouseDown);
}

// Builds the three popup menus and wires them to their handlers.
void TForm1::createMenus()
{
    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(qs(texts::menuInitializerIndex));
    connect(N1, &QAction::triggered, this, &TForm1::N1Click);
    N9 = PopupMenu1->addAction(qs(texts::menuPersonalisation));
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    // The plus button's menu opens through popupRolling at the click point mapped to screen
    // coordinates.
    connect(SpeedButton4, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { popupRolling(PopupMenu1, SpeedButton4->mapToGlobal(pos)); });

    PopupMenu2 = new QMenu(this);
    N2 = PopupMenu2->addAction(qs(texts::menuCloseProgram));
    N3 = PopupMenu2->addAction(qs(texts::menuMinimiseToTray));
    // N8 and N7 are separator actions, kept only so they can be addressed.
    N8 = PopupMenu2->addSeparator();
    N6 = PopupMenu2->addAction(qs(texts::menuAutostartInTray));
    for (QAction* action : {N2, N3, N6}) {
        action->setCheckable(true);
        // The handlers decide the check marks themselves, from the state before the click.
        connect(action, &QAction::triggered, this,
                [action](bool checked) { action->setChecked(!checked); });
    }
    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N6, &QAction::triggered, this, &TForm1::N6Click);
    connect(SpeedButton2, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The exit menu opens only while m_exitMenuAllowed is set; otherwise the right-click is
        // ignored.
        if (m_exitMenuAllowed)
            PopupMenu2->popup(SpeedButton2->mapToGlobal(pos));
    });

    PopupMenu3 = new QMenu(this);
    N4 = PopupMenu3->addAction(qs(texts::menuRestore));
    // N4 is marked as PopupMenu3's default action.
    PopupMenu3->setDefaultAction(N4);
    N7 = PopupMenu3->addSeparator();
    N5 = PopupMenu3->addAction(qs(texts::menuClose));
    connect(N4, &QAction::triggered, this, &TForm1::N4Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
}
