#pragma once

#include "Classes/common/AppContext.hpp"
#include "Classes/common/Navigation.hpp"

#include <memory>

namespace drel {

/// The app's one navigation: it knows both scenes and the lobby's dialogs, so that the scenes
/// need not know each other. The scenes it opens get the context it belongs to. Main thread.
class AppNavigation : public Navigation {
  public:
    /// A context with the options and the controllers given and this navigation in it.
    static std::shared_ptr<AppContext> makeContext(LaunchOptions options,
                                                   AppContext::ControllerFactory factory = {});
    /// Puts a navigation made by the caller into the context and binds it to that context.
    static std::shared_ptr<AppContext> bind(std::shared_ptr<AppContext> context,
                                            std::shared_ptr<AppNavigation> navigation);

    void openHome() override;
    bool openTable(bool continueGame) override;
    bool openGuidedGame() override;
    bool isTableOpening() const override { return opening_; }
    void resetOpening() override { opening_ = false; }
    void openSettings() override;
    void openBetting(bool fromTable) override;
    void openBetEntry() override;
    void askForRating() override;
    void showNotice(const std::string& contentKey, std::vector<NoticeButton> buttons) override;
    bool openLinkSoon(const std::string& link) override;
    void exitApp() override;

  protected:
    /// Fades to the table; openTable has checked that none is being opened.
    virtual void openTableScene(bool continueGame);
    /// The context the scenes opened from here are given (null once the app has ended).
    AppContextPtr context() const { return context_.lock(); }
    std::shared_ptr<Navigation> self() const;

  private:
    /// The context holds this navigation: it is held weakly to break the cycle.
    std::weak_ptr<const AppContext> context_;
    bool opening_ = false;
};

} // namespace drel
