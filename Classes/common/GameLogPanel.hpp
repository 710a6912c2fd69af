#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/ScrollView.hpp"
#include "platform/stage/ui/Text.hpp"

#include <string>
#include <vector>

namespace drel {

/// The game log on screen: the lines of the previous and the current game, newest at the
/// bottom and scrolled into view, with a button that copies them as text to the system's
/// clipboard. Up and Down scroll, L or the back key closes it. Main thread.
class GameLogPanel : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "GameLogPanel";
    static constexpr const char* kLayout = "common/GameLogPanel";
    /// How far one Up or Down key scrolls, in design points.
    static constexpr float kKeyScroll = 40.0f;

    STAGE_CREATE_FUNC(GameLogPanel)
    /// Reads the layout and shows these lines (in the current language already). Null when the
    /// layout cannot be read.
    static GameLogPanel* openNode(const std::vector<std::string>& lines);
    bool init() override;

    void showLines(const std::vector<std::string>& lines);
    /// The lines, one a line, onto the clipboard; the panel says whether it worked.
    void onCopyButtonPressed();
    /// Up, Down and L; false for the other keys.
    bool handleKey(stage::EventKeyboard::KeyCode code) override;

    const std::vector<std::string>& getLines() const { return lines_; }
    std::string plainText() const;
    stage::ui::ScrollView* getLinesView() const { return linesView_; }
    stage::ui::Button* getCopyButton() const { return copyButton_; }
    stage::ui::Button* getCloseButton() const { return closeButton_; }
    stage::ui::Text* getStatusLabel() const { return statusLabel_; }

  private:
    stage::ui::ScrollView* linesView_ = nullptr;
    stage::ui::Button* copyButton_ = nullptr;
    stage::ui::Button* closeButton_ = nullptr;
    stage::ui::Text* statusLabel_ = nullptr;
    std::vector<std::string> lines_;
};

} // namespace drel
