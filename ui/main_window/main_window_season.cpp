// The main window's season item: opening the dialog, and running a day chosen in it.
#include <QCheckBox>
#include <QRadioButton>

#include "main_window.h"
#include "season_dialog.h"

namespace powermix {

void TForm1::Season1Click() {
    // The old season's dialog goes before the new one opens.
    m_seasonDialog.reset();
    m_seasonDialog = std::make_unique<TSeasonDlg>(
        m_strings, m_state, *m_tables, ReadStartSettings(),
        [this](Month month, int row) { return RunSeasonDay(month, row); }, this);
    m_seasonDialog->Compute();
    m_seasonDialog->show();
    m_seasonDialog->raise();
}

bool TForm1::RunSeasonDay(Month month, int row) {
    if (m_state.RunStarted) {
        return false;
    }
    // A paused day gives way: Start begins the chosen day instead of continuing it.
    m_run->Abandon();
    (month == Month::January ? RadioButton1 : RadioButton2)->setChecked(true);
    CheckBox1->setChecked(false);
    m_state.DayIndex = row;
    ShowDayLabels(SolarTable(*m_tables, month)[row]);
    Button1Click();
    return true;
}

}  // namespace powermix
