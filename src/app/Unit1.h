#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

#include "app/desktop_guard.h"
#include "app/engine_adapters.h"
#include "app/file_opener.h"
#include "app/rest_history_record.h"
#include "components/Zqbtn.h"
#include "components/Zqform.h"
#include "components/Zqhotkey.h"
#include "components/Zqmenu.h"
#include "components/Zqpagecontrol.h"
#include "components/Zqtrayicon.h"
#include "engine/schedule_file.h"
#include "engine/scheduler.h"
#include "engine/settings.h"
#include "engine/timetable.h"
#include "framework/form.h"
#include "framework/image_list.h"
#include "framework/menu.h"
#include "framework/static_text.h"
#include "framework/timer.h"
#include "lang/texts.h"
#include "win32/registry_store.h"
#include "win32/win32_busy_state.h"
#include "win32/win32_clock.h"
#include "win32/win32_desktop.h"
#include "win32/win32_executable_path.h"
#include "win32/win32_program_starter.h"
#include "win32/win32_user_input.h"

namespace vistrel::app {

/// The main window's class; a second copy finds the running one by it.
inline constexpr wchar_t kMainWindowClass[] = L"ZQ_VISTREL";
/// Posted by a second copy to wake the running one.
inline constexpr UINT kWakeMessage = WM_USER + 1;

class RestPage;
class TaskPage;
class SettingsPage;
class HistoryPage;
class AboutPage;
class TimetableChanges;
class TimetableMenu;

/// The main window: the skinned form with its pages, the tray icon and its menu, the pause button, and the
/// schedule it runs. It lives until the user confirms quitting from the tray menu.
class TForm1 : public TForm {
public:
    explicit TForm1(TComponent* owner);
    ~TForm1() override;

    // The components of the form, owned through the component tree.
    TzqForm* zqForm1 = nullptr;
    TzqPageControl* zqPageControl_main = nullptr;
    TTabSheet* TabSheet_rest = nullptr;
    TTabSheet* TabSheet_task = nullptr;
    TTabSheet* TabSheet_settings = nullptr;
    TTabSheet* TabSheet_history = nullptr;
    TTabSheet* TabSheet_about = nullptr;
    TTabSheet* TabSheet_testing = nullptr;  // the developer page, never shown
    TzqBtn* zqBtn_Ctl = nullptr;
    TStaticText* StaticText_state = nullptr;  // what the schedule is doing, beside the pause button
    TTimer* Timer1 = nullptr;
    TTimer* Timer_day = nullptr;
    TTimer* Timer_animate = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;
    TPopupMenu* TrayPopupMenu = nullptr;
    TMenuItem* Menu_change_window = nullptr;
    TMenuItem* Menu_run_or_pause = nullptr;
    TMenuItem* Menu_pause_for = nullptr;  // the submenu of pauses that end by themselves
    TMenuItem* Menu_rest_now = nullptr;
    TMenuItem* N5 = nullptr;
    TImageList* ImageList1 = nullptr;
    TzqHotKey* zqHotKey1 = nullptr;
    TzqTrayIcon* TrayIcon1 = nullptr;
    TzqMenu* zqMenu1 = nullptr;

    RestPage& rest_page() { return *rest_page_; }
    TaskPage& task_page() { return *task_page_; }
    SettingsPage& settings_page() { return *settings_page_; }
    HistoryPage& history_page() { return *history_page_; }
    AboutPage& about_page() { return *about_page_; }
    TimetableMenu& timetable_menu() { return *timetable_menu_; }
    TimetableChanges& timetable_changes() { return *timetable_changes_; }

    /// The words of everything the window shows, in the user's language.
    const Texts& texts() const { return texts_; }
    /// The timetables, the options, the schedule that runs them and the clock it reads.
    Schedule& schedule() { return schedule_; }
    Settings& settings() { return settings_; }
    Scheduler& scheduler() { return *scheduler_; }
    Clock& clock() { return clock_; }
    /// The record of rests: its file's path, and on_row to hear of each row recorded. Null when the system names no
    /// folder for the program's data.
    RestHistoryRecord* rest_history() { return rest_history_.get(); }

    /// Speaks the language the settings choose: the texts follow it and the window, its pages, its menus, the tray
    /// icon and the dialogs to come are relabelled at once; what is open stays open.
    void use_chosen_language();
    /// Puts every text of the window and of the components it uses in the user's language, in its font.
    void relabel();
    /// Minimises the window when it is shown, restores it when it is minimised.
    void window_restore();
    /// The window came back from the tray: the task page's pickers show now, the hot-key boxes the keys in force.
    void ApplicationRestore(TObject* sender);
    /// The pause/resume toggle.
    void change_run_or_pause(TObject* sender);
    /// A pause that ends by itself after minutes, or at the next local midnight when minutes is 0.
    void pause_for(std::uint16_t minutes);
    /// A rest now, as long as the timetable's next.
    void Menu_rest_nowClick(TObject* sender);
    /// Tray image, button picture, captions and hint after the running state; the show/hide caption.
    void update_run_state();
    /// What the schedule is doing, on the tray hint's second line and the status line.
    void show_schedule_state();
    void TrayPopupMenuPopup(TObject* sender);
    /// Quits after the user's confirmation.
    void N5Click(TObject* sender);
    void FormDestroy();

protected:
    void CreateParams(TCreateParams& params) override;
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    // The stored description: the form's own components with their stored values (each page makes its own).
    void create_components();
    void create_tray_menu();
    void create_pause_menu();
    void create_status_line();
    void create_pause_button();
    void create_hot_keys();
    void create_tray_icon();
    void create_menu_painter();
    void use_font(const std::wstring& name);
    // The engine on the form's timers, and the pages given what each works with.
    void create_engine();
    void create_pages();
    void load_or_generate_schedule();
    /// Saves both timetables to the data file; a failure is shown with the file's path and the program goes on.
    void save_schedule();
    void restore_desktop();
    void report_error(const std::exception_ptr& error);

    Texts texts_;
    // Ports of the engine and of the settings store.
    Win32Clock clock_;
    Win32ProgramStarter programs_;
    Win32BusyState busy_;
    Win32UserInput user_input_;
    RegistryStore registry_;
    Win32ExecutablePath executable_;
    ShellFileOpener file_opener_;
    std::unique_ptr<Win32Desktop> desktop_;
    InfoDialogMessages messages_;
    std::unique_ptr<TrayIconPort> tray_port_;
    std::unique_ptr<DesktopGuard> desktop_guard_;
    std::unique_ptr<MainWindowEvents> scheduler_events_;
    std::unique_ptr<RestHistoryRecord> rest_history_;

    Settings settings_;
    SettingsStore settings_store_;
    Schedule schedule_;
    ScheduleFile data_file_;
    bool exit_confirmed_ = false;
    std::unique_ptr<Scheduler> scheduler_;

    std::unique_ptr<TimetableChanges> timetable_changes_;
    std::unique_ptr<RestPage> rest_page_;
    std::unique_ptr<TaskPage> task_page_;
    std::unique_ptr<SettingsPage> settings_page_;
    std::unique_ptr<HistoryPage> history_page_;
    std::unique_ptr<AboutPage> about_page_;
    std::unique_ptr<TimetableMenu> timetable_menu_;
};

/// Runs the program proper: the main window and the message loop; an error escaping start-up is shown by the
/// application's error display. Returns the exit code.
int run_main_window();

}  // namespace vistrel::app
