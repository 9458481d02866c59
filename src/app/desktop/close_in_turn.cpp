// SPDX-License-Identifier: MIT
#include "desktop/close_in_turn.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace {

// How often closing waits for a dismissed window's loop to return before it
// goes on regardless (a window shown modally without a loop of its own).
constexpr int kMaxLoopWaits = 100;

} // namespace

CloseInTurn::CloseInTurn(QWidget& form, QObject* parent)
    : QObject(parent)
    , m_form(form)
{
}

void CloseInTurn::start(QWidget* localisation)
{
    m_localisation = localisation;
    closeNext();
}

void CloseInTurn::closeNext()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != &m_form) {
        const int level = QThread::currentThread()->loopLevel();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        // The code that opened the window goes on once its loop has returned
        // (a regeneration's interrupt question, for one); only then is the
        // window below dismissed.
        afterModalLoopEnds(level, 0);
        return;
    }
    if (m_localisation && m_localisation->isVisible()) {
        // Before the language is chosen the localisation dialog is the
        // program's main window; closing it stores nothing and ends the program.
        m_localisation->close();
        return;
    }
    m_form.close();
}

void CloseInTurn::afterModalLoopEnds(int level, int spins)
{
    QTimer::singleShot(0, this, [this, level, spins] {
        if (QThread::currentThread()->loopLevel() >= level && spins < kMaxLoopWaits)
            afterModalLoopEnds(level, spins + 1);
        else
            closeNext();
    });
}
