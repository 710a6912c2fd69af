/*
 * Builds the lobby's widgets, from layouts or directly, and checks what they show as frames pass,
 * as stored settings change and as dialogs open and close. Widgets read from a layout need their
 * loaders registered in the shared node library first, or the reader could not build the custom
 * classes. Animation is driven by running a set number of frames, so the results do not depend on
 * real time.
 */
#include "Classes/common/BackgroundSprite.hpp"
#include "Classes/common/Circle.hpp"
#include "Classes/common/LogoSprite.hpp"
#include "Classes/common/MultilingualLabel.hpp"
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

class LobbyWidgetsTest : public testing::LobbyFixture {};

// The number 5 where a key belongs does not stop the layout from loading: the label is still
// created, keeps the text "null", and an error is reported.
TEST_F(LobbyWidgetsTest, AMultilingualKeyThatIsNotAStringIsReportedAndShowsNull) {
    LayoutDialog::registerCommonLoaders(stage::NodeLoaderLibrary::getInstance());
    stage::LayoutReader reader;
    auto* label = dynamic_cast<MultilingualLabel*>(reader.readNodeGraphFromString(
        R"({"version": 1, "root": {"class": "MultilingualLabel", "custom": {"multilingual_key": 5}}})",
        "bad-key"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "null");
    EXPECT_FALSE(errors.empty());
    auto* good = dynamic_cast<MultilingualLabel*>(reader.readNodeGraphFromString(
        R"({"version": 1, "root": {"class": "MultilingualLabel",
            "custom": {"multilingual_key": "received_money_with_amount"}}})",
        "good-key"));
    ASSERT_NE(good, nullptr);
    // A key from a layout starts with empty arguments, so no sign is left over.
    EXPECT_EQ(good->getString(), "Chúc mừng! Bạn đã nhận được  chip.");
}

// The counts add up from the moment the circle joins the scene. After 60 frames the first circle
// has turned and the second has not, after 120 the second has turned and the third has not, and
// after 220 the third has turned as well.
TEST_F(LobbyWidgetsTest, TheThreeCirclesStartOneSecondApart) {
    LayoutDialog::registerCommonLoaders(stage::NodeLoaderLibrary::getInstance());
    stage::LayoutReader reader;
    auto* circle = dynamic_cast<Circle*>(reader.readNodeGraphFromFile("common/Circle"));
    ASSERT_NE(circle, nullptr);
    scene->addChild(circle);
    frames(60);
    EXPECT_NE(circle->getCircle(0)->getRotation(), 0.0f);
    EXPECT_EQ(circle->getCircle(1)->getRotation(), 0.0f);
    frames(60);
    EXPECT_NE(circle->getCircle(1)->getRotation(), 0.0f);
    EXPECT_EQ(circle->getCircle(2)->getRotation(), 0.0f);
    frames(100);
    EXPECT_NE(circle->getCircle(2)->getRotation(), 0.0f);
}

TEST_F(LobbyWidgetsTest, TheLogoSweepsItsLight) {
    LogoSprite* logo = LogoSprite::openNode();
    ASSERT_NE(logo, nullptr);
    ASSERT_NE(logo->getBackground(), nullptr);
    scene->addChild(logo);
    EXPECT_TRUE(logo->hasShine());
}

TEST_F(LobbyWidgetsTest, TheBackgroundFollowsTheStoredStyle) {
    BackgroundSprite* background = BackgroundSprite::create(BackgroundSprite::kCoverFitting);
    scene->addChild(background);
    EXPECT_EQ(background->getStyle(), 0u);
    // Storing the style is all that happens here; the sprite already on the scene must pick it up
    // without being told.
    zo::set<keys::BackgroundStyle>(2u);
    EXPECT_EQ(background->getStyle(), 2u);
    EXPECT_EQ(BackgroundSprite::fileFor(2), "background-2.jpg");
}

TEST_F(LobbyWidgetsTest, SettingsFromTheMenuHideTheBannerUntilTheyClose) {
    ExpandedMenu* menu = ExpandedMenu::openNode();
    ASSERT_NE(menu, nullptr);
    scene->addChild(menu);
    menu->showMenu();
    frames(10);
    // Taken once the menu is open, so that the comparisons below count just what the dialog
    // causes.
    const int shownBefore = ads->bannersShown;
    menu->onButtonSettingsPressed();
    settle();
    EXPECT_NE(top<SettingsDialog>(), nullptr);
    EXPECT_FALSE(menu->isShowed());
    EXPECT_EQ(ads->bannersShown, shownBefore);
    topDialog()->hide();
    settle();
    // Exactly one more banner: closing the dialog brings it back once, not once per layer that was
    // hidden.
    EXPECT_EQ(ads->bannersShown, shownBefore + 1);
}

} // namespace
} // namespace drel
