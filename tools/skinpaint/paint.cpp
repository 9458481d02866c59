// SPDX-License-Identifier: MIT
#include "paint.h"

#include <cstdio>
#include <numeric>

#include <jpeglib.h>

namespace skinpaint {

// A Fisher–Yates shuffle of 0..255, driven by the seeded Rng, gives a fixed permutation for each
// seed. The table is stored twice (512 entries) so that m_perm[a] + b, which can reach 510,
// indexes it without another wrap.
Noise::Noise(std::uint32_t seed)
{
    std::array<std::uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), 0);
    Rng rng(seed);
    for (int i = 255; i > 0; --i)
        std::swap(p[i], p[rng.next() % (i + 1)]);
    for (int i = 0; i < 512; ++i)
        m_perm[i] = p[i & 255];
}

namespace {
// This is the quintic fade 6t^5 - 15t^4 + 10t^3. Its first and second derivatives are zero at 0
// and 1, so cell borders show no creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low three bits of the hash pick one of eight unit directions (four axes, four diagonals).
// The result is the dot product of that direction with the offset from the lattice corner.
float grad(std::uint8_t h, float x, float y)
{
    static const float g[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1},
                                  {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
    return g[h & 7][0] * x + g[h & 7][1] * y;
}
} // namespace

// 2D gradient noise. Each corner of the unit cell around (x, y) gets a hashed gradient, and the
// four dot products are blended by the fade curve, first along x and then along y. Lattice
// coordinates wrap every 256 units. The raw value is scaled by 1.4 and clamped, so the result is
// always in -1..1.
float Noise::operator()(float x, float y) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    // Masking with 255 also maps negative cells into 0..255. For example, x = -0.5 gives cell -1,
    // which becomes 255.
    const int ix = int(fx) & 255, iy = int(fy) & 255;
    x -= fx;
    y -= fy;
    const float u = fade(x), v = fade(y);
    const auto h = [&](int i, int j) { return m_perm[m_perm[(ix + i) & 255] + ((iy + j) & 255)]; };
    const float a = lerp(grad(h(0, 0), x, y), grad(h(1, 0), x - 1, y), u);
    const float b = lerp(grad(h(0, 1), x, y - 1), grad(h(1, 1), x - 1, y - 1), u);
    return std::clamp(lerp(a, b, v) * 1.4f, -1.f, 1.f);
}

float Noise::fbm(float x, float y, int octaves, float gain) const
{
    float sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        // Rotate each octave a little so the grid does not show.
        sum += amp * (*this)(x + i * 17.3f, y - i * 9.1f);
        norm += amp;
        amp *= gain;
        const float nx = 1.6f * x + 1.2f * y, ny = -1.2f * x + 1.6f * y;
        x = nx;
        y = ny;
    }
    return sum / norm;
}

// Ridged sum. Each octave folds the noise into 1 - |n| and squares it to sharpen the crests, then
// weights it by the previous octave's value, so detail gathers along existing ridges. Frequency
// grows by 2.03 and amplitude halves per octave. Dividing by the amplitude sum keeps the result in
// 0..1.
float Noise::ridged(float x, float y, int octaves) const
{
    float sum = 0, amp = 0.5f, norm = 0, prev = 1;
    for (int i = 0; i < octaves; ++i) {
        float n = 1 - std::fabs((*this)(x + i * 31.7f, y + i * 5.3f));
        n *= n;
        sum += n * amp * prev;
        norm += amp;
        prev = n;
        amp *= 0.5f;
        x *= 2.03f;
        y *= 2.03f;
    }
    return sum / norm;
}

// Separable box blur with edge clamping: a horizontal pass into tmp, then a vertical pass back
// into v. Both passes use a running sum, so the cost does not depend on radius. Each pass has
// width 2 * radius + 1, and repeating it (three times by default) makes the kernel approach a
// Gaussian.
void Field::blur(int radius, int passes)
{
    std::vector<float> tmp(v.size());
    for (int p = 0; p < passes; ++p) {
        for (int y = 0; y < h; ++y) {
            float acc = 0;
            // Seeds the window for x = 0 with the clamped samples -radius..radius, so positions
            // past the left edge repeat column 0.
            for (int x = -radius; x <= radius; ++x)
                acc += at(std::clamp(x, 0, w - 1), y);
            for (int x = 0; x < w; ++x) {
                tmp[std::size_t(y) * w + x] = acc / (2 * radius + 1);
                // Slides the window by adding the sample entering on the right and dropping the
                // one leaving on the left, both clamped to the row.
                acc += at(std::min(x + radius + 1, w - 1), y) - at(std::max(x - radius, 0), y);
            }
        }
        for (int x = 0; x < w; ++x) {
            float acc = 0;
            for (int y = -radius; y <= radius; ++y)
                acc += tmp[std::size_t(std::clamp(y, 0, h - 1)) * w + x];
            for (int y = 0; y < h; ++y) {
                at(x, y) = acc / (2 * radius + 1);
                acc += tmp[std::size_t(std::min(y + radius + 1, h - 1)) * w + x] -
                       tmp[std::size_t(std::max(y - radius, 0)) * w + x];
            }
        }
    }
}

// The buffer holds (width * scale) by (height * scale) colours, all starting black.
Canvas::Canvas(int width, int height, int scale)
    : m_w(width), m_h(height), m_scale(scale), m_px(std::size_t(width) * height * scale * scale)
{
}

void Canvas::disc(float x, float y, float r, Rgb c, float alpha, float soft)
{
    // The box is padded by the radius, the soft edge and 2 more pixels, so fill's box never clips
    // the antialiased rim.
    fill(
        x - r - soft - 2, y - r - soft - 2, x + r + soft + 2, y + r + soft + 2,
        [&](float px, float py) { return std::hypot(px - x, py - y) - r; }, [&](float, float) { return c; }, alpha,
        soft);
}

void Canvas::capsule(float x0, float y0, float x1, float y1, float r0, float r1, Rgb c, float alpha)
{
    // len2 is floored so that a segment with equal end points becomes a plain disc instead of
    // dividing by zero.
    const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(1e-6f, dx * dx + dy * dy);
    const float rm = std::max(r0, r1) + 2;
    fill(
        std::min(x0, x1) - rm, std::min(y0, y1) - rm, std::max(x0, x1) + rm, std::max(y0, y1) + rm,
        [&](float px, float py) {
            // t is the point's projection onto the segment, clamped to 0..1. The distance to that
            // nearest point, minus the radius interpolated at t, gives a tapered capsule.
            const float t = clamp01(((px - x0) * dx + (py - y0) * dy) / len2);
            return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - lerp(r0, r1, t);
        },
        [&](float, float) { return c; }, alpha, 0.6f);
}

std::vector<std::uint8_t> Canvas::toRgb8(int outW, int outH) const
{
    std::vector<std::uint8_t> out(std::size_t(outW) * outH * 3);
    // sx and sy are the size of one output pixel in surface pixels. For the 1458-wide surface at
    // 486 wide, sx is exactly 3. At 98 wide it is about 14.88, so output pixel 0 covers columns
    // 0..13 fully and 0.88 of column 14.
    const float sx = float(pw()) / outW, sy = float(ph()) / outH;
    for (int oy = 0; oy < outH; ++oy)
        for (int ox = 0; ox < outW; ++ox) {
            // Exact box filter with fractional edge weights.
            const float x0 = ox * sx, x1 = x0 + sx, y0 = oy * sy, y1 = y0 + sy;
            Rgb acc;
            float wsum = 0;
            for (int py = int(y0); py < int(std::ceil(y1)) && py < ph(); ++py) {
                const float wy = std::min(y1, py + 1.f) - std::max(y0, float(py));
                for (int px = int(x0); px < int(std::ceil(x1)) && px < pw(); ++px) {
                    const float wgt = wy * (std::min(x1, px + 1.f) - std::max(x0, float(px)));
                    acc = acc + pixel(px, py) * wgt;
                    wsum += wgt;
                }
            }
            // Dividing by the weight total turns the sum into an average. Values outside 0..1,
            // left by additive painting, are clamped before rounding to bytes.
            const Rgb c = acc * (1 / wsum);
            auto* o = &out[(std::size_t(oy) * outW + ox) * 3];
            o[0] = std::uint8_t(std::lround(clamp01(c.r) * 255));
            o[1] = std::uint8_t(std::lround(clamp01(c.g) * 255));
            o[2] = std::uint8_t(std::lround(clamp01(c.b) * 255));
        }
    return out;
}

bool writeJpeg(const std::string& path, const std::vector<std::uint8_t>& rgb, int w, int h, int quality)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // libjpeg's standard error manager ends the process on a library error, so false is returned
    // only when the file cannot be opened or closed.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Defaults give a baseline (sequential) file; no progression is switched on.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // Huffman tables are optimised for this image, which makes the file smaller at the cost of an
    // extra pass.
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // jpeg_write_scanlines takes a non-const row pointer. Rows are taken in order from the
        // packed RGB buffer, w * 3 bytes apart.
        auto* row = const_cast<JSAMPLE*>(&rgb[std::size_t(cinfo.next_scanline) * w * 3]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

} // namespace skinpaint
