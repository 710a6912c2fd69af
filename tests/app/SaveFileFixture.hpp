#pragma once

#include "Classes/Config.hpp"
#include "Classes/Utility/WallClock.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/components/SaveFileCodec.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Log.hpp"
#include "tests/stage/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace drel::testing {

// A fresh writable directory for each test, the store registered and its cache dropped, the
// clock fixed and error lines captured. restart() stands for a new run of the program.
class SaveFileFixture : public ::testing::Test {
  protected:
    static constexpr long long kNow = 1800000000;

    void SetUp() override {
        stage::Log::setSink([this](stage::LogLevel level, const std::string& line) {
            if (level == stage::LogLevel::Error) {
                errors.push_back(line);
            }
        });
        stage::FileUtils::getInstance().setWritablePath(folder.path() + "/");
        Config::getInstance().resetToDefaults();
        WallClock::setSource([this] { return now; });
        Preferences::getInstance().initialize();
        Preferences::getInstance().reload();
    }

    void TearDown() override {
        Preferences::getInstance().reload();
        Config::getInstance().resetToDefaults();
        WallClock::setSource({});
        stage::Log::setSink({});
    }

    void restart() { Preferences::getInstance().reload(); }

    std::string path() const { return folder / Preferences::kFileName; }

    std::string readRaw(const std::string& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    std::string readRaw() const { return readRaw(path()); }

    void writeRaw(const std::string& content) const {
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << content;
    }

    SaveFileCodec codec() const {
        return SaveFileCodec(Config::getInstance().getSaveSettings().fileKey);
    }

    // The file as the JSON document it holds.
    nlohmann::json decodedFile() const {
        const auto decoded = codec().decode(readRaw());
        return decoded ? nlohmann::json::parse(*decoded) : nlohmann::json();
    }

    void writeDocument(const nlohmann::json& document) const {
        writeRaw(codec().encode(document.dump()));
    }

    bool exists(const std::string& file) const { return std::filesystem::exists(file); }

    stage::testing::TempFolder folder;
    std::vector<std::string> errors;
    long long now = kNow;
};

} // namespace drel::testing
