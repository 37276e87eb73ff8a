# Ways out of a compulsory rest other than its end: a crash and the end of the session bring the desktop back.

e2e_a_crash_during_a_rest_brings_the_desktop_back() {
    start_stand_in_shell 2
    schedule add-rest "$(time_in 20)" 1 >/dev/null
    start_vistrel_shown
    check "the rest hides every task bar and the desktop" wait_for "" 30 shown_shell_windows
    probe crash "$main_class"
    check "the crash shows them all again" wait_for "$shell_of_three_monitors" 10 shown_shell_windows
}

e2e_end_of_session_during_a_rest_brings_the_desktop_back() {
    start_stand_in_shell
    schedule add-rest "$(time_in 20)" 1 >/dev/null
    start_vistrel_shown
    check "the rest hides task bar and desktop" wait_for "$shell_hidden" 30 shell_state
    probe send "$main_class" 0x16 1 0 >/dev/null
    check "the session's end shows them again" wait_for "$shell_shown" 5 shell_state
}
