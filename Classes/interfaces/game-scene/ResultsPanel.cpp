/*
 * Shows the outcome of a game as a title, a note and one table row per seat. showResults() turns
 * the final state into sorted rows and their display texts, then rebuild() replaces the labels and
 * the panel becomes visible. The rows and the texts are parallel lists sharing one index, so they
 * must be filled together before a rebuild. The background stays in place, while everything that
 * changes lives under a separate content node.
 */
#include "Classes/interfaces/game-scene/ResultsPanel.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/GameStatistics.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/interfaces/game-scene/nodes/TableStatus.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "rules/drel/Points.hpp"

#include <algorithm>

namespace drel {

namespace rules = engine_kiro::drel;

namespace {

constexpr const char* kFont = "DejaVuSans-Bold.ttf";
constexpr float kTitleSize = 12.0f;
constexpr float kNoteSize = 8.0f;
constexpr float kRowSize = 8.5f;
constexpr float kTitleY = 78.0f;
constexpr float kNoteY = 63.0f;
constexpr float kHeaderY = 46.0f;
constexpr float kFirstRowY = 30.0f;
constexpr float kRowStep = 17.0f;
// Column left edges (from the panel's centre) and widths, in design units.
constexpr std::array<float, 5> kColumnX = {-178.0f, -126.0f, -58.0f, 102.0f, 136.0f};
// Each column ends 2 units before the next begins: the first runs from -178 to -128 and the second
// starts at -126. The last ends at 180. A wider column needs the later left edges moved too.
constexpr std::array<float, 5> kColumnWidth = {50.0f, 66.0f, 158.0f, 32.0f, 44.0f};
const stage::Color3B kTitleColour(255, 213, 74);
const stage::Color3B kTextColour(255, 255, 255);
const stage::Color3B kHeaderColour(170, 200, 235);
const stage::Color3B kGainColour(255, 213, 74);
const stage::Color3B kLossColour(190, 190, 190);
const stage::Color3B kHumanColour(150, 235, 160);

// The result is the tail of two text keys, one for the title and one for the note, so a new ending
// needs both texts. Values without a case of their own fall through to "normal".
const char* endingKey(GameEnding ending) {
    switch (ending) {
    case GameEnding::InstantWin:
        return "instant_win";
    case GameEnding::Compensation:
        return "compensation";
    case GameEnding::Freezing:
        return "freezing";
    case GameEnding::AllBurnt:
        return "all_burnt";
    case GameEnding::Normal:
        break;
    }
    return "normal";
}

// Shrinking needs a fixed box, so it applies only when a width is given; at size 8.5 the box is
// 12.75 high. A width of 0 leaves the label at its natural size.
stage::Label* label(const std::string& text, float size, stage::Color3B colour, float width,
                    stage::TextHAlignment align) {
    stage::Label* line = stage::Label::createWithTTF(text, kFont, size);
    line->setColor(colour);
    line->enableOutline(stage::Color4B(0, 0, 0, 160), 1);
    if (width > 0) {
        // One line: a text too long for its column is made smaller, never wrapped.
        line->setDimensions(width, size * 1.5f);
        line->setOverflow(stage::LabelOverflow::SHRINK);
    }
    line->setAlignment(align, stage::TextVAlignment::CENTER);
    return line;
}

} // namespace

// Returns an autoreleased panel, which the caller has to add to a parent to keep, or null when
// init() fails.
ResultsPanel* ResultsPanel::create() {
    auto* panel = new ResultsPanel();
    if (panel->init()) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool ResultsPanel::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize({kWidth, kHeight});
    setAnchorPoint({0.5f, 0.5f});
    stage::SpriteFrame* frame =
        stage::SpriteFrameCache::getInstance().getSpriteFrameByName("dialog-frame.png");
    // Without the frame in the cache the panel gets an empty background, and its texts still
    // appear.
    stage::Scale9Sprite* back =
        frame ? stage::Scale9Sprite::createWithSpriteFrame(frame, stage::Rect(30, 24, 60, 36))
              : stage::Scale9Sprite::create();
    back->setPreferredSize({kWidth, kHeight});
    back->setPosition(kWidth / 2, kHeight / 2);
    addChild(back, -1);
    // The content node sits at the panel's centre, so label positions are offsets from there and
    // may be negative. rebuild() can empty it without touching the background.
    content_ = stage::Node::create();
    content_->setPosition(kWidth / 2, kHeight / 2);
    addChild(content_);
    setVisible(false);
    return true;
}

// A ranking outside 1 to 10 uses the text of rank 4, so the key always names one of ten texts: 0
// gives "results_rank_4" and 10 gives "results_rank_10".
std::string ResultsPanel::rankText(Language language, rules::PlayerRanking ranking) {
    const int value = int(ranking);
    const std::string key = "results_rank_" + std::to_string(value >= 1 && value <= 10 ? value : 4);
    return LanguageSwitcher::getInstance().getText(language, key);
}

std::vector<ResultsPanel::Row>
ResultsPanel::orderRows(rules::State const& state,
                        std::array<long long, rules::State::kPlayerCount> const& chips,
                        std::array<std::string, rules::State::kPlayerCount> const& names) {
    std::vector<Row> rows;
    // Rows are added in seat order and the sort below is stable, which is what settles ties by
    // seat. Chips of -50, 200 and -50 for seats 0, 1 and 2 give the order 1, 0, 2. The ranking is
    // shown but does not affect the order.
    for (unsigned seat = 0; seat < rules::State::kPlayerCount; ++seat) {
        rules::PlayerState const& player = state.getPlayerState(seat);
        const CardCollection hand = player.getCardCollection();
        rows.push_back({seat, player.getRanking(), names[seat], TableStatus::cardsText(hand),
                        rules::calculatePoints(hand), chips[seat]});
    }
    // Best first: by the chips the game brought, then by seat.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.chips > b.chips; });
    return rows;
}

void ResultsPanel::showResults(rules::State const& state,
                               std::array<long long, rules::State::kPlayerCount> const& chips,
                               std::array<std::string, rules::State::kPlayerCount> const& names) {
    const Language language = LanguageSwitcher::getInstance().getCurrentLanguage();
    rows_ = orderRows(state, chips, names);
    const std::string ending = endingKey(GameStatistics::endingOf(state));
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    title_ = texts.getText(language, "statistics_ending_" + ending);
    note_ = texts.getText(language, "results_note_" + ending);
    // Cleared so that a second game's texts do not pile up behind the first's. The cells follow
    // the column order of kColumnX: rank, name, cards, points, chips.
    texts_.clear();
    for (const Row& row : rows_) {
        texts_.push_back({rankText(language, row.ranking), row.name,
                          row.cards.empty() ? "—" : row.cards, std::to_string(row.points),
                          formatMoney(row.chips, true)});
    }
    rebuild(language);
    setVisible(true);
}

// An index past the last row gives an empty list instead of failing.
std::vector<std::string> ResultsPanel::rowTexts(std::size_t index) const {
    return index < texts_.size() ? texts_[index] : std::vector<std::string>{};
}

void ResultsPanel::rebuild(Language language) {
    // The old labels go first, since every call builds the full set again.
    content_->removeAllChildren();
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    content_->addChild(
        label(title_, kTitleSize, kTitleColour, kWidth - 40, stage::TextHAlignment::CENTER));
    // back() is the label added just before, so each position has to be set before another child
    // is added.
    content_->getChildren().back()->setPosition(0, kTitleY);
    content_->addChild(
        label(note_, kNoteSize, kTextColour, kWidth - 40, stage::TextHAlignment::CENTER));
    content_->getChildren().back()->setPosition(0, kNoteY);
    const std::array<const char*, 5> headers = {"results_rank", "results_player", "results_cards",
                                                "results_points", "results_chips"};
    // The anchor is at the left middle, so the x values in kColumnX are true left edges and y is
    // the centre of the line.
    auto place = [this](stage::Label* cell, std::size_t column, float y) {
        cell->setAnchorPoint({0.0f, 0.5f});
        cell->setPosition(kColumnX[column], y);
        content_->addChild(cell);
    };
    for (std::size_t column = 0; column < headers.size(); ++column) {
        place(label(texts.getText(language, headers[column]), kNoteSize, kHeaderColour,
                    kColumnWidth[column], stage::TextHAlignment::LEFT),
              column, kHeaderY);
    }
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        const Row& row = rows_[index];
        // Rows go downwards from the first: 30, 13, -4, -21.
        const float y = kFirstRowY - kRowStep * float(index);
        for (std::size_t column = 0; column < texts_[index].size(); ++column) {
            // Seat 0 is the human and gets its own colour, except in the chips column, where gain
            // or loss decides for every seat. Zero chips take the loss colour.
            stage::Color3B colour = row.seat == 0 ? kHumanColour : kTextColour;
            if (column == 4) {
                colour = row.chips > 0 ? kGainColour : kLossColour;
            }
            place(label(texts_[index][column], kRowSize, colour, kColumnWidth[column],
                        stage::TextHAlignment::LEFT),
                  column, y);
        }
    }
}

} // namespace drel
