// SPDX-License-Identifier: MIT
// Closing the program from its icon while windows are open over the main window.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Dismisses the open modal windows one by one, the top one first, as their
// cancel would, then closes the main window: each next window only once the
// code that opened the one before has gone on, so nothing is left half-done.
class CloseInTurn : public QObject {
    Q_OBJECT
public:
    CloseInTurn(QWidget& form, QObject* parent);

    // `localisation`: the first-run localisation dialog while it is the
    // program's window (closing it ends the program), else null.
    void start(QWidget* localisation);

private:
    void closeNext();
    void afterModalLoopEnds(int level, int spins);

    QWidget& m_form;
    QPointer<QWidget> m_localisation;
};
