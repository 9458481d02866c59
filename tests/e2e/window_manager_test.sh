# SPDX-License-Identifier: MIT
# Under a real window manager (openbox): the window drag, the statistics
# gesture with mouse clicks, the "+" menu, and the frames of the dialogs.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_start_wm
e2e_quick_profile 4 2 2

"$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=("$PID")
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || { echo "no window"; exit 1; }
WID=$(e2e_window_of "$PID")
sleep 1.5

drag_gesture_leg || { import -window root "$E2E_TMP/fail.png" 2>/dev/null; exit 1; }
kill -0 "$PID" || { echo "program died"; cat "$E2E_TMP/out.log"; exit 1; }
echo "drag and gesture work under openbox"
