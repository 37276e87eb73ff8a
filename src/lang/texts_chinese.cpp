/*
 * Supplies the Simplified Chinese wording of every user-visible text as a table of (Text, string)
 * rows that is built when compiling, so nothing is looked up or assembled at run time. Other files
 * reach it only through chinese_texts(). Placeholders such as {0} and {1} are filled by argument
 * index when a caller formats a text, as system_message does with Text::system_error. A row may
 * therefore use them in any order: tool_left_out_entry puts the file name {1} before the count
 * {0}. Line breaks inside texts are CR LF pairs. In a Windows menu text an ampersand marks the
 * access key, as in 退出(&Q).
 */
#include "lang/text_table.h"

namespace vistrel {
namespace {

// Simplified Chinese: the program's first language. Blanks inside texts are part of them: the rows of the rest page
// are spaced with them.
constexpr TextTable kChinese{{
    {Text::language_name, "中文"},
    {Text::font_name, "宋体"},

    {Text::main_caption, "Vistrel"},
    {Text::frame_caption, "**Vistrel**"},
    {Text::tray_hint, "Vistrel"},
    {Text::tab_rest, "休息时间表"},
    {Text::tab_task, "定时任务表"},
    {Text::tab_settings, "高级设置"},
    {Text::tab_about, "关于..."},
    {Text::tab_history, "休息记录"},
    {Text::menu_show_window, "显示窗口"},
    {Text::menu_hide_window, "隐藏窗口"},
    {Text::menu_pause, "暂停运行"},
    {Text::menu_resume, "恢复运行"},
    {Text::menu_quit, "退出(&Q)"},
    {Text::menu_pause_for, "暂停一段时间"},
    {Text::menu_pause_30_minutes, "30 分钟"},
    {Text::menu_pause_1_hour, "1 小时"},
    {Text::menu_pause_2_hours, "2 小时"},
    {Text::menu_pause_until_tomorrow, "到明天"},
    {Text::menu_rest_now, "现在休息"},
    {Text::hint_running, "当前处于运行状态，点击这里暂停程序运行"},
    {Text::hint_paused, "当前处于暂停状态，点击这里开始运行"},
    {Text::message_quit_question, "您确定要退出'Vistrel'吗？"},

    {Text::state_next_rest, "下次休息 {0}（{1} 分钟）"},
    {Text::state_paused, "已暂停"},
    {Text::state_paused_until, "暂停至 {0}"},
    {Text::state_rest_held, "休息已推迟（全屏）"},
    {Text::state_resting, "休息中，还剩 {0} 分钟"},

    {Text::menu_refresh, "刷新"},
    {Text::menu_delete, "删除"},
    {Text::menu_delete_all, "全部删除"},
    {Text::message_clear_question, "是否清空该列表？"},

    {Text::rest_standard, "标准"},
    {Text::rest_custom, "定制"},
    {Text::rest_from, "从"},
    {Text::rest_to, "到"},
    {Text::rest_every, "  每隔"},
    {Text::rest_minutes_then_rest, "分钟   休息"},
    {Text::rest_minutes, "分钟"},
    {Text::rest_generate, "确定"},
    {Text::rest_hours, "点"},
    {Text::rest_minutes_of_hour, "分"},
    {Text::rest_seconds_then_rest, "秒           休息"},
    {Text::rest_add, "添加"},
    {Text::rest_column_time, "时间"},
    {Text::rest_column_length, "休息时长（分钟）"},

    {Text::task_date, "执行日期"},
    {Text::task_every_day, "每天"},
    {Text::task_on_date, "指定"},
    {Text::task_time, "执行时间"},
    {Text::task_type, "任务类型"},
    {Text::task_reminder, "消息提醒"},
    {Text::task_program, "执行外部应用程序"},
    {Text::task_message, "消息提醒内容"},
    {Text::task_program_settings, "外部应用程序启动设置"},
    {Text::task_path, "程序路径:"},
    {Text::task_arguments, "命令行参数:"},
    {Text::task_window, "启动方式:"},
    {Text::task_window_normal, "默认窗口"},
    {Text::task_window_maximized, "最大化"},
    {Text::task_window_minimized, "最小化"},
    {Text::task_window_hidden, "隐藏窗口"},
    {Text::task_add, "添加"},
    {Text::task_column_time, "时间"},
    {Text::task_column_task, "任务"},
    {Text::task_program_filter, "应用程序|*.exe"},
    {Text::task_row_reminder, "消息提醒：{0}"},
    {Text::task_row_program, "执行程序：{0}"},
    {Text::task_row_maximized, "(最大化窗口)"},
    {Text::task_row_minimized, "(最小化窗口)"},
    {Text::task_row_hidden, "(隐藏窗口)"},

    {Text::settings_rest_mode, "休息方式"},
    {Text::settings_mode_dialog, "对话框提醒"},
    {Text::settings_mode_monitor, "关闭显示器"},
    {Text::settings_mode_screen_saver, "启动屏幕保护程序"},
    {Text::settings_hot_keys, "热键设置"},
    {Text::settings_hot_key_window, "呼出窗口:"},
    {Text::settings_hot_key_screen_saver, "启动屏保:"},
    {Text::settings_save_hot_keys, "保存热键"},
    {Text::settings_other, "其他设置"},
    {Text::settings_compulsory, "以强制方式执行休息 "},
    {Text::settings_premind, "强制休息时提前一分钟预提醒"},
    {Text::settings_auto_run, "开机时自动运行本软件"},
    {Text::settings_auto_minimize, "启动时自动最小化窗口"},
    {Text::settings_hold_when_busy, "全屏或演示时推迟休息"},
    {Text::settings_grace_before, "电脑启动后"},
    {Text::settings_grace_after, "分钟内拒绝休息"},
    {Text::settings_language, "语言"},
    {Text::language_automatic, "自动"},

    {Text::about_notice, "版权声明"},
    {Text::about_field, "{0}：　{1}"},
    {Text::about_name, "软件名称"},
    {Text::about_version, "软件版本"},
    {Text::about_version_value, "Ver {0}"},
    {Text::about_type, "软件类型"},
    {Text::about_type_value, "免费软件"},
    {Text::about_released, "发布时间"},
    {Text::about_holder, "版权所有"},
    {Text::about_web, "网站地址"},
    {Text::about_mail, "电子邮箱"},
    {Text::about_messenger, "即时通讯"},
    {Text::about_messenger_value, "暂无"},
    {Text::about_brief, "简要说明"},
    // The closing box is drawn with full-width forms only: they are one em wide in every CJK font, where
    // box-drawing characters are not.
    {Text::about_description,
     "Vistrel 是一款集眼睛保护、定时提醒、定时关机和定时启动外部程序于一体的电脑守护软件。\r\n"
     "\r\n"
     "【为什么要按时休息】\r\n"
     "长时间盯着屏幕，眼睛容易疲劳、干涩，视力也会慢慢下降。可是人一忙起来，常常忘了休息，"
     "或者总想“再做一会儿”。Vistrel 的主要功能，就是在您设定的时间让您休息；选择强制方式后，"
     "休息期间无法继续使用电脑，休息不会再被忘记或推迟。\r\n"
     "\r\n"
     "【设置休息时间表】\r\n"
     "在“休息时间表”页中有两种方法：\r\n"
     "1. “标准”：填写上班的开始时间和结束时间、每隔多少分钟休息一次以及每次休息几分钟，"
     "点击“确定”，程序按这些数值算出全天的休息时间，列在下面的列表中。新算出的时间表替换原有的全部休息时间。"
     "休息时长必须小于间隔。\r\n"
     "2. “定制”：填写一个时间点（时、分、秒）和休息分钟数，点击“添加”。若该时间点已在列表中，"
     "则改为新的休息时长。双击列表中的一行，可以把它调入“定制”页修改。\r\n"
     "\r\n"
     "所有时间在更改后立即自动保存，无需另外保存。时间表保存在每个用户自己的数据文件"
     " %APPDATA%\\Tarnwick\\Vistrel\\Vistrel.dat 中，选项保存在注册表中。\r\n"
     "\r\n"
     "【删除休息时间】\r\n"
     "在列表上点击鼠标右键：“删除”删除选中的时间，“全部删除”在确认后清空列表，“刷新”重新显示列表。\r\n"
     "\r\n"
     "【定时提醒和定时启动程序】\r\n"
     "在“定时任务表”页中选择执行日期（“每天”，或“指定”某一天，只执行一次）和执行时间，再选择任务类型：\r\n"
     "· “消息提醒”：填写提醒内容，到时弹出提醒消息。\r\n"
     "· “执行外部应用程序”：填写程序路径（或点击“...”选择程序），需要时填写命令行参数，"
     "并选择启动方式（默认窗口、最大化、最小化或隐藏窗口），到时自动启动该程序。\r\n"
     "然后点击“添加”。同一时间只能有一个任务，新任务替换原有的任务；指定的日期和时间不能早于现在。"
     "双击列表中的任务可以调回编辑；删除任务同样使用右键菜单。\r\n"
     "\r\n"
     "【定时关机和重新启动】\r\n"
     "添加一个“执行外部应用程序”任务，程序路径选择 Vistrel 本身（Vistrel.exe），命令行参数填写"
     " shutdown 即为定时关机，填写 reset 即为定时重新启动。\r\n"
     "\r\n"
     "【休息方式】\r\n"
     "在“高级设置”页中可以选择三种休息方式：\r\n"
     "· 对话框提醒：弹出带倒计时的提醒对话框；\r\n"
     "· 关闭显示器：休息期间关闭显示器；\r\n"
     "· 启动屏幕保护程序：休息期间运行屏幕保护程序。使用这种方式，需要先在 Windows 中设置好屏幕保护程序。\r\n"
     "该页还可以设置两个全局热键：呼出或隐藏本窗口（默认 Ctrl+Alt+Shift+F11）和启动屏幕保护程序"
     "（默认 Ctrl+Alt+Shift+F12），在框中按下新的组合键后点击“保存热键”生效。\r\n"
     "\r\n"
     "【启动方式】\r\n"
     "可以需要时手动运行 Vistrel，也可以勾选“开机时自动运行本软件”，随 Windows 一起启动。"
     "勾选“启动时自动最小化窗口”后，程序启动时只在任务栏通知区域显示图标，双击图标即可打开主窗口。"
     "“电脑启动后几分钟内拒绝休息”可以避免刚开机就被要求休息。\r\n"
     "\r\n"
     "【强制休息】\r\n"
     "勾选“以强制方式执行休息”后，休息期间任务栏、桌面和鼠标指针都会隐藏，电脑暂时不受您控制，"
     "直到休息时间过去才恢复。勾选“强制休息时提前一分钟预提醒”，程序会在强制休息开始前一分钟提醒您作好准备。\r\n"
     "\r\n"
     "【暂停和恢复】\r\n"
     "右键点击通知区域中的 Vistrel 图标，选择“暂停运行”可暂停全部休息和任务，选择“恢复运行”即可继续；"
     "主窗口上的按钮也能暂停和恢复。程序每次启动时都处于运行状态。\r\n"
     "\r\n"
     "【退出】\r\n"
     "右键点击通知区域中的 Vistrel 图标，选择“退出”并确认，即可退出程序。\r\n"
     "\r\n"
     "＋－－－－－－－－－－－－－－－－－－－＋\r\n"
     "｜　Ｔａｒｎｗｉｃｋ　２０２６年１２月　｜\r\n"
     "＋－－－－－－－－－－－－－－－－－－－＋"},

    {Text::history_today, "今天：应休息{0}次，已休息{1}次，继续工作{2}次，错过{3}次，共休息{4}分钟"},
    {Text::history_fortnight, "最近14天"},
    {Text::history_nothing_yet, "最近14天还没有休息记录"},
    {Text::history_rested, "已休息"},
    {Text::history_worked, "继续工作"},
    {Text::history_missed, "错过"},
    {Text::history_bar_hint, "{0}：应休息{1}次，已休息{2}次，继续工作{3}次，错过{4}次"},
    {Text::history_sunday, "日"},
    {Text::history_monday, "一"},
    {Text::history_tuesday, "二"},
    {Text::history_wednesday, "三"},
    {Text::history_thursday, "四"},
    {Text::history_friday, "五"},
    {Text::history_saturday, "六"},
    {Text::history_column_time, "时间"},
    {Text::history_column_length, "时长"},
    {Text::history_column_outcome, "结果"},
    {Text::history_minutes, "{0}分钟"},
    {Text::history_ended, "中途结束"},
    {Text::history_paused, "暂停时错过"},
    {Text::history_asleep, "睡眠时错过"},
    {Text::history_grace, "开机时免除"},
    {Text::history_joined, "并入另一次"},
    {Text::history_open_file, "打开记录文件"},
    {Text::history_no_file, "还没有休息记录：第一次休息之后才会写入“{0}”。"},
    {Text::history_cannot_open, "无法打开“{0}”：{1}"},

    {Text::notice_caption, "提示"},
    {Text::refusal_break_not_below_span, "休息时间小于时间间隔！"},
    {Text::refusal_reminder_empty, "请输入提醒内容！"},
    {Text::refusal_invalid_program_path, "无效的应用程序路径！"},
    {Text::refusal_time_expired, "您指定的时间已经过期！"},
    {Text::refusal_list_full, "列表已满（最多255项），请先删除一些项目！"},
    {Text::refusal_hot_key, "热键必须包含Ctrl键或Alt键，否则其他程序将无法使用这个键！"},
    {Text::refusal_unstorable_text, "输入的内容中有无法保存的字符！"},
    {Text::rest_dialog_caption, "定时提醒"},
    {Text::rest_dialog_text, "到了休息的时间了，请珍重身体！\r\n倒计时：{0}"},
    {Text::pre_reminder_text, "请作好准备，一分钟内将进入强制休息模式！"},
    {Text::reminder_caption, "消息提醒"},
    {Text::program_failed, "定时任务的应用程序无法启动：\r\n{0}\r\n{1}"},
    // These two have been shown in English from the start.
    {Text::file_cannot_read, "Can not read file: {0}\r\n{1}"},
    {Text::file_cannot_write, "Can not write file: {0}\r\n{1}"},
    {Text::file_damaged, "数据文件已损坏，无法读取，已改用标准休息时间表！\r\n{0}"},
    {Text::file_entries_left_out, "数据文件中有{0}项已损坏，已略去！\r\n{1}"},
    {Text::error_no_data_folder, "The folder for application data cannot be found."},
    {Text::error_unknown, "Unknown error"},
    {Text::system_error, "系统错误 {0}"},

    {Text::dialog_ok, "确定"},
    {Text::dialog_cancel, "取消"},
    {Text::dialog_abort, "终止"},
    {Text::dialog_retry, "重试"},
    {Text::dialog_ignore, "忽略"},
    {Text::dialog_yes, "是"},
    {Text::dialog_no, "否"},
    {Text::dialog_caption, "对话框"},
    {Text::frame_close, "关闭"},
    {Text::frame_maximize, "最大化"},
    {Text::frame_minimize, "最小化"},
    {Text::frame_restore, "恢复"},
    {Text::key_ctrl, "Ctrl"},
    {Text::key_alt, "Alt"},
    {Text::key_shift, "Shift"},
    {Text::key_win, "Win"},

    {Text::tool_try_help, "请参阅“vistrel-schedule --help”。"},
    {Text::tool_no_command, "没有给出命令"},
    {Text::tool_unknown_command, "未知的命令“{0}”"},
    {Text::tool_wrong_arguments, "“{0}”的参数个数不对"},
    {Text::tool_not_a_list, "列表只能是“rest”或“task”，不能是“{0}”"},
    {Text::tool_not_a_number, "{0}不是数字：“{1}”"},
    {Text::tool_out_of_range, "{0}超出范围（{1}-{2}）：{3}"},
    {Text::tool_invalid_time, "无效的时间“{0}”：应为 {1}"},
    {Text::tool_time_of_day, "HH:MM:SS"},
    {Text::tool_time_or_date_time, "HH:MM:SS 或 YYYY-MM-DD HH:MM:SS"},
    {Text::tool_entry_time, "HH:MM:SS、YYYY-MM-DD HH:MM:SS 或 YYYY-MM-DD"},
    {Text::tool_invalid_date, "“{0}”中的日期无效"},
    {Text::tool_date_out_of_range, "日期超出范围（1899-12-31 至 2119-01-10）：“{0}”"},
    {Text::tool_unstorable, "{0}中有无法保存的字符（文件以 GBK 保存文字）"},
    {Text::tool_cannot_read, "无法读取“{0}”：{1}"},
    {Text::tool_not_a_schedule, "无法读取“{0}”：它不是 Vistrel 的时间表文件"},
    {Text::tool_cannot_write, "无法写入“{0}”：{1}；文件保持原样"},
    {Text::tool_left_as_it_was, "{0}；文件保持原样"},
    {Text::tool_no_entry, "{0} 列表中没有 {1} 的项目"},
    {Text::tool_list_full, "{0} 列表已满（{1} 项），请先删除一项"},
    {Text::tool_left_out_entry, "略去了“{1}”中 {0} 项无法读取（已损坏）的项目"},
    {Text::tool_left_out_entries, "略去了“{1}”中 {0} 项无法读取（已损坏）的项目"},
    {Text::tool_rest_minutes, "休息分钟数"},
    {Text::tool_span_minutes, "间隔分钟数"},
    {Text::tool_run_mode, "启动方式"},
    {Text::tool_hour, "小时"},
    {Text::tool_minute, "分钟"},
    {Text::tool_second, "秒"},
    {Text::tool_reminder_text, "提醒内容"},
    {Text::tool_program_path, "程序路径"},
    {Text::tool_arguments, "命令行参数"},
    {Text::tool_simulate_needs_range, "simulate 需要 --from 和 --to"},
    {Text::tool_simulate_ends_before, "--to 早于 --from"},
    {Text::tool_simulate_unknown_option, "simulate 没有选项“{0}”"},
    {Text::tool_simulate_needs_value, "选项“{0}”需要一个值"},
    {Text::tool_simulate_needs_values, "选项“{0}”需要两个值"},
    {Text::tool_simulate_invalid_time, "{0} 的时间“{1}”无效：应为 \"YYYY-MM-DD HH:MM:SS\""},
    {Text::tool_invalid_value, "{0} 的值“{1}”无效：应为 {2}-{3}"},
    {Text::tool_simulate_span_backwards, "{0} 的结束必须晚于开始"},
}};
// Per its message, this stops the build unless each Text has exactly one row and the rows follow
// the Text list's order. A Text added to that list therefore needs a row here at the matching
// position. The English table carries the same check, so it needs one there too. The two tables
// then agree row for row without being compared with each other. The check cannot tell whether a
// wording suits its key: the file_cannot_read and error_unknown rows here are in English and still
// pass.
static_assert(holds_every_text_in_order(kChinese), "the Chinese table must list every text once, in order");

}  // namespace

// Returns the table by reference. The table has static storage and lives for the whole run, so the
// reference never dangles, and callers read the rows in place. It sits in the unnamed namespace,
// so this function is the only way other files can reach it.
const TextTable& chinese_texts() {
    return kChinese;
}

}  // namespace vistrel
