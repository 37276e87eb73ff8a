# A change of the system clock while Vistrel runs, and the moments of the wall clock that Vistrel waits for: the rests
# follow the clock's new time, and a timed pause ends at its end.

e2e_a_clock_set_forward_brings_a_rest_to_its_new_time() {
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    schedule add-rest 13:00:00 1 >/dev/null
    start_vistrel_shown_at 10:00:00
    local moved=$(date +%s)
    set_vistrel_clock 12:59:52 "$moved"
    tell_clock_set
    check "the rest comes after the clock is set forward" probe wait-title "定时提醒" 20000
    local late=$(($(date +%s%N) / 1000000 - (moved + 8) * 1000))
    check "at the clock's new time (${late} ms)" within "$late" -100 1000
    screenshot clock-change-rest
}

# The pause chosen from the tray ends by itself: the clock is moved to shortly before its end, which Vistrel is told
# of, and the schedule runs again once the end has come, not when the clock moved.
e2e_a_timed_pause_ends_by_itself_at_its_end() {
    set_setting RestMode 2
    schedule add-rest 13:00:00 5 >/dev/null
    start_tray_host
    start_vistrel_shown_at 10:00:00
    wait_until 30 tray_icon_center >/dev/null || abandon "the tray icon was not docked"
    local next="下次休息 13:00:00（5 分钟）"
    wait_for "$next" 10 status_line || abandon "the status line does not show the next rest"
    local before=$(date +%s)
    choose_from_tray_submenu 3 1  # 30 minutes
    local chosen=$(date +%s)
    check "paused for half an hour" grep -qx "暂停至 10:3[0-9]" <<<"$(status_line)"
    # The pause ends half an hour after it was chosen, between the moments before and chosen: the clock is moved to
    # 15 s before the latest end it can have.
    move_vistrel_clock $((1800 - 15 - ($(date +%s) - chosen)))
    local moved=$(date +%s)
    tell_clock_set
    check "still paused just before its end" grep -q "^暂停至 " <<<"$(status_line)"
    check "the schedule runs again at the pause's end" wait_for "$next" 30 status_line
    local after=$(($(date +%s) - moved))
    check "at its end, not when the clock moved (${after} s after)" within $after $((15 - (chosen - before) - 1)) 30
    screenshot timed-pause-ended
}
