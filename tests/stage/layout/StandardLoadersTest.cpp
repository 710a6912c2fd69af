/*
 * Feeds small JSON layouts through a LayoutReader and checks the nodes that come back. The fixture
 * first registers named sprite frames, since the layouts refer to pictures by frame name and
 * several expected sizes come from those frames. Good layouts must give the right class with its
 * properties set and leave the collected errors empty. The parameterised suite then reuses the
 * fixture with one wrong value at a time, and expects a null result plus an error that names the
 * field.
 */
#include "platform/stage/layout/LayoutReader.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/ui/Button.hpp"
#include "platform/stage/ui/ScrollView.hpp"
#include "platform/stage/ui/Slider.hpp"
#include "platform/stage/ui/Text.hpp"

#include "platform/stage/Ref.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

namespace stage {
namespace {

class StandardLoadersTest : public ::testing::Test {
  protected:
    // Errors are collected before anything else runs, so problems during setup are recorded too.
    // The four frames share one texture but have different rectangles, and their widths and
    // heights reappear below: a button without a size of its own is 100 x 40, a slider 200 x 20.
    void SetUp() override {
        testing::collectErrors(errors);
        Director::getInstance()->setContentScaleFactor(1);
        Texture2D* texture = Texture2D::createWithSize(512, 512);
        auto& frames = SpriteFrameCache::getInstance();
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 100, 40)), "btn.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 40, 100, 40)), "btn-on.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 80, 200, 20)), "bar.png");
        frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 100, 30, 30)), "thumb.png");
    }
    // The pool is drained while the frames and the error sink are still in place. The sink is
    // cleared last but still before the fixture goes, because the errors vector is a member and
    // dies with it.
    void TearDown() override {
        ReleasePool::getInstance().drain();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        Log::setSink(nullptr);
    }
    // The name passed here is the start of every path the error checks look for, as in "test.json
    // root/properties/zoomScale", so changing it breaks WrongStandardPropertyTest.
    Node* read(const std::string& json) {
        return reader.readNodeGraphFromString(json, "test.json");
    }

    LayoutReader reader;
    std::vector<std::string> errors;
};

TEST_F(StandardLoadersTest, ButtonPropertiesFromTheLayout) {
    Node* root = read(R"({"root": {"class": "Button", "properties": {
        "normalSpriteFrame": "btn.png", "pressedSpriteFrame": "btn-on.png",
        "pressedActionEnabled": true, "zoomScale": -0.1, "scale9Enabled": true,
        "titleText": "Chơi ngay", "titleFontSize": 18, "titleColor": [250, 211, 147]}}})");
    // The cast also proves that the "class" text picked the right type; a null result from the
    // read ends up as a null button and stops the test here.
    auto* button = dynamic_cast<ui::Button*>(root);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedTextureLoaded());
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_FLOAT_EQ(button->getZoomScale(), -0.1f);
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_EQ(button->getTitleText(), "Chơi ngay");
    EXPECT_FLOAT_EQ(button->getTitleFontSize(), 18);
    EXPECT_EQ(button->getTitleColor(), Color3B(250, 211, 147));
    // The layout gives no contentSize, so the size has to come from the rectangle of btn.png, 100
    // x 40.
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StandardLoadersTest, AGivenButtonSizeWinsOverThePictureAndSwitchesTurnPicturesOff) {
    // Two rules in one layout: contentSize must survive the loading of a 100 x 40 picture,
    // although it is listed before it, and a pressed picture that is named but switched off must
    // count as not loaded.
    auto* button = dynamic_cast<ui::Button*>(read(R"({"root": {"class": "Button", "properties": {
        "contentSize": [150, 60], "normalSpriteFrame": "btn.png",
        "pressedSpriteFrame": "btn-on.png", "pressedSpriteFrameEnabled": false}}})"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(150, 60));
    EXPECT_FALSE(button->isPressedTextureLoaded());
}

TEST_F(StandardLoadersTest, TextLabelSpriteSliderScrollViewAndLayer) {
    // One tree with seven children of different classes, each found again by its name. Every
    // lookup is followed by an ASSERT, so a missing child ends the test instead of being
    // dereferenced.
    Node* root = read(R"({"root": {"class": "Layout", "properties": {"contentSize": [480, 320],
        "backgroundColor": [0, 0, 0, 100]}, "children": [
      {"class": "Text", "name": "money", "properties": {"text": "50.000 ♦", "fontSize": 20,
        "textColor": "#FFD700", "horizontalAlignment": "right"}},
      {"class": "Label", "name": "title", "properties": {"text": "Tiến lên", "fontSize": 24,
        "dimensions": [200, 40], "verticalAlignment": "center", "outlineSize": 2,
        "overflow": "shrink"}},
      {"class": "Sprite", "name": "card", "properties": {"spriteFrame": "thumb.png",
        "flippedX": true, "blendFunc": "additive"}},
      {"class": "Scale9Sprite", "name": "panel", "properties": {"spriteFrame": "btn.png",
        "capInsets": [10, 10, 80, 20], "contentSize": [300, 100]}},
      {"class": "Slider", "name": "bet", "properties": {"barSpriteFrame": "bar.png",
        "progressBarSpriteFrame": "bar.png", "ballNormalSpriteFrame": "thumb.png",
        "maxPercent": 11, "percent": 4}},
      {"class": "ScrollView", "name": "list", "properties": {"contentSize": [100, 100],
        "innerContainerSize": [100, 400], "direction": "vertical"},
        "children": [{"class": "Widget", "name": "row"}]},
      {"class": "LayerColor", "name": "dim", "properties": {"color": [0, 0, 0], "opacity": 100}}
    ]}})");
    ASSERT_NE(root, nullptr);
    auto* money = root->getChildByName<ui::Text*>("money");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->getString(), "50.000 ♦");
    // "#FFD700" is read as hex pairs: FF is 255, D7 is 215 and 00 is 0. With no alpha pair given,
    // alpha becomes 255.
    EXPECT_EQ(money->getTextColor(), Color4B(255, 215, 0, 255));
    EXPECT_EQ(money->getTextHorizontalAlignment(), TextHAlignment::RIGHT);
    EXPECT_GT(money->getContentSize().width, 0);

    // The expected size follows from dimensions and outlineSize: 200 + 2 * 2 = 204 wide and 40 + 2
    // * 2 = 44 high.
    auto* title = root->getChildByName<Label*>("title");
    ASSERT_NE(title, nullptr);
    // The outline is drawn around the text box, inside the label's size.
    EXPECT_EQ(title->getContentSize(), Size(204, 44));
    EXPECT_TRUE(title->isOutlineEnabled());
    EXPECT_EQ(title->getOverflow(), LabelOverflow::SHRINK);

    auto* card = root->getChildByName<Sprite*>("card");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->isFlippedX());
    EXPECT_EQ(card->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_EQ(card->getContentSize(), Size(30, 30));

    auto* panel = root->getChildByName<Scale9Sprite*>("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(300, 100));

    auto* bet = root->getChildByName<ui::Slider*>("bet");
    ASSERT_NE(bet, nullptr);
    // The slider counts in steps of its own maximum, not in hundredths: 4 here means step 4 of 11.
    EXPECT_EQ(bet->getMaxPercent(), 11);
    EXPECT_EQ(bet->getPercent(), 4);
    EXPECT_EQ(bet->getContentSize(), Size(200, 20));

    auto* list = root->getChildByName<ui::ScrollView*>("list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getInnerContainerSize(), Size(100, 400));
    // A child listed under the scroll view is placed in its inner container, yet a lookup on the
    // view itself must still find it.
    EXPECT_NE(list->getChildByName("row"), nullptr);
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 1u);

    ASSERT_NE(root->getChildByName<LayerColor*>("dim"), nullptr);
    EXPECT_EQ(root->getChildByName("dim")->getOpacity(), 100);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One wrong value for one property. The value is raw JSON text, so a JSON string brings its own
// quotes ("\"big\"") while a number or array does not ("7").
struct WrongTypeCase {
    const char* className;
    const char* property;
    const char* value;
};

class WrongStandardPropertyTest : public StandardLoadersTest,
                                  public ::testing::WithParamInterface<WrongTypeCase> {};

TEST_P(WrongStandardPropertyTest, FailsTheReadNamingTheField) {
    const WrongTypeCase& c = GetParam();
    // Splices the case into a minimal layout; the first one becomes {"root": {"class": "Button",
    // "properties": {"zoomScale": "big"}}}.
    const std::string json = std::string(R"({"root": {"class": ")") + c.className +
                             R"(", "properties": {")" + c.property + "\": " + c.value + "}}}";
    // A single bad property fails the whole read; the node is not returned with that property left
    // out.
    EXPECT_EQ(read(json), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find(std::string("test.json root/properties/") + c.property),
              std::string::npos)
        << errors.back();
}

// The rows cover a wrong JSON type (7 as a frame name, 1 as a switch), words outside the accepted
// set ("middle", "diagonal"), a fraction where a whole number is needed (1.5) and numbers beyond a
// colour byte (300, 256).
INSTANTIATE_TEST_SUITE_P(Cases, WrongStandardPropertyTest,
                         ::testing::Values(WrongTypeCase{"Button", "zoomScale", "\"big\""},
                                           WrongTypeCase{"Button", "titleColor", "[300, 0, 0]"},
                                           WrongTypeCase{"Button", "normalSpriteFrame", "7"},
                                           WrongTypeCase{"Text", "fontSize", "\"large\""},
                                           WrongTypeCase{"Label", "horizontalAlignment",
                                                         "\"middle\""},
                                           WrongTypeCase{"Sprite", "blendFunc", "\"multiply\""},
                                           WrongTypeCase{"Label", "overflow", "\"ellipsis\""},
                                           WrongTypeCase{"Slider", "maxPercent", "1.5"},
                                           WrongTypeCase{"ScrollView", "direction", "\"diagonal\""},
                                           WrongTypeCase{"Widget", "touchEnabled", "1"},
                                           WrongTypeCase{"Node", "opacity", "256"}),
                         [](const ::testing::TestParamInfo<WrongTypeCase>& info) {
                             // Builds names such as Button_zoomScale. GoogleTest needs them unique
                             // within the suite, so a second row with the same class and property
                             // would need a different name.
                             return std::string(info.param.className) + "_" + info.param.property;
                         });

} // namespace
} // namespace stage
