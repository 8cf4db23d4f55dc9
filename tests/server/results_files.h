// Results files made by powermix-cli as a contestant's program saves them, and the jury's
// records compared without the paths where each side found the files.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../cli/cli_process.h"
#include "../persist/persist_fixture.h"

namespace powermix::server::testing {

/// A results file for the day of row `row`, saved as `name` in `folder`; answers its bytes.
inline std::string ResultsFile(const powermix::testing::TempFolder& folder, const std::string& name,
                               int row) {
    const std::string path = folder.File(name);
    const CliResult run =
        RunCli({"run", "--units", "Coal=4,Gas=3,Nuclear=2,Wind=6,Hydro=1,Reserve=4", "--day",
                std::to_string(row), "--save-results", path});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return powermix::testing::ReadBytes(path);
}

/// The records without their paths, which name where each side found the files.
inline nlohmann::json WithoutPaths(nlohmann::json records) {
    for (nlohmann::json& record : records) {
        record.erase("path");
    }
    return records;
}

}  // namespace powermix::server::testing
