// SPDX-License-Identifier: MIT
#include "sound.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace skinpaint {

namespace {

// Writes v little-endian, low byte first, as RIFF WAVE fields require.
void put16(std::vector<char>& b, std::uint16_t v)
{
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
void put32(std::vector<char>& b, std::uint32_t v)
{
    put16(b, std::uint16_t(v & 0xFFFF));
    put16(b, std::uint16_t(v >> 16));
}
void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }

} // namespace

bool writeClick(const std::string& path)
{
    constexpr int kRate = 44100;
    constexpr int kSamples = kRate * 51 / 1000; // 2249 samples, 51 ms
    constexpr double kPi = 3.14159265358979323846;
    std::vector<std::int16_t> pcm(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        const double t = double(i) / kRate;
        // Raised-cosine attack of 1.5 ms and a cosine tail over the last 8 ms keep the ends silent.
        const double attack = t < 0.0015 ? 0.5 - 0.5 * std::cos(kPi * t / 0.0015) : 1.0;
        const double left = double(kSamples - 1 - i) / kRate;
        const double tail = left < 0.008 ? 0.5 - 0.5 * std::cos(kPi * left / 0.008) : 1.0;
        // The 9 ms time constant brings the level down to about 37% at t = 9 ms.
        const double decay = std::exp(-t / 0.009);
        // The second partial is the octave of 1850 Hz, and the weights sum to 1, so with the 0.55
        // scale the peak stays near 18022, well inside int16.
        const double tone = 0.75 * std::sin(2 * kPi * 1850 * t) + 0.25 * std::sin(2 * kPi * 3700 * t + 0.6);
        pcm[i] = std::int16_t(std::lround(0.55 * 32767 * attack * tail * decay * tone));
    }

    std::vector<char> b;
    const std::uint32_t dataBytes = kSamples * 2;
    putTag(b, "RIFF");
    // The RIFF size counts 4 bytes of "WAVE", 24 bytes of fmt chunk and an 8-byte data header,
    // plus 4498 sample bytes.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1); // PCM
    put16(b, 1); // mono
    put32(b, kRate);
    // Byte rate is the sample rate times the 2-byte block of one 16-bit mono sample.
    put32(b, kRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (auto s : pcm)
        put16(b, std::uint16_t(s));

    std::ofstream f(path, std::ios::binary);
    f.write(b.data(), std::streamsize(b.size()));
    // False if the file could not be opened or the write failed.
    return bool(f);
}

} // namespace skinpaint
