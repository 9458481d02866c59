# SPDX-License-Identifier: MIT
# Without a window manager: the program moves its window itself, and the
# statistics gesture and its buttons work with the mouse all the same.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_quick_profile 4 2 2

"$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
PID=$!
E2E_PIDS+=("$PID")
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || { echo "no window"; exit 1; }
WID=$(e2e_window_of "$PID")
sleep 1.5

drag_gesture_leg || exit 1
kill -0 "$PID" || { echo "program died"; cat "$E2E_TMP/out.log"; exit 1; }
echo "drag and gesture work without a window manager"
