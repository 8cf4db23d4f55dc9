// Reading the results text file line by line.
#include "results_text.h"

#include "file_errors.h"
#include "file_io.h"
#include "number_list.h"
#include "plain_text.h"

namespace powermix {
namespace {

constexpr char Separator = ',';

// The file's lines by number, in the order it writes them.
constexpr int LanguageLine = 0;
constexpr int DayLine = 1;        ///< day row, month, last hour run
constexpr int LastPlantLine = 8;  ///< lines 2 … 8: one plant each
constexpr int PriorityUpLine = 9;
constexpr int PriorityDownLine = 10;
constexpr int UpperRowsLine = 11;  ///< the upper chart's checked rows
constexpr int LowerRowsLine = 12;  ///< the lower chart's checked rows
constexpr int TotalsLine = 13;
constexpr int FirstPlantHoursLine = 14;  ///< lines 14 … 20: each kind's hourly output
constexpr int LastPlantHoursLine = 20;
constexpr int ProductionHoursLine = 21;
constexpr int LastReadLine = 22;  ///< the store's hourly level; later lines are not read
/// Values each line needs, by line number 0..22.
constexpr std::array<std::size_t, LastReadLine + 1> ValuesNeeded = {
    1, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 6, 3, 15, 24, 24, 24, 24, 24, 24, 24, 24, 24};

/// Reads the values of one line into the day, refusing those that the state cannot take.
class LineReader {
  public:
    // Keeps references to the values and the path, so it serves for one line only: the caller's
    // vector is refilled for the next.
    LineReader(const std::vector<double>& values, int line, const std::string& path)
        : m_values(values), m_line(line), m_path(path) {}

    double Value(std::size_t k) const { return m_values[k]; }
    int Cut(std::size_t k, const char* what) const {
        if (const std::optional<int> value = CutToInt(m_values[k]))
            return *value;
        throw Refused(Message{NotWholeNumber, {what}});
    }
    LoadError Refused(const Message& problem) const {
        return LoadError(LoadProblem::Refused, m_path, problem, m_line);
    }

  private:
    const std::vector<double>& m_values;
    int m_line;
    const std::string& m_path;
};

// A line fills only the first four slots; the rest stay at -1.
PriorityList ReadPriorities(const LineReader& in) {
    PriorityList list;
    list.fill(-1);
    for (int slot = 0; slot < 4; ++slot)
        list[slot] = in.Cut(slot, "PriorityList");
    return list;
}

std::vector<bool> ReadRows(const LineReader& in, int count) {
    std::vector<bool> rows;
    for (int row = 0; row < count; ++row)
        rows.push_back(in.Value(row) == 1.0);
    return rows;
}

// Values are stored a thousand times as large as in the file: 1.5 becomes 1500.
HourRow ReadHours(const LineReader& in) {
    HourRow row;
    for (int hour = 0; hour < HoursPerDay; ++hour)
        row[hour] = in.Value(hour) * 1000;
    return row;
}

void ReadLine(int line, const LineReader& in, SavedDay& day) {
    if (line == LanguageLine) {
        // Unlike the other whole numbers, a language value that does not fit an int is not refused
        // but becomes -1.
        day.LanguagePosition = CutToInt(in.Value(0)).value_or(-1);
    } else if (line == DayLine) {
        day.Day = SavedDayChoice{in.Cut(0, "DayIndex"),
                                 in.Value(1) != 0 ? Month::August : Month::January};
        // The file holds the last hour run, the day the number of hours run, hence the 1 added
        // before the fraction is cut. -1 gives 0 hours and minute 0, 23 gives 24 hours and minute
        // 1440, and 24 gives 25 and is refused.
        const std::optional<int> hours = CutToInt(in.Value(2) + 1);
        if (!hours || *hours < 0 || *hours > HoursPerDay)
            throw in.Refused(Message{LastHourOutside, {}});
        day.SimMinute = *hours * 60;
    } else if (line <= LastPlantLine) {
        day.Plants.push_back(
            {in.Cut(0, "kind_index"), "", in.Cut(1, "NoOfUnits"), in.Value(2), in.Value(3)});
    } else if (line == PriorityUpLine) {
        day.PriorityUp = ReadPriorities(in);
    } else if (line == PriorityDownLine) {
        day.PriorityDown = ReadPriorities(in);
    } else if (line == UpperRowsLine) {
        day.UpperRows = ReadRows(in, 6);
    } else if (line == LowerRowsLine) {
        day.LowerRows = ReadRows(in, 3);
    } else if (line == TotalsLine) {
        day.RunTotals.assign(15, 0.0);
        for (int slot = 0; slot < 15; ++slot)
            day.RunTotals[slot] = in.Value(slot);
        // These two totals are kept at a thousandth of the file's figure: 2500 becomes 2.5. The
        // other totals are taken unchanged.
        day.RunTotals[InvestmentCost] *= 0.001;
        day.RunTotals[RunningCost] *= 0.001;
    } else if (line <= LastPlantHoursLine) {
        day.Hourly[line - FirstPlantHoursLine] = ReadHours(in);
    } else if (line == ProductionHoursLine) {
        day.Hourly[HourlyProduction] = ReadHours(in);
    } else {
        day.Hourly[HourlyStorage] = ReadHours(in);
    }
}

// Covers the whole file, lines after 22 included, so one bad line at the end refuses it. An empty
// line or a trailing comma counts as bad too, since an empty field is no number.
void CheckLines(const std::vector<std::string>& lines, const std::string& path) {
    std::vector<double> numbers;
    for (const std::string& line : lines) {
        if (!ParseNumberList(line, Separator, numbers))
            throw LoadError(LoadProblem::NotValidData, path, line);
    }
}

}  // namespace

void CheckResultsText(const std::string& path) {
    CheckLines(SplitTextLines(WithoutByteOrderMark(ReadTextFile(path))), path);
}

ResultsTextLoad ParseResultsText(std::string_view text, const std::string& path) {
    CheckText(text, path);
    const std::vector<std::string> lines = SplitTextLines(WithoutByteOrderMark(text));
    CheckLines(lines, path);
    ResultsTextLoad load;
    std::vector<double> numbers;
    for (const std::string& line : lines) {
        // Counts each line reached, also those after 22 that are skipped and the short one that
        // ends the reading.
        const int number = load.linesRead++;
        if (number > LastReadLine)
            continue;
        // The result needs no test, since CheckLines has already parsed this same line.
        ParseNumberList(line, Separator, numbers);
        if (numbers.size() < ValuesNeeded[number]) {
            load.interruptedAt = number;
            break;
        }
        const LineReader in(numbers, number, path);
        ReadLine(number, in, load.day);
        // The earlier lines passed this check, so a problem now lies in this line.
        if (auto problem = FindSavedDayProblem(load.day))
            throw in.Refused(*problem);
    }
    return load;
}

ResultsTextLoad ReadResultsText(const std::string& path) {
    return ParseResultsText(ReadTextFile(path), path);
}

}  // namespace powermix
