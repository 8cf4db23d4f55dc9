// Writing and reading the jury state file.
#include "jury_file.h"

#include <cmath>
#include <stdexcept>

#include "file_errors.h"
#include "file_io.h"
#include "ini.h"
#include "ini_writer.h"
#include "numbers.h"
#include "real_text.h"
#include "regular_file.h"

namespace powermix {
namespace {

/// The energy keys of "Statist" for RunTotals slots 0..6, padded as the file has them.
constexpr std::array<std::string_view, KindCount> EnergyKeys = {
    "CoalPP       .", "GasPP        .", "NuclearPP    .", "WindPP       .",
    "SolarPP      .", "HydroPP      .", "StoragePP    ."};
/// The load-factor keys of kinds 0..5; the storage kind has none.
constexpr std::array<std::string_view, KindCount - 1> LoadFactorKeys = {
    "CoalPP   .", "GasPP    .", "NuclearPP.", "WindPP   .", "SolarPP  .", "HydroPP  ."};
// The blanks and the dot belong to the key's name; writer and reader share these constants so that
// they look for the same key.
constexpr std::string_view ProductionKey = "Production   .";
constexpr std::string_view DemandKey = "Demand       .";
constexpr std::string_view StdDevKey = "StdDev       .";
constexpr std::string_view ExportImportKey = "ExportImport .";
constexpr std::string_view Co2Key = "CO2          .";
constexpr std::string_view CostKey = "Cost         .";
constexpr std::string_view TotalLoadKey = "Total    .";

// The leading tab is part of the stored value; JuryReader::Text trims it off before the number is
// parsed.
std::string Fixed(double value) {
    std::string text = "\t";
    return text.append(FormatFixed(value, 10, 2));
}
std::string Int(long long value) {
    return FormatInt(value);
}
std::string Real(double value) {
    return FormatIniReal(value);
}

std::string Letters(const std::vector<bool>& rows) {
    std::string letters;
    for (bool checked : rows)
        letters += checked ? 'Y' : 'N';
    return letters;
}

/// NoOfUnits of kind `k`: the last plant group that goes to it.
int UnitsOfKind(const SavedDay& day, int k) {
    int units = 0;
    for (const SavedPlant& plant : day.Plants) {
        if (plant.index == k)
            units = plant.NoOfUnits;
    }
    return units;
}

class EntryList {
  public:
    void Add(std::string_view section, std::string_view key, std::string value) {
        m_entries.push_back({std::string(section), std::string(key), std::move(value)});
    }
    std::vector<JuryEntry> Take() { return std::move(m_entries); }

  private:
    std::vector<JuryEntry> m_entries;
};

// Indexes rt by its named slots, so the caller must have padded it to SavedTotalSlots. ReadTotals
// undoes the conversions made here.
void AddStatistics(EntryList& out, const std::vector<double>& rt) {
    const double production = rt[Production];
    out.Add("Statist", ProductionKey, Fixed(production));
    out.Add("Statist", DemandKey, Fixed(rt[Demand]));
    // The slot holds the square of what the file shows: 9 is written as 3, and ReadTotals squares
    // it again.
    out.Add("Statist", StdDevKey, Fixed(std::sqrt(rt[Deviation])));
    out.Add("Statist", ExportImportKey, Fixed(rt[ExportImport]));
    // Stored per 100 of production: production 200 and CO2 50 give 25, and reading computes 25 *
    // 200 * 0.01 = 50. Without production the value is 0, which avoids a division by zero.
    out.Add("Statist", Co2Key, Fixed(production != 0 ? 100 * rt[CO2] / production : 0));
    out.Add("Statist", CostKey, Fixed(production != 0 ? 100 * rt[InvestmentCost] / production : 0));
    for (int k = 0; k < KindCount; ++k)
        out.Add("Statist", EnergyKeys[k], Fixed(rt[k]));
}

// Derived values that ParseJuryState does not read back, so a change here does not affect what a
// load yields.
void AddLoadFactors(EntryList& out, const SavedDay& day, const std::vector<double>& rt) {
    // A day without SimMinute counts as 0 hours, and then every load factor is written as a plain
    // 0.
    const double hours = day.SimMinute.value_or(0) / 60.0;
    const double installed = hours * day.InstalledCapacity;
    // For 1440 minutes and a capacity of 50, installed is 1200; a production of 12000 gives 0.1 *
    // 12000 / 1200 = 1. The tab follows the number here, while Fixed puts it in front.
    out.Add("LoadFactor", TotalLoadKey,
            installed != 0 ? FormatFixed(0.1 * rt[Production] / installed, 10, 2) + "\t" : "\t0");
    for (int k = 0; k < KindCount - 1; ++k) {
        const int units = UnitsOfKind(day, k);
        out.Add("LoadFactor", LoadFactorKeys[k],
                units != 0 && hours != 0 ? Fixed(0.1 * rt[k] / (hours * units)) : "\t0");
    }
}

/// Reads the values of a jury file, refusing any that is not a number of the kind expected.
class JuryReader {
  public:
    // Keeps only a reference to path, so the string must outlive the reader.
    JuryReader(std::string_view text, const std::string& path)
        : m_ini(IniDocument::Parse(text)), m_path(path) {}

    std::string Text(std::string_view section, std::string_view key, std::string_view fallback) {
        return std::string(TrimControl(m_ini.Read(section, key, fallback)));
    }
    bool Has(std::string_view section, std::string_view key) const {
        return m_ini.Value(section, key).has_value();
    }
    int Integer(std::string_view section, std::string_view key, std::string_view fallback) {
        // The fallback passes through the same trimming and parsing, so it must itself be a valid
        // number.
        const std::string text = Text(section, key, fallback);
        if (const std::optional<int> value = ParseInt(text))
            return *value;
        throw Refusal(KeyNotWholeNumber, section, key, text);
    }
    double Number(std::string_view section, std::string_view key, std::string_view fallback) {
        const std::string text = Text(section, key, fallback);
        if (const std::optional<double> value = ParseReal(text))
            return *value;
        throw Refusal(KeyNotNumber, section, key, text);
    }
    LoadError Refused(Message problem) const {
        return LoadError(LoadProblem::Refused, m_path, std::move(problem));
    }

  private:
    LoadError Refusal(MessageText what, std::string_view section, std::string_view key,
                      const std::string& text) const {
        return Refused(
            Message{what, {QuoteInMessage(text), QuoteInMessage(key), QuoteInMessage(section)}});
    }

    IniDocument m_ini;
    const std::string& m_path;
};

/// Slot n defaults to n itself, which names no plant for n = 7 to 9.
PriorityList ReadPriorities(JuryReader& reader, std::string_view section,
                            std::string_view keyStem) {
    PriorityList list;
    for (int slot = 0; slot < PrioritySlots; ++slot) {
        const std::string key = std::string(keyStem) + std::to_string(slot);
        list[slot] = reader.Integer(section, key, std::to_string(slot));
        // A missing slot 3 simply reads as 3, but a missing slot 7 reads as 7, which is no kind,
        // and is refused. A number that large that does stand in the file passes here and is left
        // to the check at the end of ParseJuryState.
        if (list[slot] >= KindCount && !reader.Has(section, key))
            throw reader.Refused(
                Message{PriorityKeyMissing, {key, std::string(section), std::to_string(slot)}});
    }
    return list;
}

std::vector<bool> ReadRows(JuryReader& reader, std::string_view key) {
    std::vector<bool> rows;
    // Only a capital Y counts as checked. A missing key gives no rows, matching the writer, which
    // omits an empty list.
    for (char letter : reader.Text("Plots", key, ""))
        rows.push_back(letter == 'Y');
    return rows;
}

std::vector<double> ReadTotals(JuryReader& reader) {
    std::vector<double> rt(SavedTotalSlots, 0.0);
    // Production has to be read before CO2 and cost, which are stored relative to it; with no
    // production both come back as 0.
    rt[Production] = reader.Number("Statist", ProductionKey, "0.0");
    rt[Demand] = reader.Number("Statist", DemandKey, "0.0");
    const double stdDev = reader.Number("Statist", StdDevKey, "0.0");
    rt[Deviation] = stdDev * stdDev;
    rt[ExportImport] = reader.Number("Statist", ExportImportKey, "0.0");
    rt[CO2] = reader.Number("Statist", Co2Key, "0.0") * rt[Production] * 0.01;
    rt[InvestmentCost] = reader.Number("Statist", CostKey, "0.0") * rt[Production] * 0.01;
    for (int k = 0; k < KindCount; ++k)
        rt[k] = reader.Number("Statist", EnergyKeys[k], "0.0");
    return rt;
}

}  // namespace

std::vector<JuryEntry> JuryStateEntries(const SavedDay& day) {
    // SectionNames later indexes the plants by kind without a check of its own and relies on this
    // one.
    if (day.Plants.size() != static_cast<std::size_t>(KindCount))
        throw std::invalid_argument("a jury state file needs seven plant groups");
    PriorityList cleared;
    // A day without priorities is written as -1 in every slot. Leaving the keys out would make
    // ReadPriorities refuse the file for slots 7 to 9.
    cleared.fill(-1);
    std::vector<double> rt = day.RunTotals;
    rt.resize(SavedTotalSlots, 0.0);

    EntryList out;
    out.Add("General", "Time", Int(day.SimMinute.value_or(0)));
    for (const SavedPlant& plant : day.Plants) {
        out.Add(plant.name, "NoOfUnits", Int(plant.NoOfUnits));
        out.Add(plant.name, "ActPower", Real(plant.ActPower));
        out.Add(plant.name, "ActCapacity", Real(plant.ActCapacity));
    }
    const PriorityList up = day.PriorityUp.value_or(cleared);
    const PriorityList down = day.PriorityDown.value_or(cleared);
    for (int slot = 0; slot < PrioritySlots; ++slot)
        out.Add("PriorityUp", "PUP" + std::to_string(slot), Int(up[slot]));
    for (int slot = 0; slot < PrioritySlots; ++slot)
        out.Add("PriorityDown", "PDown" + std::to_string(slot), Int(down[slot]));
    // An empty list writes no key, so letters under SP1 in an old file stay there. They then read
    // back differently from a new file, and UpdateJuryStateText falls back to the new text.
    if (!day.UpperRows.empty())
        out.Add("Plots", "SP1", Letters(day.UpperRows));
    if (!day.LowerRows.empty())
        out.Add("Plots", "SP2", Letters(day.LowerRows));
    AddStatistics(out, rt);
    AddLoadFactors(out, day, rt);
    for (int row = 0; row < HourlyRows; ++row) {
        for (int hour = 0; hour < HoursPerDay; ++hour) {
            // A row the day does not hold is written as zeros and comes back as a row of zeros.
            // With 24 hours, row 2 and hour 5 get the key "53".
            const double value = day.Hourly[row] ? (*day.Hourly[row])[hour] : 0.0;
            out.Add("Production", std::to_string(HoursPerDay * row + hour), Real(value));
        }
    }
    return out.Take();
}

namespace {

/// A new jury file has CRLF line ends, as files of this kind have always had.
constexpr std::string_view NewFileLineBreak = "\r\n";

std::string WriteEntries(IniWriter writer, const std::vector<JuryEntry>& entries) {
    for (const JuryEntry& entry : entries)
        writer.Write(entry.section, entry.key, entry.value);
    return writer.Text();
}

std::array<std::string, KindCount> SectionNames(const SavedDay& day) {
    std::array<std::string, KindCount> names;
    for (int k = 0; k < KindCount; ++k)
        names[k] = day.Plants[k].name;
    return names;
}

/// Whether `text` reads back as `fresh` does: an old file whose odd lines would change what
/// the saved keys read as fails.
bool ReadsAs(std::string_view text, const SavedDay& fresh,
             const std::array<std::string, KindCount>& names) {
    try {
        return ParseJuryState(text, names, "") == fresh;
    } catch (const LoadError&) {
        return false;
    }
}

}  // namespace

std::string NewJuryStateText(const SavedDay& day) {
    return WriteEntries(IniWriter({}, NewFileLineBreak), JuryStateEntries(day));
}

std::string UpdateJuryStateText(std::string_view existing, const SavedDay& day) {
    const std::vector<JuryEntry> entries = JuryStateEntries(day);
    std::string fresh = WriteEntries(IniWriter({}, NewFileLineBreak), entries);
    if (existing.empty())
        return fresh;
    std::string updated = WriteEntries(IniWriter(existing, NewFileLineBreak), entries);
    const std::array<std::string, KindCount> names = SectionNames(day);
    // The yardstick is the new text read back and not the day itself: the fixed forms round the
    // statistics, and absent rows become zeros, so the day could differ even from its own new
    // file.
    const SavedDay expected = ParseJuryState(fresh, names, "");
    return ReadsAs(updated, expected, names) ? updated : fresh;
}

namespace {

/// The text of the jury file that a save updates: empty when there is none, or when it is no
/// text the program reads (a fresh file replaces it then). One too large to read back is never
/// replaced: its keys would be lost unseen.
std::string ExistingJuryText(const std::string& path) {
    if (KindOfFile(path) == FileKind::Missing)
        return {};
    std::string bytes;
    try {
        // Reads at most one byte past the limit, enough for the size test below to notice a larger
        // file.
        bytes = ReadFileBytes(path);
    } catch (const LoadError& error) {
        // A pipe or device keeps its own reason; a file that could not be opened carries none, so
        // OldFileUnreadable supplies it.
        if (error.Reason().number == NotRegularFile)
            throw SaveError(path, error.Reason());
        throw SaveError(path, Message{OldFileUnreadable, {}});
    }
    // Has to come before CheckText, which refuses a large file too: the handler below would then
    // take it for no text and let it be replaced.
    if (bytes.size() > TextFileLimit)
        throw SaveError(path, TooLargeMessage(OldFileTooLarge));
    try {
        CheckText(bytes, path);
    } catch (const LoadError&) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace

void WriteJuryStateFile(const std::string& path, const SavedDay& day) {
    // A link loop, a pipe or a read-only file is refused before anything is read.
    SaveTarget(path);
    const std::string text = UpdateJuryStateText(ExistingJuryText(path), day);
    // Checked before ReplaceFile, so the old file is still untouched when this throws.
    if (text.size() > TextFileLimit)
        throw SaveError(path, TooLargeMessage(SavedFileTooLarge));
    ReplaceFile(path, text);
}

SavedDay ParseJuryState(std::string_view text, const std::array<std::string, KindCount>& plantNames,
                        const std::string& path) {
    JuryReader reader(text, path);
    SavedDay day;
    day.SimMinute = reader.Integer("General", "Time", "0");
    for (int k = 0; k < KindCount; ++k) {
        const std::string& section = plantNames[k];
        SavedPlant plant{k, section, 0, 0, 0};
        plant.NoOfUnits = reader.Integer(section, "NoOfUnits", "0");
        plant.ActPower = reader.Number(section, "ActPower", "0");
        plant.ActCapacity = reader.Number(section, "ActCapacity", "0");
        day.Plants.push_back(plant);
    }
    day.PriorityUp = ReadPriorities(reader, "PriorityUp", "PUP");
    day.PriorityDown = ReadPriorities(reader, "PriorityDown", "PDown");
    day.UpperRows = ReadRows(reader, "SP1");
    day.LowerRows = ReadRows(reader, "SP2");
    day.RunTotals = ReadTotals(reader);
    for (int row = 0; row < HourlyRows; ++row) {
        // emplace makes the row present even when the file has none of its keys.
        HourRow& values = day.Hourly[row].emplace();
        for (int hour = 0; hour < HoursPerDay; ++hour)
            values[hour] =
                reader.Number("Production", std::to_string(HoursPerDay * row + hour), "0.0");
    }
    // The parsed values are numbers by now; whether they make a valid day is decided here, once
    // the day is complete.
    if (auto problem = FindSavedDayProblem(day))
        throw reader.Refused(*problem);
    return day;
}

SavedDay ReadJuryStateFile(const std::string& path,
                           const std::array<std::string, KindCount>& plantNames) {
    // An empty text skips the EmptyFile refusal of ReadTextFile. Defaults then hold until "PUP7",
    // whose default 7 names no plant, so the outcome is a Refused error about that key.
    if (KindOfFile(path) == FileKind::Missing)
        return ParseJuryState("", plantNames, path);
    return ParseJuryState(ReadTextFile(path), plantNames, path);
}

}  // namespace powermix
