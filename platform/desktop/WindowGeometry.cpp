/*
 * Keeps the window's place between runs as a short text file and adapts it to the displays
 * present. write stores toText through a temporary file, and read passes the content to fromText,
 * which accepts it whole or not at all. fittedTo then moves and shrinks a place onto a display,
 * while isReachableOn tells whether its top strip can still be grabbed.
 */
#include "platform/desktop/WindowGeometry.hpp"

#include "platform/stage/FileUtils.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace desktop {
namespace {

constexpr const char* kHeader = "drel-window 1";
// The range of --size.
constexpr int kMinSide = 160;
constexpr int kMaxSide = 16384;
// Together with kMaxSide this keeps sums such as x + width far from overflowing an int.
constexpr int kMaxCoordinate = 1 << 20;

// Ranges that merely touch do not overlap: 0 to 10 and 10 to 20 give false.
bool overlaps(int a, int aLength, int b, int bLength) {
    return a < b + bLength && b < a + aLength;
}

} // namespace

// The header line, then for example "100 80 960 640 0" for a windowed 960 by 640.
std::string WindowGeometry::toText() const {
    std::ostringstream out;
    out << kHeader << '\n'
        << x << ' ' << y << ' ' << width << ' ' << height << ' ' << (fullscreen ? 1 : 0) << '\n';
    return out.str();
}

std::optional<WindowGeometry> WindowGeometry::fromText(const std::string& text) {
    std::istringstream in(text);
    std::string header;
    if (!std::getline(in, header) || header != kHeader) {
        return std::nullopt;
    }
    WindowGeometry geometry;
    // Neither 0 nor 1, and read as a number so that values such as 2 are rejected below.
    int fullscreen = -1;
    if (!(in >> geometry.x >> geometry.y >> geometry.width >> geometry.height >> fullscreen)) {
        return std::nullopt;
    }
    std::string rest;
    // Any further word after the five numbers makes the text invalid.
    if (in >> rest) {
        return std::nullopt;
    }
    const auto inRange = [](int side) { return side >= kMinSide && side <= kMaxSide; };
    const auto onScreen = [](int c) { return c > -kMaxCoordinate && c < kMaxCoordinate; };
    if (!inRange(geometry.width) || !inRange(geometry.height) || !onScreen(geometry.x) ||
        !onScreen(geometry.y) || (fullscreen != 0 && fullscreen != 1)) {
        return std::nullopt;
    }
    geometry.fullscreen = fullscreen == 1;
    return geometry;
}

std::optional<WindowGeometry> WindowGeometry::read(const std::string& dataDir) {
    // The file holds one short line; a FIFO or a device in its place is passed over.
    constexpr std::size_t kLimit = 4096;
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    stage::FileUtils::ReadResult read = stage::FileUtils::readRegularFile(path, kLimit);
    if (!read.content) {
        // A missing file is normal and passes silently; other failures are logged.
        if (!read.missing) {
            std::fprintf(stderr, "drel: window place not used: %s\n", read.problem.c_str());
        }
        return std::nullopt;
    }
    return fromText(*read.content);
}

bool WindowGeometry::write(const std::string& dataDir) const {
    namespace fs = std::filesystem;
    const fs::path target = fs::path(dataDir) / kFileName;
    fs::path temporary = target;
    // Beside the target, so the rename stays within one directory and the old file remains whole
    // until it is replaced.
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << toText();
        // Flushed before the check so that a write error shows up in the stream's state; the
        // enclosing block then closes the file before the rename.
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

WindowGeometry WindowGeometry::fittedTo(const std::vector<Area>& displays) const {
    if (displays.empty()) {
        return *this;
    }
    const auto shared = [this](const Area& area) {
        const long long across =
            std::max(0, std::min(x + width, area.x + area.width) - std::max(x, area.x));
        const long long down =
            std::max(0, std::min(y + height, area.y + area.height) - std::max(y, area.y));
        return across * down;
    };
    const Area* home = &displays.front();
    long long most = 0;
    for (const Area& area : displays) {
        // Strictly greater, so equal shares keep the earlier display. A 960 wide window at x 1800
        // shares 120 with a display ending at 1920 and 840 with the next one, which becomes home.
        if (shared(area) > most) {
            most = shared(area);
            home = &area;
        }
    }
    WindowGeometry fitted = *this;
    fitted.width = std::min(width, home->width);
    fitted.height = std::min(height, home->height);
    // Touching no display, the window is centred on the first: 960 by 640 on 1920 by 1080 lands at
    // (480, 220).
    if (most == 0) {
        fitted.x = home->x + (home->width - fitted.width) / 2;
        fitted.y = home->y + (home->height - fitted.height) / 2;
        return fitted;
    }
    // The size was cut to the display first, so the upper bound cannot fall below the lower one.
    fitted.x = std::clamp(x, home->x, home->x + home->width - fitted.width);
    fitted.y = std::clamp(y, home->y, home->y + home->height - fitted.height);
    return fitted;
}

bool WindowGeometry::isReachableOn(const std::vector<Area>& displays) const {
    constexpr int kTitleStrip = 32;
    // Only the middle half of the top strip counts. A 960 wide window at x -600 has it from -360
    // to 120 and is reachable on a display starting at 0; at -720 it ends at 0 and is not.
    const int stripX = x + width / 4;
    const int stripWidth = width / 2;
    for (const Area& area : displays) {
        if (overlaps(stripX, stripWidth, area.x, area.width) &&
            overlaps(y, kTitleStrip, area.y, area.height)) {
            return true;
        }
    }
    return false;
}

} // namespace desktop
