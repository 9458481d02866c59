# SPDX-License-Identifier: MIT
# Enter starts an answer run; at its end the store file counts it.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_quick_profile 4 2 2

e2e_launch "$QUORVEL"
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || fail "no window"
WID=$(e2e_window_of "$PID")
# The index display of eleven zero values ends within a second.
sleep 1.5
xdotool windowfocus --sync "$WID" key Return
e2e_wait '[ "$(e2e_value Requests)" = 5 ]' 10 || fail "Requests not counted: $(e2e_value Requests)"
# 100 ticks of 44 ms plus fades.
e2e_wait '[ $(( $(e2e_value AY) + $(e2e_value AN) )) = 5 ]' 30 || {
    echo "answer not counted: AY=$(e2e_value AY) AN=$(e2e_value AN)"; exit 1; }
kill -0 "$PID" || fail "program died"
echo "answer run counted: Requests=5 AY=$(e2e_value AY) AN=$(e2e_value AN)"
