#pragma once

#include "Classes/AppBootstrap.hpp"
#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scheduler.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace drel::testing {

/// A fresh writable directory for each test, the store registered and its cache dropped, the
/// clock fixed and log lines captured. restart() stands for a new run of the program (the last
/// one ended, so what it changed is written); the file helpers look at the file once the changes
/// made so far are on disk, as the shell's flush leaves it.
class SaveFileFixture : public ::testing::Test {
  protected:
    static constexpr long long kNow = 1800000000;

    void SetUp() override {
        stage::Log::setSink([this](stage::LogLevel level, const std::string& line) {
            (level == stage::LogLevel::Error ? errors : infos).push_back(line);
        });
        WallClock::setSource([this] { return now; });
        AppBootstrap::openDataLayer(folder.path(), false);
    }

    void TearDown() override {
        Preferences::getInstance().reload();
        Config::getInstance().resetToDefaults();
        WallClock::setSource({});
        stage::Log::setSink({});
    }

    void restart() { Preferences::getInstance().reload(); }

    /// One engine update, the end of a frame for the store.
    void frame() const { stage::Director::getInstance()->getScheduler()->update(1.0f / 60.0f); }
    /// Waits for the writes handed over so far, without handing over more; the number of files
    /// written in the background since the process started.
    std::size_t writesOnDisk() const {
        stage::FileUtils::getInstance().waitForBackgroundWrites();
        return stage::FileUtils::getInstance().getBackgroundWriteCount();
    }

    std::string path() const { return folder / Preferences::kFileName; }
    std::string keptCopy(int number) const {
        const std::string first = path() + Preferences::kBadFileSuffix;
        return number == 0 ? first : first + "." + std::to_string(number);
    }

    /// The file as a crash would leave it: nothing more is written first.
    std::string readWithoutFlush(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string readRaw(const std::string& file) const {
        Preferences::getInstance().flushPending();
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::string readRaw() const { return readRaw(path()); }

    void writeRaw(const std::string& content) const {
        Preferences::getInstance().flushPending();
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << content;
    }

    SaveFileCodec codec() const {
        return SaveFileCodec(Config::getInstance().getSaveSettings().fileKey);
    }

    /// The file as the JSON document it holds.
    nlohmann::json decodedFile() const {
        const auto decoded = codec().decode(readRaw());
        return decoded ? nlohmann::json::parse(*decoded) : nlohmann::json();
    }

    void writeDocument(const nlohmann::json& document) const {
        writeRaw(codec().encode(document.dump()));
    }

    bool exists(const std::string& file) const {
        Preferences::getInstance().flushPending();
        return std::filesystem::exists(file);
    }

    bool logged(const std::string& part) const {
        for (const auto& line : infos) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    stage::testing::TempFolder folder;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
    long long now = kNow;
};

} // namespace drel::testing
