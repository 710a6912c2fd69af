#include "Classes/components/StatisticsRecord.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace drel {
namespace {

// The save file and the statistics read the record through this one form: every field must
// come back as it was written, and a form this program never writes must be refused.
TEST(StatisticsRecord, EveryFieldReadsBackAndAnotherFormatIsRefused) {
    StatisticsRecord record;
    record.games = 6;
    record.firsts = 2;
    record.endings = {1, 2, 0, 3, 0};
    record.best = 9'000'000'000;
    record.worst = -7;
    record.lastGame = 0xFEDCBA9876543210u;
    record.money = {40, -3, 9'000'000'000};

    const auto copy = StatisticsRecord::fromText(record.toText());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(copy->games, record.games);
    EXPECT_EQ(copy->firsts, record.firsts);
    EXPECT_EQ(copy->endings, record.endings);
    EXPECT_EQ(copy->best, record.best);
    EXPECT_EQ(copy->worst, record.worst);
    EXPECT_EQ(copy->lastGame, record.lastGame);
    EXPECT_EQ(copy->money, record.money);

    auto other = nlohmann::json::parse(record.toText());
    other["format"] = 2;
    EXPECT_FALSE(StatisticsRecord::fromText(other.dump()).has_value());
}

} // namespace
} // namespace drel
