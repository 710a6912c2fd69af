#include "Classes/components/Preferences.hpp"

#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/SafeFile.hpp"
#include "Classes/components/StatisticsRecord.hpp"
#include "libraries/zo-library/Classes/ZODataJson.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"

#include <charconv>
#include <stdexcept>
#include <type_traits>

namespace drel {

nlohmann::json Preferences::_dataJson;

namespace {

constexpr unsigned kMoneyKey = keys::Money::key;
constexpr unsigned kSavedGameKey = keys::SavedGame::key;
constexpr unsigned kPlayerOnly = 0600;

bool isMemoryKey(unsigned key) {
    return key >= keys::kFirstMemoryKey && key <= keys::kLastMemoryKey;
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
    case 39:
    case 42:
    case 43:
    case 44:
        return std::string("0");
    case 4:
    case 5:
    case 6:
    case 7:
    case 32:
        return std::string("1");
    case 13:
    case 38:
        return std::string();
    case 15:
    case 34:
        return std::to_string(WallClock::nowSeconds());
    default:
        return std::nullopt;
    }
}

// Exactly what this program writes for the key's type: a flag is "0" or "1", a number is all
// digits of a value in range, the record is one the statistics can read.
template <typename Info> bool isStoredFormOf(const std::string& text) {
    using Value = typename Info::ValueType;
    if constexpr (std::is_same_v<Info, keys::SavedGame>) {
        return true; // its digest guards it (isDamaged)
    } else if constexpr (std::is_same_v<Info, keys::GameStatisticsRecord>) {
        return text.empty() || StatisticsRecord::fromText(text).has_value();
    } else if constexpr (std::is_same_v<Value, bool>) {
        return text == "0" || text == "1";
    } else {
        return zo::DataTraits<Value>::tryLoad(text).has_value();
    }
}

template <typename... Keys> bool isListedKey(unsigned key, std::tuple<Keys...>*) {
    return ((key == Keys::key) || ...);
}

template <typename... Keys>
bool isStoredFormOfListedKey(unsigned key, const std::string& text, std::tuple<Keys...>*) {
    bool stored = false;
    static_cast<void>(((key == Keys::key && (stored = isStoredFormOf<Keys>(text), true)) || ...));
    return stored;
}

bool isUsedKey(unsigned key) {
    return isMemoryKey(key) || isListedKey(key, static_cast<keys::StoredKeys*>(nullptr));
}

// The plain members: every stored key but the human's money and the saved game, which their
// digests guard. A key that is not listed has no stored form.
bool isStoredFormOfKey(unsigned key, const std::string& text) {
    return isStoredFormOfListedKey(key, text, static_cast<keys::StoredKeys*>(nullptr));
}

// A member name is the key number in decimal followed by the key text.
std::optional<std::pair<unsigned, std::string>> splitMemberName(const std::string& name) {
    unsigned key = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, key);
    if (error != std::errc()) {
        return std::nullopt;
    }
    return std::make_pair(key, std::string(stop, end));
}

} // namespace

Preferences& Preferences::getInstance() {
    static Preferences instance;
    return instance;
}

Preferences::Preferences() {
    // Taking the file access first also makes it outlive this store, whose last changes it
    // writes at exit.
    stage::FileUtils::getInstance().setPendingWriteSource(this, [this] { writeChanged(); });
}

Preferences::~Preferences() {
    flushPending();
    stage::FileUtils::getInstance().setPendingWriteSource(this, {});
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
    flushPending();
    _dataJson = nullptr;
    memory_.clear();
    filePath_.clear();
    codec_.reset();
    digest_.reset();
    keepFileAside_ = false;
    changed_ = false;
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

std::optional<long long> Preferences::guardedMoney(const std::string& stored) {
    const std::size_t separator = stored.find(kMoneySeparator);
    if (separator == std::string::npos) {
        return std::nullopt;
    }
    const std::string amount = stored.substr(0, separator);
    const std::string expected = digest(amount);
    if (expected.empty() || expected != stored.substr(separator + 1)) {
        return std::nullopt;
    }
    return zo::DataTraits<long long>::tryLoad(amount);
}

std::optional<std::string> Preferences::guardedGame(const std::string& stored) {
    const std::size_t marker = stored.find(kGameSeparator);
    if (marker == std::string::npos) {
        return std::nullopt;
    }
    std::string state = stored.substr(0, marker);
    const std::string expected = digest(state);
    if (expected.empty() ||
        expected != stored.substr(marker + std::string(kGameSeparator).size())) {
        return std::nullopt;
    }
    return state;
}

std::string Preferences::loadMoney(const std::string& keyText) {
    const auto present = member(std::to_string(kMoneyKey) + keyText);
    if (keyText != humanIndexText()) {
        // The table writes the computer seats' money before reading it; a seat without money
        // reads as broke rather than failing.
        return present.value_or("0");
    }
    const auto money = present ? guardedMoney(*present) : std::nullopt;
    return std::to_string(money.value_or(kDefaultMoney));
}

std::string Preferences::loadSavedGame(const std::string& name) {
    const auto present = member(name);
    if (!present) {
        throw std::runtime_error("could not find the last saved game!");
    }
    if (present->find(kGameSeparator) == std::string::npos) {
        throw std::runtime_error("could not find the corresponding hash!");
    }
    return guardedGame(*present).value_or(std::string());
}

std::optional<std::string> Preferences::member(const std::string& name) {
    const nlohmann::json& doc = document();
    auto found = doc.find(name);
    if (found == doc.end() || !found->is_string()) {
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
    markChanged();
}

nlohmann::json Preferences::getGameData() {
    return document();
}

void Preferences::setGameData(const nlohmann::json& doc) {
    if (&doc != &_dataJson) {
        // Reading first tells whether the file on disk must be kept aside before it is replaced.
        document();
        _dataJson = doc.is_object() ? doc : nlohmann::json::object();
    }
    markChanged();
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
        keepFileAside_ = SafeFile::exists(path);
    } else if (!content->empty()) {
        if (auto parsed = parseFile(*content)) {
            _dataJson = std::move(*parsed);
            setAsideDamagedMembers();
        } else {
            keepFileAside_ = true;
            STAGE_LOG_INFO("preferences: the save file cannot be read; starting with empty data");
        }
    }
    // Kept now, while the program starts, rather than on a frame's write; what fails here is
    // tried again before the first write.
    if (keepFileAside_ && keepFileAside()) {
        keepFileAside_ = false;
    }
}

std::optional<nlohmann::json> Preferences::parseFile(const std::string& content) {
    const auto decoded = codec_->decode(content);
    if (!decoded || decoded->empty()) {
        return std::nullopt;
    }
    try {
        auto parsed = zo::parseStoredJson(*decoded);
        if (parsed && parsed->is_object()) {
            return parsed;
        }
    } catch (const nlohmann::json::exception&) {
    }
    return std::nullopt;
}

// A damaged member reads as its key's default. The plain ones leave the document; the money and
// the game stay as they are, since their reads already answer the starting money or fail.
void Preferences::setAsideDamagedMembers() {
    std::vector<std::string> dropped;
    for (const auto& [name, stored] : _dataJson.items()) {
        const bool damaged = stored.is_string() ? isDamaged(name, stored.get<std::string>())
                                                : true; // only strings are ever written
        if (!damaged) {
            continue;
        }
        keepFileAside_ = true;
        STAGE_LOG_INFO("preferences: the stored value of %s is damaged; its default is used and "
                       "the file is kept aside",
                       name.c_str());
        const auto split = splitMemberName(name);
        const bool guarded =
            split && ((split->first == kMoneyKey && split->second == humanIndexText()) ||
                      split->first == kSavedGameKey);
        if (!guarded || !stored.is_string()) {
            dropped.push_back(name);
        }
    }
    for (const auto& name : dropped) {
        _dataJson.erase(name);
    }
}

bool Preferences::isDamaged(const std::string& name, const std::string& stored) {
    const auto split = splitMemberName(name);
    if (!split) {
        return false; // not a key of this program: kept as it is
    }
    const auto& [key, keyText] = *split;
    if (isMemoryKey(key) || !isUsedKey(key)) {
        return false;
    }
    if (key == kMoneyKey && keyText == humanIndexText()) {
        return !guardedMoney(stored);
    }
    if (key == kSavedGameKey) {
        return !guardedGame(stored);
    }
    return !isStoredFormOfKey(key, stored);
}

void Preferences::markChanged() {
    changed_ = true;
    stage::Scheduler* scheduler = stage::Director::getInstance()->getScheduler();
    if (scheduler != frameScheduler_) {
        // An engine update: it survives the director's resets, and it runs once a frame.
        scheduler->scheduleUpdate([this](float) { writeChanged(); }, this,
                                  stage::Scheduler::PRIORITY_SYSTEM, false);
        frameScheduler_ = scheduler;
    }
}

void Preferences::writeChanged() {
    if (!changed_) {
        return;
    }
    changed_ = false;
    ensureProtection();
    if (keepFileAside_) {
        if (!keepFileAside()) {
            // Replacing it would lose the only copy; the values stay in memory for this run.
            STAGE_LOG_INFO("preferences: cannot keep the unusable save file aside; not saving");
            return;
        }
        keepFileAside_ = false;
    }
    // Replacing what does not encode keeps a damaged text from stopping every later write.
    std::string text =
        codec_->encode(_dataJson.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    stage::FileUtils::getInstance().writeStringToFileInBackground(std::move(text), getFilePath(),
                                                                  kPlayerOnly);
}

bool Preferences::keepFileAside() {
    const std::string& path = getFilePath();
    if (!SafeFile::exists(path)) {
        return true;
    }
    const auto kept = SafeFile::keepAside(path, kBadFileSuffix);
    if (kept) {
        STAGE_LOG_INFO("preferences: the unusable save file is kept as %s", kept->c_str());
    }
    return kept.has_value();
}

void Preferences::keepUnplayableSavedGameAside() {
    const auto present = member(std::to_string(kSavedGameKey));
    if (!present || !guardedGame(*present)) {
        return; // no game, or one failing its digest, which was kept aside when it was read
    }
    // What waits for the writer reaches the disk first, so the copy kept is the file as it is.
    flushPending();
    keepFileAside_ = true;
    STAGE_LOG_INFO("preferences: the saved game cannot be played; the file is kept aside");
}

void Preferences::discardSavedGame() {
    nlohmann::json& doc = document();
    const std::string name = std::to_string(kSavedGameKey);
    if (doc.is_object() && doc.contains(name)) {
        doc.erase(name);
        markChanged();
    }
}

bool Preferences::flushPending() {
    return stage::FileUtils::getInstance().flushPendingWrites();
}

} // namespace drel
