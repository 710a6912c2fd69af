#pragma once

#include "Classes/interfaces/game-scene/nodes/CardSprite.hpp"
#include "platform/stage/Node.hpp"
#include "rules/core/CardCollectionProtocol.hpp"

#include <vector>

namespace drel {

using engine_kiro::drel::CardCollection;

/// A fan of card sprites kept in step with a card set. Each sprite sits in three cascading nodes:
/// an inner holder, a centred middle node and the wrapper, the collection's child, which the fan
/// layout moves and turns; the sprite itself stays free for its own lift and bounce.
/// Main thread only; coordinates are the collection's own.
class CardSpriteCollection : public stage::Node,
                             public engine_kiro::core::CardCollectionProtocol<Card> {
  public:
    using Protocol = engine_kiro::core::CardCollectionProtocol<Card>;

    static CardSpriteCollection* create();

    void setInternalRotation(float rotation) { internalRotation_ = rotation; }
    float getInternalRotation() const { return internalRotation_; }
    void setMaxWidth(float width) { maxWidth_ = width; }
    float getMaxWidth() const { return maxWidth_; }
    void setMaxWidthDelta(float delta) { maxWidthDelta_ = delta; }
    float getMaxWidthDelta() const { return maxWidthDelta_; }
    void setCentred(bool centred) { centred_ = centred; }
    bool isCentred() const { return centred_; }

    /// A new face-up sprite for the card; logs "addCard" when it is already shown.
    void addCard(Card const& card) override;
    void addCardSprite(CardSprite* sprite);
    /// Logs "removeCard" when the card is not shown.
    void removeCard(Card const& card) override;
    void removeCardSprite(CardSprite* sprite);
    /// Lays the fan out in comparator order, sliding each card from where it was.
    void rearrange(Comparator const& comparator) override;
    void rearrange() { rearrange(getDefaultCardComparator()); }
    /// Every card at once where the last rearrange sends it.
    void settle();

    using Protocol::getCard;
    CardWidget* getCard(std::size_t index) const override;
    CardSprite* getCardSprite(Card const& card) const;
    CardSprite* getCardSpriteAt(std::size_t index) const;
    const std::vector<CardSprite*>& getCardSprites() const { return sprites_; }
    stage::Node* getCardWrapper(CardSprite* sprite) const;
    /// Where the sprite comes to rest after the last rearrange (world), even while it slides.
    engine_kiro::core::Transformation getRestingTransformation(CardSprite* sprite) const;
    /// The resting centres of the last rearrange, in list order.
    const std::vector<stage::Vec2>& getTargets() const { return targets_; }

  protected:
    CardSpriteCollection() = default;
    bool init() override;

  private:
    stage::Size measureWrapper(stage::Node* wrapper) const;

    float internalRotation_ = 0.0f;
    float maxWidth_ = 320.0f;
    float maxWidthDelta_ = 320.0f;
    bool centred_ = false;
    std::vector<CardSprite*> sprites_;
    std::vector<stage::Vec2> targets_;
};

} // namespace drel
