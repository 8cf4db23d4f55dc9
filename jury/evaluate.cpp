// One file: the loaders' rules, the day search, the checks and the replay.
#include "evaluate.h"

#include <algorithm>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "checks.h"
#include "day_run.h"
#include "day_search.h"
#include "file_errors.h"
#include "model_data.h"
#include "replay.h"
#include "results_text.h"
#include "saved_file.h"
#include "texts.h"

namespace powermix::jury {

namespace {

Format FormatOf(SavedFileKind kind) {
    switch (kind) {
        case SavedFileKind::Results:
            return Format::Results;
        case SavedFileKind::ResultsText:
            return Format::Text;
        case SavedFileKind::JuryState:
            break;
    }
    return Format::Jury;
}

std::string IdOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return name.substr(0, name.find('.'));
}

Record Unreadable(Record record, const std::string& message) {
    record.verdict = Verdict::Unreadable;
    record.problems = {message};
    return record;
}

void TakeFigures(Record& record, const SimState& state) {
    for (int k = 0; k < KindCount; ++k) {
        record.units[k] = state.Plants[k].NoOfUnits;
    }
    // The figures of the statistics dialog and powermix-cli run --json, from the same code.
    record.installedGw = state.InstalledCapacity;
    record.co2PerEnergy = Co2PerEnergy(state);
    record.unitCost = UnitCost(state);
    record.relativeDeviation = RelativeDeviation(state);
    record.exportImport = state.RunTotals[ExportImport];
    record.complete = state.SimMinute == MinutesPerDay;
    record.hours = std::clamp(state.SimMinute / 60, 0, HoursPerDay);
    record.hourly = state.HourlyPlantOutput;
}

// A demand row that no day gives is a fault; one that several days give (a day cut short in
// its first hours) is only a note: the file may well have come out of the simulator.
std::optional<FoundDay> FindDay(const Context& context, const LoadedFile& loaded, Record& record,
                                bool& fault) {
    if (loaded.day.Day) {
        // A results text file names its day.
        return DayOfRow(context.Tables(), loaded.day.Day->month, loaded.day.Day->DayIndex);
    }
    const std::vector<FoundDay> found =
        MatchingDays(context.Tables(), context.Base().AvDemand, record.hourly[HourlyDemand],
                     record.hours, record.format == Format::Jury);
    if (found.size() == 1) {
        return found.front();
    }
    fault = found.empty();
    record.problems.push_back(
        found.empty() ? Phrase(context.Strings(), NoDayText)
                      : Phrase(context.Strings(), ManyDaysText, {std::to_string(found.size())}));
    return std::nullopt;
}

// A results text file holds no demand row: the day it names gives it.
void FillDemandRow(const Context& context, const FoundDay& day, Record& record) {
    const DayProfile& demand = DemandTable(context.Tables(), day.month)[day.row];
    for (int h = 0; h < record.hours; ++h) {
        record.hourly[HourlyDemand][h] = context.Base().AvDemand * demand.Hourly[h];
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
    Record record;
    record.path = path;
    record.id = IdOf(path);
    record.format = FormatOf(KindOfSavedFile(path));
    SimState state = context.Base();
    LoadedFile loaded;
    try {
        loaded = LoadSavedFile(path, PlantNames(state));
        if (loaded.interruptedAt) {
            return Unreadable(record, path + ": line " + std::to_string(*loaded.interruptedAt) +
                                          ": " + std::string(InterruptedText));
        }
        ApplySavedDay(loaded.day, state, context.Tables());
    } catch (const LoadError& e) {
        return Unreadable(record, e.Path().empty() ? path + ": " + e.Detail() : e.what());
    } catch (const std::exception& e) {
        return Unreadable(record, path + ": " + e.what());
    }
    RefreshModel(state);
    BookMissingRunningCost(loaded.day, state);
    TakeFigures(record, state);

    bool noDay = false;
    record.day = FindDay(context, loaded, record, noDay);
    if (record.day && record.format == Format::Text) {
        FillDemandRow(context, *record.day, record);
    }
    const std::vector<std::string> failed =
        RunChecks({state, loaded.day, record.format, record.hourly, state.SimMinute, record.day,
                   context.Tables(), context.Strings()});
    record.problems.insert(record.problems.end(), failed.begin(), failed.end());
    if (noDay || !failed.empty()) {
        record.verdict = Verdict::Inconsistent;
    } else if (!record.day) {
        record.verdict = Verdict::Consistent;  // without the day there is nothing to replay
    } else {
        const bool replayed = Replays(context.Base(), context.Tables(), loaded.day, record.format,
                                      state.SimMinute, *record.day);
        record.verdict = replayed ? Verdict::Replayed : Verdict::Consistent;
    }
    if (!record.complete) {
        record.problems.push_back(
            Phrase(context.Strings(), IncompleteText, {ClockText(state.SimMinute)}));
    }
    return record;
}

std::vector<Record> EvaluateAll(const Context& context, const std::vector<std::string>& paths,
                                int threads, const Progress& progress,
                                const std::atomic<bool>* cancel) {
    const std::size_t total = paths.size();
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
            slots[i] = Evaluate(context, paths[i]);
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
    for (auto& slot : slots) {
        if (slot) {
            records.push_back(std::move(*slot));
        }
    }
    return records;
}

}  // namespace powermix::jury
