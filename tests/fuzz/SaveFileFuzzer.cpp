// Any bytes as the save file "KEL.TXT": the app reads every stored key through the data layer,
// then writes the file again. A damaged file must read as defaults (or, for the saved game, as
// the documented refusals), never crash, throw elsewhere or hang.
//
// The first byte chooses how the rest reaches the file, so that mutations reach past the
// encoding and the digests: 0 as the file's raw bytes; 1 as the plain document, encoded; 2 as
// the plain document whose money and saved-game members get valid digests, encoded.
#include "Classes/AppBootstrap.hpp"
#include "Classes/Config.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Log.hpp"
#include "tests/fuzz/FuzzCheck.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

using drel::fuzz::fail;
namespace keys = drel::keys;

constexpr char const* kMoneyMember = "12___0";
constexpr char const* kSavedGameMember = "26";

std::filesystem::path scratchRoot() {
    // In memory where the machine has such a folder: every write syncs the file and its folder.
    return std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                     : std::filesystem::temp_directory_path();
}

constexpr std::string_view kFolderPrefix = "drel-fuzz-save-file-";

// One folder per process (the fork mode runs several); those of processes that have ended
// (a crashing input ends one) are removed at start.
std::filesystem::path const& folder() {
    static std::filesystem::path const path =
        scratchRoot() / (std::string(kFolderPrefix) + std::to_string(::getpid()));
    return path;
}

void removeFoldersOfEndedRuns() {
    std::error_code error;
    for (auto const& entry : std::filesystem::directory_iterator(scratchRoot(), error)) {
        std::string const name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix)) {
            continue;
        }
        std::string const pid = name.substr(kFolderPrefix.size());
        if (!std::filesystem::exists("/proc/" + pid)) {
            std::filesystem::remove_all(entry.path(), error);
        }
    }
}

void setUp() {
    stage::Log::setSink([](stage::LogLevel, std::string const&) {});
    removeFoldersOfEndedRuns();
    std::filesystem::create_directories(folder());
    std::atexit([] {
        std::error_code error;
        std::filesystem::remove_all(folder(), error);
    });
    drel::AppBootstrap::openDataLayer(folder().string(), false);
}

std::string encoded(std::string const& text) {
    return drel::SaveFileCodec(drel::Config::getInstance().getSaveSettings().fileKey).encode(text);
}

// The document with the money and the saved game signed as the app signs them.
std::string signedDocument(std::string_view text) {
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (!document.is_object()) {
        return std::string(text);
    }
    auto& preferences = drel::Preferences::getInstance();
    auto sign = [&](char const* member, char const* separator) {
        auto const found = document.find(member);
        if (found != document.end() && found->is_string()) {
            std::string const value = found->get<std::string>();
            *found = value + separator + preferences.digest(value);
        }
    };
    sign(kMoneyMember, drel::Preferences::kMoneySeparator);
    sign(kSavedGameMember, drel::Preferences::kGameSeparator);
    return document.dump();
}

void writeSaveFile(std::uint8_t mode, std::string_view rest) {
    std::string content;
    switch (mode % 3) {
    case 0:
        content = std::string(rest);
        break;
    case 1:
        content = encoded(std::string(rest));
        break;
    default:
        content = encoded(signedDocument(rest));
        break;
    }
    // Files kept aside by earlier inputs are cleared, so every input starts from its own file.
    std::filesystem::remove_all(folder());
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / drel::Preferences::kFileName, std::ios::binary) << content;
}

bool isDocumentedRefusal(std::exception const& error) {
    std::string_view const what = error.what();
    return what == "could not find the last saved game!" ||
           what == "could not find the corresponding hash!" || what == "invalid_json";
}

void readSavedGame() {
    try {
        static_cast<void>(zo::get<keys::SavedGame>());
    } catch (nlohmann::json::exception const&) {
        // The text of a saved game that is not JSON (also an empty text after a bad digest).
    } catch (std::exception const& error) {
        if (!isDocumentedRefusal(error)) {
            std::fprintf(stderr, "reading the saved game threw: %s\n", error.what());
            fail("reading the saved game throws an undocumented error");
        }
    }
}

template <class Key, class... Index> void readKey(char const* name, Index... index) {
    try {
        static_cast<void>(zo::get<Key>(index...));
    } catch (std::exception const& error) {
        std::fprintf(stderr, "reading %s threw: %s\n", name, error.what());
        fail("reading a stored value throws");
    }
}

void readEveryKey() {
    readKey<keys::AvatarIndex>("avatar");
    readKey<keys::BackgroundStyle>("background");
    readKey<keys::CardFaceStyle>("card face");
    readKey<keys::CardBackStyle>("card back");
    readKey<keys::ShowTable>("show table");
    readKey<keys::SoundEffectEnabled>("sound");
    readKey<keys::BackgroundMusicEnabled>("music");
    readKey<keys::Difficulty>("difficulty");
    readKey<keys::CurrentLanguage>("language");
    readKey<keys::StartCount>("start count");
    readKey<keys::BetLevel>("bet level");
    for (unsigned seat = 0; seat < 4; ++seat) {
        readKey<keys::Money>("money", seat);
    }
    readKey<keys::LastVersionCode>("version code");
    readKey<keys::VersionStartCount>("version start count");
    readKey<keys::RateReferenceTime>("rate time");
    readKey<keys::RateAnswer>("rate answer");
    for (unsigned seat = 1; seat < 4; ++seat) {
        readKey<keys::ComputerProfile>("computer profile", seat);
    }
    readKey<keys::CanContinueGame>("can continue");
    readKey<keys::DailyRewardNeverCollected>("daily reward collected");
    readKey<keys::DailyRewardDay>("daily reward day");
    readKey<keys::DailyRewardTime>("daily reward time");
    readKey<keys::LuckyStar>("lucky star");
    readKey<keys::GamesStarted>("games started");
    readKey<keys::StakeMarker>("stake marker");
    readSavedGame();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view const rest(reinterpret_cast<char const*>(data) + 1, size - 1);
    writeSaveFile(data[0], rest);
    auto& preferences = drel::Preferences::getInstance();
    preferences.reload();
    readEveryKey();
    // The next start writes the file again: what was read must survive being written.
    try {
        zo::set<keys::StartCount>(1u);
        static_cast<void>(preferences.flushPending());
    } catch (std::exception const& error) {
        std::fprintf(stderr, "writing threw: %s\n", error.what());
        fail("writing the save file throws");
    }
    preferences.reload();
    readEveryKey();
    return 0;
}
