// Join codes from libsodium's randomness, without bias.
#include "join_code.h"

#include <sodium.h>

#include <cstring>

namespace powermix::server {

std::string RandomJoinCode() {
    const std::size_t size = std::strlen(JoinCodeAlphabet);
    std::string code;
    for (int i = 0; i < JoinCodeLength; ++i) {
        code += JoinCodeAlphabet[randombytes_uniform(std::uint32_t(size))];
    }
    return code;
}

std::optional<std::string> TypedJoinCode(const std::string& typed) {
    // Longer than any code typed with a space between each character: not one.
    if (typed.size() > 4 * JoinCodeLength) {
        return std::nullopt;
    }
    std::string code;
    for (const char c : typed) {
        if (c == ' ' || c == '-') {
            continue;
        }
        const char capital = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        if (capital == '\0' || !std::strchr(JoinCodeAlphabet, capital)) {
            return std::nullopt;
        }
        code += capital;
    }
    if (code.size() != std::size_t(JoinCodeLength)) {
        return std::nullopt;
    }
    return code;
}

}  // namespace powermix::server
