#include "Classes/services/AdsBackground.hpp"
#include "Classes/services/MultiAnalytics.hpp"
#include "Classes/services/NullAnalytics.hpp"
#include "Classes/services/PlatformAgent.hpp"
#include "Classes/services/ServiceLocator.hpp"
#include "Classes/services/UnitConversion.hpp"
#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/plugin-kit/PluginRegistry.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/Texture2D.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace drel {
namespace {

// Stands in for the platform plugin with a density scale of 1.5.
class FakePlatformPlugin : public plugin_kit::PluginProtocol {
  public:
    // The handlers installed here capture this, so the object has to stay at one address for as
    // long as its methods can be called; the factory keeps it on the heap.
    FakePlatformPlugin() : PluginProtocol(plugin_kit::kPlatformPluginName) {
        defineMethod("getMainScreenScale", [](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult(1.5f);
        });
        defineMethod("getVersionCode", [](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult("42");
        });
        defineMethod("getVersionName", [](const plugin_kit::MethodArgument&) {
            return plugin_kit::PluginResult("1.2.0");
        });
        // The id is recorded before it is compared, so a question answered with false leaves its
        // trace too.
        defineMethod("isAppInstalled", [this](const plugin_kit::MethodArgument& id) {
            asked.push_back(id);
            return plugin_kit::PluginResult(id == "org.example.cards");
        });
        // These three share one handler body. The method name is captured by value because the
        // loop variable changes on each turn, while the string literal it points to lives as long
        // as the program.
        for (const char* method : {"openApplication", "sendFeedback", "finishActivity"}) {
            defineMethod(method, [this, method](const plugin_kit::MethodArgument& argument) {
                calls.push_back({method, argument});
                return plugin_kit::PluginResult();
            });
        }
    }
    // Arguments of isAppInstalled in the order they arrived. They are kept apart from the
    // commands, so the count of calls is not disturbed by questions.
    std::vector<nlohmann::json> asked;
    // Method name and argument of each command, oldest first.
    std::vector<std::pair<std::string, nlohmann::json>> calls;
};

class PlatformServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The factory captures the fixture, so it must be taken out of the registry before the
        // fixture is destroyed; TearDown does that.
        plugin_kit::PluginRegistry::getInstance().registerFactory(
            plugin_kit::kPlatformPluginName, [this] {
                auto plugin = std::make_unique<FakePlatformPlugin>();
                // The raw pointer is taken before the unique_ptr is handed to the caller, which
                // owns the plugin from then on.
                fake = plugin.get();
                return plugin;
            });
    }
    void TearDown() override {
        // Ending the manager may leave fake dangling, so nothing reads it after this. The next
        // test gets a new fixture object, whose fake is null again.
        plugin_kit::PluginManager::end();
        plugin_kit::PluginRegistry::getInstance().unregisterFactory(
            plugin_kit::kPlatformPluginName);
        // One test ends the director and another changes its frame size; the reset keeps both from
        // reaching the next test.
        stage::Director::getInstance()->reset();
    }
    // Not owned, and null until the factory has run.
    FakePlatformPlugin* fake = nullptr;
};

TEST_F(PlatformServicesTest, TheAgentAsksThePlatformPlugin) {
    PlatformAgent& agent = PlatformAgent::getInstance();
    EXPECT_FLOAT_EQ(agent.getDipScale(), 1.5f);
    EXPECT_EQ(agent.getVersionCode(), "42");
    EXPECT_EQ(agent.getVersionName(), "1.2.0");
    EXPECT_TRUE(agent.isAppInstalled("org.example.cards"));
    EXPECT_FALSE(agent.isAppInstalled("org.example.other"));
    agent.openApplication("org.example.cards");
    agent.sendFeedback("nice game");
    agent.exitApplication();
    // Checked after the agent's calls because fake is set only when the factory runs; the fatal
    // check stops the test before the pointer is used.
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->asked.back(), nlohmann::json("org.example.other"));
    ASSERT_EQ(fake->calls.size(), 3u);
    EXPECT_EQ(fake->calls[0],
              std::make_pair(std::string("openApplication"), nlohmann::json("org.example.cards")));
    EXPECT_EQ(fake->calls[1].second, nlohmann::json("nice game"));
    EXPECT_EQ(fake->calls[2].first, "finishActivity");
    // Leaving the application has two effects: the plugin is told to finish the activity and the
    // director is ended.
    EXPECT_TRUE(stage::Director::getInstance()->isEnded());
}

TEST_F(PlatformServicesTest, UnitConversions) {
    stage::Director::getInstance()->setFrameSize({960, 640}); // 2 pixels per point
    // With 2 pixels per point and 1.5 pixels per dp from the fake plugin, 30 points are 60 pixels,
    // and 60 / 1.5 gives 40 dp. The rows come in pairs that undo each other.
    const struct {
        float (*convert)(float);
        float in, out;
    } cases[] = {
        {convertPointToPixel, 10.0f, 20.0f}, {convertPixelToPoint, 20.0f, 10.0f},
        {convertPointToDp, 30.0f, 40.0f},    {convertDpToPoint, 40.0f, 30.0f},
        {convertDpToPixel, 10.0f, 15.0f},    {convertPixelToDp, 15.0f, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(c.convert(c.in), c.out);
    }
    // Twice the frame on both sides makes 4 pixels per point, so 10 points become 40 pixels. A
    // factor remembered from the first call would still give 20.
    stage::Director::getInstance()->setFrameSize({1920, 1280}); // read at every call
    EXPECT_FLOAT_EQ(convertPointToPixel(10.0f), 40.0f);
}

// Writes down what reaches it.
class RecordingAnalytics : public NullAnalytics {
  public:
    // The log is held by reference so that two back ends can write into the same one, which makes
    // their relative order visible.
    RecordingAnalytics(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    void trackScreen(const std::string& screen) override { log_.push_back(name_ + ":" + screen); }
    void trackEvent(const std::string& category, const std::string& action,
                    const std::string& label, float value) override {
        // The cast to int makes -1 read as "-1" in the log; std::to_string on the float would
        // write "-1.000000".
        log_.push_back(name_ + ":" + category + "/" + action + "/" + label + "/" +
                       std::to_string(static_cast<int>(value)));
    }

  private:
    // Belongs to the test, so it has to outlive this back end.
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(PlatformServicesTest, AnalyticsReachEveryBackEndInOrder) {
    std::vector<std::string> log;
    ServiceLocator::getAnalytics()->trackScreen("Home scene"); // nobody registered: nowhere
    ServiceLocator::registerAnalytics(std::make_unique<RecordingAnalytics>(log, "a"));
    // The second registration adds to the first instead of replacing it, and calls arrive in the
    // order of registration.
    ServiceLocator::registerAnalytics(std::make_unique<RecordingAnalytics>(log, "b"));
    ServiceLocator::getAnalytics()->trackScreen("Game scene");
    ServiceLocator::getAnalytics()->trackEvent("Home scene", "Menu button", "", -1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Game scene", "b:Game scene",
                                             "a:Home scene/Menu button//-1",
                                             "b:Home scene/Menu button//-1"}));
    // Deregistering removes both back ends at once, so the later screen adds no fifth line. It
    // also has to come before the end of the test, because they refer to its local log.
    ServiceLocator::deregisterAnalytics();
    ServiceLocator::getAnalytics()->trackScreen("Exit dialog");
    EXPECT_EQ(log.size(), 4u);
    EXPECT_NE(dynamic_cast<NullAnalytics*>(AnalyticsFactory::create().get()), nullptr);
}

TEST_F(PlatformServicesTest, AdPlaceholderFitsItsPictures) {
    // The placeholder has no parent here, so the RefPtr is what keeps it alive through the test.
    stage::RefPtr<AdsBackground> placeholder(AdsBackground::create());
    stage::Sprite* background = stage::Sprite::create();
    background->setContentSize({10, 20});
    stage::Sprite* text = stage::Sprite::create();
    text->setContentSize({100, 20});
    placeholder->addChild(background);
    placeholder->addChild(text);
    // Members are bound by name, and an unknown name is refused with false. The two sprites have
    // to be bound before the resize that lays them out.
    EXPECT_TRUE(placeholder->onAssignMember("backgroundSprite", background));
    EXPECT_TRUE(placeholder->onAssignMember("textSprite", text));
    EXPECT_FALSE(placeholder->onAssignMember("other", text));

    // The resize alone triggers the layout. The background is stretched on each axis by itself,
    // 300 / 10 = 30 and 60 / 20 = 3, and is centred at (150, 30).
    placeholder->setContentSize({300, 60});
    EXPECT_FLOAT_EQ(background->getScaleX(), 30.0f);
    EXPECT_FLOAT_EQ(background->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(background->getPosition().x, 150.0f);
    EXPECT_FLOAT_EQ(background->getPosition().y, 30.0f);
    // Two thirds of 300 x 60 is 200 x 40: the width limits a 100 x 20 picture to scale 2.
    EXPECT_FLOAT_EQ(text->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(text->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(text->getPosition().x, 150.0f);
}

} // namespace
} // namespace drel
