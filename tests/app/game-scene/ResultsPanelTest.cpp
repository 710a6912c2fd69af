#include "Classes/interfaces/game-scene/ResultsPanel.hpp"
#include "Classes/Utility/Money.hpp"
#include "Classes/common/GameStatistics.hpp"
#include "rules/core/RandomSeed.hpp"
#include "rules/drel/Points.hpp"
#include "rules/drel/State.hpp"
#include "rules/drel/StateBuilder.hpp"

#include "tests/app/game-scene/ScriptedHuman.hpp"
#include "tests/app/game-scene/TableFixture.hpp"
#include <cstdlib>
#include <filesystem>

namespace drel {
namespace {

namespace rules = engine_kiro::drel;

class ResultsPanelTest : public testing::TableFixture {
  protected:
    void playToTheEnd(Language language) {
        zo::set<keys::CurrentLanguage>(language);
        ASSERT_NE(open(false), nullptr);
        testing::ScriptedHuman person([this] { return human(); });
        ASSERT_TRUE(playUntilResults(person)) << "the game did not end";
    }
};

TEST_F(ResultsPanelTest, EverySeatHasARowWithItsRankCardsPointsAndChips) {
    playToTheEnd(Language::English);
    ResultsPanel* panel = gameScene->getResultsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    const auto& rows = panel->getRows();
    ASSERT_EQ(rows.size(), 4u);
    unsigned seen = 0;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ResultsPanel::Row& row = rows[index];
        seen |= 1u << row.seat;
        rules::PlayerState const& player = state()->getPlayerState(row.seat);
        EXPECT_EQ(row.ranking, player.getRanking());
        EXPECT_EQ(row.points, rules::calculatePoints(player.getCardCollection()));
        const auto texts = panel->rowTexts(index);
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[0], ResultsPanel::rankText(Language::English, row.ranking));
        EXPECT_EQ(texts[4], formatMoney(row.chips, true));
        if (index > 0) {
            EXPECT_GE(rows[index - 1].chips, row.chips) << "the rows run best first";
        }
    }
    EXPECT_EQ(seen, 0xFu);
    // The human's row shows what the game did to the human's money.
    EXPECT_FALSE(panel->getTitle().empty());
    EXPECT_FALSE(panel->getNote().empty());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultsPanelTest, TheButtonsSitUnderTheRowsAndNothingCoversThePanel) {
    playToTheEnd(Language::English);
    ResultsPanel* panel = gameScene->getResultsPanel();
    const stage::Rect box = panel->getBoundingBox();
    std::vector<stage::ui::Button*> shown;
    for (stage::ui::Button* button :
         {gameScene->getContinueButton(), gameScene->getGameOverButton(),
          gameScene->getLobbyButton()}) {
        if (button != nullptr && button->isVisible()) {
            shown.push_back(button);
        }
    }
    ASSERT_FALSE(shown.empty());
    for (stage::ui::Button* button : shown) {
        const stage::Vec2 centre = AutoPlayer::centreOf(button);
        // Inside the panel's frame, below its last row.
        EXPECT_TRUE(box.containsPoint(centre));
        EXPECT_LT(centre.y, box.getMidY() - 40);
    }
    if (shown.size() == 2) {
        EXPECT_FALSE(shown[0]->getBoundingBox().intersectsRect(shown[1]->getBoundingBox()));
    }
    // The seats' badges and floating amounts give way to the panel.
    for (CardPlayer* seat : table()->getPlayers()) {
        EXPECT_FALSE(seat->getFinishingAnimation()->isVisible());
    }
    // The lobby button leads to the lobby; the next game hides the panel.
    if (gameScene->getLobbyButton()->isVisible()) {
        tapNode(gameScene->getLobbyButton());
        EXPECT_EQ(homeOpened, 1);
    }
    if (gameScene->getContinueButton()->isVisible()) {
        now += 3;
        tapNode(gameScene->getContinueButton());
        frames(2);
        EXPECT_FALSE(panel->isVisible());
        EXPECT_FALSE(gameScene->getLobbyButton()->isVisible());
    }
}

// A finished game of random moves that ended this way (deterministic: the generators are
// seeded).
rules::State finishedGame(GameEnding wanted) {
    engine_kiro::core::seedGenerators(11);
    rules::StateBuilder builder;
    for (int game = 0; game < 40000; ++game) {
        rules::State state = builder.build();
        for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
            state.checkInstantWin(seat);
        }
        while (!state.isOver()) {
            state.applyRandomAction();
        }
        if (GameStatistics::endingOf(state) == wanted) {
            return state;
        }
        builder.setLastState(state);
    }
    ADD_FAILURE() << "no game ended so";
    return builder.build();
}

struct EndingCase {
    GameEnding ending;
    const char* key;
};

// Every kind of ending, continued from a saved finished game as after a restart: the panel
// names the ending and explains it in the player's language. With DREL_RESULTS_SAVES set, the
// save file of each is kept there (DIR/<ending>/KEL.TXT) for screenshots of the real window.
TEST_F(ResultsPanelTest, EveryEndingIsNamedAndExplained) {
    const EndingCase cases[] = {{GameEnding::Normal, "normal"},
                                {GameEnding::InstantWin, "instant_win"},
                                {GameEnding::Compensation, "compensation"},
                                {GameEnding::Freezing, "freezing"},
                                {GameEnding::AllBurnt, "all_burnt"}};
    const char* keep = std::getenv("DREL_RESULTS_SAVES");
    for (const EndingCase& c : cases) {
        for (Language language : {Language::English, Language::Vietnamese}) {
            SCOPED_TRACE(c.key);
            const rules::State finished = finishedGame(c.ending);
            zo::set<keys::CurrentLanguage>(language);
            zo::set<keys::SavedGame>(finished);
            zo::set<keys::CanContinueGame>(true);
            ASSERT_NE(open(true), nullptr);
            ASSERT_TRUE(runUntil([&] { return resultsShown(); }, 600));
            ResultsPanel* panel = gameScene->getResultsPanel();
            ASSERT_TRUE(panel->isVisible());
            const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
            EXPECT_EQ(panel->getTitle(),
                      texts.getText(language, std::string("statistics_ending_") + c.key));
            EXPECT_EQ(panel->getNote(),
                      texts.getText(language, std::string("results_note_") + c.key));
            for (std::size_t index = 0; index < panel->getRows().size(); ++index) {
                const ResultsPanel::Row& row = panel->getRows()[index];
                EXPECT_EQ(row.ranking, finished.getPlayerState(row.seat).getRanking());
            }
            leave();
            if (keep != nullptr && language == Language::English) {
                zo::set<keys::SavedGame>(finished);
                zo::set<keys::CanContinueGame>(true);
                ASSERT_TRUE(Preferences::getInstance().flushPending());
                const std::filesystem::path out = std::filesystem::path(keep) / c.key;
                std::filesystem::create_directories(out);
                std::filesystem::copy_file(folder.path() + "/KEL.TXT", out / "KEL.TXT",
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultsPanelTest, ThePanelSpeaksThePlayersLanguage) {
    playToTheEnd(Language::Vietnamese);
    ResultsPanel* panel = gameScene->getResultsPanel();
    const auto& texts = LanguageSwitcher::getInstance();
    bool titleIsVietnamese = false;
    for (const char* ending : {"normal", "instant_win", "compensation", "freezing", "all_burnt"}) {
        titleIsVietnamese |=
            panel->getTitle() ==
            texts.getText(Language::Vietnamese, std::string("statistics_ending_") + ending);
    }
    EXPECT_TRUE(titleIsVietnamese) << panel->getTitle();
    for (std::size_t index = 0; index < panel->getRows().size(); ++index) {
        EXPECT_EQ(panel->rowTexts(index)[0],
                  ResultsPanel::rankText(Language::Vietnamese, panel->getRows()[index].ranking));
    }
    EXPECT_EQ(ResultsPanel::rankText(Language::Vietnamese, PlayerRanking::Burnt), "Cháy");
    EXPECT_EQ(ResultsPanel::rankText(Language::English, PlayerRanking::Burnt), "Burnt");
}

} // namespace
} // namespace drel
