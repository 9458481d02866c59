# SPDX-License-Identifier: MIT
# A fresh profile shows the localisation dialog first; Enter there opens the
# main window, and the store file then holds the first launch's values.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_profile
e2e_launch "$QUORVEL"
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || fail "no window"
WID=$(e2e_window_of "$PID")
name=$(xdotool getwindowname "$WID")
[ "$name" = "Localisation / Локализация" ] || fail "first window is '$name'"
[ ! -e "$REG" ] || ! grep -qi '"Location"' "$REG" || fail "Location stored too early"

xdotool windowfocus --sync "$WID" key Return
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "main window not set up"
for pair in Location=Russia Lng=0 Marker=65535 Started=1; do
    [ "$(e2e_value "${pair%%=*}")" = "${pair#*=}" ] || fail "expected $pair"
done
e2e_wait '[ "$(xdotool search --onlyvisible --pid $PID 2>/dev/null | while read -r w; do xdotool getwindowgeometry $w; done | grep -c "494x249")" -ge 1 ]' 10 ||
    fail "main window not shown"
kill -0 "$PID" || fail "program died"
echo "first run stored Location, Lng, Marker and Started and showed the main window"
