#pragma once

#include <functional>
#include <utility>

#include "components/Zqhotkey.h"
#include "components/Zqinfodlg.h"
#include "components/Zqtrayicon.h"
#include "engine/message_service.h"
#include "engine/scheduler_events.h"
#include "engine/settings.h"
#include "engine/tray_icon.h"
#include "framework/component.h"

namespace vistrel::app {

/// The engine's message service shown through the info dialog.
class InfoDialogMessages final : public MessageService {
public:
    explicit InfoDialogMessages(TzqInfoDlg& dialog) : dialog_(dialog) {}

    void SetPostShow(bool post_show) override { dialog_.PostShow = post_show; }
    int MessageDlg(std::string_view text, std::string_view caption, int type) override;
    void ShowMessage(std::string_view text) override;
    void CloseDialog() override { dialog_.CloseDialog(); }

private:
    TzqInfoDlg& dialog_;
};

/// The engine's tray icon: the form's TrayIcon1, while it exists.
class TrayIconPort final : public TrayIcon {
public:
    explicit TrayIconPort(TzqTrayIcon& tray) { tray_ = &tray; }

    void SetVisible(bool visible) override;
    void Minimize() override;

private:
    ComponentRef<TzqTrayIcon> tray_;
};

/// What the main window hears of the scheduler: a compulsory rest's begin and end for the desktop guard, each
/// change of what the tray hint and the status line show, and each new day.
class MainWindowEvents final : public SchedulerEvents {
public:
    MainWindowEvents(SchedulerEvents& desktop_guard,
                     std::function<void()> state_changed,
                     std::function<void()> day_changed)
        : desktop_guard_(desktop_guard),
          state_changed_(std::move(state_changed)),
          day_changed_(std::move(day_changed)) {}

    void rest_begin(const TimerEntry& entry) override { desktop_guard_.rest_begin(entry); }
    void rest_end() override { desktop_guard_.rest_end(); }
    void state_changed(const ScheduleState& /*state*/) override { state_changed_(); }
    void day_changed() override { day_changed_(); }

private:
    SchedulerEvents& desktop_guard_;
    std::function<void()> state_changed_;
    std::function<void()> day_changed_;
};

/// The settings' two hot-key items: the items of the form's zqHotKey1.
class HotKeyPort final : public HotKeyItems {
public:
    explicit HotKeyPort(TzqHotKey& hot_keys) : hot_keys_(hot_keys) {}

    void set_key_value(int item, std::uint16_t key_value) override;
    void activate(int item) override;

private:
    TzqHotKey& hot_keys_;
};

}  // namespace vistrel::app
