#pragma once

#include "Classes/interfaces/game-scene/nodes/DataWatch.hpp"
#include "platform/stage/RefPtr.hpp"
#include "platform/stage/Sprite.hpp"
#include "rules/core/CardProtocol.hpp"
#include "rules/drel/Card.hpp"

#include <string>

namespace drel {

using engine_kiro::drel::Card;

/// One card on the table: a face in the chosen face style or a back in the chosen back style,
/// with a highlight frame. Follows style changes of the settings at once. Main thread only.
class CardSprite : public stage::Sprite, public engine_kiro::core::CardProtocol<Card> {
  public:
    static constexpr unsigned kFrontStyleCount = 3;
    /// The backs drawn: a style outside them (a damaged setting) keeps the back shown.
    static constexpr unsigned kBackStyleCount = 2;

    static CardSprite* create();
    /// A new sprite with the same card and face state.
    CardSprite* clone() const;

    /// World rotation, world scale and the world position of the anchor point.
    engine_kiro::core::Transformation getTransformation() const override;

    void updateCardFrontStyle(unsigned index);
    void updateCardBackStyle(unsigned index);
    void updateCardFrontStyle();
    void updateCardBackStyle();

    /// Face-up cards only: lights the frame, blinking it and bouncing the card when `blink`.
    void highlight(bool blink);
    void unHighlight();
    bool isHighlighted() const;

    void updateDisplay();
    void updateSpriteFrame(const std::string& name);
    const std::string& getFrameName() const { return frameName_; }

    /// The frame name of a face in a style (0 "big-icon-", 1 "classic-icon-", 2
    /// "four-colour-icon-").
    static std::string faceFrameName(unsigned frontStyle, Card const& card);
    static std::string backFrameName(unsigned backStyle);

    void onEnter() override;

  protected:
    CardSprite() = default;
    bool init() override;
    void onCardChanged() override { updateDisplay(); }
    void onCardStateChanged() override { updateDisplay(); }

  private:
    void createHighlight();

    unsigned frontStyle_ = 0;
    unsigned backStyle_ = 0;
    std::string frameName_;
    stage::RefPtr<stage::Sprite> highlight_;
    DataWatch styleWatch_;
};

} // namespace drel
