# The record of rests: history.csv beside the data file gets one row per rest once its fate is known, read back here
# as a user's spreadsheet would read it.

# Seconds from writing a rest to its time. The data file is read at start: a rest due before wine has started Vistrel
# is never given, so the cases leave it room on a busy machine.
readonly start_room=40

# Adds a one-minute rest due in so many seconds; prints its due time in seconds since the epoch.
add_rest_in() {
    local due=$(($(date +%s) + $1))
    schedule add-rest "$(date -d "@$due" +%H:%M:%S)" 1 >/dev/null
    echo "$due"
}

# The rest dialog of a rest that is not compulsory, in dialog mode, shows at its time.
wait_for_rest_dialog() { # due-epoch
    probe wait-title "定时提醒" "$(ms_until $(($1 + 10)))" >/dev/null || abandon "the rest dialog did not show"
}

e2e_record_a_rest_left_alone_is_rested() {
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    local due
    due=$(add_rest_in $start_room)
    start_vistrel_shown
    wait_for_rest_dialog "$due"
    check "no row before the rest's end" equals "$(record_of "$due")" ""
    check "at its end the row says rested" wait_for "1,0,0,rested" 75 record_of "$due"
    check "the file opens with the byte-order mark and the header" \
        equals "$(head -1 "$(history_file)" | tr -d '\r')" $'\xEF\xBB\xBFdue,start,end,minutes,mode,compulsory,outcome'
    local start end
    IFS=, read -r start end <<<"$(tr -d '\r' <"$(history_file)" | awk -F, 'NR == 2 { print $2 "," $3 }')"
    start=$(date -d "$start" +%s) end=$(date -d "$end" +%s)
    check "it began at its due time (late by $((start - due)) s on a busy machine)" within $((start - due)) 0 10
    check "and ended a minute later" equals $((end - start)) 60
    local day
    day=$(date -d "@$due" +%Y-%m-%d)
    check "the schedule tool sums up its day from the file: 1 due, 1 rested, 1 minute" equals \
        "$(wine "$SCHEDULE_EXE" history "Z:$(history_file)" --days 2 2>/dev/null | tr -d '\r' | grep "^$day")" \
        "$day"$'\t1\t1\t0\t0\t1'
}

e2e_record_a_rest_typed_through_is_worked() {
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    local due
    due=$(add_rest_in $start_room)
    start_vistrel_ready
    wait_for_rest_dialog "$due"
    # Input in a rest's first seconds is the user letting go of the keyboard: type once they have passed.
    wait_until 20 [ "$(date +%s)" -ge $((due + 7)) ]
    local rect
    rect=$(probe shown-rect VistrelForm) || abandon "the rest dialog has gone"
    local left top right bottom
    read -r left top right bottom <<<"$rect"
    xdotool mousemove $(((left + right) / 2)) $(((top + bottom) / 2)) type --delay 50 "working"
    check "at its end the row says worked" wait_for "1,0,0,worked" 75 record_of "$due"
}

e2e_record_a_rest_due_while_paused_is_paused() {
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    local due
    due=$(add_rest_in $start_room)
    start_tray_host
    start_vistrel_shown
    choose_from_tray_menu 2
    check "paused before the rest is due" [ "$(date +%s)" -lt "$due" ]
    wait_until 60 [ "$(date +%s)" -gt "$due" ]
    check "no row while paused" equals "$(record_of "$due")" ""
    choose_from_tray_menu 2
    check "the resume writes its row: paused" wait_for "1,0,0,paused" 10 record_of "$due"
    check "with neither start nor end" equals \
        "$(tr -d '\r' <"$(history_file)" | awk -F, 'NR == 2 { print $2 "," $3 }')" ","
}

e2e_record_a_compulsory_rest_cut_by_the_end_of_the_session_is_ended() {
    start_stand_in_shell
    local due
    due=$(add_rest_in $start_room)
    start_vistrel_shown
    wait_for "$shell_hidden" $((start_room + 20)) shell_state || abandon "the compulsory rest did not begin"
    probe send "$main_class" 0x16 1 0 >/dev/null  # WM_ENDSESSION: the session really ends
    check "its row says ended (screen-saver mode, compulsory)" wait_for "1,2,1,ended" 5 record_of "$due"
}

e2e_record_a_compulsory_rest_cut_by_a_kill_is_ended_at_the_next_start() {
    start_stand_in_shell
    local due
    due=$(add_rest_in $start_room)
    start_vistrel_shown
    wait_for "$shell_hidden" $((start_room + 20)) shell_state || abandon "the compulsory rest did not begin"
    end_process "$vistrel_pid"
    wait_for 0 10 probe count "$main_class" || abandon "the killed copy's window stays"
    check "no row while it was under way" equals "$(record_of "$due")" ""
    start_vistrel_shown
    check "the next start records it as ended" wait_for "1,2,1,ended" 20 record_of "$due"
    check "without an end time" equals \
        "$(tr -d '\r' <"$(history_file)" | awk -F, 'NR == 2 { print $3 }')" ""
}

# Rows that cannot be written wait in the settings key as well, for the next start should the program end first.
rows_wait_in_settings() { setting RecordRowsWaiting >/dev/null; }

e2e_record_rows_waiting_for_a_file_held_open_are_written_at_the_next_start() {
    start_stand_in_shell
    mkdir -p "$(dirname "$(history_file)")"
    local held
    held=$(scratch_file .out)
    wine "$PROBE_EXE" hold "Z:$(history_file)" 600 >"$held" 2>/dev/null &
    local spreadsheet=$!
    background_pids+=($spreadsheet)
    wait_until 30 grep -q held "$held" || abandon "the record was not held open"
    local due
    due=$(add_rest_in $start_room)
    start_vistrel_shown
    wait_for "$shell_hidden" $((start_room + 20)) shell_state || abandon "the compulsory rest did not begin"
    probe send "$main_class" 0x16 1 0 >/dev/null  # WM_ENDSESSION: the rest is cut short, its row cannot be written
    check "the row waits in the settings key" wait_until 5 rows_wait_in_settings
    end_process "$vistrel_pid"
    wait_for 0 10 probe count "$main_class" || abandon "the ended copy's window stays"
    check "no row while the file is held" equals "$(record_of "$due")" ""
    end_process "$spreadsheet"
    start_vistrel_shown
    check "the next start writes the row that waited" wait_for "1,2,1,ended" 20 record_of "$due"
}
