# SPDX-License-Identifier: MIT
# Without a window manager: the program moves its window itself, and the
# statistics gesture and its buttons work with the mouse all the same.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_quick_profile 4 2 2

start_quorvel || exit 1
# The index display of eleven zero values ends within a second.
sleep 1.5

drag_gesture_leg || exit 1
kill -0 "$PID" || fail "program died"
echo "drag and gesture work without a window manager"
