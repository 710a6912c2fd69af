#pragma once

#include <string>

namespace stage::testing {

/// The first bytes of a PNG file of the given size: enough for the headless image loader.
inline std::string pngHeader(unsigned width, unsigned height) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

/// A baseline JPEG start: SOI, an APP0 block, then the frame header with the size.
inline std::string jpegHeader(unsigned width, unsigned height) {
    std::string bytes("\xFF\xD8", 2);
    bytes += std::string("\xFF\xE0\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 18);
    bytes += std::string("\xFF\xC0\0\x11\x08", 5);
    bytes += static_cast<char>(height >> 8);
    bytes += static_cast<char>(height & 0xFF);
    bytes += static_cast<char>(width >> 8);
    bytes += static_cast<char>(width & 0xFF);
    bytes += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    return bytes;
}

} // namespace stage::testing
