// SPDX-License-Identifier: MIT
#pragma once

#include "clock.h"
#include "file_registry.h"
#include "services.h"
#include "settings_store.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A clock the test sets; secondsSinceEpoch follows the same fields.
class FakeClock : public quorvel::Clock {
public:
    quorvel::LocalDateTime value{2026, 3, 5, 9, 7, 3};
    std::int64_t epochSeconds = 1'700'000'000;
    mutable int reads = 0;

    quorvel::LocalDateTime now() const override
    {
        ++reads;
        return value;
    }
    std::int64_t secondsSinceEpoch() const override { return epochSeconds; }
};

// Services that record what the windows ask for, with a registry file in a
// temporary folder.
class FakeServices : public Services {
public:
    FakeServices();

    quorvel::Registry& registry() override { return *m_registry; }
    const quorvel::Clock& clock() override { return fakeClock; }
    void pause(int ms) override { pauses.push_back(ms); }
    void setWindowAlpha(QWidget*, int alpha) override { alphas.push_back(alpha); }
    void playClick() override { ++clicks; }
    void openAddress(const QString& url) override { addresses << url; }
    bool trayAvailable() override { return tray; }
    void setAutostart(bool on) override
    {
        autostartCalls.push_back(on);
        if (autostartWrite)
            autostartWrite(on);
    }
    bool askYesNo(QWidget*, const QString& caption, const QString& text) override;
    void showMessage(QWidget*, const QString& text) override { messages << text; }
    void showError(const QString& text) override { errors << text; }

    // Store helpers for checks and fixtures.
    std::string read(const std::string& section, const std::string& name);
    void write(const std::string& section, const std::string& name, const std::string& text);
    std::string filePath() const { return m_registry->filePath(); }

    FakeClock fakeClock;
    std::vector<int> pauses;
    std::vector<int> alphas;
    int clicks = 0;
    QStringList addresses;
    bool tray = true;
    std::vector<bool> autostartCalls;
    // Called after the record where a test needs the real entry written.
    std::function<void(bool)> autostartWrite;
    std::deque<bool> answers; // replies to askYesNo, in order; "No" when empty
    QStringList questions;
    QStringList messages;
    QStringList errors;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<quorvel::FileRegistry> m_registry;
};
