// SPDX-License-Identifier: MIT
// A GNOME Shell extension of the end-to-end tests: it switches on the
// shell's unsafe mode (for Eval) and gives Eval short calls that look at the
// shell and drive it through a pointer of the shell's own, whose events take
// the same way as a mouse's. Results are plain words and numbers.
const { Clutter, GLib, Meta } = imports.gi;
const Main = imports.ui.main;

// Human timings in ms: a rest on the target before the press, the press
// itself, and the pause between the two clicks of a double-click.
const REST = 150;
const PRESS = 90;
const BETWEEN = 120;
// The way to the target: this many pointer moves, this many ms apart.
const GLIDE_STEPS = 8;
const GLIDE_STEP = 15;

let pointer = null;
let pending = 0;

function windowTitled(title) {
    return global.get_window_actors().map(actor => actor.meta_window)
        .find(window => window.get_title() === title) ?? null;
}

function centre(actor) {
    const [x, y] = actor.get_transformed_position();
    const [width, height] = actor.get_transformed_size();
    return `${Math.round(x + width / 2)} ${Math.round(y + height / 2)}`;
}

function indicator() {
    return Object.entries(Main.panel.statusArea)
        .find(([key, item]) => key.startsWith('appindicator-') && item?.visible)?.[1] ?? null;
}

// Runs action(time) `delay` ms from `start` (µs), with the event time it
// was planned for: a busy shell may emit it late, but a mouse stamps its
// events when the hand moves, so a late double-click stays a double-click.
function after(start, delay, action) {
    pending++;
    GLib.timeout_add(GLib.PRIORITY_DEFAULT, delay, () => {
        action(start + delay * 1000);
        pending--;
        return GLib.SOURCE_REMOVE;
    });
}

var probe = {
    // "none", "minimized", "shown" or "shown,focus", then ",x11" for an X client.
    window(title) {
        const window = windowTitled(title);
        // A window before its first frame has no size yet.
        if (window === null || window.get_frame_rect().width === 0)
            return 'none';
        let state = window.minimized ? 'minimized' : 'shown';
        if (!window.minimized && window.has_focus())
            state += ',focus';
        if (window.get_client_type() === Meta.WindowClientType.X11)
            state += ',x11';
        return state;
    },
    // Top-left "X Y" on the screen of the window's content of WxH, whatever
    // frame the shell (X11) or the program (Wayland) draws around it.
    content(title, width, height) {
        const window = windowTitled(title);
        if (window === null)
            return '';
        const rect = window.frame_rect_to_client_rect(window.get_frame_rect());
        if (rect.width < width || rect.height < height)
            return '';
        const side = Math.round((rect.width - width) / 2);
        return `${rect.x + side} ${rect.y + rect.height - height - side}`;
    },
    // Brings the window forward as the overview and the window switcher do.
    bringBack(title) {
        const window = windowTitled(title);
        if (window !== null)
            Main.activateWindow(window);
        return window !== null;
    },
    // Centre "X Y" of the notification icon in the panel and its item's bus
    // name; empty while there is none or its menu is still being read.
    icon() {
        const item = indicator();
        if (item === null || item.menu.numMenuItems === 0)
            return '';
        const key = Object.keys(Main.panel.statusArea).find(k => Main.panel.statusArea[k] === item);
        return `${centre(item)} ${key}`;
    },
    // Centre "X Y" of the entry of the icon's open menu, empty while none.
    menuEntry(label) {
        const item = indicator();
        if (item === null || !item.menu.isOpen)
            return '';
        const entry = item.menu._getMenuItems().find(e => e.label?.text === label);
        return entry ? centre(entry) : '';
    },
    // Closes the icon's menu if open; says whether it was.
    closeMenu() {
        const menu = indicator()?.menu;
        if (!menu?.isOpen)
            return false;
        menu.close();
        return true;
    },
    // Moves the pointer to X Y in a hand's short glide and clicks `count`
    // times with `button` (1 left, 3 right) after a rest; with count 0 it
    // only moves there.
    click(x, y, button, count) {
        if (pointer === null) {
            pointer = Clutter.get_default_backend().get_default_seat()
                .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        }
        const start = GLib.get_monotonic_time();
        const [fromX, fromY] = global.get_pointer();
        let at = 0;
        for (let step = 1; step <= GLIDE_STEPS; step++) {
            const part = step / GLIDE_STEPS;
            after(start, at, time => pointer.notify_absolute_motion(time,
                fromX + (x - fromX) * part, fromY + (y - fromY) * part));
            at += GLIDE_STEP;
        }
        at += REST;
        for (let i = 0; i < count; i++) {
            after(start, at, time => pointer.notify_button(time, button, Clutter.ButtonState.PRESSED));
            after(start, at + PRESS, time => pointer.notify_button(time, button, Clutter.ButtonState.RELEASED));
            at += PRESS + BETWEEN;
        }
        return true;
    },
    // What a failing test reports: the panel's notification icons, the
    // pointer and the windows.
    state() {
        const icons = Object.entries(Main.panel.statusArea)
            .filter(([key]) => key.startsWith('appindicator-'))
            .map(([key, item]) => `${key} visible=${item.visible} at ${centre(item)} menu=${item.menu.isOpen}`);
        const windows = global.get_window_actors().map(actor => actor.meta_window)
            .map(window => `"${window.get_title()}" minimized=${window.minimized} focus=${window.has_focus()}`);
        return [...icons, `pointer ${global.get_pointer().slice(0, 2).join(' ')}`, ...windows].join('; ');
    },
    // Whether a click is still under way.
    busy() {
        return pending > 0;
    },
    // The shell starts in the overview; a user's Escape leaves it.
    // It enters the overview once its start-up is over.
    leaveOverview() {
        if (Main.layoutManager._startingUp)
            return false;
        Main.overview.hide();
        return !Main.overview.visible;
    },
    // Switches an extension on or off as the shell does at login and around
    // the screen lock, leaving the settings alone.
    extension(uuid, on) {
        if (on)
            Main.extensionManager._callExtensionEnable(uuid);
        else
            Main.extensionManager._callExtensionDisable(uuid);
        return Main.extensionManager.lookup(uuid)?.state ?? -1;
    },
};

function init() {
    return {
        enable() {
            // No banners over what the tests click (the shell announces
            // unsafe mode in one, with an "Undo" button).
            Main.messageTray.bannerBlocked = true;
            global.context.unsafe_mode = true;
            global.quorvelProbe = probe;
        },
        disable() {
            global.context.unsafe_mode = false;
            Main.messageTray.bannerBlocked = false;
            delete global.quorvelProbe;
        },
    };
}
