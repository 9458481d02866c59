#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A second start is refused with exit code 1 while the first runs on; after
# the first is killed outright, a new start is not refused.
set -euo pipefail

exe=${1:?usage: single_instance_test.sh path/to/quorvel}
for tool in Xvfb xdotool flock timeout; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool" >&2; exit 1; }
done

work=$(mktemp -d /tmp/quorvel-e2e-XXXXXX)
pids=()
# The X server goes last, so no client sees its connection break.
cleanup() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill -KILL "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  tail -n 20 "$work"/*.log >&2 2>/dev/null || true
  exit 1
}

# Polls a command every 0.1 s, for at most $1 seconds.
wait_for() {
  local seconds=$1
  shift
  local tries=$((seconds * 10))
  while ((tries-- > 0)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$work/home" "$work/config" "$work/run"
chmod 700 "$work/run"
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER

# Xvfb picks a free display itself and writes its number to fd 3.
# -noreset: with no client left (between the kill and the next start) the
# server would otherwise reset and refuse connections for a moment.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$work/display")

visible_window() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n1; }
has_window() { [[ -n $(visible_window "$1") ]]; }
running() { kill -0 "$1" 2>/dev/null; }
exited() { ! running "$1"; }
lock_held() {
  local files=("$XDG_RUNTIME_DIR"/Quorvel-SUPERVISION-*.lock)
  [[ -e ${files[0]} ]] || return 1
  ! flock -n "${files[0]}" true
}

"$exe" >"$work/first.log" 2>&1 &
first=$!
pids+=("$first")
wait_for 20 has_window "$first" || fail "the first instance shows no window"
lock_held || fail "the first instance holds no lock"

"$exe" >"$work/second.log" 2>&1 &
second=$!
pids+=("$second")
wait_for 20 has_window "$second" || fail "the second instance shows no refusal box"
box=$(visible_window "$second")
timeout 10 xdotool windowfocus --sync "$box" key Return || fail "could not dismiss the refusal box"
wait_for 10 exited "$second" || fail "the second instance did not end after its box"
set +e
wait "$second"
status=$?
set -e
[[ $status -eq 1 ]] || fail "the second instance ended with $status, not 1"
running "$first" || fail "the first instance ended too"
has_window "$first" || fail "the first instance lost its window"

kill -KILL "$first"
wait "$first" 2>/dev/null || true
lock_held && fail "the lock outlived the killed instance"

"$exe" >"$work/third.log" 2>&1 &
third=$!
pids+=("$third")
wait_for 20 has_window "$third" || fail "the start after the kill shows no window"
# Held again, and only the new instance can hold it: it was not refused.
lock_held || fail "the start after the kill holds no lock"
sleep 1
running "$third" || fail "the start after the kill did not keep running"
echo "PASS"
