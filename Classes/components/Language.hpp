#pragma once

namespace drel {

/// The languages of the visible texts, stored by value under the language key.
enum class Language : int { Vietnamese = 0, English = 1 };

} // namespace drel
