/*
 * XORs a text with a repeating key into hex digits and back; both directions pick the key byte by
 * position, so decode() undoes encode() only with the same key.
 */
#include "Classes/components/SaveFileCodec.hpp"

namespace drel {

namespace {

constexpr char kDigits[] = "0123456789abcdef";

// Gives 0 to 15 for a digit of either case and -1 for other characters, which pairValue() tests
// for.
int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Reads a pair as a base-16 number the way the standard conversion does: leading hex digits
// count, the first other character ends the number.
unsigned char pairValue(char high, char low) {
    const int first = hexValue(high);
    if (first < 0) {
        return 0;
    }
    const int second = hexValue(low);
    // The pair '4', 'f' gives 4 * 16 + 15 = 79; the pair '4', 'x' gives 4.
    return static_cast<unsigned char>(second < 0 ? first : first * 16 + second);
}

} // namespace

std::string SaveFileCodec::encode(const std::string& text) const {
    if (key_.empty()) {
        return text;
    }
    std::string encoded;
    encoded.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The unsigned type keeps x >> 4 within 0 to 15; a negative char would index outside
        // kDigits.
        const auto x = static_cast<unsigned char>(text[i] ^ key_[i % key_.size()]);
        encoded.push_back(kDigits[x >> 4]);
        encoded.push_back(kDigits[x & 0x0f]);
    }
    return encoded;
}

std::optional<std::string> SaveFileCodec::decode(const std::string& text) const {
    if (key_.empty()) {
        return text;
    }
    // With a key set, an empty text is refused here too.
    if (text.size() < 2 || text.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string decoded;
    decoded.reserve(text.size() / 2);
    for (std::size_t pair = 0; pair < text.size() / 2; ++pair) {
        // A bad digit does not fail the decoding, it only yields another byte.
        const unsigned char x = pairValue(text[2 * pair], text[2 * pair + 1]);
        decoded.push_back(
            static_cast<char>(x ^ static_cast<unsigned char>(key_[pair % key_.size()])));
    }
    return decoded;
}

} // namespace drel
