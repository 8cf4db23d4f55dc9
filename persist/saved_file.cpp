// Choosing the reader of a saved file by its name.
#include "saved_file.h"

#include "jury_file.h"
#include "results_file.h"
#include "results_text.h"

namespace powermix {

// The search covers the whole path, so for "a.b/day" the extension is ".b/day", which matches
// neither test and gives a jury file. Without a dot, substr must not be called: it would throw for
// npos.
SavedFileKind KindOfSavedFile(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot);
    if (extension == ".nrg")
        return SavedFileKind::Results;
    if (extension == ".txt")
        return SavedFileKind::ResultsText;
    return SavedFileKind::JuryState;
}

LoadedFile LoadSavedFile(const std::string& path,
                         const std::array<std::string, KindCount>& plantNames) {
    return LoadSavedFile(path, KindOfSavedFile(path), plantNames);
}

LoadedFile LoadSavedFile(const std::string& path, SavedFileKind kind,
                         const std::array<std::string, KindCount>& plantNames) {
    LoadedFile loaded;
    loaded.kind = kind;
    // Only the text reader sets linesRead and interruptedAt; for the other kinds they keep 0 and
    // empty. An interrupted text file returns normally with the part of the day read so far, so a
    // caller has to look at interruptedAt.
    switch (loaded.kind) {
        case SavedFileKind::Results:
            loaded.day = ReadResultsFile(path);
            break;
        case SavedFileKind::ResultsText: {
            ResultsTextLoad text = ReadResultsText(path);
            loaded.day = std::move(text.day);
            loaded.linesRead = text.linesRead;
            loaded.interruptedAt = text.interruptedAt;
            break;
        }
        case SavedFileKind::JuryState:
            loaded.day = ReadJuryStateFile(path, plantNames);
            break;
    }
    return loaded;
}

}  // namespace powermix
