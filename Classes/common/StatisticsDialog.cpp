/*
 * Builds and fills the dialog that lists a player's record as text lines and draws recent money as
 * a chart. `openNode` reads the layout and then passes the stored statistics to `showStatistics`.
 * `init` ties layout names to the member pointers, and `onLoaded` adds the fixed texts and the
 * chart node. `showStatistics` can be called again with another record: it clears what the
 * previous call added before drawing anew.
 */
#include "Classes/common/StatisticsDialog.hpp"

#include "Classes/Utility/Money.hpp"
#include "Classes/common/LanguageSwitcher.hpp"
#include "Classes/common/StatisticsChart.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/ui/Button.hpp"

namespace drel {
namespace {

// Does nothing when no child has the name. The chart area is cleaned this way, not with
// `removeAllChildren`, because it also holds the node `chart_` points to.
void removeNamed(stage::Node* parent, const std::string& name) {
    if (stage::Node* child = parent->getChildByName(name)) {
        parent->removeChild(child);
    }
}

std::string text(const std::string& key) {
    return LanguageSwitcher::getInstance().getText(key);
}

// The text of `key` with its "%" replaced by `argument`.
std::string textWith(const std::string& key, const std::string& argument) {
    const LanguageSwitcher& texts = LanguageSwitcher::getInstance();
    return texts.getText(texts.getCurrentLanguage(), key, {argument});
}

constexpr const char* kFont = "DejaVuSans.ttf";
constexpr const char* kBoldFont = "DejaVuSans-Bold.ttf";
const stage::Color3B kGold(255, 222, 110);
const stage::Color3B kText(236, 242, 250);

struct EndingText {
    GameEnding ending;
    const char* key;
};

// `figureLines` walks this table from top to bottom, so its order is the order of the ending lines
// on screen.
constexpr EndingText kEndings[] = {
    {GameEnding::Normal, "statistics_ending_normal"},
    {GameEnding::InstantWin, "statistics_ending_instant_win"},
    {GameEnding::Compensation, "statistics_ending_compensation"},
    {GameEnding::Freezing, "statistics_ending_freezing"},
    {GameEnding::AllBurnt, "statistics_ending_all_burnt"},
};

std::string signedMoney(long long amount) {
    return formatMoney(amount, true);
}

} // namespace

StatisticsDialog* StatisticsDialog::openNode() {
    StatisticsDialog* dialog = readLayout<StatisticsDialog>(kLayout);
    if (dialog != nullptr) {
        dialog->showStatistics(GameStatistics::load());
    }
    return dialog;
}

bool StatisticsDialog::init() {
    if (!LayoutDialog::init()) {
        return false;
    }
    setDimmedBackdrop(true);
    setScreenName("Statistics dialog");
    // These names must match the ones in the layout. The later methods check each pointer for null
    // before using it.
    bindMember("titleArea", titleArea_);
    bindMember("figuresArea", figuresArea_);
    bindMember("chartArea", chartArea_);
    bindMember("closeButton", closeButton_);
    bindMainSelector("onCloseButtonPressed", [this] { onCloseButtonPressed(); });
    return true;
}

void StatisticsDialog::onLoaded() {
    if (closeButton_ != nullptr) {
        closeButton_->setTitleText(text("statistics_close"));
    }
    if (titleArea_ != nullptr) {
        const stage::Size size = titleArea_->getContentSize();
        addText(titleArea_, text("statistics_title"), 16,
                stage::Vec2(size.width / 2, size.height / 2), kGold);
    }
    if (chartArea_ != nullptr) {
        chart_ = StatisticsChart::create();
        // `setAmounts` draws over the node's content size, so the size is set here, before any
        // amounts arrive.
        chart_->setContentSize(chartArea_->getContentSize());
        chartArea_->addChild(chart_);
    }
}

std::vector<std::string> StatisticsDialog::figureLines(const GameStatistics& stats) {
    std::vector<std::string> lines;
    // An empty record gives this one line alone, with no shares and no best or worst game.
    if (stats.gamesPlayed() == 0) {
        lines.push_back(text("statistics_no_games"));
        return lines;
    }
    lines.push_back(textWith("statistics_games", std::to_string(stats.gamesPlayed())));
    lines.push_back(textWith("statistics_firsts", std::to_string(stats.firstPlaces()) + " (" +
                                                      std::to_string(stats.firstPlacePercent()) +
                                                      "%)"));
    for (const auto& [ending, key] : kEndings) {
        lines.push_back(text(key) + ": " + std::to_string(stats.endingCount(ending)) + " (" +
                        std::to_string(stats.endingPercent(ending)) + "%)");
    }
    lines.push_back(textWith("statistics_best", signedMoney(stats.bestGame())));
    lines.push_back(textWith("statistics_worst", signedMoney(stats.worstGame())));
    return lines;
}

void StatisticsDialog::showStatistics(const GameStatistics& stats) {
    // Kept even when there is no figures area, so `getShownLines` still reports the lines.
    shownLines_ = figureLines(stats);
    if (figuresArea_ != nullptr) {
        figuresArea_->removeAllChildren();
        const float top = figuresArea_->getContentSize().height;
        const float width = figuresArea_->getContentSize().width;
        // Rows are centred 8 below the top and then 21 apart: in an area 200 high, at 192, 171,
        // 150. A full record has nine lines, the last centred 176 below the top.
        float y = top - 8;
        for (const auto& line : shownLines_) {
            stage::Label* label = addText(figuresArea_, line, 11, stage::Vec2(0, y), kText);
            // Anchored at the middle of its left edge, the label stays flush left when it is
            // scaled down.
            label->setAnchorPoint(stage::Vec2(0, 0.5f));
            // A long line (large counts, the longer language) narrows rather than run into the
            // chart.
            const float wide = label->getContentSize().width;
            // A 200 wide label in a 150 wide area is scaled to 0.75. The check on `width` keeps an
            // area without width from scaling the text to nothing.
            if (width > 0 && wide > width) {
                label->setScale(width / wide);
            }
            y -= 21;
        }
    }
    if (chart_ != nullptr) {
        chart_->setAmounts(stats.recentMoney());
    }
    if (chartArea_ != nullptr) {
        // Shown again, the record replaces its captions (the first time there are none).
        removeNamed(chartArea_, "chartCaption");
        // Removed even if the new record has no recent money, or the old amount would stay under
        // an empty chart.
        removeNamed(chartArea_, "chartLast");
        const stage::Size size = chartArea_->getContentSize();
        stage::Label* caption = addText(
            chartArea_, textWith("statistics_chart", std::to_string(stats.recentMoney().size())),
            11, stage::Vec2(size.width / 2, size.height + 12), kGold);
        caption->setName("chartCaption");
        if (!stats.recentMoney().empty()) {
            // Sits below the chart near its right edge, where the line ends with this latest
            // amount.
            addText(chartArea_, formatMoney(stats.recentMoney().back(), false), 10,
                    stage::Vec2(size.width - 12, -10), kText)
                ->setName("chartLast");
        }
    }
}

// Sizes above 15 use the bold font, so the title at 16 is bold and the lines at 10 and 11 are not.
// The parameter `text` hides the lookup function of the same name here, so callers pass finished
// text, not a key.
stage::Label* StatisticsDialog::addText(stage::Node* parent, const std::string& text,
                                        float fontSize, const stage::Vec2& position,
                                        const stage::Color3B& color) {
    stage::Label* label =
        stage::Label::createWithTTF(text, fontSize > 15 ? kBoldFont : kFont, fontSize);
    label->setPosition(position);
    label->setColor(color);
    parent->addChild(label);
    return label;
}

void StatisticsDialog::onCloseButtonPressed() {
    playClickSound();
    hide();
}

} // namespace drel
