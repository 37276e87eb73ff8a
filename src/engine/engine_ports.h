#pragma once

#include "engine/busy_state.h"
#include "engine/clock.h"
#include "engine/desktop.h"
#include "engine/message_service.h"
#include "engine/program_starter.h"
#include "engine/rest_record.h"
#include "engine/scheduler_events.h"
#include "engine/timer_port.h"
#include "engine/tray_icon.h"
#include "engine/user_input.h"
#include "lang/texts.h"

namespace vistrel {

/// Everything the engine uses outside itself; none of it is owned by the engine and all must outlive it.
struct EnginePorts {
    Clock& clock;
    Timer& Timer1;     // the next due entry, or the one-second ticks of a compulsory rest
    Timer& Timer_day;  // the coming local midnight
    MessageService& zqInfo;
    TrayIcon& TrayIcon1;
    Desktop& desktop;
    ProgramStarter& programs;
    BusyState& busy;                    // whether the user presents or works full screen
    const Texts& texts;                 // the words of every message it shows
    SchedulerEvents* events = nullptr;  // optional
    RestRecord* record = nullptr;       // optional: where the fate of each rest is kept
    UserInput* user_input = nullptr;    // optional: without it no input is seen, and every rest that runs is rested
};

}  // namespace vistrel
