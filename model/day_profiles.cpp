// Reading the built-in day profiles, the random working day and the wind power curve.
#include "day_profiles.h"

#include <cstdint>
#include <cstdio>

#include "model_data.h"
#include "numbers.h"

namespace powermix {

namespace {

// Turns comma-separated texts into tables of days, finds or draws days in them, and converts wind
// speed to output. LoadProfiles passes each text to LoadTable, which gives one line per row to
// ParseProfileLine. Unreadable fields surface as ProfileError, and results are built in local
// copies first, so a failed load leaves the caller's tables as they were.
constexpr int FieldCount = 26;

double FieldValue(std::string_view field) {
    std::string_view trimmed = TrimControl(field);
    std::optional<double> value = ParseReal(trimmed);
    if (!value) {
        throw ProfileError("profile field \"" + std::string(trimmed) + "\" is not a number");
    }
    return *value;
}

CalendarDate DateOf(std::string_view text) {
    std::string_view digits = TrimControl(text);
    auto part = [&](std::size_t from, std::size_t count) {
        std::optional<int> v = ParseInt(digits.substr(from, count));
        if (digits.size() < 8 || !v) {
            throw ProfileError("profile date \"" + std::string(digits) + "\" is not yyyymmdd");
        }
        return *v;
    };
    // Braced initializers run left to right, so part(0, 4) rejects a short text before the later
    // parts cut at 4 and 6, where substr could throw std::out_of_range.
    return CalendarDate{part(0, 4), part(4, 2), part(6, 2)};
}

void LoadTable(ProfileTable& table, std::string_view text) {
    // The row count drives the loop, not the text: when the text runs out, the remaining rows
    // parse an empty line, and lines beyond the last row are not read.
    for (int i = 0; i < ProfileRows; ++i) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ParseProfileLine(line, table[i]);
    }
}

}  // namespace

ProfileTexts BuiltinProfileTexts() {
    return {data::Saugust, data::Sjanuary, data::MAugust, data::MJanuary, data::MWind};
}

void LoadProfiles(ProfileTables& tables, const ProfileTexts& texts) {
    ProfileTables loaded{};
    LoadTable(loaded.SolarAugust, texts.Saugust);
    LoadTable(loaded.SolarJanuary, texts.Sjanuary);
    LoadTable(loaded.DemandAugust, texts.MAugust);
    LoadTable(loaded.DemandJanuary, texts.MJanuary);
    LoadTable(loaded.WindTable, texts.MWind);
    tables = loaded;
}

void ParseProfileLine(std::string_view line, DayProfile& row) {
    std::array<double, FieldCount> v{};
    std::string_view dateText;
    int n = 0;
    std::string_view rest = line;
    auto take = [&](std::string_view field) {
        if (n >= FieldCount) {
            throw ProfileError("profile line has more than 26 fields");
        }
        v[n] = FieldValue(field);
        // The last field is also kept as text, because DateOf cuts it by digit position; its
        // number only tells whether a date is present.
        if (n == FieldCount - 1) {
            dateText = field;
        }
    };
    for (std::size_t comma = rest.find(','); comma != std::string_view::npos;
         comma = rest.find(',')) {
        take(rest.substr(0, comma));
        rest = rest.substr(comma + 1);
        ++n;
    }
    // Nothing after a final comma is not counted as a field. Fields the line lacks stay 0.
    if (!rest.empty()) {
        take(rest);
    }
    // Starting from the old row keeps its weekday and date where the line gives 0 for them.
    DayProfile parsed = row;
    for (int h = 0; h < 24; ++h) {
        parsed.Hourly[h] = v[h];
    }
    if (v[24] != 0) {
        parsed.Weekday = static_cast<int>(RoundHalfEven(v[24]));
    }
    if (v[25] != 0) {
        parsed.Date = DateOf(dateText);
    }
    row = parsed;
}

int PickRow(std::mt19937& random, int rows) {
    // Lemire's multiply-and-shift with rejection, as GCC's std::uniform_int_distribution draws
    // from a 32-bit generator: written out, so that every standard library (the web build's
    // too) picks the same day from the same seed.
    const auto range = static_cast<std::uint32_t>(rows);
    std::uint64_t product = std::uint64_t{random()} * range;
    auto low = static_cast<std::uint32_t>(product);
    // The threshold is smaller than range, so a low half of at least range needs no check and the
    // division is skipped.
    if (low < range) {
        // This is 2^32 mod range. For 310 rows it is 66: redrawing low halves below 66 leaves each
        // row the same number of accepted draws.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{random()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

int RandomWorkday(const ProfileTable& table, std::mt19937& random) {
    int r = PickRow(random, ProfileDays);
    // Drawing again, rather than stepping to a neighbouring row, keeps the accepted days evenly
    // likely. The table must hold a row with a weekday up to 5, or the loop would not end.
    while (table[r].Weekday > 5) {
        r = PickRow(random, ProfileDays);
    }
    return r;
}

double WindPowerFactor(double v) {
    if (v > CutOutSpeed) {
        return 0;
    }
    if (v < CutInSpeed) {
        return 0;
    }
    if (v > RatedSpeed) {
        return 1;
    }
    double q = (v - CutInSpeed) / (RatedSpeed - CutInSpeed);
    // The cube runs from 0 at cut-in to 1 at rated speed: 8.75 m/s gives q = 5.25 / 10.5 = 0.5 and
    // an output of 0.125.
    return q * q * q;
}

const ProfileTable& SolarTable(const ProfileTables& tables, Month month) {
    return month == Month::January ? tables.SolarJanuary : tables.SolarAugust;
}

const ProfileTable& DemandTable(const ProfileTables& tables, Month month) {
    return month == Month::January ? tables.DemandJanuary : tables.DemandAugust;
}

std::string IsoDate(const CalendarDate& date) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

std::optional<int> RowOfDate(const ProfileTable& table, const std::string& isoDate) {
    // Stops before the spare last row, whose empty date would otherwise match "0000-00-00".
    for (int row = 0; row < ProfileDays; ++row) {
        if (IsoDate(table[row].Date) == isoDate) {
            return row;
        }
    }
    return std::nullopt;
}

const char* MonthCode(Month month) {
    return month == Month::January ? "jan" : "aug";
}

std::optional<Month> MonthOfCode(std::string_view code) {
    for (Month month : {Month::January, Month::August}) {
        // Comparing with MonthCode's own output keeps both directions on one spelling.
        if (code == MonthCode(month)) {
            return month;
        }
    }
    return std::nullopt;
}

}  // namespace powermix
