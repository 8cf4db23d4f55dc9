// One file: the loaders' rules, the day search, the checks and the replay.
#include "evaluate.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "checks.h"
#include "collect.h"
#include "day_run.h"
#include "day_search.h"
#include "figures.h"
#include "file_errors.h"
#include "file_io.h"
#include "file_path.h"
#include "jury_file.h"
#include "messages.h"
#include "model_data.h"
#include "raw_fields.h"
#include "regular_file.h"
#include "replay.h"
#include "results_file.h"
#include "results_text.h"
#include "texts.h"

namespace powermix::jury {

namespace {

// The record of what was found, before anything is read.
Record RecordOf(const Candidate& found) {
    Record record;
    record.path = found.path;
    record.id = found.id;
    record.format = found.format;
    return record;
}

Record Unreadable(Record record, Problem problem) {
    record.verdict = Verdict::Unreadable;
    record.problems = {std::move(problem)};
    return record;
}

// The loader's sentence for a list of files, without the window's "Nothing was changed."
// (nothing is changed by a jury's evaluation).
std::string LoadProblemText(const StringTable& strings, const LoadError& error) {
    const std::string file = QuoteInMessage(error.Path(), std::string::npos);
    switch (error.Problem()) {
        case LoadProblem::CannotOpen:
            return Phrase(strings, FileNotOpenedText, {file});
        case LoadProblem::NotValidData:
            return Phrase(strings, NotNumberListText, {file, error.Detail()});
        case LoadProblem::Refused:
            break;
    }
    return Phrase(strings, FileNotReadText, {file, error.Why(strings)});
}

// A failure of the evaluation, not of the file: its row says why and is marked as such.
Record InternalFault(const Context& context, Record record, const std::string& reason) {
    const std::string text = Phrase(context.Strings(), CheckFailedText, {record.path, reason});
    record = Unreadable(std::move(record), {"check-failed", "", text});
    record.internalFault = true;
    return record;
}

// The reason of what was thrown, in the table's language where the table has one.
std::string FaultReason(const StringTable& strings, std::exception_ptr fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::bad_alloc&) {
        return FormatMessage(strings, {OutOfMemory, {}});
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "?";
    }
}

const char* LoadCode(LoadProblem problem) {
    switch (problem) {
        case LoadProblem::CannotOpen:
            return "cannot-open";
        case LoadProblem::NotValidData:
            return "not-number-list";
        case LoadProblem::Refused:
            break;
    }
    return "refused";
}

// The file as its format's loader reads it, with the bytes it holds for the fields the
// loader cuts to whole numbers. Throws LoadError.
struct Loaded {
    SavedDay day;
    std::optional<int> interruptedAt;
    std::string bytes;
};

Loaded Load(const std::string& path, Format format, const SimState& state) {
    Loaded loaded;
    switch (format) {
        case Format::Results:
            loaded.day = ReadResultsFile(path);
            loaded.bytes = ReadFileBytes(path, ResultsFileSize);
            break;
        case Format::Text: {
            loaded.bytes = ReadTextFile(path);
            ResultsTextLoad text = ParseResultsText(loaded.bytes, path);
            loaded.day = std::move(text.day);
            loaded.interruptedAt = text.interruptedAt;
            break;
        }
        case Format::Jury:
            loaded.day = ReadJuryStateFile(path, PlantNames(state));
            break;
    }
    return loaded;
}

// The figures of the statistics dialog and powermix-cli run --json, from the same code.
void TakeFiguresOf(Record& record, const DayTotals& totals) {
    record.co2PerEnergy = Co2PerEnergyOf(totals);
    record.unitCost = UnitCostOf(totals);
    record.relativeDeviation = RelativeDeviationOf(totals);
    record.exportImport = totals[ExportImport];
}

void TakeFigures(Record& record, const SimState& state) {
    for (int k = 0; k < KindCount; ++k) {
        record.units[k] = state.Plants[k].NoOfUnits;
    }
    record.installedGw = state.InstalledCapacity;
    TakeFiguresOf(record, state.RunTotals);
    record.complete = state.SimMinute == MinutesPerDay;
    record.hours = std::clamp(state.SimMinute / 60, 0, HoursPerDay);
    record.hourly = state.HourlyPlantOutput;
}

// A demand row that no day gives is a fault; one that several days give (a day cut short in
// its first hours) is only a note: the file may well have come out of the simulator.
std::optional<FoundDay> FindDay(const Context& context, const SavedDay& file, Record& record,
                                bool& fault) {
    if (file.Day) {
        // A results text file names its day.
        return DayOfRow(context.Tables(), file.Day->month, file.Day->DayIndex);
    }
    const std::vector<FoundDay> found =
        MatchingDays(context.Tables(), context.Base().AvDemand, record.hourly[HourlyDemand],
                     record.hours, record.format == Format::Jury);
    if (found.size() == 1) {
        return found.front();
    }
    fault = found.empty();
    const std::string field = "Hourly[" + std::to_string(HourlyDemand) + "]";
    record.problems.push_back(
        found.empty()
            ? Problem{"no-day", field, Phrase(context.Strings(), NoDayText)}
            : Problem{"many-days", field,
                      Phrase(context.Strings(), ManyDaysText, {std::to_string(found.size())})});
    return std::nullopt;
}

// A results text file holds no demand row: the day it names gives it.
void FillDemandRow(const Context& context, const FoundDay& day, Record& record) {
    const DayProfile& demand = DemandTable(context.Tables(), day.month)[day.row];
    for (int h = 0; h < record.hours; ++h) {
        record.hourly[HourlyDemand][h] = context.Base().AvDemand * demand.Hourly[h];
    }
}

// The checks, the replay and the verdict of a file the loader took.
void Judge(const Context& context, const Loaded& loaded, SimState& state, Record& record) {
    RefreshModel(state);
    BookMissingRunningCost(loaded.day, state);
    TakeFigures(record, state);

    bool noDay = false;
    record.day = FindDay(context, loaded.day, record, noDay);
    if (record.day && record.format == Format::Text) {
        FillDemandRow(context, *record.day, record);
    }
    std::vector<Problem> failed = FractionalFields(record.format, loaded.bytes, context.Strings());
    const std::vector<Problem> checked =
        RunChecks({state, loaded.day, record.format, record.hourly, state.SimMinute, record.day,
                   context.Tables(), context.Strings()});
    failed.insert(failed.end(), checked.begin(), checked.end());
    record.problems.insert(record.problems.end(), failed.begin(), failed.end());
    if (noDay || !failed.empty()) {
        record.verdict = Verdict::Inconsistent;
    } else if (!record.day) {
        record.verdict = Verdict::Consistent;  // without the day there is nothing to replay
    } else {
        const std::optional<DayTotals> replayed =
            Replay(context.Base(), context.Tables(), loaded.day, record.format, state.SimMinute,
                   *record.day);
        record.verdict = replayed ? Verdict::Replayed : Verdict::Consistent;
        if (replayed) {
            // The day itself, not the rounded totals a jury state file or a text file holds: the
            // same day ranks the same in every format.
            TakeFiguresOf(record, *replayed);
        }
    }
    if (!record.complete) {
        record.problems.push_back(
            {"incomplete-day", "SimMinute",
             Phrase(context.Strings(), IncompleteText, {ClockText(state.SimMinute)})});
    }
}

// The verdict of a file once `load` has read it; a refusal of the loader makes it unreadable.
template <typename LoadFunction>
Record EvaluateLoaded(const Context& context, Record record, const LoadFunction& load) {
    const StringTable& strings = context.Strings();
    SimState state = context.Base();
    Loaded loaded;
    try {
        loaded = load(state);
        if (loaded.interruptedAt) {
            const LoadError interrupted(
                LoadProblem::Refused, record.path,
                Message{TooFewValues, {std::to_string(*loaded.interruptedAt)}});
            return Unreadable(record, {"interrupted", "", LoadProblemText(strings, interrupted)});
        }
        ApplySavedDay(loaded.day, state, context.Tables());
    } catch (const LoadError& e) {
        return Unreadable(record, {LoadCode(e.Problem()), "", LoadProblemText(strings, e)});
    } catch (const std::bad_alloc&) {
        throw;  // the evaluation's fault, not the file's
    } catch (const std::exception& e) {
        return Unreadable(
            record, {"cannot-open", "", Phrase(strings, CheckFailedText, {record.path, e.what()})});
    }
    try {
        Judge(context, loaded, state, record);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& e) {
        // Values no day can hold; whatever the reason, the batch goes on with a verdict.
        record.verdict = Verdict::Inconsistent;
        record.problems.push_back(
            {"check-failed", "", Phrase(strings, CheckFailedText, {record.path, e.what()})});
    }
    return record;
}

Record EvaluateFile(const Context& context, const Candidate& file) {
    Record record = RecordOf(file);
    // Checked again right before the file is opened: a pipe put there since the search would
    // block the read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(FilePath(file.path), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return Unreadable(
            record, {"special-file", "", Phrase(context.Strings(), SpecialFileText, {file.path})});
    }
    return EvaluateLoaded(context, std::move(record), [&](const SimState& state) {
        return Load(file.path, file.format, state);
    });
}

// A row for what was found but is no file to evaluate.
Record RowOf(const Context& context, const Candidate& found) {
    Record record = RecordOf(found);
    const StringTable& strings = context.Strings();
    const std::string name = Utf8Name(FilePath(found.path).filename());
    switch (found.found) {
        case Found::NotResults:
            return Unreadable(record,
                              {"not-a-results-file", "", Phrase(strings, NotResultsText, {name})});
        case Found::NoResults:
            return Unreadable(record, {"no-results-file", "", Phrase(strings, NoResultsFileText)});
        case Found::Special:
            return Unreadable(record,
                              {"special-file", "", Phrase(strings, SpecialFileText, {found.path})});
        case Found::Unreadable:
            return Unreadable(record,
                              {"unreadable", "",
                               Phrase(strings, UnreadablePathText,
                                      {found.path, SystemErrorText(strings, found.error)})});
        case Found::File:
            break;
    }
    return EvaluateFile(context, found);
}

// Files that give the same contestant ID: each names the others and none is ranked until the
// jury removes the extra ones.
void MarkDuplicates(const Context& context, const std::vector<Candidate>& found,
                    std::vector<Record>& records) {
    std::map<std::string, std::vector<std::size_t>> byId;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (found[i].found == Found::File) {
            byId[records[i].id].push_back(i);
        }
    }
    for (const auto& [id, indices] : byId) {
        if (indices.size() < 2) {
            continue;
        }
        for (std::size_t i : indices) {
            std::string others;
            for (std::size_t j : indices) {
                if (j != i) {
                    others += (others.empty() ? "" : ", ") + records[j].path;
                    records[i].sameId.push_back(records[j].path);
                }
            }
            records[i].problems.push_back(
                {"duplicate-id", "id", Phrase(context.Strings(), DuplicateText, {id, others})});
        }
    }
}

}  // namespace

Context::Context(const std::optional<std::string>& configFile, int languageIndex)
    : m_tables(std::make_unique<ProfileTables>()),
      m_strings(LanguageTable(languageIndex)),
      m_languageIndex(languageIndex == 1 ? 1 : 0) {
    if (configFile && !FileExists(*configFile)) {
        throw std::runtime_error("--config: file \"" + *configFile + "\" does not exist");
    }
    const Configuration config = OpenConfiguration(configFile.value_or(""), data::DefaultConfig);
    ResetState(m_base);
    m_base.AvDemand = ReadAvDemand(config);
    for (int k = 0; k < KindCount; ++k) {
        ConfigurePlant(m_base.Plants[k], k, KindColours[k], config);
    }
    LoadProfiles(*m_tables, BuiltinProfileTexts());
}

Record Evaluate(const Context& context, const std::string& path) {
    Candidate named;
    try {
        named = NamedFile(path);
    } catch (...) {
        named.path = path;
        return InternalFault(context, RecordOf(named),
                             FaultReason(context.Strings(), std::current_exception()));
    }
    return Evaluate(context, named);
}

Record Evaluate(const Context& context, const Candidate& found) {
    try {
        return RowOf(context, found);
    } catch (...) {
        // Out of memory and the like: the file still gets its row, the batch goes on.
        return InternalFault(context, RecordOf(found),
                             FaultReason(context.Strings(), std::current_exception()));
    }
}

Record EvaluateResultsBytes(const Context& context, const std::string& path, const std::string& id,
                            std::string_view bytes) {
    Candidate submitted;
    try {
        submitted.path = path;
        submitted.id = id;
        return EvaluateLoaded(context, RecordOf(submitted), [&](const SimState&) {
            Loaded loaded;
            loaded.day = ParseResultsFile(bytes, path);
            loaded.bytes = std::string(bytes);
            return loaded;
        });
    } catch (...) {
        submitted.path = path;
        submitted.id = id;
        return InternalFault(context, RecordOf(submitted),
                             FaultReason(context.Strings(), std::current_exception()));
    }
}

std::vector<Record> EvaluateAll(const Context& context, const std::vector<std::string>& paths,
                                int threads, const Progress& progress,
                                const std::atomic<bool>* cancel) {
    std::vector<Candidate> found;
    for (const std::string& path : paths) {
        found.push_back(NamedFile(path));
    }
    return EvaluateAll(context, found, threads, progress, cancel);
}

std::vector<Record> EvaluateAll(const Context& context, const std::vector<Candidate>& found,
                                int threads, const Progress& progress,
                                const std::atomic<bool>* cancel) {
    const std::size_t total = found.size();
    std::vector<std::optional<Record>> slots(total);
    std::atomic<std::size_t> next{0};
    std::size_t done = 0;
    std::mutex mutex;
    std::condition_variable changed;

    auto cancelled = [&] { return cancel && cancel->load(); };
    auto work = [&] {
        for (;;) {
            if (cancelled()) {
                break;
            }
            const std::size_t i = next.fetch_add(1);
            if (i >= total) {
                break;
            }
            slots[i] = Evaluate(context, found[i]);
            std::lock_guard lock(mutex);
            ++done;
            changed.notify_one();
        }
    };
    unsigned count =
        threads > 0 ? unsigned(threads) : std::max(1u, std::thread::hardware_concurrency());
    count = std::min<unsigned>(count, std::max<std::size_t>(total, 1));
    std::vector<std::jthread> workers;
    for (unsigned t = 0; t < count; ++t) {
        workers.emplace_back(work);
    }
    {
        std::unique_lock lock(mutex);
        while (done < total && !cancelled()) {
            changed.wait_for(lock, std::chrono::milliseconds(100),
                             [&] { return done >= total || cancelled(); });
            if (progress) {
                const std::size_t now = done;
                lock.unlock();
                progress(now, total);
                lock.lock();
            }
        }
    }
    workers.clear();  // joins
    if (progress) {
        progress(done, total);
    }
    std::vector<Record> records;
    std::vector<Candidate> evaluated;
    for (std::size_t i = 0; i < total; ++i) {
        if (slots[i]) {
            records.push_back(std::move(*slots[i]));
            evaluated.push_back(found[i]);
        }
    }
    MarkDuplicates(context, evaluated, records);
    return records;
}

}  // namespace powermix::jury
