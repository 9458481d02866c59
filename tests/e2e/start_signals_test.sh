# SPDX-License-Identifier: MIT
# A request to end (SIGTERM from a logout, SIGINT from Ctrl+C, SIGHUP from a
# closed terminal) ends the program with exit code 0 within a second from the
# very start: while an error box of the start is up, before the event loop
# runs, and in the first moments of the process. The store stays as it was.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

# store: how the store is spoiled before the start; signal; when: box = once
# the start-up error box is up, a number = that many seconds after the
# process catches the signal (0: at once). Before that only the dynamic
# loader has run (a few tens of milliseconds).
ROWS='
store_is_a_folder     | folder   | TERM | box
store_read_error      | loop     | TERM | box
store_is_dev_null     | devnull  | INT  | box
store_is_a_fifo       | fifo     | HUP  | box
store_unwritable      | readonly | TERM | box
store_unwritable_hup  | readonly | HUP  | box
term_at_once          | quick    | TERM | 0
int_at_once           | quick    | INT  | 0
hup_at_once           | quick    | HUP  | 0
term_at_0.1_s         | quick    | TERM | 0.1
int_at_0.3_s          | quick    | INT  | 0.3
term_at_0.45_s        | quick    | TERM | 0.45
hup_at_0.6_s          | quick    | HUP  | 0.6
term_at_1_s           | quick    | TERM | 1
'

AS_NOBODY=()

# What the store folder holds, to compare before and after (the writers'
# lock file holds nothing).
folder_state() { (cd "$XDG_CONFIG_HOME/quorvel" && find . ! -name registry.reg.lock -printf '%p %y %l\n' | sort); }

# Whether the program has its handler for signal $1 in place.
catches() {
    local mask
    mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$PID/status" 2>/dev/null) || return 1
    [ -n "$mask" ] && (((0x$mask >> ($(kill -l "$1") - 1)) & 1))
}

e2e_start_x
passed=0
skipped=0
while IFS='|' read -r row store signal when; do
    row=$(e2e_trim "$row"); store=$(e2e_trim "$store"); signal=$(e2e_trim "$signal"); when=$(e2e_trim "$when")
    [ -z "$row" ] && continue
    E2E_PHASE=$row
    rm -rf "$E2E_TMP/home" "$E2E_TMP/run"
    e2e_quick_profile 4 2 2
    AS_NOBODY=()
    case $store in
    folder) rm "$REG" && mkdir "$REG" ;;
    loop) rm "$REG" && ln -s registry.reg "$REG" ;;
    devnull) rm "$REG" && ln -s /dev/null "$REG" ;;
    fifo) rm "$REG" && mkfifo "$REG" ;;
    readonly)
        if ! e2e_prepare_nobody "$QUORVEL"; then
            echo "$row: SKIPPED (running as root without a usable 'nobody' account)"
            skipped=$((skipped + 1))
            continue
        fi
        chmod 555 "$XDG_CONFIG_HOME/quorvel" ;;
    esac
    before=$(folder_state)

    E2E_PIDS=()
    e2e_launch "${AS_NOBODY[@]}" "$QUORVEL"
    if [ "$when" = box ]; then
        e2e_wait '[ -n "$(e2e_error_box)" ]' 20 || fail "no error box at start"
        box=$(xdotool getwindowname "$(e2e_error_box)")
    else
        e2e_wait "catches $signal" 10 || fail "SIG$signal never caught"
        sleep "$when"
        kill -0 "$PID" 2>/dev/null || fail "ended before the signal"
    fi
    sent=$(date +%s%N)
    kill -"$signal" "$PID"
    e2e_wait '! kill -0 $PID 2>/dev/null' 5 || fail "still running 5 s after SIG$signal"
    code=0
    wait "$PID" || code=$?
    took=$((($(date +%s%N) - sent) / 1000000))
    E2E_PIDS=()
    [ "$code" = 0 ] || fail "exit code $code after SIG$signal"
    [ "$took" -le 1000 ] || fail "ended $took ms after SIG$signal"
    [ "$store" = readonly ] && chmod 755 "$XDG_CONFIG_HOME/quorvel"
    [ "$store" = quick ] || [ "$(folder_state)" = "$before" ] ||
        fail "store folder changed: $(diff <(echo "$before") <(folder_state))"
    if [ "$store" = quick ]; then
        first=$(head -n1 "$REG" | tr -d '\r')
        [ "$first" = "Windows Registry Editor Version 5.00" ] || fail "store header is '$first'"
        [ ! -e "$REG.tmp" ] || fail "a temporary file was left"
    fi
    echo "$row: ok (exit 0 ${took} ms after SIG$signal${box:+ in the box '$box'})"
    box=
    passed=$((passed + 1))
done <<<"$ROWS"
echo "start signals: $passed rows passed, $skipped skipped"
