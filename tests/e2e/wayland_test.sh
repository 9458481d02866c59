# SPDX-License-Identifier: MIT
# The program as a native Wayland client of a headless compositor, with no X
# server anywhere: a fresh profile shows the localisation dialog, its OK opens
# the main window; a set-up profile shows the main window, keeps its launch
# bookkeeping, lives through an answer run without flooding its output, and
# SIGTERM ends it with exit code 0 and a whole store. What shows is read from
# the compositor's screenshots and the program's accessibility tree.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_wayland.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1

MAIN='frame|Quorvel (1.0.0)|494x249'
LOCALISATION='dialog|Localisation / Локализация|265x173'

e2e_profile
e2e_start_a11y_bus
e2e_start_weston

E2E_PHASE="fresh profile"
e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_a11y_windows)" = "$LOCALISATION" ]' 20 || fail "first window is '$(e2e_a11y_windows)', not the localisation dialog"
e2e_wait 'shown=$(e2e_wayland_shown); [ -n "$shown" ] && [ "$shown" != 494x249 ]' 10 ||
    fail "compositor shows '$shown', not the dialog"
[ -z "$(e2e_value Location)" ] || fail "Location stored before OK"
e2e_a11y press "$PID" OK || fail "no OK button"
e2e_wait '[ "$(e2e_a11y_windows)" = "$MAIN" ]' 10 || fail "after OK the windows are '$(e2e_a11y_windows)'"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 5 || fail "launch not counted"
e2e_wait 'shown=$(e2e_wayland_shown); [ "$shown" = 494x249 ]' 10 ||
    fail "compositor shows '$shown', not the main window alone"
e2e_terminate Location=Russia Lng=0 Marker=65535 Started=1 >"$E2E_TMP/why" ||
    fail "$(cat "$E2E_TMP/why")"
echo "$E2E_PHASE: localisation dialog, then the main window; SIGTERM ended it cleanly"

E2E_PHASE="set-up profile"
e2e_quick_profile 4 2 2
month_before=$(date +%Y-%-m)
e2e_launch "$QUORVEL"
e2e_wait '[ "$(e2e_a11y_windows)" = "$MAIN" ]' 20 || fail "windows are '$(e2e_a11y_windows)', not the main window"
e2e_wait 'shown=$(e2e_wayland_shown); [ "$shown" = 494x249 ]' 10 ||
    fail "compositor shows '$shown', not the main window"
e2e_wait '[ "$(e2e_value Started)" = 1 ]' 5 || fail "launch not counted"
stored_month="$(e2e_value LYear)-$(e2e_value LMonth)"
[ "$stored_month" = "$month_before" ] || [ "$stored_month" = "$(date +%Y-%-m)" ] ||
    fail "last-start month stored as '$stored_month'"
e2e_a11y_answer_run "$PID" >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
answer=$E2E_ANSWER
ay=$(e2e_value AY)
an=$(e2e_value AN)
kill -0 "$PID" 2>/dev/null || fail "program ended during the run"
repeated=$(sort "$E2E_TMP/out.log" | uniq -d)
[ -z "$repeated" ] || fail "output repeats: $repeated"
e2e_terminate Requests=5 AY="$ay" AN="$an" Started=1 >"$E2E_TMP/why" ||
    fail "$(cat "$E2E_TMP/why")"
echo "$E2E_PHASE: main window, answer $answer counted; SIGTERM ended it cleanly"
