#pragma once

#include "platform/stage/Size.hpp"

#include <string>

namespace stage {
class Label;
class Sprite;
} // namespace stage

namespace drel {

/// Pictures and texts of the showcase. A missing frame gives the log line and a visible
/// placeholder of the expected size instead.
class ShowcaseArt {
  public:
    static stage::Sprite* sprite(const std::string& frameName, const stage::Size& expectedSize);
    static stage::Sprite* picture(const std::string& fileName, const stage::Size& expectedSize);
    static stage::Label* label(const std::string& utf8, float size, bool bold);
    /// The frame name of a card face: style "big" or "classic", rank 0 (A) .. 12 (K),
    /// suit 0 (spades) .. 3 (hearts).
    static std::string cardFrame(const std::string& style, int rank, int suit);

  private:
    static stage::Sprite* placeholder(const std::string& name, const stage::Size& size);
};

} // namespace drel
