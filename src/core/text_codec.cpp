// SPDX-License-Identifier: MIT
#include "text_codec.h"

#include <cstdint>

namespace quorvel {
namespace {

// Bytes 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order.
constexpr char16_t kCp1251High[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// Three ranges: bytes below 0x80 map to themselves, 0xC0..0xFF by offset from 0x0410 (so 0xC1
// gives 0x0411), and the 64 bytes between through the table.
char32_t cp1251Char(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return kCp1251High[byte - 0x80];
}

// The inverse of cp1251Char. ASCII and 0x0410..0x044F are computed, and the rest come from a
// linear search of the table; a code point in none of them gives nullopt.
std::optional<unsigned char> cp1251Byte(char32_t cp)
{
    if (cp < 0x80)
        return static_cast<unsigned char>(cp);
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<unsigned char>(0xC0 + (cp - 0x0410));
    for (unsigned i = 0; i < 64; ++i)
        if (kCp1251High[i] == cp)
            return static_cast<unsigned char>(0x80 + i);
    return std::nullopt;
}

// Writes one UTF-16 code unit low byte first, as little-endian needs; only the low 16 bits of
// `unit` reach the output.
void appendUnit(std::string& out, std::uint32_t unit)
{
    out += char(unit & 0xFF);
    out += char(unit >> 8);
}

bool isSurrogate(char32_t cp)
{
    return cp >= 0xD800 && cp <= 0xDFFF;
}

} // namespace

// s[pos] is read before any bounds check, so callers must keep pos below s.size(); the loops in
// this file do. The lead byte's high bits choose 0..3 continuation bytes, and its remaining bits
// start the code point.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos)
{
    const auto b0 = static_cast<unsigned char>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        return std::nullopt;
    }
    // Every continuation byte must lie inside s, so a three-byte lead at the second-last byte
    // fails here instead of reading past the end.
    if (pos + extra >= s.size())
        return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80)
            return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, such as C0 80, which decodes to 0 and is below the two-byte minimum
    // 0x80. Values above 0x10FFFF and surrogates are rejected too.
    if (cp < kMin[extra] || cp > 0x10FFFF || isSurrogate(cp))
        return std::nullopt;
    pos += extra + 1;
    return cp;
}

// Does no validation: a surrogate such as 0xD800 is written in its three-byte form ED A0 80, which
// utf16LeToUtf8 depends on.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

std::string utf16LeToUtf8(std::string_view bytes)
{
    const auto unitAt = [&](std::size_t i) {
        return char32_t(static_cast<unsigned char>(bytes[2 * i])
                        | static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    };
    const std::size_t count = bytes.size() / 2;
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t u = unitAt(i);
        // Example pair: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high
        // surrogate that is the last unit, or has no low one after it, falls through to the plain
        // append.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < count) {
            const char32_t low = unitAt(i + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                appendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        appendUtf8(out, u); // an unpaired surrogate keeps its value
    }
    return out;
}

std::string utf16LeFromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (const auto cp = decodeUtf8(text, pos)) {
            // Splits code points at or above 0x10000 into a pair, the reverse of utf16LeToUtf8:
            // 0x1F600 - 0x10000 = 0xF600 gives 0xD800 + 0x3D and 0xDC00 + 0x200.
            if (*cp >= 0x10000) {
                appendUnit(out, 0xD800 + ((*cp - 0x10000) >> 10));
                appendUnit(out, 0xDC00 + ((*cp - 0x10000) & 0x3FF));
            } else {
                appendUnit(out, *cp);
            }
            continue;
        }
        const auto b0 = static_cast<unsigned char>(text[pos]);
        // Bytes past the end read as 0, so a truncated sequence fails the test below and becomes
        // U+FFFD.
        const auto b1 = pos + 1 < text.size() ? static_cast<unsigned char>(text[pos + 1]) : 0;
        const auto b2 = pos + 2 < text.size() ? static_cast<unsigned char>(text[pos + 2]) : 0;
        // ED A0..BF plus a continuation byte is the surrogate form that decodeUtf8 rejects. ED A0
        // 80 rebuilds 0xD000 | 0x20 << 6 | 0 = 0xD800, so an unpaired unit comes back unchanged.
        if (b0 == 0xED && b1 >= 0xA0 && b1 <= 0xBF && (b2 & 0xC0) == 0x80) {
            appendUnit(out, 0xD000 | (b1 & 0x3F) << 6 | (b2 & 0x3F));
            pos += 3;
        } else {
            appendUnit(out, 0xFFFD);
            // Skips only one byte, so the next byte is tried as a fresh lead.
            ++pos;
        }
    }
    return out;
}

std::string cp1251ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes)
        appendUtf8(out, cp1251Char(static_cast<unsigned char>(c)));
    return out;
}

std::string cp1251FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto cp = decodeUtf8(text, pos);
        // decodeUtf8 leaves pos unchanged on failure, and this step is what stops the loop from
        // spinning; each malformed byte becomes one '?'.
        if (!cp)
            ++pos;
        const auto byte = cp ? cp1251Byte(*cp) : std::nullopt;
        out += byte ? char(*byte) : '?';
    }
    return out;
}

} // namespace quorvel
