// SPDX-License-Identifier: MIT
// The registry export file: parsing, editing and writing it back in its encoding.
#pragma once

#include "registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr std::string_view kRegExportHeader = "Windows Registry Editor Version 5.00";
inline constexpr std::string_view kRegedit4Header = "REGEDIT4";

// True when the file starts with an export header: the version 5.00 one in
// UTF-8 (a byte-order mark allowed) or in UTF-16LE after its byte-order mark,
// or REGEDIT4 in the ANSI code page (Windows-1251).
bool isRegistryExport(std::string_view bytes);

// Case folding used for key paths and value names: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic letters; every other byte is kept.
std::string foldCase(std::string_view text);
bool namesEqual(std::string_view a, std::string_view b);

// A registry export held in memory. No I/O: parse a file, change it, serialise it.
// Key paths are relative to HKEY_CURRENT_USER. Lines that are not understood
// stay verbatim and in place, so an untouched file serialises byte for byte,
// and a changed one keeps its encoding and every other line's bytes. A
// REGEDIT4 file holds only what its code page (Windows-1251) can: it stays
// REGEDIT4 while every written text fits, and the first that does not makes
// it a version 5.00 file in UTF-16LE, the form the registry editor itself writes.
class RegFile {
public:
    enum class Encoding { Utf8, Utf16Le, Regedit4 };

    // A file that is not a registry export gives an empty document.
    static RegFile parse(std::string_view bytes);
    // A new, empty document in UTF-8.
    RegFile();

    std::string serialise() const;
    Encoding encoding() const { return m_encoding; }

    bool keyExists(std::string_view keyPath) const;
    // The last element of a key path, as used in "Failed to create key ..." messages.
    static std::string lastElement(std::string_view keyPath);
    static bool isValidKeyPath(std::string_view keyPath);
    static bool isValidValueName(std::string_view name);

    enum class KeyResult { Existed, Created, Invalid };
    KeyResult createKey(std::string_view keyPath);

    Registry::Value readValue(std::string_view keyPath, std::string_view name) const;

    enum class SetResult { Done, InvalidKey, InvalidName };
    // Creates the key when missing; an existing value keeps its name's spelling.
    SetResult setString(std::string_view keyPath, std::string_view name, std::string_view text);

    // True when something was removed.
    bool deleteValue(std::string_view keyPath, std::string_view name);

private:
    struct Item {
        enum class Kind { Line, String, Other };
        Kind kind = Kind::Line;
        std::string name;
        std::string folded;
        std::string text;
        std::string raw; // source text with line ends; empty once regenerated
        std::string eol; // the source line's own line end
        // Hex data whose continuation ran to the end of the source.
        bool openContinuation = false;
        // Text-typed hex data of a REGEDIT4 file, in the ANSI code page.
        unsigned ansiHexType = 0;
        std::string ansiHexBytes;
    };
    struct Section {
        std::string path; // as written between the brackets
        std::string folded;
        std::string raw;
        std::vector<Item> items;
    };

    std::string itemText(const Item& item) const;
    std::vector<Section*> sectionsFor(std::string_view keyPath);
    Item* findValue(std::string_view keyPath, std::string_view name);
    void appendSection(std::string_view keyPath);
    std::string spelledPath(std::string_view keyPath) const;
    void touch();
    // Leaves REGEDIT4 for version 5.00 when `text` has no Windows-1251 form.
    void keepFitting(std::string_view text);

    Encoding m_encoding = Encoding::Utf8;
    bool m_changed = false;
    std::string m_tail; // half a UTF-16 character at the end of the source
    std::string m_eol = "\n";
    std::vector<Item> m_preamble;
    std::vector<Section> m_sections;
};

} // namespace quorvel
