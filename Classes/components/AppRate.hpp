#pragma once

namespace drel {

/// The player's answer to the rating prompt, stored by value.
enum class AppRate : int { NotAnswered = 0, Rated = 1, RemindLater = 2, Declined = 3 };

} // namespace drel
