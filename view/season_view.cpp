// The season's statistics, histogram and JSON as every front end shows them.
#include "season_view.h"

#include <algorithm>
#include <cmath>

#include "numbers.h"
#include "shown_figures.h"
#include "shown_number.h"
#include "text_width.h"

namespace powermix::view {

namespace {

// The shown deviation in whole thousandths of a per cent: exact, no residue.
long long ShownThousandths(double shownDeviation) {
    // Rounds to the nearest integer because the product can land just beside a whole number in
    // binary; truncating could move a day one thousandth down. The caller filters with InHistogram
    // first, so the product is at most 1e15 in size and fits the result.
    return std::llround(shownDeviation * 1000);
}

// Whether the day's shown deviation can be placed in a bar: a figure within ±HistogramLimit,
// whose thousandths, widths and borders all stay far inside 64 bits.
bool InHistogram(const SeasonDay& day) {
    // A NaN fails the comparison and an infinity exceeds the limit, so both count as outside, just
    // like a day without a deviation.
    const std::optional<double> d = ShownFigureOf(day, SeasonFigure::Deviation);
    return d && std::fabs(*d) <= HistogramLimit;
}

// Rounds down to a multiple of a positive width. Integer division truncates towards zero, so a
// negative value with a remainder needs one step more: -3 with width 2 gives q = -1, then -2, and
// so -4.
long long FloorTo(long long value, long long width) {
    const long long q = value / width;
    return (value % width != 0 && value < 0 ? q - 1 : q) * width;
}

// Tries 1, 2, 5, 10, 20, 50 … and returns the first width that needs no more than MaxSeasonBins
// bars. From -3 to 47, width 1 needs 51 bars and width 2 needs 26, but width 5 runs from -5 to 45
// in 11 bars, so 5 is taken.
long long BinWidth(long long least, long long most) {
    long long scale = 1;
    for (;;) {
        for (long long step : {1, 2, 5}) {
            const long long width = step * scale;
            // Both ends are floored before counting, because the number of bars depends on where
            // the multiples of the width fall and not just on the distance. DeviationHistogram
            // sizes its bars by the same formula, so the two must stay alike.
            if ((FloorTo(most, width) - FloorTo(least, width)) / width + 1 <= MaxSeasonBins) {
                return width;
            }
        }
        scale *= 10;
    }
}

// Each figure of a day's line right-aligned in this many characters, so that the lines of a
// list in a fixed-width font line up.
constexpr std::size_t DayLineColumn = 12;
// A date as "YYYY-MM-DD".
constexpr std::size_t DateWidth = 10;

// The width is in thousandths, and borders are multiples of it, so these decimals show a border
// without loss: width 200 is 0.2 and needs one decimal, width 20 is 0.02 and needs two.
int LabelDecimals(long long width) {
    return width >= 1000 ? 0 : width >= 100 ? 1 : width >= 10 ? 2 : 3;
}

// Width 0 leaves the text unpadded; SeasonDayLine does its own alignment.
std::string Shown(double value, SeasonFigure figure) {
    return FormatShown(value, 0, DecimalsOf(figure));
}

// A negative index stands for no day and becomes null. Any other index must name a day that has
// this figure, since the optional is dereferenced without a check.
nlohmann::ordered_json DayRef(const std::vector<SeasonDay>& days, int index, SeasonFigure figure) {
    if (index < 0) {
        return nullptr;
    }
    const SeasonDay& day = days[index];
    return {{"date", SeasonDayLabel(day)},
            {"month", MonthCode(day.month)},
            {"row", day.row},
            {"value", *FigureOf(day, figure)}};
}

// All keys are written even when no day has the figure; the six values are then null, so a reader
// can tell "no days" from a real zero.
nlohmann::ordered_json SpreadJson(const std::vector<SeasonDay>& days, const FigureSpread& s,
                                  SeasonFigure figure) {
    nlohmann::ordered_json out;
    out["days"] = s.days;
    const std::pair<const char*, double> values[] = {
        {"minimum", s.minimum}, {"lower_quartile", s.lowerQuartile}, {"median", s.median},
        {"mean", s.mean},       {"upper_quartile", s.upperQuartile}, {"maximum", s.maximum}};
    for (const auto& [name, value] : values) {
        out[name] = s.days > 0 ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
    }
    out["best"] = DayRef(days, s.best, figure);
    out["worst"] = DayRef(days, s.worst, figure);
    return out;
}

// Turns a missing figure into null, so that its key stays in the object.
nlohmann::ordered_json Optional(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Works in integer thousandths throughout, so that a day on a border is placed exactly. For 1230
// and 1610, width 10 would need 39 bars, so width 20 is used: 20 bars from 1220 to 1620, with the
// two days in the first and the last.
std::vector<SeasonBin> DeviationHistogram(const std::vector<SeasonDay>& days) {
    std::vector<std::pair<int, long long>> shown;
    for (int i = 0; i < static_cast<int>(days.size()); ++i) {
        if (InHistogram(days[i])) {
            shown.emplace_back(i,
                               ShownThousandths(*ShownFigureOf(days[i], SeasonFigure::Deviation)));
        }
    }
    if (shown.empty()) {
        return {};
    }
    // The range starts from the first placed day and not from zero, so a season whose deviations
    // all lie on one side gets no empty bars reaching back to zero.
    long long least = shown.front().second;
    long long most = least;
    for (const auto& [index, value] : shown) {
        least = std::min(least, value);
        most = std::max(most, value);
    }
    const long long width = BinWidth(least, most);
    const long long first = FloorTo(least, width);
    std::vector<SeasonBin> bins(
        static_cast<std::size_t>((FloorTo(most, width) - first) / width + 1));
    for (std::size_t b = 0; b < bins.size(); ++b) {
        SeasonBin& bin = bins[b];
        // Each border is computed from the first one in integers, so a bar ends exactly where the
        // next begins.
        bin.from = first + static_cast<long long>(b) * width;
        bin.to = bin.from + width;
        const int decimals = LabelDecimals(width);
        bin.label = FormatShown(static_cast<double>(bin.from) / 1000, 0, decimals) + "–" +
                    FormatShown(static_cast<double>(bin.to) / 1000, 0, decimals);
    }
    // No value is below first, so the truncating division gives the bar directly, and the greatest
    // value falls in the last bar. The pairs were collected by rising index, which keeps each
    // bar's days in run order.
    for (const auto& [index, value] : shown) {
        bins[static_cast<std::size_t>((value - first) / width)].days.push_back(index);
    }
    return bins;
}

std::string SeasonDayLabel(const SeasonDay& day) {
    return IsoDate(day.date);
}

std::string ShownSeasonFigure(const SeasonDay& day, SeasonFigure figure) {
    const std::optional<double> value = FigureOf(day, figure);
    return value ? Shown(*value, figure) : "-";
}

std::string SeasonDayLine(const SeasonDay& day) {
    std::string line = SeasonDayLabel(day);
    for (SeasonFigure figure : SeasonFigures) {
        const std::string shown = ShownSeasonFigure(day, figure);
        // A text of twelve characters or more still gets one blank, so that neighbouring figures
        // never run together; such a line is then longer than the others.
        line += std::string(shown.size() < DayLineColumn ? DayLineColumn - shown.size() : 1, ' ') +
                shown;
    }
    return line;
}

std::string SeasonDayHeading(const StringTable& strings) {
    std::string line = PadRight(strings.LangString(SeasonDateText), DateWidth);
    for (int head : {SBestMixDeviationHead, SBestMixCo2Head, SBestMixCostHead}) {
        // The blank in front keeps a long heading apart from the one before it, as SeasonDayLine
        // does for the figures.
        line += PadLeft(" " + strings.LangString(head), DayLineColumn);
    }
    return line;
}

// A day counts as one without production when it has no CO2 per energy.
int NoOutputDays(const std::vector<SeasonDay>& days) {
    return static_cast<int>(std::count_if(days.begin(), days.end(), [](const SeasonDay& day) {
        return !day.co2PerEnergy.has_value();
    }));
}

// The statistics must come from the same days, because two of the counts are differences between
// the list and the statistics. With 31 days, 30 of them with a deviation and 28 placed in bars,
// the line reports 1 without a deviation and 2 beyond the histogram.
std::string SeasonSummaryLine(const std::vector<SeasonDay>& days,
                              const SeasonStatistics& statistics, const StringTable& strings) {
    std::string line = strings.LangString(SeasonWithinText) + " " +
                       std::to_string(statistics.withinOnePercent) + " / " +
                       std::to_string(statistics.days);
    // A count of zero adds nothing, so an ordinary season shows only the first part.
    const auto add = [&](int count, int text) {
        if (count > 0) {
            line += "    " + strings.LangString(text) + " " + std::to_string(count);
        }
    };
    add(NoOutputDays(days), SeasonNoOutputText);
    const int withDeviation = statistics.Of(SeasonFigure::Deviation).days;
    add(static_cast<int>(days.size()) - withDeviation, SeasonNoDeviationText);
    const int inHistogram = static_cast<int>(std::count_if(days.begin(), days.end(), InHistogram));
    add(withDeviation - inHistogram, SeasonBeyondHistogramText);
    return line;
}

SeasonTable SeasonTableOf(const std::vector<SeasonDay>& days, const SeasonStatistics& statistics,
                          const StringTable& strings) {
    const std::string word = NoFigureWord(strings);
    // A spread of finite days can still overflow (a mean of huge figures): the word shows then.
    const auto shown = [&word](double value, SeasonFigure figure) {
        // The qualified name is needed: inside this namespace the plain name finds
        // view::ShownFigure, which takes a BoxFormat instead of a width and decimals.
        return powermix::ShownFigure(value, 0, DecimalsOf(figure), word);
    };
    SeasonTable table;
    for (SeasonFigure figure : SeasonFigures) {
        const FigureSpread& s = statistics.Of(figure);
        auto& row = table[static_cast<int>(figure)];
        // Leaving the row here also keeps best and worst from being used as indices when no day
        // has the figure.
        if (s.days == 0) {
            row.fill("-");
            continue;
        }
        row = {shown(s.minimum, figure),       shown(s.lowerQuartile, figure),
               shown(s.median, figure),        shown(s.mean, figure),
               shown(s.upperQuartile, figure), shown(s.maximum, figure),
               SeasonDayLabel(days[s.best]),   SeasonDayLabel(days[s.worst])};
    }
    return table;
}

nlohmann::ordered_json SeasonJson(const std::vector<SeasonDay>& days,
                                  const SeasonStatistics& statistics) {
    nlohmann::ordered_json out;
    nlohmann::ordered_json months = nlohmann::ordered_json::array();
    for (const SeasonDay& day : days) {
        const char* month = MonthCode(day.month);
        // Compares with the last entry only, so a run of days from one month is listed once and
        // the months keep the order of the days. This relies on each month's days standing
        // together.
        if (months.empty() || months.back() != month) {
            months.push_back(month);
        }
    }
    out["months"] = months;
    out["days"] = statistics.days;
    out["within_one_percent"] = statistics.withinOnePercent;
    out["no_output_days"] = NoOutputDays(days);
    for (DayFigure figure : EveryDayFigure) {
        // The object keeps the order of insertion, so the order of these statements is the order
        // of the keys in the output.
        out[std::string(NamesOf(figure).json)] = SpreadJson(days, statistics.Of(figure), figure);
    }
    nlohmann::ordered_json bars = nlohmann::ordered_json::array();
    for (const SeasonBin& bin : DeviationHistogram(days)) {
        nlohmann::ordered_json dates = nlohmann::ordered_json::array();
        // A bar holds indices into days; the JSON gives dates instead, so that it can be read
        // without the list.
        for (int index : bin.days) {
            dates.push_back(SeasonDayLabel(days[index]));
        }
        bars.push_back({{"from", static_cast<double>(bin.from) / 1000},
                        {"to", static_cast<double>(bin.to) / 1000},
                        {"label", bin.label},
                        {"days", dates}});
    }
    out["histogram"] = bars;
    // Lists every day, also those the histogram leaves out, with null for a figure the day lacks.
    nlohmann::ordered_json each = nlohmann::ordered_json::array();
    for (const SeasonDay& day : days) {
        nlohmann::ordered_json one = {
            {"date", SeasonDayLabel(day)}, {"month", MonthCode(day.month)}, {"row", day.row}};
        for (DayFigure figure : EveryDayFigure) {
            one[std::string(NamesOf(figure).json)] = Optional(FigureOf(day, figure));
        }
        each.push_back(std::move(one));
    }
    out["each_day"] = each;
    return out;
}

}  // namespace powermix::view
