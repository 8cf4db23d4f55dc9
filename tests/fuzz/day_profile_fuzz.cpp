// Fuzzing the day profile tables: a table that cannot be read leaves the tables as they were.
#include "fuzz_state.h"

using namespace powermix;

namespace {

bool Same(const ProfileTables& a, const ProfileTables& b) {
    return a.SolarAugust == b.SolarAugust && a.SolarJanuary == b.SolarJanuary &&
           a.DemandAugust == b.DemandAugust && a.DemandJanuary == b.DemandJanuary &&
           a.WindTable == b.WindTable;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    static ProfileTables tables = fuzz::Tables();
    const ProfileTables before = tables;
    // The other tables stay empty, so that each input costs only its own reading.
    ProfileTexts texts{};
    texts.MWind = input;
    try {
        LoadProfiles(tables, texts);
        tables = before;
    } catch (const ProfileError&) {
        fuzz::Require(Same(tables, before));
    }
    DayProfile row = before.SolarAugust[3];
    const DayProfile kept = row;
    try {
        ParseProfileLine(input.substr(0, input.find('\n')), row);
    } catch (const ProfileError&) {
        fuzz::Require(row == kept);
    }
    return 0;
}
