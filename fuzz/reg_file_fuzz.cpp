// SPDX-License-Identifier: MIT
// The input is a registry file. Key paths, value names and texts for the
// edits come from pieces of the same input, so the fuzzer steers them too.
#include "reg_file.h"
#include "text_codec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using quorvel::RegFile;
using quorvel::Registry;

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail = {})
{
    std::fprintf(stderr, "reg_file_fuzz: %s\n", what);
    if (!detail.empty())
        std::fprintf(stderr, "---\n%.*s\n---\n", int(detail.size()), detail.data());
    std::abort();
}

// Control characters send a text through hex(1), i.e. UTF-16; only valid
// UTF-8 survives that unchanged.
bool validUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const int extra = b < 0x80 ? 0
            : (b & 0xE0) == 0xC0   ? 1
            : (b & 0xF0) == 0xE0   ? 2
            : (b & 0xF8) == 0xF0   ? 3
                                   : -1;
        if (extra < 0 || i + std::size_t(extra) >= s.size())
            return false;
        std::uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + std::size_t(k)]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += std::size_t(extra) + 1;
    }
    return true;
}

// Pieces between the characters that delimit names in the format.
std::vector<std::string> pieces(std::string_view text)
{
    std::vector<std::string> out;
    std::string current;
    for (const char c : text) {
        if (c == '\n' || c == '"' || c == '[' || c == ']' || c == '=') {
            if (!current.empty() && out.size() < 64)
                out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty() && out.size() < 64)
        out.push_back(current);
    return out;
}

std::string keyFrom(std::string piece)
{
    constexpr std::string_view kRoot = "HKEY_CURRENT_USER\\";
    if (piece.compare(0, kRoot.size(), kRoot) == 0)
        piece.erase(0, kRoot.size());
    return piece;
}

struct Slot {
    std::string key;
    std::string name;
};

bool sameSlot(const Slot& a, const Slot& b)
{
    return quorvel::namesEqual(a.key, b.key) && quorvel::namesEqual(a.name, b.name);
}

bool sameValue(const Registry::Value& a, const Registry::Value& b)
{
    return a.type == b.type && a.text == b.text;
}

void checkRoundTrip(const std::string& text, const char* what)
{
    const std::string again = RegFile::parse(text).serialise();
    if (again != text)
        fail(what, text);
}

// The decoders must give back exactly the bytes they were given.
void checkCodecs(std::string_view input)
{
    const std::string_view whole = input.substr(0, input.size() - input.size() % 2);
    if (quorvel::utf16LeFromUtf8(quorvel::utf16LeToUtf8(input)) != whole)
        fail("UTF-16LE does not come back byte for byte", input);
    if (quorvel::cp1251FromUtf8(quorvel::cp1251ToUtf8(input)) != input)
        fail("Windows-1251 does not come back byte for byte", input);
    if (validUtf8(input) && quorvel::utf16LeToUtf8(quorvel::utf16LeFromUtf8(input)) != input)
        fail("UTF-8 does not survive UTF-16LE", input);
    if (!validUtf8(quorvel::cp1251ToUtf8(input)))
        fail("Windows-1251 gives malformed UTF-8", input);
}

// A file keeps its encoding; a changed REGEDIT4 file becomes UTF-16LE.
// Only a changed REGEDIT4 file may leave its encoding, and only for UTF-16LE
// (when a written text has no Windows-1251 form); the file must read back in
// the encoding the document says.
void checkEncoding(RegFile::Encoding from, RegFile::Encoding now, const std::string& untouched,
                   const std::string& edited)
{
    using E = RegFile::Encoding;
    const bool converted = from == E::Regedit4 && now == E::Utf16Le && edited != untouched;
    if (now != from && !converted)
        fail("a save changed the file's encoding", edited);
    if (RegFile::parse(edited).encoding() != now)
        fail("a saved file reads back in another encoding", edited);
    if (now == E::Utf16Le && edited != untouched && edited.size() % 2 != 0)
        fail("a changed UTF-16LE file ends in half a character", edited);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkCodecs(input);
    RegFile doc = RegFile::parse(input);
    const RegFile::Encoding encoding = doc.encoding();
    const std::string first = doc.serialise();
    if (quorvel::isRegistryExport(input) && first != input)
        fail("an untouched export does not serialise byte for byte", input);
    if (!quorvel::isRegistryExport(first))
        fail("the serialisation lacks the export header", first);
    checkRoundTrip(first, "parse/serialise is not stable on the input");

    // Candidate slots: every piece as key and as name, plus the program's own.
    const std::vector<std::string> parts = pieces(input);
    std::vector<Slot> slots{{"SOFTWARE\\Quorvel\\Common", "Requests"}};
    for (std::size_t i = 0; i + 1 < parts.size() && slots.size() < 24; ++i)
        slots.push_back({keyFrom(parts[i]), parts[i + 1]});
    std::vector<Registry::Value> before;
    for (const Slot& slot : slots)
        before.push_back(doc.readValue(slot.key, slot.name));

    // A few edits, chosen by bytes of the input.
    std::vector<Slot> touched;
    const std::size_t edits = std::min<std::size_t>(slots.size() + 1, 6);
    for (std::size_t e = 0; e < edits; ++e) {
        const unsigned pick = size > e ? static_cast<unsigned char>(data[size - 1 - e]) : e;
        const Slot& slot = slots[(pick >> 2) % slots.size()];
        const std::string text = parts.empty() ? std::string("x") : parts[(pick + e) % parts.size()];
        switch (pick % 4) {
        case 0: {
            const auto result = doc.createKey(slot.key);
            if (result != RegFile::KeyResult::Invalid && !doc.keyExists(slot.key))
                fail("a created key does not exist", slot.key);
            if (result == RegFile::KeyResult::Invalid && RegFile::isValidKeyPath(slot.key))
                fail("createKey refused a valid key path", slot.key);
            break;
        }
        case 1:
        case 2: {
            const auto result = doc.setString(slot.key, slot.name, text);
            if (result != RegFile::SetResult::Done)
                break;
            const auto back = doc.readValue(slot.key, slot.name);
            if (back.type != Registry::Type::String || back.text != text)
                fail("a written value does not read back", text);
            touched.push_back(slot);
            break;
        }
        case 3:
            doc.deleteValue(slot.key, slot.name);
            // A hand-written section may have a path no key can have; it stays.
            if (RegFile::isValidKeyPath(slot.key)
                && doc.readValue(slot.key, slot.name).type != Registry::Type::Missing)
                fail("a deleted value still reads", slot.name);
            touched.push_back(slot);
            break;
        }
    }

    const std::string edited = doc.serialise();
    checkRoundTrip(edited, "parse/serialise is not stable after edits");
    checkEncoding(encoding, doc.encoding(), first, edited);
    // Outside UTF-8 a name must be text to be written and found again.
    const bool bytesKept = doc.encoding() == RegFile::Encoding::Utf8;
    const RegFile reread = RegFile::parse(edited);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const auto now = doc.readValue(slots[i].key, slots[i].name);
        bool edited_slot = false;
        for (const Slot& t : touched)
            edited_slot = edited_slot || sameSlot(t, slots[i]);
        if (!edited_slot && !sameValue(before[i], now))
            fail("an edit changed another value", slots[i].name);
        const bool namesKept = bytesKept || (validUtf8(slots[i].key) && validUtf8(slots[i].name));
        if (validUtf8(now.text) && namesKept
            && !sameValue(now, reread.readValue(slots[i].key, slots[i].name)))
            fail("a value reads differently after a save", edited);
    }
    return 0;
}
