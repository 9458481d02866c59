# SPDX-License-Identifier: MIT
# The program is killed with SIGKILL at random moments of start-up and of
# answer runs; after every kill the store file must still be a whole export
# whose counters agree. E2E_SEED repeats a sequence of moments.
# Then aimed kills: at the moment a user decision's rewrite creates its
# temporary file, and at the moment that file is complete and about to be
# renamed, for the first-run OK, the personalisation OK and the statistics
# reset: the store holds the whole old or the whole new decision, and the
# next start leaves no temporary file behind. E2E_AIMED_ROUNDS per path and
# moment.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/drag_gesture_lib.sh"
QUORVEL=$1
HERE=$(dirname "$0")
ROUNDS=${E2E_ROUNDS:-25}
BUDGET=${E2E_BUDGET:-85}
SEED=${E2E_SEED:-$$}
RANDOM=$SEED
echo "seed $SEED"

e2e_start_x
e2e_quick_profile 0 0 0
PREV="$E2E_TMP/prev.reg"
cp "$REG" "$PREV"

number() {
    local v
    v=$(e2e_value "$1")
    [[ "$v" =~ ^[0-9]+$ ]] || fail "\"$1\" is '$v', not a number"
    echo "$v"
}

# A whole export: the header first; every other line a section, a whole value,
# a blank line or a line the previous file already had; no value name lost.
QUOTED='"([^"\\]|\\.)*"'
VALUE_LINE="^($QUOTED|@)=($QUOTED|dword:[0-9a-fA-F]{8}|hex(\([0-9a-fA-F]+\))?:.*)\$"
names_of() { tr -d '\r' <"$1" | grep -oE "^$QUOTED=" | tr '[:upper:]' '[:lower:]' | sort -u; }
check_store() {
    [ -s "$REG" ] || fail "store file missing or empty"
    local first
    first=$(head -n1 "$REG" | tr -d '\r')
    first=${first#$'\xEF\xBB\xBF'}
    [ "$first" = "Windows Registry Editor Version 5.00" ] || fail "header is '$first'"
    local line
    while IFS= read -r line || [ -n "$line" ]; do
        line=${line%$'\r'}
        [ -z "$line" ] && continue
        [[ "$line" =~ ^\[.+\]$ || "$line" =~ $VALUE_LINE ]] && continue
        [ "$line" = "Windows Registry Editor Version 5.00" ] && continue
        tr -d '\r' <"$PREV" | grep -qxF -- "$line" || fail "foreign line '$line'"
    done <"$REG"
    local lost
    lost=$(comm -23 <(names_of "$PREV") <(names_of "$REG"))
    [ -z "$lost" ] || fail "values lost: $lost"
}

requests=0
answers=0
counted_runs=0
round=0
start=$SECONDS
while [ "$round" -lt "$ROUNDS" ] && [ $((SECONDS - start)) -lt "$BUDGET" ]; do
    round=$((round + 1))
    E2E_PHASE="round $round"
    mode=$((round % 3))
    [ "$round" = 1 ] && mode=first
    E2E_PIDS=()
    e2e_launch "$QUORVEL"
    case $mode in
    0)  # somewhere in start-up and the index display
        sleep "$((RANDOM % 3)).$((RANDOM % 1000))" ;;
    *)
        e2e_wait '[ -n "$(e2e_window_of $PID)" ]' 20 || fail "no window (exit: $(kill -0 $PID 2>&1))"
        WID=$(e2e_window_of "$PID")
        sleep 1.5
        xdotool windowfocus --sync "$WID" key Return
        case $mode in
        first) # one whole run counted, so the rounds are not all in vain
            e2e_wait "[ \$(( \$(e2e_value AY) + \$(e2e_value AN) )) -gt $answers ]" 30 ||
                fail "first run not counted"
            sleep "0.$((RANDOM % 1000))" ;;
        1)  # around the start of a run
            sleep "$((RANDOM % 3)).$((RANDOM % 1000))" ;;
        2)  # around the end of a run
            sleep "$((4 + RANDOM % 3)).$((RANDOM % 1000))" ;;
        esac ;;
    esac
    kill -0 "$PID" 2>/dev/null || fail "program ended before the kill"
    kill -9 "$PID"
    wait "$PID" 2>/dev/null || true
    E2E_PIDS=()

    check_store
    new_requests=$(number Requests)
    ay=$(number AY)
    an=$(number AN)
    new_answers=$((ay + an))
    [ "$new_requests" -ge "$requests" ] || fail "Requests fell from $requests to $new_requests"
    [ "$new_requests" -ge "$new_answers" ] || fail "Requests $new_requests < AY + AN $new_answers"
    [ "$new_answers" -ge "$answers" ] || fail "AY + AN fell from $answers to $new_answers"
    [ "$new_answers" -gt "$answers" ] && counted_runs=$((counted_runs + 1))
    requests=$new_requests
    answers=$new_answers
    cp "$REG" "$PREV"
done

# ---------------------------------------------------------------- aimed kills
AIMED_ROUNDS=${E2E_AIMED_ROUNDS:-2}
OLD_USER='[HKEY_CURRENT_USER\SOFTWARE\Quorvel\User]
"Surname"="Old1"
"Name"="Old2"
"Middlename"="Old3"
'

# Watches for moment $1 (create / rename) of the next rewrite and kills the
# program there.
aim_at() {
    rm -f "$E2E_TMP/ready"
    /usr/bin/python3 "$HERE/aimed_kill.py" "$(dirname "$REG")" registry.reg "$PID" "$1" 1 \
        "$E2E_TMP/ready" >"$E2E_TMP/aim.log" 2>&1 &
    AIMER=$!
    e2e_wait '[ -e "$E2E_TMP/ready" ]' 10 || fail "watcher not ready"
}

# Waits for the aimed kill; counts the stray file it left, then starts the
# program again: the file must be gone and the start clean.
after_aimed_kill() {
    wait "$AIMER" || fail "the aimed moment never came: $(cat "$E2E_TMP/aim.log")"
    wait "$PID" 2>/dev/null || true
    E2E_PIDS=()
    aimed=$((aimed + 1))
    [ -e "$REG.tmp" ] && strays=$((strays + 1))
    if [ -e "$REG" ]; then
        first=$(head -n1 "$REG" | tr -d '\r')
        [ "$first" = "Windows Registry Editor Version 5.00" ] || fail "header is '$first' after an aimed kill"
    fi
}

next_start_clean() {
    start_quorvel || fail "no window at the start after an aimed kill"
    [ ! -e "$REG.tmp" ] || fail "the temporary file outlived the next start"
    kill -TERM "$PID"
    local code=0
    wait "$PID" || code=$?
    E2E_PIDS=()
    [ "$code" = 0 ] || fail "exit code $code after SIGTERM"
}

# $1 = the values of the decision as one line; $2 all old, $3 all new.
judge() {
    case "$1" in
    "$2") old=$((old + 1)) ;;
    "$3") new=$((new + 1)) ;;
    *) bad=$((bad + 1)); echo "round $round: torn decision '$1' (old '$2', new '$3')" ;;
    esac
}

# Waits until the start's own writes are stored and the index display is over.
settled() {
    e2e_wait '[ "$(e2e_value Started)" = 1 ]' 10 || fail "the start's writes never came"
    sleep 1.5
}

first_run_ok() {
    rm -rf "$E2E_TMP/home"
    e2e_profile
    start_quorvel || fail "no localisation dialog"
    e2e_wait 'named_window "Localisation / Локализация" >/dev/null' 10 || fail "no localisation dialog"
    # The autostart check writes once the dialog is up; the aim is the OK's rewrite.
    e2e_wait '[ "$(e2e_value AutoStartInTray)" = 52 ]' 10 || fail "the start's write never came"
    xdotool windowfocus --sync "$WID" key Tab Down # English
    aim_at "$1"
    xdotool windowfocus --sync "$WID" key Return
    after_aimed_kill
    judge "$(e2e_value Location)|$(e2e_value Lng)" "|" "Russia|1"
}

personalisation_ok() {
    rm -rf "$E2E_TMP/home"
    e2e_quick_profile 4 2 2
    printf '\n%s"Reg"="5"\n' "$OLD_USER" >>"$REG"
    start_quorvel || fail "no main window"
    settled
    point_at "$WID" 40 28
    e2e_human_click 3
    sleep 0.4
    xdotool mousemove_relative -- 30 34
    e2e_human_click 1
    e2e_wait 'named_window "Персонализация" >/dev/null' 10 || fail "no personalisation dialog"
    local dialog
    dialog=$(named_window "Персонализация")
    xdotool windowfocus --sync "$dialog" type Petrov
    xdotool windowfocus --sync "$dialog" key Tab type Ivan
    xdotool windowfocus --sync "$dialog" key Tab type Ilyich
    aim_at "$1"
    xdotool windowfocus --sync "$dialog" key Return
    after_aimed_kill
    judge "$(e2e_value Surname)|$(e2e_value Name)|$(e2e_value Middlename)|$(e2e_value Reg)" \
        "Old1|Old2|Old3|5" "Petrov|Ivan|Ilyich|22"
}

statistics_reset() {
    rm -rf "$E2E_TMP/home"
    e2e_quick_profile 4 2 2
    printf '\n%s' "$OLD_USER" >>"$REG"
    start_quorvel || fail "no main window"
    settled
    point_at "$WID" 70 220
    for _ in $(seq 12); do e2e_human_click 3; sleep 0.1; done
    e2e_wait 'statistics_window >/dev/null' 10 || fail "no statistics window"
    aim_at "$1"
    point_at "$(statistics_window)" 56 320 # "Сброс"
    e2e_human_click 1
    after_aimed_kill
    judge "$(e2e_value Requests)|$(e2e_value AY)|$(e2e_value AN)|$(e2e_value Marker)|$(e2e_value Surname)|$(e2e_value d1)" \
        "4|2|2|65535|Old1|0" "0|0|0|0||0"
}

random_rounds=$round
report=""
total_bad=0
for path in first_run_ok personalisation_ok statistics_reset; do
    aimed=0 strays=0 old=0 new=0 bad=0
    for aim in create rename; do
        for ((attempt = 0; attempt < AIMED_ROUNDS; attempt++)); do
            round="$path/$aim/$attempt"
            E2E_PHASE="round $round"
            "$path" "$aim"
            next_start_clean
        done
    done
    report+="$path: $aimed aimed kills, $old all old, $new all new, $bad torn, $strays stray files removed at the next start"$'\n'
    total_bad=$((total_bad + bad))
done
printf '%s' "$report"
[ "$total_bad" = 0 ] || fail "$total_bad torn decisions"
round=$random_rounds
E2E_PHASE=

# The longest round takes about 9 s.
required=$((BUDGET / 9 < ROUNDS ? BUDGET / 9 : ROUNDS))
[ "$round" -ge "$required" ] || fail "only $round rounds within ${BUDGET}s"
[ "$requests" -ge 1 ] && [ "$answers" -ge 1 ] || fail "no answer run was counted"
echo "crash safety: $round kills, store whole every time; Requests=$requests AY+AN=$answers ($counted_runs rounds counted an answer)"
