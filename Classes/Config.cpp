/*
 * Holds the configuration values, starting from built-in defaults and overlaying what a JSON text
 * provides. loadDefaultFile() picks the file and loadFromText() parses it, resets to the defaults
 * and lets readSave() and readAds() replace single members. Lookups through getString() go to the
 * parsed document, which is kept for that purpose. The small helpers above the class code answer
 * missing or mistyped members with a fallback, so a partly wrong file still gives a complete
 * configuration.
 */
#include "Classes/Config.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace drel {

namespace {

// Exact lengths that fixedText() demands: a fileKey of 43 or 45 characters is refused and the
// built-in one stays.
constexpr std::size_t kFileKeyLength = 44;
constexpr std::size_t kSaltLength = 11;

// The one place that holds the built-in values: they equal the shipped configs/app.json and are
// used only when that file cannot be found, so a missing file never makes saved data unreadable.
SaveSettings builtInSaveSettings() {
    return SaveSettings{"Uz1PgrFsZffvmw9FjCZ1HqLxpiHaij4d55zue9sC9Zw1", "6l9NaIlylJk",
                        "B7kurjqXWgj", 4202732912u};
}

AdmobSettings builtInAdmobSettings() {
    return AdmobSettings{
        "ca-app-pub-0000000000000000~0000000000", "ca-app-pub-0000000000000000/1000000001",
        "ca-app-pub-0000000000000000/1000000002", "ca-app-pub-0000000000000000/1000000003"};
}

const char* const kBuiltInUnityGameId = "0000000";

bool isAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// A text member of fixed length, or the fallback when it is missing or of another form.
std::string fixedText(const nlohmann::json& object, const char* name, std::size_t length,
                      const std::string& fallback) {
    auto found = object.find(name);
    if (found == object.end()) {
        return fallback;
    }
    // The type is tested first, because get<std::string>() throws on a number or an object. size()
    // counts bytes, which equals characters only because the text must also be ASCII.
    if (!found->is_string() || found->get<std::string>().size() != length ||
        !isAscii(found->get<std::string>())) {
        STAGE_LOG_INFO("config: save.%s must be %zu ASCII characters; the built-in value is used",
                       name, length);
        return fallback;
    }
    return found->get<std::string>();
}

// Unlike fixedText(), falls back without a log line. An empty string in the file is a valid text
// and replaces the fallback.
std::string text(const nlohmann::json& object, const char* name, const std::string& fallback) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : fallback;
}

// The pointer leads into the object passed in, so it is valid only while that object lives
// unchanged. A member that exists but is not an object counts as missing.
const nlohmann::json* section(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_object() ? &*found : nullptr;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    stage::FileUtils::ReadResult read = stage::FileUtils::readRegularFile(path, Config::kFileLimit);
    if (!read.content) {
        STAGE_LOG_INFO("config: %s", read.problem.c_str());
    }
    // content is a member of a local, so without the move the whole text would be copied.
    return std::move(read.content);
}

} // namespace

Config& Config::getInstance() {
    static Config instance;
    return instance;
}

// The defaults are in place from the first getInstance() on, so the getters give usable values
// before any file is loaded.
Config::Config() {
    resetToDefaults();
}

void Config::resetToDefaults() {
    // The document is emptied as well, so getString() returns its fallbacks after a reset.
    document_ = nlohmann::json::object();
    save_ = builtInSaveSettings();
    admob_ = builtInAdmobSettings();
    unityGameId_ = kBuiltInUnityGameId;
}

void Config::loadDefaultFile(const std::string& chosenFile) {
    // A file named explicitly is never replaced by configs/app.json: if it cannot be read, the
    // search below is not tried.
    if (!chosenFile.empty()) {
        if (auto content = readWholeFile(chosenFile)) {
            loadFromText(*content);
            return;
        }
        STAGE_LOG_INFO("config: cannot read the configuration file %s; built-in values are used",
                       chosenFile.c_str());
        return;
    }
    auto& files = stage::FileUtils::getInstance();
    // At the first start this runs before AppBootstrap adds Resources-main to the search paths, so
    // the second name spells that folder out. A file that exists but cannot be read passes the
    // turn to the next name; once one is read, the search ends whatever its content.
    for (const char* name : {"configs/app.json", "Resources-main/configs/app.json"}) {
        if (files.isFileExist(name)) {
            if (auto content = files.readFile(name)) {
                loadFromText(*content);
                return;
            }
        }
    }
    STAGE_LOG_INFO("config: configs/app.json not found; built-in values are used");
}

bool Config::loadFromText(const std::string& content) {
    // The last argument turns exceptions off: malformed text gives a discarded value, which is
    // tested below, instead of a throw.
    nlohmann::json document = nlohmann::json::parse(content, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        STAGE_LOG_INFO("config: the configuration is not a JSON object; built-in values are used");
        return false;
    }
    // Without the reset, a member absent from this text would keep the value of a file loaded
    // earlier. The readers below also rely on it, as they pass the current members as fallbacks.
    resetToDefaults();
    document_ = std::move(document);
    readSave(document_);
    readAds(document_);
    return true;
}

// Each member is judged on its own, so a saltA of the wrong length does not discard a correct
// fileKey beside it.
void Config::readSave(const nlohmann::json& document) {
    const nlohmann::json* save = section(document, "save");
    if (save == nullptr) {
        return;
    }
    save_.fileKey = fixedText(*save, "fileKey", kFileKeyLength, save_.fileKey);
    save_.saltA = fixedText(*save, "saltA", kSaltLength, save_.saltA);
    save_.saltB = fixedText(*save, "saltB", kSaltLength, save_.saltB);
    auto seed = save->find("shuffleSeed");
    if (seed != save->end()) {
        // The range is tested on 64 bits before narrowing: 4294967295 is accepted, while
        // 4294967296 would become 0 in the cast and is refused. Negative numbers, fractions and
        // strings fail the type test, and the seed then keeps its value.
        if (seed->is_number_unsigned() && seed->get<std::uint64_t>() <= 0xFFFFFFFFull) {
            save_.shuffleSeed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
        } else {
            STAGE_LOG_INFO("config: save.shuffleSeed must be a 32-bit unsigned number");
        }
    }
}

// The admob and unity sections are independent: either may be missing, and its values then stay as
// they are.
void Config::readAds(const nlohmann::json& document) {
    const nlohmann::json* ads = section(document, "ads");
    if (ads == nullptr) {
        return;
    }
    if (const nlohmann::json* admob = section(*ads, "admob")) {
        admob_.appId = text(*admob, "appId", admob_.appId);
        admob_.bannerId = text(*admob, "bannerId", admob_.bannerId);
        admob_.interstitialId = text(*admob, "interstitialId", admob_.interstitialId);
        admob_.rewardedVideoId = text(*admob, "rewardedVideoId", admob_.rewardedVideoId);
    }
    if (const nlohmann::json* unity = section(*ads, "unity")) {
        unityGameId_ = text(*unity, "gameId", unityGameId_);
    }
}

std::string Config::getString(const std::string& sectionName, const std::string& key,
                              const std::string& fallback) const {
    const nlohmann::json* found = section(document_, sectionName.c_str());
    return found != nullptr ? text(*found, key.c_str(), fallback) : fallback;
}

const stage::Size& Config::getDesignResolution() const {
    // A static object, so the reference returned stays valid for callers that keep it.
    static const stage::Size design{480, 320};
    return design;
}

ResourcesPackage Config::getResourcesPackage() const {
    const int screenSize = getScreenSize();
    // A size class other than 0 settles the package before the window is measured. The 3 that
    // getScreenSize() returns gives ipadhd, and with it content scale 4 and the ipadhd folders in
    // AppBootstrap.
    if (screenSize != 0) {
        if (screenSize == 3) {
            return ResourcesPackage::ipadhd;
        }
        return screenSize == 2 ? ResourcesPackage::iphonehd : ResourcesPackage::iphone;
    }
    const stage::Size& frame = stage::Director::getInstance()->getFrameSize();
    const stage::Size& design = getDesignResolution();
    const float scale = std::min(frame.width / design.width, frame.height / design.height);
    if (scale >= 3.0f) {
        return ResourcesPackage::ipadhd;
    }
    return scale >= 1.5f ? ResourcesPackage::iphonehd : ResourcesPackage::iphone;
}

} // namespace drel
