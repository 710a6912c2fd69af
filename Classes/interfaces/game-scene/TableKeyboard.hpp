#pragma once

#include "Classes/common/HintAdvisor.hpp"
#include "Classes/common/KeyboardFocus.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Button.hpp"

#include <string>
#include <vector>

namespace drel {

class GameScene;
class UserPlayer;
class CardSprite;

/// The table played from the keyboard: Left and Right move a focus ring over the hand, Space or
/// Up lifts or lowers the focused card, Enter presses the offered action button (the one Tab
/// focused, else the first enabled), D draws, C captures, S sorts, H asks for a hint, F1 shows
/// the keys. Every key does what the matching click does, so mouse and keyboard mix freely.
/// Keys reach it only while no dialog shows. Main thread only; owned by the game scene.
class TableKeyboard {
  public:
    explicit TableKeyboard(GameScene* scene, HintAdvisor::Work hintSearch = {});
    ~TableKeyboard();

    /// A pressed key; true when it was the table's.
    bool handle(stage::EventKeyboard::KeyCode code);
    /// Once a frame: the ring follows its card, a finished hint is shown.
    void update();

    /// Puts the hint button by the hand, above the sort button (once).
    void attachHintButton();
    /// Just above the sort button, wherever the window's size put that.
    void placeHintButton();
    stage::ui::Button* getHintButton() const { return hintButton_.get(); }

    /// Starts the hint search on the human's turn; nothing while one runs.
    bool requestHint();
    bool isThinking() const { return hint_.isThinking(); }
    /// The buttons Enter and Tab go over, in their order: the seat's actions, then the game's
    /// end buttons.
    std::vector<stage::ui::Widget*> actionButtons() const;

    /// The keys that lift or lower this card of the hand: Right to it round the ring, then Space.
    std::vector<stage::EventKeyboard::KeyCode> keysToToggle(engine_kiro::drel::Card card) const;
    /// The keys that press this button: D, C or S where it has its own key, else Tab to it (when
    /// Enter would press another) and Enter. Empty when the keys cannot reach it.
    std::vector<stage::EventKeyboard::KeyCode> keysToPress(const stage::ui::Widget* button) const;

    /// Screenshots of keyboard play: the keys named by --table-keys (comma separated: left,
    /// right, up, space, enter, tab, d, c, s, h, f1) are pressed once, at the human's first
    /// prompt; after a leading "play:", "draw:", "show:" or "consign:", at the first prompt of
    /// that kind. With autoplay the computer plays the seat up to there and then leaves it, so
    /// the frame shows what the keys did.
    static std::vector<stage::EventKeyboard::KeyCode> parseKeyScript(const std::string& text);
    /// The prompt a script waits for ("" for any) and its keys.
    struct KeyScript {
        std::string prompt;
        std::vector<stage::EventKeyboard::KeyCode> keys;
    };
    static KeyScript readKeyScript(const std::string& text);
    bool hasRunKeyScript() const { return scriptRun_; }
    /// The kind of the human's prompt on screen ("play", "draw", "show", "consign"), else "".
    std::string shownPrompt() const;

    const HandFocus& getHandFocus() const { return hand_; }
    CardSprite* getFocusedSprite() const;
    stage::Label* getLegend() const { return legend_.get(); }
    /// The language changed: the hint button reads in the new one, and the key legend is built
    /// again in it the next time it shows.
    void relabel();
    void toggleLegend();
    /// The legend's button that opens the rules pages (null before the first F1).
    stage::ui::Button* getRulesLink() const;
    static std::string unbrokenItems(const std::string& legend);

  private:
    UserPlayer* human() const;
    bool lift();
    bool pressButton(stage::ui::Widget* button);
    void showAdvice(const engine_kiro::drel::Action& move);
    void selectExactly(engine_kiro::drel::CardCollection wanted);
    void moveRing();
    float uncoveredWidth(CardSprite* sprite) const;
    void runKeyScript();
    void addRulesLink(const stage::Size& text);

    GameScene* scene_;
    HandFocus hand_;
    ButtonFocus buttons_;
    HintAdvisor hint_;
    stage::RefPtr<stage::Node> ringedCard_;
    stage::RefPtr<stage::Node> ringedButton_;
    float ringWidth_ = 0.0f;
    stage::RefPtr<stage::Label> legend_;
    stage::RefPtr<stage::ui::Button> hintButton_;
    bool scriptRun_ = false;
};

} // namespace drel
