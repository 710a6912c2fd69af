// The desktop entry point: reads the command line, picks the application delegate and runs the
// shell.
#include "platform/desktop/CommandLine.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/StartupTimeline.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/core/SearchHeap.hpp"

#include "Classes/GameApp.hpp"
#include "Classes/LaunchOptions.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/showcase/ShowcaseApp.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the app is told of the command line: everything but the shell's own window options.
drel::LaunchOptions launchOptionsOf(const desktop::DesktopOptions& options) {
    drel::LaunchOptions launch;
    launch.openTable = options.openTable;
    launch.continueGame = options.continueGame;
    launch.autoplay = options.autoplay;
    launch.autoplayGames = options.autoplayGames;
    launch.debugPanel = options.debugPanel;
    launch.language = options.language;
    launch.systemLocale = options.systemLocale;
    launch.configFile = options.configFile;
    launch.lobbyPage = options.lobbyPage;
    launch.tableKeys = options.tableKeys;
    launch.faces = options.faces;
    launch.showcasePage = options.showcasePage;
    launch.showcaseAd = options.showcaseAd;
    return launch;
}

std::unique_ptr<stage::ApplicationDelegate> makeDelegate(const desktop::DesktopOptions& options) {
    if (options.showcase) {
        return std::make_unique<drel::ShowcaseApp>(launchOptionsOf(options));
    }
    return std::make_unique<drel::GameApp>(launchOptionsOf(options));
}

// The stored language; before the store answers (the showcase), --lang or Vietnamese.
desktop::LanguageSource storedLanguage(const desktop::DesktopOptions& options) {
    return [fallback = options.language]() -> std::string {
        try {
            return drel::LanguageSwitcher::codeOf(zo::get<drel::keys::CurrentLanguage>());
        } catch (const std::exception&) {
            return fallback.empty() ? "vi" : fallback;
        }
    };
}

} // namespace

int main(int argc, char** argv) {
    engine_kiro::core::shareOneHeap();
    // Past a file-size limit (ulimit -f) the kernel would end the game mid-write; ignored, such
    // a write fails like any other and is reported, and the saved file stays as it was.
    std::signal(SIGXFSZ, SIG_IGN);
    stage::StartupTimeline::getInstance().begin();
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
    stage::Application::getInstance().setDelegate(makeDelegate(options));
    desktop::DesktopShell shell(options);
    // The search's heap slack would also keep what the start-up frees (decoded pictures, text
    // pages) resident, so it is set once the start-up is over, before any table is searched.
    shell.setStartupFinishedHook([] {
        // What the start-up freed (decoded pictures, text pages) goes back to the system first.
        engine_kiro::core::releaseSearchHeap();
        engine_kiro::core::keepSearchHeapMapped();
    });
    shell.setLanguageSource(storedLanguage(options));
    return shell.run();
}
