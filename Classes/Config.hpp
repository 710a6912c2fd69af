#pragma once

#include "platform/stage/Size.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>

namespace drel {

enum class ResourcesPackage { iphone = 0, iphonehd = 1, ipadhd = 2 };

/// The save file's protection settings: the XOR key of the whole file, the two salt sources of the
/// digests and the seed that shuffles them. Once player files exist these must never change.
struct SaveSettings {
    std::string fileKey;
    std::string saltA;
    std::string saltB;
    std::uint32_t shuffleSeed = 0;
};

/// The AdMob identifiers of the ads service.
struct AdmobSettings {
    std::string appId;
    std::string bannerId;
    std::string interstitialId;
    std::string rewardedVideoId;
};

/// The app's configuration: fixed facts (design resolution, screen size class) and the values of
/// configs/app.json, or of the file the command line names. Main thread.
class Config {
  public:
    static Config& getInstance();

    /// The largest configuration file read; a configuration is a few kilobytes.
    static constexpr std::size_t kFileLimit = 1u << 20;

    /// Reads `chosenFile` (--config, or DREL_CONFIG), else when it is empty "configs/app.json"
    /// on the search paths. A missing or unreadable file keeps the built-in defaults (with a log
    /// line).
    void loadDefaultFile(const std::string& chosenFile = {});
    /// Takes the values of a configuration text; members that are missing or malformed keep their
    /// defaults. False when the text is not a JSON object.
    bool loadFromText(const std::string& text);
    /// Back to the built-in defaults.
    void resetToDefaults();

    const stage::Size& getDesignResolution() const;
    int getScreenSize() const { return 3; }
    ResourcesPackage getResourcesPackage() const;

    const SaveSettings& getSaveSettings() const { return save_; }
    const AdmobSettings& getAdmobSettings() const { return admob_; }
    const std::string& getUnityGameId() const { return unityGameId_; }
    /// Any text under "section" -> "key" of the file, or the fallback.
    std::string getString(const std::string& section, const std::string& key,
                          const std::string& fallback = {}) const;

  private:
    Config();
    void readSave(const nlohmann::json& document);
    void readAds(const nlohmann::json& document);

    nlohmann::json document_ = nlohmann::json::object();
    SaveSettings save_;
    AdmobSettings admob_;
    std::string unityGameId_;
};

} // namespace drel
