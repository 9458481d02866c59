# SPDX-License-Identifier: MIT
# A real screen reader for the legs of e2e_lib.sh, on the accessibility bus
# of e2e_bus.sh, and what it says. Sourcing defines functions only.

# A real screen reader (Orca) on the accessibility bus of e2e_start_a11y_bus,
# speaking through speech-dispatcher into $SPEECH, one utterance a line,
# which `fail` then shows. Waits until Orca has said it is on. Only one Orca
# of a user may run: these legs run one at a time (never "orca --replace",
# which ends every Orca of the user by name).
e2e_start_reader() {
    export GSETTINGS_BACKEND=memory XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    SPEECH="$E2E_TMP/speech.log"
    : >"$SPEECH"
    E2E_SHOW+=("$SPEECH")
    local conf="$XDG_CONFIG_HOME/speech-dispatcher"
    mkdir -p "$conf/modules"
    cat >"$conf/modules/speechlog.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >>$SPEECH"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ru" "MALE1" "ru"
CONF
    # Without an audio method it loads no module at all.
    cat >"$conf/speechd.conf" <<CONF
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "speechlog" "sd_generic" "speechlog.conf"
DefaultModule speechlog
CONF
    setsid speech-dispatcher -s -t 0 >"$E2E_TMP/speechd.log" 2>&1 &
    E2E_GROUPS+=("$!")
    # Orca writes its debug file only with --debug.
    LANG=C.UTF-8 setsid orca --debug --debug-file "$E2E_TMP/orca.debug" >"$E2E_TMP/orca.log" 2>&1 &
    E2E_GROUPS+=("$!")
    e2e_wait 'grep -q "Screen reader on" "$SPEECH"' 60 || { echo "the screen reader did not start"; return 1; }
}

# Lines spoken since line $1 of the speech log.
e2e_heard_since() {
    tail -n +"$(($1 + 1))" "$SPEECH"
}

# Number of lines spoken so far.
e2e_heard_count() {
    wc -l <"$SPEECH"
}

# A key as a user presses it, with the reader watching.
e2e_key() {
    xdotool key --clearmodifiers "$@"
}

# Presses keys ($@) and prints what the reader says in answer: everything
# until it has said something and then been quiet for a second (at most
# 20 s). The reader echoes keys, so something always comes.
e2e_hear() {
    local n size last=-1 still=0 deadline=$((SECONDS + 20))
    n=$(e2e_heard_count)
    e2e_key "$@"
    while [ $SECONDS -lt $deadline ]; do
        size=$(stat -c %s "$SPEECH")
        if [ "$(e2e_heard_count)" -gt "$n" ] && [ "$size" = "$last" ]; then
            still=$((still + 1))
            [ $still -ge 10 ] && break
        else
            still=0
        fi
        last=$size
        sleep 0.1
    done
    e2e_heard_since "$n"
}
