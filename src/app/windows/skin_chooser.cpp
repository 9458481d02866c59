// SPDX-License-Identifier: MIT
#include "windows/skin_chooser.h"

#include "desktop/dialog_look.h"
#include "store_rules.h"
#include "widgets/design_parts.h"
#include "widgets/jpeg_decode.h"
#include "texts.h"

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>

#include <iterator>

namespace texts = quorvel::texts;

namespace code = quorvel::code;

namespace {

// Where a picture's preview label and its radio button go: both use the same left and top, the
// label at 101x53 and the button at 13x17, so the button sits on the preview's top-left corner.
struct SkinPlace {
    const char* control; // the preview's name; skins 7..10 are not paired by number
    int left;
    int top;
};

// By skin number, from code::kFirstSkin.
constexpr SkinPlace kSkinPlaces[] = {
    {"Image1", 28, 16},   {"Image2", 28, 92},  {"Image3", 28, 168},   {"Image4", 28, 244},
    {"Image5", 160, 16},  {"Image6", 160, 92}, {"Image8", 160, 168},  {"Image9", 160, 244},
    {"Image10", 288, 16}, {"Image7", 292, 92}, {"Image11", 292, 168},
};
// Both loops index this table by slot(skin) for kFirstSkin..kLastPicture, so it needs exactly one
// entry per picture.
static_assert(std::size(kSkinPlaces) == code::kPictures, "every picture needs its place");

// Turns a skin number into an array index, with kFirstSkin becoming 0; a skin below kFirstSkin
// wraps to a huge size_t, which the at() calls in radioButton and preview reject by throwing
// std::out_of_range.
std::size_t slot(int skin)
{
    return static_cast<std::size_t>(skin - code::kFirstSkin);
}

} // namespace

SkinChooser::SkinChooser(QWidget* parent)
    : QFrame(parent)
{
    for (int skin = code::kFirstSkin; skin <= code::kLastPicture; ++skin) {
        const SkinPlace& place = kSkinPlaces[slot(skin)];
        auto* image = new QLabel(this);
        image->setObjectName(QString::fromLatin1(place.control));
        image->setGeometry(place.left, place.top, 101, 53);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The number is padded to two digits, so skin 3 loads ":/previews/preview03.jpg".
        const QImage picture = loadJpegResource(
            QStringLiteral(":/previews/preview%1.jpg").arg(skin, 2, 10, QLatin1Char('0')));
        // A preview that fails to load leaves its label empty instead of stopping construction.
        if (!picture.isNull())
            image->setPixmap(QPixmap::fromImage(picture));
        m_previews[slot(skin)] = image;
    }
    // The buttons are made after every preview, so as later siblings they are drawn over the
    // labels they overlap.
    for (int skin = code::kFirstSkin; skin <= code::kLastPicture; ++skin) {
        const SkinPlace& place = kSkinPlaces[slot(skin)];
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(skin));
        radio->setGeometry(place.left, place.top, 13, 17);
        // The button itself has no caption; its picture says nothing to a screen reader.
        radio->setAccessibleName(qs(texts::information::skinEntry) + QString::number(skin));
        m_radios[slot(skin)] = radio;
    }
    auto* zodiac = new QRadioButton(qs(texts::information::zodiac), this);
    zodiac->setObjectName(QStringLiteral("RadioButton%1").arg(code::kZodiacSkin));
    zodiac->setGeometry(292, 260, 101, 17);
    // Disabled, so a click cannot choose it, though select can still check it through setChecked.
    zodiac->setEnabled(false);
    fitInto(zodiac, dialogFont(11));
    m_radios[slot(code::kZodiacSkin)] = zodiac;

    // An entry that becomes checked is chosen, also when the stored skin is
    // selected on showing; a press on the checked one is not.
    for (int skin = code::kFirstSkin; skin <= code::kZodiacSkin; ++skin)
        connect(radioButton(skin), &QRadioButton::toggled, this, [this, skin](bool checked) {
            // Sibling radio buttons are auto-exclusive, so toggled also fires for the entry that
            // was unchecked; only the newly checked one emits.
            if (checked)
                emit chosen(skin);
        });

    m_footnote = new QLabel(qs(texts::information::zodiacFootnote), this);
    m_footnote->setObjectName(QStringLiteral("Label4"));
    m_footnote->setGeometry(12, 308, 389, 17);
    m_footnote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_footnote->setWordWrap(true);
}

QRadioButton* SkinChooser::radioButton(int skin) const
{
    return m_radios.at(slot(skin));
}

QLabel* SkinChooser::preview(int skin) const
{
    return m_previews.at(slot(skin));
}

// Checking an entry that is already checked raises no toggled, so chosen is not emitted again.
void SkinChooser::select(int stored)
{
    radioButton(quorvel::chosenSkin(stored))->setChecked(true);
}
