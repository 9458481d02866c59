// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace skinpaint {

// A colour with channels nominally in 0..1. Arithmetic may leave that range, and toRgb8 clamps at
// output.
struct Rgb {
    float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
// Channel-wise product, used for tinting.
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
// Converts byte components to 0..1 floats, e.g. rgb(255, 128, 0) gives about {1, 0.502, 0}.
inline Rgb rgb(int r, int g, int b) { return {r / 255.f, g / 255.f, b / 255.f}; }

inline float clamp01(float x) { return std::clamp(x, 0.f, 1.f); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
// Smoothstep. With e0 > e1 it falls instead of rising, and the scenes rely on this: smooth(420,
// 300, x) is 1 for x <= 300 and 0 for x >= 420.
inline float smooth(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Small deterministic generator so every run paints the same pictures.
class Rng {
public:
    // Xorshift64 generator. The seed is multiplied and offset by 1 so that seed 0 gives a nonzero
    // state, because an all-zero xorshift state stays zero.
    explicit Rng(std::uint64_t seed) : m_s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next()
    {
        m_s ^= m_s << 13;
        m_s ^= m_s >> 7;
        m_s ^= m_s << 17;
        // Returns bits 16..47 of the state.
        return static_cast<std::uint32_t>(m_s >> 16);
    }
    // 24 random bits divided by 2^24 give a float in [0, 1). Every such value is exact in float,
    // so the result never rounds up to 1.
    float uniform() { return (next() & 0xFFFFFF) / float(0x1000000); }
    float range(float a, float b) { return a + (b - a) * uniform(); }

private:
    std::uint64_t m_s;
};

// Gradient noise in -1..1 with fractal sums.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float operator()(float x, float y) const;
    float fbm(float x, float y, int octaves, float gain = 0.5f) const;
    float ridged(float x, float y, int octaves) const; // 0..1, sharp crests

private:
    // The shuffled permutation of 0..255, stored twice; the constructor fills it.
    std::array<std::uint8_t, 512> m_perm{};
};

// A scalar field of the canvas' size, for masks that need blurring.
struct Field {
    // Size in samples. The scenes build fields at surface resolution from pw() and ph(), so
    // indices match canvas pixels.
    int w = 0, h = 0;
    std::vector<float> v;
    Field(int width, int height) : w(width), h(height), v(std::size_t(width) * height, 0.f) {}
    float& at(int x, int y) { return v[std::size_t(y) * w + x]; }
    float at(int x, int y) const { return v[std::size_t(y) * w + x]; }
    // Blurs in place. The radius is in samples of this field, not in output pixels.
    void blur(int radius, int passes = 3);
};

// Drawing surface; all coordinates are in output-picture pixels, the
// surface itself is supersampled by `scale`.
class Canvas {
public:
    Canvas(int width, int height, int scale);
    int width() const { return m_w; }
    int height() const { return m_h; }
    int scale() const { return m_scale; }
    // Surface size in supersampled pixels.
    int pw() const { return m_w * m_scale; }
    int ph() const { return m_h * m_scale; }
    Rgb& pixel(int px, int py) { return m_px[std::size_t(py) * pw() + px]; }
    const Rgb& pixel(int px, int py) const { return m_px[std::size_t(py) * pw() + px]; }
    // Returns the centre of a surface pixel in output-picture coordinates. At scale 3, px 0 maps
    // to 0.167 and px 3 to 1.167.
    float cx(int px) const { return (px + 0.5f) / m_scale; }
    float cy(int py) const { return (py + 0.5f) / m_scale; }

    // f(x, y, current) -> new colour, for every pixel.
    template <class F> void shade(F f)
    {
        // Visits surface pixels in row-major order, top row first. rockyShore relies on that order
        // to recover each pixel's index.
        for (int py = 0; py < ph(); ++py)
            for (int px = 0; px < pw(); ++px)
                pixel(px, py) = f(cx(px), cy(py), pixel(px, py));
    }
    // Coverage by a signed distance (negative inside), antialiased over `soft` pixels.
    template <class Sdf, class Col>
    void fill(float x0, float y0, float x1, float y1, Sdf sdf, Col colour, float alpha = 1, float soft = 0.6f)
    {
        // The box corners are converted to surface pixels and clamped to the surface, so a shape
        // may extend past the picture.
        const int px0 = std::max(0, int(std::floor(x0 * m_scale)));
        const int py0 = std::max(0, int(std::floor(y0 * m_scale)));
        const int px1 = std::min(pw() - 1, int(std::ceil(x1 * m_scale)));
        const int py1 = std::min(ph() - 1, int(std::ceil(y1 * m_scale)));
        for (int py = py0; py <= py1; ++py)
            for (int px = px0; px <= px1; ++px) {
                const float x = cx(px), y = cy(py);
                const float d = sdf(x, y);
                // Coverage is 0.5 at the boundary and ramps linearly across soft pixels, then is
                // scaled by alpha. With soft 0.6, coverage is full at d <= -0.3 and zero at d >=
                // 0.3.
                const float a = alpha * clamp01(0.5f - d / soft);
                if (a > 0)
                    blend(px, py, colour(x, y), a);
            }
    }
    // Plain alpha blend: a = 1 replaces the pixel, and a = 0 leaves it unchanged.
    void blend(int px, int py, Rgb c, float a) { pixel(px, py) = mix(pixel(px, py), c, a); }
    void disc(float x, float y, float r, Rgb c, float alpha = 1, float soft = 0.6f);
    void capsule(float x0, float y0, float x1, float y1, float r0, float r1, Rgb c, float alpha = 1);

    // Box-filtered reduction to an arbitrary size (also undoes the supersampling).
    std::vector<std::uint8_t> toRgb8(int outW, int outH) const;

private:
    int m_w, m_h, m_scale;
    std::vector<Rgb> m_px;
};

bool writeJpeg(const std::string& path, const std::vector<std::uint8_t>& rgb, int w, int h, int quality);

} // namespace skinpaint
