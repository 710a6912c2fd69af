/*
 * Checks what a ButtonEx shows and does as it is enabled, disabled, pressed and clicked. Its
 * normal, pressed and disabled pictures each have an HSV renderer, and the tests read which of
 * them is visible and with what saturation or brightness. The zoom is followed on the inner
 * container, not on the button itself. Touches go through the director and from there lead to
 * highlight, callbacks and click. The last tests build buttons from a JSON layout through
 * ButtonExLoader.
 */
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/ui/ButtonExLoader.hpp"
#include "libraries/zo-library/Classes/ui/ColorMatrix.hpp"
#include "platform/stage/GLProgramState.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/NodeLoaderLibrary.hpp"
#include "tests/app/zo/ZoFixture.hpp"

#include <gtest/gtest.h>

namespace zo {
namespace {

using stage::ui::TextureResType;

class ButtonExTest : public testing::ZoFixture {
  protected:
    void SetUp() override {
        ZoFixture::SetUp();
        // The buttons ask for their pictures by frame name, so the names must be in the cache
        // before one is created.
        addFrame("btn.png", 80, 30);
        addFrame("btn-pressed.png", 80, 30);
        addFrame("btn-off.png", 80, 30);
    }

    // A button at (240, 160) on the scene.
    ButtonEx* makeButton(const std::string& pressed = "", const std::string& disabled = "") {
        // An empty name leaves that state without a picture, and the button then falls back on its
        // normal one.
        ButtonEx* button = ButtonEx::create("btn.png", pressed, disabled, TextureResType::PLIST);
        button->setPosition(240, 160);
        scene->addChild(button);
        return button;
    }
};

TEST_F(ButtonExTest, DisabledWithoutItsPictureShowsTheNormalOneInGrey) {
    ButtonEx* button = makeButton();
    button->setSaturation(0.7f);
    button->setEnabled(false);
    EXPECT_TRUE(button->getNormalHsvRenderer()->isVisible());
    EXPECT_FALSE(button->getDisabledHsvRenderer()->isVisible());
    // Grey is saturation 0 on the normal picture; the 0.7 is kept aside and comes back on
    // enabling.
    EXPECT_FLOAT_EQ(button->getNormalHsvRenderer()->getSaturation(), 0.0f);
    button->setEnabled(true);
    EXPECT_TRUE(button->getNormalHsvRenderer()->isVisible());
    EXPECT_FLOAT_EQ(button->getNormalHsvRenderer()->getSaturation(), 0.7f);
    // While disabled, a new saturation waits for the button to be enabled again.
    button->setEnabled(false);
    button->setSaturation(0.4f);
    EXPECT_FLOAT_EQ(button->getNormalHsvRenderer()->getSaturation(), 0.0f);
    button->setEnabled(true);
    EXPECT_FLOAT_EQ(button->getNormalHsvRenderer()->getSaturation(), 0.4f);
}

TEST_F(ButtonExTest, DisabledWithItsPictureShowsThatPicture) {
    ButtonEx* button = makeButton("", "btn-off.png");
    button->setEnabled(false);
    EXPECT_FALSE(button->getNormalHsvRenderer()->isVisible());
    EXPECT_TRUE(button->getDisabledHsvRenderer()->isVisible());
    // With a picture of its own the disabled state needs no grey, so the normal renderer keeps its
    // saturation.
    EXPECT_FLOAT_EQ(button->getNormalHsvRenderer()->getSaturation(), 1.0f);
}

TEST_F(ButtonExTest, GreyButtonDrawsWithTheGreyMatrix) {
    ButtonEx* button = makeButton();
    button->setEnabled(false);
    frames(1);
    const stage::RenderFrame& frame = nullRenderer->getLastFrame();
    // The button is alone in the scene and draws one picture, so command 0 must be its normal one.
    ASSERT_EQ(frame.commands.size(), 1u);
    const stage::UniformValue* matrix = frame.commands[0].programState->findUniform("u_hsv");
    ASSERT_NE(matrix, nullptr);
    const stage::Mat4 grey = createSaturationMatrix(0);
    for (int i = 0; i < 16; ++i) {
        // std::get throws if the uniform holds something other than a Mat4, and that fails the
        // test as well.
        EXPECT_NEAR(std::get<stage::Mat4>(*matrix).m[i], grey.m[i], 1e-6f);
    }
}

TEST_F(ButtonExTest, PressZoomsTheWholeContainerToNinetyPercentAndBack) {
    ButtonEx* button = makeButton();
    button->setPressedActionEnabled(true);
    // The value is added to 1: -0.1 gives 0.9 while pressed, and 0.2 in the next test gives 1.2.
    button->setZoomScale(-0.1f);
    button->setTitleText("Play");
    stage::Sprite* icon = stage::Sprite::create();
    button->addChild(icon, 1, "icon");
    // Children added to the button land in its container beside title and pictures, so that all
    // zoom together. Lookup by name on the button still finds them.
    EXPECT_EQ(icon->getParent(), button->getContainer());
    EXPECT_EQ(button->getChildByName("icon"), icon);
    EXPECT_EQ(button->getTitleRenderer()->getParent(), button->getContainer());
    EXPECT_EQ(button->getRendererNormal()->getParent(), button->getContainer());

    touchBegin({240, 160});
    ASSERT_TRUE(button->isHighlighted());
    frames(3);
    // The zoom is still under way after three frames and done after six.
    EXPECT_GT(button->getContainer()->getScale(), 0.9f);
    frames(3);
    EXPECT_FLOAT_EQ(button->getContainer()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    touchEnd({240, 160});
    frames(6);
    EXPECT_FLOAT_EQ(button->getContainer()->getScale(), 1.0f);
}

TEST_F(ButtonExTest, WithoutPressedActionTheZoomIsImmediate) {
    ButtonEx* button = makeButton();
    button->setZoomScale(0.2f);
    touchBegin({240, 160});
    // No frame has passed: without the pressed action the scale is set during the touch itself.
    EXPECT_FLOAT_EQ(button->getContainer()->getScale(), 1.2f);
    touchEnd({240, 160});
    EXPECT_FLOAT_EQ(button->getContainer()->getScale(), 1.0f);
}

TEST_F(ButtonExTest, PressedLookUsesItsPictureOrABrighterNormalOne) {
    ButtonEx* plain = makeButton();
    // The brightness goes to whichever picture stands for the pressed state: the normal one here,
    // the pressed one for the button below.
    plain->pressedStateBrightness(0.2f);
    plain->setHighlighted(true);
    EXPECT_TRUE(plain->getNormalHsvRenderer()->isVisible());
    EXPECT_FLOAT_EQ(plain->getNormalHsvRenderer()->getBrightness(), 0.2f);
    plain->setHighlighted(false);
    EXPECT_FLOAT_EQ(plain->getNormalHsvRenderer()->getBrightness(), 0.0f);

    ButtonEx* pictured = makeButton("btn-pressed.png");
    pictured->pressedStateBrightness(0.3f);
    pictured->setHighlighted(true);
    EXPECT_TRUE(pictured->getPressedHsvRenderer()->isVisible());
    EXPECT_FALSE(pictured->getNormalHsvRenderer()->isVisible());
    EXPECT_FLOAT_EQ(pictured->getPressedHsvRenderer()->getBrightness(), 0.3f);
}

TEST_F(ButtonExTest, ZoomBackFinishesUnderAFreshlyShownDialog) {
    ButtonEx* button = makeButton();
    button->setPressedActionEnabled(true);
    button->setZoomScale(-0.1f);
    int clicks = 0;
    stage::RefPtr<dialog::Dialog> dialog = dialog::Dialog::create();
    dialog->setContentSize({100, 80});
    button->addClickEventListener([&](stage::Ref*) {
        ++clicks;
        dialog->show();
    });
    touchBegin({240, 160});
    frames(6);
    touchEnd({240, 160});
    ASSERT_EQ(clicks, 1);
    // The dialog opened inside touchEnd(), so the button is covered before the zoom back has run a
    // frame. The zoom must finish all the same, or the button would stay at 0.9 while the dialog
    // is up.
    ASSERT_TRUE(button->isPaused());
    frames(6);
    EXPECT_FLOAT_EQ(button->getContainer()->getScale(), 1.0f);
}

TEST_F(ButtonExTest, TouchCallbacksSeeTheHeldTouchAndStillMovesAreIgnored) {
    ButtonEx* button = makeButton();
    std::vector<std::string> seen;
    auto note = [&](const char* what) {
        // Copies what, a parameter that is gone once note returns; the rest is captured by
        // reference and outlives the touches.
        return [&, what](stage::Touch* touch, stage::Event* event) {
            EXPECT_NE(touch, nullptr);
            EXPECT_NE(event, nullptr);
            EXPECT_EQ(button->getCurrentTouch(), touch);
            seen.push_back(what);
        };
    };
    button->setTouchBeganCallback(note("began"));
    button->setTouchMovedCallback(note("moved"));
    button->setTouchEndedCallback(note("ended"));
    touchBegin({240, 160});
    // Same position as the touch began, so no callback; only the move to (242, 161) is noted.
    touchMove({240, 160});
    touchMove({242, 161});
    touchEnd({242, 161});
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "ended"}));
    EXPECT_EQ(button->getCurrentTouch(), nullptr);
}

TEST_F(ButtonExTest, ClickThatRemovesTheButtonIsSafe) {
    // The handler takes the button off its parent in the middle of its own touch. This reference
    // keeps it alive for the checks after the tap.
    stage::RefPtr<ButtonEx> watched = makeButton();
    bool clicked = false;
    watched->addClickEventListener([&](stage::Ref* sender) {
        clicked = true;
        static_cast<ButtonEx*>(sender)->removeFromParent();
    });
    tap({240, 160});
    EXPECT_TRUE(clicked);
    EXPECT_EQ(watched->getParent(), nullptr);
    EXPECT_EQ(watched->getCurrentTouch(), nullptr);
}

TEST_F(ButtonExTest, LayoutClassButtonExTakesThePressedBrightness) {
    stage::NodeLoaderLibrary library;
    library.registerDefaultNodeLoaders();
    // Added on top of the default loaders, because the layout below also uses the classes Node and
    // Button.
    ButtonExLoader::registerWith(library);
    stage::LayoutReader reader(library);
    stage::Node* root = reader.readNodeGraphFromString(R"({"version": 1, "root": {
        "class": "Node", "children": [
          {"class": "ButtonEx", "name": "fancy", "properties": {
             "normalSpriteFrame": "btn.png", "pressedSpriteFrame": "btn-pressed.png",
             "pressedActionEnabled": true, "zoomScale": -0.1, "titleText": "Go",
             "pressedSpriteFrameBrightness": 0.25}},
          {"class": "Button", "name": "plain", "properties": {"normalSpriteFrame": "btn.png"}}
        ]}})",
                                                       "buttons");
    ASSERT_NE(root, nullptr);
    auto* fancy = dynamic_cast<ButtonEx*>(root->getChildByName("fancy"));
    ASSERT_NE(fancy, nullptr);
    EXPECT_FLOAT_EQ(fancy->getPressedHsvRenderer()->getBrightness(), 0.25f);
    EXPECT_TRUE(fancy->isPressedTextureLoaded());
    EXPECT_FLOAT_EQ(fancy->getZoomScale(), -0.1f);
    EXPECT_EQ(fancy->getTitleText(), "Go");
    stage::Node* plain = root->getChildByName("plain");
    ASSERT_NE(plain, nullptr);
    // Registering ButtonEx must not change what the class Button builds.
    EXPECT_EQ(dynamic_cast<ButtonEx*>(plain), nullptr);
    EXPECT_NE(dynamic_cast<stage::ui::Button*>(plain), nullptr);
}

TEST_F(ButtonExTest, LayoutRejectsABrightnessThatIsNotANumber) {
    stage::NodeLoaderLibrary library;
    library.registerDefaultNodeLoaders();
    ButtonExLoader::registerWith(library);
    stage::LayoutReader reader(library);
    // One property of the wrong type fails the whole layout with null, rather than giving a button
    // that lacks the brightness.
    EXPECT_EQ(reader.readNodeGraphFromString(
                  R"({"version": 1, "root": {"class": "ButtonEx",
                      "properties": {"pressedSpriteFrameBrightness": "bright"}}})",
                  "bad"),
              nullptr);
}

} // namespace
} // namespace zo
