# SPDX-License-Identifier: MIT
# Esc under exit behaviour 48 fades the window out and ends the program with
# exit code 0 after about a second.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

e2e_start_x
e2e_profile '[HKEY_CURRENT_USER\SOFTWARE\Quorvel\Common]
"Location"="Russia"
"Lng"="0"
"Marker"="65535"
"OnExit"="48"
"AutoStartInTray"="52"
'
e2e_launch "$QUORVEL"
e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || fail "no window"
WID=$(e2e_window_of "$PID")
sleep 0.5
start=$(date +%s%N)
xdotool windowfocus --sync "$WID" key Escape
e2e_wait '! kill -0 $PID 2>/dev/null' 10 || fail "still running 10 s after Esc"
elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
wait "$PID" && code=0 || code=$?
echo "exit code $code after $elapsed_ms ms"
[ "$code" -eq 0 ] || exit 1
# 92 fade steps of 10 ms each come before the window closes.
[ "$elapsed_ms" -ge 900 ] || fail "ended too early for the fade"
