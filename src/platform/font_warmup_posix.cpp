// SPDX-License-Identifier: MIT
#include "font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quorvel {

namespace {

const FcChar8* fc(const std::string& text)
{
    return reinterpret_cast<const FcChar8*>(text.c_str());
}

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

const char* genericFamily(FontKind kind)
{
    switch (kind) {
    case FontKind::Serif: return "serif";
    case FontKind::Monospace: return "monospace";
    case FontKind::SansSerif: return "sans-serif";
    case FontKind::Unspecified: break;
    }
    return nullptr;
}

// Family names compare as fontconfig compares them: without blanks or the
// case of ASCII letters. Into `key`, so a pass over every font reuses one.
const std::string& folded(const char* family, std::string& key)
{
    key.clear();
    for (const char* c = family; *c != '\0'; ++c) {
        if (*c != ' ')
            key += *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
    }
    return key;
}

// A family the configuration offers for a request, in its order of preference.
struct Candidate {
    std::string family;
    bool strong = false;
};

// The request as the GUI library asks for a family it lacks: the family
// strongly, its kind weakly, the slant, with the configuration's own
// substitutions applied. Only the configuration's rules run here, not the
// fonts. Also gives the language the configuration matches for.
Pattern substituted(FcConfig* config, const FontRequest& request)
{
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern)
        return pattern;
    FcPatternAddString(pattern.get(), FC_FAMILY, fc(request.families.front()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (const char* generic = genericFamily(request.kind)) {
        FcValue kind;
        kind.type = FcTypeString;
        kind.u.s = reinterpret_cast<const FcChar8*>(generic);
        FcPatternAddWeak(pattern.get(), FC_FAMILY, kind, FcTrue);
    }
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

std::vector<Candidate> candidates(const FcPattern* pattern)
{
    std::vector<Candidate> found;
    FcValue value;
    FcValueBinding binding = FcValueBindingWeak;
    for (int i = 0; FcPatternGetWithBinding(pattern, FC_FAMILY, i, &value, &binding) == FcResultMatch;
         ++i) {
        if (value.type == FcTypeString)
            found.push_back({reinterpret_cast<const char*>(value.u.s), binding == FcValueBindingStrong});
    }
    return found;
}

// The installed fonts of the families asked about, from the font set
// fontconfig mapped from its cache: one pass over it, without listing,
// matching or sorting it, whose cost does not depend on the fonts' languages
// or character sets.
class InstalledFamilies {
public:
    InstalledFamilies(FcConfig* config, const std::vector<std::string>& wanted)
    {
        std::string key;
        for (const std::string& family : wanted)
            m_fonts.emplace(folded(family.c_str(), key), std::vector<const FcPattern*>());
        for (FcSetName setName : {FcSetSystem, FcSetApplication}) {
            const FcFontSet* set = FcConfigGetFonts(config, setName);
            for (int f = 0; set != nullptr && f < set->nfont; ++f) {
                FcChar8* family = nullptr;
                for (int i = 0;
                     FcPatternGetString(set->fonts[f], FC_FAMILY, i, &family) == FcResultMatch; ++i) {
                    const auto it = m_fonts.find(folded(reinterpret_cast<const char*>(family), key));
                    if (it != m_fonts.end())
                        it->second.push_back(set->fonts[f]);
                }
            }
        }
    }

    bool has(const std::string& family) const { return !fonts(family).empty(); }

    // Whether a font of the family is made for `language` itself, the best
    // fontconfig's match gives before it weighs the weakly named families.
    bool covers(const std::string& family, const FcChar8* language) const
    {
        for (const FcPattern* font : fonts(family)) {
            FcLangSet* languages = nullptr;
            if (FcPatternGetLangSet(font, FC_LANG, 0, &languages) == FcResultMatch
                && FcLangSetHasLang(languages, language) == FcLangEqual)
                return true;
        }
        return false;
    }

private:
    const std::vector<const FcPattern*>& fonts(const std::string& family) const
    {
        static const std::vector<const FcPattern*> none;
        std::string key;
        const auto it = m_fonts.find(folded(family.c_str(), key));
        return it == m_fonts.end() ? none : it->second;
    }

    std::unordered_map<std::string, std::vector<const FcPattern*>> m_fonts;
};

// fontconfig's best match for a missing family. Read off the
// configuration's order where that settles it without scoring every
// installed font: a strongly named family that is installed (a metric
// alias) wins; else the first weakly named one (the kind's preferences)
// with a font for the language. Only where none of those covers the
// language (a locale the listed families do not write) is every font
// scored, as fontconfig's match does.
std::string standIn(FcConfig* config, const FcPattern* pattern, const InstalledFamilies& installed)
{
    const std::vector<Candidate> offered = candidates(pattern);
    for (const Candidate& candidate : offered) {
        if (candidate.strong && installed.has(candidate.family))
            return candidate.family;
    }
    FcChar8* language = nullptr;
    FcChar8* second = nullptr;
    if (FcPatternGetString(pattern, FC_LANG, 0, &language) == FcResultMatch
        && FcPatternGetString(pattern, FC_LANG, 1, &second) != FcResultMatch) {
        for (const Candidate& candidate : offered) {
            if (!candidate.strong && installed.covers(candidate.family, language))
                return candidate.family;
        }
    }
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, const_cast<FcPattern*>(pattern), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(family);
}

// The families each request names or is offered, looked up in one pass.
// The configuration is held throughout: the fonts looked at are its own.
std::vector<std::string> lookUp(const std::vector<FontRequest>& requests)
{
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcConfigReference(nullptr),
                                                                       FcConfigDestroy);
    if (!config)
        return {};
    std::vector<Pattern> patterns;
    std::vector<std::string> wanted;
    for (const FontRequest& request : requests) {
        patterns.push_back(request.families.empty() ? Pattern(nullptr, FcPatternDestroy)
                                                    : substituted(config.get(), request));
        wanted.insert(wanted.end(), request.families.begin(), request.families.end());
        if (patterns.back()) {
            for (const Candidate& candidate : candidates(patterns.back().get()))
                wanted.push_back(candidate.family);
        }
    }
    const InstalledFamilies installed(config.get(), wanted);
    std::vector<std::string> found;
    for (std::size_t r = 0; r < requests.size(); ++r) {
        std::string family;
        for (const std::string& named : requests[r].families) {
            if (installed.has(named)) {
                family = named;
                break;
            }
        }
        if (family.empty() && patterns[r])
            family = standIn(config.get(), patterns[r].get(), installed);
        found.push_back(std::move(family));
    }
    return found;
}

} // namespace

FontWarmUp::FontWarmUp(std::vector<FontRequest> requests)
    : m_requests(std::move(requests))
{
    // fontconfig's initialisation is thread-safe, and the GUI library reuses
    // the configuration loaded here.
    m_thread = std::thread([this] {
        m_threadId = currentThreadId();
        if (FcInit())
            m_found = lookUp(m_requests);
        finished();
    });
}

long currentThreadId()
{
    return long(::gettid());
}

void endLockWait(long threadId)
{
    if (threadId <= 0)
        return;
    // The system call the thread is in, with its arguments: "72 0x3 0x7 ...".
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%ld/syscall", threadId);
    std::FILE* file = std::fopen(path, "re");
    if (file == nullptr)
        return;
    long number = -1;
    unsigned long fd = 0;
    unsigned long command = 0;
    const int fields = std::fscanf(file, "%ld %lx %lx", &number, &fd, &command);
    std::fclose(file);
    if (fields != 3 || number != SYS_fcntl || (command != F_SETLKW && command != F_OFD_SETLKW))
        return;
    // A handler without SA_RESTART makes the waiting call return EINTR.
    static const int signal = [] {
        const int s = SIGRTMIN + 7;
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        ::sigaction(s, &action, nullptr);
        return s;
    }();
    ::tgkill(::getpid(), pid_t(threadId), signal);
}

} // namespace quorvel
