/*
 * Answers a placement request by its run-time kind: a card position is passed to the seat's own
 * getCardTransformation, and other kinds throw.
 */
#include "rules/drel/CardPlayerProtocol.hpp"

#include <stdexcept>

namespace engine_kiro::drel {

core::Transformation
CardPlayerProtocol::getTransformation(core::TransformationArgumentProtocol const& argument) const {
    if (auto const* position = dynamic_cast<xform::CardPosition const*>(&argument)) {
        return getCardTransformation(position->getCard());
    }
    throw std::runtime_error("card_player_protocol");
}

} // namespace engine_kiro::drel
