// The page's load of a saved file: the same check-then-apply as the window's, so that a
// refused file changes nothing of the day, the language or the explanations.
#include <gtest/gtest.h>

#include "../refused_files.h"
#include "../state_text.h"
#include "file_errors.h"
#include "web_day.h"

namespace powermix {
namespace {

// What a load could change in the page's session.
std::string SessionText(const web::WebDay& day) {
    return test::StateText(day.state()) + "language " + day.Text(1) + "\nexplained hours " +
           std::to_string(day.Explanations().size()) + "\ncan continue " +
           std::to_string(day.CanContinue()) + "\n";
}

TEST(WebLoad, EveryRefusedFileLeavesTheWholeDayAsItWas) {
    web::WebDay day(1, 7);
    const int units[] = {5, 4, 4, 10, 10, 3, 4};
    for (int k = 0; k < KindCount; ++k) {
        ASSERT_EQ(day.SetUnits(k, std::to_string(units[k])), web::UnitsResult::Applied);
    }
    const std::vector<int> list = {Reserve, Gas, Hydro, Coal};
    ASSERT_TRUE(day.Start(list, list, Month::January, false));
    for (int hour = 0; hour < 6; ++hour) {
        ASSERT_EQ(day.Tick(true), 1);
    }
    ASSERT_FALSE(day.Explanations().empty());
    const std::string before = SessionText(day);
    for (const test::RefusedFile& file : test::RefusedFiles()) {
        SCOPED_TRACE(file.name);
        try {
            day.Load(file.name, file.bytes);
            ADD_FAILURE() << "loaded";
        } catch (const LoadError& e) {
            if (file.named) {
                EXPECT_NE(e.Text(day.strings()).find(file.name), std::string::npos)
                    << e.Text(day.strings());
            }
        }
        EXPECT_EQ(SessionText(day), before);
    }
}

}  // namespace
}  // namespace powermix
