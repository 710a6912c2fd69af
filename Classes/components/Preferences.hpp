#pragma once

#include "Classes/components/SaveDigest.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "libraries/zo-library/Classes/ZODataHandler.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace drel {

/// The storing handler of the key-value layer: every persistent key lives in one JSON document,
/// cached in memory and written as a whole to "KEL.TXT" in the writable directory after each
/// change. The human's money and the saved game carry a salted digest; the file is XOR-hex
/// encoded. The flight durations live only in memory. Main thread only.
class Preferences {
  public:
    static constexpr const char* kFileName = "KEL.TXT";
    /// Where an unreadable file is kept before the first write replaces it.
    static constexpr const char* kBadFileSuffix = ".bad";
    static constexpr const char* kMoneySeparator = "_";
    static constexpr const char* kGameSeparator = "_@@_hash_@@_";
    static constexpr long long kDefaultMoney = 50000;

    static Preferences& getInstance();

    /// Registers the storing handler (priority 0). Later calls do nothing.
    void initialize();
    bool isInitialized() const { return initialized_; }

    void onSaving(unsigned key, const std::string& keyText, const std::string& value);
    bool onLoading(unsigned key, const std::string& keyText, std::string& value);

    /// Merges the members of `update` into the document and writes the file.
    void flush(const nlohmann::json& update);
    /// A copy of the document, reading the file on first use.
    nlohmann::json getGameData();
    /// Encodes and writes the whole document.
    void setGameData(const nlohmann::json& document);

    /// The full path of the save file, fixed at first use.
    const std::string& getFilePath();
    /// The digest that guards a stored text.
    std::string digest(const std::string& text);

    /// Forgets the cached document, the path, the memory-only values and the protection settings,
    /// so the next use reads the configuration and the file again (a new writable directory).
    void reload();

  private:
    Preferences() = default;

    void ensureProtection();
    nlohmann::json& document();
    void readDocument();
    void writeDocument(const nlohmann::json& document);
    bool keepUnreadableFileAside();
    std::string storedForm(unsigned key, const std::string& keyText, const std::string& value);
    std::optional<std::string> member(const std::string& name);
    std::string loadMoney(const std::string& keyText);
    std::string loadSavedGame(const std::string& name);
    std::string loadMemoryValue(const std::string& name);

    static nlohmann::json _dataJson;

    bool initialized_ = false;
    std::unique_ptr<zo::DataHandler> handler_;
    std::unordered_map<std::string, std::string> memory_;
    std::string filePath_;
    std::optional<SaveFileCodec> codec_;
    std::optional<SaveDigest> digest_;
    // The file on disk could not be read: it is kept aside before it is replaced.
    bool unreadableFileOnDisk_ = false;
};

} // namespace drel
