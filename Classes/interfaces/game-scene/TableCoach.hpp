#pragma once

#include "control/core/StateListenerList.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/RefPtr.hpp"
#include "rules/drel/Action.hpp"
#include "rules/drel/State.hpp"

#include <optional>
#include <random>
#include <string>

namespace drel {

class GameScene;
class UserPlayer;

/// The coach at the table, while the coach setting is on: before the human discards, every
/// card of the hand shows the chance the next seat takes it; after a draw that let a meld go, or
/// a lay-off that left cards in hand, a note names them. The hint's reason uses the same note
/// whatever the setting. It hears the table's events and reads the controller's state, which it
/// hands to the coach only as the human's seat sees it. Main thread; owned by the game scene.
class TableCoach {
  public:
    static constexpr const char* kBadgeName = "coachChance";
    /// How long a note stays, in seconds.
    static constexpr float kNoteSeconds = 6.0f;

    explicit TableCoach(GameScene* scene);
    ~TableCoach();

    /// Registers the listeners in the scene's list (on entering the scene).
    void listen(engine_kiro::core::StateListenerList& list);
    /// Shows a note over the table for `seconds` (0: until the next note); an empty text hides
    /// it.
    void showNote(const std::string& text, float seconds = kNoteSeconds);
    stage::Label* getNote() const { return note_.get(); }
    /// The chance shown on a card of the hand, or none.
    std::optional<std::string> badgeOf(engine_kiro::drel::Card card) const;
    /// The coach setting is on, or the guided game is at the table.
    static bool isEnabled();
    /// The guided game's note for the person's prompt, and its explanation of the end.
    void guide(const engine_kiro::drel::State& state);

  private:
    UserPlayer* human() const;
    void onPlayPrompt(unsigned seat);
    void onOtherPrompt();
    void markChances();
    void clearBadges();
    void checkMissedLayOffs();

    GameScene* scene_;
    stage::RefPtr<stage::Label> note_;
    std::minstd_rand random_{20240};
    std::optional<engine_kiro::drel::State> beforeDraw_;
    std::optional<engine_kiro::drel::State> beforeLayOff_;
    engine_kiro::drel::CardCollection laidOff_;
};

} // namespace drel
