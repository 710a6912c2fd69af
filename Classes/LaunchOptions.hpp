#pragma once

#include <string>

namespace drel {

/// What the person starting the app asked for on the command line, filled in by the shell before
/// the app launches and read by the app's scenes. Main thread.
struct LaunchOptions {
    bool openTable = false;     // start at a new table at the stored bet
    bool continueGame = false;  // start at the saved game
    bool autoplay = false;      // a computer search plays the human's seat
    unsigned autoplayGames = 0; // with autoplay: games played before the results stay; 0 no end
    bool debugPanel = false;    // the table's control panel stays visible
    std::string language;       // "vi" or "en"; empty keeps the stored choice

    static LaunchOptions& get() {
        static LaunchOptions options;
        return options;
    }
};

} // namespace drel
