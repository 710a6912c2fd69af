#include "Classes/components/Preferences.hpp"

#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/SafeFile.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"

#include <stdexcept>

namespace drel {

nlohmann::json Preferences::_dataJson;

namespace {

constexpr unsigned kMoneyKey = keys::Money::key;
constexpr unsigned kSavedGameKey = keys::SavedGame::key;

bool isMemoryKey(unsigned key) {
    return key >= keys::kFirstMemoryKey && key <= keys::kLastMemoryKey;
}

bool isUsedKey(unsigned key) {
    return key <= keys::kLastKey && key != 10 && (key < 28 || key > 31);
}

const std::string& humanIndexText() {
    static const std::string text = zo::DataFormat::createKey(0u);
    return text;
}

// The answer for a key with nothing stored; nothing for keys whose absence is handled apart.
std::optional<std::string> defaultFor(unsigned key) {
    switch (key) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 9:
    case 11:
    case 14:
    case 17:
    case 8:
    case 16:
    case 27:
    case 33:
    case 35:
    case 36:
    case 37:
        return std::string("0");
    case 4:
    case 5:
    case 6:
    case 7:
    case 32:
        return std::string("1");
    case 13:
        return std::string();
    case 15:
    case 34:
        return std::to_string(WallClock::nowSeconds());
    default:
        return std::nullopt;
    }
}

} // namespace

Preferences& Preferences::getInstance() {
    static Preferences instance;
    return instance;
}

void Preferences::initialize() {
    if (initialized_) {
        return;
    }
    handler_ = std::make_unique<zo::DataHandler>(0);
    handler_->setCallback(zo::DataHandler::SavingCallback(
        [this](unsigned key, const std::string& keyText, const std::string& value) {
            onSaving(key, keyText, value);
        }));
    handler_->setCallback(zo::DataHandler::LoadingCallback(
        [this](unsigned key, const std::string& keyText, std::string& value) {
            return onLoading(key, keyText, value);
        }));
    // Stored values are never removed: a removal is a programming error.
    handler_->setCallback(
        zo::DataHandler::RemovingCallback([](unsigned, const std::string&) { STAGE_LOG_ERROR(); }));
    initialized_ = true;
}

void Preferences::reload() {
    _dataJson = nullptr;
    memory_.clear();
    filePath_.clear();
    codec_.reset();
    digest_.reset();
    unreadableFileOnDisk_ = false;
}

void Preferences::ensureProtection() {
    if (codec_ && digest_) {
        return;
    }
    const SaveSettings& settings = Config::getInstance().getSaveSettings();
    codec_.emplace(settings.fileKey);
    digest_.emplace(settings.saltA, settings.saltB, settings.shuffleSeed);
}

std::string Preferences::digest(const std::string& text) {
    ensureProtection();
    return (*digest_)(text);
}

const std::string& Preferences::getFilePath() {
    if (filePath_.empty()) {
        filePath_ = stage::FileUtils::getInstance().getWritablePath() + kFileName;
    }
    return filePath_;
}

void Preferences::onSaving(unsigned key, const std::string& keyText, const std::string& value) {
    if (!initialized_) {
        STAGE_LOG_ERROR();
    }
    const std::string name = std::to_string(key) + keyText;
    if (isMemoryKey(key)) {
        memory_[name] = value;
        return;
    }
    if (!isUsedKey(key)) {
        return;
    }
    flush(nlohmann::json{{name, storedForm(key, keyText, value)}});
}

std::string Preferences::storedForm(unsigned key, const std::string& keyText,
                                    const std::string& value) {
    if (key == kMoneyKey && keyText == humanIndexText()) {
        return value + kMoneySeparator + digest(value);
    }
    if (key == kSavedGameKey) {
        return value + kGameSeparator + digest(value);
    }
    return value;
}

bool Preferences::onLoading(unsigned key, const std::string& keyText, std::string& value) {
    if (!initialized_) {
        STAGE_LOG_ERROR();
    }
    const std::string name = std::to_string(key) + keyText;
    if (isMemoryKey(key)) {
        value = loadMemoryValue(name);
        return true;
    }
    if (!isUsedKey(key)) {
        return false;
    }
    if (key == kMoneyKey) {
        value = loadMoney(keyText);
        return true;
    }
    if (key == kSavedGameKey) {
        value = loadSavedGame(name);
        return true;
    }
    if (auto present = member(name)) {
        value = *present;
    } else {
        value = defaultFor(key).value_or(std::string());
    }
    return true;
}

std::string Preferences::loadMemoryValue(const std::string& name) {
    auto found = memory_.find(name);
    if (found != memory_.end()) {
        return found->second;
    }
    // Start-up writes every duration before the first read; a read before that is a
    // programming error, and an instant flight is the harmless answer.
    STAGE_LOG_ERROR();
    return "0";
}

std::string Preferences::loadMoney(const std::string& keyText) {
    const std::string name = std::to_string(kMoneyKey) + keyText;
    const auto present = member(name);
    if (keyText != humanIndexText()) {
        // The table writes the computer seats' money before reading it; a seat without money
        // reads as broke rather than failing.
        return present.value_or("0");
    }
    long long money = kDefaultMoney;
    if (present) {
        const std::size_t separator = present->find(kMoneySeparator);
        if (separator != std::string::npos) {
            const std::string amount = present->substr(0, separator);
            const std::string claimed = present->substr(separator + 1);
            const std::string expected = digest(amount);
            if (!expected.empty() && expected == claimed) {
                try {
                    money = std::stoll(amount);
                } catch (const std::exception&) {
                    money = kDefaultMoney;
                }
            }
        }
    }
    return std::to_string(money);
}

std::string Preferences::loadSavedGame(const std::string& name) {
    const auto present = member(name);
    if (!present) {
        throw std::runtime_error("could not find the last saved game!");
    }
    const std::size_t marker = present->find(kGameSeparator);
    if (marker == std::string::npos) {
        throw std::runtime_error("could not find the corresponding hash!");
    }
    const std::string state = present->substr(0, marker);
    const std::string claimed = present->substr(marker + std::string(kGameSeparator).size());
    const std::string expected = digest(state);
    return !expected.empty() && expected == claimed ? state : std::string();
}

std::optional<std::string> Preferences::member(const std::string& name) {
    const nlohmann::json& doc = document();
    auto found = doc.find(name);
    if (found == doc.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        // Only strings are ever written; anything else did not come from this program.
        return std::nullopt;
    }
    return found->get<std::string>();
}

void Preferences::flush(const nlohmann::json& update) {
    nlohmann::json& doc = document();
    if (update.is_object()) {
        for (const auto& [name, value] : update.items()) {
            doc[name] = value;
        }
    }
    setGameData(doc);
}

nlohmann::json Preferences::getGameData() {
    return document();
}

nlohmann::json& Preferences::document() {
    if (_dataJson.is_null()) {
        readDocument();
    }
    if (!_dataJson.is_object()) {
        _dataJson = nlohmann::json::object();
    }
    return _dataJson;
}

void Preferences::readDocument() {
    ensureProtection();
    const std::string& path = getFilePath();
    const auto content = SafeFile::read(path);
    if (!content) {
        unreadableFileOnDisk_ = SafeFile::exists(path);
        return;
    }
    if (content->empty()) {
        return;
    }
    const auto decoded = codec_->decode(*content);
    if (decoded && !decoded->empty()) {
        try {
            nlohmann::json parsed = nlohmann::json::parse(*decoded);
            if (parsed.is_object()) {
                _dataJson = std::move(parsed);
                return;
            }
        } catch (const nlohmann::json::exception&) {
        }
    }
    unreadableFileOnDisk_ = true;
    STAGE_LOG_INFO("preferences: the save file cannot be read; starting with empty data");
}

void Preferences::setGameData(const nlohmann::json& doc) {
    if (&doc != &_dataJson) {
        // Reading first tells whether the file on disk must be kept aside before it is replaced.
        document();
        _dataJson = doc;
    }
    writeDocument(_dataJson);
}

bool Preferences::keepUnreadableFileAside() {
    const std::string& path = getFilePath();
    if (!SafeFile::exists(path)) {
        return true;
    }
    return SafeFile::copy(path, path + kBadFileSuffix);
}

void Preferences::writeDocument(const nlohmann::json& doc) {
    ensureProtection();
    if (unreadableFileOnDisk_) {
        if (!keepUnreadableFileAside()) {
            // Replacing it would lose the only copy; the values stay in memory for this run.
            STAGE_LOG_INFO("preferences: cannot keep the unreadable save file aside; not saving");
            return;
        }
        unreadableFileOnDisk_ = false;
    }
    if (!SafeFile::write(getFilePath(), codec_->encode(doc.dump()))) {
        STAGE_LOG_INFO("preferences: the save file could not be written");
    }
}

} // namespace drel
