# Vistrel in the user's language: English on a Windows that speaks English or any language but Chinese, and the
# language chosen on the settings page, which relabels the window at once.

readonly english_tabs=$'Rest times\nTimed tasks\nSettings\nHistory\nAbout'

# The captions of the main window's tabs, one a line.
tab_captions() {
    local tab
    for tab in "休息时间表" "定时任务表" "高级设置" "休息记录" "关于..." "Rest times" "Timed tasks" "Settings" "History" \
        "About"; do
        tab_rect "$tab" >/dev/null 2>&1 && echo "$tab"
    done
}

# Photographs the tray menu as it opens now; the menu is closed again. (Its items are drawn by the program and kept in
# its process, where the probe cannot read them: the in-process tests check their words.)
photograph_tray_menu() {
    open_tray_menu
    screenshot "$1"
    close_menu
}

# Every text Vistrel shows now that holds a Chinese character, but the name of Chinese in the choice of languages.
chinese_texts_shown() { probe texts "$main_class" | chinese_lines | grep -vxF "中文"; }

# Presses a button of the dialog with that title, and waits until it has gone.
answer_dialog() { # title button
    probe click "$1" "$2" || abandon "no button $2 in the dialog $1"
    wait_for no 5 shown_titled "$1" || abandon "the dialog $1 did not close"
}

# The task page's add button with an empty reminder: refused.
add_empty_reminder() { # page-caption button-caption
    click_tab "$1"
    click_middle "$(control_rect "$2")"
}

e2e_english_windows_speaks_english_in_tabs_tray_menu_and_quit_question() {
    use_display_language en_US.UTF-8
    start_tray_host
    start_vistrel_shown
    check "the tabs are in English" equals "$(tab_captions)" "$english_tabs"
    check "no Chinese character in the window" equals "$(chinese_texts_shown)" ""
    local page=0 caption
    while read -r caption; do
        click_tab "$caption"
        screenshot "english-main-window-page-$page"
        page=$((page + 1))
    done <<<"$english_tabs"

    photograph_tray_menu english-tray-menu-running
    choose_from_tray_menu 1
    check "hide window" wait_for "visible=0 iconic=0" 5 probe state "$main_class"
    photograph_tray_menu english-tray-menu-hidden
    choose_from_tray_menu 1
    check "show window" wait_for "visible=1 iconic=0" 5 probe state "$main_class"
    choose_from_tray_menu 2
    photograph_tray_menu english-tray-menu-paused
    screenshot english-button-paused
    choose_from_tray_menu 2

    choose_from_tray_menu 5
    check "the quit question, under the program's name" wait_for yes 5 shown_titled "Vistrel"
    check "it offers OK and Cancel" probe click "Vistrel" "Cancel"
    wait_for no 5 shown_titled "Vistrel"
    check "Cancel keeps it running" equals "$(probe count "$main_class")" 1
    choose_from_tray_menu 5
    wait_for yes 5 shown_titled "Vistrel" || abandon "the quit question did not come again"
    screenshot english-quit-question
    answer_dialog "Vistrel" "OK"
    check "OK ends the program" wait_for 0 10 probe count "$main_class"
}

e2e_english_refusal_and_rest_dialog() {
    use_display_language en_US.UTF-8
    set_setting CompulsoryRest 0
    set_setting RestMode 0
    local due=$(($(date +%s) + 40))  # room for wine to start on a busy machine
    schedule add-rest "$(date -d "@$due" +%H:%M:%S)" 1 >/dev/null
    start_vistrel_ready
    add_empty_reminder "Timed tasks" "Add"
    check "an empty reminder is refused, under the program's name" wait_for yes 5 shown_titled "Vistrel"
    check "no Chinese character in the refusal" equals "$(chinese_texts_shown)" ""
    screenshot english-refusal
    answer_dialog "Vistrel" "OK"
    check "the rest comes with its countdown" probe wait-title "Time for a rest" "$(ms_until $((due + 10)))"
    check "no Chinese character in the rest dialog" equals "$(chinese_texts_shown)" ""
    screenshot english-rest-dialog
}

# The combo box of the settings page that chooses the language: the one showing a language's name or "Automatic".
language_choice() {
    local name
    for name in "中文" "English" "Automatic" "自动"; do
        control_rect "$name" 2>/dev/null && return 0
    done
    return 1
}

e2e_a_language_chosen_on_the_settings_page_relabels_the_window_at_once() {
    start_tray_host
    start_vistrel_shown
    check "Chinese at first" equals "$(tab_captions)" $'休息时间表\n定时任务表\n高级设置\n休息记录\n关于...'
    click_tab "高级设置"
    local choice list left top right bottom
    choice=$(language_choice) || abandon "no choice of languages on the settings page"
    check "the choice follows the system" equals "$(control_rect "自动")" "$choice"
    # Chosen with the mouse from the open list, as a user does: the window is relabelled while the list closes.
    click_field "$choice"
    list=$(wait_until 5 probe shown-rect ComboLBox) || abandon "the list of languages did not open"
    screenshot language-choice-open
    read -r left top right bottom <<<"$list"
    click_at $(((left + right) / 2)) $((top + (bottom - top) * 5 / 6))  # the third of three items: English
    check "English is stored" wait_for 0x2 5 setting Language
    check "the tabs are in English at once" wait_for "$english_tabs" 5 tab_captions
    check "the settings page stays open" control_rect "Other settings" >/dev/null
    check "the choice shows English" equals "$(language_choice)" "$(control_rect "English")"
    check "no Chinese character in the window" equals "$(chinese_texts_shown)" ""
    screenshot language-chosen-english
    photograph_tray_menu language-chosen-english-tray-menu

    click_field "$(language_choice)"
    wait_until 5 probe shown-rect ComboLBox >/dev/null || abandon "the list of languages did not open again"
    xdotool key Up Return
    check "Chinese is stored" wait_for 0x1 5 setting Language
    check "the tabs are in Chinese again" wait_for $'休息时间表\n定时任务表\n高级设置\n休息记录\n关于...' 5 tab_captions
}

e2e_a_german_windows_falls_back_to_english() {
    use_display_language de_DE.UTF-8
    start_tray_host
    start_vistrel_shown
    check "the tabs are in English" equals "$(tab_captions)" "$english_tabs"
    local caption
    while read -r caption; do
        click_tab "$caption"
        check "no Chinese character on the page $caption" equals "$(chinese_texts_shown)" ""
    done <<<"$english_tabs"
    photograph_tray_menu german-windows-tray-menu
    add_empty_reminder "Timed tasks" "Add"
    wait_for yes 5 shown_titled "Vistrel" || abandon "the refusal did not show"
    check "no Chinese character in a message" equals "$(chinese_texts_shown)" ""
    answer_dialog "Vistrel" "OK"
    click_tab "Settings"
    check "the language is left to the system" equals "$(control_rect "Automatic")" "$(language_choice)"
    check "and nothing is stored for it" equals "$(setting Language)" ""
    screenshot german-windows-settings
}
