/*
 * Turns a text into a hex digest that depends on two salts: the constructor permutes the salts
 * once, and each call hashes the text between them through OpenSSL without changing the object.
 */
#include "Classes/components/SaveDigest.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <random>

namespace drel {

SaveDigest::SaveDigest(const std::string& saltSourceA, const std::string& saltSourceB,
                       std::uint32_t shuffleSeed)
    : saltA_(saltSourceA), saltB_(saltSourceB) {
    // The salts depend only on fixed inputs, so deriving them once gives what deriving them at
    // every call would.
    std::mt19937 generator(shuffleSeed);
    std::shuffle(saltA_.begin(), saltA_.end(), generator);
    // Continues the generator where the first shuffle left it, so the order of these two shuffles
    // is part of every digest.
    std::shuffle(saltB_.begin(), saltB_.end(), generator);
}

std::string SaveDigest::operator()(const std::string& text) const {
    const std::string input = saltA_ + text + saltB_;
    unsigned char hash[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed hash gives an empty string, which no successful digest can be.
    if (EVP_Digest(input.data(), input.size(), hash, &length, EVP_sha1(), nullptr) != 1) {
        return {};
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0x3a becomes "3a".
        hex.push_back(kDigits[hash[i] >> 4]);
        hex.push_back(kDigits[hash[i] & 0x0f]);
    }
    return hex;
}

} // namespace drel
