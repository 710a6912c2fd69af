#pragma once

#include <limits>

/// The order in which the listeners of one state event hear it: higher priorities first, equal
/// ones in the order they subscribed (EventDispatcher). Most listeners need no order and take
/// kDefaultListenerPriority; the few that must run before or after every other listener of the
/// same event take the ends of the range, and say why where they subscribe.
namespace engine_kiro::core {

inline constexpr int kFirstListenerPriority = std::numeric_limits<int>::max();
inline constexpr int kDefaultListenerPriority = 0;
inline constexpr int kLastListenerPriority = std::numeric_limits<int>::min();

} // namespace engine_kiro::core
