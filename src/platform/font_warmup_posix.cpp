// SPDX-License-Identifier: MIT
#include "font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>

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

bool isInstalled(const std::string& family)
{
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    if (!pattern || !objects || !FcPatternAddString(pattern.get(), FC_FAMILY, fc(family)))
        return false;
    std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> fonts(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    return fonts && fonts->nfont > 0;
}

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

// The best match for a missing family: the family itself strongly, its kind
// weakly, the slant, and the configuration's own substitutions — the query
// the GUI library makes for a family it lacks.
std::string standIn(const FontRequest& request)
{
    Pattern pattern(FcPatternCreate(), FcPatternDestroy);
    if (!pattern)
        return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, fc(request.families.front()));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    if (const char* generic = genericFamily(request.kind)) {
        FcValue kind;
        kind.type = FcTypeString;
        kind.u.s = reinterpret_cast<const FcChar8*>(generic);
        FcPatternAddWeak(pattern.get(), FC_FAMILY, kind, FcTrue);
    }
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result), FcPatternDestroy);
    FcChar8* family = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &family) != FcResultMatch)
        return {};
    return reinterpret_cast<const char*>(family);
}

// Families several requests name are asked for once.
class Lookup {
public:
    std::string operator()(const FontRequest& request)
    {
        if (request.families.empty())
            return {};
        for (const std::string& family : request.families) {
            if (installed(family))
                return family;
        }
        return standIn(request);
    }

private:
    bool installed(const std::string& family)
    {
        auto it = m_installed.find(family);
        if (it == m_installed.end())
            it = m_installed.emplace(family, isInstalled(family)).first;
        return it->second;
    }

    std::map<std::string, bool> m_installed;
};

} // namespace

FontWarmUp::FontWarmUp(std::vector<FontRequest> requests)
    : m_requests(std::move(requests))
{
    // fontconfig's initialisation is thread-safe, and the GUI library reuses
    // the configuration loaded here.
    m_thread = std::thread([this] {
        m_threadId = currentThreadId();
        if (FcInit()) {
            Lookup lookUp;
            std::vector<std::string> found;
            for (const FontRequest& request : m_requests)
                found.push_back(lookUp(request));
            m_found = std::move(found);
        }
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
