// SPDX-License-Identifier: MIT
// Timer switches with the program's meaning of "enabled".
#pragma once

#include <QTimer>

// "Enable" leaves a running timer alone; QTimer::start() would restart it.
inline void enableTimer(QTimer& timer)
{
    if (!timer.isActive())
        timer.start();
}

inline void disableTimer(QTimer& timer)
{
    timer.stop();
}

inline void setTimerEnabled(QTimer& timer, bool on)
{
    on ? enableTimer(timer) : disableTimer(timer);
}
