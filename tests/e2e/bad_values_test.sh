# SPDX-License-Identifier: MIT
# Hand-edited, damaged or unwritable store files: the program starts, stays
# alive and responsive, shows the error box where a value cannot be used, and
# keeps every line it had no reason to rewrite. One fresh profile per row.
source "$(dirname "$0")/e2e_lib.sh"
QUORVEL=$1

# edit: NAME=DATA replaces that value's data; truncate / random / readonly
#   damage the whole file.
# first: the first window (main 494x249, loc = localisation dialog, box = an
#   error box before the main window).
# enter: count:N = a run starts and "Requests" becomes N without a box;
#   box = an error box appears instead.
# after: values the program must have rewritten.
ROWS='
requests_text   | Requests="12abc"        | main | count:1 |
lng_2           | Lng="2"                 | main | count:5 |
lng_minus_1     | Lng="-1"                | main | count:5 |
lng_text        | Lng="x"                 | main | count:5 |
onexit_50       | OnExit="50"             | main | count:5 | OnExit=48
autostart_0     | AutoStartInTray="0"     | main | count:5 | AutoStartInTray=52
skin_minus_3    | Skin="-3"               | main | count:5 |
d5_300          | d5="300"                | main | count:5 |
d10_255         | d10="255"               | main | count:5 |
d7_minus_20     | d7="-20"                | main | count:5 |
requests_dword  | Requests=dword:0000000c | main | box     |
truncated       | truncate                | main | count:5 |
random_bytes    | random                  | loc  | count:1 |
readonly_folder | readonly                | box  | box     |
'
# Written at every launch or by the run itself, so never compared.
BOOKKEEPING='Started LDay LMonth LYear LHr LMn LSc Requests AY AN'

COMMON='Location="Russia" Lng="0" Marker="65535" OnExit="48" AutoStartInTray="52" Requests="4" AY="2" AN="2" Skin="11"'
INIT='d1="0" d2="0" d3="0" d4="0" d5="0" d6="0" d7="0" d8="0" d9="0" d10="0" d11="0"'

# The section body with one value's data replaced ($1 = NAME=DATA or empty).
section() {
    local header=$1 pairs=$2 edit=$3 pair
    printf '[HKEY_CURRENT_USER\\SOFTWARE\\Quorvel\\%s]\r\n' "$header"
    for pair in $pairs; do
        [ "${pair%%=*}" = "${edit%%=*}" ] && pair=$edit
        printf '"%s"=%s\r\n' "${pair%%=*}" "${pair#*=}"
    done
}

main_window() {
    local w
    for w in $(e2e_visible); do
        xdotool getwindowgeometry "$w" 2>/dev/null | grep -q 'Geometry: 494x249' && { echo "$w"; return; }
    done
}

# Presses Enter on the main window until condition $1 holds (15 s at most).
press_until() {
    local deadline=$((SECONDS + 15))
    while [ $SECONDS -lt $deadline ]; do
        xdotool windowfocus --sync "$WID" key Return
        e2e_wait "$1" 1 && return 0
    done
    return 1
}

alive() { kill -0 "$PID" 2>/dev/null || fail "program ended: $(tail -n 3 "$E2E_TMP/out.log")"; }

# Lines of the old file that must still stand, verbatim, in the new one.
kept_lines() {
    local skip=" $BOOKKEEPING $1 " line name
    tr -d '\r' <"$E2E_TMP/before.reg" | while IFS= read -r line || [ -n "$line" ]; do
        [ -z "$line" ] && continue
        name=$(sed -nE 's/^"([^"]*)"=.*/\1/p' <<<"$line")
        [ -n "$name" ] && [[ "$skip" == *" $name "* ]] && continue
        printf '%s\n' "$line"
    done
}

AS_NOBODY=()

e2e_start_x
passed=0
skipped=0
while IFS='|' read -r row edit first enter after; do
    row=$(e2e_trim "$row"); edit=$(e2e_trim "$edit"); first=$(e2e_trim "$first")
    enter=$(e2e_trim "$enter"); after=$(e2e_trim "$after")
    [ -z "$row" ] && continue
    E2E_PHASE=$row
    rm -rf "$E2E_TMP/home" "$E2E_TMP/run"
    e2e_profile
    AS_NOBODY=()

    valid=$'Windows Registry Editor Version 5.00\r\n\r\n'"$(section Common "$COMMON" "$edit")"$'\r\n\r\n'"$(section Init "$INIT" "$edit")"$'\r\n'
    case $edit in
    truncate) # cut in the middle of the last line of "Common"
        printf '%s"Skin"="' "${valid%%'"Skin"="11"'*}" >"$REG" ;;
    random) head -c 2048 /dev/urandom >"$REG" ;;
    *) printf '%s' "$valid" >"$REG" ;;
    esac
    cp "$REG" "$E2E_TMP/before.reg"
    if [ "$edit" = readonly ]; then
        if ! e2e_prepare_nobody "$QUORVEL"; then
            echo "$row: SKIPPED (running as root without a usable 'nobody' account)"
            skipped=$((skipped + 1))
            continue
        fi
        chmod 555 "$XDG_CONFIG_HOME/quorvel"
    fi

    E2E_PIDS=()
    e2e_launch "${AS_NOBODY[@]}" "$QUORVEL"
    e2e_wait '[ -n "$(e2e_visible)" ]' 20 || fail "no window within 20 s"
    case $first in
    main) e2e_wait '[ -n "$(main_window)" ]' 10 || fail "no 494x249 main window" ;;
    loc)
        e2e_wait '[ "$(xdotool getwindowname "$(e2e_visible | head -n1)")" = "Localisation / Локализация" ]' 10 ||
            fail "no localisation dialog"
        xdotool windowfocus --sync "$(e2e_visible | head -n1)" key Return
        e2e_wait '[ -n "$(main_window)" ]' 10 || fail "no main window after the localisation dialog" ;;
    box)
        e2e_wait '[ -n "$(e2e_error_box)" ]' 10 || fail "no error box at start"
        [ -z "$(main_window)" ] || fail "main window shown under the start-up error box"
        xdotool windowfocus --sync "$(e2e_error_box)" key Return
        e2e_wait '[ -n "$(main_window)" ] && [ -z "$(e2e_error_box)" ]' 10 ||
            fail "no main window after the start-up error box" ;;
    esac
    sleep 2
    alive
    [ -z "$(e2e_error_box)" ] || fail "unexpected error box '$(xdotool getwindowname "$(e2e_error_box)")'"

    # Enter until the start button takes it (the index display may still run).
    WID=$(main_window)
    case $enter in
    count:*)
        want=${enter#count:}
        press_until '[ "$(e2e_value Requests)" = "$want" ] || [ -n "$(e2e_error_box)" ]' ||
            fail "Requests is '$(e2e_value Requests)', not $want, after Enter"
        [ -z "$(e2e_error_box)" ] || fail "error box '$(xdotool getwindowname "$(e2e_error_box)")' on Enter" ;;
    box)
        press_until '[ -n "$(e2e_error_box)" ]' ||
            fail "no error box on Enter"
        box=$(e2e_error_box)
        echo "$row: error box '$(xdotool getwindowname "$box")' on Enter"
        xdotool windowfocus --sync "$box" key Return
        e2e_wait '[ -z "$(e2e_error_box)" ]' 5 || fail "error box does not close" ;;
    esac
    alive
    [ -n "$(main_window)" ] || fail "main window gone"

    for pair in $after; do
        [ "$(e2e_value "${pair%%=*}")" = "${pair#*=}" ] ||
            fail "\"${pair%%=*}\" is '$(e2e_value "${pair%%=*}")', expected '${pair#*=}'"
    done
    kept=0
    case $edit in
    random)
        aside=("$XDG_CONFIG_HOME"/quorvel/registry.reg.broken-*)
        [ "${#aside[@]}" = 1 ] && [ -e "${aside[0]}" ] || fail "broken file not moved aside once: ${aside[*]}"
        cmp -s "${aside[0]}" "$E2E_TMP/before.reg" || fail "moved-aside file differs from the original"
        [ "$(head -n1 "$REG" | tr -d '\r')" = "Windows Registry Editor Version 5.00" ] || fail "new file is no export" ;;
    readonly)
        cmp -s "$REG" "$E2E_TMP/before.reg" || fail "file in the read-only folder changed"
        [ "$(ls -A "$XDG_CONFIG_HOME/quorvel")" = registry.reg ] || fail "files appeared: $(ls -A "$XDG_CONFIG_HOME/quorvel")" ;;
    *)
        while IFS= read -r line; do
            tr -d '\r' <"$REG" | grep -qxF -- "$line" || fail "line lost or changed: $line"
            kept=$((kept + 1))
        done < <(kept_lines "$(for pair in $after; do printf '%s ' "${pair%%=*}"; done)") ;;
    esac
    kill -9 "$PID"
    wait "$PID" 2>/dev/null || true
    E2E_PIDS=()
    [ "$edit" = readonly ] && chmod 755 "$XDG_CONFIG_HOME/quorvel"
    echo "$row: ok ($kept lines kept)"
    passed=$((passed + 1))
done <<<"$ROWS"
echo "bad values: $passed rows passed, $skipped skipped"
