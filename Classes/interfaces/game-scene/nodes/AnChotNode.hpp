#pragma once

#include "Classes/common/MultilingualLabel.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/ui/Widget.hpp"

namespace drel {

/// The banner announcing the capture of a seat's last discard. Main thread only.
class AnChotNode : public stage::ui::Widget {
  public:
    STAGE_CREATE_FUNC(AnChotNode)

    /// Fades the banner in for 2 s; it stays visible but transparent afterwards.
    void ShowAnChot();
    stage::Sprite* getBanner() const { return banner_; }
    /// The banner's words, in the player's language.
    MultilingualLabel* getWords() const { return words_; }

  protected:
    AnChotNode() = default;
    bool init() override;

  private:
    stage::Sprite* banner_ = nullptr;
    MultilingualLabel* words_ = nullptr;
};

} // namespace drel
