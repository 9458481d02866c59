// SPDX-License-Identifier: MIT
// The eleven scenes. Coordinates are in pixels of the 486 x 240 picture.
#include "scenes.h"

#include <functional>
#include <initializer_list>
#include <utility>

namespace skinpaint {

namespace {

// Picture size in output pixels. Every scene places its shapes in these coordinates, which match
// main's 486 x 240.
constexpr float kW = 486, kH = 240;
constexpr float kPi = 3.14159265f;

using Stops = std::initializer_list<std::pair<float, Rgb>>;

// Stops must be in ascending order, with at least one. t below the first stop returns its colour,
// t above the last returns the last colour, and between two stops the colour eases with
// smoothstep. With stops {0, A}, {0.7, B}, {1, C} at t = 0.35, smooth(0, 0.7, 0.35) = 0.5, giving
// the midpoint of A and B.
Rgb gradient(float t, Stops stops)
{
    auto prev = *stops.begin();
    if (t <= prev.first)
        return prev.second;
    for (const auto& s : stops) {
        if (t <= s.first)
            return mix(prev.second, s.second, smooth(prev.first, s.first, t));
        prev = s;
    }
    return prev.second;
}

// Screen blend per channel, 1 - (1 - a)(1 - b). For inputs in 0..1 it only brightens, and bright
// areas approach 1 without passing it.
Rgb screen(Rgb a, Rgb b) { return {1 - (1 - a.r) * (1 - b.r), 1 - (1 - a.g) * (1 - b.g), 1 - (1 - a.b) * (1 - b.b)}; }

// Scatters stars over x 0..kW and y 0..y1. Brightness is bright times u^2.5 for a uniform u, so
// most stars are faint: u = 0.5 gives 0.18 of bright. Radius and opacity grow with brightness.
// Each star takes three draws from rng, so changing count shifts every later draw.
void stars(Canvas& c, Rng& rng, int count, float y1, float bright)
{
    for (int i = 0; i < count; ++i) {
        const float x = rng.range(0, kW), y = rng.range(0, y1);
        const float b = bright * std::pow(rng.uniform(), 2.5f);
        const float r = 0.35f + 0.5f * b;
        c.disc(x, y, r, Rgb{0.85f, 0.9f, 1.f}, clamp01(0.25f + b), 0.8f);
    }
}

// A mask sampled at canvas resolution, for blurring into soft edges.
Field sampleField(const Canvas& c, const std::function<float(float, float)>& f)
{
    // Samples f at every surface pixel centre, so the field lines up one-to-one with canvas pixels
    // for later (px, py) lookups.
    Field m(c.pw(), c.ph());
    for (int py = 0; py < c.ph(); ++py)
        for (int px = 0; px < c.pw(); ++px)
            m.at(px, py) = f(c.cx(px), c.cy(py));
    return m;
}

// Recursive bare branches, drawn as tapered capsules.
void branch(Canvas& c, Rng& rng, float x, float y, float angle, float len, float width, int depth, Rgb col)
{
    // y is subtracted because screen y grows downward, so angle pi/2 points straight up.
    const float x1 = x + std::cos(angle) * len, y1 = y - std::sin(angle) * len;
    // Each segment tapers to 0.7 of its width, and the children start at 0.68 of it, so joints
    // stay close in size.
    c.capsule(x, y, x1, y1, width, width * 0.7f, col);
    if (depth == 0)
        return;
    // Levels above depth 3 fork in two; from depth 3 down, each node forks into 2 or 3. Alternate
    // children lean opposite ways by 0.25..0.6 radians plus a little jitter, and each is 0.62..0.8
    // times the parent's length.
    const int forks = depth > 3 ? 2 : 2 + int(rng.uniform() * 2);
    for (int i = 0; i < forks; ++i) {
        const float spread = rng.range(0.25f, 0.6f) * (i % 2 ? 1 : -1);
        branch(c, rng, x1, y1, angle + spread + rng.range(-0.15f, 0.15f), len * rng.range(0.62f, 0.8f),
               width * 0.68f, depth - 1, col);
    }
}

// ---------------------------------------------------------------- 1
void rockyShore(Canvas& c)
{
    // n drives the sky, sea and foam, and rock drives the cliff outlines and texture.
    const Noise n(11), rock(12);
    const float hy = 96;
    // Left cliff surface. Its y grows with x^1.7, from 58 at x = 0 to 248 at x = 235, so the cliff
    // slopes down into the sea. A point is rock when its y lies below this line.
    auto leftTop = [&](float x) {
        return 58 + 190 * std::pow(std::max(0.f, x) / 235, 1.7f) + 16 * rock.fbm(x / 38, 0.5f, 4);
    };
    // Right cliff surface. It is 245 for x <= 338, which is below the picture, and rises to 95 at
    // x = 486.
    auto rightTop = [&](float x) {
        return 245 - 150 * std::pow(clamp01((x - 338) / 148), 0.55f) + 12 * rock.fbm(x / 30, 4.5f, 4);
    };
    // Two rocks standing in the water.
    auto islet = [&](float x, float y, float cx, float cy, float rx, float ry) {
        const float dx = (x - cx) / rx, dy = (y - cy) / ry;
        const float d = std::sqrt(dx * dx + dy * dy) - 1 + 0.25f * rock.fbm(x / 12, y / 12, 3);
        return y < cy + ry * 0.4f ? d : 1.f;
    };
    auto inRock = [&](float x, float y) {
        return y > leftTop(x) || y > rightTop(x) || islet(x, y, 268, 140, 26, 22) < 0 ||
               islet(x, y, 318, 118, 14, 11) < 0;
    };

    // A binary rock mask at surface resolution, plus a blurred copy whose value rises from 0
    // toward a rock edge; the blurred copy places the foam.
    Field rockMask = sampleField(c, [&](float x, float y) { return inRock(x, y) ? 1.f : 0.f; });
    Field near = rockMask;
    // A radius of 5 * scale surface pixels is 5 output pixels at any supersampling.
    near.blur(5 * c.scale());

    // shade passes only coordinates, so idx counts calls to recover px and py. This works because
    // shade visits each pixel once, row by row.
    int idx = 0;
    c.shade([&](float x, float y, Rgb) {
        const int px = idx % c.pw(), py = idx / c.pw();
        ++idx;
        if (rockMask.at(px, py) > 0.5f) {
            // top is the nearest rock surface above the point. For islets it is the point's own y,
            // because y is smaller than both cliff lines there. lit then falls from 1.25 at the
            // surface to 0.7 at seventy pixels below it.
            const float top = std::min({leftTop(x), rightTop(x), y});
            const float tex = rock.fbm(x / 22, y / 22, 5);
            const float crack = rock.ridged(x / 30, y / 14, 4);
            Rgb base = mix(rgb(62, 54, 48), rgb(160, 142, 118), 0.5f + 0.6f * tex);
            // Cubing the ridged value confines darkening to the crack crests: crack 1 gives a
            // factor of 0.35, while crack 0.5 gives about 1.01.
            base = base * (1.1f - 0.75f * std::pow(crack, 3.f));
            const float lit = 1.25f - 0.55f * smooth(0, 70, y - top);
            Rgb col = base * lit;
            // Wet dark band where waves reach.
            col = col * (1 - 0.35f * smooth(hy + 30, hy + 80, y) * (0.6f + 0.4f * n(x / 9, y / 9)));
            return col;
        }
        if (y < hy) {
            const float t = y / hy;
            Rgb sky = gradient(t, {{0, rgb(38, 92, 168)}, {0.7f, rgb(110, 168, 215)}, {1, rgb(175, 210, 228)}});
            const float cl = smooth(0.1f, 0.55f, n.fbm(x / 95, y / 24, 5)) * smooth(2, 30, y) * (1 - 0.5f * t);
            const Rgb cloud = mix(rgb(246, 247, 250), rgb(170, 182, 200), smooth(-0.3f, 0.5f, n.fbm(x / 50, y / 12 + 7, 3)));
            sky = mix(sky, cloud, 0.85f * cl);
            // A far headland on the horizon.
            const float head = hy - 3 - 14 * smooth(420, 300, x) * (0.8f + 0.3f * n(x / 30, 2));
            if (y > head && x > 150)
                sky = mix(rgb(86, 110, 128), rgb(110, 135, 150), (y - head) / 14);
            return sky;
        }
        const float t = (y - hy) / (kH - hy);
        Rgb sea = gradient(t, {{0, rgb(18, 88, 125)}, {0.35f, rgb(20, 150, 165)}, {0.75f, rgb(40, 190, 180)}, {1, rgb(90, 205, 190)}});
        // Perspective depth: z falls from 40 at the horizon to about 0.41 at the bottom row. This
        // squeezes the wave noise near the horizon and stretches it in front.
        const float z = 60 / (y - hy + 1.5f);
        const float wx = (x - 243) * z / 40, wz = z * 3;
        const float w = n.fbm(wx * 0.6f, wz, 5);
        sea = sea * (0.9f + 0.22f * w);
        // Crests fade in over the first 20 pixels below the horizon.
        const float crest = smooth(0.35f, 0.6f, w) * smooth(0, 20, y - hy);
        sea = mix(sea, rgb(225, 245, 240), 0.55f * crest);
        // Foam where the sea meets rock.
        const float edge = near.at(px, py);
        // edge is the blurred rock fraction, so foam is strongest against the rock. The noise
        // breaks the band into patches, and the factor 2.5 sharpens its border.
        const float foam = clamp01((edge * 2.4f - 0.12f + 0.5f * n.fbm(x / 7, y / 3, 4)) * 2.5f);
        sea = mix(sea, rgb(240, 250, 250), 0.8f * foam * smooth(hy, hy + 10, y));
        return sea;
    });
}

// ---------------------------------------------------------------- 2
void mountainStream(Canvas& c)
{
    // n shapes the forest and water, m the moss and stones, and rng places the stones after the
    // shade pass, so its draw order fixes their layout.
    const Noise n(21), m(22);
    Rng rng(23);
    // The stream's centre winds 45 pixels either side of x = 250. Its half-width grows from 18 at
    // the top to 158 at the bottom, giving a sense of perspective.
    auto centre = [](float y) { return 250 + 45 * std::sin(y / 75 + 0.6f); };
    auto halfWidth = [](float y) { return 18 + 140 * std::pow(y / kH, 1.2f); };
    c.shade([&](float x, float y, Rgb) {
        // Forest behind and above the stream.
        const float forestEdge = 58 + 10 * n.fbm(x / 40, 1, 3);
        if (y < forestEdge) {
            const float trunks = 0.5f + 0.5f * n.fbm(x / 7, y / 120, 3);
            Rgb f = mix(rgb(14, 34, 20), rgb(48, 82, 44), trunks * (0.4f + 0.6f * y / forestEdge));
            const float shaft = smooth(0.55f, 0.9f, 0.5f + 0.5f * n((x + y * 0.6f) / 40, 3));
            return mix(f, rgb(150, 180, 120), 0.25f * shaft);
        }
        // d is the horizontal distance past the noisy bank line: negative in the water, positive
        // on the bank.
        const float d = std::fabs(x - centre(y)) - halfWidth(y) * (1 + 0.12f * n.fbm(x / 30, y / 30, 3));
        // Mossy bank.
        const float moss = 0.5f + 0.5f * m.fbm(x / 16, y / 16, 5);
        Rgb bank = mix(rgb(36, 62, 24), rgb(112, 150, 52), moss);
        bank = mix(bank, rgb(70, 60, 44), smooth(0.2f, 0.6f, m.fbm(x / 60, y / 60, 3)) * 0.5f);
        if (d > 0)
            return bank * (0.6f + 0.5f * smooth(forestEdge, 200, y));
        // depth is 0 at the bank and 1 at the centre line. For example, a half-width of 100 with
        // the point 50 pixels inside gives 0.5.
        const float depth = clamp01(-d / halfWidth(y));
        const float flow = n.fbm((x - centre(y)) / 4, y / 70, 5) + 0.2f * (1 - depth) + 0.15f * smooth(120, 240, y);
        Rgb water = mix(rgb(34, 78, 74), rgb(70, 130, 125), depth);
        water = mix(water, rgb(225, 238, 238), smooth(0.05f, 0.5f, flow) * 0.9f);
        // The last 4 pixels inside the edge fade from water into bank.
        return mix(water, bank, smooth(-4, 0, d));
    });
    // Stones, far ones first.
    struct Stone { float x, y, r; };
    std::vector<Stone> stones;
    for (int i = 0; i < 48; ++i) {
        // pow(u, 0.7) pushes more stones toward the bottom, where they are also bigger. The radius
        // scales with (y / 240)^1.5, from just over 4 near the top to about 33 pixels at the
        // bottom.
        const float y = 66 + 186 * std::pow(rng.uniform(), 0.7f);
        // Most stones line the banks; a few stand in the current.
        const float side = rng.uniform() < 0.5f ? -1.f : 1.f;
        // Every fourth stone lands within half a half-width of the centre, in the current. The
        // rest sit 0.75 to 1.5 half-widths out, on the bank or straddling its edge.
        const float off = i % 4 == 0 ? rng.range(-0.5f, 0.5f) : side * rng.range(0.75f, 1.5f);
        stones.push_back({centre(y) + off * halfWidth(y), y, 4 + 26 * std::pow(y / kH, 1.5f) * rng.range(0.6f, 1.1f)});
    }
    // Sorting by y paints nearer, lower stones over farther ones.
    std::sort(stones.begin(), stones.end(), [](auto& a, auto& b) { return a.y < b.y; });
    for (const auto& s : stones) {
        const bool inWater = std::fabs(s.x - centre(s.y)) < halfWidth(s.y);
        if (inWater)
            c.disc(s.x, s.y + s.r * 0.5f, s.r * 1.1f, rgb(20, 45, 45), 0.35f, s.r * 0.5f);
        c.fill(
            s.x - s.r * 1.4f, s.y - s.r, s.x + s.r * 1.4f, s.y + s.r,
            [&](float x, float y) {
                const float dx = (x - s.x) / (s.r * 1.3f), dy = (y - s.y) / (s.r * 0.75f);
                // An ellipse 1.3 r wide and 0.75 r tall with a wobbly outline. Multiplying by 0.75
                // r turns the unit distance back into pixels, which fill's antialiasing width
                // expects.
                return (std::sqrt(dx * dx + dy * dy) - 1 + 0.12f * m(x / 6, y / 6)) * s.r * 0.75f;
            },
            [&](float x, float y) {
                const float up = -(y - s.y) / (s.r * 0.75f);
                const float side = (x - s.x) / (s.r * 1.3f);
                const Rgb stone = mix(rgb(78, 80, 80), rgb(165, 162, 150), 0.5f + 0.5f * m.fbm(x / 4, y / 4, 4));
                // up is +1 at the top of the stone and -1 at the bottom, so moss gathers on top.
                // The light term brightens the upper left.
                const float mossy = smooth(0.15f, 0.55f, up + 0.45f * m.fbm(x / 7 + 9, y / 7, 4));
                const Rgb moss = mix(rgb(52, 88, 26), rgb(128, 160, 52), 0.5f + 0.5f * m(x / 3, y / 3));
                Rgb col = mix(stone, moss, mossy * 0.95f);
                const float light = 0.55f + 0.55f * clamp01(0.6f * up - 0.4f * side + 0.3f);
                col = col * light;
                // smooth(-0.3, -0.8, up) rises toward the bottom, darkening the submerged
                // underside by up to 60 percent.
                return inWater ? mix(col, rgb(20, 40, 40), smooth(-0.3f, -0.8f, up) * 0.6f) : col;
            });
    }
}

// ---------------------------------------------------------------- 3
void floatingLighthouse(Canvas& c)
{
    // n paints the planet bands and clouds, r the floating rock, and rng only places the stars.
    const Noise n(31), r(32);
    Rng rng(33);
    c.shade([&](float, float y, Rgb) {
        // The last stop is at 0.85, so the lowest 36 pixels are a flat colour, which the cloud sea
        // covers later.
        return gradient(y / kH, {{0, rgb(16, 20, 62)}, {0.35f, rgb(58, 58, 130)}, {0.65f, rgb(150, 105, 160)}, {0.85f, rgb(236, 160, 140)}});
    });
    stars(c, rng, 90, 120, 0.9f);
    // The planet, lit from the right.
    const float pxc = 112, pyc = 92, pr = 78;
    c.fill(
        pxc - pr - 3, pyc - pr - 3, pxc + pr + 3, pyc + pr + 3,
        [&](float x, float y) { return std::hypot(x - pxc, y - pyc) - pr; },
        [&](float x, float y) {
            const float dx = (x - pxc) / pr, dy = (y - pyc) / pr;
            // dz is the sphere normal's z component, 0 at the rim and 1 at the centre. It feeds a
            // simple diffuse light from the front right.
            const float dz = std::sqrt(std::max(0.f, 1 - dx * dx - dy * dy));
            // Bands follow a slightly tilted latitude, so the stripes lean instead of lying flat.
            const float lat = dy * 0.9f + dx * 0.25f;
            const float band = n.fbm(lat * 6, dx * 0.6f, 4);
            Rgb col = mix(rgb(120, 140, 200), rgb(190, 170, 210), 0.5f + 0.7f * band);
            col = mix(col, rgb(80, 100, 170), smooth(0.3f, 0.7f, n(lat * 14, dx * 2)) * 0.4f);
            const float light = clamp01(0.15f + 0.9f * (0.75f * dx - 0.35f * dy + 0.55f * dz));
            return col * light;
        });
    c.fill(pxc - pr - 12, pyc - pr - 12, pxc + pr + 12, pyc + pr + 12,
           [&](float x, float y) { return std::fabs(std::hypot(x - pxc, y - pyc) - pr - 2) - 2.5f; },
           [&](float, float) { return rgb(180, 200, 255); }, 0.35f, 5);
    // Sea of clouds.
    c.shade([&](float x, float y, Rgb col) {
        // The cloud top runs near y = 170. Density fades in over 14 pixels below the billowed
        // line, so the planet and sky fade into it.
        const float top = 170 + 10 * n.fbm(x / 60, 2, 4) - 8 * std::sin(x / 90);
        const float billow = n.fbm(x / 28, y / 16, 5);
        const float dens = smooth(0, 14, y - top + 10 * billow);
        const Rgb lit = mix(rgb(255, 228, 220), rgb(200, 170, 200), smooth(-0.2f, 0.6f, -billow));
        const Rgb cloud = mix(lit, rgb(130, 120, 175), smooth(top + 10, kH, y) * 0.7f);
        col = mix(col, cloud, dens);
        // Thin wisps higher up.
        const float wisp = smooth(0.35f, 0.7f, n.fbm(x / 120, y / 8 + 9, 4)) * smooth(110, 150, y) * smooth(175, 150, y);
        return mix(col, rgb(240, 200, 210), 0.5f * wisp);
    });
    // The floating rock.
    const float ix = 338, itop = 128;
    // The rock is the intersection (max) of three shapes. Its sides start at half-width 68 and
    // narrow by 0.6 pixels per pixel downward. Its top edge is wavy. Its V-shaped bottom, near y =
    // 205 at the centre, rises 30 pixels for every 70 pixels off centre.
    auto rockSdf = [&](float x, float y) {
        const float w = 68 - 0.6f * (y - itop);
        const float bottom = 205 + 10 * r(x / 14, 0);
        const float side = std::fabs(x - ix) - w * (1 + 0.25f * r.fbm(x / 10, y / 10, 3));
        return std::max({side, itop - y + 3 * std::sin((x - ix) / 14), y - bottom + 30 * std::fabs(x - ix) / 70});
    };
    c.fill(ix - 90, itop - 10, ix + 90, 215, rockSdf, [&](float x, float y) {
        const float strata = 0.5f + 0.5f * r.fbm(x / 40, y / 4, 4);
        Rgb col = mix(rgb(70, 52, 52), rgb(150, 110, 95), strata);
        col = col * (1.15f - 0.6f * smooth(itop, 210, y)) * (0.8f + 0.35f * smooth(ix - 60, ix + 60, x));
        // Grass covers a few noisy pixels just below the top edge.
        const float grass = smooth(itop + 9, itop + 3, y + 4 * r(x / 5, 1));
        return mix(col, mix(rgb(60, 120, 60), rgb(120, 170, 80), 0.5f + 0.5f * r(x / 6, y / 6)), grass);
    });
    // Lighthouse.
    const float lx = 352, base = 128, topY = 60;
    c.fill(lx - 14, topY, lx + 14, base + 2,
           [&](float x, float y) {
               // The tower tapers from half-width 6 at the top to 10 at the base. Its stripes
               // alternate red and white every 13 pixels from the top.
               const float w = lerp(6, 10, (y - topY) / (base - topY));
               return std::max(std::fabs(x - lx) - w, std::max(topY - y, y - base));
           },
           [&](float x, float y) {
               const bool red = int((y - topY) / 13) % 2 == 0;
               const Rgb col = red ? rgb(200, 50, 55) : rgb(245, 240, 240);
               return col * (0.7f + 0.45f * smooth(lx - 10, lx + 6, x));
           });
    // The gallery is a dark slab 20 by 4 pixels at the tower top.
    c.fill(lx - 11, topY - 3, lx + 11, topY + 1, [&](float x, float y) { return std::max(std::fabs(x - lx) - 10, std::fabs(y - topY + 1) - 2); },
           [](float, float) { return rgb(40, 40, 50); });
    // The glow is drawn before the lantern so the lantern stays crisp over it.
    c.disc(lx, topY - 30, 26, rgb(255, 240, 190), 0.25f, 20);
    c.fill(lx - 6, topY - 14, lx + 6, topY - 3, [&](float x, float y) { return std::max(std::fabs(x - lx) - 5, std::fabs(y - topY + 8) - 5); },
           [](float, float) { return rgb(255, 245, 200); });
    // Roof half-width shrinks by 0.7 per pixel upward, forming a pointed cap.
    c.fill(lx - 8, topY - 22, lx + 8, topY - 12, [&](float x, float y) { return std::max(std::fabs(x - lx) - 7 + (topY - 13 - y) * 0.7f, topY - 21 - y); },
           [](float, float) { return rgb(150, 40, 45); });
    // Soft beam to the left.
    c.fill(120, topY - 70, lx, topY + 60,
           [&](float x, float y) {
               const float t = (lx - x) / 200;
               // The beam centre rises 12 pixels per 200 leftward, and the beam widens 26 pixels
               // per unit of t. The last term pushes the distance positive from t = 0.55 to 1.05,
               // i.e. 110 to 210 pixels left of the tower, so the beam fades out before reaching x
               // = 120.
               return std::fabs(y - (topY - 8) + t * 12) - 3 - 26 * t + 40 * smooth(0.55f, 1.05f, t);
           },
           [](float, float) { return rgb(255, 245, 220); }, 0.18f, 14);
    // Keeper's house.
    c.fill(lx - 30, base - 14, lx - 8, base + 1, [&](float x, float y) { return std::max(std::fabs(x - lx + 19) - 10, std::fabs(y - base + 6) - 6); },
           [&](float x, float) { return rgb(235, 230, 225) * (0.8f + 0.2f * (x - lx + 30) / 22); });
    // The roof slopes 1.2 pixels per pixel over the house.
    c.fill(lx - 32, base - 22, lx - 6, base - 11, [&](float x, float y) { return std::max(std::fabs(x - lx + 19) - 12 + (base - 12 - y) * 1.2f, base - 21 - y); },
           [](float, float) { return rgb(160, 50, 50); });
}

// ---------------------------------------------------------------- 4
void highway(Canvas& c)
{
    // n draws the sky streaks and hills, g the ground and asphalt grain.
    const Noise n(41), g(42);
    const float hy = 138, vx = 243;
    c.shade([&](float x, float y, Rgb) {
        if (y < hy) {
            Rgb sky = gradient(y / hy, {{0, rgb(6, 26, 96)}, {0.55f, rgb(22, 70, 168)}, {1, rgb(110, 160, 215)}});
            const float streak = smooth(0.3f, 0.7f, n.fbm(x / 160, y / 5, 4)) * smooth(40, 90, y) * smooth(128, 100, y);
            sky = mix(sky, rgb(200, 215, 235), 0.45f * streak);
            // smooth(200, 0, x) and smooth(320, 486, x) raise the hills toward both edges, keeping
            // the middle low around the road.
            const float hills = hy - 12 - 10 * n.fbm(x / 70, 3, 4) - 8 * smooth(200, 0, x) - 6 * smooth(320, 486, x);
            if (y > hills)
                sky = mix(rgb(70, 90, 120), rgb(90, 105, 125), (y - hills) / (hy - hills));
            return sky;
        }
        // At the first row below the horizon, dy is about 0.67 and z about 120; at the bottom row
        // z is about 0.78.
        const float dy = y - hy + 0.5f;
        const float z = 80 / dy;                 // distance
        const float wx = (x - vx) * z / 80;      // sideways position
        const float road = 1.9f;                 // road half-width in world units
        Rgb land = mix(rgb(96, 92, 58), rgb(140, 120, 72), 0.5f + 0.5f * g.fbm(wx * 0.5f, z * 0.6f, 5));
        land = mix(land, rgb(70, 90, 50), smooth(0.1f, 0.5f, g.fbm(wx * 0.15f, z * 0.2f, 3)) * 0.6f);
        land = mix(rgb(110, 120, 120), land, smooth(0, 10, dy));
        const float aw = std::fabs(wx);
        // Beyond road + 0.35 world units there is no asphalt. The band from road + 0.2 to road +
        // 0.35 blends asphalt into the verge.
        if (aw > road + 0.35f)
            return land;
        Rgb asphalt = rgb(58, 60, 66) * (0.9f + 0.15f * g(wx * 8, z * 3));
        asphalt = mix(asphalt, rgb(120, 125, 135), smooth(10, 0, dy) * 0.6f);
        // wx changes by z / 80 per output pixel, so adding half of that to the line edges
        // antialiases them over about one pixel at any depth.
        const float px = z / 80 * 0.5f; // one pixel in world units
        // Edge lines are centred 0.15 inside the road edge, with half-width 0.09.
        const float edge = smooth(0.09f + px, 0.09f - px, std::fabs(aw - road + 0.15f));
        // Centre dashes are 2.4 units long with 2.6-unit gaps, measured in depth.
        const float dash = (std::fmod(z, 5.f) < 2.4f ? 1.f : 0.f) * smooth(0.06f + px, 0.06f - px, aw);
        asphalt = mix(asphalt, rgb(235, 235, 230), std::max(edge, dash) * 0.9f);
        return mix(asphalt, land, smooth(road + 0.2f, road + 0.35f, aw));
    });
    // Poles along the right side.
    for (int i = 1; i < 9; ++i) {
        // Poles stand at depths 7, 11.5, ..., 38.5, 3.2 units right of the road centre and 5.5
        // units tall. For i = 1 the pole is at x about 279.6 and runs from y about 149.4 up to
        // 86.6.
        const float z = 2.5f + i * 4.5f;
        const float y = hy + 80 / z, x = vx + 3.2f * 80 / z;
        const float h = 5.5f * 80 / z;
        c.capsule(x, y, x, y - h, 0.6f + 3 / z, 0.4f + 2 / z, rgb(40, 34, 30));
        // The crossbar sits at 92 percent of the height and is 0.24 h wide.
        c.capsule(x - h * 0.12f, y - h * 0.92f, x + h * 0.12f, y - h * 0.92f, 0.4f, 0.4f, rgb(40, 34, 30));
    }
}

// ---------------------------------------------------------------- 5
void mountainLake(Canvas& c)
{
    // n paints the clouds and water ripples, t the mountains.
    const Noise n(51), t(52);
    Rng rng(53);
    // The shore line at y = 144 splits the mirrored lake below from the sky and peaks above.
    const float shore = 144;
    // Peak tops (x, y) and their slopes; the ridge is the highest cone at each x.
    // Peaks stay below the button row so the captions keep a plain sky behind them.
    const float peaks[][3] = {{40, 62, 0.7f}, {130, 44, 0.85f}, {215, 68, 0.7f}, {300, 40, 0.9f}, {395, 58, 0.75f}, {470, 52, 0.8f}};
    // Each peak is a cone: its top y, rising by the slope per pixel of distance. The ridge is the
    // smallest y over all cones, capped at 130, plus noise. At x = 130 the second peak gives 44
    // and the first gives 62 + 0.7 * 90 = 125, so the ridge top is 44.
    auto far = [&](float x) {
        float top = 130;
        for (const auto& p : peaks)
            top = std::min(top, p[1] + p[2] * std::fabs(x - p[0]));
        return top + 7 * t.fbm(x / 25, 0.3f, 5);
    };
    // The near ridge runs at roughly y 93..121. The ridged noise is inverted, so its crests become
    // sharp dips in the skyline.
    auto near = [&](float x) { return 100 + 14 * (1 - t.ridged(x / 90 + 7, 1.7f, 5)) + 7 * std::sin(x / 60); };
    c.shade([&](float x, float y, Rgb) {
        // Below the shore this pass leaves black, because the mirror pass later rewrites every row
        // from shorePy down.
        if (y >= shore)
            return Rgb{};
        Rgb col = gradient(y / shore, {{0, rgb(26, 74, 150)}, {0.6f, rgb(100, 155, 210)}, {1, rgb(180, 208, 232)}});
        const float cl = smooth(0.2f, 0.6f, n.fbm(x / 80, y / 18, 4)) * smooth(50, 10, y);
        col = mix(col, rgb(245, 248, 252), cl * 0.8f);
        const float fy = far(x);
        if (y > fy) {
            // Snow above a wavy line, gullies of rock running down through it.
            const float snowLine = 88 + 8 * t.fbm(x / 30, 2, 3);
            // gully marks rock channels. Where it is high (0.55..0.8) snow is removed, so rock
            // shows through the snowfield.
            const float gully = t.ridged(x / 9, y / 40, 4);
            const float sunSide = smooth(-0.4f, 0.4f, t.fbm(x / 16, y / 40, 3) + 0.5f * std::sin((x - fy) / 18));
            const Rgb rock = mix(rgb(58, 64, 90), rgb(108, 110, 134), sunSide) * (0.8f + 0.3f * gully);
            const Rgb snow = mix(rgb(160, 178, 214), rgb(252, 252, 255), sunSide);
            const float snowy = smooth(snowLine + 6, snowLine - 6, y) * (1 - 0.8f * smooth(0.55f, 0.8f, gully));
            col = mix(rock, snow, snowy);
            // Blue haze grows from y 95 to 135 and is at least 20 percent everywhere on the far
            // range.
            col = mix(col, rgb(150, 175, 210), 0.2f + 0.4f * smooth(95, 135, y));
        }
        const float ny = near(x);
        if (y > ny) {
            const float h = (y - ny);
            const float sh = 0.5f + 0.5f * t.fbm(x / 9, y / 18 + 4, 4);
            // Nearer slopes: forest with a little snow on the crests, hazed by distance.
            const Rgb forest = mix(rgb(28, 52, 44), rgb(58, 86, 66), sh);
            const Rgb snow = mix(rgb(170, 185, 210), rgb(235, 240, 250), sh);
            // Snow on the top 2..8 pixels of the near ridge gives way to forest below.
            col = mix(snow, forest, smooth(2, 8, h + 5 * t(x / 10, y / 6)));
            // The haze is strongest at the crest and gone 40 pixels below it.
            col = mix(col, rgb(120, 150, 185), 0.3f * smooth(40, 0, h));
        }
        return col;
    });
    // Conifers along the shore, back rows first.
    for (int row = 0; row < 3; ++row)
        for (float x = -4; x < kW + 4; x += rng.range(2.5f, 5.f)) {
            // The rows sit 10, 5 and 0 pixels above the shore. Each row forward is 20 percent
            // taller and lighter.
            const float baseY = shore - 10 + row * 5 + rng.range(-1, 1);
            const float h = rng.range(10, 22) * (1 + row * 0.2f);
            const float w = h * 0.22f;
            const Rgb col = mix(rgb(16, 40, 30), rgb(34, 70, 44), rng.uniform()) * (0.8f + 0.15f * row);
            c.fill(x - w - 1, baseY - h, x + w + 1, baseY + 6,
                   [=](float px, float py) {
                       // A block of the full base width extends 6 pixels below baseY. Above baseY
                       // is a triangle, zero width at the tip and w at baseY.
                       if (py > baseY)
                           return std::max(std::fabs(px - x) - w, py - baseY - 6);
                       return std::fabs(px - x) - w * (py - (baseY - h)) / h;
                   },
                   [=](float, float) { return col; });
        }
    // The lake mirrors everything above the shore line.
    const int S = c.scale();
    // At scale 3, shorePy is 432, the first surface row whose centre lies below y = 144.
    const int shorePy = int(shore * S);
    for (int py = shorePy; py < c.ph(); ++py)
        for (int px = 0; px < c.pw(); ++px) {
            const float x = c.cx(px), y = c.cy(py);
            const float ripple = 2.2f * n(x / 30, (y - shore) / 1.6f) * smooth(0, 60, y - shore);
            const int sx = std::clamp(px + int(ripple * S), 0, c.pw() - 1);
            // Mirrors about the shore line: row shorePy reads shorePy - 1, shorePy + 1 reads
            // shorePy - 2, and so on. The ripple shifts the sample sideways and grows over the
            // first 60 pixels below the shore.
            const int sy = std::clamp(2 * shorePy - py - 1, 0, c.ph() - 1);
            // Reflections are dimmed to 72 percent and tinted. Only rows above the shore are read,
            // so the trees and peaks painted earlier all reflect.
            Rgb m = c.pixel(sx, sy) * 0.72f + rgb(8, 30, 40);
            const float glint = smooth(0.6f, 0.85f, n(x / 50, (y - shore) / 1.2f)) * 0.25f;
            m = mix(m, rgb(220, 235, 245), glint);
            // The bottom 56 pixels darken toward a deep colour, by up to half.
            c.pixel(px, py) = mix(m, rgb(30, 60, 70), smooth(shore + 40, kH, y) * 0.5f);
        }
}

// ---------------------------------------------------------------- 6
void aurora(Canvas& c)
{
    // n shapes the aurora curtains, g the snow and trees.
    const Noise n(61), g(62);
    Rng rng(63);
    c.shade([&](float, float y, Rgb) { return gradient(y / kH, {{0, rgb(3, 6, 22)}, {0.6f, rgb(10, 26, 52)}, {0.8f, rgb(20, 48, 70)}}); });
    // Stars reach down to y = 190; the ground later covers those below its line.
    stars(c, rng, 220, 190, 1);
    c.shade([&](float x, float y, Rgb col) {
        float glow = 0;
        Rgb acc;
        // There are two curtains. k = 0 is lower, around y 108, and at full strength; k = 1 is
        // higher, around y 70, at 0.55 strength.
        for (int k = 0; k < 2; ++k) {
            const float base = (k == 0 ? 108 : 70) + 26 * std::sin(x / (k ? 70.f : 95.f) + k * 2) + 18 * n.fbm(x / 160, k * 5.f, 3);
            const float rays = 0.35f + 0.65f * smooth(-0.3f, 0.6f, n.fbm(x / 5 + k * 40, y / 220, 3));
            const float d = base - y;
            // Above the base (d > 0) the light decays exponentially with height, over 48 or 30
            // pixels. Below the base it is cut off within 7 pixels, giving a sharp lower hem.
            const float profile = d < 0 ? smooth(-7, 0, d) : std::exp(-d / (k ? 30.f : 48.f));
            const float i = profile * rays * (k ? 0.55f : 1.f) * (0.6f + 0.4f * n(x / 60, k * 3.f));
            // Colour depends on height above the base: bright green at the hem, through teal, to
            // violet 70 pixels up.
            const Rgb colr = gradient(clamp01(d / 70), {{0, rgb(120, 255, 170)}, {0.3f, rgb(40, 220, 130)}, {0.7f, rgb(40, 140, 160)}, {1, rgb(150, 60, 190)}});
            acc = acc + colr * i;
            glow += i;
        }
        // Screening over the starry sky keeps the stars visible through the curtains.
        return screen(col, acc * 0.95f);
    });
    // Snowy ground.
    c.shade([&](float x, float y, Rgb col) {
        // The ground line runs around y 192, and the snow darkens by up to 30 percent toward the
        // bottom.
        const float ground = 192 + 8 * std::sin(x / 80) + 5 * g.fbm(x / 40, 1, 3);
        if (y < ground)
            return col;
        const float sh = 0.5f + 0.5f * g.fbm(x / 30, y / 10, 4);
        const Rgb snow = mix(rgb(70, 95, 130), rgb(170, 200, 215), sh);
        return mix(snow, rgb(90, 170, 140), 0.12f) * (1 - 0.3f * smooth(ground, kH, y));
    });
    // Fir trees, taller at the sides.
    struct Tree { float x, base, h; };
    std::vector<Tree> trees;
    for (float x = -10; x < kW + 10; x += rng.range(14, 30)) {
        // side is 0 at the centre and 1 at the edges. It adds up to 70 pixels of height, so edge
        // trees can be 125 pixels tall.
        const float side = std::fabs(x - 243) / 243;
        trees.push_back({x, 198 + rng.range(0, 30), rng.range(30, 55) + 70 * side * side});
    }
    // Sorting by base draws trees standing lower, and so nearer, over those behind.
    std::sort(trees.begin(), trees.end(), [](auto& a, auto& b) { return a.base < b.base; });
    for (const auto& t : trees) {
        const float w = t.h * 0.26f;
        const float top = t.base - t.h;
        c.fill(t.x - w - 2, top - 1, t.x + w + 2, t.base + 2,
               [&](float x, float y) {
                   const float f = (y - top) / t.h;
                   // Layered branches: the width saws back at each tier.
                   const float tier = std::fmod(f * 6, 1.f);
                   const float width = w * f * (0.75f + 0.35f * tier);
                   return std::max(std::fabs(x - t.x) - width, std::max(top - y, y - t.base));
               },
               [&](float x, float y) {
                   const float f = (y - top) / t.h;
                   const float tier = std::fmod(f * 6, 1.f);
                   // Snow sits at the top of each tier, where tier is near 0, wherever the noise
                   // allows.
                   const float snow = smooth(0.25f, 0.05f, tier) * smooth(0.3f, 0.9f, 0.5f + 0.5f * g(x / 3, y / 3));
                   return mix(rgb(8, 20, 24), rgb(185, 210, 225), snow * 0.9f);
               });
    }
}

// ---------------------------------------------------------------- 7
void cloudBear(Canvas& c)
{
    // One noise drives the bear's edges, its shading and the loose clouds.
    const Noise n(71);
    struct Blob { float x, y, rx, ry; };
    // Each entry is an ellipse given by centre and radii. All of them are joined into one
    // silhouette.
    const Blob parts[] = {
        {243, 92, 40, 36},  // head
        {206, 60, 16, 16},  {280, 60, 16, 16}, // ears
        {243, 168, 54, 50}, // body
        {184, 140, 26, 15}, {302, 140, 26, 15}, // arms
        {203, 214, 26, 20}, {283, 214, 26, 20}, // legs
    };
    auto sdf = [&](float x, float y) {
        auto ellipse = [&](const Blob& b) {
            const float dx = (x - b.x) / b.rx, dy = (y - b.y) / b.ry;
            // An approximate ellipse distance: the unit-circle distance scaled by the smaller
            // radius. It is exact for circles and negative inside.
            return (std::sqrt(dx * dx + dy * dy) - 1) * std::min(b.rx, b.ry);
        };
        float d = ellipse(parts[0]);
        for (const auto& b : parts) {
            const float di = ellipse(b);
            // Polynomial smooth minimum. When two distances are within k = 8 pixels, they blend
            // and bulge outward by up to k / 4 = 2 pixels, filling the seams between parts.
            const float k = 8; // smooth union
            const float hh = clamp01(0.5f + 0.5f * (d - di) / k);
            d = lerp(d, di, hh) - k * hh * (1 - hh);
        }
        return d;
    };
    // Density is 1 where sdf plus noise is below -10 and 0 above 4, so the edge is a frayed band
    // 14 pixels wide.
    auto density = [&](float x, float y) { return smooth(4, -10, sdf(x, y) + 7 * n.fbm(x / 14, y / 14, 5)); };
    c.shade([&](float x, float y, Rgb) {
        Rgb sky = gradient(y / kH, {{0, rgb(22, 78, 178)}, {0.6f, rgb(60, 130, 215)}, {1, rgb(130, 185, 235)}});
        // A few loose clouds around the bear.
        const float loose = smooth(0.25f, 0.6f, n.fbm(x / 70 + 20, y / 30, 5)) * smooth(130, 320, std::fabs(x - 243) + 120);
        sky = mix(sky, rgb(235, 240, 248), 0.8f * loose);
        const float d = density(x, y);
        if (d <= 0)
            return sky;
        // A dome height from the shape; light from the upper left, puffs from the noise.
        auto height = [&](float px, float py) {
            return smooth(0, -22, sdf(px, py) + 9 * n.fbm(px / 14, py / 14, 5)) + 0.06f * n.fbm(px / 8, py / 8, 3);
        };
        // Central differences of height over 4 pixels. Each cloud pixel evaluates the shape four
        // more times here.
        const float gx = height(x + 2, y) - height(x - 2, y), gy = height(x, y + 2) - height(x, y - 2);
        // Where the height falls toward the lower right (gx + gy negative), the cloud darkens, so
        // the puffs look lit from the upper left.
        const float shadow = clamp01(-3.5f * (gx + gy));
        Rgb cloud = mix(rgb(248, 249, 252), rgb(130, 150, 192), shadow * 0.85f);
        cloud = cloud * (0.95f + 0.05f * n.fbm(x / 6, y / 6, 3));
        // The underside takes a blue-grey tint from y 175 down.
        cloud = mix(cloud, rgb(160, 176, 208), smooth(175, 240, y) * 0.4f);
        return mix(sky, cloud, d);
    });
    // Face and ear hollows, painted as soft shade inside the cloud.
    const Rgb hollow = rgb(135, 160, 200);
    // The ear hollows sit on the ear centres, (206, 60) and (280, 60), 2 pixels lower.
    c.disc(206, 62, 7, hollow, 0.5f, 6);
    c.disc(280, 62, 7, hollow, 0.5f, 6);
    // Next come the eyes at y = 84, a nose ellipse 13 by 9 pixels, and a mouth of three short
    // strokes below it.
    c.disc(243, 106, 17, rgb(250, 250, 252), 0.6f, 8); // muzzle
    c.disc(228, 84, 3.8f, rgb(70, 95, 150), 0.9f, 2.5f);
    c.disc(258, 84, 3.8f, rgb(70, 95, 150), 0.9f, 2.5f);
    c.fill(235, 96, 251, 106, [](float x, float y) { const float dx = (x - 243) / 6.5f, dy = (y - 100) / 4.5f; return (std::sqrt(dx * dx + dy * dy) - 1) * 4.5f; },
           [](float, float) { return rgb(80, 100, 150); }, 0.85f, 2);
    c.capsule(243, 104, 243, 112, 1.1f, 1.1f, rgb(110, 130, 175), 0.7f);
    c.capsule(243, 112, 236, 116, 1.1f, 1.1f, rgb(110, 130, 175), 0.7f);
    c.capsule(243, 112, 250, 116, 1.1f, 1.1f, rgb(110, 130, 175), 0.7f);
    // A soft pale patch sits on the centre of the body.
    c.disc(243, 172, 30, rgb(252, 252, 255), 0.35f, 16); // belly
}

// ---------------------------------------------------------------- 8
void pier(Canvas& c)
{
    // n paints the sky, w the sea waves and deck grain.
    const Noise n(81), w(82);
    const float hy = 106, vx = 243;
    c.shade([&](float x, float y, Rgb) {
        if (y < hy) {
            // Heavier cloud at the top keeps white captions readable.
            Rgb sky = gradient(y / hy, {{0, rgb(44, 78, 118)}, {1, rgb(120, 160, 185)}});
            const float d = n.fbm(x / 70, y / 30, 6);
            // The term 0.2 * (1 - y / hy) raises cloud cover toward the top of the sky.
            const float cl = smooth(-0.15f, 0.35f, d + 0.2f * (1 - y / hy));
            const float shadeC = smooth(-0.1f, 0.5f, n.fbm(x / 40, y / 20 + 3, 4));
            const Rgb lit = mix(rgb(225, 226, 224), rgb(190, 195, 200), smooth(60, 0, y));
            Rgb cloud = mix(lit, rgb(92, 102, 118), shadeC * (0.6f + 0.4f * (1 - y / hy)));
            return mix(sky, cloud, cl * 0.9f);
        }
        const float dy = y - hy + 0.4f;
        // World depth is z = 60 / dy, and the lateral position wx scales with z. A constant wx is
        // therefore a straight line to the vanishing point (243, 106).
        const float z = 60 / dy;
        const float wx = (x - vx) * z / 60;
        Rgb sea = gradient(clamp01(dy / 134), {{0, rgb(70, 140, 130)}, {0.3f, rgb(30, 130, 105)}, {1, rgb(15, 95, 80)}});
        const float wave = w.fbm(wx * 0.4f, z * 1.6f, 5);
        sea = sea * (0.88f + 0.25f * wave);
        sea = mix(sea, rgb(210, 240, 230), smooth(0.4f, 0.65f, wave) * 0.5f * smooth(0, 12, dy));
        return sea;
    });
    // Deck from the viewer to its far end, with posts and rails.
    const float halfW = 1.1f, endZ = 9;
    // endY is 106 + 60 / 9, about 112.7. Rows above it lie beyond the deck's far end.
    const float endY = hy + 60 / endZ;
    c.shade([&](float x, float y, Rgb col) {
        if (y < endY)
            return col;
        const float dy = y - hy;
        const float z = 60 / dy, wx = (x - vx) * z / 60;
        // The deck is 2.2 world units wide; outside it the sea from the first pass stays.
        if (std::fabs(wx) > halfW)
            return col;
        // A dark seam every quarter unit of depth marks the planks.
        const float plank = std::fmod(z * 4, 1.f);
        Rgb deck = rgb(236, 234, 228) * (0.85f + 0.1f * w(wx * 6, z * 8)) * (plank < 0.08f ? 0.78f : 1.f);
        // The right side is slightly brighter.
        return deck * (0.9f + 0.1f * (wx / halfW));
    });
    // Piles under the deck edges and rail posts.
    for (float z = endZ; z > 0.7f; z -= 0.9f) {
        const float y = hy + 60 / z;
        for (int side = -1; side <= 1; side += 2) {
            const float x = vx + side * halfW * 60 / z;
            const float h = 0.55f * 60 / z;
            c.capsule(x, y, x, y - h, 0.35f + 1.6f / z, 0.3f + 1.4f / z, rgb(248, 248, 244));
            c.capsule(x, y, x, y + 0.25f * 60 / z, 0.3f + 1.5f / z, 0.3f + 1.5f / z, rgb(50, 70, 65));
        }
    }
    // Rails join the post tops.
    for (int side = -1; side <= 1; side += 2)
        for (float z = endZ; z > 0.6f; z -= 0.3f) {
            const float z2 = std::max(0.5f, z - 0.3f);
            c.capsule(vx + side * halfW * 60 / z, hy + 0.45f * 60 / z, vx + side * halfW * 60 / z2, hy + 0.45f * 60 / z2,
                      0.3f + 0.6f / z, 0.3f + 0.6f / z2, rgb(245, 245, 240));
        }
    // A small lamp at the far end.
    c.capsule(vx, endY, vx, endY - 12, 0.5f, 0.4f, rgb(240, 240, 236));
    c.disc(vx, endY - 12.5f, 1.4f, rgb(255, 250, 230));
}

// ---------------------------------------------------------------- 9
void leaves(Canvas& c)
{
    // n paints the background and the beams, v the leaf grain.
    const Noise n(91), v(92);
    Rng rng(93);
    const float sx = 60, sy = -20; // the sun, above the top-left corner
    c.shade([&](float x, float y, Rgb) {
        Rgb bg = mix(rgb(14, 44, 20), rgb(60, 110, 40), 0.5f + 0.6f * n.fbm(x / 90, y / 90, 3));
        const float dist = std::hypot(x - sx, y - sy);
        // The background brightens near the sun; the glow falls to 1/e at 110 pixels.
        bg = mix(bg, rgb(190, 220, 140), 0.55f * std::exp(-dist / 110));
        return bg;
    });
    // Out-of-focus light spots.
    for (int i = 0; i < 40; ++i)
        c.disc(rng.range(0, kW), rng.range(0, kH), rng.range(6, 18), mix(rgb(150, 200, 90), rgb(220, 240, 170), rng.uniform()),
               rng.range(0.08f, 0.22f), 3);
    // Twigs, then leaves along them.
    struct Leaf { float x, y, a, len; };
    std::vector<Leaf> leavesList;
    // Each twig runs from (x0, y0) to (x1, y1), and all four start outside the picture.
    const float twigs[][4] = {{-10, 70, 300, 150}, {490, 40, 200, 200}, {120, 250, 330, 20}, {500, 210, 380, 120}};
    for (const auto& t : twigs) {
        c.capsule(t[0], t[1], t[2], t[3], 2.2f, 1.2f, rgb(70, 55, 35));
        // Leaves are spaced 0.09..0.15 of the twig apart. Their side alternates by list size, so
        // it keeps alternating across twigs. Length is 44..70 times a factor that shrinks from 1.1
        // to 0.7 toward the tip.
        for (float f = 0.06f; f < 1; f += rng.range(0.09f, 0.15f)) {
            const float x = lerp(t[0], t[2], f), y = lerp(t[1], t[3], f);
            const float dir = std::atan2(t[3] - t[1], t[2] - t[0]);
            const float side = (leavesList.size() % 2) ? 1.f : -1.f;
            leavesList.push_back({x, y, dir + side * rng.range(0.6f, 1.2f), rng.range(44, 70) * (1.1f - 0.4f * f)});
        }
    }
    for (const auto& l : leavesList) {
        const float ca = std::cos(l.a), sa = std::sin(l.a);
        const float half = l.len / 2;
        // The leaf's centre lies half its length from the stem point along angle a, so the stem
        // point sits at u = -1.
        const float cxl = l.x + ca * half, cyl = l.y + sa * half;
        c.capsule(l.x, l.y, l.x + ca * 4, l.y + sa * 4, 0.9f, 0.7f, rgb(80, 110, 40));
        c.fill(cxl - half - 2, cyl - half - 2, cxl + half + 2, cyl + half + 2,
               [&](float x, float y) {
                   const float u = ((x - cxl) * ca + (y - cyl) * sa) / half; // along, -1..1
                   const float w = ((x - cxl) * -sa + (y - cyl) * ca);      // across, pixels
                   // The half-width reaches about 0.42 of half the length. It is elliptical along
                   // the leaf and skewed wider toward the stem by the factor (1 - 0.25 u).
                   const float width = half * 0.42f * std::sqrt(std::max(0.f, 1 - u * u)) * (1 - 0.25f * u);
                   return std::max(std::fabs(w) - width, std::fabs(u) * half - half);
               },
               [&](float x, float y) {
                   const float u = ((x - cxl) * ca + (y - cyl) * sa) / half;
                   const float w = ((x - cxl) * -sa + (y - cyl) * ca);
                   // Light through the leaf: brighter toward the sun.
                   const float toSun = std::exp(-std::hypot(x - sx, y - sy) / 260);
                   Rgb col = mix(rgb(40, 100, 25), rgb(140, 200, 50), clamp01(0.2f + 0.9f * toSun + 0.15f * v(x / 8, y / 8)));
                   const float mid = smooth(1.2f, 0.3f, std::fabs(w));
                   // Vein stripes repeat five times along the leaf and slant with |w|, forming a
                   // herringbone of side veins.
                   const float vein = smooth(0.8f, 0.2f, std::fabs(std::fmod(std::fabs(u * 5 + std::fabs(w) / half * 2.5f), 1.f) - 0.5f) * 4 - 1.4f) * 0.5f;
                   col = mix(col, rgb(190, 225, 120), std::max(mid * 0.7f, vein * 0.35f));
                   // The half on one side of the midrib is brighter.
                   return col * (0.85f + 0.2f * smooth(0, 1, -w / (half * 0.4f) * 0.5f + 0.5f));
               });
    }
    // Sunbeams from the corner, drawn last so they lie over the leaves.
    c.shade([&](float x, float y, Rgb col) {
        // Noise over the angle around the sun gives rays. Two frequencies are multiplied, so only
        // a few bright spokes survive. They fade with distance over 300 pixels, and a bright core
        // surrounds the sun within about 50.
        const float ang = std::atan2(y - sy, x - sx);
        const float beam = smooth(0.45f, 0.85f, 0.5f + 0.5f * n(ang * 9, 0.5f)) * smooth(0.2f, 0.8f, 0.5f + 0.5f * n(ang * 23, 4));
        const float fall = std::exp(-std::hypot(x - sx, y - sy) / 300);
        return screen(col, rgb(255, 250, 210) * (0.32f * beam * fall + 0.35f * std::exp(-std::hypot(x - sx, y - sy) / 50)));
    });
}

// ---------------------------------------------------------------- 10
void nebula(Canvas& c)
{
    const Noise n(101), q(102);
    Rng rng(103);
    c.shade([&](float x, float y, Rgb) {
        // Domain warp: two fbm fields, w1 and w2, shift the lookup by up to 1.8 units, turning
        // blobs into swirls.
        const float ux = x / 110, uy = y / 110;
        const float w1 = q.fbm(ux, uy, 4), w2 = q.fbm(ux + 5.2f, uy + 1.3f, 4);
        const float d = n.fbm(ux + 1.8f * w1, uy + 1.8f * w2, 6);
        const float dens = smooth(-0.25f, 0.6f, d);
        // core is the hot centre near (300, 120), fading to 0 at 260 pixels away.
        const float core = smooth(0.25f, 0.7f, d) * smooth(260, 0, std::hypot(x - 300, y - 120));
        Rgb col = gradient(y / kH, {{0, rgb(2, 3, 12)}, {1, rgb(8, 6, 24)}});
        const Rgb tint = mix(rgb(60, 80, 210), rgb(200, 50, 150), 0.5f + 0.8f * w1);
        // Colours are added, so channels can exceed 1; toRgb8 clamps them.
        col = col + tint * (0.55f * dens);
        col = col + rgb(255, 150, 90) * (0.6f * core);
        col = col + rgb(170, 60, 140) * (0.35f * std::exp(-std::hypot(x - 290, y - 110) / 130));
        // Dark dust lanes cut brightness by up to 42 percent.
        const float dust = smooth(0.1f, 0.5f, q.fbm(x / 40, y / 40, 5)) * 0.6f;
        return col * (1 - dust * 0.7f);
    });
    stars(c, rng, 260, kH, 1);
    // Six bright stars, each a soft glow with a cross of two thin capsules.
    for (int i = 0; i < 6; ++i) {
        const float x = rng.range(20, 466), y = rng.range(10, 230);
        c.disc(x, y, 6, rgb(200, 210, 255), 0.15f, 6);
        c.capsule(x - 7, y, x + 7, y, 0.4f, 0.4f, rgb(220, 230, 255), 0.5f);
        c.capsule(x, y - 7, x, y + 7, 0.4f, 0.4f, rgb(220, 230, 255), 0.5f);
    }
    // Draws a shaded ball. The bands come from a noise seeded per planet. Diffuse light comes from
    // direction (lx, ly) plus a front term. Rim light is strongest where dz nears 0, on the lit
    // side.
    auto planet = [&](float pcx, float pcy, float r, Rgb a, Rgb b, float lx, float ly, Rgb rim, int seed) {
        const Noise bands(seed);
        c.fill(pcx - r - 2, pcy - r - 2, pcx + r + 2, pcy + r + 2, [&](float x, float y) { return std::hypot(x - pcx, y - pcy) - r; },
               [&](float x, float y) {
                   const float dx = (x - pcx) / r, dy = (y - pcy) / r;
                   const float dz = std::sqrt(std::max(0.f, 1 - dx * dx - dy * dy));
                   const float band = bands.fbm(dy * 5, dx * 0.7f, 4);
                   Rgb col = mix(a, b, 0.5f + 0.7f * band);
                   const float light = clamp01(0.05f + 1.1f * (lx * dx + ly * dy + 0.5f * dz));
                   const float edge = std::pow(1 - dz, 3.f);
                   return col * light + rim * (edge * clamp01(0.3f + lx * dx + ly * dy));
               });
    };
    planet(96, 206, 92, rgb(50, 80, 140), rgb(110, 150, 190), 0.7f, -0.5f, rgb(120, 160, 255), 104);
    // Ringed planet: back half of the ring, the ball, the front half.
    const float rx = 392, ry = 62, rr = 24;
    // The ring is an ellipse made by stretching y by 3.2 and shearing it by 0.5 x, then taking an
    // annulus 35..53 units wide in that space. v > 0 is the near half. Each call returns 1,
    // meaning outside, for the half it is not drawing.
    auto ring = [&](bool front) {
        c.fill(rx - 60, ry - 22, rx + 60, ry + 22,
               [&](float x, float y) {
                   const float u = (x - rx), v = (y - ry) * 3.2f + (x - rx) * 0.5f;
                   const float d = std::hypot(u, v);
                   const bool isFront = v > 0;
                   if (isFront != front)
                       return 1.f;
                   return std::fabs(d - 44) - 9;
               },
               [&](float x, float y) {
                   const float d = std::hypot(x - rx, (y - ry) * 3.2f + (x - rx) * 0.5f);
                   // Concentric bands from sin(1.3 d), with a period of about 4.8 units.
                   return mix(rgb(220, 190, 160), rgb(150, 120, 110), 0.5f + 0.5f * std::sin(d * 1.3f));
               },
               0.85f);
    };
    // Drawing the back half, then the ball, then the front half lets the ball hide the far ring
    // while the near ring crosses over the ball.
    ring(false);
    planet(rx, ry, rr, rgb(200, 140, 90), rgb(240, 200, 150), -0.6f, 0.1f, rgb(255, 180, 140), 105);
    ring(true);
    planet(300, 168, 9, rgb(150, 150, 160), rgb(200, 195, 190), -0.4f, -0.6f, rgb(200, 200, 255), 106);
}

// ---------------------------------------------------------------- 11
void moonlitShrubs(Canvas& c)
{
    const Noise n(111), g(112);
    Rng rng(113);
    // The moon's centre and radius; the sky halo and the cloud lighting use the same centre.
    const float mx = 372, my = 46, mr = 15;
    c.shade([&](float x, float y, Rgb) {
        Rgb sky = gradient(y / kH, {{0, rgb(5, 8, 22)}, {0.6f, rgb(18, 26, 52)}, {0.75f, rgb(30, 40, 68)}});
        // The halo is 1 inside the disc's radius and falls to 1/e at 40 pixels beyond it.
        const float halo = std::exp(-std::max(0.f, std::hypot(x - mx, y - my) - mr) / 40);
        sky = sky + rgb(90, 100, 130) * (0.55f * halo);
        // Clouds appear only above y 150 and are full by y 60.
        const float cl = smooth(0.15f, 0.6f, n.fbm(x / 110, y / 18, 5)) * smooth(150, 60, y);
        const Rgb cloud = rgb(60, 66, 90) + rgb(120, 120, 140) * (0.6f * halo);
        return mix(sky, cloud, cl * 0.7f);
    });
    stars(c, rng, 120, 150, 0.7f);
    c.fill(mx - mr - 2, my - mr - 2, mx + mr + 2, my + mr + 2, [&](float x, float y) { return std::hypot(x - mx, y - my) - mr; },
           [&](float x, float y) { return mix(rgb(245, 245, 232), rgb(190, 192, 190), smooth(0.1f, 0.6f, g.fbm(x / 6, y / 6, 3))); });
    c.shade([&](float x, float y, Rgb col) {
        // Two bands: far hills from about y 160, and near ground below about 196. The near ground
        // shows grass texture, fading over 20 pixels below its edge.
        const float far = 160 - 16 * g.fbm(x / 90, 1, 4) - 10 * std::sin(x / 110 + 1);
        const float nearH = 196 - 10 * g.fbm(x / 60, 5, 4) + 6 * std::sin(x / 70);
        if (y > nearH) {
            const float grass = 0.5f + 0.5f * g.fbm(x / 3, y / 12, 4);
            return mix(rgb(10, 12, 18), rgb(48, 54, 70), grass * 0.6f * smooth(nearH + 20, nearH, y) + 0.1f);
        }
        if (y > far)
            return mix(rgb(30, 36, 54), rgb(22, 26, 40), (y - far) / (nearH - far + 1));
        return col;
    });
    const Rgb dark = rgb(6, 6, 10);
    // Each row holds x, base y, stem length and depth plus 2, giving recursion depths 5, 4, 5, 3,
    // 4 and 3.
    const float bushes[][4] = {{70, 214, 36, 7}, {140, 205, 22, 6}, {420, 212, 34, 7}, {300, 200, 16, 5}, {470, 200, 20, 6}, {20, 208, 18, 5}};
    for (const auto& b : bushes) {
        // Each bush gets 3 to 5 stems, each within 0.6 radians of straight up.
        const int stems = 3 + int(rng.uniform() * 3);
        for (int s = 0; s < stems; ++s)
            branch(c, rng, b[0] + rng.range(-6, 6), b[1], kPi / 2 + rng.range(-0.6f, 0.6f), b[2] * rng.range(0.6f, 1.f), 1.6f,
                   int(b[3]) - 2, dark);
    }
}

} // namespace

// n is 1-based and must lie in 1..kSceneCount, the only values main passes.
void paintScene(int n, Canvas& canvas)
{
    using Painter = void (*)(Canvas&);
    static constexpr Painter painters[kSceneCount] = {
        rockyShore, mountainStream, floatingLighthouse, highway, mountainLake, aurora,
        cloudBear, pier, leaves, nebula, moonlitShrubs,
    };
    painters[n - 1](canvas);
}

} // namespace skinpaint
