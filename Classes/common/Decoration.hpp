#pragma once

namespace stage {
class ActionInterval;
class FiniteTimeAction;
} // namespace stage

namespace drel {

/// The endless decorations of the lobby and the table (the reward's rays, the turning rings,
/// glints, pulses) play for a few seconds and then rest where a cycle ends: a game that waits for
/// its player draws nothing, and whoever looks away and back sees the same picture.
class Decoration {
  public:
    static constexpr float kPlaySeconds = 4.0f;

    /// `cycle` repeated as often as fits into kPlaySeconds, at least once.
    static stage::ActionInterval* settling(stage::FiniteTimeAction* cycle);
    /// How many cycles of `cycleSeconds` fit into kPlaySeconds, to the nearest, at least one.
    static unsigned cyclesFor(float cycleSeconds);
};

} // namespace drel
