/*
 * Checks who hears the back key: nodes and dialogs that derive from BackButtonListener, and a
 * callback held in a BackButtonComponent. Each listener adds its own name to a shared list, so a
 * test reads off both who was called and in which order. The list is reached through a global
 * pointer that the fixture sets before a test and clears after it, so a listener may be called
 * only in between.
 */
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonListener.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "platform/stage/Log.hpp"
#include "tests/app/zo/ZoFixture.hpp"
#include "tests/stage/ErrorLines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zo {
namespace {

// Points at the running test's presses, because create() has no argument through which to hand a
// listener the list. The handlers use it unchecked.
std::vector<std::string>* heard = nullptr;

class ListeningNode : public stage::Node, public BackButtonListener<ListeningNode> {
  public:
    STAGE_CREATE_FUNC(ListeningNode)
    void onBackButtonPressed() override { heard->push_back(getName()); }

  private:
    ListeningNode() = default;
};

// A dialog that closes itself on the back key.
class ClosingDialog : public dialog::Dialog, public BackButtonListener<ClosingDialog> {
  public:
    STAGE_CREATE_FUNC(ClosingDialog)
    void onBackButtonPressed() override {
        heard->push_back(getName());
        hide();
    }

  private:
    ClosingDialog() = default;
};

class BackButtonTest : public testing::ZoFixture {
  protected:
    void SetUp() override {
        ZoFixture::SetUp();
        heard = &presses;
        stage::testing::countErrors(errors);
    }
    void TearDown() override {
        // The sink counts into a member of this fixture, so it has to go before the fixture does.
        stage::Log::setSink(nullptr);
        heard = nullptr;
        ZoFixture::TearDown();
    }

    ClosingDialog* makeDialog(const std::string& name) {
        ClosingDialog* d = ClosingDialog::create();
        d->setName(name);
        d->setContentSize({100, 80});
        return d;
    }

    std::vector<std::string> presses;
    int errors = 0;
};

TEST_F(BackButtonTest, OnlyTheTopDialogHearsTheKeyUntilItHasGone) {
    ListeningNode* table = ListeningNode::create();
    table->setName("table");
    scene->addChild(table);
    ClosingDialog* first = makeDialog("first");
    ClosingDialog* second = makeDialog("second");
    first->show();
    second->show();
    // Neither dialog has a transition, so both are up by now. Each press closes the dialog that
    // heard it and so uncovers the next listener.
    pressBack();
    EXPECT_EQ(presses, (std::vector<std::string>{"second"}));
    pressBack();
    EXPECT_EQ(presses, (std::vector<std::string>{"second", "first"}));
    pressBack();
    EXPECT_EQ(presses, (std::vector<std::string>{"second", "first", "table"}));
    // Other keys pass by untouched.
    director->handleKey(35, false);
    EXPECT_EQ(presses.size(), 3u);
}

TEST_F(BackButtonTest, PressedKeyIsIgnoredUntilReleased) {
    ListeningNode* table = ListeningNode::create();
    table->setName("table");
    scene->addChild(table);
    // The press alone does nothing; the listener is called on the release.
    director->handleKey(6, true);
    EXPECT_TRUE(presses.empty());
    director->handleKey(6, false);
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(BackButtonTest, NodeOutsideARunningSceneIgnoresTheKey) {
    // Holds the node while it has no parent, before addChild and after removeFromParent.
    stage::RefPtr<ListeningNode> loose = ListeningNode::create();
    loose->setName("loose");
    pressBack();
    EXPECT_TRUE(presses.empty());
    scene->addChild(loose.get());
    pressBack();
    EXPECT_EQ(presses, (std::vector<std::string>{"loose"}));
    loose->removeFromParent();
    pressBack();
    EXPECT_EQ(presses.size(), 1u);
}

TEST_F(BackButtonTest, ComponentListensWhileAttached) {
    int calls = 0;
    stage::Node* home = stage::Node::create();
    scene->addChild(home);
    home->addComponent(BackButtonComponent::create([&] { ++calls; }));
    pressBack();
    EXPECT_EQ(calls, 1);
    home->removeComponent(BackButtonComponent::DefaultName);
    pressBack();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(BackButtonTest, RegisteringTwiceOrUnregisteringTwiceLogsAndGoesOn) {
    ListeningNode* table = ListeningNode::create();
    table->setName("table");
    scene->addChild(table);
    // Entering the scene has already registered the node, so this second attempt logs an error.
    // The first unregister succeeds and the next finds nothing to undo, which makes the count 2.
    table->registerListener(table);
    EXPECT_EQ(errors, 1);
    table->unregisterListener();
    table->unregisterListener();
    EXPECT_EQ(errors, 2);
    pressBack();
    EXPECT_TRUE(presses.empty());
}

} // namespace
} // namespace zo
