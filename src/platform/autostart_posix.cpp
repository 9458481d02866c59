// SPDX-License-Identifier: MIT
#include "autostart.h"

#include "registry.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvel {

namespace {

constexpr const char* kFailedToSet = "Failed to set data for 'Quorvel'";
constexpr const char* kFailedToCreate = "Failed to create key autostart";

std::filesystem::path configHome()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry != nullptr ? entry->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".config";
}

// Temporary file in the same folder, then rename: a reader sees the old
// entry or the new one, never half of one.
bool replaceFile(const std::filesystem::path& target, const std::string& content)
{
    std::string pattern = target.string() + ".XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    std::FILE* file = ::fdopen(fd, "w");
    if (file == nullptr) {
        ::close(fd);
        ::unlink(pattern.c_str());
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size()
        && std::fflush(file) == 0 && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || ::rename(pattern.c_str(), target.c_str()) != 0) {
        ::unlink(pattern.c_str());
        return false;
    }
    const int dirFd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

std::string autostartEntryPath()
{
    return (configHome() / "autostart" / "quorvel.desktop").string();
}

std::string desktopExecValue(const std::string& executablePath)
{
    std::string quoted = "\"";
    for (const char c : executablePath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';

    std::string value;
    for (const char c : quoted) {
        switch (c) {
        case '\\': value += "\\\\"; break;
        case '\n': value += "\\n"; break;
        case '\t': value += "\\t"; break;
        case '\r': value += "\\r"; break;
        default: value += c;
        }
    }
    return value;
}

std::optional<std::vector<std::string>> parseDesktopExec(const std::string& value)
{
    // Key-file level first: \s \n \t \r \\ are the only escapes.
    std::string line;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            line += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i]) {
        case 's': line += ' '; break;
        case 'n': line += '\n'; break;
        case 't': line += '\t'; break;
        case 'r': line += '\r'; break;
        case '\\': line += '\\'; break;
        default: return std::nullopt;
        }
    }

    constexpr std::string_view reserved = "\t\n\"'\\><~|&;$*?#()`";
    std::vector<std::string> argv;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ') {
            ++i;
            continue;
        }
        std::string arg;
        const bool quoted = line[i] == '"';
        if (quoted)
            ++i;
        bool closed = !quoted;
        while (i < line.size()) {
            const char c = line[i];
            if (quoted && c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (!quoted && c == ' ')
                break;
            if (c == '%') {
                if (i + 1 == line.size() || line[i + 1] != '%')
                    return std::nullopt;
                arg += '%';
                i += 2;
                continue;
            }
            if (quoted && c == '\\') {
                if (i + 1 == line.size())
                    return std::nullopt;
                const char next = line[i + 1];
                if (next != '"' && next != '`' && next != '$' && next != '\\')
                    return std::nullopt;
                arg += next;
                i += 2;
                continue;
            }
            if (quoted ? (c == '`' || c == '$') : reserved.find(c) != std::string_view::npos)
                return std::nullopt;
            arg += c;
            ++i;
        }
        if (!closed)
            return std::nullopt;
        // A quoted argument ends at its closing quote.
        if (quoted && i < line.size() && line[i] != ' ')
            return std::nullopt;
        argv.push_back(std::move(arg));
    }
    if (argv.empty())
        return std::nullopt;
    return argv;
}

void setAutostart(bool on, const std::string& executablePath)
{
    const std::filesystem::path entry = autostartEntryPath();
    if (!on) {
        if (::unlink(entry.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
            throw StoreError(kFailedToSet);
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(entry.parent_path(), error);
    if (error)
        throw StoreError(kFailedToCreate);
    const std::string content = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quorvel\n"
                                "Exec="
        + desktopExecValue(executablePath)
        + "\n"
          "X-GNOME-Autostart-enabled=true\n";
    if (!replaceFile(entry, content))
        throw StoreError(kFailedToSet);
}

} // namespace quorvel
