/*
 * Lays out a mock game table and lets the user try its parts: cards that lift, buttons, a glint
 * sweeping over a badge, a card in flight and sample ads. Launch options choose between this table
 * and the dialogs page. init builds the layers from one window size, and their z-orders decide
 * what covers what. The hand is kept in three lists sharing one index: sprites, resting positions
 * and lifted flags. Touches find a card through cardAt and move it through toggleLift, while the
 * back key ends the application.
 */
#include "Classes/showcase/ShowcaseScene.hpp"

#include "Classes/showcase/ShowcaseArt.hpp"
#include "Classes/showcase/ShowcaseButton.hpp"
#include "Classes/showcase/ShowcaseDialogsPage.hpp"
#include "platform/plugin-kit/AdsTypes.hpp"
#include "platform/plugin-kit/PluginManager.hpp"
#include "platform/stage/ActionEase.hpp"
#include "platform/stage/AudioEngine.hpp"
#include "platform/stage/ClippingNode.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/DrawNode.hpp"
#include "platform/stage/Event.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/EventListenerTouchOneByOne.hpp"
#include "platform/stage/FileUtils.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/RandomHelper.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Scheduler.hpp"
#include "platform/stage/Sprite.hpp"
#include "platform/stage/Touch.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace drel {
namespace {

const stage::Size kCardSize{60, 84};
const stage::Size kBadgeSize{100, 36};
// How far a clicked card moves, in points.
constexpr float kLift = 14;
// Turns degrees into radians: node rotations are in degrees, while std::sin and std::cos take
// radians.
constexpr float kDegrees = 0.017453292f;

// The arguments of ShowcaseArt::cardFrame for one card; {"classic", 6, 3} is the seven of hearts.
struct HandCard {
    const char* style;
    int rank;
    int suit;
};

// A hand that reads like a game in progress: a run of spades, three sevens and court cards,
// in both face styles.
const HandCard kHand[] = {{"big", 0, 0},     {"big", 1, 0},      {"big", 2, 0},
                          {"classic", 6, 3}, {"classic", 6, 2},  {"classic", 6, 1},
                          {"big", 10, 3},    {"classic", 11, 2}, {"classic", 12, 1}};

} // namespace

// Any page name other than the dialogs page's gives the table. The dialogs page receives just the
// configuration file, so a requested showcase ad applies to the table alone.
stage::Scene* ShowcaseScene::createScene(const LaunchOptions& options) {
    if (options.showcasePage == ShowcaseDialogsPage::kPageName) {
        return ShowcaseDialogsPage::createScene(options.configFile);
    }
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(ShowcaseScene::create(options));
    return scene;
}

ShowcaseScene* ShowcaseScene::create(LaunchOptions options) {
    auto* scene = new ShowcaseScene(std::move(options));
    scene->autorelease();
    return scene->init() ? scene : nullptr;
}

bool ShowcaseScene::init() {
    if (!Node::init()) {
        return false;
    }
    // Read before the add methods, which place their nodes by it. The layout is computed once and
    // is not redone if the window size changes later.
    win_ = stage::Director::getInstance()->getWinSize();
    setContentSize(win_);
    // Z-orders, not the order of these calls, decide the layering: felt -10, title band 1, titles
    // 2, piles 3, badge 4, hand 10 to 18, flying card 20, buttons 30.
    addBackground();
    addTitles();
    addPiles();
    addBadgeSweep();
    addHand();
    addButtons();
    addFlyingCard();
    addInput();
    stage::AudioEngine& audio = stage::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(0.3f);
    audio.playBackgroundMusic("background.mp3", true);
    if (!options_.showcaseAd.empty()) {
        // The kind is copied into the task, and showAd needs no scene object, so nothing in the
        // task refers back to this node.
        scheduleOnce([kind = options_.showcaseAd](float) { showAd(kind); }, 0.3f, "showcase-ad");
    }
    return true;
}

// Returns whether a plugin was found and asked, not whether an ad appeared; outcomes arrive
// through the result listener and are logged.
bool ShowcaseScene::showAd(const std::string& kind) {
    plugin_kit::PluginProtocol* ads =
        plugin_kit::PluginManager::getInstance().loadPlugin(plugin_kit::kAdmobPluginName);
    if (ads == nullptr) {
        STAGE_LOG_INFO("showcase: no ads plugin is offered");
        return false;
    }
    // Set before any request, so that results of the calls below have a listener. The second
    // function is how the plugin hands over its tasks: they are passed to the scheduler to run on
    // the main thread.
    ads->setResultListener(
        [](int code, const std::string& message) {
            STAGE_LOG_INFO("showcase: ads result %d (%s)", code, message.c_str());
        },
        [](std::function<void()> task) {
            stage::Director::getInstance()->getScheduler()->performInMainThread(std::move(task));
        });
    if (kind == "banner") {
        // The same name in both calls ties the show request to the banner just created.
        ads->callFuncWithParam("createBannerAd", {"showcase-banner", -1, -2});
        ads->callFuncWithParam("showAd", {"showcase-banner"});
    } else if (kind == "interstitial") {
        ads->callFuncWithParam("loadInterstitialAd", {"showcase-interstitial"});
        ads->callFuncWithParam("showInterstitialAd");
    } else {
        // Every kind other than "banner" and "interstitial" lands here, including an unknown one.
        ads->callFuncWithParam("loadRewardedAd", {"showcase-rewarded"});
        ads->callFuncWithParam("showRewardedAd");
    }
    return true;
}

void ShowcaseScene::addBackground() {
    stage::Sprite* felt = ShowcaseArt::picture("background-0.jpg", win_);
    const stage::Size size = felt->getContentSize();
    if (size.width > 0 && size.height > 0) {
        // The larger ratio makes the picture cover the window, cropping the excess. A 960 by 720
        // picture in a 480 by 320 window has ratios 0.5 and 0.44; 0.5 gives 480 by 360, with 20
        // points cut off at the top and the bottom. The size check above keeps a zero from being
        // divided by.
        felt->setScale(std::max(win_.width / size.width, win_.height / size.height));
    }
    felt->setPosition(win_.width / 2, win_.height / 2);
    addChild(felt, -10);
}

void ShowcaseScene::addTitles() {
    // The dimmed band keeps the texts readable on any felt.
    auto* band = stage::LayerColor::create({0, 0, 0, 100}, win_.width, 58);
    band->setPosition(0, win_.height - 58);
    addChild(band, 1);
    stage::Label* welcome = ShowcaseArt::label("Chào mừng đến bàn chơi", 21, true);
    welcome->setTextColor({255, 214, 92, 255});
    welcome->enableShadow(stage::Color4B(0, 0, 0, 160), stage::Size(1, -1));
    welcome->setPosition(win_.width / 2, win_.height - 22);
    addChild(welcome, 2);
    stage::Label* english =
        ShowcaseArt::label("Welcome to the table: Drel, four seats, one deck", 11, false);
    english->setTextColor({236, 240, 232, 255});
    english->setPosition(win_.width / 2, win_.height - 45);
    addChild(english, 2);
}

void ShowcaseScene::addPiles() {
    const stage::Vec2 stock{62, 176};
    for (int i = 0; i < 5; ++i) {
        stage::Sprite* back = ShowcaseArt::sprite("card-back-0.png", kCardSize);
        // Each back is shifted slightly up and right to suggest thickness; the fifth lies at
        // (66.8, 182.4), close to where addFlyingCard starts its card.
        back->setPosition(stock.x + i * 1.2f, stock.y + i * 1.6f);
        addChild(back, 3);
    }
    stage::Label* stockCaption = ShowcaseArt::label("Nọc · Stock", 10, true);
    // Half a card is 42 points high, so the caption's centre is about 10 points below the lowest
    // card.
    stockCaption->setPosition(stock.x + 3, stock.y - 52);
    addChild(stockCaption, 3);

    const stage::Vec2 discard{win_.width - 64, 176};
    // One angle per card of the loop below; a longer loop needs more entries.
    const float turns[] = {-8, 5, -2};
    for (int i = 0; i < 3; ++i) {
        stage::Sprite* back = ShowcaseArt::sprite("card-back-1.png", kCardSize);
        // The offsets -3, 0 and 3 keep the pile centred on the point where the flying card lands.
        back->setPosition(discard.x + (i - 1) * 3.0f, discard.y + i * 1.5f);
        back->setRotation(turns[i]);
        addChild(back, 3);
    }
    stage::Label* discardCaption = ShowcaseArt::label("Bài đánh · Discards", 10, true);
    discardCaption->setPosition(discard.x, discard.y - 52);
    addChild(discardCaption, 3);
}

// Spreads the cards on a circle whose centre lies below the window. The nine angles run from -20
// to 20 degrees in steps of 5. The middle card sits at the window's centre line at height -236 +
// 318 = 82, and the outer ones about 109 points to either side at height 63.
void ShowcaseScene::addHand() {
    const stage::Vec2 pivot{win_.width / 2, -236};
    const float radius = 318;
    const int count = static_cast<int>(std::size(kHand));
    const float step = 5.0f;
    for (int i = 0; i < count; ++i) {
        const float angle = (i - (count - 1) / 2.0f) * step;
        const HandCard& card = kHand[i];
        stage::Sprite* sprite = ShowcaseArt::sprite(
            ShowcaseArt::cardFrame(card.style, card.rank, card.suit), kCardSize);
        const stage::Vec2 at{pivot.x + radius * std::sin(angle * kDegrees),
                             pivot.y + radius * std::cos(angle * kDegrees)};
        sprite->setPosition(at);
        // The angle that places the card also turns it, so its upright direction points away from
        // the circle's centre; toggleLift relies on this.
        sprite->setRotation(angle);
        addChild(sprite, 10 + i);
        // The three lists must grow together, because isLifted and toggleLift use a card's index
        // in hand_ for the other two.
        hand_.push_back(sprite);
        restingPositions_.push_back(at);
        lifted_.push_back(false);
    }
}

void ShowcaseScene::addButtons() {
    playButton_ = ShowcaseButton::create("button-green.png", "Chơi ngay");
    playButton_->setPosition(win_.width - 56, 78);
    addChild(playButton_, 30);
    lockedButton_ = ShowcaseButton::create("button-blue.png", "Đã khóa");
    lockedButton_->setPosition(win_.width - 56, 36);
    lockedButton_->setEnabled(false);
    addChild(lockedButton_, 30);
    // Pressing the green button frees or locks the blue one, so both looks can be compared.
    playButton_->setClickCallback(
        [this] { lockedButton_->setEnabled(!lockedButton_->isEnabled()); });

    adButton_ = ShowcaseButton::create("yellow-button.png", "Quảng cáo");
    adButton_->setPosition(48, 62);
    adButton_->setTitleColor({96, 52, 0, 255});
    adButton_->setClickCallback([] { showAd("rewarded"); });
    addChild(adButton_, 30);

    ShowcaseButton* dialogs = ShowcaseButton::create("button-blue.png", "Hộp thoại");
    dialogs->setPosition(48, 103);
    // The file name is captured by value, as opening the page replaces the scene that this node
    // belongs to.
    dialogs->setClickCallback(
        [configFile = options_.configFile] { ShowcaseDialogsPage::open(configFile); });
    addChild(dialogs, 30);

    stage::Label* hint = ShowcaseArt::label("Click a card to lift it · Esc quits", 9, false);
    hint->setTextColor({220, 230, 220, 255});
    hint->setAnchorPoint({0, 0.5f});
    hint->setPosition(8, 10);
    addChild(hint, 30);
}

// Turns the lettering described in glyph-masks.json into rectangles scaled to the badge. Each
// entry is a pair: a code holding the left and right ends of a stroke, and its height, all in
// thousandths of the badge's size.
stage::Node* ShowcaseScene::buildLetteringStencil(const stage::Size& badgeSize) {
    auto* lines = stage::DrawNode::create();
    const std::string text = stage::FileUtils::getInstance().getStringFromFile("glyph-masks.json");
    // With exceptions switched off, text that does not parse, such as that of an empty file, gives
    // a discarded value, which the next check catches.
    nlohmann::json masks = nlohmann::json::parse(text, nullptr, false);
    if (masks.is_discarded() || !masks.contains("Nhat.png") || !masks["Nhat.png"].is_array()) {
        STAGE_LOG_INFO("showcase: glyph-masks.json has no lettering for Nhat.png; sweeping all");
        // A stencil over the whole badge keeps the sweep working, though it then crosses the
        // background as well as the letters.
        lines->drawSolidRect({0, 0}, {badgeSize.width, badgeSize.height}, {1, 1, 1, 1});
        return lines;
    }
    // A set sorts the rows and drops duplicates, so neighbouring elements are neighbouring rows
    // and no gap is zero.
    std::set<int> rows;
    for (const auto& entry : masks["Nhat.png"]) {
        if (entry.is_array() && entry.size() == 2) {
            rows.insert(entry[1].get<int>());
        }
    }
    // Each row of lettering becomes a line as thick as the gap to the next one.
    float spacing = 1000.0f;
    // Finds the smallest gap between rows. With fewer than two rows it stays 1000, which makes a
    // line taller than the badge.
    for (auto it = rows.begin(); it != rows.end() && std::next(it) != rows.end(); ++it) {
        spacing = std::min(spacing, static_cast<float>(*std::next(it) - *it));
    }
    // The factor 1.15 makes neighbouring lines overlap slightly, so no seams show between them. A
    // gap of 20 on a badge 36 points high gives 0.02 * 36 * 1.15, about 0.83; 0.6 is the least.
    const float thickness = std::max(0.6f, spacing / 1000.0f * badgeSize.height * 1.15f);
    for (const auto& entry : masks["Nhat.png"]) {
        if (!entry.is_array() || entry.size() != 2) {
            continue;
        }
        const int code = entry[0].get<int>();
        // The code is left end times 10000 plus right end. On a badge 100 points wide, 1200350
        // splits into 120 and 350, a stroke from 12 to 35, widened below by a quarter point at
        // each end.
        const float x1 = (code / 10000) / 1000.0f * badgeSize.width;
        const float x2 = (code % 10000) / 1000.0f * badgeSize.width;
        const float y = entry[1].get<int>() / 1000.0f * badgeSize.height;
        lines->drawSolidRect({x1 - 0.25f, y - thickness / 2}, {x2 + 0.25f, y + thickness / 2},
                             {1, 1, 1, 1});
    }
    return lines;
}

void ShowcaseScene::addBadgeSweep() {
    auto* badge = ShowcaseArt::sprite("Nhat.png", kBadgeSize);
    // The badge's real size, not kBadgeSize, drives the stencil and the sweep, so both fit
    // whichever picture was loaded.
    const stage::Size size = badge->getContentSize();
    // Badge and clipped light share this parent, so position and scale apply to both and the
    // stencil stays aligned with the letters.
    auto* holder = stage::Node::create();
    holder->setContentSize(size);
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition(win_.width / 2, 198);
    holder->setScale(1.35f);
    badge->setPosition(size.width / 2, size.height / 2);
    holder->addChild(badge);

    // The clipping node draws its children just where the stencil has drawn, which confines the
    // light to the lettering.
    auto* clip = stage::ClippingNode::create(buildLetteringStencil(size));
    clip->setContentSize(size);
    auto* light = ShowcaseArt::sprite("light.png", {10, 40});
    // The lettering is near white, so the band is a warm glint rather than added light.
    light->setColor({255, 178, 40});
    light->setOpacity(230);
    light->setScale(2.2f, 1.4f);
    light->setRotation(18);
    light->setPosition(-20, size.height / 2);
    clip->addChild(light);
    holder->addChild(clip, 1);
    // One round lasts 2.55 seconds: a wait of 1.45 off the left edge, then a sweep of 1.1. Place
    // puts the light back at the start, because MoveTo leaves it 20 points past the right edge.
    light->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::Place::create({-20, size.height / 2}), stage::DelayTime::create(1.45f),
        stage::EaseSineInOut::create(
            stage::MoveTo::create(1.1f, {size.width + 20, size.height / 2})))));
    addChild(holder, 4);

    stage::Label* caption = ShowcaseArt::label("Người thắng · Winner", 10, true);
    caption->setTextColor({255, 236, 170, 255});
    caption->setPosition(win_.width / 2, 170);
    addChild(caption, 4);
}

void ShowcaseScene::addFlyingCard() {
    const stage::Vec2 from{68, 182};
    const stage::Vec2 to{win_.width - 64, 180};
    stage::Sprite* flyer = ShowcaseArt::sprite(ShowcaseArt::cardFrame("big", 12, 3), kCardSize);
    flyer->setPosition(from);
    flyer->setScale(0.9f);
    addChild(flyer, 20);
    stage::BezierConfig curve;
    // BezierTo takes absolute positions. Both control points lie at height 236, but the curve is
    // merely drawn towards them: halfway it reaches (182 + 6 * 236 + 180) / 8, about 222.
    curve.controlPoint_1 = {from.x + 100, 236};
    curve.controlPoint_2 = {to.x - 100, 236};
    curve.endPosition = to;
    // A round takes 3.8 seconds. The full turn leaves the card upright on landing, and the jump
    // back to the start falls between the two fades, while the card is invisible.
    flyer->runAction(stage::RepeatForever::create(stage::Sequence::create(
        stage::DelayTime::create(1.2f),
        stage::Spawn::create(stage::EaseSineInOut::create(stage::BezierTo::create(1.3f, curve)),
                             stage::RotateBy::create(1.3f, 360.0f)),
        stage::DelayTime::create(0.8f), stage::FadeOut::create(0.25f), stage::Place::create(from),
        stage::FadeIn::create(0.25f))));
}

void ShowcaseScene::addInput() {
    auto* touches = stage::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Claims a touch just when it starts on a card. A claimed touch is swallowed and goes no
    // further; others pass on to the listeners after this one.
    touches->onTouchBegan = [this](stage::Touch* touch, stage::Event*) {
        return cardAt(touch->getLocation()) != nullptr;
    };
    // Looks the card up again where the finger is released: sliding to another card toggles that
    // one, and releasing off the hand toggles nothing.
    touches->onTouchEnded = [this](stage::Touch* touch, stage::Event*) {
        if (stage::Sprite* card = cardAt(touch->getLocation())) {
            toggleLift(card);
        }
    };
    // Tied to this node, so the listener goes when the node does and its captured `this` stays
    // valid.
    getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);

    auto* keys = stage::EventListenerKeyboard::create();
    keys->onKeyReleased = [](stage::EventKeyboard::KeyCode code, stage::Event*) {
        if (code == stage::EventKeyboard::KeyCode::KEY_BACK) {
            stage::Director::getInstance()->end();
        }
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

stage::Sprite* ShowcaseScene::cardAt(const stage::Vec2& world) const {
    // Topmost first: the later cards of the fan cover the earlier ones.
    for (auto it = hand_.rbegin(); it != hand_.rend(); ++it) {
        // Converting into the card's own space undoes its rotation and position, so a plain
        // rectangle test works for tilted and lifted cards alike.
        const stage::Vec2 local = (*it)->convertToNodeSpace(world);
        const stage::Size size = (*it)->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height) {
            return *it;
        }
    }
    return nullptr;
}

// A sprite that is not in the hand counts as not lifted.
bool ShowcaseScene::isLifted(const stage::Sprite* card) const {
    auto found = std::find(hand_.begin(), hand_.end(), card);
    return found != hand_.end() && lifted_[static_cast<std::size_t>(found - hand_.begin())];
}

void ShowcaseScene::toggleLift(stage::Sprite* card) {
    auto found = std::find(hand_.begin(), hand_.end(), card);
    if (found == hand_.end()) {
        return;
    }
    const auto index = static_cast<std::size_t>(found - hand_.begin());
    lifted_[index] = !lifted_[index];
    // A card rises along its own upright direction, so the fan keeps its shape.
    const float angle = card->getRotation() * kDegrees;
    // A card turned by 20 degrees moves about 4.8 points sideways and 13.2 up.
    const stage::Vec2 up{std::sin(angle) * kLift, std::cos(angle) * kLift};
    // Measured from the stored resting position, not the current one, so clicking during a move
    // cannot make the card drift.
    const stage::Vec2 target =
        lifted_[index] ? restingPositions_[index] + up : restingPositions_[index];
    // Each lift sounds a little different, as the table's card sounds do.
    stage::AudioEngine::getInstance().playEffect("rut_bai_1.mp3", false,
                                                 stage::RandomHelper::randomReal(0.9f, 1.2f), 0.0f,
                                                 stage::RandomHelper::randomReal(0.9f, 1.2f));
    // An earlier move may still be running and would pull the card towards its old target.
    card->stopAllActions();
    card->runAction(stage::EaseBackOut::create(stage::MoveTo::create(0.15f, target)));
}

} // namespace drel
