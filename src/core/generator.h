// SPDX-License-Identifier: MIT
// The shared random generator every random choice of the program draws from.
#pragma once

#include <cstdint>

namespace quorvel {

// Who seeds or draws. Only an observer looks at it; the numbers are the same
// whatever the site.
enum class DrawSite : std::uint8_t {
    Unnamed,
    LaunchSeed,       // main window shown: the seed and its thrown-away draw
    SeedSkip,         // main window shown, right after the seed
    IndexGeneration,  // marker reset
    Spinner,          // Timer1Timer
    Answer,           // Timer3Timer, last tick of a run
    Gauge,            // Timer4Timer
    Prompt,           // Timer5Timer
    QuestionMarks,    // Timer6Timer: the reseed and its thrown-away draw
    HandSpin,         // SpeedButton4Click
    Aphorism,         // Timer2Timer in Russian
    Regeneration,     // regeneration dialog: start of a regeneration
    RegenerationWrap, // regeneration dialog: a gauge wraps
    Joke,             // information window shown
};

// Told of every seed and draw, in order; tests use it to follow the sequence
// that all the program's random choices share.
class GeneratorObserver {
public:
    // `state` is the state after the event. A seed is reported with
    // seeded = true, then its thrown-away draw as an ordinary draw.
    virtual void generatorEvent(DrawSite site, bool seeded, std::uint32_t state) = 0;

protected:
    ~GeneratorObserver() = default;
};

// The linear congruential generator every random choice of the program uses.
class Generator {
public:
    // state = state * 22695477 + 1 (mod 2^32); result is bits 16..30: 0..32767.
    // Inline, so that loops of draws keep the observer test out of their way.
    int draw(DrawSite site = DrawSite::Unnamed)
    {
        m_state = m_state * 22695477u + 1u;
        if (m_observer != nullptr) [[unlikely]]
            m_observer->generatorEvent(site, false, m_state);
        return static_cast<int>((m_state >> 16) & 0x7FFFu);
    }
    // state = low 32 bits of s, then one draw thrown away.
    void seed(std::int64_t s, DrawSite site = DrawSite::Unnamed);

    std::uint32_t state() const { return m_state; }
    void setState(std::uint32_t state) { m_state = state; }

    // Null (the default) reports nothing.
    void setObserver(GeneratorObserver* observer) { m_observer = observer; }

private:
    std::uint32_t m_state = 1;
    GeneratorObserver* m_observer = nullptr;
};

// The one process-wide generator.
Generator& sharedGenerator();

} // namespace quorvel
