# SPDX-License-Identifier: MIT
# A second start is refused with exit code 1 while the first runs on; after
# the first is killed outright, a new start is not refused.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

for tool in flock timeout; do
    command -v "$tool" >/dev/null || fail "missing tool: $tool"
done

e2e_start_x
e2e_profile
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

has_window() { [ -n "$(e2e_window_of "$1")" ]; }
running() { kill -0 "$1" 2>/dev/null; }
lock_held() {
    local files=("$XDG_RUNTIME_DIR"/Quorvel-SUPERVISION-*.lock)
    [[ -e ${files[0]} ]] || return 1
    ! flock -n "${files[0]}" true
}

e2e_launch "$QUORVEL"
first=$PID
e2e_wait 'has_window $first' 20 || fail "the first instance shows no window"
lock_held || fail "the first instance holds no lock"

e2e_launch "$QUORVEL"
second=$PID
e2e_wait 'has_window $second' 20 || fail "the second instance shows no refusal box"
box=$(e2e_window_of "$second")
timeout 10 xdotool windowfocus --sync "$box" key Return || fail "could not dismiss the refusal box"
e2e_wait '! running $second' 10 || fail "the second instance did not end after its box"
status=0
wait "$second" || status=$?
[[ $status -eq 1 ]] || fail "the second instance ended with $status, not 1"
running "$first" || fail "the first instance ended too"
has_window "$first" || fail "the first instance lost its window"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
lock_held && fail "the lock outlived the killed instance"

e2e_launch "$QUORVEL"
third=$PID
e2e_wait 'has_window $third' 20 || fail "the start after the kill shows no window"
# Held again, and only the new instance can hold it: it was not refused.
lock_held || fail "the start after the kill holds no lock"
sleep 1
running "$third" || fail "the start after the kill did not keep running"
echo "a second start was refused with exit code 1; after a kill a new start was not"
