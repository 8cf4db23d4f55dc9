// The main window's best-mix item: whether it shows, opening the dialog, and taking a mix.
#include "best_mix_dialog.h"
#include "main_window.h"
#include "mix_rules.h"
#include "program_settings.h"
#include "string_table.h"

namespace powermix {

namespace {

// Only a missing, empty or "1" setting lets contestants search; anything else (a "0" or a
// mistyped value) keeps the item from them, so a typo never opens it during a competition.
bool BestMixAllowed(const std::string& programDir) {
    try {
        const std::string value = GeneralSetting(programDir, "BestMixAllowed");
        return value.empty() || value == "1";
    } catch (const SettingError&) {
        return false;
    }
}

}  // namespace

void TForm1::UpdateBestMixItem() {
    bool jury = false;
    try {
        jury = IsJuryCode(m_state.ContestantId, m_state.ProgramDir);
    } catch (const SettingError&) {
        jury = false;
    }
    BestMixes1->setVisible(jury || BestMixAllowed(m_state.ProgramDir));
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
    // Set as the plant dialog sets them: the store starts half full.
    for (int k = 0; k < KindCount; ++k) {
        ApplyUnits(m_state, k, units[k]);
    }
    RefreshAll();
}

}  // namespace powermix
