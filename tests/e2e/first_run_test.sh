# SPDX-License-Identifier: MIT
# A fresh profile shows the localisation dialog first; Enter there opens the
# main window, and the store file then holds the first launch's values.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_profile
"$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=("$PID")
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || { echo "no window"; exit 1; }
WID=$(e2e_window_of "$PID")
name=$(xdotool getwindowname "$WID")
[ "$name" = "Localisation / Локализация" ] || { echo "first window is '$name'"; exit 1; }
[ ! -e "$REG" ] || ! grep -qi '"Location"' "$REG" || { echo "Location stored too early"; exit 1; }

xdotool windowfocus --sync "$WID" key Return
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || { echo "main window not set up"; cat "$REG"; exit 1; }
for pair in Location=Russia Lng=0 Marker=65535 Started=1; do
    [ "$(e2e_value "${pair%%=*}")" = "${pair#*=}" ] || { echo "expected $pair"; cat "$REG"; exit 1; }
done
e2e_wait '[ "$(xdotool search --onlyvisible --pid $PID 2>/dev/null | while read -r w; do xdotool getwindowgeometry $w; done | grep -c "494x249")" -ge 1 ]' 10 ||
    { echo "main window not shown"; exit 1; }
kill -0 "$PID" || { echo "program died"; exit 1; }
echo "first run stored Location, Lng, Marker and Started and showed the main window"
