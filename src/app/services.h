// SPDX-License-Identifier: MIT
// The interface through which windows reach the system; faked in tests.
#pragma once

#include <QString>

class QWidget;

namespace quorvel {
class Clock;
class Registry;
} // namespace quorvel

// Everything a window needs from outside. main.cpp builds the real one;
// tests build fakes, so no window touches the system directly.
class Services {
public:
    virtual ~Services() = default;

    virtual quorvel::Registry& registry() = 0;
    virtual const quorvel::Clock& clock() = 0;

    // Blocking wait on the GUI thread: no event is handled meanwhile.
    virtual void pause(int ms) = 0;
    // Layered-window alpha 0..255.
    virtual void setWindowAlpha(QWidget* window, int alpha) = 0;
    // Plays "DING_SOUND" asynchronously; a new click replaces one still playing.
    virtual void playClick() = 0;
    // Hands a web address to the system's browser; failures are ignored.
    virtual void openAddress(const QString& url) = 0;

    virtual bool trayAvailable() = 0;
    // Writes (on) or deletes (off) the autostart entry for the running executable.
    virtual void setAutostart(bool on) = 0;

    // Modal boxes.
    virtual bool askYesNo(QWidget* parent, const QString& caption, const QString& text) = 0;
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    virtual void showError(const QString& text) = 0;
};
