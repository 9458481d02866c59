// SPDX-License-Identifier: MIT
// Runs a window's handler so that a store error becomes an error box.
#pragma once

#include "services.h"

#include <exception>
#include <utility>

// Runs a handler body; an exception from it is shown in the standard error
// box and the event loop goes on, as with every handler of the program.
template <typename F> void guarded(Services& services, F&& body)
{
    try {
        std::forward<F>(body)();
    } catch (const std::exception& e) {
        services.showError(QString::fromUtf8(e.what()));
    }
}
