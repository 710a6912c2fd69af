#pragma once

#include <functional>
#include <string>
#include <vector>

namespace drel {

/// The table's ways out to the lobby's screens and dialogs, each a single call site, so that
/// tests and tools can put their own in. Main thread only.
struct TableLinks {
    struct NoticeButton {
        std::string textKey;
        std::function<void()> callback; // may be empty: the button only closes the notice
    };

    /// Opens the settings dialog over the table.
    std::function<void()> openSettings;
    /// Opens the bet dialog over the table (opened from the table: true).
    std::function<void()> openBetting;
    /// Opens the lobby.
    std::function<void()> openHome;
    /// The rating prompt, when the rating manager allows it (after a win).
    std::function<void()> askForRating;
    /// An information dialog with a content text key and up to two buttons.
    std::function<void(const std::string& contentKey, std::vector<NoticeButton> buttons)>
        showNotice;

    static TableLinks& get();
    /// The lobby's dialogs and scenes.
    static TableLinks defaults();
};

} // namespace drel
