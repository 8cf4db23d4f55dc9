// One file of every kind a load refuses, for the tests that load each after a day and find
// the whole state as it was.
#pragma once

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace powermix::test {

struct RefusedFile {
    const char* name;
    std::string bytes;
    /// The box names the file (the two boxes of their own, an unreadable line and a file that
    /// cannot be opened, do not).
    bool named = true;
};

/// A results file of zeros with one value changed: the reals are 8-byte little-endian.
inline std::string ResultsWith(std::size_t offset, double value) {
    std::string bytes(3744, '\0');
    std::memcpy(bytes.data() + offset, &value, sizeof value);
    return bytes;
}

inline std::vector<RefusedFile> RefusedFiles() {
    constexpr std::size_t CoalUnits = 16;  // after the clock and the plant's index
    constexpr std::size_t CoalOutput = 24;
    return {
        {"short.nrg", std::string(3743, '\0')},
        {"nan.nrg", ResultsWith(CoalOutput, std::numeric_limits<double>::quiet_NaN())},
        {"units.nrg", ResultsWith(CoalUnits, 1000)},
        {"clock.ini", "[General]\nTime=12x\n"},
        {"binary.ini", std::string("[General]\0\n", 11)},
        {"empty.txt", ""},
        {"utf16.txt", std::string("\xff\xfe"
                                  "1\0\n\0",
                                  6)},
        {"line.txt", "1\n103,1,5\nnot numbers\n", false},
        {"plant.txt", "1\n103,1,5\n9,1,0.5,0\n"},
        // A language line sets the plants up anew: the units are checked against that set-up
        // before the language or any plant changes.
        {"language.txt", "0\n103,1,5\n0,1000,0.5,0\n"},
    };
}

}  // namespace powermix::test
