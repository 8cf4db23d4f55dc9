// Loading any of the three saved files, told apart by the extension of the name.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "saved_day.h"

namespace powermix {

enum class SavedFileKind { Results, ResultsText, JuryState };

/// ".nrg" a results file, ".txt" a results text file, exactly (letter case counts: ".NRG" is
/// a jury file); any other name, or one without a ".", a jury state file. The extension runs
/// from the name's last "." on.
SavedFileKind KindOfSavedFile(const std::string& path);

struct LoadedFile {
    SavedFileKind kind = SavedFileKind::JuryState;
    SavedDay day;
    /// Results text files only: see ResultsTextLoad.
    int linesRead = 0;
    std::optional<int> interruptedAt;
};

/// Reads the file with the reader its name calls for; `plantNames` (kind order) name the jury
/// file's plant sections. Throws LoadError; nothing is loaded then.
LoadedFile LoadSavedFile(const std::string& path,
                         const std::array<std::string, KindCount>& plantNames);
/// The same with the reader of `kind`, whatever the name: the jury's evaluation reads "7.NRG"
/// as a results file, and a file it lists is loaded as it read it.
LoadedFile LoadSavedFile(const std::string& path, SavedFileKind kind,
                         const std::array<std::string, KindCount>& plantNames);

}  // namespace powermix
