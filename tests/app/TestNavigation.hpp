#pragma once

#include "Classes/AppNavigation.hpp"
#include "Classes/common/AppContext.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace drel::testing {

/// The app's own navigation, with the steps a test watches instead replaced by what it sets:
/// whatever is left empty does what the app does (the dialogs open, the guard against a second
/// table holds).
class TestNavigation : public AppNavigation {
  public:
    std::function<void()> home;                   // opening the lobby
    std::function<void(bool continueGame)> table; // the fade to the table, past the guard
    std::function<void(bool fromTable)> betting;  // the bet dialog
    std::function<void(const std::string& contentKey, std::vector<NoticeButton> buttons)> notice;
    std::function<void()> exit; // ending the app

    void openHome() override { home ? home() : AppNavigation::openHome(); }
    void openBetting(bool fromTable) override {
        betting ? betting(fromTable) : AppNavigation::openBetting(fromTable);
    }
    void exitApp() override { exit ? exit() : AppNavigation::exitApp(); }
    void showNotice(const std::string& contentKey, std::vector<NoticeButton> buttons) override {
        notice ? notice(contentKey, std::move(buttons))
               : AppNavigation::showNotice(contentKey, std::move(buttons));
    }

  protected:
    void openTableScene(bool continueGame) override {
        table ? table(continueGame) : AppNavigation::openTableScene(continueGame);
    }
};

/// A context of the given options whose navigation is `navigation`.
inline std::shared_ptr<AppContext> contextWith(std::shared_ptr<AppNavigation> navigation,
                                               LaunchOptions options = {}) {
    auto context = std::make_shared<AppContext>();
    context->options = std::move(options);
    return AppNavigation::bind(std::move(context), std::move(navigation));
}

} // namespace drel::testing
