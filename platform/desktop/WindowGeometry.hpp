#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// Where the window was and how big, kept across starts in a small file of the data directory
/// (desktop convention: the window comes back as the player left it).
struct WindowGeometry {
    static constexpr const char* kFileName = "window-geometry.txt";

    int x = 0;
    int y = 0;
    int width = 960;
    int height = 640;
    bool fullscreen = false;

    /// The file's geometry; nothing when it is absent or not exactly what write() makes, or its
    /// size is outside the range the command line accepts.
    static std::optional<WindowGeometry> read(const std::string& dataDir);
    /// Replaces the file through a temporary one, so a crash leaves the old or the new geometry.
    bool write(const std::string& dataDir) const;

    std::string toText() const;
    static std::optional<WindowGeometry> fromText(const std::string& text);

    /// A display's usable area in screen coordinates.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    /// Whether the window's title strip (its top 32 points, across the middle half) lies on
    /// one of the displays, so the player can reach and drag it; a display unplugged since the
    /// last run leaves it nowhere.
    bool isReachableOn(const std::vector<Area>& displays) const;
    /// The window as it opens on the display holding most of it (the first display when none
    /// does, centred there): no larger than that display's usable area and wholly inside it, so
    /// a window kept from a larger or an unplugged screen still shows all of the table. Without
    /// displays, unchanged.
    WindowGeometry fittedTo(const std::vector<Area>& displays) const;

    friend bool operator==(const WindowGeometry&, const WindowGeometry&) = default;
};

} // namespace desktop
