/*
 * Carries each change to a timetable through to its list, the running schedule and the data file.
 * edit runs the caller's change on the timetable. An outcome that tests true holds a refusal,
 * which is shown as a warning, and nothing else happens. Otherwise refresh redraws the registered
 * list and rebuilds the due chain when the scheduler runs, and then the save callback writes the
 * file. Lists are registered with add_list and found by the address of their view or timetable.
 */
#include "app/timetable_changes.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace vistrel::app {

TimetableChanges::TimetableChanges(Scheduler& scheduler,
                                   MessageService& messages,
                                   const Texts& texts,
                                   std::function<void()> save_schedule)
    : scheduler_(scheduler), messages_(messages), texts_(texts), save_schedule_(std::move(save_schedule)) {}

void TimetableChanges::add_list(TimetableList list) {
    lists_.push_back(std::move(list));
}

// Matches by address, so `view` must be the registered control itself; a child or any other
// component gives null.
const TimetableList* TimetableChanges::list_of(const TComponent* view) const {
    const auto found =
        std::find_if(lists_.begin(), lists_.end(), [view](const TimetableList& list) { return &list.view == view; });
    return found != lists_.end() ? &*found : nullptr;
}

// Every timetable passed to edit or refresh must have been registered with add_list first, or this
// throws logic_error.
TimetableList& TimetableChanges::list_showing(const TimerList& timetable) {
    const auto found = std::find_if(lists_.begin(), lists_.end(),
                                    [&timetable](const TimetableList& list) { return &list.timetable == &timetable; });
    if (found == lists_.end()) {
        throw std::logic_error("A timetable changed that no list shows");
    }
    return *found;
}

bool TimetableChanges::edit(TimerList& timetable, const std::function<EditOutcome(TimerList&)>& change) {
    // A refused change is assumed to have left the timetable as it was, so nothing is redrawn or
    // saved.
    if (const EditOutcome refused = change(timetable)) {
        show_refusal(*refused);
        return false;
    }
    // Armed before the save: a failed save shows a message whose loop runs the timers, and they must already work
    // from the timetable as it now is.
    refresh(timetable);
    save_schedule_();
    return true;
}

void TimetableChanges::refresh(TimerList& timetable) {
    list_showing(timetable).show_rows();
    // A stopped scheduler is not armed here; only the list is redrawn.
    if (scheduler_.running()) {
        scheduler_.rebuild_due_chain();
    }
}

void TimetableChanges::show_refusal(EditRefusal refusal) {
    messages_.MessageDlg(edit_message(refusal, texts_), texts_(Text::notice_caption), MessageService::kWarning);
}

}  // namespace vistrel::app
