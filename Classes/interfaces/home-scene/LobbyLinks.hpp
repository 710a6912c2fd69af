#pragma once

namespace drel {

/// Gives the table the lobby's screens: the settings and bet dialogs, the home scene, the rating
/// prompt and the information dialog.
void installLobbyLinks();

} // namespace drel
