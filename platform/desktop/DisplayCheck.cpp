/*
 * Judges the name of the started video driver, compared in lower case: one that draws into memory
 * only is refused with a reason unless the requested list names it.
 */
#include "platform/desktop/DisplayCheck.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace desktop {
namespace {

// The drivers that draw into memory only.
constexpr std::array<std::string_view, 2> kWithoutScreen = {"offscreen", "dummy"};

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// SDL_VIDEODRIVER may list several drivers, separated by commas.
bool names(const std::string& requested, const std::string& driver) {
    std::string_view rest = requested;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == driver) {
            return true;
        }
        // substr() cuts its length at the end of the text, so the last name is compared whole.
        // Then the view is emptied, because npos + 1 would wrap to 0 and start the list again.
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

} // namespace

std::optional<std::string> DisplayCheck::problem(const std::string& driver,
                                                 const std::string& requested) {
    const std::string name = lowered(driver);
    if (name.empty()) {
        return "no display found";
    }
    const bool withoutScreen =
        std::find(kWithoutScreen.begin(), kWithoutScreen.end(), name) != kWithoutScreen.end();
    // "x11,offscreen" lets the driver "offscreen" pass; an empty request names no driver.
    if (!withoutScreen || names(lowered(requested), name)) {
        return std::nullopt;
    }
    return "no display found (SDL_VIDEODRIVER=offscreen draws without one, for screenshots)";
}

} // namespace desktop
