#pragma once

#include "Classes/LaunchOptions.hpp"
#include "Classes/common/Navigation.hpp"
#include "control/drel/Controller.hpp"

#include <functional>
#include <memory>

namespace drel {

/// What every scene is given when it is made and hands on to the scenes it opens: the command
/// line's choices, the way to the other screens and the controllers the table installs. The app
/// fills it once from the real options; tests and tools fill their own. Main thread.
struct AppContext {
    using ControllerFactory = std::function<std::unique_ptr<engine_kiro::drel::Controller>()>;

    LaunchOptions options;
    /// The table's controllers; empty: the game's own searches at the stored difficulty.
    ControllerFactory controllerFactory;
    /// Never null in a context a scene is made with.
    std::shared_ptr<Navigation> navigation;
};

using AppContextPtr = std::shared_ptr<const AppContext>;

} // namespace drel
