// Writing and reading the results file, byte by byte in little-endian order on every host.
#include "results_file.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "file_errors.h"
#include "file_io.h"
#include "file_path.h"

namespace powermix {
namespace {

// Converts a SavedDay to the fixed binary layout and back. ValueWriter appends 8-byte reals and
// ValueReader takes them off in the same order; nothing in the bytes marks a field, so
// ResultsFileBytes and ParseResultsFile must list the fields in exactly the same sequence. Reading
// checks the size first, then decodes, then has the finished day checked as a whole before it is
// returned.
class ValueWriter {
  public:
    void Add(double value) {
        // memcpy rather than std::bit_cast, which not every standard library has yet.
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        for (int byte = 0; byte < 8; ++byte)
            m_bytes.push_back(static_cast<char>((bits >> (8 * byte)) & 0xFF));
    }
    // Writes SavedChartRows values whatever the length of `rows`: missing rows become 0.0 and
    // surplus ones are dropped, so the values that follow keep their offsets.
    void AddFlags(const std::vector<bool>& rows) {
        for (int row = 0; row < SavedChartRows; ++row)
            Add(row < static_cast<int>(rows.size()) && rows[row] ? 1.0 : 0.0);
    }
    std::string Take() { return std::move(m_bytes); }

  private:
    std::string m_bytes;
};

// Does no bounds check of its own: the caller must have made sure that the bytes hold every value
// it asks for. It keeps a view of the bytes and a reference to the path, so both must outlive it.
class ValueReader {
  public:
    ValueReader(std::string_view bytes, const std::string& path) : m_bytes(bytes), m_path(path) {}

    double Next() {
        std::uint64_t bits = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from turning negative where char
        // is signed, which the braces would not accept as a 64-bit unsigned value.
        for (int byte = 0; byte < 8; ++byte)
            bits |= std::uint64_t{static_cast<unsigned char>(m_bytes[m_at + byte])} << (8 * byte);
        m_at += 8;
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    /// The next value with its fraction cut off; `what` names it in the refusal.
    int NextInt(const std::string& what) {
        // Taken before Next() moves on, so the refusal names the value's first byte: 0 for
        // SimMinute, 8 for the index of the first plant, 40 for that of the second.
        const std::size_t offset = m_at;
        const double value = Next();
        if (const std::optional<int> cut = CutToInt(value))
            return *cut;
        throw LoadError(LoadProblem::Refused, m_path,
                        Message{NotWholeNumber, {what + " (byte " + std::to_string(offset) + ")"}});
    }
    std::vector<bool> NextFlags() {
        std::vector<bool> rows;
        for (int row = 0; row < SavedChartRows; ++row)
            rows.push_back(Next() == 1.0);
        return rows;
    }

  private:
    std::string_view m_bytes;
    const std::string& m_path;
    std::size_t m_at = 0;
};

LoadError WrongSize(const std::string& path, std::uintmax_t size) {
    return LoadError(LoadProblem::Refused, path, Message{WrongResultsSize, {std::to_string(size)}});
}

PriorityList ReadPriorities(ValueReader& reader, const std::string& listName) {
    PriorityList list;
    for (int slot = 0; slot < PrioritySlots; ++slot)
        list[slot] = reader.NextInt(listName + "[" + std::to_string(slot) + "]");
    return list;
}

}  // namespace

// The parts add up to 468 values: 1 for the minute, 28 for seven plants, 20 priority slots, 22
// chart flags, 13 totals and 384 hourly values (16 rows of 24). A change to one of these counts
// changes the file size and shifts what comes after it.
std::string ResultsFileBytes(const SavedDay& day) {
    // Each plant takes four values without a count in front, so another number of plants would
    // move every later field.
    if (day.Plants.size() != static_cast<std::size_t>(KindCount))
        throw std::invalid_argument("a results file needs seven plant groups");
    // Stands in for a priority list that the day does not have: every slot is written as -1.
    PriorityList cleared;
    cleared.fill(-1);
    ValueWriter writer;
    writer.Add(day.SimMinute.value_or(0));
    for (const SavedPlant& plant : day.Plants) {
        writer.Add(plant.index);
        writer.Add(plant.NoOfUnits);
        writer.Add(plant.ActPower);
        writer.Add(plant.ActCapacity);
    }
    for (int slot : day.PriorityUp.value_or(cleared))
        writer.Add(slot);
    for (int slot : day.PriorityDown.value_or(cleared))
        writer.Add(slot);
    writer.AddFlags(day.UpperRows);
    writer.AddFlags(day.LowerRows);
    // Slots the day lacks are written as 0, and totals past the last slot are left out: of the 15
    // that a results text file yields, the first 13 are kept.
    for (std::size_t slot = 0; slot < SavedTotalSlots; ++slot)
        writer.Add(slot < day.RunTotals.size() ? day.RunTotals[slot] : 0.0);
    // A missing row is written as zeros. Reading fills in every row, so a missing row comes back
    // as a row of zeros.
    for (const std::optional<HourRow>& row : day.Hourly) {
        for (int hour = 0; hour < HoursPerDay; ++hour)
            writer.Add(row ? (*row)[hour] : 0.0);
    }
    return writer.Take();
}

void WriteResultsFile(const std::string& path, const SavedDay& day) {
    ReplaceFile(path, ResultsFileBytes(day));
}

// The size test must come first, because the reader relies on it. Reals are taken as they stand,
// even when not finite; they are judged only by FindSavedDayProblem at the end, when the whole day
// is there.
SavedDay ParseResultsFile(std::string_view bytes, const std::string& path) {
    if (bytes.size() != static_cast<std::size_t>(ResultsFileSize))
        throw WrongSize(path, bytes.size());
    ValueReader reader(bytes, path);
    SavedDay day;
    day.SimMinute = reader.NextInt("SimMinute");
    for (int group = 0; group < KindCount; ++group) {
        SavedPlant plant;
        const std::string what = "Plants[" + std::to_string(group) + "]";
        plant.index = reader.NextInt(what + ".kind_index");
        plant.NoOfUnits = reader.NextInt(what + ".NoOfUnits");
        plant.ActPower = reader.Next();
        plant.ActCapacity = reader.Next();
        day.Plants.push_back(plant);
    }
    day.PriorityUp = ReadPriorities(reader, "PriorityUp");
    day.PriorityDown = ReadPriorities(reader, "PriorityDown");
    day.UpperRows = reader.NextFlags();
    day.LowerRows = reader.NextFlags();
    for (int slot = 0; slot < SavedTotalSlots; ++slot)
        day.RunTotals.push_back(reader.Next());
    for (std::optional<HourRow>& row : day.Hourly) {
        row.emplace();
        for (double& value : *row)
            value = reader.Next();
    }
    if (auto problem = FindSavedDayProblem(day))
        throw LoadError(LoadProblem::Refused, path, *problem);
    return day;
}

SavedDay ReadResultsFile(const std::string& path) {
    // Read no further than one byte past the size: a huge file is refused from its size.
    const std::string bytes = ReadFileBytes(path, ResultsFileSize);
    if (bytes.size() > static_cast<std::size_t>(ResultsFileSize)) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(FilePath(path), error);
        // The message gives the real size of the file; if that cannot be found out, it gives the
        // number of bytes that were read.
        throw WrongSize(path, error ? bytes.size() : size);
    }
    return ParseResultsFile(bytes, path);
}

}  // namespace powermix
