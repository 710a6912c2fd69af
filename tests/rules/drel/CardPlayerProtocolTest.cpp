/*
 * Checks how the seat protocol routes requests for a transformation. A card position is passed on
 * to getCardTransformation(), and any other argument type ends in a runtime_error.
 */
#include "rules/drel/CardPlayerProtocol.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine_kiro::drel {
namespace {

class FixedSeat final : public CardPlayerProtocol {
  public:
    core::Transformation getCardTransformation(Card const& card) const override {
        // The card's value becomes the third component, so the 17 expected below proves that the
        // right card arrived.
        return core::Transformation{10.0f, 0.5f, static_cast<float>(card.getValue()), 2.0f};
    }
};

class OtherArgument final : public core::TransformationArgumentProtocol {};

TEST(CardPlayerProtocolTest, CardPositionsAreAnsweredByTheSeat) {
    FixedSeat seat;
    // The request goes through the base class, so it must reach the override by virtual dispatch.
    core::detail::CardPlayerProtocolBase const& base = seat;
    auto const transformation = base.getTransformation(xform::CardPosition(Card(17)));
    EXPECT_EQ(transformation, (core::Transformation{10.0f, 0.5f, 17.0f, 2.0f}));
}

TEST(CardPlayerProtocolTest, AnyOtherArgumentThrows) {
    FixedSeat seat;
    try {
        static_cast<void>(seat.getTransformation(OtherArgument()));
        FAIL() << "no exception";
    } catch (std::runtime_error const& error) {
        EXPECT_STREQ(error.what(), "card_player_protocol");
    }
}

} // namespace
} // namespace engine_kiro::drel
