# SPDX-License-Identifier: MIT
# The program is killed with SIGKILL at random moments of start-up and of
# answer runs; after every kill the store file must still be a whole export
# whose counters agree. E2E_SEED repeats a sequence of moments.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1
ROUNDS=${E2E_ROUNDS:-25}
BUDGET=${E2E_BUDGET:-85}
SEED=${E2E_SEED:-$$}
RANDOM=$SEED
echo "seed $SEED"

e2e_start_x
e2e_quick_profile 0 0 0
PREV="$E2E_TMP/prev.reg"
cp "$REG" "$PREV"

# To stderr, as it also ends command substitutions.
fail() {
    {
        echo "round $round: $*"
        echo "--- store file"; cat "$REG" 2>/dev/null || echo "(missing)"
        echo "--- program output"; cat "$E2E_TMP/out.log" 2>/dev/null || true
    } >&2
    exit 1
}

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
    mode=$((round % 3))
    [ "$round" = 1 ] && mode=first
    "$QUORVEL" >"$E2E_TMP/out.log" 2>&1 &
    PID=$!
    E2E_PIDS=("$PID")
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

# The longest round takes about 9 s.
required=$((BUDGET / 9 < ROUNDS ? BUDGET / 9 : ROUNDS))
[ "$round" -ge "$required" ] || { echo "only $round rounds within ${BUDGET}s"; exit 1; }
[ "$requests" -ge 1 ] && [ "$answers" -ge 1 ] || { echo "no answer run was counted"; exit 1; }
echo "crash safety: $round kills, store whole every time; Requests=$requests AY+AN=$answers ($counted_runs rounds counted an answer)"
