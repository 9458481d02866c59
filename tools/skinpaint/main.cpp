// SPDX-License-Identifier: MIT
// Paints the eleven skins with their previews and writes the click sound.
// Usage: skinpaint <resources folder> [skin number ...]
#include "paint.h"
#include "scenes.h"
#include "sound.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

int main(int argc, char** argv)
{
    // Without a resources folder it prints usage and exits with status 2. Any failed image or
    // sound write later exits with 1.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <resources folder> [skin number ...]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::set<int> only;
    // Skin numbers after the folder act as a filter. std::atoi turns non-numeric text into 0, and
    // numbers outside 1..kSceneCount match no scene, so both are ignored.
    for (int i = 2; i < argc; ++i)
        only.insert(std::atoi(argv[i]));

    std::filesystem::create_directories(out / "skins");
    std::filesystem::create_directories(out / "previews");
    std::filesystem::create_directories(out / "sound");

    // Scenes are painted on a 3x supersampled 1458 x 720 surface, and toRgb8 box-filters it down
    // to 486 x 240 for the skin.
    constexpr int kW = 486, kH = 240, kSupersample = 3;
    for (int n = 1; n <= skinpaint::kSceneCount; ++n) {
        if (!only.empty() && !only.count(n))
            continue;
        skinpaint::Canvas canvas(kW, kH, kSupersample);
        skinpaint::paintScene(n, canvas);
        char name[32];
        std::snprintf(name, sizeof name, "skin%02d.jpg", n);
        if (!skinpaint::writeJpeg((out / "skins" / name).string(), canvas.toRgb8(kW, kH), kW, kH, 92))
            return 1;
        // The preview is reduced from the same painted canvas, so no second paint is needed. It is
        // 98 x 49, or 100 x 49 for scene 7.
        const int pw = n == 7 ? 100 : 98, ph = 49;
        std::snprintf(name, sizeof name, "preview%02d.jpg", n);
        if (!skinpaint::writeJpeg((out / "previews" / name).string(), canvas.toRgb8(pw, ph), pw, ph, 90))
            return 1;
        std::printf("skin %d done\n", n);
    }
    // The click sound is written only on a full run, when no skin numbers were given.
    if (only.empty() && !skinpaint::writeClick((out / "sound" / "ding.wav").string()))
        return 1;
    return 0;
}
