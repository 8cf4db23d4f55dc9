// The main window's season item: opening the dialog, and running a day chosen in it.
#include <QCheckBox>
#include <QRadioButton>

#include "main_window.h"
#include "priority_lists.h"
#include "season.h"
#include "season_dialog.h"

namespace powermix {

void TForm1::Season1Click() {
    // The old season's dialog goes before the new one opens.
    m_seasonDialog.reset();
    m_seasonDialog = std::make_unique<TSeasonDlg>(
        m_strings, m_state, *m_tables, ReadStartSettings(),
        [this](const SimState& setup, const StartSettings& lists, Month month, int row) {
            return RunSeasonDay(setup, lists, month, row);
        },
        this);
    m_seasonDialog->Compute();
    m_seasonDialog->show();
    m_seasonDialog->raise();
}

bool TForm1::RunSeasonDay(const SimState& setup, const StartSettings& lists, Month month, int row) {
    if (m_state.RunStarted) {
        return false;
    }
    // A paused day gives way: Start begins the chosen day instead of continuing it.
    m_run->Abandon();
    // Whatever ran or changed since the season was computed, the day starts where the
    // season's days started: outputs and stores where a day before left them would give
    // another day than the one listed.
    TakeSeasonSetUp(m_state, setup);
    RebuildList(*ListBox1, lists.up, m_state, m_localKindNames);
    RebuildList(*ListBox2, lists.down, m_state, m_localKindNames);
    (month == Month::January ? RadioButton1 : RadioButton2)->setChecked(true);
    CheckBox1->setChecked(false);
    m_state.DayIndex = row;
    ShowDayLabels(SolarTable(*m_tables, month)[row]);
    Button1Click();
    return true;
}

}  // namespace powermix
