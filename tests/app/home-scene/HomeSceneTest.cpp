/*
 * Plays the lobby as a player would and checks money, saved keys, open dialogs and opened tables.
 * A test first writes the saved state (chips, bet level, reward time, saved game), then opens the
 * lobby or a dialog, lets it settle, calls the button handlers and reads the results. State has to
 * be written before opening, because an entry to the lobby may offer a prompt by itself;
 * rewardCollectedToday() keeps the daily reward away. Handlers are often called twice in a row,
 * since a second press must neither pay, charge nor open anything again. The clock is the
 * fixture's now, which tests move by hand.
 */
#include "Classes/Utility/Money.hpp"
#include "Classes/common/DialogKeys.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "Classes/interfaces/home-scene/LaunchScene.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/BettingNode.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

namespace drel {
namespace {

class HomeSceneTest : public testing::LobbyFixture {
  protected:
    // Play pressed in the lobby with a saved game: the prompt that asks whether to abandon it.
    InfoDialog* pressPlayOverASavedGame() {
        // The flag has to be set before the press: it is what makes Play ask first instead of
        // going on to a bet. Callers check the result for null before they use it.
        zo::set<keys::CanContinueGame>(true);
        openHome();
        home->onPlayButtonPressed();
        settle();
        return top<InfoDialog>();
    }
};

TEST_F(HomeSceneTest, FirstEntryOffersTheDailyRewardAndCollectingPaysIt) {
    openHome();
    settle();
    // The reference keeps the dialog valid for the second press, after the first has started to
    // close it.
    stage::RefPtr<DailyRewardDialog> reward(top<DailyRewardDialog>());
    ASSERT_NE(reward.get(), nullptr);
    EXPECT_EQ(dialogLevel(), 1u) << "one reward dialog, though two steps offer it";
    EXPECT_FALSE(reward->isCountingDown());
    // The amount in the money style, its unit in the player's language.
    const bool english = LanguageSwitcher::getInstance().getCurrentLanguage() == Language::English;
    EXPECT_EQ(reward->getMoneyLabel()->getString(), english ? "50K chips" : "50K chip");
    ASSERT_TRUE(reward->getReceiveButton()->isEnabled());
    reward->onReceiveButtonPressed();
    // The second press comes before any frame has run and must pay nothing: 50000 at the start
    // plus one reward of 50000 gives the 100000 checked below.
    reward->onReceiveButtonPressed();
    settle();
    EXPECT_EQ(money(), 100000);
    EXPECT_EQ(zo::get<keys::DailyRewardDay>(), 1);
    EXPECT_EQ(dialogLevel(), 0u);
    EXPECT_EQ(home->getMoneyLabel()->getString(), "100K");
}

// The reward dialog opens by itself only when there is something to collect; the countdown
// shows when the player asks for it with the gift button.
TEST_F(HomeSceneTest, FirstEntryOpensNoCountdownAndTheGiftButtonShowsIt) {
    // Must come before openHome(), or the lobby would offer the reward on entry.
    rewardCollectedToday();
    openHome();
    settle();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "nothing to collect: nothing opens";
    home->onDailyRewardButtonPressed();
    settle();
    stage::RefPtr<DailyRewardDialog> reward(top<DailyRewardDialog>());
    ASSERT_NE(reward.get(), nullptr);
    EXPECT_TRUE(reward->isCountingDown());
    // 60 s after the last collection, and the count has run for a moment since it opened.
    EXPECT_EQ(reward->getMoneyLabel()->getString().substr(0, 4), "23:5");
    // 86340 is a day of 86400 seconds less 60: 23 hours are 82800, and the 3540 left are 59
    // minutes.
    EXPECT_EQ(DailyRewardDialog::formatRemaining(86340), "23:59:00");
    EXPECT_FALSE(reward->getReceiveButton()->isEnabled());
    // Calling the handler directly goes past the disabled button, so the handler itself has to
    // refuse while the count runs.
    reward->onReceiveButtonPressed();
    EXPECT_EQ(money(), 50000);
}

// What the dialog offers is what collecting pays: with the clock set back (a last collection
// ahead of it) or a stored time at the bottom of the range, the reward shows and Receive pays.
class RewardClockTest : public HomeSceneTest, public ::testing::WithParamInterface<long long> {};

TEST_P(RewardClockTest, TheOfferedRewardIsPaid) {
    // Together these keys say that the first reward was taken and the second, day 1, is next. That
    // one is worth 60000, which takes the starting 50000 to the 110000 checked at the end.
    zo::set<keys::DailyRewardNeverCollected>(false);
    zo::set<keys::DailyRewardDay>(1);
    zo::set<keys::DailyRewardTime>(GetParam());
    stage::RefPtr<DailyRewardDialog> reward(DailyRewardDialog::openNode());
    reward->show(zo::dialog::Dialog::TopLevel);
    settle();
    EXPECT_FALSE(reward->isCountingDown());
    EXPECT_EQ(reward->getSecondsLeft(), 0);
    EXPECT_EQ(reward->getMoneyLabel()->getString(), DailyRewardManager::getRewardLabel(1));
    ASSERT_TRUE(reward->getReceiveButton()->isEnabled());
    reward->onReceiveButtonPressed();
    EXPECT_EQ(money(), 110000);
}

// Names the cases by their position, so the array has to keep the order of the values below and
// grow with them; at() throws on an index past its end. The numbers can't serve as names
// themselves, as a minus sign is not allowed in a test name.
std::string storedTimeName(const ::testing::TestParamInfo<long long>& info) {
    static const std::array<const char*, 3> names = {"anHourAhead", "latestTime", "earliestTime"};
    return names.at(info.index);
}

// The two limits are there for the arithmetic: a day added to the largest value, or the smallest
// subtracted from the current time, does not fit in a long long.
INSTANTIATE_TEST_SUITE_P(StoredTimes, RewardClockTest,
                         ::testing::Values(1800000000LL + 3600, // an hour after the fixture's clock
                                           std::numeric_limits<long long>::max(),
                                           std::numeric_limits<long long>::min()),
                         storedTimeName);

// A countdown of the last seconds counts down to the reward, never past it.
TEST_F(HomeSceneTest, TheCountdownEndsInTheReward) {
    zo::set<keys::DailyRewardNeverCollected>(false);
    zo::set<keys::DailyRewardDay>(1);
    // The last collection lies 86398 seconds back, so the next reward is due in two seconds.
    zo::set<keys::DailyRewardTime>(now - 86400 + 2);
    stage::RefPtr<DailyRewardDialog> reward(DailyRewardDialog::openNode());
    reward->show(zo::dialog::Dialog::TopLevel);
    frames(2);
    EXPECT_TRUE(reward->isCountingDown());
    EXPECT_EQ(reward->getMoneyLabel()->getString(), "00:00:02");
    now += 2;
    // Frames go on running after the due time is reached, so a count that went below zero would be
    // seen here.
    frames(300);
    EXPECT_FALSE(reward->isCountingDown());
    EXPECT_TRUE(reward->getReceiveButton()->isEnabled());
    reward->onReceiveButtonPressed();
    EXPECT_EQ(money(), 110000);
}

// Play pressed before the lobby's prompts open: the bet dialog shows alone, and neither the
// reward nor the rating prompt pops up over it (or over the table that follows).
class PlayCancelsPromptsTest : public HomeSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayCancelsPromptsTest, NoPromptOpensAfterPlay) {
    const bool rating = GetParam();
    // Either branch makes exactly the prompt under test due and asserts it with canShow(). Without
    // that assertion the test would also pass when no prompt was going to open at all.
    if (rating) {
        Config::getInstance().loadFromText(R"({"links": {"store": "https://example.org/drel"}})");
        // With the reward out of the way, the rating prompt is the one that could open.
        rewardCollectedToday();
        zo::set<keys::VersionStartCount>(5u);
        zo::set<keys::RateAnswer>(AppRate::NotAnswered);
        zo::set<keys::RateReferenceTime>(now - 200000);
        ASSERT_TRUE(AppRateManager::getInstance().canShow());
    } else {
        ASSERT_TRUE(DailyRewardManager::getInstance().canShow());
    }
    openHome();
    // Pressed without settling first, so that the press comes before the prompts. The 400 frames
    // after it give a late prompt time to appear, and the level of 1 shows that the bet dialog is
    // alone.
    home->onPlayButtonPressed();
    frames(400);
    EXPECT_EQ(dialogLevel(), 1u);
    EXPECT_NE(top<BettingDialog>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PlayCancelsPromptsTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "rating" : "dailyReward"; });

TEST_F(HomeSceneTest, EveryEntryOffersOnlyADueReward) {
    rewardCollectedToday();
    openHome();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "the first entry";
    // Taking the lobby out of its parent and opening it again stands for coming back to it later
    // in the same run.
    home->removeFromParent();
    openHome();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "a later entry";
    home->removeFromParent();
    // The last collection was 60 seconds before the old time, so 86460 seconds have now passed,
    // more than the 86400 of a day.
    now += 86400;
    openHome();
    settle();
    EXPECT_NE(top<DailyRewardDialog>(), nullptr) << "due: offered";
}

TEST_F(HomeSceneTest, TheLaunchScreenOpensTheLobbyAfterTwoSeconds) {
    LaunchScene::openScene(context);
    frames(150);
    // The conditional keeps front() from being called on a scene without children; both an empty
    // scene and a first child of another type give null, meaning the lobby is not there yet.
    EXPECT_EQ(dynamic_cast<HomeScene*>(director->getRunningScene()->getChildren().empty()
                                           ? nullptr
                                           : director->getRunningScene()->getChildren().front()),
              nullptr);
    frames(120);
    stage::Scene* running = director->getRunningScene();
    ASSERT_NE(running, nullptr);
    bool lobby = false;
    // Looks through all children, as the lobby need not be the first of them.
    for (stage::Node* child : running->getChildren()) {
        lobby = lobby || dynamic_cast<HomeScene*>(child) != nullptr;
    }
    EXPECT_TRUE(lobby);
}

// The chips the player has, and whether Play should then lead to the bet dialog (true) or to the
// money dialog (false).
struct BetEntryCase {
    long long money;
    bool betDialog;
};

class BetEntryTest : public HomeSceneTest, public ::testing::WithParamInterface<BetEntryCase> {};

TEST_P(BetEntryTest, PlayOpensTheMoneyDialogBelowTheSmallestBet) {
    rewardCollectedToday();
    setMoney(GetParam().money);
    openHome();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "nothing to collect: no prompt opens";
    settle();
    home->onPlayButtonPressed();
    settle();
    if (GetParam().betDialog) {
        EXPECT_NE(top<BettingDialog>(), nullptr);
    } else {
        EXPECT_NE(top<MoneyDialog>(), nullptr);
    }
}

// The smallest bet is 2000, so 1999 and 2000 test both sides of the limit, and 0 the empty purse.
INSTANTIATE_TEST_SUITE_P(Money, BetEntryTest,
                         ::testing::Values(BetEntryCase{1999, false}, BetEntryCase{2000, true},
                                           BetEntryCase{0, false}),
                         [](const ::testing::TestParamInfo<BetEntryCase>& info) {
                             return "money" + std::to_string(info.param.money);
                         });

TEST_F(HomeSceneTest, BetDialogOffersOnlyWhatTheMoneyCovers) {
    setMoney(4999);
    // Level 3 is more than 4999 chips can cover. Opening the dialog has to lower the choice to
    // level 0 and also save it, which the BetLevel check below confirms.
    zo::set<keys::BetLevel>(3u);
    BettingDialog* dialog = BettingDialog::openNode(navigation, false);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    settle();
    EXPECT_EQ(dialog->getHighestAffordable(), 0);
    EXPECT_TRUE(dialog->getLevelButton(0)->isEnabled());
    // There are twelve levels, 0 to 11; with 4999 chips only the lowest may be pressed.
    for (int level = 1; level < 12; ++level) {
        EXPECT_FALSE(dialog->getLevelButton(level)->isEnabled()) << level;
    }
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    EXPECT_EQ(dialog->getIndicator()->getParent(), dialog->getLevelNode(0));
    EXPECT_NE(dialog->getLevelButton(0)->getChildByName(BettingDialog::kEffectName), nullptr);
    EXPECT_EQ(dialog->getMoneyLabel()->getString(), "4.999K");
    EXPECT_EQ(dialog->getLevelLabel(11)->getString(), "1000B");
}

TEST_F(HomeSceneTest, BetDialogWithNoMoneyHidesTheIndicatorAndCannotPlay) {
    setMoney(0);
    BettingDialog* dialog = BettingDialog::openNode(navigation, false);
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    settle();
    EXPECT_FALSE(dialog->getIndicator()->isVisible());
    EXPECT_FALSE(dialog->getPlayButton()->isEnabled());
    // The button is disabled, but the handler is called anyway: with no level to play it must not
    // open a table.
    dialog->onPlayButtonPressed();
    EXPECT_TRUE(tables.empty());
}

TEST_F(HomeSceneTest, ChoosingALevelMovesTheGlintAndADoublePlayOpensOneTable) {
    setMoney(1000000);
    stage::RefPtr<BettingDialog> dialog(BettingDialog::openNode(navigation, false));
    dialog->show();
    settle();
    // The glint is a child of the chosen level's button, so a new choice must take it off the old
    // button as well as add it to the new one.
    dialog->onLevelButtonPressed(4);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 4u);
    EXPECT_EQ(dialog->getLevelButton(0)->getChildByName(BettingDialog::kEffectName), nullptr);
    EXPECT_NE(dialog->getLevelButton(4)->getChildByName(BettingDialog::kEffectName), nullptr);
    dialog->onPlayButtonPressed();
    dialog->onPlayButtonPressed();
    // The list gets one entry for an opened table: false for a new game, true for a continued one.
    // A single false therefore means that two presses opened one new table.
    EXPECT_EQ(tables, std::vector<bool>{false});
    // Even a second bet dialog cannot open a second table while the first opens.
    stage::RefPtr<BettingDialog> again(BettingDialog::openNode(navigation, false));
    again->show();
    settle();
    again->onPlayButtonPressed();
    EXPECT_EQ(tables.size(), 1u);
}

TEST_F(HomeSceneTest, BetDialogFromTheTableOnlyCloses) {
    setMoney(50000);
    // The second argument says that the dialog was opened from the table. Play then just closes
    // it, since the table is already there, and the list of opened tables stays empty.
    stage::RefPtr<BettingDialog> dialog(BettingDialog::openNode(navigation, true));
    dialog->show();
    settle();
    dialog->onPlayButtonPressed();
    settle();
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(dialogLevel(), 0u);
}

// The glint of the chosen level keeps to the button's rounded body: the corners of the square
// box and the drop shadow below the body are outside its stencil, the body is inside.
TEST(BetGlintTest, TheSheenStaysInsideTheButtonsRoundedBody) {
    const stage::Size size{85, 33};
    const std::vector<stage::Vec2> body = BettingDialog::roundedBody(size);
    // Even-odd test: a ray runs from the point towards larger x, and each edge it crosses flips
    // the answer, so an odd number of crossings means inside.
    const auto inside = [&body](stage::Vec2 p) {
        bool in = false;
        // j follows one step behind i and starts at the last point, so the edge that closes the
        // outline is counted too.
        for (std::size_t i = 0, j = body.size() - 1; i < body.size(); j = i++) {
            // An edge counts only if its ends lie on different sides of the point's height. That
            // leaves out horizontal edges, for which the division below would be by zero, and
            // counts a corner shared by two edges once.
            if ((body[i].y > p.y) != (body[j].y > p.y) &&
                p.x < (body[j].x - body[i].x) * (p.y - body[i].y) / (body[j].y - body[i].y) +
                          body[i].x) {
                in = !in;
            }
        }
        return in;
    };
    EXPECT_TRUE(inside({42.5f, 16.5f}));
    EXPECT_TRUE(inside({10, 16}));
    // The first four points lie near the corners, mirrored about the middle of the 85 wide box
    // (4.5 and 80.5). The fifth is in the shadow at height 3, and the sixth is left of the body at
    // x = 1.
    for (stage::Vec2 corner :
         {stage::Vec2{4.5f, 29.5f}, stage::Vec2{80.5f, 29.5f}, stage::Vec2{4.5f, 7.5f},
          stage::Vec2{80.5f, 7.5f}, stage::Vec2{42.5f, 3.0f}, stage::Vec2{1.0f, 16.0f}}) {
        EXPECT_FALSE(inside(corner)) << corner.x << "," << corner.y;
    }
}

TEST_F(HomeSceneTest, TheSliderSnapsBackToTheHighestAffordableLevel) {
    rewardCollectedToday();
    setMoney(20000);
    openHome();
    BettingNode* slider = home->getBettingNode();
    ASSERT_NE(slider, nullptr);
    ASSERT_NE(slider->getSlider(), nullptr);
    int reported = -1;
    slider->SetPercentageChangeCallback([&](int level) { reported = level; });
    // Setting the slider and then calling the handler does by hand what a drag does. 20000 chips
    // cover level 2 (20K) and no more, so a move to 9 has to come back to 2 in the slider, the
    // saved key, the callback and the text alike.
    slider->getSlider()->setPercent(9);
    slider->onSliderMoved(9);
    EXPECT_EQ(slider->getSlider()->getPercent(), 2);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 2u);
    EXPECT_EQ(reported, 2);
    EXPECT_EQ(slider->getBettingText()->getString(), "20K");
    EXPECT_EQ(slider->getCurrentMoney(), 20000);
    // No frames run between the change and the checks: the slider has to react to the money change
    // at once, swapping its container for the notice.
    setMoney(0);
    EXPECT_FALSE(slider->getContainer()->isVisible());
    EXPECT_TRUE(slider->getNotice()->isVisible());
}

// The chips before the saved game is abandoned, and what is left after the charge.
struct AbandonCase {
    long long money;
    long long left;
};

class AbandonTest : public HomeSceneTest, public ::testing::WithParamInterface<AbandonCase> {};

// The charge is the smaller of ten bets and the player's chips. At level 0 ten bets are 10 x 2000
// = 20000, so 50000 leaves 30000, while 15000 and 20000 both leave 0. The prompt names the full
// 20K even if the player has less.
TEST_P(AbandonTest, ANewGameCostsTenBetsButNeverMoreThanThePlayerHas) {
    rewardCollectedToday();
    setMoney(GetParam().money);
    zo::set<keys::BetLevel>(0u);
    stage::RefPtr<InfoDialog> prompt(pressPlayOverASavedGame());
    ASSERT_NE(prompt.get(), nullptr);
    EXPECT_NE(prompt->getDescription()->getString().find("20K"), std::string::npos);
    EXPECT_EQ(prompt->getButtonCount(), 2u);
    prompt->onButtonPressed(0);
    // A second charge would leave 10000 of the 50000 instead of 30000.
    prompt->onButtonPressed(0);
    settle();
    EXPECT_EQ(money(), GetParam().left);
    EXPECT_FALSE(zo::get<keys::CanContinueGame>());
    // After paying, the player goes on as from a normal Play: below the smallest bet of 2000 to
    // the money dialog, otherwise to the bet dialog.
    if (GetParam().left < 2000) {
        EXPECT_NE(top<MoneyDialog>(), nullptr);
    } else {
        EXPECT_NE(top<BettingDialog>(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Charge, AbandonTest,
                         ::testing::Values(AbandonCase{50000, 30000}, AbandonCase{15000, 0},
                                           AbandonCase{20000, 0}),
                         [](const ::testing::TestParamInfo<AbandonCase>& info) {
                             return "money" + std::to_string(info.param.money);
                         });

// The lobby's slider (or bet dialog) changes the bet of the next new game only: the abandon
// prompt charges ten of the saved game's own stake.
TEST_F(HomeSceneTest, TheAbandonChargeIsTenOfTheSavedGamesStakeWhateverTheSliderSays) {
    rewardCollectedToday();
    setMoney(1'000'000);
    // Ten times this stake is 50000, which leaves 950000. Ten times the slider's 100K would take
    // the whole million, so the two sources can't be confused.
    zo::set<keys::GameStake>(5000LL);
    zo::set<keys::BetLevel>(3u); // 100K chosen on the slider since
    stage::RefPtr<InfoDialog> prompt(pressPlayOverASavedGame());
    ASSERT_NE(prompt.get(), nullptr);
    EXPECT_NE(prompt->getDescription()->getString().find("50K"), std::string::npos);
    prompt->onButtonPressed(HomeScene::kAbandonNewGameButton);
    settle();
    EXPECT_EQ(money(), 950'000);
}

TEST_F(HomeSceneTest, ContinuingTheSavedGameCostsNothing) {
    rewardCollectedToday();
    stage::RefPtr<InfoDialog> prompt(pressPlayOverASavedGame());
    ASSERT_NE(prompt.get(), nullptr);
    // Button 1 continues the saved game, while button 0 abandons it. The second press must not
    // open the table again.
    prompt->onButtonPressed(1);
    prompt->onButtonPressed(1);
    EXPECT_EQ(tables, std::vector<bool>{true});
    EXPECT_EQ(money(), 50000);
    // Clears the mark that a table is being opened; until then further requests are ignored, and
    // the next press would add nothing to the list.
    navigation->resetOpening();
    home->onContinueButtonPressed();
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(tables, (std::vector<bool>{true, true}));
}

// The grant reopens a saved game only while it can be continued: an abandoned game was paid for
// and stays abandoned, so the grant then opens a new table.
class MoneyDialogPlayTest : public HomeSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MoneyDialogPlayTest, GrantsChipsAndReopensOnlyAContinuableGame) {
    const bool continuable = GetParam();
    setMoney(1000);
    // A level far above what 6000 chips cover; the grant has to put the saved choice back to 0
    // before the table opens.
    zo::set<keys::BetLevel>(5u);
    zo::set<keys::CanContinueGame>(continuable);
    stage::RefPtr<MoneyDialog> dialog(MoneyDialog::openNode(navigation));
    dialog->show();
    settle();
    EXPECT_EQ(dialog->getFreeLabel()->getString(), "+5000 chip");
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+50000 chip");
    dialog->onPlayButtonPressed();
    dialog->onPlayButtonPressed();
    // 1000 plus one free grant of 5000. Two presses that both paid would give 11000.
    EXPECT_EQ(money(), 6000);
    EXPECT_EQ(zo::get<keys::BetLevel>(), 0u);
    EXPECT_EQ(tables, std::vector<bool>{continuable});
}

INSTANTIATE_TEST_SUITE_P(SavedGame, MoneyDialogPlayTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "saved" : "none");
                         });

TEST_F(HomeSceneTest, AWatchedVideoPaysOnceAndSaysSo) {
    VideoDialog* dialog = VideoDialog::openNode();
    dialog->show();
    settle();
    dialog->onWatchAdsButtonPressed();
    settle();
    EXPECT_EQ(ads->videosShown, 1);
    EXPECT_EQ(dialogLevel(), 2u) << "the waiting dialog over the video dialog";
    ads->finish(true);
    // The video's end is reported twice on purpose: the reward of 50000 may be added once only,
    // from 50000 to 100000.
    ads->finish(true);
    settle();
    EXPECT_EQ(money(), 100000);
    auto* notice = top<InfoDialog>();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->getDescription()->getString().find("50K"), std::string::npos);
    // The level falls from 2 to 1 because the waiting dialog and the video dialog are both gone
    // and the notice stands alone.
    EXPECT_EQ(dialogLevel(), 1u);
}

// After a paid bonus break the offer counts down to the next one and its button waits; a
// second break in the pause is not started and pays nothing.
TEST_F(HomeSceneTest, TheBonusBreakCannotBeFarmedAndShowsWhenItComesBack) {
    // Pays a first video directly, without showing one: the money goes from 50000 to 100000 and
    // the pause of five minutes starts before the dialog opens.
    ASSERT_TRUE(MoneyRules::payRewardedVideo());
    stage::RefPtr<VideoDialog> dialog(VideoDialog::openNode());
    dialog->show();
    settle();
    zo::ButtonEx* watch = nullptr;
    // Finds the watch button by its state: it is the one that is disabled during the pause. The
    // pointer is kept to see the same button enabled again at the end.
    for (stage::ui::Widget* button : DialogKeys::buttonsOf(dialog.get())) {
        if (!button->isEnabled()) {
            watch = dynamic_cast<zo::ButtonEx*>(button);
        }
    }
    ASSERT_NE(watch, nullptr) << "the watch button waits";
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "Lần sau: 05:00");
    dialog->onWatchAdsButtonPressed();
    settle();
    EXPECT_EQ(ads->videosShown, 0);
    EXPECT_EQ(money(), 100000);
    ASSERT_NE(top<InfoDialog>(), nullptr) << "a notice says when";
    top<InfoDialog>()->hide();
    settle();
    // The pause lasts 300 seconds: after 299 the label still shows one second, and one more brings
    // the offer back.
    now += 299;
    frames(120);
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "Lần sau: 00:01");
    now += 1;
    frames(120);
    EXPECT_EQ(dialog->getRewardLabel()->getString(), "+50000 chip");
    EXPECT_TRUE(watch->isEnabled());
}

TEST_F(HomeSceneTest, ACancelledVideoPaysNothingAndClosesTheDialog) {
    MoneyDialog* dialog = MoneyDialog::openNode(navigation);
    dialog->show();
    settle();
    dialog->onWatchAdsButtonPressed();
    settle();
    // False reports a video that was not watched to the end. The waiting dialog and the money
    // dialog both close, and no reward is added.
    ads->finish(false);
    settle();
    EXPECT_EQ(money(), 50000);
    EXPECT_EQ(dialogLevel(), 0u);
}

TEST_F(HomeSceneTest, NoVideoAnywhereSaysSoAndPaysNothing) {
    ads->hasVideo = false;
    VideoDialog* dialog = VideoDialog::openNode();
    dialog->show();
    settle();
    dialog->onWatchAdsButtonPressed();
    settle();
    EXPECT_EQ(ads->videosShown, 0);
    auto* notice = top<InfoDialog>();
    ASSERT_NE(notice, nullptr);
    // Compares the language key and not the shown text, so the check holds in any language.
    EXPECT_EQ(notice->getDescription()->getKey(), "info_dialog_no_ads");
    EXPECT_EQ(money(), 50000);
}

TEST_F(HomeSceneTest, TheBackKeyAsksBeforeLeavingAndYesWritesAndExits) {
    rewardCollectedToday();
    openHome();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "nothing to collect: no prompt opens";
    settle();
    pressBack();
    settle();
    ASSERT_NE(top<ExitDialog>(), nullptr);
    // Back on the open question closes it and doesn't count as a yes, so the exit count stays at
    // 0.
    pressBack();
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
    EXPECT_EQ(exits, 0);
    pressBack();
    settle();
    // Held by reference because Yes is pressed twice; the second press must not ask for another
    // exit.
    stage::RefPtr<ExitDialog> exit(top<ExitDialog>());
    exit->onYesButtonPressed();
    exit->onYesButtonPressed();
    EXPECT_EQ(exits, 1);
}

TEST_F(HomeSceneTest, TheMenuOpensAndATouchOutsideClosesIt) {
    rewardCollectedToday();
    openHome();
    settle();
    EXPECT_EQ(dialogLevel(), 0u) << "nothing to collect: no prompt opens";
    settle();
    ExpandedMenu* menu = home->getExpandedMenu();
    ASSERT_NE(menu, nullptr);
    home->onButtonMenuPressed();
    frames(10);
    EXPECT_TRUE(menu->isShowed());
    EXPECT_FALSE(menu->getEntry("buttonRating")->isVisible()) << "no store page is configured";
    EXPECT_TRUE(menu->getEntry("buttonSettings")->isVisible());
    // A point low on the screen, away from the menu, sent as a real touch and not as a handler
    // call.
    tap({240, 20});
    frames(10);
    EXPECT_FALSE(menu->isShowed());
}

TEST_F(HomeSceneTest, ButtonsOfUnconfiguredLinksAreHidden) {
    rewardCollectedToday();
    // Loaded before the lobby opens. Only the store link is given, so the rating button shows and
    // the buttons without a link stay hidden.
    Config::getInstance().loadFromText(R"({"links": {"store": "https://example.org/drel"}})");
    openHome();
    EXPECT_TRUE(home->getMember("buttonRate")->isVisible());
    EXPECT_FALSE(home->getMember("buttonFacebook")->isVisible());
    EXPECT_FALSE(home->getMember("gameButton0")->isVisible());
    EXPECT_FALSE(home->getMember("crossPromotionBtn")->isVisible());
}

} // namespace
} // namespace drel

namespace drel {
namespace {

// Sends input at awkward moments: twice in a row, during a fade, while a dialog is still coming
// in, or from two dialogs at once.
class HostileOrderTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        // The base has to set up first, since the collected reward is written on top of its state.
        LobbyFixture::SetUp();
        rewardCollectedToday();
    }
    // Leaves the lobby without a dialog whether or not one had opened, so that the tests start at
    // level 0.
    void closeReward() {
        settle();
        if (topDialog()) {
            topDialog()->hide();
        }
        settle();
    }
    // The play button sits in the middle of the lobby, a little above the centre.
    static stage::Vec2 playButton() { return {240, 166}; }
};

TEST_F(HostileOrderTest, ADoubleTapOnPlayOpensOneBetDialog) {
    openHome();
    closeReward();
    tap(playButton());
    // No frames are run between the taps by the test, so the second arrives while the bet dialog
    // is opening.
    tap(playButton());
    settle();
    EXPECT_EQ(dialogLevel(), 1u);
    EXPECT_NE(top<BettingDialog>(), nullptr);
}

TEST_F(HostileOrderTest, TheBackKeyDuringTheFadeIsIgnoredAndWorksAfterIt) {
    // Uses the real scene opening, with its fade, where the other tests call openHome(). Five
    // frames later the fade is still running when Back is pressed.
    HomeScene::openScene(context);
    frames(5);
    pressBack();
    // Past the fade; today's reward is taken, so no prompt opens.
    frames(300);
    zo::dialog::DialogTree* tree = zo::dialog::DialogManager::getInstance().getCurrentTree();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->getLevel(), 0u) << "the key pressed during the fade did nothing";
    pressBack();
    frames(60);
    EXPECT_NE(dynamic_cast<ExitDialog*>(tree->getTopDialog()), nullptr);
}

TEST_F(HostileOrderTest, BackWhileADialogIsStillComingInClosesItOnceItIsIn) {
    openHome();
    closeReward();
    home->onSettingButtonPressed();
    // Pressed before the settings dialog has come in. The key must not be lost: the dialog closes
    // once it is in.
    pressBack();
    settle();
    EXPECT_EQ(dialogLevel(), 0u);
    pressBack();
    pressBack();
    settle();
    // Both outcomes are accepted: the second press may close the exit question or be ignored. What
    // must not happen is a second question on top of the first.
    EXPECT_LE(dialogLevel(), 1u) << "never two exit questions";
}

TEST_F(HostileOrderTest, PlayingFromTheMoneyDialogAndTheBetDialogOpensOneTable) {
    setMoney(1000);
    // The local name hides the fixture's money() inside this test.
    stage::RefPtr<MoneyDialog> money(MoneyDialog::openNode(navigation));
    money->show();
    settle();
    money->onPlayButtonPressed();
    stage::RefPtr<BettingDialog> bet(BettingDialog::openNode(navigation, false));
    bet->show();
    settle();
    // The money dialog has already asked for a table, so this request from another dialog must be
    // dropped: the limit applies across dialogs, not within one.
    bet->onPlayButtonPressed();
    EXPECT_EQ(tables, std::vector<bool>{false}) << "no saved game: a new table";
}

TEST_F(HostileOrderTest, TheDailyRewardCannotBeCollectedTwiceFromTwoDialogs) {
    // Undoes the collection made in SetUp(), so that a reward is due when both dialogs are built.
    zo::set<keys::DailyRewardNeverCollected>(true);
    stage::RefPtr<DailyRewardDialog> first(DailyRewardDialog::openNode());
    stage::RefPtr<DailyRewardDialog> second(DailyRewardDialog::openNode());
    first->show(zo::dialog::Dialog::TopLevel);
    second->show(zo::dialog::Dialog::TopLevel);
    settle();
    second->onReceiveButtonPressed();
    settle();
    // This dialog was opened while the reward was still due, so it has to look at the saved state
    // again when pressed. One payment of 50000 gives 100000.
    first->onReceiveButtonPressed();
    settle();
    EXPECT_EQ(money(), 100000);
}

} // namespace
} // namespace drel
