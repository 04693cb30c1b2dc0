/*
 * Draws 16 random bytes, stamps the version and variant bits on them and writes them as
 * hexadecimal; the two public functions differ only in the digits they pass.
 */
#include "days/Uuid.h"

#include <array>
#include <cstdint>
#include <random>

namespace daybrook {

namespace {

std::string makeUuid(const char* digits) {
    // Each thread seeds its own generator on first use, so calls share no state and need no lock.
    thread_local std::mt19937_64 generator([] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }());
    std::array<uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        uint64_t random = generator();
        for (std::size_t j = 0; j < 8; ++j) {
            bytes[i + j] = static_cast<uint8_t>(random >> (j * 8));
        }
    }
    // The top bits are overwritten and the rest stay random: 0xAB in byte 6 becomes 0x4B, 0xFF in
    // byte 8 becomes 0xBF.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace

std::string makeUuidUppercase() {
    return makeUuid("0123456789ABCDEF");
}

std::string makeUuidLowercase() {
    return makeUuid("0123456789abcdef");
}

}  // namespace daybrook
