# SPDX-License-Identifier: MIT
# The program with a real screen reader (Orca, speech-dispatcher writing what
# it would speak to a file), driven by the keyboard alone as a blind user
# drives it, in Russian and in English: the window announced, the answer
# spoken exactly once per run and nothing at the spinner's ticks, the
# reader's "where am I" (keypad Enter) not taken for Enter, every control
# reached by Tab in order, the first session's main window seen as showing,
# the information window opened and read. Run one at a time: only one Orca
# of a user can run.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_desktop.sh"
source "$(dirname "$0")/e2e_bus.sh"
source "$(dirname "$0")/e2e_reader.sh"
QUORVEL=$1

# Utterances, without the reader's echo of the keys.
said() { grep -vxE '(tab|left tab|return|space|escape|down|enter) ?' || true; }

heard() { e2e_hear "$@" | said; }

expect_said() {
    local text=$1 lines=$2
    grep -qxF -- "$text" <<<"$lines" || fail "'$text' not said; heard:"$'\n'"$lines"
}

# Waits until the store has counted the run's answer: "AY+AN" reaches $1.
wait_answer() {
    e2e_wait "[ \"\$(( \$(e2e_value AY) + \$(e2e_value AN) ))\" = $1 ]" 60 2>/dev/null ||
        fail "no answer counted"
}

# The answer the store counted last, with AY and AN at $1 and $2 before the run.
counted_answer() {
    local yes=$1 no=$2
    if [ "$(e2e_value AY)" = $((yes + 1)) ] && [ "$(e2e_value AN)" = "$no" ]; then
        echo "$3"
    elif [ "$(e2e_value AN)" = $((no + 1)) ] && [ "$(e2e_value AY)" = "$yes" ]; then
        echo "$4"
    else
        fail "store has AY=$(e2e_value AY) AN=$(e2e_value AN) after a run from $yes/$no"
    fi
}

# The answer spoken exactly once since line $1 of the speech log, as the
# notification "$2: $3", and nothing spoken in the 3 s after (spinner ticks,
# question marks, gauge).
check_answer_spoken() {
    local from=$1 caption=$2 answer=$3 spoken count n
    e2e_wait "grep -qE '^notification ' <(e2e_heard_since $from)" 10 || fail "no answer spoken"
    sleep 1
    spoken=$(e2e_heard_since "$from" | grep -E "^notification " || true)
    count=$(grep -c . <<<"$spoken")
    [ "$count" = 1 ] || fail "answer spoken $count times:"$'\n'"$spoken"
    [ "$spoken" = "notification $caption: $answer." ] || fail "spoken '$spoken', store counted $answer"
    n=$(e2e_heard_count)
    sleep 3
    [ -z "$(e2e_heard_since "$n")" ] || fail "spoken while idle: $(e2e_heard_since "$n")"
}

# Tab round from the up-down control: each control named as a sighted user
# reads it, in order, and back to the start.
check_tab_round() {
    local interval=$1 step=$2; shift 2
    local expected lines=""
    for expected in "$@" "$step push button." "$interval $step spin button."; do
        lines=$(heard Tab)
        grep -qxF -- "$expected" <<<"$lines" || fail "Tab: '$expected' not said; heard:"$'\n'"$lines"
    done
}

# Tab until the reader says $1, wherever the focus stands.
tab_to() {
    local _
    for _ in 1 2 3 4 5 6; do
        grep -qxF "$1" <<<"$(heard Tab)" && return 0
    done
    fail "Tab never reached '$1'"
}

e2e_start_x
e2e_profile
e2e_start_a11y_bus
e2e_start_wm
e2e_start_reader || { E2E_PHASE="set-up"; fail "no screen reader"; }

E2E_PHASE="first session, English"
e2e_launch "$QUORVEL"
e2e_wait 'grep -qF "Localisation / Локализация dialog." "$SPEECH"' 30 || fail "dialog not announced"
e2e_wait 'grep -qxF "Russia." "$SPEECH"' 10 || fail "the country chosen is not read"
expect_said "Russian." "$(heard Tab)"
expect_said "notification English." "$(heard Down)"
lines=$(heard Return)
expect_said "Quorvel (1.0.0) frame." "$lines"
[ "$(e2e_value Lng)" = 1 ] || fail "Lng is '$(e2e_value Lng)'"
step=$(e2e_a11y tree "$PID" | awk -F'|' '$1 == "spin button" {print $4}')
# The first launch leaves the start button enabled at once.
n=$(e2e_heard_count)
e2e_key Return
wait_answer 1
answer=$(counted_answer 0 0 YES NO)
check_answer_spoken "$n" Answer "$answer"
# The reader's flat review of the window, top to bottom.
review=$(heard Insert+KP_Home; for _ in 1 2 3 4 5; do heard KP_Page_Up; done)
for expected in "Spinner $step Calculation step, ms START Info Quit" "Answer:" "$answer"; do
    grep -qxF -- "$expected" <<<"$review" || fail "review lacks '$expected':"$'\n'"$review"
done
check_tab_round "Calculation step, ms" "$step" "START push button." "Info push button." \
    "Quit push button." "Spinner push button."
echo "$E2E_PHASE: dialog read, answer '$answer' spoken once, review and Tab order right"
e2e_terminate >"$E2E_TMP/why" || fail "$(cat "$E2E_TMP/why")"

E2E_PHASE="Russian"
e2e_quick_profile 4 2 2
e2e_launch "$QUORVEL"
e2e_wait 'grep -qxF "Шаг расчёта, мс 44 spin button." "$SPEECH"' 30 || fail "main window not announced"
grep -qxF "Quorvel (1.0.0) frame." "$SPEECH" || fail "window title not said"
e2e_wait 'grep -qxF "push button|СТАРТ|||showing,enabled" <<<"$(e2e_a11y tree "$PID" 2>/dev/null)"' 10 ||
    fail "start button not enabled"
# "Where am I" is the reader's: it reads the focus and starts no run.
expect_said "spin button Шаг расчёта, мс 44." "$(heard KP_Enter)"
sleep 1
[ "$(e2e_value Requests)" = 4 ] || fail "keypad Enter counted a request"
check_tab_round "Шаг расчёта, мс" 44 "СТАРТ push button." "Инфо push button." \
    "Выход push button." "Вертушка push button."
# Standing on the spinner, whose glyph turns every 444 ms: nothing is said.
expect_said "44 push button." "$(heard shift+Tab)"
expect_said "Вертушка push button." "$(heard shift+Tab)"
n=$(e2e_heard_count)
sleep 3
[ -z "$(e2e_heard_since "$n")" ] || fail "spoken on the spinner: $(e2e_heard_since "$n")"
tab_to "СТАРТ push button."
n=$(e2e_heard_count)
e2e_key space
wait_answer 5
answer=$(counted_answer 2 2 ДА НЕТ)
check_answer_spoken "$n" Ответ "$answer"
[ "$(e2e_value Requests)" = 5 ] || fail "Requests is $(e2e_value Requests) after one run"
# To the information button by Tab, wherever the focus stands.
tab_to "Инфо push button."
lines=$(heard Return)
# The window's title, its joke and texts, then the focused button.
grep -q "^Информация dialog ..." <<<"$lines" && grep -qF "Официальный сайт программы:" <<<"$lines" &&
    grep -qxF "Скрыть инфо push button." <<<"$lines" || fail "information window not read:"$'\n'"$lines"
e2e_wait '[[ "$(e2e_a11y windows "$PID" 2>/dev/null)" == *"dialog|Информация|"* ]]' 10 ||
    fail "no information window"
heard Escape >/dev/null
e2e_wait '[[ "$(e2e_a11y windows "$PID" 2>/dev/null)" != *"dialog|Информация|"* ]]' 10 ||
    fail "Escape did not close the information window"
echo "$E2E_PHASE: window read, keypad Enter left alone, answer '$answer' spoken once, Tab order right, information window read"
e2e_key Escape
e2e_wait '! kill -0 $PID 2>/dev/null' 15 || fail "Escape did not end the program"
wait "$PID" || fail "exit code $? after Escape"
echo "Escape: the program ended with exit code 0"
