/*
 * Drives the rules dialog and the game log at a running table, by mouse and by keys, once in each
 * language. SetUp opens the table and waits until the human seat takes input, so a test can press
 * keys straight away. walkPages turns through the rules and checks every page, while expectWords
 * catches texts that were not resolved. Copying goes to a recording clipboard that writes into the
 * fixture's `copied`.
 */
#include "Classes/interfaces/rules-scene/RulesDialog.hpp"

#include "Classes/common/GameLogPanel.hpp"
#include "Classes/interfaces/game-scene/TableKeyboard.hpp"
#include "Classes/interfaces/rules-scene/RulesPages.hpp"
#include "platform/stage/Application.hpp"
#include "platform/stage/Label.hpp"
#include "tests/app/game-scene/TableFixture.hpp"

#include <gtest/gtest.h>

namespace drel {
namespace {

using Code = stage::EventKeyboard::KeyCode;

// Takes what is copied instead of the system's clipboard.
class RecordingClipboard : public stage::Clipboard {
  public:
    // The string is not owned. It belongs to the fixture and must outlive this clipboard, which
    // the Application holds.
    explicit RecordingClipboard(std::string* copied) : copied_(copied) {}
    bool setText(const std::string& text) override {
        *copied_ = text;
        // Reports success, so the panel under test behaves as after a copy that worked.
        return true;
    }

  private:
    std::string* copied_;
};

// A text as a player reads it: words, not a text key or a placeholder.
void expectWords(const std::string& text, const std::string& where) {
    EXPECT_FALSE(text.empty()) << where;
    EXPECT_EQ(text.find("{null}"), std::string::npos) << where << ": " << text;
    // Also covers the "{null}" of the line above, which is there for a clearer message.
    EXPECT_EQ(text.find("null"), std::string::npos) << where << ": " << text;
    // Looks at the start of the text only: "rules_title" fails, the same key inside a sentence
    // would not.
    EXPECT_EQ(text.rfind("rules_", 0), std::string::npos) << where << ": " << text;
    // A leftover placeholder such as %s is caught this way, so the rules' texts cannot use a
    // percent sign either.
    EXPECT_EQ(text.find('%'), std::string::npos) << where << ": " << text;
}

// Adds the labels in tree order, parent before children. Visibility is not asked, so hidden labels
// are counted too.
void collectLabels(stage::Node* node, std::vector<std::string>& out) {
    if (auto* label = dynamic_cast<stage::Label*>(node)) {
        out.push_back(label->getString());
    }
    for (stage::Node* child : node->getChildren()) {
        collectLabels(child, out);
    }
}

class RulesDialogTest : public testing::TableFixture,
                        public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // Stored before the table opens, so that its texts are made in this language.
        zo::set<keys::CurrentLanguage>(GetParam());
        stage::Application::getInstance().setClipboard(
            std::make_unique<RecordingClipboard>(&copied));
        ASSERT_NE(open(false), nullptr);
        // human() may still be null while the table is being set up, hence the first check. If the
        // wait fails, GoogleTest skips the test's body.
        ASSERT_TRUE(runUntil([this] { return human() && human()->isTouchEnabled(); }));
    }

    void TearDown() override {
        // Replaces the clipboard that points into this fixture before the fixture goes away.
        stage::Application::getInstance().setClipboard(nullptr);
        TableFixture::TearDown();
    }

    // A full press and release, then 40 frames for a dialog or page to finish changing.
    void key(Code code) {
        director->handleKey(static_cast<int>(code), true);
        director->handleKey(static_cast<int>(code), false);
        frames(40);
    }
    void click(const stage::Node* node) {
        // A failed assertion leaves only this helper; the calling test goes on, with the failure
        // recorded.
        ASSERT_NE(node, nullptr);
        tapNode(node);
        frames(40);
    }
    // Null both when no dialog is open and when the top one is of another type, so a null result
    // does not prove that the table is clear.
    template <class T> T* top() {
        return dynamic_cast<T*>(zo::dialog::DialogManager::getInstance().getTopDialog());
    }
    // Null if the corner node or the button is missing; click() then reports it.
    stage::Node* tableButton(const std::string& name) {
        stage::Node* found = gameScene->getChildByName("topLeftNode");
        return found ? found->getChildByName(name) : nullptr;
    }

    // Every page from the first to the last with `next`, checking its words and picture.
    void walkPages(RulesDialog* rules, const std::function<void()>& next) {
        // Has to begin on the first page and ends on the last. `next` must turn exactly one page,
        // which the index check at the top of each round confirms.
        const auto& pages = RulesPages::all();
        ASSERT_EQ(rules->getPageCount(), pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            ASSERT_EQ(rules->getPage(), i);
            const std::string where = "page " + std::to_string(i + 1);
            expectWords(rules->getTitleLabel()->getString(), where + " title");
            expectWords(rules->getBodyLabel()->getString(), where + " text");
            std::vector<std::string> captions;
            collectLabels(rules->getPictureArea(), captions);
            std::size_t rows = 0;
            for (const RulesRow& row : pages[i].rows) {
                // A row without a caption key draws no label. Three rows of which one has no key
                // should give two captions.
                rows += row.captionKey.empty() ? 0 : 1;
            }
            EXPECT_EQ(captions.size(), rows) << where;
            for (const std::string& caption : captions) {
                expectWords(caption, where + " caption");
            }
            // The ends are closed: no next on the last page, no previous on the first.
            EXPECT_EQ(rules->getNextButton()->isEnabled(), i + 1 < pages.size()) << where;
            EXPECT_EQ(rules->getPreviousButton()->isEnabled(), i > 0) << where;
            // With n pages `next` runs n - 1 times, as its button is disabled on the last one.
            if (i + 1 < pages.size()) {
                next();
            }
        }
    }

    std::string copied;
};

TEST_P(RulesDialogTest, EveryPageHasWordsAndTurnsByMouseAndByKeys) {
    click(tableButton("rulesButton"));
    RulesDialog* rules = top<RulesDialog>();
    ASSERT_NE(rules, nullptr);
    walkPages(rules, [&] { click(rules->getNextButton()); });
    // Back by the keys, then forward again by them.
    for (std::size_t i = rules->getPage(); i > 0; --i) {
        // The number of presses is fixed when the loop begins: from index 3, three presses, each
        // of which must go back one page to end at 0.
        key(Code::KEY_LEFT_ARROW);
    }
    EXPECT_EQ(rules->getPage(), 0u);
    walkPages(rules, [&] { key(Code::KEY_RIGHT_ARROW); });
    click(rules->getPreviousButton());
    // The second walk ended at the last index, count - 1, and one step back gives count - 2.
    EXPECT_EQ(rules->getPage(), rules->getPageCount() - 2);
    click(rules->getCloseButton());
    EXPECT_EQ(top<RulesDialog>(), nullptr);
    // The message is evaluated only on failure, when there is an error to take from the list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_P(RulesDialogTest, TheKeysLegendLinksToTheRulesAndRAndBackWork) {
    key(Code::KEY_F1);
    TableKeyboard* keyboard = gameScene->getKeyboard();
    ASSERT_NE(keyboard->getRulesLink(), nullptr);
    expectWords(keyboard->getRulesLink()->getTitleText(), "legend link");
    click(keyboard->getRulesLink());
    ASSERT_NE(top<RulesDialog>(), nullptr);
    // The back key closes the rules opened from the legend, so the R key below starts with none
    // open.
    pressBack();
    frames(40);
    EXPECT_EQ(top<RulesDialog>(), nullptr);
    key(Code::KEY_R);
    ASSERT_NE(top<RulesDialog>(), nullptr);
    key(Code::KEY_TAB);
    key(Code::KEY_ENTER);
    // Where Tab puts the focus is left open: Enter may close the dialog or leave it on its first
    // page, but must not turn the page.
    EXPECT_TRUE(top<RulesDialog>() == nullptr || top<RulesDialog>()->getPage() == 0u);
}

TEST_P(RulesDialogTest, TheGameLogOpensByButtonAndKeyAndCopiesItsLines) {
    // The first discard, by the keys, and the next seat's answer.
    key(Code::KEY_RIGHT_ARROW);
    key(Code::KEY_SPACE);
    key(Code::KEY_ENTER);
    // An index above 0 means that a seat other than the first has acted, so the log holds the
    // player's move and an answer.
    ASSERT_TRUE(runUntil([] { return state() && state()->getLastPlayerIndex() > 0; }));
    click(tableButton("logButton"));
    GameLogPanel* panel = top<GameLogPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->getLines().size(), 2u);
    for (const std::string& line : panel->getLines()) {
        EXPECT_EQ(line.find("{null}"), std::string::npos) << line;
        // Unlike expectWords, this finds an unresolved key anywhere in the line.
        EXPECT_EQ(line.find("log_"), std::string::npos) << line;
    }
    click(panel->getCopyButton());
    // The clipboard must receive the same text that the panel gives as its plain form.
    EXPECT_EQ(copied, panel->plainText());
    expectWords(panel->getStatusLabel()->getString(), "copied note");
    // The same key closes the open panel and, pressed again, opens a new one.
    key(Code::KEY_L);
    EXPECT_EQ(top<GameLogPanel>(), nullptr);
    key(Code::KEY_L);
    ASSERT_NE(top<GameLogPanel>(), nullptr);
    click(top<GameLogPanel>()->getCloseButton());
    EXPECT_EQ(top<GameLogPanel>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, RulesDialogTest,
                         ::testing::Values(Language::English, Language::Vietnamese),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::English ? "English" : "Vietnamese";
                         });

} // namespace
} // namespace drel
