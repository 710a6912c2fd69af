// The desktop entry point: reads the command line, picks the application delegate and runs the
// shell.
#include "platform/desktop/CommandLine.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/core/SearchHeap.hpp"

#include "Classes/showcase/ShowcaseApp.hpp"
#if __has_include("Classes/GameApp.hpp")
#include "Classes/GameApp.hpp"
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// The game's application class, in whichever namespace it is written; until it exists (or while
// it is not a complete application delegate) drel opens the showcase.
class GameApp;
namespace drel {
class GameApp;
}

namespace {

template <class T, class = void> struct IsComplete : std::false_type {};
template <class T> struct IsComplete<T, std::void_t<decltype(sizeof(T))>> : std::true_type {};

template <class T> std::unique_ptr<stage::ApplicationDelegate> makeIfUsable() {
    if constexpr (IsComplete<T>::value) {
        if constexpr (std::is_base_of_v<stage::ApplicationDelegate, T> &&
                      std::is_default_constructible_v<T>) {
            return std::make_unique<T>();
        }
    }
    return nullptr;
}

std::unique_ptr<stage::ApplicationDelegate> makeDelegate(const desktop::DesktopOptions& options) {
    if (!options.showcase) {
        if (auto game = makeIfUsable<drel::GameApp>()) {
            return game;
        }
        if (auto game = makeIfUsable<::GameApp>()) {
            return game;
        }
    }
    return std::make_unique<drel::ShowcaseApp>();
}

} // namespace

int main(int argc, char** argv) {
    engine_kiro::core::keepSearchHeapMapped();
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
    if (!options.showcasePage.empty()) {
        // The showcase reads its first page from here, as the visual tests set it.
        setenv("DREL_SHOWCASE_PAGE", options.showcasePage.c_str(), 1);
    }
    stage::Application::getInstance().setDelegate(makeDelegate(options));
    desktop::DesktopShell shell(options);
    return shell.run();
}
