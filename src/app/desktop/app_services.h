// SPDX-License-Identifier: MIT
// The real services behind every window: the user's registry, the clock,
// message boxes, sound, browser, window opacity, tray and autostart.
#pragma once

#include "clock.h"
#include "services.h"

#include <QObject>

#include <memory>

class ClickSound;

// The real services: the user's registry, the system clock, Qt's boxes,
// sound, browser and tray, and the platform's autostart entry.
class AppServices final : public Services {
public:
    AppServices();
    ~AppServices() override;

    quorvel::Registry& registry() override;
    const quorvel::Clock& clock() override;

    void pause(int ms) override;
    void setWindowAlpha(QWidget* window, int alpha) override;
    void playClick() override;
    void openAddress(const QString& url) override;

    bool trayAvailable() override;
    void setAutostart(bool on) override;

    bool askYesNo(QWidget* parent, const QString& caption, const QString& text) override;
    void showMessage(QWidget* parent, const QString& text) override;
    void showError(const QString& text) override;

private:
    std::unique_ptr<quorvel::Registry> m_registry;
    quorvel::SystemClock m_clock;
    // Parent of the sound, so it is gone before the application object.
    QObject m_soundOwner;
    std::unique_ptr<ClickSound> m_click;
    bool m_soundLoaded = false;
};
