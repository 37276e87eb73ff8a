# Rests that fit the user's day: held while another program has the whole screen, pauses that end by themselves, a
# rest on demand, and what the schedule is doing on the status line.

# "hh:mm" so many seconds from now.
minute_in() { date -d "@$(($(date +%s) + $1))" +%H:%M; }

e2e_a_full_screen_window_holds_a_rest_and_closing_it_gives_the_rest() {
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    local due=$(($(date +%s) + 60))  # room for wine to start on a busy machine
    local joining=$((due + 10))
    schedule add-rest "$(date -d "@$due" +%H:%M:%S)" 1 >/dev/null
    schedule add-rest "$(date -d "@$joining" +%H:%M:%S)" 1 >/dev/null
    start_vistrel_ready
    start_full_screen_program
    check "full screen before the rest is due" [ "$(date +%s)" -lt $due ]
    check "no rest while the window has the whole screen" \
        [ "$(probe wait-title "定时提醒" "$(ms_until $((due + 5)))"; echo $?)" = 1 ]
    check "the next rest, due while the first waits, joins it" wait_for "1,0,0,joined" 20 record_of "$joining"
    check "the status line tells the rest waits" equals "$(status_line)" "休息已推迟（全屏）"
    # The full-screen window covers Vistrel's: raised for the picture, the keyboard left where it is.
    probe raise "$main_class"
    check "the full screen keeps the keyboard" equals "$(foreground_class)" FullScreenProgram
    screenshot status-line-rest-held "$(probe rect "$main_class")"
    local closed=$(($(date +%s%N) / 1000000))
    xdotool key Escape
    wait_until 10 probe wait-title "定时提醒" 200 || abandon "the rest did not come after the full screen closed"
    local late=$(($(date +%s%N) / 1000000 - closed))
    check "the rest comes within 5 s of closing the full screen (${late} ms)" within "$late" 0 5000
    check "at its end the record keeps it rested" wait_for "1,0,0,rested" 75 record_of "$due"
    local begun
    begun=$(tr -d '\r' <"$(history_file)" |
        awk -F, -v due="$(date -d "@$due" "+%Y-%m-%d %H:%M:%S")" '$1 == due { print $2 }')
    check "with its start when the full screen closed, after its time" \
        within "$(($(date -d "$begun" +%s%3N) - closed))" -1000 5000
}

e2e_a_held_compulsory_rest_is_warned_when_the_full_screen_closes_and_begins_a_minute_later() {
    start_stand_in_shell
    set_setting CompulsoryRest 1
    set_setting CompulsoryPremind 1
    local due=$(($(date +%s) + 100))  # its warning a minute before, with room for wine to start on a busy machine
    schedule add-rest "$(date -d "@$due" +%H:%M:%S)" 1 >/dev/null
    start_vistrel_shown
    start_full_screen_program
    check "full screen before the warning is due" [ "$(date +%s)" -lt $((due - 60)) ]
    wait_until 110 [ "$(date +%s)" -ge $((due + 5)) ]
    check "no warning while the window has the whole screen" equals "$(warning_shown && echo shown)" ""
    check "nor the rest: the task bar and desktop stay" equals "$(shell_state)" "$shell_shown"
    local closed=$(($(date +%s%N) / 1000000))
    xdotool key Escape
    wait_until 10 warning_shown || abandon "no warning after the full screen closed"
    local warned=$(($(date +%s%N) / 1000000))
    check "the warning comes within 5 s of closing the full screen ($((warned - closed)) ms)" \
        within $((warned - closed)) 0 5000
    wait_for "$shell_hidden" 75 shell_state || abandon "the compulsory rest did not begin after its warning"
    local begun=$(($(date +%s%N) / 1000000))
    check "the rest begins a minute after the warning ($((begun - warned)) ms)" within $((begun - warned)) 58000 66000
}

e2e_timed_pauses_from_the_tray_menu_show_their_end_and_resume_ends_them() {
    set_setting RestMode 2
    local rest
    rest=$(time_in 7200)
    schedule add-rest "$rest" 5 >/dev/null
    start_vistrel_ready
    local next="下次休息 $rest（5 分钟）"
    check "running: the next rest" wait_for "$next" 10 status_line
    screenshot status-line-next-rest
    photograph_tray_hint tray-hint-next-rest

    local before after
    before=$(minute_in 1800)
    choose_from_tray_submenu 3 1 tray-submenu-pause
    after=$(minute_in 1800)
    check "30 minutes: paused until half an hour from now" \
        grep -qxF -e "暂停至 $before" -e "暂停至 $after" <<<"$(status_line)"
    screenshot status-line-paused-until
    photograph_tray_hint tray-hint-paused-until
    choose_from_tray_menu 2
    check "resume ends the timed pause" wait_for "$next" 5 status_line

    before=$(minute_in 7200)
    choose_from_tray_submenu 3 3
    after=$(minute_in 7200)
    check "2 hours" grep -qxF -e "暂停至 $before" -e "暂停至 $after" <<<"$(status_line)"
    choose_from_tray_menu 2
    check "resumed again" wait_for "$next" 5 status_line

    choose_from_tray_submenu 3 4
    check "until tomorrow: paused until midnight" wait_for "暂停至 00:00" 5 status_line
    choose_from_tray_menu 2
    choose_from_tray_menu 2
    check "the open-ended pause" wait_for "已暂停" 5 status_line
    screenshot status-line-paused
    choose_from_tray_menu 2
    check "and its resume" wait_for "$next" 5 status_line
}

e2e_rest_now_hides_every_task_bar_for_its_length_and_brings_them_back() {
    set_setting RestMode 2
    local rest
    rest=$(time_in 7200)
    schedule add-rest "$rest" 1 >/dev/null
    start_vistrel_ready
    # After the icon is docked: wine gives the icons to a window of the task bar's class when there is one.
    start_stand_in_shell 2
    check "the task bars of three monitors and the desktop show" \
        equals "$(shown_shell_windows)" "$shell_of_three_monitors"
    local asked=$(date +%s)
    choose_from_tray_menu 4
    check "rest now hides all of them" wait_for "" 5 shown_shell_windows
    check "the status line counts the rest down" equals "$(status_line)" "休息中，还剩 1 分钟"
    screenshot status-line-resting
    check "a minute later they show again" wait_for "$shell_of_three_monitors" 75 shown_shell_windows
    local length=$(($(date +%s) - asked))
    check "after the rest's minute (${length} s)" within "$length" 59 66
    check "the status line tells the next rest" wait_for "下次休息 $rest（1 分钟）" 5 status_line
}

e2e_english_tray_submenu_and_status_line() {
    use_display_language en_US.UTF-8
    local rest
    rest=$(time_in 7200)
    schedule add-rest "$rest" 5 >/dev/null
    start_vistrel_ready
    check "the next rest" wait_for "Next rest $rest (5 min)" 10 status_line
    local before after
    before=$(minute_in 3600)
    choose_from_tray_submenu 3 2 english-tray-submenu-pause
    after=$(minute_in 3600)
    check "1 hour: paused until an hour from now" \
        grep -qxF -e "Paused until $before" -e "Paused until $after" <<<"$(status_line)"
    screenshot english-status-line-paused-until
    photograph_tray_hint english-tray-hint-paused-until
    open_tray_menu
    screenshot english-tray-menu-timed-pause
    close_menu
}
