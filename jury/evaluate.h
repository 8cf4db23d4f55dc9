// Evaluating saved files: load, find the day, check, replay. One file or a whole batch.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "collect.h"
#include "record.h"
#include "string_table.h"

namespace powermix::jury {

/// What every evaluation of a batch shares, read only: the configuration the contestants
/// used, the day profiles and the texts of the chosen language.
class Context {
  public:
    /// `configFile`: the "ppt.ini" the contestants used; nothing for the built-in
    /// configuration. Throws std::runtime_error (ConfigError for a bad value) naming the file.
    Context(const std::optional<std::string>& configFile, int languageIndex);

    const SimState& Base() const { return m_base; }
    const ProfileTables& Tables() const { return *m_tables; }
    const StringTable& Strings() const { return m_strings; }
    int LanguageIndex() const { return m_languageIndex; }

  private:
    SimState m_base;
    std::unique_ptr<ProfileTables> m_tables;
    StringTable m_strings;
    int m_languageIndex = 0;
};

/// One file's record; never throws: a file the loader refuses is `unreadable` with the
/// loader's message as its one problem, and so is whatever was found that is no file to
/// evaluate (see Found). A day that several days' demand fits (a day cut short in its first
/// hours) and an incomplete day are noted among the problems without making the file
/// inconsistent. `rank` is left empty (Rank sets it).
Record Evaluate(const Context& context, const Candidate& found);
/// The file at `path`, taken as CollectFiles takes a file named.
Record Evaluate(const Context& context, const std::string& path);

/// The bytes of a results file that came without a file (a submission to the server), named
/// `path` in the record and its problems, for the contestant `id`: the same loader, checks and
/// replay as a results file read from disk. Never throws.
Record EvaluateResultsBytes(const Context& context, const std::string& path, const std::string& id,
                            std::string_view bytes);

/// Told how many files are done, of how many.
using Progress = std::function<void(std::size_t done, std::size_t total)>;

/// Evaluates what was found on `threads` threads (0: one per core) and answers the records in
/// its order; no file can end the batch. Files that give the same ID each get a problem
/// naming the others (Record::sameId). `progress` is called on the calling thread about ten
/// times a second and once at the end. When `cancel` becomes true, no further file is started
/// and only the records of the files done are answered.
std::vector<Record> EvaluateAll(const Context& context, const std::vector<Candidate>& found,
                                int threads, const Progress& progress = {},
                                const std::atomic<bool>* cancel = nullptr);
/// The same for files named by their paths (NamedFile).
std::vector<Record> EvaluateAll(const Context& context, const std::vector<std::string>& paths,
                                int threads, const Progress& progress = {},
                                const std::atomic<bool>* cancel = nullptr);

}  // namespace powermix::jury
