// SPDX-License-Identifier: MIT
// Where the main window stands towards the notification area, and how the
// program's hides, restores and the area's comings and goings move it.
#pragma once

// Where the main window stands. "Pending" places wait for an area to move
// the window into; the window is minimised meanwhile (on X11 that state is
// seen, on Wayland it is not).
enum class TrayPlace {
    // On screen (or minimised by the user while an area took nothing).
    Shown,
    // Put into the area by the program; only the icon brings it back.
    InArea,
    // Minimised for want of an area: an area that appears soon after
    // start-up takes it.
    Pending,
    // As Pending, minimised while no window manager ran to honour that; the
    // window manager that comes adopts it as a normal window.
    PendingBeforeWindowManager,
    // The area went away with the window in it: any area that comes takes
    // it back, however late.
    AreaLost,
    AreaLostBeforeWindowManager,
};

// What the window is to do after a step.
enum class TrayAct {
    None,
    Hide,
    Minimise,
    // The program's move to the area, with its own step (hidden).
    MoveToArea,
    // Once the events at hand are handled, when it still applies.
    MoveToAreaLater,
    MinimiseLater,
};

struct TrayStep {
    TrayPlace place;
    TrayAct act;
    bool operator==(const TrayStep&) const = default;
};

namespace tray_place {

bool pending(TrayPlace place);

// The program puts the window away: into the area when there is one, else
// minimised to wait for one (`noWindowManager`: with none running yet).
TrayStep hidden(TrayPlace from, bool area, bool noWindowManager);
// The window is brought back from the icon.
TrayStep restored(TrayPlace from);
// The window was minimised or came back from it. `minimiseSeen`: the
// platform reports the minimised state (Wayland does not).
TrayStep stateChanged(TrayPlace from, bool minimised, bool area, bool minimiseSeen);
// The user brought the window back where the platform reports no minimised
// state (its focus after the program's minimise): it stays on screen.
TrayStep broughtBack(TrayPlace from);
// An area appeared or went away. `early`: within the time after start-up in
// which a late area still takes a pending window; `minimisedOrUnseen`: the
// window is still minimised, or the platform would not tell.
TrayStep areaChanged(TrayPlace from, bool area, bool early, bool minimisedOrUnseen);

} // namespace tray_place
