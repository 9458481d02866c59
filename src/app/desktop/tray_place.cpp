// SPDX-License-Identifier: MIT
#include "desktop/tray_place.h"

namespace tray_place {
namespace {

bool lost(TrayPlace place)
{
    return place == TrayPlace::AreaLost || place == TrayPlace::AreaLostBeforeWindowManager;
}

bool beforeWindowManager(TrayPlace place)
{
    return place == TrayPlace::PendingBeforeWindowManager
        || place == TrayPlace::AreaLostBeforeWindowManager;
}

} // namespace

bool pending(TrayPlace place)
{
    return place != TrayPlace::Shown && place != TrayPlace::InArea;
}

TrayStep hidden(TrayPlace from, bool area, bool noWindowManager)
{
    if (area)
        return {TrayPlace::InArea, TrayAct::Hide};
    // A window that lost its area keeps waiting for any area.
    if (lost(from))
        return {noWindowManager ? TrayPlace::AreaLostBeforeWindowManager : TrayPlace::AreaLost,
                TrayAct::Minimise};
    return {noWindowManager ? TrayPlace::PendingBeforeWindowManager : TrayPlace::Pending,
            TrayAct::Minimise};
}

TrayStep restored(TrayPlace)
{
    return {TrayPlace::Shown, TrayAct::None};
}

TrayStep stateChanged(TrayPlace from, bool minimised, bool area, bool minimiseSeen)
{
    if (!minimised && beforeWindowManager(from)) {
        // A window manager started after the program adopts the window as a
        // normal one; it was to start minimised, waiting for an area.
        return {lost(from) ? TrayPlace::AreaLost : TrayPlace::Pending, TrayAct::MinimiseLater};
    }
    if (!minimised) {
        // Restored by the user: it stays where the user put it.
        if (minimiseSeen && pending(from))
            return {TrayPlace::Shown, TrayAct::None};
        return {from, TrayAct::None};
    }
    if (from == TrayPlace::InArea)
        return {from, TrayAct::None};
    if (!area)
        return {from == TrayPlace::Shown ? TrayPlace::Pending : from, TrayAct::None};
    // A minimise from the taskbar or window manager goes to the area.
    return {from, TrayAct::MoveToAreaLater};
}

TrayStep broughtBack(TrayPlace from)
{
    return {pending(from) ? TrayPlace::Shown : from, TrayAct::None};
}

TrayStep areaChanged(TrayPlace from, bool area, bool early, bool minimisedOrUnseen)
{
    if (!area) {
        // The area went away with the window in it: back to the taskbar, and
        // back into the area when one returns.
        if (from == TrayPlace::InArea)
            return {TrayPlace::AreaLost, TrayAct::Minimise};
        return {from, TrayAct::None};
    }
    if (pending(from) && (lost(from) || early) && minimisedOrUnseen)
        return {from, TrayAct::MoveToArea};
    return {from, TrayAct::None};
}

} // namespace tray_place
