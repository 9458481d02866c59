# SPDX-License-Identifier: MIT
# The program as a screen reader meets it on the accessibility bus: the
# controls without words carry names in the window's language, the gauge and
# the up-down control give their values, the answer label announces the
# answer at the end of a run, the statistics window reads what the store
# holds, and SIGTERM with that window open ends the program cleanly.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_bus.sh"
QUORVEL=$1

start() {
    e2e_launch "$QUORVEL"
    e2e_wait '[ "$(e2e_a11y windows "$PID" 2>/dev/null)" = "frame|Quorvel (1.0.0)|494x249" ]' 20 ||
        fail "no main window on the accessibility bus"
}

tree() { e2e_a11y tree "$PID" "$@" 2>/dev/null || true; }

# The objects below the main window that a screen reader names: exact rows
# (role|name|description|value|states) in the language of the profile.
check_names() {
    local lng=$1 spinner=$2 interval=$3 progress=$4 answer=$5 offered=$6 rows row
    rows=$(tree)
    for row in "push button|$spinner|||showing,enabled" \
        "push button|44|$interval||showing,enabled" \
        "spin button|$interval|11-444|44|showing,enabled" \
        "progress bar|$progress||0|showing,enabled"; do
        grep -qxF "$row" <<<"$rows" || fail "Lng=$lng: no row '$row' in:"$'\n'"$rows"
    done
    grep -qE "^label\|[^|]*\|$answer\|" <<<"$rows" || fail "Lng=$lng: no label described '$answer'"
    # No showing control is left without a name, and the buttons offered
    # are the ones on screen.
    local unnamed buttons
    unnamed=$(grep -E '^(push button|spin button|progress bar)\|\|' <<<"$rows" || true)
    [ -z "$unnamed" ] || fail "Lng=$lng: controls without a name: $unnamed"
    # Frames, pictures and the text's shadow copy are decoration: not offered.
    local decoration
    decoration=$(grep -E '^(frame|filler)\|' <<<"$rows" || true)
    [ -z "$decoration" ] || fail "Lng=$lng: decoration offered: $decoration"
    buttons=$(grep -E '^push button\|.*\|showing,' <<<"$rows" | cut -d'|' -f2 | paste -sd ';')
    [ "$buttons" = "$offered" ] || fail "Lng=$lng: buttons offered are '$buttons', not '$offered'"
}

# Stored value of $1, or $2 when the store has none.
stored() {
    local v
    v=$(e2e_value "$1")
    echo "${v:-$2}"
}

e2e_start_x
e2e_quick_profile 4 2 2
e2e_start_a11y_bus

E2E_PHASE="Russian"
start
check_names 0 "Вертушка" "Шаг расчёта, мс" "Ход расчёта" "Ответ" \
    "СТАРТ;Выход;Инфо;Вертушка;44"
e2e_a11y_answer_run "$PID" >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
answer=$E2E_ANSWER
ay=$(e2e_value AY)
an=$(e2e_value AN)
grep -qE "^label\|$answer\|Ответ\|" <<<"$(tree)" || fail "answer label does not read '$answer'"
echo "$E2E_PHASE: names read, answer '$answer' announced"

E2E_PHASE="statistics"
WID=$(e2e_window_of "$PID")
for _ in $(seq 12); do
    xdotool mousemove --window "$WID" 73 220
    e2e_human_click 3
done
e2e_wait '[[ "$(e2e_a11y windows "$PID" 2>/dev/null)" == *"dialog|Инфо|275x344"* ]]' 10 ||
    fail "no statistics window after 12 right-clicks on the answer"
expected=(Установка: Запущен: Запусков: Запросов: "Ответов ДА:" "Ответов НЕТ:" "Маркер версии:"
    "Владелец копии:" Инициализатор: @ @ : : : :
    "$(stored FDay 00)" "$(stored FMonth 00)" "$(stored FYear 0000)"
    "$(stored FHr 00)" "$(stored FMn 00)" "$(stored FSc 00)"
    "$(stored LDay 00)" "$(stored LMonth 00)" "$(stored LYear 0000)"
    "$(stored LHr 00)" "$(stored LMn 00)" "$(stored LSc 00)"
    "$(stored Started 65535)" 5 "$ay" "$an" 65535 Фамилия Имя Отчество)
for i in $(seq 1 11); do expected+=("$(stored "d$i" 100)"); done
read_labels=$(tree Инфо | grep '^label|' | cut -d'|' -f2)
[ "$read_labels" = "$(printf '%s\n' "${expected[@]}")" ] ||
    fail "labels read:"$'\n'"$read_labels"$'\n'"expected:"$'\n'"$(printf '%s\n' "${expected[@]}")"
grep -qxF "push button|OK|||showing,enabled" <<<"$(tree Инфо)" || fail "no OK button"
echo "$E2E_PHASE: ${#expected[@]} labels read as stored"

e2e_terminate Requests=5 AY="$ay" AN="$an" >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"
echo "SIGTERM with the statistics window open: exit code 0"

E2E_PHASE="English"
sed -i 's/^"Lng"="0"/"Lng"="1"/' "$REG"
start
check_names 1 "Spinner" "Calculation step, ms" "Calculation progress" "Answer" \
    "START;Quit;Info;Spinner;44"
echo "$E2E_PHASE: names read"
