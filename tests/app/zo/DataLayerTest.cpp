/*
 * Tests the typed key-value layer in which values travel as text between callers and registered
 * handlers. A write is turned into text by the traits of its type and offered to the handlers,
 * lowest priority number first; a read stops at the first handler that answers, and its text is
 * converted back. Handlers join one shared registry when constructed and leave it when destroyed,
 * so the local objects of a test are its whole store. Unreadable text and misuse of the registry
 * are reported to the log, which the fixture collects in errors.
 */
#include "Classes/components/DataKeys.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "platform/stage/Log.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/StateBuilder.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zo {
namespace {

// Keys far above the game's, which the save file neither stores nor answers.
using TestFlag = DataInfo<200, bool>;
using TestCount = DataInfo<201, unsigned int>;
using TestText = DataInfo<202, std::string>;
using TestRatio = DataInfo<203, float>;
using TestPerSeat = DataInfo<204, long long, unsigned int>;
using TestLanguage = DataInfo<205, drel::Language>;
using TestGame = DataInfo<206, engine_kiro::drel::State>;

// A handler that keeps values in a map and writes down the order in which it was reached.
struct MemoryHandler {
    // Both callbacks capture this, and the trace by reference. The object must therefore stay
    // where it was built, and the trace must outlive it.
    MemoryHandler(int priority, std::string name, std::vector<std::string>& trace)
        : handler(priority) {
        handler.setCallback(DataHandler::SavingCallback(
            [this, name, &trace](unsigned key, const std::string& keyText,
                                 const std::string& value) {
                trace.push_back(name);
                // The number and the key text are joined without a separator of their own: key 204
                // for index 1 becomes "204___1", and a key without an index is just "201".
                values[std::to_string(key) + keyText] = value;
            }));
        handler.setCallback(DataHandler::LoadingCallback(
            [this, name, &trace](unsigned key, const std::string& keyText, std::string& value) {
                trace.push_back(name);
                auto found = values.find(std::to_string(key) + keyText);
                // Returning false passes the read on to the next handler. The name is already in
                // the trace by then, so a miss can be seen there too.
                if (found == values.end()) {
                    return false;
                }
                value = found->second;
                return true;
            }));
    }
    DataHandler handler;
    std::map<std::string, std::string> values;
};

class DataLayerTest : public ::testing::Test {
  protected:
    // The sink writes into the errors member, so TearDown has to remove it before the fixture is
    // destroyed.
    void SetUp() override { stage::testing::collectErrors(errors); }
    void TearDown() override { stage::Log::setSink({}); }

    std::vector<std::string> trace;
    std::vector<std::string> errors;
};

TEST_F(DataLayerTest, KeyTextNamesThePlayerIndex) {
    // The index is appended after three underscores; a key that takes no index has an empty key
    // text.
    EXPECT_EQ(drel::keys::Money::createKey(2u), "___2");
    EXPECT_EQ(drel::keys::Difficulty::createKey(), "");
    EXPECT_EQ(toString("a", 12, "___", 3u), "a12___3");
}

TEST_F(DataLayerTest, WritesReachEveryHandlerInPriorityOrderAndReadsStopAtTheFirstAnswer) {
    // The handlers are built in the reverse of the expected order, so the trace can come only from
    // their priorities: -3, then 5, then the lowest.
    MemoryHandler observer(DataHandler::LowestPriority, "observer", trace);
    MemoryHandler store(5, "store", trace);
    MemoryHandler first(-3, "first", trace);

    set<TestCount>(7);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "store", "observer"}));
    EXPECT_EQ(store.values.at("201"), "7");

    trace.clear();
    // With its copy gone the first handler misses and the read falls through to the store. The
    // observer is not asked, because the store has answered.
    first.values.erase("201");
    EXPECT_EQ(get<TestCount>(), 7u);
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "store"}));

    // A handler already registered is moved when its priority changes: -10 now comes before -3.
    store.handler.setPriority(-10);
    trace.clear();
    set<TestCount>(8);
    EXPECT_EQ(trace, (std::vector<std::string>{"store", "first", "observer"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataLayerTest, UnansweredReadsConvertTheEmptyText) {
    // No handler is registered in this test, so nothing answers these reads. A flag and a text can
    // be made from whatever text they get, so neither is reported.
    EXPECT_FALSE(get<TestFlag>());
    EXPECT_EQ(get<TestText>(), "");
    EXPECT_TRUE(errors.empty());
    // The empty text is no number: a programming error, reported, and the read goes on.
    EXPECT_EQ(get<TestCount>(), 0u);
    // A number no key uses: nothing answers it.
    EXPECT_EQ((get<DataInfo<30, int>>()), 0);
    // One report for each of the two numeric reads, in the order they were made.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("key 201 holds \"\", which is not a value of its type"),
              std::string::npos);
}

TEST_F(DataLayerTest, TextThatIsNotAValueOfTheKeyReadsAsZeroAndIsReported) {
    MemoryHandler store(0, "store", trace);
    // The whole text has to be a number in range. Refused are trailing letters, a leading space or
    // plus, a hex prefix, a fraction, a negative number for an unsigned type, and 99999999999,
    // which exceeds 4294967295.
    const char* notNumbers[] = {"r", "11r", " 7", "+7", "0x10", "7.5", "99999999999", "-1", ""};
    for (const char* text : notNumbers) {
        errors.clear();
        store.values["201"] = text;
        EXPECT_EQ(get<TestCount>(), 0u) << text;
        EXPECT_EQ(errors.size(), 1u) << text;
    }
    // One more than the largest signed 64-bit value, so it reads as 0. With a minus sign the same
    // digits are exactly the smallest value and are accepted.
    store.values["204___1"] = "9223372036854775808";
    EXPECT_EQ(get<TestPerSeat>(1u), 0);
    store.values["204___1"] = "-9223372036854775808";
    EXPECT_EQ(get<TestPerSeat>(1u), std::numeric_limits<long long>::min());
    store.values["203"] = "fast";
    EXPECT_EQ(get<TestRatio>(), 0.0f);
    // Languages are stored as numbers, so the code "en" is unreadable and falls back to 0, which
    // is Vietnamese.
    store.values["205"] = "en";
    EXPECT_EQ(get<TestLanguage>(), drel::Language::Vietnamese);

    // The refused texts above left reports behind; they are cleared so that the check at the end
    // covers just the accepted values.
    errors.clear();
    store.values["201"] = "4294967295";
    EXPECT_EQ(get<TestCount>(), 4294967295u) << "the top of the range is a value";
    store.values["200"] = "yes";
    EXPECT_FALSE(get<TestFlag>()) << "every text is a flag";
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataLayerTest, ValuesTravelAsText) {
    MemoryHandler store(0, "store", trace);
    // Floats are written with six decimals, so reading one back may lose precision and is compared
    // with a tolerance.
    set<TestRatio>(0.3f);
    EXPECT_EQ(store.values.at("203"), "0.300000");
    EXPECT_FLOAT_EQ(get<TestRatio>(), 0.3f);

    set<TestFlag>(true);
    EXPECT_EQ(store.values.at("200"), "1");
    store.values["200"] = "true"; // only "1" is true
    EXPECT_FALSE(get<TestFlag>());

    // The value comes first and the index after it; the index becomes part of the key and not of
    // the stored text.
    set<TestPerSeat>(-42LL, 3u);
    EXPECT_EQ(store.values.at("204___3"), "-42");
    EXPECT_EQ(get<TestPerSeat>(3u), -42);

    set<TestLanguage>(drel::Language::English);
    EXPECT_EQ(store.values.at("205"), "1");
    EXPECT_EQ(get<TestLanguage>(), drel::Language::English);

    set<TestText>("plain");
    EXPECT_EQ(get<TestText>(), "plain");
}

TEST_F(DataLayerTest, GetAndSetChangesTheStoredValueInPlace) {
    MemoryHandler store(0, "store", trace);
    // Given a value beforehand, since an unanswered read of a number would be reported.
    store.values["201"] = "0";
    // The current value is loaded, changed through the reference and stored again, so two calls
    // lead from 0 to 2.
    getAndSet<TestCount>([](unsigned int& count) { ++count; });
    getAndSet<TestCount>([](unsigned int& count) { ++count; });
    EXPECT_EQ(get<TestCount>(), 2u);
    // A value nobody answers starts from zero, and the unanswered read is reported.
    getAndSet<TestPerSeat>([](long long& money) { money += 500; }, 1u);
    // The failed read does not prevent the write: 0 + 500 is stored under the key of index 1.
    EXPECT_EQ(store.values.at("204___1"), "500");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DataLayerTest, AGameTravelsAsItsCompactSavedMap) {
    // A fixed seed makes the deal the same on every run.
    engine_kiro::core::seedGenerators(5);
    const engine_kiro::drel::State dealt = engine_kiro::drel::StateBuilder().build();
    const std::string text = DataTraits<engine_kiro::drel::State>::store(dealt);
    EXPECT_EQ(text.find(' '), std::string::npos);
    EXPECT_EQ(text.front(), '{');
    EXPECT_EQ(DataTraits<engine_kiro::drel::State>::load(text), dealt);

    MemoryHandler store(0, "store", trace);
    set<TestGame>(dealt);
    EXPECT_EQ(get<TestGame>(), dealt);

    // Caught by hand and not with EXPECT_THROW, because the message is checked as well. This text
    // is valid JSON with entries missing, while text that is not JSON raises the parser's own
    // error.
    try {
        DataTraits<engine_kiro::drel::State>::load("{\"last_action_type\":\"0\"}");
        FAIL() << "an incomplete map loaded";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "invalid_json");
    }
    EXPECT_THROW(DataTraits<engine_kiro::drel::State>::load(""), nlohmann::json::parse_error);
}

TEST_F(DataLayerTest, TextThatIsNoFlatObjectOfStringsIsNoGame) {
    engine_kiro::core::seedGenerators(5);
    nlohmann::json map = nlohmann::json::parse(
        DataTraits<engine_kiro::drel::State>::store(engine_kiro::drel::StateBuilder().build()));
    // A saved game holds strings as its values. Replacing one of them by a number leaves a
    // complete map that must still be refused.
    nlohmann::json withNumber = map;
    withNumber.begin().value() = 7;
    // Deep enough to exhaust the stack of a loader that recursed once per level. The nested object
    // is well-formed JSON, while the row of opening brackets is never closed and so fails in the
    // parser.
    constexpr std::size_t kDepth = 200000;
    const std::string deep = "{\"a\":" + std::string(kDepth, '[') + std::string(kDepth, ']') + "}";
    const std::string texts[] = {withNumber.dump(), deep, std::string(kDepth, '['), "[\"a\"]", "7"};
    for (const auto& text : texts) {
        try {
            DataTraits<engine_kiro::drel::State>::load(text);
            // The two handlers cannot take each other's errors, since the parser's error type does
            // not derive from std::logic_error.
            ADD_FAILURE() << text.substr(0, 40) << " loaded";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "invalid_json") << text.substr(0, 40);
        } catch (const nlohmann::json::parse_error&) {
            // A text that is not JSON at all keeps the parser's error.
            EXPECT_EQ(text, std::string(kDepth, '['));
        }
    }
}

TEST_F(DataLayerTest, ChangingTheRegistryDuringADispatchIsReportedAndSurvived) {
    // One write meets both changes. The adder at 0 registers a handler at 1 while the dispatch
    // runs; then the remover at 2 destroys the handler at 3 before its turn. The flag shows that
    // the destroyed handler was not called.
    std::unique_ptr<DataHandler> lateComer;
    DataHandler adder(0);
    adder.setCallback(
        DataHandler::SavingCallback([&](unsigned, const std::string&, const std::string&) {
            lateComer = std::make_unique<DataHandler>(1);
        }));
    DataHandler remover(2);
    std::unique_ptr<DataHandler> doomed = std::make_unique<DataHandler>(3);
    bool doomedCalled = false;
    doomed->setCallback(DataHandler::SavingCallback(
        [&](unsigned, const std::string&, const std::string&) { doomedCalled = true; }));
    remover.setCallback(DataHandler::SavingCallback(
        [&](unsigned, const std::string&, const std::string&) { doomed.reset(); }));

    set<TestFlag>(true);
    EXPECT_FALSE(doomedCalled);
    // The reports follow the priorities: the insertion at 0 comes first, the removal at 2 second.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("ZODataHandler.cpp function:insertHandler line:"), std::string::npos);
    EXPECT_NE(errors[1].find("function:eraseHandler line:"), std::string::npos);

    // Outside a dispatch the same changes are fine.
    errors.clear();
    // Cleared callbacks keep the next write from changing the registry again, and the late handler
    // is destroyed while no dispatch is running.
    adder.setCallback(DataHandler::SavingCallback());
    remover.setCallback(DataHandler::SavingCallback());
    lateComer.reset();
    set<TestFlag>(true);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataLayerTest, AThrowingCallbackEndsTheDispatchCleanly) {
    DataHandler failing(0);
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit a callback returning bool.
    failing.setCallback(
        DataHandler::LoadingCallback([](unsigned, const std::string&, std::string&) -> bool {
            throw std::runtime_error("disk gone");
        }));
    // The exception passes through get to the caller. The dispatch still has to be marked as over,
    // or the registration below would be reported as a change during one.
    EXPECT_THROW(get<TestFlag>(), std::runtime_error);
    // No dispatch is still counted: registering now reports nothing.
    DataHandler another(1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataLayerTest, RegisteringTheSameHandlerTwiceIsReported) {
    DataHandler handler(4);
    // The constructor has already registered the handler, so this count includes it. The second
    // insertion is refused and reported, and the count stays the same.
    const std::size_t before = detail::handlerCount();
    detail::insertHandler(&handler);
    EXPECT_EQ(detail::handlerCount(), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("function:insertHandler"), std::string::npos);
}

} // namespace
} // namespace zo
