// SPDX-License-Identifier: MIT
#include "store_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>

namespace {

// Resource root, given by the build through QUORVEL_RESOURCES_DIR.
const std::filesystem::path kDir = QUORVEL_RESOURCES_DIR;

// Reads the whole file as bytes; a missing file yields an empty vector, which each test rejects
// before parsing.
std::vector<unsigned char> readAll(const std::filesystem::path& path)
{
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct JpegInfo {
    bool ok = false;
    std::string error;
    int width = 0, height = 0, components = 0;
    bool progressive = false;
    int rowsDecoded = 0;
};

// base comes first, so the jpeg_error_mgr pointer that libjpeg holds can be cast back to the whole
// struct to reach jump.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Decodes the whole picture with libjpeg, as the program does.
JpegInfo decode(const std::vector<unsigned char>& bytes)
{
    JpegInfo info;
    jpeg_decompress_struct cinfo{};
    ErrorManager err{};
    cinfo.err = jpeg_std_error(&err.base);
    // Replaces libjpeg's default error_exit, which ends the process, with a longjmp back to the
    // setjmp below; a lambda with no captures converts to the function pointer libjpeg needs.
    err.base.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<ErrorManager*>(c->err)->jump, 1);
    };
    std::vector<unsigned char> row;
    // setjmp returns 0 on the first pass; after a decode error it returns 1, so the message is
    // kept, the decompressor freed, and ok left false.
    if (setjmp(err.jump)) {
        char msg[JMSG_LENGTH_MAX];
        err.base.format_message(reinterpret_cast<j_common_ptr>(&cinfo), msg);
        info.error = msg;
        jpeg_destroy_decompress(&cinfo);
        return info;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    info.progressive = cinfo.progressive_mode != 0;
    jpeg_start_decompress(&cinfo);
    info.width = static_cast<int>(cinfo.output_width);
    info.height = static_cast<int>(cinfo.output_height);
    info.components = cinfo.output_components;
    // Buffer for one scanline: 486 pixels × 3 components gives 1458 bytes for a skin.
    row.resize(std::size_t(cinfo.output_width) * cinfo.output_components);
    // Reads a line at a time until libjpeg reports the last one, counting the lines so a short
    // decode shows up in rowsDecoded.
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW p = row.data();
        info.rowsDecoded += static_cast<int>(jpeg_read_scanlines(&cinfo, &p, 1));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    info.ok = true;
    return info;
}

struct Picture {
    std::string path;
    int width, height;
};

// Two entries per number from kFirstSkin to kLastPicture: a 486×240 skin and a 98×49 preview,
// except number 7, whose preview is 100 wide; n = 3 gives "skins/skin03.jpg".
std::vector<Picture> pictures()
{
    std::vector<Picture> rows;
    namespace code = quorvel::code;
    for (int n = code::kFirstSkin; n <= code::kLastPicture; ++n) {
        char skin[32], preview[32];
        std::snprintf(skin, sizeof skin, "skins/skin%02d.jpg", n);
        std::snprintf(preview, sizeof preview, "previews/preview%02d.jpg", n);
        rows.push_back({skin, 486, 240});
        rows.push_back({preview, n == 7 ? 100 : 98, 49});
    }
    return rows;
}

void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.path << ' ' << p.width << 'x' << p.height;
}

class PictureTest : public testing::TestWithParam<Picture> {};

TEST_P(PictureTest, DecodesToItsSizeAsBaseline)
{
    const auto& p = GetParam();
    const auto bytes = readAll(kDir / p.path);
    ASSERT_FALSE(bytes.empty()) << p.path;
    // Every picture must stay under 100 KiB.
    EXPECT_LT(bytes.size(), 100u * 1024) << p.path;
    const auto info = decode(bytes);
    ASSERT_TRUE(info.ok) << p.path << ": " << info.error;
    EXPECT_EQ(info.width, p.width);
    EXPECT_EQ(info.height, p.height);
    EXPECT_EQ(info.components, 3);
    EXPECT_EQ(info.rowsDecoded, p.height);
    EXPECT_FALSE(info.progressive);
}

// Every non-alphanumeric character becomes '_', since test names allow only those:
// "skins/skin03.jpg" becomes "skins_skin03_jpg".
INSTANTIATE_TEST_SUITE_P(All, PictureTest, testing::ValuesIn(pictures()), [](const auto& param) {
    std::string name = param.param.path;
    for (auto& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
});

TEST(JpegDecoder, RejectsWhatIsNotAJpeg)
{
    // Eight bytes of text must take the error path and return ok false, not end the process.
    const std::vector<unsigned char> junk = {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'};
    EXPECT_FALSE(decode(junk).ok);
}

// Little-endian unsigned value of `bytes` bytes starting at `at`, built from the highest byte
// down; b.at throws if it reads past the end. The bytes 0x44 0xAC 0x00 0x00 give 44100.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + i);
    return v;
}

TEST(Sound, ClickIsShortMonoPcm)
{
    const auto b = readAll(kDir / "sound/ding.wav");
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size counts everything after its first 8 bytes.
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
    // Walk the chunks: "fmt " then "data", whatever else stands between.
    std::uint32_t rate = 0, dataBytes = 0;
    std::size_t dataAt = 0;
    int format = 0, channels = 0, bits = 0;
    // Each chunk has an 8-byte header holding its id and size, and an odd-sized body is padded
    // with one byte, hence size & 1.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const std::uint32_t size = le(b, at + 4, 4);
        if (id == "fmt ") {
            // Fields at fixed offsets in the "fmt " chunk; format 1 is PCM.
            format = int(le(b, at + 8, 2));
            channels = int(le(b, at + 10, 2));
            rate = le(b, at + 12, 4);
            bits = int(le(b, at + 22, 2));
        } else if (id == "data") {
            dataBytes = size;
            dataAt = at + 8;
            EXPECT_LE(at + 8 + size, b.size());
        }
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16);
    ASSERT_GT(dataBytes, 0u);
    // 16-bit mono means 2 bytes per sample, so 4410 data bytes give 2205 samples, which is 50 ms.
    const double ms = dataBytes / 2.0 / 44100.0 * 1000.0;
    EXPECT_GE(ms, 45.0);
    EXPECT_LE(ms, 57.0);

    // No clipping, and it starts and ends near silence so it does not pop.
    int peak = 0;
    const std::size_t samples = dataBytes / 2;
    // Reinterprets the two bytes as a signed 16-bit sample before taking its magnitude.
    auto sample = [&](std::size_t i) { return int(std::int16_t(le(b, dataAt + 2 * i, 2))); };
    for (std::size_t i = 0; i < samples; ++i)
        peak = std::max(peak, std::abs(sample(i)));
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32000);
    EXPECT_LT(std::abs(sample(0)), 300);
    EXPECT_LT(std::abs(sample(samples - 1)), 300);
}

TEST(Icons, PngSizesMatchTheirNames)
{
    EXPECT_TRUE(std::filesystem::exists(kDir / "icons/quorvel.svg"));
    for (int size : {16, 24, 32, 48, 61, 64, 128, 256}) {
        const auto b = readAll(kDir / ("icons/quorvel-" + std::to_string(size) + ".png"));
        ASSERT_GE(b.size(), 24u) << size;
        // The PNG signature carries "PNG" in bytes 1 to 3; width and height are big-endian at
        // offsets 16 and 20.
        EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 4), "PNG") << size;
        auto be = [&](std::size_t at) {
            return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
        };
        EXPECT_EQ(be(16), size);
        EXPECT_EQ(be(20), size);
    }
}

} // namespace
