// Codes, session tokens and their hashes, all from libsodium.
#include "secrets.h"

#include <sodium.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace powermix::server {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size) {
    // sodium_bin2hex also writes a closing zero, so the buffer needs one character more than the
    // digits: 32 bytes take 65, and pop_back leaves 64.
    std::string text(size * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, size);
    text.pop_back();
    return text;
}

}  // namespace

void InitSecrets() {
    // sodium_init returns 1 when the library is already started, so only a negative result is a
    // failure and a second call does no harm.
    if (sodium_init() < 0) {
        throw std::runtime_error("the cryptographic library could not be started");
    }
}

std::string RandomCode(int length) {
    // No letters that read alike on a printed slip (0/O, 1/l/I).
    static constexpr char Alphabet[] = "23456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ";
    std::string code;
    for (int i = 0; i < length; ++i) {
        // sizeof counts the array's closing zero, so the 1 taken off keeps that zero out of codes.
        // randombytes_uniform avoids the bias a plain remainder would give.
        code += Alphabet[randombytes_uniform(sizeof Alphabet - 1)];
    }
    return code;
}

std::string RandomToken() {
    std::array<unsigned char, 32> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

HashLimits InteractiveLimits(int memoryMiB) {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, std::size_t(memoryMiB) << 20};
}

// The limits stand in the hash's text as "$argon2id$v=19$m=KIB,t=PASSES,p=1$…".
std::optional<HashLimits> LimitsOf(const std::string& hash) {
    static constexpr std::string_view Head = "$argon2id$v=19$m=";
    if (!hash.starts_with(Head)) {
        return std::nullopt;
    }
    const char* const end = hash.data() + hash.size();
    std::size_t kib = 0;
    unsigned long long passes = 0;
    auto read = std::from_chars(hash.data() + Head.size(), end, kib);
    // from_chars stops at the first character that is no digit, so what follows the number must be
    // the next field's mark; read.ptr + 3 then steps over ",t=".
    if (read.ec != std::errc() || !std::string_view(read.ptr, end).starts_with(",t=")) {
        return std::nullopt;
    }
    read = std::from_chars(read.ptr + 3, end, passes);
    if (read.ec != std::errc() || !std::string_view(read.ptr, end).starts_with(",p=1$")) {
        return std::nullopt;
    }
    // The text holds KiB, the struct bytes: "m=19456,t=2" gives 19456 << 10 = 19922944, the same
    // as 19 MiB from InteractiveLimits, so the two compare equal.
    return HashLimits{passes, kib << 10};
}

std::string HashCode(const std::string& code, HashLimits limits) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    // A fresh random salt goes into each hash, so the same code hashed twice gives different
    // texts; check a code with CodeMatches, not by comparing hashes.
    if (crypto_pwhash_str(hash.data(), code.data(), code.size(), limits.passes,
                          limits.memoryBytes) != 0) {
        throw std::runtime_error("out of memory while hashing a code");
    }
    return hash.data();
}

std::string HashCode(const std::string& code, int memoryMiB) {
    return HashCode(code, InteractiveLimits(memoryMiB));
}

bool CodeMatches(const std::string& hash, const std::string& code) {
    // The salt and limits are read from `hash` itself, so hashes made with earlier limits still
    // match after the setting changes.
    return crypto_pwhash_str_verify(hash.c_str(), code.data(), code.size()) == 0;
}

std::string Sha256Hex(const std::string& text) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size());
    return Hex(digest.data(), digest.size());
}

bool SameSecret(const std::string& a, const std::string& b) {
    // The sizes must be compared first, because sodium_memcmp reads a.size() bytes from both
    // texts.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace powermix::server
