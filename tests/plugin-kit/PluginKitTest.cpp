/*
 * Runs a recording plugin through the plugin manager, the registry that builds plugins by name,
 * and the queue that carries results between threads. The fixture registers a factory for the
 * plugin and collects log lines, so a test can tell a cached plugin from a newly built one and a
 * quiet call from a logged failure. Calls go in through the name-based call functions and come
 * back as typed values. Results travel the other way, from the plugin to a listener, either
 * directly or through a queue. The manager, the registry and the log sink are shared by the whole
 * process, so each fixture test undoes what it set up.
 */
#include "platform/plugin-kit/PluginLog.hpp"
#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"
#include "platform/plugin-kit/ResultQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace plugin_kit {
namespace {

// Records what each method received and answers one value of each kind.
class RecordingPlugin : public PluginProtocol {
  public:
    explicit RecordingPlugin(std::string name) : PluginProtocol(std::move(name)) {
        // Keeps the argument exactly as the method receives it, after the call function has packed
        // its list, so tests can examine the packed form.
        defineMethod("record", [this](const MethodArgument& a) {
            received.push_back(a);
            return PluginResult();
        });
        defineMethod("isReady", [](const MethodArgument&) { return PluginResult(true); });
        // Answers three times its argument, so a correct result shows that the argument arrived as
        // well: 50 gives 150.
        defineMethod("getSizeInPixels",
                     [](const MethodArgument& a) { return PluginResult(a.get<int>() * 3); });
        defineMethod("getScale", [](const MethodArgument&) { return PluginResult(2.5f); });
        defineMethod("getVersionName", [](const MethodArgument&) { return PluginResult("1.4"); });
    }
    std::vector<MethodArgument> received;
};

class PluginKitTest : public ::testing::Test {
  protected:
    // Both lambdas capture the fixture, which lives for one test only, so TearDown has to remove
    // the sink and the factory again.
    void SetUp() override {
        setLogSink([this](const std::string& line) { errors.push_back(line); });
        PluginRegistry::getInstance().registerFactory("Recorder", [this] {
            // Counts builds, not load calls: a load answered with an existing plugin leaves it
            // unchanged.
            ++created;
            return std::make_unique<RecordingPlugin>("Recorder");
        });
    }
    // Loaded plugins are destroyed first, while the sink can still take lines they may log; then
    // the two hooks that point into this fixture go.
    void TearDown() override {
        PluginManager::end();
        PluginRegistry::getInstance().unregisterFactory("Recorder");
        setLogSink({});
    }
    // The downcast holds because the factory registered under this name builds a RecordingPlugin.
    // The pointer is borrowed: it dangles once the plugin is unloaded or the manager is ended.
    RecordingPlugin* load() {
        return static_cast<RecordingPlugin*>(PluginManager::getInstance().loadPlugin("Recorder"));
    }

    std::vector<std::string> errors;
    int created = 0;
};

// A second load returns the same pointer and builds nothing. After an unload the build count is
// compared, not the address, since a new object may land where the old one was.
TEST_F(PluginKitTest, LoadsOncePerNameUntilUnloaded) {
    PluginProtocol* first = load();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(load(), first);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(first->getPluginName(), "Recorder");

    PluginManager::getInstance().unloadPlugin("Recorder");
    EXPECT_FALSE(PluginManager::getInstance().isLoaded("Recorder"));
    ASSERT_NE(load(), nullptr);
    EXPECT_EQ(created, 2);
}

// The two refusals differ: an empty name is turned away silently, while an unknown one logs a line
// that contains it. Asking isLoaded logs nothing, hence exactly one error.
TEST_F(PluginKitTest, EmptyOrUnknownNamesLoadNothing) {
    EXPECT_EQ(PluginManager::getInstance().loadPlugin(""), nullptr);
    EXPECT_EQ(PluginManager::getInstance().loadPlugin("AdsVungle"), nullptr);
    EXPECT_FALSE(PluginManager::getInstance().isLoaded("AdsVungle"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("AdsVungle"), std::string::npos);
}

// Ending empties the manager but keeps the object itself, so the pointer taken before it still
// works. The factory stays registered too, which lets the next load build plugin number two.
TEST_F(PluginKitTest, EndDestroysLoadedPluginsAndLaterLoadsBuildNewOnes) {
    PluginManager* manager = &PluginManager::getInstance();
    ASSERT_NE(load(), nullptr);
    PluginManager::end();
    EXPECT_FALSE(manager->isLoaded("Recorder"));
    ASSERT_NE(load(), nullptr);
    EXPECT_EQ(created, 2);
    // Holders of the manager keep a valid pointer across end().
    EXPECT_EQ(&PluginManager::getInstance(), manager);
}

// The packing depends on the number of arguments: none gives null, one is passed bare, and two or
// more become an object keyed Param1, Param2 and so on. A single map therefore arrives as that
// map, without a Param1 around it.
TEST_F(PluginKitTest, ArgumentsFollowTheCallingConvention) {
    RecordingPlugin* plugin = load();
    plugin->callFuncWithParam("record");
    plugin->callFuncWithParam("record", {"ca-app-1"});
    plugin->callFuncWithParam("record", {7});
    plugin->callFuncWithParam("record", {StringMap{{"asset_icon", "icon"}}});
    plugin->callFuncWithParam("record", {"banner", -1, -2});
    plugin->callFuncWithParam("record", {true});
    plugin->callFuncWithParam("record", {0.5f, false});

    ASSERT_EQ(plugin->received.size(), 7u);
    EXPECT_TRUE(plugin->received[0].is_null());
    EXPECT_EQ(plugin->received[1], "ca-app-1");
    EXPECT_EQ(plugin->received[2], 7);
    EXPECT_EQ(plugin->received[3], (nlohmann::json{{"asset_icon", "icon"}}));
    EXPECT_EQ(plugin->received[4],
              (nlohmann::json{{"Param1", "banner"}, {"Param2", -1}, {"Param3", -2}}));
    EXPECT_EQ(plugin->received[5], true);
    // 0.5 is exact in binary, so the float passed in equals the double compared here.
    EXPECT_EQ(plugin->received[6], (nlohmann::json{{"Param1", 0.5}, {"Param2", false}}));
}

TEST_F(PluginKitTest, ResultsOfEachKind) {
    RecordingPlugin* plugin = load();
    EXPECT_TRUE(plugin->callBoolFuncWithParam("isReady"));
    EXPECT_EQ(plugin->callIntFuncWithParam("getSizeInPixels", {50}), 150);
    EXPECT_FLOAT_EQ(plugin->callFloatFuncWithParam("getScale"), 2.5f);
    EXPECT_EQ(plugin->callStringFuncWithParam("getVersionName"), "1.4");
    EXPECT_TRUE(errors.empty());
}

// A failed call answers the zero value of the kind asked for (false, 0, empty text) and logs one
// line, so three failures give three lines in call order.
TEST_F(PluginKitTest, UnknownMethodsAndWrongResultKindsAnswerZeroValuesAndLog) {
    RecordingPlugin* plugin = load();
    EXPECT_FALSE(plugin->callBoolFuncWithParam("hasRewardedAd"));
    EXPECT_EQ(plugin->callIntFuncWithParam("getVersionName"), 0);
    EXPECT_EQ(plugin->callStringFuncWithParam("isReady"), "");
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("hasRewardedAd"), std::string::npos);
    EXPECT_NE(errors[1].find("answers text, asked for int"), std::string::npos);
}

// With a poster, reportResult only queues: the codes are still empty after the worker has ended,
// and drain then runs the listener on the calling thread, oldest result first, and returns how
// many it delivered. The listener refers to locals of this test, so nothing may be reported once
// the body returns.
TEST_F(PluginKitTest, ResultsPostedFromOtherThreadsArriveInOrderOnTheDrainingThread) {
    RecordingPlugin* plugin = load();
    ResultQueue queue;
    std::vector<int> codes;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    plugin->setResultListener(
        [&](int code, const std::string& message) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            codes.push_back(code);
            EXPECT_EQ(message, "ok");
        },
        queue.poster());

    std::thread worker([plugin] {
        for (int code : {75, 74, 63}) {
            plugin->reportResult(code, "ok");
        }
    });
    worker.join();
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(queue.drain(), 3u);
    EXPECT_EQ(codes, (std::vector<int>{75, 74, 63}));
    EXPECT_TRUE(allOnMain);
}

// The first report finds no listener and is lost rather than kept for later. Without a poster the
// listener has run by the time reportResult returns, so its effect can be checked at once.
TEST_F(PluginKitTest, WithoutPosterResultsArriveDirectlyAndWithoutListenerAreDropped) {
    RecordingPlugin* plugin = load();
    plugin->reportResult(63, "nobody listens");
    int last = 0;
    plugin->setResultListener([&](int code, const std::string&) { last = code; });
    plugin->reportResult(63, "");
    EXPECT_EQ(last, 63);
}

TEST_F(PluginKitTest, ConcurrentReportsWhileTheListenerIsReplacedAreSafe) {
    RecordingPlugin* plugin = load();
    // Atomic because, without a poster, the listener runs on the worker that reports.
    std::atomic<int> delivered{0};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            plugin->reportResult(i, "");
        }
    });
    for (int i = 0; i < 200; ++i) {
        plugin->setResultListener([&](int, const std::string&) { ++delivered; });
    }
    worker.join();
    // The worker may finish before the first listener is set, in which case all 2000 of its
    // reports are dropped. This one, sent after the join with a listener in place, is the only
    // delivery the test can count on.
    plugin->reportResult(1, "");
    EXPECT_GE(delivered.load(), 1);
}

// Needs no fixture, since a refused registration leaves nothing behind to undo.
TEST(PluginRegistryTest, RefusesEmptyNamesAndFactories) {
    EXPECT_FALSE(PluginRegistry::getInstance().registerFactory(
        "", [] { return std::make_unique<RecordingPlugin>("x"); }));
    EXPECT_FALSE(PluginRegistry::getInstance().registerFactory("Nothing", {}));
    EXPECT_FALSE(PluginRegistry::getInstance().hasFactory("Nothing"));
}

} // namespace
} // namespace plugin_kit
