// SPDX-License-Identifier: MIT
#include "desktop/design_fonts.h"

#include <QApplication>
#include <QStringList>

namespace {

// Maps a design face to the families to look for and their generic kind; italic passes through
// unchanged.
quorvel::FontRequest request(DesignFace face, bool italic)
{
    using quorvel::FontKind;
    switch (face) {
    case DesignFace::TimesNewRoman: return {{"Times New Roman"}, FontKind::Serif, italic};
    case DesignFace::Arial: return {{"Arial"}, FontKind::SansSerif, italic};
    case DesignFace::CourierNew: return {{"Courier New"}, FontKind::Monospace, italic};
    case DesignFace::MsSansSerif: return {{"MS Sans Serif"}, FontKind::SansSerif, italic};
    case DesignFace::MsSansSerifOrLiberation: break;
    }
    // Reached for MsSansSerifOrLiberation and for any value outside the enum: both families, in
    // order of preference.
    return {{"MS Sans Serif", "Liberation Sans"}, FontKind::SansSerif, italic};
}

// Turns the generic kind into Qt's style hint; Unspecified gets AnyStyle.
QFont::StyleHint styleHint(quorvel::FontKind kind)
{
    switch (kind) {
    case quorvel::FontKind::Serif: return QFont::Serif;
    case quorvel::FontKind::Monospace: return QFont::TypeWriter;
    case quorvel::FontKind::SansSerif: return QFont::SansSerif;
    case quorvel::FontKind::Unspecified: break;
    }
    return QFont::AnyStyle;
}

// The default font of desktops the GUI library has no theme for: a family
// name that no font has.
quorvel::FontRequest genericDesktopFont()
{
    return {{"Sans Serif"}, quorvel::FontKind::Unspecified, false};
}

} // namespace

// If installedFamily finds one, only that family is used; otherwise the whole wanted list is. For
// example, MsSansSerifOrLiberation with nothing found gives "MS Sans Serif" then "Liberation
// Sans".
QFont designFont(DesignFace face, int pixels, bool bold, bool italic)
{
    const quorvel::FontRequest wanted = request(face, italic);
    QStringList families;
    const std::string installed = quorvel::installedFamily(wanted);
    if (!installed.empty()) {
        // The one family only: a list would have the library search for
        // the stand-ins of the others at every face it loads.
        families << QString::fromStdString(installed);
    } else {
        for (const std::string& family : wanted.families)
            families << QString::fromStdString(family);
    }
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(styleHint(wanted.kind));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Six design faces plus the generic desktop font; only Times New Roman is also requested in
// italic.
std::vector<quorvel::FontRequest> designFontRequests()
{
    return {
        request(DesignFace::TimesNewRoman, false),
        request(DesignFace::TimesNewRoman, true),
        request(DesignFace::Arial, false),
        request(DesignFace::CourierNew, false),
        request(DesignFace::MsSansSerif, false),
        request(DesignFace::MsSansSerifOrLiberation, false),
        genericDesktopFont(),
    };
}

void followDesktopFontStandIn()
{
    QFont font = QApplication::font();
    const quorvel::FontRequest generic = genericDesktopFont();
    // Acts only when the application font looks like the generic default: no style hint, upright,
    // and a first family equal to the generic name.
    if (font.styleHint() != QFont::AnyStyle || font.italic()
        || font.families().value(0) != QString::fromStdString(generic.families.front()))
        return;
    const std::string installed = quorvel::installedFamily(generic);
    // The font is left alone when nothing stands in, or when the generic name itself is installed.
    if (installed.empty() || installed == generic.families.front())
        return;
    font.setFamilies({QString::fromStdString(installed)});
    QApplication::setFont(font);
}
