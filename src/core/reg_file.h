// SPDX-License-Identifier: MIT
#pragma once

#include "registry.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvel {

inline constexpr std::string_view kRegExportHeader = "Windows Registry Editor Version 5.00";

// True when the text starts with the export header (an optional UTF-8 BOM before it).
bool isRegistryExport(std::string_view text);

// Case folding used for key paths and value names: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic letters; every other byte is kept.
std::string foldCase(std::string_view text);
bool namesEqual(std::string_view a, std::string_view b);

// A registry export held in memory. No I/O: parse text, change it, serialise it.
// Key paths are relative to HKEY_CURRENT_USER. Lines that are not understood
// stay verbatim and in place, so an untouched text serialises byte for byte.
class RegFile {
public:
    // A text that is not a registry export gives an empty document.
    static RegFile parse(std::string_view text);
    RegFile();

    std::string serialise() const;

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
        // Hex data whose continuation ran to the end of the source.
        bool openContinuation = false;
    };
    struct Section {
        std::string folded; // folded path as written between the brackets
        std::string raw;
        std::vector<Item> items;
    };

    std::string itemText(const Item& item) const;
    std::vector<Section*> sectionsFor(std::string_view keyPath);
    Item* findValue(std::string_view keyPath, std::string_view name);
    void appendSection(std::string_view keyPath);

    std::string m_eol = "\n";
    std::vector<Item> m_preamble;
    std::vector<Section> m_sections;
};

} // namespace quorvel
