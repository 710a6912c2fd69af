// The desktop entry point: reads the command line, picks the application delegate and runs the
// shell.
#include "platform/desktop/CommandLine.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "rules/core/RandomSeed.hpp"

#include "Classes/showcase/ShowcaseApp.hpp"
#if __has_include("Classes/GameApp.hpp")
#include "Classes/GameApp.hpp"
#define DREL_HAS_GAME_APP 1
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<stage::ApplicationDelegate> makeDelegate(const desktop::DesktopOptions& options) {
#ifdef DREL_HAS_GAME_APP
    if (!options.showcase) {
        return std::make_unique<drel::GameApp>();
    }
#else
    (void)options;
#endif
    return std::make_unique<drel::ShowcaseApp>();
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const desktop::CommandLineResult parsed =
        desktop::parseCommandLine(args, desktop::processEnvironment);
    if (!parsed.ok()) {
        std::fprintf(stderr, "drel: %s\n", parsed.error.c_str());
        return 2;
    }
    const desktop::DesktopOptions& options = parsed.options;
    if (options.help) {
        std::fputs(desktop::helpText("drel").c_str(), stdout);
        return 0;
    }
    if (options.seed) {
        engine_kiro::core::RandomSeed::seed(*options.seed);
        stage::RandomHelper::seed(*options.seed);
    }
    if (options.autoplay) {
        // The game reads this when it seats the human player.
        setenv("DREL_AUTOPLAY", "1", 1);
    }
    stage::Application::getInstance().setDelegate(makeDelegate(options));
    desktop::DesktopShell shell(options);
    return shell.run();
}
