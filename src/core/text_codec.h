// SPDX-License-Identifier: MIT
// Text encodings of registry exports: UTF-8, UTF-16LE and Windows-1251.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// The encodings a registry export comes in, converted to and from the UTF-8
// the program works in.

// Decodes one UTF-8 sequence at s[pos] and moves pos past it; nullopt (pos
// unchanged) for a malformed one.
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

// UTF-16LE bytes to UTF-8. An unpaired surrogate becomes its three-byte form
// (as in WTF-8), so utf16LeFromUtf8 gives the very same bytes back. An odd last
// byte is half a character and is left out.
std::string utf16LeToUtf8(std::string_view bytes);
// Also takes those three-byte surrogate forms back; any other malformed byte
// becomes U+FFFD.
std::string utf16LeFromUtf8(std::string_view text);

// Windows-1251. Every byte has a character (the one unassigned byte, 0x98,
// stands for U+0098), so the way back is exact; characters the code page
// lacks become '?'.
std::string cp1251ToUtf8(std::string_view bytes);
std::string cp1251FromUtf8(std::string_view text);

} // namespace quorvel
