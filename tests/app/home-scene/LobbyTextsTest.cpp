/*
 * Walks the lobby and its dialogs in two languages looking for labels without real text, and
 * checks when the app may ask for a rating. The label test builds the home scene, then opens one
 * dialog after another, and checkLabels gathers what it finds into one list that is judged at the
 * end. The rating tests count app starts through start() and move the fixture's clock `now` by
 * hand. AppRateManager and Config are shared instances, so the set-up resets the one and loads the
 * other before each rating test.
 */
#include "Classes/interfaces/home-scene/ExpandedMenu.hpp"
#include "Classes/interfaces/home-scene/layer/AppRateDialog.hpp"
#include "Classes/interfaces/home-scene/layer/BettingDialog.hpp"
#include "Classes/interfaces/home-scene/layer/DownloadDialog.hpp"
#include "Classes/interfaces/home-scene/layer/FineNotifyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/InfoDialog.hpp"
#include "Classes/interfaces/home-scene/layer/MoneyDialog.hpp"
#include "Classes/interfaces/home-scene/layer/TextDialog.hpp"
#include "Classes/interfaces/settings-scene/SettingsDialog.hpp"
#include "platform/stage/ui/Button.hpp"
#include "tests/app/home-scene/LobbyFixture.hpp"

#include <functional>
#include <gtest/gtest.h>

namespace drel {
namespace {

// Every visible label of a tree: none may be empty, "null" or "{null}".
void checkLabels(stage::Node* node, const std::string& where, std::vector<std::string>& faults) {
    // A hidden node ends the walk for its whole subtree, so a label under a hidden parent is not
    // reported even if its own flag says visible.
    if (!node->isVisible()) {
        return;
    }
    std::string text;
    bool isText = false;
    if (auto* label = dynamic_cast<stage::ui::Text*>(node)) {
        text = label->getString();
        isText = true;
    } else if (auto* multilingual = dynamic_cast<MultilingualButton*>(node)) {
        text = multilingual->getTitleText();
        isText = true;
    }
    // The search is for a substring, so it covers "{null}" as well, but it would also report a
    // real word such as "annulled".
    if (isText && (text.empty() || text.find("null") != std::string::npos)) {
        faults.push_back(where + "/" + node->getName() + ": \"" + text + "\"");
    }
    for (stage::Node* child : node->getChildren()) {
        checkLabels(child, where, faults);
    }
}

class LobbyTextsTest : public testing::LobbyFixture,
                       public ::testing::WithParamInterface<Language> {};

TEST_P(LobbyTextsTest, NoScreenOrDialogShowsAnEmptyOrNullLabel) {
    // The language is stored before the scene is built, so that the labels are made in it.
    zo::set<keys::CurrentLanguage>(GetParam());
    // With a game to continue the lobby shows its continue button; hidden, that button would be
    // skipped by the walk.
    zo::set<keys::CanContinueGame>(true);
    std::vector<std::string> faults;
    openHome();
    settle();
    // The menu has to be showing before the walk, or its entries would be passed over as hidden.
    home->getExpandedMenu()->showMenu();
    frames(10);
    checkLabels(home.get(), "home", faults);

    // Functions rather than dialogs: each dialog is made when its turn comes in the loop, after
    // the one before it has been hidden.
    const std::vector<std::pair<std::string, std::function<zo::dialog::Dialog*()>>> dialogs = {
        {"betting", [this] { return BettingDialog::openNode(navigation, false); }},
        {"money", [this] { return MoneyDialog::openNode(navigation); }},
        {"video", [] { return VideoDialog::openNode(); }},
        {"daily", [] { return DailyRewardDialog::openNode(); }},
        {"rate", [] { return AppRateDialog::openNode(); }},
        {"settings", [] { return SettingsDialog::openNode(); }},
        {"exit", [] { return ExitDialog::openNode(); }},
        {"info",
         [] {
             // The caller supplies this dialog's text and buttons, so they are filled in here
             // before the labels are read.
             InfoDialog* info = InfoDialog::openNode();
             info->setContent("info_dialog_abort_game", {"20K"});
             info->addButton("info_dialog_new_game");
             info->addButton("info_dialog_continue");
             return info;
         }},
        {"text",
         [] {
             TextDialog* text = TextDialog::openNode();
             text->setText(LanguageSwitcher::getInstance().getText("key_feature_not_done"));
             return text;
         }},
        {"fine",
         [] {
             FineNotifyDialog* fine = FineNotifyDialog::openNode();
             // Any text that is not empty and lacks "null" will do; what is tested here is the
             // rest of the dialog.
             fine->setText("x");
             return fine;
         }},
        {"download",
         [] {
             DownloadDialog* download = DownloadDialog::openNode();
             download->setGameId(DownloadDialog::kOwnGame);
             return download;
         }},
    };
    for (const auto& [name, open] : dialogs) {
        zo::dialog::Dialog* dialog = open();
        ASSERT_NE(dialog, nullptr) << name;
        dialog->show();
        settle();
        checkLabels(dialog, name, faults);
        // Hidden and settled before the next one opens, so each walk sees one dialog at rest.
        dialog->hide();
        settle();
    }
    // One failure lists the faults of all screens together, each as screen/node: "text".
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

INSTANTIATE_TEST_SUITE_P(Languages, LobbyTextsTest,
                         ::testing::Values(Language::Vietnamese, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             // The suffix becomes part of the test's name, which GoogleTest
                             // requires to be unique and free of spaces and dashes.
                             return info.param == Language::Vietnamese ? "vi" : "en";
                         });

class AppRateTest : public testing::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        // A store link is a condition of the offer: the last test takes it away and expects no
        // offer.
        Config::getInstance().loadFromText(R"({"links": {"store": "https://example.org/drel"}})");
        AppRateManager::getInstance().resetForTesting();
    }
    // One app start. Three calls satisfy the three-start rule, so the count of starts outlives
    // resetForTesting().
    void start() {
        AppRateManager::getInstance().resetForTesting();
        AppRateManager::getInstance().initialize();
    }
};

TEST_F(AppRateTest, OfferedFromADayAfterTheThirdStartUntilAnswered) {
    AppRateManager& rate = AppRateManager::getInstance();
    start();
    start();
    // Three days are more than enough waiting, so the refusal below can come only from the number
    // of starts.
    now += 3 * 86400;
    EXPECT_FALSE(rate.canShow()) << "two starts of this version";
    start();
    // True at once after the third start: the day of waiting is not counted from the latest start.
    EXPECT_TRUE(rate.canShow());
    rate.setRate(AppRate::RemindLater);
    // A reminder waits two days: one day after the answer is still too early, the second brings
    // the offer back.
    now += 86400;
    EXPECT_FALSE(rate.canShow());
    now += 86400;
    EXPECT_TRUE(rate.canShow());
    rate.setRate(AppRate::Declined);
    now += 30 * 86400;
    EXPECT_FALSE(rate.canShow());
}

TEST_F(AppRateTest, NotBeforeADayHasPassedAndNeverAfterRating) {
    AppRateManager& rate = AppRateManager::getInstance();
    start();
    start();
    start();
    // One second short of a day (86400 s); the next second makes it exactly a day, which already
    // counts.
    now += 86399;
    EXPECT_FALSE(rate.canShow());
    now += 1;
    EXPECT_TRUE(rate.canShow());
    rate.setRate(AppRate::Rated);
    EXPECT_FALSE(rate.canShow());
}

TEST_F(AppRateTest, NeverOfferedWithoutAStorePage) {
    // Drops the link loaded in SetUp. Three starts and five days would otherwise be enough for an
    // offer.
    Config::getInstance().resetToDefaults();
    start();
    start();
    start();
    now += 5 * 86400;
    EXPECT_FALSE(AppRateManager::getInstance().canShow());
}

} // namespace
} // namespace drel
