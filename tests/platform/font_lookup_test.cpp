// SPDX-License-Identifier: MIT
// The warm-up's stand-in for a family is what fontconfig's own best match
// over every installed font gives, though it no longer scores them all.
#include "font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using quorvel::FontKind;
using quorvel::FontRequest;

// fontconfig's best match for the request's first family, its kind weakly,
// as fc-match would be asked for "Family:slant=N" with the kind appended.
std::string bestMatch(const FontRequest& request)
{
    const std::string name = request.families.front()
        + ":slant=" + std::to_string(request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), FcPatternDestroy);
    static const char* const kinds[] = {nullptr, "serif", "sans-serif", "monospace"};
    if (const char* kind = kinds[int(request.kind)])
        FcPatternAddWeak(pattern.get(), FC_FAMILY,
                         FcValue{FcTypeString, {reinterpret_cast<const FcChar8*>(kind)}}, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(family);
}

TEST(FontLookup, StandInIsFontconfigsBestMatch)
{
    // Metric aliases (strongly bound), the kinds' preference lists (weakly
    // bound), a family some configurations alias to another foundry's, and
    // names nothing knows.
    const std::vector<FontRequest> missing = {
        {{"Times New Roman"}, FontKind::Serif, false},
        {{"Times New Roman"}, FontKind::Serif, true},
        {{"Arial"}, FontKind::SansSerif, false},
        {{"Courier New"}, FontKind::Monospace, false},
        {{"MS Sans Serif"}, FontKind::SansSerif, false},
        {{"Sans Serif"}, FontKind::Unspecified, false},
        {{"Georgia"}, FontKind::Serif, true},
        {{"Consolas"}, FontKind::Monospace, false},
        {{"Helvetica"}, FontKind::SansSerif, false},
        {{"No Such Family Qz"}, FontKind::Serif, false},
        {{"No Such Family Qz"}, FontKind::Unspecified, false},
    };
    {
        quorvel::FontWarmUp warmUp(missing);
    }
    for (const FontRequest& request : missing) {
        SCOPED_TRACE(request.families.front() + (request.italic ? " italic" : ""));
        const std::string found = quorvel::installedFamily(request);
        EXPECT_FALSE(found.empty());
        EXPECT_EQ(found, bestMatch(request));
    }
}

TEST(FontLookup, NamedFamiliesComeFirstInTheirOrder)
{
    const FontRequest secondInstalled{{"No Such Family Qz", "liberation  MONO"}, FontKind::Serif, false};
    const FontRequest firstInstalled{{"DejaVu Sans", "Liberation Mono"}, FontKind::Serif, false};
    {
        quorvel::FontWarmUp warmUp({secondInstalled, firstInstalled});
    }
    // Compared as fontconfig compares family names: without case or blanks.
    EXPECT_EQ(quorvel::installedFamily(secondInstalled), "liberation  MONO");
    EXPECT_EQ(quorvel::installedFamily(firstInstalled), "DejaVu Sans");
}

} // namespace
