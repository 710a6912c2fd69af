#pragma once

#include "Classes/common/Navigation.hpp"

#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/layout/MemberVariableAssigner.hpp"
#include "platform/stage/layout/NodeLoader.hpp"
#include "platform/stage/layout/NodeLoaderListener.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"
#include "platform/stage/layout/WidgetLoader.hpp"
#include "platform/stage/ui/Widget.hpp"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace drel {

/// The drop-down menu of the home screen: settings, leaderboard, more games, the maker's page,
/// rating and help. Entries whose link is not configured are left out; a touch outside closes it.
class ExpandedMenu : public stage::ui::Widget,
                     public stage::MemberVariableAssigner,
                     public stage::SelectorResolver,
                     public stage::NodeLoaderListener {
  public:
    static constexpr const char* kClassName = "ExpandedMenu";
    static constexpr const char* kLayout = "common/ExpandedMenu";
    static constexpr float kAnimationSeconds = 0.05f;
    using Loader = stage::CustomNodeLoader<ExpandedMenu, stage::ui::WidgetLoader>;

    STAGE_CREATE_FUNC(ExpandedMenu)
    /// Read from its layout (null when it cannot be read).
    static ExpandedMenu* openNode();
    bool init() override;
    /// Where its links and the guided game of its help go (the lobby's navigation).
    void setNavigation(std::shared_ptr<Navigation> navigation) {
        navigation_ = std::move(navigation);
    }

    void showMenu();
    void hideMenu();
    bool isShowed() const { return shown_; }
    bool isAnimating() const;

    void onButtonSettingsPressed();
    void onButtonLeaderboardPressed();
    void onButtonAchivementPressed();
    void onButtonMoreGamesPressed();
    void onButtonFacebookPressed();
    void onButtonRatingPressed();
    void onButtonHelpPressed();

    /// A touch outside the menu (while no animation runs).
    void onTouchOutside();
    stage::Node* getEntry(const std::string& name) const;

    bool onAssignMember(const std::string& memberName, stage::Node* node) override;
    stage::ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string& selector,
                                                                    stage::Node* node) override;
    void onNodeLoaded(stage::Node* node, stage::NodeLoader* loader) override;

  private:
    void stackVisibleEntries();
    bool containsWorldPoint(const stage::Vec2& point) const;

    std::map<std::string, stage::Node*> entries_;
    stage::RefPtr<stage::EventListenerTouchOneByOne> outsideListener_;
    std::shared_ptr<Navigation> navigation_;
    bool shown_ = false;
};

} // namespace drel
