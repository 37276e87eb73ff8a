/*
 * Turns a ScheduleState into its localized one-line text. The format is chosen by the state's kind
 * and filled with its time of day and minutes.
 */
#include "engine/schedule_state.h"

namespace vistrel {
namespace {

// "hh:mm:ss" of a moment's time of day, whatever its date.
std::string time_of_day(TDateTime t) {
    // Subtracting the whole-day part leaves only the fraction of the day.
    return entry_time_text(t - static_cast<double>(day_part(t)));
}

}  // namespace

std::string state_text(const ScheduleState& state, const Texts& texts) {
    using Kind = ScheduleState::Kind;
    const std::string minutes = std::to_string(state.minutes);
    switch (state.kind) {
        case Kind::next_rest:
            return texts.format(Text::state_next_rest, {time_of_day(state.time), minutes});
        case Kind::paused:
            return std::string(texts(Text::state_paused));
        case Kind::paused_until:
            // The first five characters of "hh:mm:ss" leave "hh:mm".
            return texts.format(Text::state_paused_until, {time_of_day(state.time).substr(0, 5)});
        case Kind::rest_held:
            return std::string(texts(Text::state_rest_held));
        case Kind::resting:
            return texts.format(Text::state_resting, {minutes});
        case Kind::nothing_due:
            break;
    }
    // nothing_due, or any kind not handled above, gives an empty string.
    return {};
}

}  // namespace vistrel
