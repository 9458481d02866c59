// SPDX-License-Identifier: MIT
// The click sound, played from a module loaded at the first click.
#pragma once

class QObject;

// The click sound lives in a module of its own, loaded at the first click:
// the audio stack it pulls in would otherwise slow every start.
class ClickSound {
public:
    virtual ~ClickSound() = default;
    // Asynchronous; a click still playing is replaced.
    virtual void play() = 0;
};

// Entry point the module exports under C linkage.
using CreateClickSound = ClickSound* (*)(QObject* parent);
inline constexpr const char* kCreateClickSoundSymbol = "quorvel_create_click_sound";
