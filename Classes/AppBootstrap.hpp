#pragma once

#include "Classes/Config.hpp"
#include "Classes/LaunchOptions.hpp"
#include "Classes/services/AdsInterface.hpp"
#include "platform/stage/Renderer.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace drel {

/// The app's start, written once: the configuration, the data layer, the services, the
/// resource search paths, the language and its texts, the sprite sheets. The game runs it from
/// its launch; the arena's headless table and the tests of the table and the lobby run the same
/// steps with the settings that tell a headless run apart. Main thread.
class AppBootstrap {
  public:
    /// The language chosen before the texts are read.
    struct LanguageChoice {
        /// The command line's code ("vi" or "en"); empty when it asked for none.
        std::string requested;
        /// The system's locale (LC_ALL, LC_MESSAGES or LANG).
        std::string systemLocale;
    };

    /// What a start differs in. Moves only: it may carry an ads service.
    struct Settings {
        /// The game in its window: the configuration file (the command line's, else the
        /// shipped one), the configured ad networks, the language of the command line or the
        /// system, sheets decoded in the background.
        static Settings game(const LaunchOptions& options);
        /// A run without a window (the arena's table, a test): the resources and the save file
        /// under the given folders, the built-in configuration, no ad network, the stored
        /// language, sheets loaded before start() returns.
        static Settings headless(std::string resourceRoot, std::string dataDir);

        /// The folder the search paths lie under; empty keeps the root the shell set.
        std::string resourceRoot;
        /// The save file's folder; empty keeps the writable folder the shell set.
        std::string dataDir;
        /// The renderer to draw with; none keeps the director's (the shell's, or the one a
        /// test's stage installed).
        std::unique_ptr<stage::Renderer> renderer;
        /// The game reads its configuration file; a headless run keeps the built-in values.
        bool readConfigFile = true;
        /// The configuration file to read; empty: "configs/app.json" on the search paths.
        std::string configFile;
        /// The AdMob and Unity services of the configuration; off, the slots stay empty (a
        /// silent stand-in answers) unless `ads` is given.
        bool configuredAds = true;
        /// An ads service for the AdMob slot in place of the configured one (a test's fake).
        std::unique_ptr<AdsInterface> ads;
        /// None keeps the stored language.
        std::optional<LanguageChoice> language;
        /// The game's first scene shows while the loader thread decodes the sheets; a headless
        /// run reads frames at once, so it has them before start() returns.
        bool sheetsInBackground = true;
    };

    /// Every step, in the order the later ones rely on: the configuration (it holds the save
    /// file's key), the data layer, the services, the resources, the language, its texts and
    /// the sheets. The number of sheets found (0 logs a line: the scenes draw placeholders).
    static int start(Settings settings);

    /// The configuration (the file, or the built-in values) and the data layer on the save
    /// file's folder (empty: the writable folder as set), read afresh. `configFile` as in
    /// Settings.
    static void openDataLayer(const std::string& dataDir, bool readConfigFile,
                              const std::string& configFile = {});
    /// The folders searched for every resource, in order, below the resource root: one list for
    /// the game, the arena and the tests.
    static std::vector<std::string> searchPaths(ResourcesPackage package);
    /// Design resolution, content scale and the resource search paths of the package.
    static void configureResources();
    /// The sprite sheets "pack-0", "pack-1", ... up to the first that is missing; their count.
    static int loadSpriteSheets(bool inBackground);
    /// The stored language, chosen first: the command line's, else on a first start the system
    /// locale's ("vi..." gives Vietnamese, anything else English).
    static void chooseLanguage(const std::string& requested, const std::string& systemLocale);

  private:
    static void registerServices(Settings& settings);
    static void registerConfiguredAds();
    static void loadTexts();
};

} // namespace drel
