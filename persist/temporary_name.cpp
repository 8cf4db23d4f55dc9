// Fresh temporary names: a per-run random start, the process and a counter, so that two saves
// at once, in this program or in two, hardly ever pick the same name (and the file is created
// only when its name is free).
#include "temporary_name.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

#include "file_path.h"

namespace powermix {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Marker = ".powermix-save";
constexpr std::size_t UniqueDigits = 12;

std::string Stem(const fs::path& target) {
    return "." + Utf8Name(target.filename()) + std::string(Marker);
}

std::uint64_t NextUnique() {
    static const std::uint64_t start = [] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return (std::uint64_t{device()} << 32) ^ device() ^ static_cast<std::uint64_t>(now);
    }();
    static std::atomic<std::uint64_t> counter{0};
    // An odd multiplier spreads consecutive counts over all the digits.
    return start + 0x9E3779B97F4A7C15ULL * ++counter;
}

bool IsHexDigits(std::string_view text) {
    return text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

fs::path FreshTemporaryPath(const fs::path& target) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::uint64_t unique = NextUnique();
    std::string name = Stem(target) + ".";
    for (std::size_t digit = 0; digit < UniqueDigits; ++digit, unique >>= 4)
        name += Digits[unique & 0xF];
    return target.parent_path() / FilePath(name);
}

bool IsTemporaryOf(const fs::path& target, const fs::path& candidate) {
    const std::string stem = Stem(target);
    const std::string name = Utf8Name(candidate.filename());
    if (name == stem)
        return true;
    if (name.size() != stem.size() + 1 + UniqueDigits || name.compare(0, stem.size(), stem) != 0)
        return false;
    return name[stem.size()] == '.' && IsHexDigits(std::string_view(name).substr(stem.size() + 1));
}

}  // namespace powermix
