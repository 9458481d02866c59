# SPDX-License-Identifier: MIT
# The Windows setup program and the installed program under Wine, on a real
# window manager and an XEmbed notification area, driven with human timing:
# silent install; a start from the Start-menu shortcut; the localisation
# dialog, then the main window; an answer run counted in the registry; a
# second start refused with exit code 1; the exit button's hiding into the
# notification area and a double-click on the icon bringing the window back;
# the autostart item writing and removing the Run value; Esc ending with exit
# code 0 and a whole registry; a silent uninstall that keeps the settings.
# Beside what the X side shows, a small Win32 inspector (win_probe.cpp)
# reads what Windows itself decides from the windows' styles and owners: the
# main window's minimise box and system menu, each dialog's owner, a
# minimise from outside (through the window manager, as the taskbar's, and
# with ShowWindow) ending in the notification area; the end of the session
# agreed to; then a start with autostart on and the Run key blocked, at 144
# dpi. These rows all run and
# are reported; any failed one fails the leg at the end.
#   bash tests/windows/setup_wine_test.sh build-windows/quorvel-<version>-setup.exe
# SHOTS=FOLDER keeps the screenshots.
source "$(dirname "$0")/../e2e/e2e_lib.sh"
source "$(dirname "$0")/../e2e/e2e_desktop.sh"
e2e_begin
SETUP=$(realpath "$1")

export WINEPREFIX="$E2E_TMP/wine" WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them waits on a dialog.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
SHOTS=${SHOTS:-$E2E_TMP/shots}
mkdir -p "$SHOTS"
KEY='HKCU\Software\Quorvel'
RUN='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
UNINSTALL='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel'

# The program's settings in the Wine registry, beside the library's report.
e2e_on_fail() { wine reg query "$KEY" /s 2>/dev/null | tr -d '\r' | head -n 60; }
finish_wine() { wineserver -k 2>/dev/null || true; }
trap 'finish_wine; e2e_cleanup' EXIT

# A registry value as "TYPE DATA", empty when missing.
reg_value() {
    wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$2 \{1,\}\(REG_[A-Z_]*\) \{1,\}\(.*\)\$/\1 \2/Ip" | head -n1
}
reg_number() { reg_value "$KEY\\Common" "$1" | awk '{print $2}'; }
unix_path() { winepath -u "$1" 2>/dev/null | tr -d '\r'; }
shot() { import -window "$1" "$SHOTS/$2.png"; }
geometry() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Geometry: //p'; }
# The visible top-level window of the program named by its title ($1: regex).
program_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1; }
program_running() { pgrep -f 'quorvel\.exe' >/dev/null; }
# Centre "X Y" of the program's icon in the notification area: Wine docks a
# window of its own into trayer.
wine_tray_icon() {
    xdotool search --class trayer >/dev/null 2>&1 || return 1
    e2e_tree_centre "$(xwininfo -root -tree 2>/dev/null \
        | grep -E '^ {9,}0x[0-9a-f]+ .*[0-9]+x[0-9]+\+[0-9-]+\+[0-9-]+ +\+[0-9-]+\+[0-9-]+$' \
        | awk '$NF !~ /^\+0\+0$/' | grep -v -i trayer | head -n1)"
}

INSPECT="$E2E_TMP/win_probe.exe"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -municode -static -o "$INSPECT" \
    "$(dirname "$0")/win_probe.cpp" -ladvapi32 || fail "the inspector did not build"
win_windows() { wine "$INSPECT" list quorvel.exe 2>/dev/null | tr -d '\r'; }
# Windows' line of the program's shown top-level window whose title matches
# $1 (an extended regex), and one field of such a line.
win_window() { win_windows | { grep -E "visible=1 .*title=$1" || true; } | head -n1; }
win_field() { sed -n "s/.* $2=\([^ ]*\).*/\1/p" <<<" $1"; }
ROWS_FAILED=0
# row NAME CONDITION SEEN: CONDITION is evaluated; SEEN is printed when it fails.
row() {
    if eval "$2"; then
        echo "row ok: $1"
    else
        echo "ROW FAILED: $1: $3"
        ROWS_FAILED=$((ROWS_FAILED + 1))
    fi
}

e2e_start_x
e2e_start_wm
started=$SECONDS
wineboot --init >"$E2E_TMP/wineboot.log" 2>&1 || { cat "$E2E_TMP/wineboot.log"; fail "wineboot"; }
echo "Wine prefix ready in $((SECONDS - started)) s"
# Windows has Times New Roman, Arial, Courier New and MS Sans Serif; a Wine
# prefix has none of them, and its fallbacks give a text and its shadow copy
# different faces. Their metric twins stand in, as on a Windows desktop.
for pair in "Times New Roman=Liberation Serif" "Arial=Liberation Sans" \
    "Courier New=Liberation Mono" "MS Sans Serif=Liberation Sans"; do
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "${pair%%=*}" /d "${pair#*=}" /f >/dev/null
done
e2e_start_tray

# 1. Silent install into the user's programs folder, no elevation.
wine "$SETUP" /S || fail "setup /S exit code $?"
wineserver -w
install_dir=$(reg_value "$UNINSTALL" InstallLocation | cut -d' ' -f2-)
[ -n "$install_dir" ] || fail "no uninstall entry"
case "$install_dir" in *'AppData\Local\Programs\Quorvel') ;; *) fail "installed in $install_dir" ;; esac
INSTALL=$(unix_path "$install_dir")
for file in quorvel.exe quorvel_sound.dll Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    plugins/platforms/qwindows.dll uninstall.exe; do
    [ -f "$INSTALL/$file" ] || fail "$file not installed"
done
for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString EstimatedSize; do
    [ -n "$(reg_value "$UNINSTALL" "$name")" ] || fail "uninstall entry has no $name"
done
programs=$(unix_path "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
LINK="$programs/Microsoft/Windows/Start Menu/Programs/Quorvel.lnk"
[ -f "$LINK" ] || fail "no Start-menu shortcut"
# The shortcut's target, as the Start menu would start it (its path is kept
# in the system's code page among the link's other fields).
target=$(strings "$LINK" | grep -i -E '^[A-Z]:\\.*\\quorvel\.exe$' | head -n1)
[ "$target" = "$install_dir\quorvel.exe" ] || fail "the shortcut points at '$target'"
echo "installed into $install_dir"

# 2. First start from the shortcut's target: the localisation dialog, then Enter.
wine "$target" >"$E2E_TMP/first.log" 2>&1 &
FIRST=$!
e2e_wait '[ -n "$(program_window "^(Localization|Localisation|Локализация)")" ]' 60 \
    || { xwininfo -root -tree | grep -i wine | head; fail "no localisation dialog"; }
DIALOG=$(program_window "^(Localization|Localisation|Локализация)")
shot "$DIALOG" localisation
# Shown before the main window, it keeps a taskbar button of its own.
LOCALISATION=$(win_window '(Localization|Localisation|Локализация)')
echo "localisation dialog: $LOCALISATION"
row "the localisation dialog has no owner" '[ "$(win_field "$LOCALISATION" owner)" = 0x0 ]' "$LOCALISATION"
xdotool windowactivate --sync "$DIALOG" 2>/dev/null || xdotool windowfocus --sync "$DIALOG"
sleep 0.3
xdotool key --delay 90 Return
e2e_wait '[ -n "$(program_window "^Quorvel \(")" ]' 30 || fail "no main window after the dialog"
MAIN=$(program_window "^Quorvel \(")
shot "$MAIN" main
[ "$(geometry "$MAIN")" = 494x249 ] || fail "main window is $(geometry "$MAIN"), not 494x249"
# Frameless and fixed, yet with the minimise box and the system menu that
# Windows asks for before its taskbar button, Win+M or the button's menu
# minimise a window.
WMAIN=$(win_window 'Quorvel \(')
echo "main window: $WMAIN"
MAIN_HWND=$(win_field "$WMAIN" hwnd)
style=$(($(win_field "$WMAIN" style)))
row "the main window has a minimise box (WS_MINIMIZEBOX)" '((style & 0x20000))' "$WMAIN"
row "the main window has a system menu (WS_SYSMENU)" '((style & 0x80000))' "$WMAIN"
row "the main window has no caption, border, sizing border or maximise box" '! ((style & 0xC50000))' "$WMAIN"
[ "$(reg_value "$KEY\\Common" Location)" != "" ] || fail "the choice was not stored"
echo "localisation dialog and main window shown"

# 3. An answer run, counted in the registry.
e2e_wait '[ "$(reg_number Marker)" = 65535 ]' 60 || fail "the first launch was not recorded"
requests=$(reg_number Requests)
xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
# Until the start-up display is over, Enter is not taken.
e2e_wait 'xdotool key Return; sleep 1; [ "$(reg_number Requests)" != "$requests" ]' 90 \
    || fail "Enter started no counted run"
e2e_wait '[ $(( $(reg_number AY) + $(reg_number AN) )) -ge 1 ]' 120 || fail "no answer counted"
sleep 1
shot "$MAIN" answer
echo "answer run counted: Requests $(reg_number Requests), AY $(reg_number AY), AN $(reg_number AN)"

# The statistics window: the twelfth right-click on the answer opens it.
statistics_gesture() {
    xdotool mousemove --window "$MAIN" 73 220
    for _ in $(seq 12); do
        e2e_human_click 3
        sleep 0.15
    done
}
statistics_gesture
e2e_wait '[ -n "$(program_window "^Инфо$")" ]' 10 || fail "no statistics window"
STATS=$(program_window "^Инфо$")
sleep 0.5
WSTATS=$(win_window 'Инфо$')
echo "statistics window: $WSTATS"
row "the statistics window is owned by the main window" '[ "$(win_field "$WSTATS" owner)" = "$MAIN_HWND" ]' "$WSTATS"
shot "$STATS" statistics
[ "$(geometry "$STATS")" = 275x344 ] || fail "statistics window is $(geometry "$STATS")"
xdotool windowactivate --sync "$STATS" 2>/dev/null || true
xdotool key Return
e2e_wait '[ -z "$(program_window "^Инфо$")" ]' 10 || fail "the statistics window's OK did not close it"
echo "statistics window shown and closed"

# 3b. Each dialog is owned by the main window: one taskbar button, and the
# dialog stays above it. $1 title, $2 its name, $3 the keys that close it;
# the caller has opened it.
owned_dialog_row() {
    local title=$1 name=$2 line=""
    e2e_wait '[ -n "$(program_window "^$title$")" ]' 10 && line=$(win_window "$title$")
    echo "$name: $line"
    row "the $name is owned by the main window" '[ -n "$line" ] && [ "$(win_field "$line" owner)" = "$MAIN_HWND" ]' \
        "${line:-no $name}"
    xdotool windowactivate --sync "$(program_window "^$title$")" 2>/dev/null || true
    xdotool key --delay 90 "$3"
    e2e_wait '[ -z "$(program_window "^$title$")" ]' 10 || fail "the $name did not close"
}
# A context menu opened with a right-click as a person makes it at $1 $2 of
# the main window (in pixels at 96 dpi, scaled by SCALE percent), then its
# $3rd entry chosen with the arrow keys.
SCALE=100
context_menu() {
    xdotool mousemove --window "$MAIN" $(($1 * SCALE / 100)) $(($2 * SCALE / 100))
    sleep 0.1
    e2e_human_click 3
    sleep 0.5
    local i
    for i in $(seq "$3"); do xdotool key Down; sleep 0.09; done
    xdotool key Return
}
# The "+" button's menu: 1 the initializer index, 2 personalisation.
plus_menu() { context_menu 40 28 "$1"; }
if [ "$(reg_number Lng)" = 0 ]; then
    # In English the info button opens the program's web page instead.
    xdotool mousemove --window "$MAIN" 384 28
    sleep 0.1
    e2e_human_click 1
    owned_dialog_row "Информация" "information window" Escape
fi
plus_menu 1
owned_dialog_row "Инициализатор" "regeneration window" Return
plus_menu 2
owned_dialog_row "Персонализация" "personalisation window" Return

# 3c. A minimise asked from outside goes to the notification area, as the
# taskbar button's does: Windows hides the window (not a minimised window
# left on the taskbar; a start into the area may not have made it yet, so it
# need not be listed) and the icon is there; a double-click on the icon
# brings it back at its size. Through the X window manager, which Wine
# passes on only when the window's style allows minimising, and with
# ShowWindow(SW_MINIMIZE) from another program.
in_area() {
    local list
    list=$(win_windows)
    [ -n "$list" ] && ! grep -q -E 'visible=1 .*title=Quorvel \(' <<<"$list" && wine_tray_icon >/dev/null
}
back_from_area() {
    local x y
    read -r x y < <(wine_tray_icon)
    xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 \
        sleep 0.1 mousedown 1 sleep 0.09 mouseup 1
    e2e_wait '[ -n "$(win_window "Quorvel \(")" ] && [ -n "$(program_window "^Quorvel \(")" ]' 10
}
outside_minimise_row() {
    local seen
    eval "$2" || true
    e2e_wait in_area 10 || true
    seen=$(win_windows | grep -E 'title=Quorvel \(' || true)
    row "a minimise $1 ends in the notification area" in_area "$seen"
    if in_area; then
        back_from_area || fail "a double-click on the icon did not bring the window back"
        seen=$(win_window 'Quorvel \(')
        row "the window comes back from the area as it was" \
            '[ "$(win_field "$seen" iconic)" = 0 ] && [ "$(win_field "$seen" rect | cut -d, -f3)" = 494x249 ]' "$seen"
    else
        # As a user would get it back: the window manager's own activation.
        xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
        wine "$INSPECT" restore "$MAIN_HWND" 2>/dev/null || true
    fi
    MAIN=$(program_window "^Quorvel \(" || true)
    MAIN_HWND=$(win_field "$(win_window 'Quorvel \(')" hwnd)
    [ -n "$MAIN" ] || fail "the main window is gone"
}
outside_minimise_row "through the window manager" 'xdotool windowminimize "$MAIN"'
outside_minimise_row "by ShowWindow(SW_MINIMIZE)" 'wine "$INSPECT" minimize "$MAIN_HWND"'

# An open dialog goes with its window into the notification area and comes
# back above it. EnumWindows lists from the top down.
statistics_gesture
e2e_wait '[ -n "$(win_window "Инфо$")" ]' 10 || fail "no statistics window"
wine "$INSPECT" minimize "$MAIN_HWND" || fail "no main window to minimise"
e2e_wait in_area 10 || true
seen=$(win_windows | grep -E 'title=(Инфо$|Quorvel \()' || true)
row "the statistics window goes into the notification area with its window" \
    'in_area && [ -z "$(win_window "Инфо$")" ]' "$seen"
in_area && { back_from_area || fail "a double-click on the icon did not bring the window back"; }
e2e_wait '[ -n "$(win_window "Инфо$")" ]' 10 || true
seen=$(win_windows | grep -E 'visible=1 .*title=(Инфо|Quorvel \()' || true)
row "the statistics window comes back above its window" \
    '[ "$(head -n1 <<<"$seen" | sed "s/.*title=//")" = Инфо ] && [ "$(wc -l <<<"$seen")" = 2 ]' "$seen"
STATS=$(program_window "^Инфо$" || true)
[ -n "$STATS" ] || fail "the statistics window is lost"
xdotool windowactivate --sync "$STATS" 2>/dev/null || true
xdotool key Return
e2e_wait '[ -z "$(program_window "^Инфо$")" ]' 10 || fail "the statistics window's OK did not close it"
MAIN=$(program_window "^Quorvel \(")
shot "$MAIN" after-outside-minimise

# 4. A second start is refused with exit code 1; the first keeps running.
wine "$INSTALL/quorvel.exe" >"$E2E_TMP/second.log" 2>&1 &
SECOND=$!
e2e_wait '[ -n "$(program_window "^Quorvel$")" ]' 30 || fail "no refusal box"
BOX=$(program_window "^Quorvel$")
shot "$BOX" refusal
xdotool windowactivate --sync "$BOX" 2>/dev/null || true
xdotool key --delay 90 Return
code=0
wait "$SECOND" || code=$?
[ "$code" -eq 1 ] || fail "the second start ended with $code, not 1"
program_window "^Quorvel \(" >/dev/null && [ -n "$(program_window "^Quorvel \(")" ] || fail "the first program is gone"
echo "second start refused with exit code 1"

# The exit button's menu ($1 Down presses: 1 close, 2 into the notification
# area, 3 autostart), opened with a right-click as a person makes it.
exit_menu() { context_menu 452 28 "$1"; }

# 5. Exit into the notification area, and back with a double-click on the icon.
exit_menu 2
e2e_wait '[ "$(reg_number OnExit)" = 49 ]' 10 || fail "the menu did not store the exit behaviour"
xdotool mousemove --window "$MAIN" 452 28
sleep 0.1
e2e_human_click 1
e2e_wait '[ -z "$(program_window "^Quorvel \(")" ]' 10 || fail "the exit button did not hide the window"
e2e_wait 'wine_tray_icon >/dev/null' 20 || { xwininfo -root -tree | head -n 40; fail "no icon in the notification area"; }
read -r ICON_X ICON_Y < <(wine_tray_icon)
shot root tray
xdotool mousemove "$ICON_X" "$ICON_Y" sleep 0.1 mousedown 1 sleep 0.09 mouseup 1 \
    sleep 0.1 mousedown 1 sleep 0.09 mouseup 1
e2e_wait '[ -n "$(program_window "^Quorvel \(")" ]' 10 || fail "a double-click on the icon did not restore the window"
MAIN=$(program_window "^Quorvel \(")
echo "hidden into the notification area and restored"

# 6. Autostart writes the Run value with the program's path, and removes it.
exit_menu 3
e2e_wait '[ -n "$(reg_value "$RUN" Quorvel)" ]' 10 || fail "autostart wrote no Run value"
run_value=$(reg_value "$RUN" Quorvel)
case "$run_value" in *'Programs\Quorvel\quorvel.exe"') ;; *) fail "Run value is $run_value" ;; esac
[ "$(reg_number AutoStartInTray)" = 51 ] || fail "AutoStartInTray is not 51"
exit_menu 3
e2e_wait '[ -z "$(reg_value "$RUN" Quorvel)" ]' 10 || fail "autostart off left the Run value"
[ "$(reg_number AutoStartInTray)" = 52 ] || fail "AutoStartInTray is not 52"
echo "autostart wrote and removed the Run value"

# 7. Back to closing, then Esc: the fade, exit code 0 and a whole registry.
exit_menu 1
e2e_wait '[ "$(reg_number OnExit)" = 48 ]' 10 || fail "the menu did not store closing"
before=$(wine reg query "$KEY" /s | tr -d '\r' | grep -v -E '^ *(L|F)(Day|Month|Year|Hr|Mn|Sc) ')
xdotool windowactivate --sync "$MAIN" 2>/dev/null || true
xdotool key Escape
code=0
wait "$FIRST" || code=$?
[ "$code" -eq 0 ] || fail "Esc ended the program with $code"
program_running && fail "the program still runs after Esc"
after=$(wine reg query "$KEY" /s | tr -d '\r' | grep -v -E '^ *(L|F)(Day|Month|Year|Hr|Mn|Sc) ')
[ "$before" = "$after" ] || { diff <(echo "$before") <(echo "$after"); fail "the registry changed at exit"; }
echo "Esc ended with exit code 0"

# 7c. The end of the session (log off, shut down) with the exit button set
# to the notification area, which a close must not turn into a refusal: once
# as Windows asks each window, with the statistics window open, and once
# through Wine's own end of session with the window in the area. The program
# agrees, ends, and the registry stays as it was.
registry_now() { wine reg query "$KEY" /s | tr -d '\r' | grep -v -E '^ *(L|F)(Day|Month|Year|Hr|Mn|Sc) '; }
session_start() {
    wine "$INSTALL/quorvel.exe" >"$E2E_TMP/session.log" 2>&1 &
    SESSION=$!
    e2e_wait '[ -n "$(program_window "^Quorvel \(")" ]' 60 || fail "no main window for the end of the session"
    MAIN=$(program_window "^Quorvel \(")
    # Past the start's writes.
    local count=$1
    e2e_wait '[ "$(reg_number Started)" = "$count" ]' 10 || fail "the start was not counted: Started $(reg_number Started), not $count"
    sleep 1.5
}
session_ended_rows() {
    e2e_wait '! program_running' 15 || true
    row "$1: the program ends" '! program_running' "$(win_windows | grep 'title=' || true)"
    local after
    after=$(registry_now)
    row "$1: the registry stays as it was" '[ "$before" = "$after" ]' "$(diff <(echo "$before") <(echo "$after") || true)"
    program_running && { wineserver -k; wineserver -w; }
    SESSION_CODE=0
    wait "$SESSION" || SESSION_CODE=$?
}
wine reg add "$KEY\\Common" /v OnExit /d 49 /f >/dev/null
started=$(reg_number Started)
session_start $((started + 1))
statistics_gesture
e2e_wait '[ -n "$(win_window "Инфо$")" ]' 10 || fail "no statistics window before the end of the session"
before=$(registry_now)
answer=$(wine "$INSPECT" end-session quorvel.exe | tr -d '\r' || true)
echo "$answer"
row "the program agrees to the end of the session" '[ "$(tail -n1 <<<"$answer")" = ended ]' "$answer"
session_ended_rows "asked by window"
# Left to end by itself after WM_ENDSESSION, it ends as after Esc.
row "asked by window: the program ends with exit code 0" '[ "$SESSION_CODE" = 0 ]' "exit code $SESSION_CODE"
session_start $((started + 2))
xdotool mousemove --window "$MAIN" 452 28
sleep 0.1
e2e_human_click 1
e2e_wait in_area 10 || fail "the exit button did not put the window into the area"
before=$(registry_now)
wineboot --end-session >"$E2E_TMP/end-session.log" 2>&1 || true
session_ended_rows "Wine's end of the session"
echo "the end of the session ended the program with the registry whole"

# 7b. A start with autostart on while the Run key cannot be written, at 144
# dpi: the window goes to the notification area, one error box, and the exit
# button's menu still opens, so autostart can be switched off. Wine keeps a
# key's access rules only while its server runs, so one is kept running.
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wine reg add "$KEY\\Common" /v AutoStartInTray /d 51 /f >/dev/null
wineserver -w
wineserver -p
wine "$INSPECT" deny-writes 'Software\Microsoft\Windows\CurrentVersion\Run' || fail "the Run key could not be blocked"
wine reg add "$RUN" /v Quorvel /d x /f >/dev/null 2>&1 && fail "the Run key is not blocked"
wine "$INSTALL/quorvel.exe" >"$E2E_TMP/blocked.log" 2>&1 &
BLOCKED=$!
e2e_wait '[ -n "$(program_window "^Quorvel$")" ]' 60 || fail "no error box for the blocked Run key"
BOX=$(program_window "^Quorvel$")
shot "$BOX" blocked-run
WBOX=$(win_window 'Quorvel$')
echo "error box: $WBOX"
row "the error box shown while the window is in the area has a taskbar button (no owner)" \
    '[ "$(win_field "$WBOX" owner)" = 0x0 ]' "$WBOX"
xdotool windowactivate --sync "$BOX" 2>/dev/null || true
xdotool key --delay 90 Return
e2e_wait '[ -z "$(program_window "^Quorvel$")" ]' 10 || fail "the error box did not close"
sleep 2
row "the blocked Run key brings one error box" '[ -z "$(program_window "^Quorvel$")" ]' "a second box"
e2e_wait in_area 20 || fail "autostart did not put the window into the notification area"
back_from_area || fail "a double-click on the icon did not bring the window back"
MAIN=$(program_window "^Quorvel \(")
WMAIN=$(win_window 'Quorvel \(')
echo "main window at 144 dpi: $WMAIN"
row "at 144 dpi the main window is 741x374" \
    '[ "$(win_field "$WMAIN" dpi)" = 144 ] && [ "$(win_field "$WMAIN" rect | cut -d, -f3)" = 741x374 ]' "$WMAIN"
SCALE=150
exit_menu 3
e2e_wait '[ "$(reg_number AutoStartInTray)" = 52 ]' 10 || true
row "the exit menu opens after the failed autostart write" '[ "$(reg_number AutoStartInTray)" = 52 ]' \
    "AutoStartInTray $(reg_number AutoStartInTray)"
# Removing the entry fails the same way, and says so.
if e2e_wait '[ -n "$(program_window "^Quorvel$")" ]' 10; then
    xdotool windowactivate --sync "$(program_window "^Quorvel$")" 2>/dev/null || true
    xdotool key --delay 90 Return
fi
# The system menu's close (Alt+F4's command) ends the program.
wine "$INSPECT" close "$(win_field "$WMAIN" hwnd)" || true
e2e_wait '! program_running' 15 || true
row "the system menu's close ends the program" '! program_running' "$(win_windows | grep 'title=Quorvel' || true)"
wait "$BLOCKED" || true
wineserver -k
wineserver -w
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
echo "a blocked Run key at 144 dpi: one error box, the exit menu opens"

# 8. A silent uninstall removes the program, its shortcut and the Run value,
# and keeps the settings.
wine reg add "$RUN" /v Quorvel /d "\"$install_dir\\quorvel.exe\"" /f >/dev/null
wine "$INSTALL/uninstall.exe" /S || fail "uninstall /S exit code $?"
wineserver -w
[ ! -e "$INSTALL" ] || { find "$INSTALL"; fail "program files left behind"; }
[ ! -e "$LINK" ] || fail "the shortcut is left"
[ -z "$(reg_value "$RUN" Quorvel)" ] || fail "the Run value is left"
wine reg query "$UNINSTALL" >/dev/null 2>&1 && fail "the uninstall entry is left"
[ "$(reg_number Marker)" = 65535 ] || fail "the settings were removed"
echo "uninstalled; settings kept"

[ "$ROWS_FAILED" = 0 ] || fail "$ROWS_FAILED rows of Windows' rules failed"
echo "Windows' rules: every row holds"
