// SPDX-License-Identifier: MIT
// Builds the program's windows and wires them together.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "settings_store.h"

#include <optional>
#include <vector>

class Services;
class TForm1;
class TForm7;

// Every window of the program, created once in the start-up order and
// destroyed when the program ends, the last created first. The localisation
// dialog exists only on a first run; the dialogs behind the main window are
// created right after the first window's first paint, since nothing needs
// them before the user can act and the start stays quick. For the same
// reason the start's store writes reach the disk in one durable write after
// that paint, and the program icon is loaded then.
class ProgramWindows : public QObject {
    Q_OBJECT
public:
    ProgramWindows(Services& services, bool firstRun);
    ~ProgramWindows() override;

    // The window whose closing ends the program.
    QWidget* mainWindow() const { return m_windows.front(); }
    TForm1* form1() const { return m_form1; }
    bool dialogsCreated() const { return m_dialogsCreated; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    template <typename Form> Form* create();
    void afterFirstFrame();
    void commitStartWrites();
    void createDialogs();

    Services& m_services;
    std::vector<QPointer<QWidget>> m_windows;
    TForm1* m_form1 = nullptr;
    bool m_dialogsCreated = false;
    std::optional<quorvel::WriteBatch> m_startWrites;
};
