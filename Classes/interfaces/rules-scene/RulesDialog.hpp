#pragma once

#include "Classes/common/LayoutDialog.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/Text.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace drel {

struct RulesPage;

/// How to play: the rules pages, one at a time, with a picture of real cards beside the text.
/// Previous and Next (or Left and Right) turn the pages, Close or the back key closes it.
/// Opened from the lobby and from the table. Main thread.
class RulesDialog : public LayoutDialog {
  public:
    static constexpr const char* kClassName = "RulesDialog";
    static constexpr const char* kLayout = "common/RulesDialog";

    STAGE_CREATE_FUNC(RulesDialog)
    /// Reads the layout and shows the first page. Null when the layout cannot be read.
    static RulesDialog* openNode();
    /// What the guided-game button does: the lobby's way to the table by default; the table
    /// gives its own.
    void setGuidedGameOpener(std::function<void()> opener) { guidedOpener_ = std::move(opener); }
    void onGuidedButtonPressed();
    stage::ui::Button* getGuidedButton() const { return guidedButton_; }
    bool init() override;

    void showPage(std::size_t index);
    std::size_t getPage() const { return page_; }
    std::size_t getPageCount() const;
    void onPreviousButtonPressed();
    void onNextButtonPressed();
    /// Left and Right turn the pages; false for the other keys.
    bool handleKey(stage::EventKeyboard::KeyCode code) override;

    stage::ui::Text* getTitleLabel() const { return titleLabel_; }
    stage::ui::Text* getBodyLabel() const { return bodyLabel_; }
    stage::ui::Text* getPageLabel() const { return pageLabel_; }
    stage::Node* getPictureArea() const { return pictureArea_; }
    stage::ui::Button* getPreviousButton() const { return previousButton_; }
    stage::ui::Button* getNextButton() const { return nextButton_; }
    stage::ui::Button* getCloseButton() const { return closeButton_; }

  private:
    void drawPicture(const RulesPage& page);

    stage::ui::Text* titleLabel_ = nullptr;
    stage::ui::Text* bodyLabel_ = nullptr;
    stage::ui::Text* pageLabel_ = nullptr;
    stage::Node* pictureArea_ = nullptr;
    stage::ui::Button* previousButton_ = nullptr;
    stage::ui::Button* nextButton_ = nullptr;
    stage::ui::Button* closeButton_ = nullptr;
    stage::ui::Button* guidedButton_ = nullptr;
    std::function<void()> guidedOpener_;
    std::size_t page_ = 0;
    float bodyWidth_ = 0;
};

} // namespace drel
