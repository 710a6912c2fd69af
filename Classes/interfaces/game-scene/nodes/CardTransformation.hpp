#pragma once

#include "platform/stage/Vec2.hpp"
#include "rules/core/Transformation.hpp"

namespace stage {
class Node;
}

namespace drel {

using engine_kiro::core::Transformation;

stage::Vec2 extractWorldPosition(Transformation const& transformation);
float extractWorldRotation(Transformation const& transformation);
float extractWorldScale(Transformation const& transformation);

/// `rotation` plus the rotations of `node` and all its ancestors (degrees).
float convertToWorldRotation(stage::Node const* node, float rotation);
/// The same, stopping before `ancestor`.
float convertToAncestorRotation(stage::Node const* node, stage::Node const* ancestor,
                                float rotation);
/// `scale` times the x scales of `node` and all its ancestors.
float convertToWorldScale(stage::Node const* node, float scale);
float convertToAncestorScale(stage::Node const* node, stage::Node const* ancestor, float scale);
/// `rotation` minus the rotations of `node` and all its ancestors.
float convertToNodeRotation(stage::Node const* node, float rotation);
/// `scale` divided by the scales of `node` and all its ancestors.
float convertToNodeScale(stage::Node const* node, float scale);

/// Moves `node` (which must have a parent) to a world placement, at once for a zero duration,
/// otherwise with a move, scale and rotation over `duration` seconds.
void transformNode(stage::Node* node, Transformation const& transformation, float duration);

/// The action tag of a card's flight, so that a new flight can stop the running one.
inline constexpr int kFlightActionTag = 0x464c;

} // namespace drel
