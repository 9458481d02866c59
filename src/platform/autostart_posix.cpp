// SPDX-License-Identifier: MIT
#include "autostart.h"

#include "posix_file.h"
#include "registry.h"
#include "store_names.h"

#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace quorvel {

namespace {

// The folder under the configuration home that desktops start entries from.
constexpr const char* kAutostartFolder = "autostart";

} // namespace

std::string autostartEntryPath()
{
    // The fixed file name sits in the autostart folder under the configuration home.
    return posix::configHome() + "/" + kAutostartFolder + "/quorvel.desktop";
}

std::string desktopExecValue(const std::string& executablePath)
{
    std::string quoted = "\"";
    for (const char c : executablePath) {
        // Inside double quotes, these four characters need a backslash under the Exec rules. A '%'
        // is doubled because a single one starts a field code.
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';

    std::string value;
    // Second layer: key-file escaping. The path /opt/a$b becomes "/opt/a\$b" after the first pass
    // and "/opt/a\\$b" in the file.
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
        // A lone trailing backslash, or any escape other than the five listed, rejects the value.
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

    // An unquoted argument may contain none of these characters. A space separates arguments and
    // is handled before this check.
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
            // In quoted and unquoted arguments alike, '%' must be followed by '%'; "%f" or a final
            // '%' rejects the value.
            if (c == '%') {
                if (i + 1 == line.size() || line[i + 1] != '%')
                    return std::nullopt;
                arg += '%';
                i += 2;
                continue;
            }
            // Only the four characters that desktopExecValue escapes may follow a backslash inside
            // quotes, so "/opt/a\$b" yields /opt/a$b.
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
    // A value that is empty or only spaces names no program.
    if (argv.empty())
        return std::nullopt;
    return argv;
}

void setAutostart(bool on, const std::string& executablePath)
{
    const std::string entry = autostartEntryPath();
    if (!on) {
        // ENOENT and ENOTDIR mean there is no entry to remove, so turning autostart off still
        // succeeds.
        if (::unlink(entry.c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
            throw StoreError(setDataError(value::kAutostartEntry));
        return;
    }
    // The autostart folder and any missing parents are created before the file is written.
    if (!posix::makeFolders(posix::dirName(entry)))
        throw StoreError(createKeyError(kAutostartFolder));
    const std::string content = "[Desktop Entry]\n"
                                "Type=Application\n"
                                "Name=Quorvel\n"
                                "Exec="
        + desktopExecValue(executablePath)
        + "\n"
          "X-GNOME-Autostart-enabled=true\n";
    // The entry is written with mode 0644; any nonzero result is a failure.
    if (posix::replaceFile(entry, content, 0644, posix::Temporary::Unique) != 0)
        throw StoreError(setDataError(value::kAutostartEntry));
}

} // namespace quorvel
