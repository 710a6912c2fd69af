#pragma once

namespace drel {

/// The screen on which a game is played. (Placeholder until the table lands: opens an empty
/// felt-coloured scene.)
class GameScene {
  public:
    /// Opens the table: a new game at the stored bet, or the saved game when `continueGame`.
    static void openScene(bool continueGame);
};

} // namespace drel
