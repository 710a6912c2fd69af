/*
 * Stands in for the app's navigation in tests: each request to open, show or leave something
 * becomes a line of text in one list, which a test compares with the sequence it expects.
 */
#pragma once

#include "Classes/common/Navigation.hpp"

#include <string>
#include <vector>

namespace drel::testing {

/// A navigation that opens nothing and writes down every way out it is asked for, in order
/// ("home", "table continue", "betting table", "notice saved_game_unreadable", ...).
class RecordingNavigation : public Navigation {
  public:
    std::vector<std::string> asked;

    void openHome() override { asked.push_back("home"); }
    bool openTable(bool continueGame) override {
        asked.push_back(continueGame ? "table continue" : "table new");
        return true;
    }
    bool openGuidedGame() override {
        asked.push_back("guided");
        return true;
    }
    // With no guard against a second table, repeated openTable calls all succeed and are all
    // recorded.
    bool isTableOpening() const override { return false; }
    void resetOpening() override {}
    void openSettings() override { asked.push_back("settings"); }
    void openBetting(bool fromTable) override {
        asked.push_back(fromTable ? "betting table" : "betting lobby");
    }
    void openBetEntry() override { asked.push_back("bet entry"); }
    void askForRating() override { asked.push_back("rating"); }
    // The buttons are dropped, so their callbacks do not run; a test sees only which notice was
    // asked for.
    void showNotice(const std::string& contentKey, std::vector<NoticeButton>) override {
        asked.push_back("notice " + contentKey);
    }
    // An empty link is still recorded, as "link ", but is reported as not opened.
    bool openLinkSoon(const std::string& link) override {
        asked.push_back("link " + link);
        return !link.empty();
    }
    void exitApp() override { asked.push_back("exit"); }
};

} // namespace drel::testing
