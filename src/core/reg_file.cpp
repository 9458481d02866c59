// SPDX-License-Identifier: MIT
#include "reg_file.h"

#include "text_codec.h"

#include <cstdint>
#include <optional>

namespace quorvel {
namespace {

// The UTF-8 byte order mark: hasHeader skips it before looking for the header, and it stays in the
// text.
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The UTF-16LE byte order mark: decode checks for it first, and serialise writes it back.
constexpr std::string_view kUtf16Bom = "\xFF\xFE";
// Key paths given to the public methods leave this out; fullPath and spelledPath put it in front
// before comparing with section headers.
constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
// hexValue ends a line before a byte that would take it past this column.
constexpr std::size_t kWrapColumn = 76;

bool startsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

std::string_view trimRight(std::string_view s)
{
    // Stripping '\r' as well lets CRLF lines compare like LF ones.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::string_view trimLeft(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    return s;
}

// Whitespace after the final backslash is ignored, so such a line still continues.
bool endsWithBackslash(std::string_view s)
{
    s = trimRight(s);
    return !s.empty() && s.back() == '\\';
}

// Without its line end.
std::string_view lineContent(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

// Each piece keeps its '\n', so joining them gives the text back; a last line without one is kept
// as it is, and empty text gives no lines.
std::vector<std::string_view> splitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto nl = text.find('\n');
        const std::size_t len = nl == std::string_view::npos ? text.size() : nl + 1;
        lines.push_back(text.substr(0, len));
        text.remove_prefix(len);
    }
    return lines;
}

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// ASCII-only comparison: bytes outside A..Z, UTF-8 bytes included, must match exactly.
bool equalsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// Looks for bytes below 0x20 and 0x7F; UTF-8 multibyte sequences use bytes from 0x80 up, so
// non-ASCII text passes.
bool hasControl(std::string_view s)
{
    for (const char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return true;
    return false;
}

// A simple lower-case mapping for the Latin-1, Latin Extended-A, Greek and Cyrillic ranges, where
// every other code point maps to itself; for example 0x410 gives 0x430 and 0x400 gives 0x450.
char32_t foldCodePoint(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 0x20;
    if (c >= 0x100 && c <= 0x17F) {
        // In Latin Extended-A the capital of each pair is even up to 0x137 and from 0x14A to
        // 0x177, and odd from 0x139 to 0x148 and from 0x179 to 0x17E: 0x100 gives 0x101, 0x139
        // gives 0x13A, and 0x138 stays.
        const bool evenUpper = (c <= 0x137) || (c >= 0x14A && c <= 0x177);
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if ((evenUpper && c % 2 == 0) || (oddUpper && c % 2 == 1))
            return c + 1;
        return c;
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2)
        return c + 0x20;
    if (c >= 0x400 && c <= 0x40F)
        return c + 0x50;
    if (c >= 0x410 && c <= 0x42F)
        return c + 0x20;
    if (c == 0x4C0)
        return 0x4CF;
    // In these Cyrillic ranges the capital is even; in 0x4C1..0x4CE it is odd, and 0x4C0 maps
    // outside its pair to 0x4CF.
    const bool evenPairs = (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)
        || (c >= 0x4D0 && c <= 0x52F);
    if (evenPairs && c % 2 == 0)
        return c + 1;
    if (c >= 0x4C1 && c <= 0x4CE && c % 2 == 1)
        return c + 1;
    return c;
}

// Only a backslash or a double quote gets a backslash put before it, and the whole result is
// wrapped in double quotes.
std::string escapeQuoted(std::string_view s)
{
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (const char c : s) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

// Reads a quoted string starting at s[pos] == '"'; pos ends after the closing quote.
std::optional<std::string> readQuoted(std::string_view s, std::size_t& pos)
{
    std::string out;
    for (std::size_t i = pos + 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            pos = i + 1;
            return out;
        }
        // Escapes other than backslash-backslash and backslash-quote keep their backslash, so a
        // backslash followed by n stays as those two characters.
        if (c == '\\' && i + 1 < s.size()) {
            const char next = s[++i];
            if (next != '\\' && next != '"')
                out += '\\';
            out += next;
            continue;
        }
        out += c;
    }
    // A string with no closing quote gives nullopt and leaves pos unchanged.
    return std::nullopt;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Reads comma-separated tokens of one or two hex digits, with spaces allowed around them: "0a,
// ff," gives two bytes and empty data gives an empty vector, while an empty token inside
// ("0a,,ff") or a three-digit token fails.
std::optional<std::vector<std::uint8_t>> parseHexBytes(std::string_view data)
{
    std::vector<std::uint8_t> bytes;
    data = trimRight(trimLeft(data));
    while (!data.empty()) {
        const auto comma = data.find(',');
        std::string_view token = trimRight(trimLeft(data.substr(0, comma)));
        data = comma == std::string_view::npos ? std::string_view{} : data.substr(comma + 1);
        if (token.empty() && data.empty())
            break; // a trailing comma
        if (token.empty() || token.size() > 2)
            return std::nullopt;
        int value = 0;
        for (const char c : token) {
            const int d = hexDigit(c);
            if (d < 0)
                return std::nullopt;
            value = value * 16 + d;
        }
        bytes.push_back(std::uint8_t(value));
    }
    return bytes;
}

// "hex:" or "hex(N):"; gives N (hex:) counts as type 3) and the length of the prefix.
std::optional<std::pair<unsigned, std::size_t>> hexPrefix(std::string_view data)
{
    // "HEX(2):" gives type 2 and a prefix length of 7; the closing "):" must come by offset 12, so
    // the type has one to eight hex digits and fits in an unsigned.
    if (data.size() < 4 || !equalsNoCase(data.substr(0, 3), "hex"))
        return std::nullopt;
    if (data[3] == ':')
        return std::pair<unsigned, std::size_t>{3u, 4};
    if (data[3] != '(')
        return std::nullopt;
    const auto close = data.find("):", 4);
    if (close == std::string_view::npos || close == 4 || close > 12)
        return std::nullopt;
    unsigned type = 0;
    for (std::size_t i = 4; i < close; ++i) {
        const int d = hexDigit(data[i]);
        if (d < 0)
            return std::nullopt;
        type = type * 16 + unsigned(d);
    }
    return std::pair<unsigned, std::size_t>{type, close + 2};
}

// Returns the line's own ending, or empty for a last line without one.
std::string_view lineEnd(std::string_view line)
{
    if (line.ends_with("\r\n"))
        return "\r\n";
    return line.ends_with('\n') ? "\n" : "";
}

// An empty name is the key's default value, written as @.
std::string valueHead(std::string_view name)
{
    return name.empty() ? "@=" : escapeQuoted(name) + "=";
}

// hex(N): data wrapped the way the registry editor wraps it.
std::string hexValue(std::string_view name, unsigned type, std::string_view bytes, std::string_view eol)
{
    // The type is written in lower-case hex without padding, and each byte adds two digits plus a
    // comma except the last. When three more characters would pass kWrapColumn, the line ends in a
    // backslash and goes on indented by two spaces; the check against "  " keeps at least one byte
    // on each continuation line. No bytes give only the head line.
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::string digits;
    do {
        digits.insert(digits.begin(), kHex[type & 0xF]);
        type >>= 4;
    } while (type != 0);
    std::string line = valueHead(name) + "hex(" + digits + "):";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (line.size() + 3 > kWrapColumn && line != "  ") {
            out += line + "\\" + std::string(eol);
            line = "  ";
        }
        line += kHex[byte >> 4];
        line += kHex[byte & 0xF];
        if (i + 1 < bytes.size())
            line += ',';
    }
    return out + line + std::string(eol);
}

std::string serialiseString(std::string_view name, std::string_view text, std::string_view eol,
                            bool ansi)
{
    // Text without control characters goes out as an ordinary quoted string.
    if (!hasControl(text))
        return valueHead(name) + escapeQuoted(text) + std::string(eol);
    // Control characters cannot stand in a quoted string: REG_SZ bytes instead,
    // which REGEDIT4 keeps in its code page.
    if (ansi)
        return hexValue(name, 1, cp1251FromUtf8(text) + std::string(1, '\0'), eol);
    // Version 5.00 holds REG_SZ bytes as UTF-16LE, ended by a two-byte NUL.
    return hexValue(name, 1, utf16LeFromUtf8(text) + std::string(2, '\0'), eol);
}

// Text fits when converting it to cp1251 and back gives the same UTF-8.
bool fitsCp1251(std::string_view text)
{
    return cp1251ToUtf8(cp1251FromUtf8(text)) == text;
}

// The file's bytes as UTF-8 text, with the encoding they came in.
struct Source {
    RegFile::Encoding encoding = RegFile::Encoding::Utf8;
    std::string text;
    // Holds an odd last byte of UTF-16LE input, which cannot be decoded; serialise appends it
    // again as long as the file is unchanged.
    std::string tail;
};

std::string_view firstLine(std::string_view text)
{
    return trimRight(text.substr(0, text.find('\n')));
}

// A UTF-16LE mark takes precedence; otherwise a REGEDIT4 first line means cp1251 bytes, and
// anything else is taken as UTF-8, mark and all.
Source decode(std::string_view bytes)
{
    Source source;
    if (startsWith(bytes, kUtf16Bom)) {
        bytes.remove_prefix(kUtf16Bom.size());
        source.encoding = RegFile::Encoding::Utf16Le;
        source.text = utf16LeToUtf8(bytes);
        if (bytes.size() % 2 == 1)
            source.tail = bytes.substr(bytes.size() - 1);
    } else if (firstLine(bytes) == kRegedit4Header) {
        source.encoding = RegFile::Encoding::Regedit4;
        source.text = cp1251ToUtf8(bytes);
    } else {
        source.text = std::string(bytes);
    }
    return source;
}

bool hasHeader(const Source& source)
{
    std::string_view text = source.text;
    // For REGEDIT4 the header check repeats what decode saw. UTF-8 text may start with a mark,
    // which is skipped, and every other case must start with the version 5.00 header.
    if (source.encoding == RegFile::Encoding::Regedit4)
        return firstLine(text) == kRegedit4Header;
    if (source.encoding == RegFile::Encoding::Utf8 && startsWith(text, kBom))
        text.remove_prefix(kBom.size());
    return firstLine(text) == kRegExportHeader;
}

// Splits at each backslash: "a\b" gives a and b, and an empty path gives one empty element.
std::vector<std::string_view> pathElements(std::string_view path)
{
    std::vector<std::string_view> elements;
    while (true) {
        const auto slash = path.find('\\');
        elements.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos)
            return elements;
        path.remove_prefix(slash + 1);
    }
}

// Builds the root prefix plus the path, case-folded, which is the form Section::folded holds, so
// sections can be compared with ==.
std::string fullPath(std::string_view keyPath)
{
    std::string path(kRoot);
    path += keyPath;
    return foldCase(path);
}

} // namespace

bool isRegistryExport(std::string_view bytes)
{
    return hasHeader(decode(bytes));
}

std::string foldCase(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const auto cp = decodeUtf8(text, pos);
        // A byte that does not start valid UTF-8 is copied unchanged and skipped on its own, so
        // the rest of the text still folds.
        if (!cp) {
            out += text[start];
            pos = start + 1;
        } else {
            appendUtf8(out, foldCodePoint(*cp));
        }
    }
    return out;
}

bool namesEqual(std::string_view a, std::string_view b)
{
    return foldCase(a) == foldCase(b);
}

// A new document is a version 5.00 export: the header line, then an empty line, both ended by
// m_eol.
RegFile::RegFile()
{
    Item header;
    header.raw = std::string(kRegExportHeader) + m_eol;
    Item blank;
    blank.raw = m_eol;
    m_preamble.push_back(std::move(header));
    m_preamble.push_back(std::move(blank));
}

RegFile RegFile::parse(std::string_view bytes)
{
    RegFile doc;
    const Source source = decode(bytes);
    // Bytes without a header give a fresh default document, and the input is dropped.
    if (!hasHeader(source))
        return doc;
    doc.m_encoding = source.encoding;
    doc.m_tail = source.tail;
    doc.m_preamble.clear();
    const bool ansi = source.encoding == Encoding::Regedit4;
    const std::vector<std::string_view> lines = splitLines(source.text);
    // hasHeader makes the text non-empty, so a first line exists; its ending sets the document's
    // line end.
    if (lineEnd(lines.front()) == "\r\n")
        doc.m_eol = "\r\n";

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view content = lineContent(lines[i]);
        const std::string_view trimmed = trimRight(content);
        // The header line is never a section. A section line starts with '[' in its first column
        // and ends with ']' once trailing spaces are removed.
        if (i > 0 && trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            Section section;
            section.path = std::string(trimmed.substr(1, trimmed.size() - 2));
            section.folded = foldCase(section.path);
            // raw keeps the line with its ending, so serialise writes it back unchanged.
            section.raw = std::string(lines[i]);
            doc.m_sections.push_back(std::move(section));
            continue;
        }
        Item item;
        item.raw = std::string(lines[i]);
        item.eol = std::string(lineEnd(lines[i]));
        // Lines before the first section belong to the preamble.
        std::vector<Item>& target = doc.m_sections.empty() ? doc.m_preamble
                                                           : doc.m_sections.back().items;

        std::size_t pos = 0;
        std::optional<std::string> name;
        // Value names are read only inside a section: @ for the default value, a quoted string
        // otherwise.
        if (!doc.m_sections.empty() && !content.empty()) {
            if (content[0] == '@') {
                name = std::string();
                pos = 1;
            } else if (content[0] == '"') {
                name = readQuoted(content, pos);
            }
        }
        std::string_view data;
        if (name) {
            const std::string_view rest = trimLeft(content.substr(pos));
            // A name not followed by '=' turns the line back into plain text.
            if (rest.empty() || rest[0] != '=')
                name.reset();
            else
                data = trimLeft(rest.substr(1));
        }
        if (!name) {
            target.push_back(std::move(item));
            continue;
        }
        item.name = *name;
        item.folded = foldCase(*name);

        if (!data.empty() && data[0] == '"') {
            std::size_t end = 0;
            auto value = readQuoted(data, end);
            // Only a quoted value with nothing but whitespace after it counts as a string;
            // otherwise the kind is left as it was.
            if (value && trimRight(data.substr(end)).empty()) {
                item.kind = Item::Kind::String;
                item.text = std::move(*value);
            }
        } else if (data.size() >= 6 && equalsNoCase(data.substr(0, 6), "dword:")) {
            // dword data is kept as raw text, and readValue reports it as Other.
            item.kind = Item::Kind::Other;
        } else if (const auto prefix = hexPrefix(data)) {
            // regedit wraps long hex data with a trailing backslash.
            std::string joined(data.substr(prefix->second));
            // Each following line is joined without its indentation, and its raw text is added to
            // the item so the item still writes back as it was read; a line ending in "01," and a
            // backslash, followed by one holding "02", joins to 01,02.
            while (endsWithBackslash(joined) && i + 1 < lines.size()) {
                joined = std::string(trimRight(joined));
                joined.pop_back();
                ++i;
                joined += trimLeft(lineContent(lines[i]));
                item.raw += lines[i];
                item.eol = std::string(lineEnd(lines[i]));
            }
            // Still true when the file ends on a backslash; serialise then adds an empty line
            // after the item.
            item.openContinuation = endsWithBackslash(joined);
            item.kind = Item::Kind::Other;
            const auto parsed = parseHexBytes(joined);
            const unsigned type = prefix->first;
            std::string hexBytes;
            if (parsed)
                hexBytes.assign(parsed->begin(), parsed->end());
            // REG_SZ and REG_EXPAND_SZ; REGEDIT4 keeps their text in the ANSI code page.
            const bool stringType = type == 1 || type == 2;
            // REGEDIT4 values of type 1, 2 and 7 keep their bytes, so keepFitting can re-encode
            // them if the file turns into UTF-16LE; a value whose continuation never closed does
            // not.
            if (ansi && parsed && !item.openContinuation && (stringType || type == 7)) {
                item.ansiHexType = type;
                item.ansiHexBytes = hexBytes;
            }
            // For REGEDIT4, one trailing NUL is dropped and the cp1251 text is decoded. In other
            // encodings the bytes must be whole UTF-16 units, and a two-byte NUL is dropped.
            if (stringType && parsed && ansi) {
                if (hexBytes.ends_with('\0'))
                    hexBytes.pop_back();
                item.kind = Item::Kind::String;
                item.text = cp1251ToUtf8(hexBytes);
            } else if (stringType && parsed && hexBytes.size() % 2 == 0) {
                if (hexBytes.ends_with(std::string_view("\0\0", 2)))
                    hexBytes.resize(hexBytes.size() - 2);
                item.kind = Item::Kind::String;
                item.text = utf16LeToUtf8(hexBytes);
            }
        }
        // A line that did not parse as a value loses its name, so findValue and deleteValue skip
        // it.
        if (item.kind == Item::Kind::Line) {
            item.name.clear();
            item.folded.clear();
        }
        target.push_back(std::move(item));
    }
    return doc;
}

std::string RegFile::itemText(const Item& item) const
{
    // Lines read from the file keep their raw text. setString clears it, so a changed value is
    // written afresh from its name and text, using the file's line end if the item has none.
    if (!item.raw.empty())
        return item.raw;
    return serialiseString(item.name, item.text, item.eol.empty() ? m_eol : item.eol,
                           m_encoding == Encoding::Regedit4);
}

std::string RegFile::serialise() const
{
    std::string out;
    bool open = false;
    const auto append = [&](const std::string& chunk) {
        // Only the source's last line can lack its line end.
        if (!out.empty() && out.back() != '\n')
            out += m_eol;
        // Hex data whose continuation ran to the end of the source would
        // swallow the next line when read back: an empty line ends it first.
        if (open && !chunk.empty())
            out += m_eol;
        open = false;
        out += chunk;
    };
    const auto appendItem = [&](const Item& item) {
        append(itemText(item));
        // A rewritten item never ends in a backslash, so only raw text can leave a continuation
        // open.
        open = item.openContinuation && !item.raw.empty();
    };
    for (const Item& item : m_preamble)
        appendItem(item);
    for (const Section& section : m_sections) {
        append(section.raw);
        for (const Item& item : section.items)
            appendItem(item);
    }
    switch (m_encoding) {
    case Encoding::Utf8: break;
    case Encoding::Utf16Le:
        // A changed file ends in whole characters again.
        return std::string(kUtf16Bom) + utf16LeFromUtf8(out) + (m_changed ? "" : m_tail);
    // REGEDIT4 files go back out as cp1251 bytes.
    case Encoding::Regedit4: return cp1251FromUtf8(out);
    }
    return out;
}

void RegFile::touch()
{
    m_changed = true;
}

void RegFile::keepFitting(std::string_view text)
{
    // Returns at once unless the file is REGEDIT4 and the text needs characters cp1251 lacks;
    // after the switch, later calls return at once as well.
    if (m_encoding != Encoding::Regedit4 || fitsCp1251(text))
        return;
    // Its code page cannot hold this text: the file goes on as a version 5.00
    // export in UTF-16LE, which the registry editor reads on any Windows.
    m_encoding = Encoding::Utf16Le;
    Item& header = m_preamble.front();
    // The header line keeps its own line end.
    header.raw = std::string(kRegExportHeader) + std::string(lineEnd(header.raw));
    for (Section& section : m_sections) {
        for (Item& item : section.items) {
            if (item.ansiHexType == 0)
                continue;
            // Version 5.00 holds these texts in UTF-16LE: same characters, new bytes.
            if (!item.raw.empty())
                item.raw = hexValue(item.name, item.ansiHexType,
                                    utf16LeFromUtf8(cp1251ToUtf8(item.ansiHexBytes)),
                                    item.eol.empty() ? m_eol : item.eol);
            // Items without raw text are written from their text by itemText, so for them only the
            // marker is cleared; clearing it also stops a second re-encoding.
            item.ansiHexType = 0;
            item.ansiHexBytes.clear();
        }
    }
}

// "a\b\c" gives c, and a path without a backslash comes back whole.
std::string RegFile::lastElement(std::string_view keyPath)
{
    const auto slash = keyPath.rfind('\\');
    return std::string(slash == std::string_view::npos ? keyPath : keyPath.substr(slash + 1));
}

bool RegFile::isValidKeyPath(std::string_view keyPath)
{
    if (hasControl(keyPath))
        return false;
    std::size_t start = 0;
    while (true) {
        const auto slash = keyPath.find('\\', start);
        const auto element = keyPath.substr(start, slash - start);
        // Every element must be non-empty, so an empty path, a leading or trailing backslash, or
        // two backslashes in a row fail.
        if (element.empty())
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

bool RegFile::isValidValueName(std::string_view name)
{
    return !hasControl(name);
}

std::vector<RegFile::Section*> RegFile::sectionsFor(std::string_view keyPath)
{
    std::vector<Section*> found;
    // A key may have several sections; all of them are returned, in file order.
    const std::string folded = fullPath(keyPath);
    for (Section& section : m_sections)
        if (section.folded == folded)
            found.push_back(&section);
    return found;
}

bool RegFile::keyExists(std::string_view keyPath) const
{
    if (!isValidKeyPath(keyPath))
        return false;
    // Folded paths are compared, so case does not matter, and a section below the key, such as a\b
    // for a, also counts. The index after the prefix exists because an equal path has already
    // returned.
    const std::string folded = fullPath(keyPath);
    for (const Section& section : m_sections) {
        if (section.folded == folded)
            return true;
        // An import creates every parent of a key.
        if (startsWith(section.folded, folded) && section.folded[folded.size()] == '\\')
            return true;
    }
    return false;
}

RegFile::KeyResult RegFile::createKey(std::string_view keyPath)
{
    // An invalid path returns before anything changes.
    if (!isValidKeyPath(keyPath))
        return KeyResult::Invalid;
    if (keyExists(keyPath))
        return KeyResult::Existed;
    appendSection(keyPath);
    return KeyResult::Created;
}

// Key names keep the spelling they were created with: the part of the path
// that some section already has is written as that section writes it.
std::string RegFile::spelledPath(std::string_view keyPath) const
{
    const std::string wanted = std::string(kRoot) + std::string(keyPath);
    const std::vector<std::string_view> elements = pathElements(wanted);
    const std::string foldedPath = fullPath(keyPath);
    const std::vector<std::string_view> folded = pathElements(foldedPath);
    // The section sharing the most leading folded elements becomes the model, and on a tie the
    // first one in the file stays.
    std::size_t shared = 0;
    const Section* model = nullptr;
    for (const Section& section : m_sections) {
        const std::vector<std::string_view> other = pathElements(section.folded);
        std::size_t n = 0;
        while (n < folded.size() && n < other.size() && folded[n] == other[n])
            ++n;
        if (n > shared) {
            shared = n;
            model = &section;
        }
    }
    // When no section shares even the root element, the path is written as requested.
    if (!model)
        return wanted;
    const std::vector<std::string_view> spelled = pathElements(model->path);
    std::string path;
    for (std::size_t n = 0; n < elements.size(); ++n) {
        if (n > 0)
            path += '\\';
        // With [HKEY_CURRENT_USER\Software\Foo] in the file, software\foo\bar becomes
        // HKEY_CURRENT_USER\Software\Foo\bar.
        path += n < shared ? spelled[n] : elements[n];
    }
    return path;
}

void RegFile::appendSection(std::string_view keyPath)
{
    touch();
    // keepFitting sees the new path, so a key name that cp1251 cannot hold switches the file to
    // UTF-16LE.
    keepFitting(keyPath);
    std::vector<Item>& before = m_sections.empty() ? m_preamble : m_sections.back().items;
    // An empty line goes before the header unless the previous line already is one, and the new
    // section ends in an empty line of its own.
    const bool blankBefore = !before.empty() && trimRight(lineContent(itemText(before.back()))).empty();
    Section section;
    section.path = spelledPath(keyPath);
    section.folded = foldCase(section.path);
    section.raw = (blankBefore ? "" : m_eol) + "[" + section.path + "]" + m_eol;
    Item blank;
    blank.raw = m_eol;
    section.items.push_back(std::move(blank));
    m_sections.push_back(std::move(section));
}

RegFile::Item* RegFile::findValue(std::string_view keyPath, std::string_view name)
{
    Item* found = nullptr;
    // Names are folded before comparing, so differently cased names refer to the same value.
    const std::string folded = foldCase(name);
    for (Section* section : sectionsFor(keyPath))
        for (Item& item : section->items)
            if (item.kind != Item::Kind::Line && item.folded == folded)
                found = &item; // the last one wins, as on import
    return found;
}

Registry::Value RegFile::readValue(std::string_view keyPath, std::string_view name) const
{
    // findValue changes nothing; the cast only lets this const reader use it.
    const Item* item = const_cast<RegFile*>(this)->findValue(keyPath, name);
    // A missing value gives a default-constructed Value.
    if (!item)
        return {};
    if (item->kind == Item::Kind::String)
        return {Registry::Type::String, item->text};
    // hex and dword values that are not strings read as Other with no text.
    return {Registry::Type::Other, {}};
}

RegFile::SetResult RegFile::setString(std::string_view keyPath, std::string_view name,
                                      std::string_view text)
{
    // The key is created first, so a bad name is rejected only after a new key may already have
    // been added.
    if (createKey(keyPath) == KeyResult::Invalid)
        return SetResult::InvalidKey;
    if (!isValidValueName(name))
        return SetResult::InvalidName;
    touch();
    // Name and text both go through keepFitting, since either may switch a REGEDIT4 file to
    // UTF-16LE.
    keepFitting(name);
    keepFitting(text);
    // An existing value, the last duplicate, is overwritten in place, and clearing raw makes
    // itemText write it anew; earlier duplicates stay.
    if (Item* item = findValue(keyPath, name)) {
        item->kind = Item::Kind::String;
        item->text = std::string(text);
        item->raw.clear();
        return SetResult::Done;
    }
    Item item;
    item.kind = Item::Kind::String;
    item.name = std::string(name);
    item.folded = foldCase(name);
    item.text = std::string(text);

    std::vector<Section*> sections = sectionsFor(keyPath);
    if (sections.empty()) {
        // The key exists only as the parent of other sections.
        appendSection(keyPath);
        sections = sectionsFor(keyPath);
    }
    std::vector<Item>& items = sections.back()->items;
    std::size_t at = 0;
    // New values go after the last value of the key's last section, before its trailing empty
    // lines: with a value, a value and an empty line, the index is 2.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind != Item::Kind::Line)
            at = i + 1;
    items.insert(items.begin() + std::ptrdiff_t(at), std::move(item));
    return SetResult::Done;
}

bool RegFile::deleteValue(std::string_view keyPath, std::string_view name)
{
    // These checks run before touch, so deleting a missing value leaves the document unmarked.
    if (!isValidKeyPath(keyPath) || !findValue(keyPath, name))
        return false;
    touch();
    const std::string folded = foldCase(name);
    bool removed = false;
    for (Section* section : sectionsFor(keyPath)) {
        auto& items = section->items;
        const auto before = items.size();
        // Every copy of the name is removed, in every section of the key.
        std::erase_if(items, [&](const Item& item) {
            return item.kind != Item::Kind::Line && item.folded == folded;
        });
        removed = removed || items.size() != before;
    }
    return removed;
}

} // namespace quorvel
