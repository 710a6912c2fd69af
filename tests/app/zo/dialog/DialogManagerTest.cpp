/*
 * Exercises the stack of dialogs that DialogManager keeps for a scene: show and hide requests, the
 * queue they wait in, the pausing of what lies beneath, and moves of a dialog between scenes. A
 * request that can run starts at once, so a dialog without transitions is finished when the call
 * returns; otherwise it stays queued until the running transition completes or the level it needs
 * is reached. Tests advance time in frames of 10 ms and compare a log written by the dialog
 * callbacks. A last group checks the scale that fits a dialog to the window.
 */
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogComponent.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/TransitionFade.hpp"
#include "tests/app/zo/ZoFixture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zo::dialog {
namespace {

// Helpers for the stack tests. Each callback logs the dialog's name and a mark: + will show, ! did
// show, - will hide, . did hide.
class DialogManagerTest : public testing::ZoFixture {
  protected:
    // A 100 x 80 dialog that takes `seconds` to come in and to go out, noting its callbacks.
    Dialog* makeDialog(const std::string& name, float seconds) {
        Dialog* dialog = Dialog::create();
        dialog->setName(name);
        dialog->setContentSize({100, 80});
        // No fitting, so a scale read by a test comes from its own transitions alone.
        dialog->setFitToWindowEnabled(false);
        // Zero adds no transition at all, and such a dialog completes its show or hide inside the
        // call.
        if (seconds > 0) {
            dialog->addShowingTransition(stage::DelayTime::create(seconds));
            dialog->addHidingTransition(stage::DelayTime::create(seconds));
        }
        dialog->addDialogWillShowCallback([this](Dialog* d) { log.push_back(d->getName() + "+"); });
        dialog->addDialogDidShowCallback([this](Dialog* d) { log.push_back(d->getName() + "!"); });
        dialog->addDialogWillHideCallback([this](Dialog* d) { log.push_back(d->getName() + "-"); });
        dialog->addDialogDidHideCallback([this](Dialog* d) { log.push_back(d->getName() + "."); });
        return dialog;
    }

    // Looked up on each call, so after a scene change it gives the new scene's tree.
    DialogTree* tree() { return DialogManager::getInstance().getCurrentTree(); }

    std::vector<std::string> log;
};

TEST_F(DialogManagerTest, SecondDialogOfAFrameWaitsForTheFirstToFinishShowing) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0.2f);
    stage::RefPtr<Dialog> b = makeDialog("b", 0.2f);
    a->show();
    b->show();
    EXPECT_TRUE(tree()->isLocked());
    EXPECT_EQ(tree()->getLevel(), 1u);
    EXPECT_EQ(tree()->getQueuedCount(), 1u);
    EXPECT_EQ(b->getContainer()->getParent(), nullptr);
    EXPECT_FALSE(a->isActive());

    // 0.2 s is 20 frames of 10 ms: after 19 the first dialog is still coming in, and 21 leaves one
    // to spare.
    frames(19);
    EXPECT_EQ(tree()->getLevel(), 1u);
    frames(2);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(tree()->getLevel(), 2u);
    EXPECT_EQ(b->getDialogLevel(), 2u);
    EXPECT_EQ(a->getDialogLevel(), 1u);
    // The second covers the first: its container is added to the first one's.
    EXPECT_EQ(b->getContainer()->getParent(), a->getContainer());
    EXPECT_EQ(b->getContainer()->getLocalZOrder(), Dialog::ContainerLocalZOrder);
    EXPECT_TRUE(a->isPaused());
    frames(21);
    EXPECT_TRUE(b->isActive());
    EXPECT_FALSE(tree()->isLocked());
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "b+", "b!"}));
    EXPECT_EQ(DialogManager::getInstance().getTopDialog(), b.get());
    EXPECT_EQ(DialogManager::getInstance().getDialog(1), a.get());
    EXPECT_EQ(DialogManager::getInstance().getDialog(Dialog::TopLevel), b.get());
    // Levels count from 1, so 3 lies above the top of a stack of two and gives null.
    EXPECT_EQ(DialogManager::getInstance().getDialog(3), nullptr);
}

TEST_F(DialogManagerTest, HideWhileShowingWaitsForTheShowToComplete) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0.2f);
    a->show();
    a->hide();
    a->hide(); // a second request for the same thing is dropped
    // The show is already running and no longer counts as queued; the one entry is the hide.
    EXPECT_EQ(tree()->getQueuedCount(), 1u);
    frames(21);
    // Shown, then at once hiding: never left active.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "a-"}));
    EXPECT_FALSE(a->isActive());
    EXPECT_TRUE(tree()->isLocked());
    frames(21);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "a-", "a."}));
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_EQ(a->getContainer(), nullptr);
    EXPECT_FALSE(scene->isPaused());
    EXPECT_FALSE(tree()->isLocked());
}

TEST_F(DialogManagerTest, TapOutsideHidesOnlyAnActiveDialog) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0.1f);
    a->show();
    EXPECT_EQ(a->getPosition(), stage::Vec2(240, 160));
    tap({20, 20}); // outside, while it animates in
    frames(11);
    ASSERT_TRUE(a->isActive());
    EXPECT_EQ(tree()->getLevel(), 1u);
    // The dialog is 100 x 80 in the middle of a 480 x 320 window, so this point hits it and (20,
    // 20) lies well outside.
    tap({240, 160}); // inside
    frames(1);
    EXPECT_TRUE(a->isActive());
    tap({20, 20});
    // False before any frame has passed: a dialog stops being active when its hide begins, not
    // when it ends.
    EXPECT_FALSE(a->isActive());
    frames(11);
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_EQ(log.back(), "a.");
}

TEST_F(DialogManagerTest, DialogWithoutTransitionsCompletesInTheSamePass) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0);
    a->show();
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(tree()->isLocked());
    EXPECT_EQ(tree()->getLevel(), 1u);
    EXPECT_EQ(a->getContainer()->getParent(), scene.get());
    a->hide();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "a-", "a."}));
    EXPECT_EQ(tree()->getLevel(), 0u);
}

TEST_F(DialogManagerTest, CoveredNodesPauseExceptThoseWithADialogComponent) {
    stage::Node* plain = stage::Node::create();
    stage::Node* guarded = stage::Node::create();
    std::vector<std::string> calls;
    stage::Node* custom = stage::Node::create();
    custom->addComponent(
        DialogComponent::create([&](Dialog* d) { calls.push_back("pause " + d->getName()); },
                                [&](Dialog* d) { calls.push_back("resume " + d->getName()); }));
    guarded->addComponent(DialogComponent::create());
    for (stage::Node* node : {plain, guarded, custom}) {
        scene->addChild(node);
        // 100 units in 1 s makes 10 in the ten frames below, so the position tells whether a node
        // ran while covered.
        node->runAction(stage::MoveBy::create(1.0f, {100, 0}));
    }
    stage::RefPtr<Dialog> a = makeDialog("a", 0);
    a->show();
    frames(10);
    EXPECT_TRUE(plain->isPaused());
    EXPECT_FLOAT_EQ(plain->getPositionX(), 0);
    // A DialogComponent takes the place of the pausing. Without callbacks the node simply runs on,
    // and custom's callbacks only take notes, so it is not paused either.
    EXPECT_FALSE(guarded->isPaused());
    EXPECT_NEAR(guarded->getPositionX(), 10, 1e-3f);
    EXPECT_FALSE(custom->isPaused());
    a->hide();
    frames(10);
    EXPECT_FALSE(plain->isPaused());
    // 10 and not 20: the frames under the dialog did not count, and the action went on from where
    // it stood.
    EXPECT_NEAR(plain->getPositionX(), 10, 1e-3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"pause a", "resume a"}));
}

TEST_F(DialogManagerTest, ExplicitLevelWaitsUntilTheLevelBelowIsShown) {
    stage::RefPtr<Dialog> second = makeDialog("second", 0);
    stage::RefPtr<Dialog> first = makeDialog("first", 0);
    // Level 2 needs a dialog at level 1 first, so this request is queued while the tree is empty.
    // Once first has taken level 1, second follows within the same call.
    second->show(2);
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_EQ(tree()->getQueuedCount(), 1u);
    first->show(1);
    EXPECT_EQ(tree()->getLevel(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"first+", "first!", "second+", "second!"}));
    // A hide of the lower dialog waits until it is on top again.
    first->hide();
    EXPECT_EQ(tree()->getLevel(), 2u);
    second->hide();
    // Hiding second puts first on top again, so its waiting hide runs inside that call and the
    // level drops from 2 to 0.
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_EQ(log.back(), "first.");
}

TEST_F(DialogManagerTest, StaleHideDoesNotTakeAwayTheNextShow) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0.1f);
    // Dropped rather than queued, since a leftover hide would close the dialog as soon as it was
    // next shown.
    a->hide(); // never shown
    EXPECT_EQ(tree()->getQueuedCount(), 0u);
    a->show();
    frames(11);
    a->hide();
    frames(5);
    a->hide(); // already on its way out
    frames(6);
    ASSERT_EQ(tree()->getLevel(), 0u);
    a->show();
    frames(11);
    EXPECT_EQ(tree()->getLevel(), 1u);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(tree()->getQueuedCount(), 0u);
}

TEST_F(DialogManagerTest, ShowDuringHideWaitsAndShowsAgain) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0.1f);
    a->show();
    frames(11);
    a->hide();
    frames(5);
    a->show();
    a->show(); // already shown: dropped
    EXPECT_EQ(tree()->getQueuedCount(), 1u);
    frames(6);
    // The hide has ended and the queued show has begun, but its own 0.1 s is still running, so
    // there is no second "a!" yet.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "a-", "a.", "a+"}));
    frames(11);
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(tree()->getLevel(), 1u);
}

TEST_F(DialogManagerTest, CompletionRunsWhenTheSequenceIsDropped) {
    stage::RefPtr<Dialog> a = makeDialog("a", 5.0f);
    stage::RefPtr<Dialog> b = makeDialog("b", 0);
    a->show();
    b->show();
    frames(1);
    // Cuts the 5 s transition short after one frame. The step that completes the show must run
    // even then, or the tree would stay locked and b would wait for good.
    a->getActionRunner()->stopAllActions();
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(tree()->getLevel(), 2u);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a!", "b+", "b!"}));
}

TEST_F(DialogManagerTest, CallbacksRunInPriorityOrder) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0);
    // Lower numbers run first. The note that makeDialog added without a priority falls between -5
    // and 5.
    a->addDialogDidShowCallback([this](Dialog*) { log.push_back("late"); }, 5);
    a->addDialogDidShowCallback([this](Dialog*) { log.push_back("early"); }, -5);
    a->show();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "early", "a!", "late"}));
}

TEST_F(DialogManagerTest, ShowingTransitionsPlayOnTheDialogInOrder) {
    Dialog* a = makeDialog("a", 0);
    // The two play one after the other, 0.1 s each. After 10 frames the scale has reached 2 and
    // the move has not begun; after 20, x has gone from 240 to 250.
    a->addShowingTransition(stage::ScaleTo::create(0.1f, 2.0f));
    a->addShowingTransition(stage::MoveBy::create(0.1f, {10, 0}));
    a->show();
    frames(10);
    EXPECT_NEAR(a->getScale(), 2.0f, 1e-4f);
    EXPECT_NEAR(a->getPositionX(), 240, 1e-3f);
    EXPECT_FALSE(a->isActive());
    frames(10);
    EXPECT_NEAR(a->getPositionX(), 250, 1e-3f);
    EXPECT_TRUE(a->isActive());
}

TEST_F(DialogManagerTest, TreeOfAReleasedSceneIsDropped) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0);
    a->show();
    EXPECT_EQ(DialogManager::getInstance().getTreeCount(), 1u);
    director->replaceScene(stage::Scene::create());
    // The fixture holds the scene too. Without this the old scene would stay alive and so would
    // its tree.
    scene = nullptr;
    frames(3);
    EXPECT_EQ(DialogManager::getInstance().getTreeCount(), 0u);
    EXPECT_TRUE(director->getScheduler()->isScheduled(DialogManager::UpdateKey,
                                                      &DialogManager::getInstance()));
}

// A dialog caught mid-animation by a scene change and shown again on the next scene, during the
// fade or after it: it must come up there as a new one would, and the stack must go on working.
struct InterruptedCase {
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* label;
    bool hiding;         // caught while hiding rather than while showing
    bool fade;           // the scene is replaced through a fade
    bool showDuringFade; // shown again while the fade still runs
};

class InterruptedDialogTest : public DialogManagerTest,
                              public ::testing::WithParamInterface<InterruptedCase> {};

TEST_P(InterruptedDialogTest, ShowsAgainOnTheNextSceneAndLeavesItsStackFree) {
    const InterruptedCase& c = GetParam();
    stage::RefPtr<Dialog> a = makeDialog("a", 0.2f);
    a->show();
    // To be caught hiding, the dialog must first be fully shown, which takes its 0.2 s. The 5
    // frames after that stop either transition about a quarter of the way.
    if (c.hiding) {
        frames(21);
        a->hide();
    }
    frames(5);
    // Keeps the old scene alive past its replacement, so that its tree is still there to be
    // checked below.
    stage::RefPtr<stage::Scene> previous = scene;
    stage::RefPtr<stage::Scene> next = stage::Scene::create();
    director->replaceScene(c.fade ? stage::TransitionFade::create(0.5f, next.get()) : next.get());
    // The fade lasts 0.5 s, or 50 frames: 10 fall inside it and 60 go past its end. The 60 after
    // the second show are enough to finish both fade and show in each case.
    frames(c.showDuringFade ? 10 : 60);
    a->showOnScene(next.get());
    frames(60);
    ASSERT_EQ(director->getRunningScene(), next.get());
    EXPECT_EQ(a->getScene(), next.get());
    EXPECT_TRUE(a->isActive());
    EXPECT_FALSE(a->isPaused());
    // The runner plays the transitions; were it still paused from the old scene, no show or hide
    // would finish.
    EXPECT_FALSE(a->getActionRunner()->isPaused());
    EXPECT_FALSE(tree()->isLocked());
    EXPECT_EQ(tree()->getLevel(), 1u);
    EXPECT_TRUE(next->isPaused());
    // The old scene's stack holds nothing of it.
    EXPECT_EQ(DialogManager::getInstance().getTree(previous.get())->getLevel(), 0u);
    EXPECT_FALSE(DialogManager::getInstance().getTree(previous.get())->isLocked());

    // A tap outside closes it and another dialog opens.
    tap({20, 20});
    frames(21);
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_FALSE(next->isPaused());
    stage::RefPtr<Dialog> b = makeDialog("b", 0.1f);
    b->show();
    frames(11);
    EXPECT_TRUE(b->isActive());
    EXPECT_EQ(tree()->getLevel(), 1u);
}

// Six of the eight combinations: showing again during a fade makes no sense where the scene is
// replaced without one.
INSTANTIATE_TEST_SUITE_P(Cases, InterruptedDialogTest,
                         ::testing::Values(InterruptedCase{"Showing", false, false, false},
                                           InterruptedCase{"Hiding", true, false, false},
                                           InterruptedCase{"ShowingThenFade", false, true, false},
                                           InterruptedCase{"HidingThenFade", true, true, false},
                                           InterruptedCase{"ShowingDuringFade", false, true, true},
                                           InterruptedCase{"HidingDuringFade", true, true, true}),
                         [](const ::testing::TestParamInfo<InterruptedCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(DialogManagerTest, DialogAskedForDuringAFadeAppearsOnTheSceneBeingEntered) {
    stage::RefPtr<stage::Scene> next = stage::Scene::create();
    director->replaceScene(stage::TransitionFade::create(0.5f, next.get()));
    frames(10);
    stage::RefPtr<Dialog> a = makeDialog("a", 0.1f);
    // This comes 10 frames into the 50 of the fade. The call names no scene, so the manager has to
    // choose, and it takes the one being entered.
    a->show();
    EXPECT_EQ(a->getScene(), next.get());
    frames(60);
    ASSERT_EQ(director->getRunningScene(), next.get());
    EXPECT_EQ(a->getScene(), next.get());
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(DialogManager::getInstance().getTopDialog(), a.get());
    EXPECT_TRUE(next->isPaused());
    a->hide();
    frames(11);
    EXPECT_EQ(tree()->getLevel(), 0u);
    EXPECT_FALSE(next->isPaused());
}

TEST_F(DialogManagerTest, DialogTakenToAnotherSceneLeavesTheOneBelowRunning) {
    stage::RefPtr<Dialog> a = makeDialog("a", 0);
    stage::RefPtr<Dialog> b = makeDialog("b", 0);
    a->show();
    b->show();
    ASSERT_EQ(tree()->getLevel(), 2u);
    stage::RefPtr<stage::Scene> previous = scene;
    stage::RefPtr<stage::Scene> next = stage::Scene::create();
    // The old scene stays alive (and could come back): its stack must not keep the dialog.
    director->replaceScene(next.get());
    // Takes a from the bottom of the old scene's stack, where b still covers it, to the new
    // scene's tree.
    a->show();
    EXPECT_EQ(a->getScene(), next.get());
    EXPECT_EQ(tree()->getLevel(), 1u);
    DialogTree* old = DialogManager::getInstance().getTree(previous.get());
    EXPECT_EQ(old->getLevel(), 0u);
    // The dialog that covered it cannot go along: it is taken away.
    EXPECT_EQ(b->getContainer()->getParent(), nullptr);
    EXPECT_FALSE(b->isActive());
    director->replaceScene(previous.get());
    // Both dialogs have left the old stack, so nothing may keep this scene paused when it comes
    // back.
    EXPECT_FALSE(previous->isPaused());
    b->show();
    EXPECT_EQ(b->getScene(), previous.get());
    // The returned scene is served by the same tree as before, so the pointer taken above still
    // sees b arrive.
    EXPECT_EQ(old->getLevel(), 1u);
}

// Counts its destructions, to show when a dialog goes.
class CountedDialog : public Dialog {
  public:
    STAGE_CREATE_FUNC(CountedDialog)
    ~CountedDialog() override { ++destroyed(); }
    // One counter shared by all instances and tests, so a test sets it to 0 before it creates a
    // dialog.
    static int& destroyed() {
        static int count = 0;
        return count;
    }

  protected:
    CountedDialog() = default;
};

TEST_F(DialogManagerTest, ADialogThatHidesItselfLivesToTheEndOfTheFrame) {
    CountedDialog::destroyed() = 0;
    CountedDialog* a = CountedDialog::create();
    a->setContentSize({100, 80});
    a->show();
    frames(1); // only the stack holds it now
    // Its own handler hides it and goes on using it, as a double press does.
    a->hide();
    a->hide();
    EXPECT_FALSE(a->isActive());
    // Off the stack but still alive, so the code that called hide() may go on using the dialog;
    // the next frame lets it go.
    EXPECT_EQ(CountedDialog::destroyed(), 0);
    frames(1);
    EXPECT_EQ(CountedDialog::destroyed(), 1);
}

struct FitCase {
    stage::Size content;
    float ratio;
    float secondRatio;
    float expectedScale;
};

class DialogFitTest : public DialogManagerTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(DialogFitTest, FitsTheWindow) {
    const FitCase& c = GetParam();
    Dialog* dialog = Dialog::create();
    dialog->setContentSize(c.content);
    dialog->setFitToWindowRatio(c.ratio);
    dialog->setSecondFitToWindowRatio(c.secondRatio);
    dialog->applyFitToWindow();
    EXPECT_NEAR(dialog->getScaleX(), c.expectedScale, 1e-4f);
    EXPECT_NEAR(dialog->getScaleY(), c.expectedScale, 1e-4f);
}

// Window 480 x 320. A window-sized dialog ends at 68 %; one already smaller than the ratio on
// both axes keeps its scale; the second ratio scales the fitted value again unless the fitted
// value is already below it.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogFitTest,
                         ::testing::Values(FitCase{{480, 320}, 0.68f, 0, 0.68f},
                                           FitCase{{240, 320}, 0.68f, 0, 0.68f},
                                           FitCase{{960, 960}, 0.68f, 0, 1.0f},
                                           FitCase{{480, 320}, 0.68f, 0.5f, 0.34f},
                                           FitCase{{480, 320}, 0.68f, 0.9f, 0.68f}),
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                             const FitCase& c = info.param;
                             // The cast cuts off the fraction, so 0.5 is added first to keep a
                             // product just under 68 from turning into 67.
                             const auto percent = [](float f) {
                                 return std::to_string(static_cast<int>(f * 100 + 0.5f));
                             };
                             // Gives, for example, 480x320_ratio68_second50. Percentages avoid the
                             // decimal point, which a test name may not contain, and the second
                             // ratio is needed because three cases share the same size and first
                             // ratio.
                             return std::to_string(static_cast<int>(c.content.width)) + "x" +
                                    std::to_string(static_cast<int>(c.content.height)) + "_ratio" +
                                    percent(c.ratio) + "_second" + percent(c.secondRatio);
                         });

} // namespace
} // namespace zo::dialog
