// ISO-8601 times read and written without the C library's locale or time zone.
#include "iso_time.h"

#include <charconv>
#include <chrono>

namespace powermix::server {

namespace {

// Reads `count` digits at `at`, moving past them.
std::optional<int> Digits(const std::string& text, std::size_t& at, std::size_t count) {
    // Checked before a character is read; on either failure `at` stays where it was.
    if (at + count > text.size()) {
        return std::nullopt;
    }
    int value = 0;
    const char* first = text.data() + at;
    // std::from_chars alone would take a minus sign and stop quietly at the first character that
    // is no digit, so "-5" or "1:" would pass as a number.
    for (std::size_t i = 0; i < count; ++i) {
        if (first[i] < '0' || first[i] > '9') {
            return std::nullopt;
        }
    }
    std::from_chars(first, first + count, value);
    at += count;
    return value;
}

// Takes one character out of `choices`, or leaves `at` alone, so a caller can also use it to try
// an optional part.
bool Expect(const std::string& text, std::size_t& at, const std::string& choices) {
    if (at < text.size() && choices.find(text[at]) != std::string::npos) {
        ++at;
        return true;
    }
    return false;
}

// The offset from UTC in seconds at `at`: "Z", "+hh:mm", "-hh:mm" or "+hhmm".
std::optional<int> Offset(const std::string& text, std::size_t& at) {
    if (Expect(text, at, "Zz")) {
        return 0;
    }
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) {
        return std::nullopt;
    }
    const int sign = text[at++] == '-' ? -1 : 1;
    const auto hours = Digits(text, at, 2);
    // The result is dropped because the colon is optional: "+0200" reads like "+02:00".
    Expect(text, at, ":");
    const auto minutes = Digits(text, at, 2);
    if (!hours || !minutes || *hours > 23 || *minutes > 59) {
        return std::nullopt;
    }
    // "-05:30" gives -(5 * 3600 + 30 * 60) = -19800.
    return sign * (*hours * 3600 + *minutes * 60);
}

}  // namespace

std::optional<UnixTime> ParseIsoTime(const std::string& text) {
    using namespace std::chrono;
    std::size_t at = 0;
    const auto year = Digits(text, at, 4);
    const bool dash1 = Expect(text, at, "-");
    const auto month = Digits(text, at, 2);
    const bool dash2 = Expect(text, at, "-");
    const auto day = Digits(text, at, 2);
    const bool t = Expect(text, at, "Tt ");
    const auto hour = Digits(text, at, 2);
    const bool colon = Expect(text, at, ":");
    const auto minute = Digits(text, at, 2);
    // Stays 0 when the seconds are left out; a colon without two digits after it empties it, and
    // the text is refused below.
    std::optional<int> second = 0;
    if (Expect(text, at, ":")) {
        second = Digits(text, at, 2);
    }
    const auto offset = Offset(text, at);
    // The parts were read without stopping at a failure, so their presence must be tested here
    // before the ranges dereference them. Text left after the offset is refused too.
    if (!year || !month || !day || !hour || !minute || !second || !offset || !dash1 || !dash2 ||
        !t || !colon || at != text.size() || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year(*year), std::chrono::month(unsigned(*month)),
                              std::chrono::day(unsigned(*day))};
    // Digits lets through a month 13 or a 30 February; the calendar refuses them here.
    if (!date.ok()) {
        return std::nullopt;
    }
    const UnixTime days = sys_days(date).time_since_epoch().count();
    // Local time is ahead of UTC by the offset, hence the minus: 14:00 at +02:00 is 50400 - 7200 =
    // 43200, noon UTC.
    return days * 86400 + *hour * 3600 + *minute * 60 + *second - *offset;
}

std::string IsoTimeText(UnixTime time) {
    using namespace std::chrono;
    const sys_seconds moment{seconds(time)};
    // Rounds down, also before 1970: -1 falls on 1969-12-31 and leaves 23:59:59, not a negative
    // time of day.
    const sys_days day = floor<days>(moment);
    const year_month_day date(day);
    const hh_mm_ss clock(moment - day);
    auto two = [](long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    return std::to_string(int(date.year())) + "-" + two(unsigned(date.month())) + "-" +
           two(unsigned(date.day())) + "T" + two(clock.hours().count()) + ":" +
           two(clock.minutes().count()) + ":" + two(long(clock.seconds().count())) + "Z";
}

}  // namespace powermix::server
