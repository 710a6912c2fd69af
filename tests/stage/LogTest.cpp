/*
 * Routes engine log output into a vector through a sink installed in set-up and removed in
 * tear-down, then checks the level and exact text of what arrived. Lines are kept in arrival
 * order, so a test asserts the count before it indexes.
 */
#include "platform/stage/Log.hpp"
#include "platform/stage/Node.hpp"
#include "tests/stage/StageFixture.hpp"

#include <string>
#include <vector>

namespace stage::testing {
namespace {

class LogTest : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        Log::setSink([this](LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to go before the fixture does.
        Log::setSink(nullptr);
        StageFixture::TearDown();
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
};

TEST_F(LogTest, ProgrammingErrorsLogFileFunctionAndLineAndContinue) {
    // The macro reports the line it sits on, so this line and the next must stay adjacent.
    const int line = __LINE__ + 1;
    STAGE_LOG_ERROR();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Error);
    EXPECT_EQ(lines[0].second,
              std::string(__FILE__) + " function:TestBody line:" + std::to_string(line));

    // A misuse of the engine is reported the same way and leaves the graph intact.
    Node* parent = Node::create();
    parent->removeChildByName("missing");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].second.find("function:removeChildByName line:"), std::string::npos);
}

TEST_F(LogTest, InfoLinesAreFormatted) {
    STAGE_LOG_INFO("loaded %d sheets from %s", 3, "pack");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].first, LogLevel::Info);
    EXPECT_EQ(lines[0].second, "loaded 3 sheets from pack");
}

} // namespace
} // namespace stage::testing
