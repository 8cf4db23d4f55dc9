// The main window's best-mix item: whether it shows, opening the dialog, and taking a mix.
#include "best_mix_dialog.h"
#include "main_window.h"
#include "mix_rules.h"
#include "numbers.h"
#include "program_settings.h"
#include "string_table.h"

namespace powermix {

namespace {

// A contestant whose ID is a whole number takes part in a competition: the item is theirs only
// with BestMixAllowed=1. Anyone else practises and has it unless the setting says otherwise.
// A setting that is neither empty nor "1" (a "0", a mistyped value) keeps it from both, so a
// typo never opens it during a competition.
bool BestMixAllowed(const std::string& settingsFile, const std::string& id) {
    try {
        const std::string value = GeneralSetting(settingsFile, "BestMixAllowed");
        const bool competition = ParseIdNumber(id).has_value();
        return value == "1" || (value.empty() && !competition);
    } catch (const SettingError&) {
        return false;
    }
}

}  // namespace

void TForm1::UpdateBestMixItem() {
    bool jury = false;
    try {
        jury = JuryMode();
    } catch (const SettingError&) {
        jury = false;
    }
    BestMixes1->setVisible(jury ||
                           BestMixAllowed(m_state.Files.AccessSettingsFile, m_state.ContestantId));
}

void TForm1::BestMixes1Click() {
    StartSettings settings = ReadStartSettings();
    settings.randomDay = false;
    // The old search's dialog goes before the new one starts.
    m_bestMixDialog.reset();
    m_bestMixDialog = std::make_unique<TBestMixDlg>(
        m_strings, m_state, *m_tables, settings, m_localKindNames,
        [this](const search::Mix& units) { ApplyMixUnits(units); }, this);
    m_bestMixDialog->StartSearch();
    m_bestMixDialog->exec();
}

void TForm1::ApplyMixUnits(const std::array<int, KindCount>& units) {
    if (m_state.RunStarted) {
        return;
    }
    StartMixAfresh(m_state, units);
    RefreshAll();
    ShowRunControls();
}

}  // namespace powermix
