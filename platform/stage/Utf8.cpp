/*
 * Converts between UTF-8 text and code points. Decoding does not stop at malformed input: it puts
 * a replacement in the result and resumes at the next byte.
 */
#include "platform/stage/Utf8.hpp"

namespace stage::utf8 {

namespace {

constexpr char32_t replacement = 0xFFFD;

// Zero marks bytes that cannot start a sequence: continuation bytes, 0xC0 and 0xC1, which could
// only begin overlong forms, and those from 0xF5 up, which would pass U+10FFFF.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> result;
    result.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = sequenceLength(lead);
        if (length == 0 || at + length > text.size()) {
            result.push_back(replacement);
            ++at;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, 0x0F for length 3. E2 82 AC gives 0x2,
        // then 0x82, then 0x20AC.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Two-byte overlong forms need no test, as sequenceLength already refuses their lead
        // bytes.
        const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
        if (!valid || overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            result.push_back(replacement);
            // Moves on by one byte, not by the expected length, so E2 41 gives U+FFFD and then the
            // letter A.
            ++at;
            continue;
        }
        result.push_back(code);
        at += length;
    }
    return result;
}

// Picks the shortest form by range, the reverse of decode: 0x20AC becomes E2 82 AC.
std::string encode(const std::vector<char32_t>& codePoints) {
    std::string result;
    for (char32_t c : codePoints) {
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

// Malformed bytes count as one each, as in decode.
std::size_t length(std::string_view text) {
    return decode(text).size();
}

} // namespace stage::utf8
