// Deadlines as organisers type them: ISO-8601 with an offset, never the server's time zone.
#include <gtest/gtest.h>

#include "iso_time.h"

namespace powermix::server {
namespace {

// One typed text and its expected reading; the texts to be refused share the table with the valid
// ones.
struct TimeCase {
    const char* text;
    const char* utc;  ///< the same moment as IsoTimeText writes it; nullptr: refused
};

TEST(IsoTime, MomentsWithTheirOffsetAreReadAndOthersRefused) {
    // The offset is subtracted to get UTC: 01:30:15-05:30 becomes 07:00:15Z, and 00:30 at +01:00
    // on 1 January falls in the year before. 29 February passes in 2024 but not in 2026.
    const TimeCase cases[] = {
        {"1970-01-01T00:00:00Z", "1970-01-01T00:00:00Z"},
        {"2026-05-10T14:00:00+02:00", "2026-05-10T12:00:00Z"},
        {"2026-05-10T14:00+0200", "2026-05-10T12:00:00Z"},
        {"2026-05-10 01:30:15-05:30", "2026-05-10T07:00:15Z"},
        {"2026-01-01T00:30:00+01:00", "2025-12-31T23:30:00Z"},
        {"2024-02-29T23:59:59z", "2024-02-29T23:59:59Z"},
        {"2026-02-29T12:00:00Z", nullptr},
        {"2026-05-10T14:00:00", nullptr},
        {"2026-05-10T24:00:00Z", nullptr},
        {"2026-05-10T14:60:00Z", nullptr},
        {"2026-5-10T14:00:00Z", nullptr},
        {"2026-05-10T14:00:00Z ", nullptr},
        {"2026-05-10T14:00:00+2", nullptr},
        {"10/05/2026 14:00", nullptr},
        {"", nullptr},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<UnixTime> moment = ParseIsoTime(c.text);
        // Ends the test on a mismatch, so c.utc is never null in the block below.
        ASSERT_EQ(moment.has_value(), c.utc != nullptr);
        if (moment) {
            EXPECT_EQ(IsoTimeText(*moment), c.utc);
            EXPECT_EQ(ParseIsoTime(c.utc), moment);
        }
    }
    // Checks the number itself, 90001 seconds after 1970 began; an error shared by both functions
    // could cancel out in the round trips above.
    EXPECT_EQ(ParseIsoTime("1970-01-02T01:00:01Z"), 86400 + 3600 + 1);
}

}  // namespace
}  // namespace powermix::server
