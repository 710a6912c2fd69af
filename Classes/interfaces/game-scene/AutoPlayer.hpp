#pragma once

#include "platform/stage/Event.hpp"
#include "platform/stage/Vec2.hpp"
#include "rules/core/GenericAi.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/Parameter.hpp"
#include "rules/drel/State.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace stage {
class Node;
namespace ui {
class Button;
}
} // namespace stage

namespace drel {

class GameScene;
class TableKeyboard;
class UserPlayer;

/// Plays the human's seat with a computer search through the same taps a person would use:
/// it taps cards to select them, then the offered button, and the continue button after each
/// game. It never sends commands itself. Main thread only; owned by the game scene.
class AutoPlayer {
  public:
    /// Seconds between two taps, so that a watcher can follow.
    static constexpr float kTapGap = 0.25f;
    static constexpr float kContinueDelay = 2.2f;

    explicit AutoPlayer(GameScene* scene);
    ~AutoPlayer();

    void update(float dt);

    /// Called instead of the game-over button when the human's money fell below the bet.
    void setBrokeHandler(std::function<void()> handler) { broke_ = std::move(handler); }
    /// Plays through key events instead of taps: the keys this keyboard would answer.
    void setKeyboard(TableKeyboard* keyboard) { keyboard_ = keyboard; }
    /// The search of the human's moves; the default is an iteration-bound search.
    void setSearchParameter(engine_kiro::drel::Parameter parameter) { parameter_ = parameter; }

    /// Taps the window at a world (design) point, as the desktop shell does for a click.
    static void tapAt(const stage::Vec2& world);
    /// The world point at the middle of a node's content.
    static stage::Vec2 centreOf(const stage::Node* node);

    unsigned getTapCount() const { return taps_; }
    /// After `games` finished games the results stay on screen (0: games go on for ever).
    void setGameLimit(unsigned games) { gameLimit_ = games; }

  private:
    void planMove(engine_kiro::drel::Action const& action);
    bool planSelection(engine_kiro::drel::CardCollection const& wanted);
    bool uiAccepts(engine_kiro::drel::Action const& action) const;
    void runPlan();
    /// A tap on the button, or its keys; false when neither can reach it.
    bool press(stage::ui::Button* button);
    /// A tap on the card of the hand, or the keys that lift or lower it.
    bool toggle(engine_kiro::drel::Card card);
    static bool sendKeys(const std::vector<stage::EventKeyboard::KeyCode>& keys);
    UserPlayer* human() const;
    bool promptShown() const;

    GameScene* scene_;
    engine_kiro::drel::Parameter parameter_;
    std::unique_ptr<engine_kiro::core::GenericAi<engine_kiro::drel::State>> search_;
    std::deque<std::function<bool()>> plan_;
    std::function<void()> broke_;
    TableKeyboard* keyboard_ = nullptr;
    float wait_ = 0.0f;
    float overFor_ = 0.0f;
    unsigned taps_ = 0;
    unsigned gameLimit_ = 0;
    unsigned gamesFinished_ = 0;
    bool wasFinished_ = false;
};

} // namespace drel
