#pragma once

#include "Classes/components/SaveDigest.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "libraries/zo-library/Classes/ZODataHandler.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace stage {
class Scheduler;
}

namespace drel {

/// The storing handler of the key-value layer: every persistent key lives in one JSON document,
/// cached in memory and written as a whole to "KEL.TXT" in the writable directory. The human's
/// money and the saved game carry a salted digest; the file is XOR-hex encoded. The flight
/// durations live only in memory.
///
/// Writing: a change marks the document; once a frame (an engine update) the marked document is
/// encoded and handed to the background writer, which replaces the file crash-safely, so the
/// frame never waits for the disk and many changes in a frame cost one write. `flushPending()`
/// (also reached through stage::FileUtils::flushPendingWrites) writes at once and waits.
///
/// A file that cannot be used as it is (not readable, over-deep, a member that is not a value of
/// its key, money or a game failing its digest) is kept aside under a new name before it is
/// first replaced. Main thread only.
class Preferences {
  public:
    static constexpr const char* kFileName = "KEL.TXT";
    /// The kept copies of unusable files: "KEL.TXT.bad", then "KEL.TXT.bad.1", ".2"...
    static constexpr const char* kBadFileSuffix = ".bad";
    static constexpr const char* kMoneySeparator = "_";
    static constexpr const char* kGameSeparator = "_@@_hash_@@_";
    static constexpr long long kDefaultMoney = 50000;

    static Preferences& getInstance();
    ~Preferences();

    /// Registers the storing handler (priority 0). Later calls do nothing.
    void initialize();
    bool isInitialized() const { return initialized_; }

    void onSaving(unsigned key, const std::string& keyText, const std::string& value);
    bool onLoading(unsigned key, const std::string& keyText, std::string& value);

    /// Merges the members of `update` into the document; written with the frame.
    void flush(const nlohmann::json& update);
    /// A copy of the document, reading the file on first use.
    nlohmann::json getGameData();
    /// Replaces the whole document; written with the frame.
    void setGameData(const nlohmann::json& document);

    /// Writes what is waiting now and returns once it is on disk (quitting, the exit dialog,
    /// entering the background). False when a write failed.
    bool flushPending();

    /// The saved game passed its digest but no play reaches it: the file on disk, which holds
    /// it, is kept aside before it is next replaced. Nothing is kept when there is no saved game.
    void keepUnplayableSavedGameAside();
    /// An abandoned game is gone: its stored copy is removed with the next write, so nothing can
    /// reopen it.
    void discardSavedGame();

    /// The full path of the save file, fixed at first use.
    const std::string& getFilePath();
    /// The digest that guards a stored text.
    std::string digest(const std::string& text);

    /// Writes what is waiting, then forgets the cached document, the path, the memory-only values
    /// and the protection settings, so the next use reads the configuration and the file again
    /// (a new run, or a new writable directory).
    void reload();

  private:
    Preferences();

    void ensureProtection();
    nlohmann::json& document();
    void readDocument();
    std::optional<nlohmann::json> parseFile(const std::string& content);
    void setAsideDamagedMembers();
    bool isDamaged(const std::string& name, const std::string& stored);
    void markChanged();
    void writeChanged();
    bool keepFileAside();
    std::string storedForm(unsigned key, const std::string& keyText, const std::string& value);
    std::optional<std::string> member(const std::string& name);
    std::optional<long long> guardedMoney(const std::string& stored);
    std::optional<std::string> guardedGame(const std::string& stored);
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
    /// The file on disk holds something this run cannot use: it is kept aside before it is
    /// first replaced.
    bool keepFileAside_ = false;
    /// The document has changes the file does not have yet.
    bool changed_ = false;
    /// The engine scheduler that writes the changes once a frame.
    stage::Scheduler* frameScheduler_ = nullptr;
};

} // namespace drel
