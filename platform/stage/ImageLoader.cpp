#include "platform/stage/ImageLoader.hpp"

#include <fstream>
#include <iterator>

namespace stage {

namespace {

unsigned byteAt(const std::string& bytes, std::size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

unsigned bigEndian16(const std::string& bytes, std::size_t at) {
    return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
}

unsigned long bigEndian32(const std::string& bytes, std::size_t at) {
    return (static_cast<unsigned long>(bigEndian16(bytes, at)) << 16) | bigEndian16(bytes, at + 2);
}

std::optional<Image> sized(unsigned long width, unsigned long height) {
    // Anything beyond this is a damaged header rather than a picture the engine could hold.
    constexpr unsigned long limit = 1u << 15;
    if (width == 0 || height == 0 || width > limit || height > limit) {
        return std::nullopt;
    }
    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    return image;
}

std::optional<Image> pngSize(const std::string& bytes) {
    static const std::string signature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return sized(bigEndian32(bytes, 16), bigEndian32(bytes, 20));
}

bool isStartOfFrame(unsigned marker) {
    // SOF0..SOF15 except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<Image> jpegSize(const std::string& bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2; // markers without a length
            continue;
        }
        const unsigned length = bigEndian16(bytes, at + 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (at + 9 > bytes.size()) {
                return std::nullopt;
            }
            return sized(bigEndian16(bytes, at + 7), bigEndian16(bytes, at + 5));
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<Image> HeaderImageLoader::sizeFromBytes(const std::string& bytes) {
    if (auto png = pngSize(bytes)) {
        return png;
    }
    return jpegSize(bytes);
}

std::optional<Image> HeaderImageLoader::readSize(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A PNG's size is in its first 24 bytes and a JPEG's frame header usually within the first
    // blocks; only a JPEG with larger metadata needs the rest of the file.
    constexpr std::size_t kPrefix = 64 * 1024;
    std::string bytes(kPrefix, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (auto image = sizeFromBytes(bytes); image || bytes.size() < kPrefix) {
        return image;
    }
    bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return sizeFromBytes(bytes);
}

std::optional<Image> HeaderImageLoader::load(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // A JPEG's frame header can follow large metadata blocks, so the whole file is read.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return sizeFromBytes(bytes);
}

} // namespace stage
