#pragma once

#include "app/file_opener.h"
#include "app/history_chart.h"
#include "components/Zqbutton.h"
#include "components/history_overview.h"
#include "engine/clock.h"
#include "engine/file_system.h"
#include "engine/message_service.h"
#include "framework/list_view.h"
#include "framework/page_control.h"
#include "framework/static_text.h"
#include "lang/texts.h"

namespace vistrel::app {

/// The page of the record of rests: today's figures, a chart of the last fortnight and the last rests, read from
/// the record file when the page is shown and kept up to date while it shows.
class HistoryPage {
public:
    /// Builds the page's controls on `sheet` of `pages`, owned by `owner`. It reads the record at `record`, opens
    /// it through `opener`, tells what fails through `messages`, takes today from `clock`; its words are those of
    /// texts.
    HistoryPage(TComponent& owner,
                TTabSheet& sheet,
                TPageControl& pages,
                NativePath record,
                FileOpener& opener,
                MessageService& messages,
                const Clock& clock,
                const Texts& texts);

    TStaticText* StaticText_today = nullptr;
    THistoryChart* HistoryChart = nullptr;
    THistoryLegend* HistoryLegend = nullptr;
    TListView* ListView_history = nullptr;
    TzqButton* zqButton_open_record = nullptr;

    /// Puts every text of the page in the user's language.
    void relabel();
    /// The main page control changed its page: the record is read anew when this page shows.
    void zqPageControl_mainChange(TObject* sender);
    /// A new day began: while the page shows, it is read anew for the new day's figures.
    void day_changed();
    /// A row was written to the record: shown at once while the page shows.
    void row_written(const RestRecordRow& row);
    /// Opens the record file with the program Windows has for it.
    void zqButton_open_recordClick(TObject* sender);

    /// What the page shows now.
    const HistoryOverview& overview() const { return overview_; }

private:
    bool shown() const;
    /// Reads the record anew and shows it, while the page shows.
    void read_record();
    void create_list(TTabSheet& sheet);
    void size_columns();
    void show_overview();
    void show_rows();
    /// The words of a cell of the list of rests.
    std::wstring cell_text(int row, int column) const;
    std::wstring outcome_words(RestOutcome outcome) const;

    TComponent& owner_;
    TTabSheet& sheet_;
    TPageControl& pages_;
    NativePath record_;
    FileOpener& opener_;
    MessageService& messages_;
    const Clock& clock_;
    const Texts& texts_;
    HistoryOverview overview_;
};

}  // namespace vistrel::app
