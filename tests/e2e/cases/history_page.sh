# The history page: the record of rests written beside the data file is shown as today's figures, a fortnight's chart
# and the last rests; its button opens the record with the program Windows has for .csv files.

record_file() { echo "$(dirname "$(data_file)")/history.csv"; }

# One row of the record: DAYS-AGO HH:MM MINUTES OUTCOME; rests that ran have their start and end.
record_row() {
    local due start='' end=''
    due="$(date -d "$1 days ago" +%F) $2:00"
    case $4 in
    rested | worked | ended)
        start=$due
        end="$(date -d "$due $3 minutes" '+%F %T')"
        ;;
    esac
    printf '%s,%s,%s,%s,0,1,%s\r\n' "$due" "$start" "$end" "$3" "$4"
}

# A fortnight of varied rests, in the order they were written, as the program writes them (UTF-8 with a byte-order
# mark, a header line); today: 2 rested (15 minutes), 1 worked through, 2 missed and 1 joined to another.
write_fortnight_record() {
    mkdir -p "$(dirname "$(record_file)")"
    {
        printf '\xEF\xBB\xBFdue,start,end,minutes,mode,compulsory,outcome\r\n'
        record_row 14 09:00 5 rested
        record_row 13 09:00 5 rested
        record_row 13 10:00 5 rested
        record_row 13 11:00 10 worked
        record_row 9 14:00 5 worked
        record_row 9 15:00 5 rested
        record_row 7 14:00 5 paused
        record_row 4 16:00 5 rested
        record_row 4 17:00 5 rested
        record_row 4 18:00 5 rested
        record_row 4 19:00 5 worked
        record_row 1 09:00 5 asleep
        record_row 1 10:00 5 ended
        record_row 1 11:00 20 rested
        record_row 0 07:00 5 grace
        record_row 0 08:00 5 rested
        record_row 0 09:00 10 rested
        record_row 0 10:00 5 worked
        record_row 0 11:00 5 paused
        record_row 0 11:30 5 joined
    } >"$(record_file)"
}

# Every text the main window's program shows now, one a line.
shown_texts() { probe texts "$main_class"; }
shows_line() { shown_texts | grep -qxF "$1"; }
# Whether the hint of today's bar shows: today's date, its weekday, then the figures given.
shows_todays_hint() { shown_texts | grep "^$(date +%F) " | grep -qF "$1"; }

# Rests the pointer on today's bar of the chart. The chart has no window of its own: it lies on the page between
# today's line and the list, as wide as today's line, and today's is its last column; the middle of the height
# between them lies within a bar of the fortnight's largest count, which today's is.
hover_over_todays_bar() { # today's line rect, list rect
    local right line_bottom list_top
    read -r _ _ right line_bottom <<<"$1"
    read -r _ list_top _ <<<"$2"
    xdotool mousemove "$((right - 12))" "$(((line_bottom + list_top) / 2))"
}

# Registers a stand-in program for .csv files: the probe, told to create a file named after the one it opens.
register_csv_stand_in() {
    local probe_path
    probe_path=$(winepath -w "$PROBE_EXE" | tr -d '\r')
    wine reg add 'HKCR\.csv' /ve /d VistrelRecordStandIn /f >/dev/null 2>&1 || abandon "cannot register .csv"
    wine reg add 'HKCR\VistrelRecordStandIn\shell\open\command' /ve /d "\"$probe_path\" touch \"%1.opened\"" /f \
        >/dev/null 2>&1 || abandon "cannot register the stand-in program"
}

# Opens the page by its tab and checks what it shows against the record written: today's line, the rests listed
# (the last first, each outcome in words) and the hint of today's bar; then photographs the page.
check_history_page() { # tab today's-line today's-hint-figures screenshot listed-texts...
    local tab=$1 today=$2 hint=$3 picture=$4
    shift 4
    click_tab "$tab"
    wait_until 10 shows_line "$today" || abandon "today's line does not show; shown: $(shown_texts | tr '\n' '|')"
    local line list text
    line=$(control_rect "$today") || abandon "no line of today shows"
    list=$(control_of VistrelListView 1 "$tab") || abandon "no list of rests shows"
    check "today's line shows the figures of the file" shows_line "$today"
    check "the last rest is listed" shows_line "$(date +%m-%d) 11:30"
    check "the first rest is listed" shows_line "$(date -d '14 days ago' +%m-%d) 09:00"
    for text; do
        check "the list shows $text" shows_line "$text"
    done
    hover_over_todays_bar "$line" "$list"
    check "today's bar shows its figures on hovering" wait_until 10 shows_todays_hint "$hint"
    screenshot "$picture"
}

e2e_history_page_shows_the_record_and_opens_it() {
    write_fortnight_record
    register_csv_stand_in
    start_vistrel_shown
    check_history_page "休息记录" "今天：应休息5次，已休息2次，继续工作1次，错过2次，共休息15分钟" \
        "：应休息5次，已休息2次，继续工作1次，错过2次" history-page-chinese \
        "20分钟" "已休息" "继续工作" "中途结束" "暂停时错过" "睡眠时错过" "开机时免除" "并入另一次"
    local opened
    opened="$(record_file).opened"
    click_middle "$(control_rect "打开记录文件")"
    check "the program for .csv files was started for the record" wait_until 15 test -e "$opened"
}

# A page left open over midnight turns to the new day by itself: today's figures start again from nothing.
e2e_history_page_turns_to_the_new_day_at_midnight() {
    write_fortnight_record
    schedule add-rest 13:00:00 5 >/dev/null
    start_vistrel_shown_at 23:00:00
    click_tab "休息记录"
    local today="今天：应休息5次，已休息2次，继续工作1次，错过2次，共休息15分钟"
    wait_until 10 shows_line "$today" || abandon "today's line does not show; shown: $(shown_texts | tr '\n' '|')"
    set_vistrel_clock 23:59:50 "$(date +%s)"
    tell_clock_set
    check "today's figures until midnight" shows_line "$today"
    check "a new day's figures from midnight" \
        wait_until 30 shows_line "今天：应休息0次，已休息0次，继续工作0次，错过0次，共休息0分钟"
    screenshot history-page-new-day
}

e2e_history_page_in_english() {
    use_display_language en_US.UTF-8
    write_fortnight_record
    start_vistrel_shown
    check_history_page "History" "Today: 5 rests due, 2 rested, 1 worked through, 2 missed, 15 minutes rested" \
        ": 5 rests due, 2 rested, 1 worked through, 2 missed" history-page-english \
        "20 min" "Rested" "Worked through" "Cut short" "Missed: paused" "Missed: asleep" "Missed: just started" \
        "Joined another"
    check "no Chinese word shows" equals "$(shown_texts | chinese_lines | grep -vxF "中文")" ""
}
