/*
 * Builds a page of stacked dialogs over the table and runs a rewarded video from it. Creation
 * opens the stored data, makes an ads service from the configuration and hands it to the page,
 * which builds its dialogs once and then shows and hides the same objects. Starting a video hides
 * both dialogs; its result pays the reward, refreshes the money labels and, if nothing was earned,
 * brings the shop back. The shared flag alive_ lets a late result see whether the page still
 * exists.
 */
#include "Classes/showcase/ShowcaseDialogsPage.hpp"

#include "Classes/AppBootstrap.hpp"
#include "Classes/Config.hpp"
#include "Classes/Utility/Money.hpp"
#include "Classes/common/MoneyRules.hpp"
#include "Classes/components/DataKeys.hpp"
#include "Classes/components/Preferences.hpp"
#include "Classes/services/GoogleAds.hpp"
#include "Classes/showcase/ShowcaseArt.hpp"
#include "Classes/showcase/ShowcaseScene.hpp"
#include "libraries/zo-library/Classes/ZODataInfo.hpp"
#include "libraries/zo-library/Classes/dialog/BackButtonComponent.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "libraries/zo-library/Classes/ui/ButtonEx.hpp"
#include "platform/stage/ActionEase.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Log.hpp"
#include "platform/stage/Scale9Sprite.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/SpriteFrameCache.hpp"

namespace drel {
namespace {

// The reward in full with its thousands set apart ("50 000"), and short with its sign ("+50K").
std::string fullReward() {
    std::string digits = std::to_string(ShowcaseDialogsPage::kVideoReward);
    // Works from the right, and `at` counts the digits still ungrouped, so inserted spaces do not
    // disturb it. "1234567" gets a space at 4, then at 1, and ends as "1 234 567".
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, " ");
    }
    return digits;
}

std::string shortReward() {
    return formatMoney(ShowcaseDialogsPage::kVideoReward, true);
}

// Dialogs are laid out at window size and shown fitted to a part of the window.
const stage::Size kDialogSize{480, 320};
constexpr float kShopFit = 0.68f;
// Smaller than kShopFit, so part of the shop stays in view behind the notice.
constexpr float kNoticeFit = 0.46f;
const stage::Color4B kGold{255, 214, 92, 255};
const stage::Color4B kPaleText{232, 238, 246, 255};

stage::Label* text(const std::string& utf8, float size, bool bold, const stage::Color4B& colour) {
    stage::Label* label = ShowcaseArt::label(utf8, size, bold);
    label->setTextColor(colour);
    label->enableShadow(stage::Color4B(0, 0, 0, 150), stage::Size(1, -1));
    return label;
}

zo::ButtonEx* button(const std::string& frame, const std::string& title, const stage::Size& size,
                     float fontSize) {
    zo::ButtonEx* b = zo::ButtonEx::create(frame, "", "", stage::ui::TextureResType::PLIST);
    b->setScale9Enabled(true);
    b->setCapInsets(stage::Rect(12, 10, 56, 12));
    b->ignoreContentAdaptWithSize(true);
    b->setContentSize(size);
    b->setPressedActionEnabled(true);
    b->setZoomScale(-0.1f);
    // No pressed picture: the normal one is shown brighter instead.
    b->pressedStateBrightness(0.12f);
    b->setTitleFontName("DejaVuSans-Bold.ttf");
    b->setTitleFontSize(fontSize);
    b->setTitleColor({255, 255, 255});
    b->setTitleText(title);
    return b;
}

// Gives a panel whose lower-left corner is its origin in both cases, so buildDialog can add it
// without setting a position.
stage::Node* frame(const std::string& frameName, const stage::Size& size) {
    stage::SpriteFrameCache& frames = stage::SpriteFrameCache::getInstance();
    if (!frames.hasSpriteFrame(frameName)) {
        STAGE_LOG_INFO("showcase: %s is missing; drawing a plain panel", frameName.c_str());
        return stage::LayerColor::create({28, 44, 84, 240}, size.width, size.height);
    }
    // The inner rectangle stretches while the borders around it keep their size, so the frame's
    // corners are not distorted at the dialog's size.
    stage::Scale9Sprite* sprite = stage::Scale9Sprite::createWithSpriteFrame(
        frames.getSpriteFrameByName(frameName), stage::Rect(30, 24, 60, 36));
    sprite->setContentSize(size);
    // Matches the corner origin of the plain panel; a centred anchor would shift the frame by half
    // its size.
    sprite->setAnchorPoint({0, 0});
    return sprite;
}

// Makes a fresh table each time with the default launch options, both under the page and when the
// back key returns to it.
stage::Scene* tableScene() {
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(ShowcaseScene::create());
    return scene;
}

} // namespace

stage::Scene* ShowcaseDialogsPage::createScene(const std::string& configFile) {
    // Must come first: the ad settings below are read from the configuration, and the page reads
    // the stored money while it is being built.
    AppBootstrap::openDataLayer({}, true, configFile);
    const AdmobSettings& admob = Config::getInstance().getAdmobSettings();
    GoogleAds::Ids ids;
    ids.appId = admob.appId;
    ids.bannerId = admob.bannerId;
    // The service rotates through a list of ids; with a single entry the same id is used each
    // time.
    ids.interstitialIds = {admob.interstitialId};
    ids.rewardedVideoIds = {admob.rewardedVideoId};
    auto ads = std::make_unique<GoogleAds>(std::move(ids));

    stage::Scene* scene = tableScene();
    // The page takes a plain pointer here and becomes the owner on the next line. Moving the
    // unique_ptr does not move the service, so the pointer stays valid.
    ShowcaseDialogsPage* page = create(ads.get());
    page->ownedAds_ = std::move(ads);
    scene->addChild(page, 100);
    return scene;
}

void ShowcaseDialogsPage::open(const std::string& configFile) {
    stage::Director::getInstance()->replaceScene(createScene(configFile));
}

// The page is autoreleased, so the caller has to add it to a parent to keep it.
ShowcaseDialogsPage* ShowcaseDialogsPage::create(AdsInterface* ads) {
    auto* page = new ShowcaseDialogsPage();
    page->autorelease();
    return page->initWithAds(ads) ? page : nullptr;
}

bool ShowcaseDialogsPage::initWithAds(AdsInterface* ads) {
    if (!Node::init()) {
        return false;
    }
    ads_ = ads;
    setContentSize(stage::Director::getInstance()->getWinSize());
    addChipCounter();
    addOpenButton();
    buildShop();
    buildNotice();
    // Writes into chipCounter_ and shopMoney_, so it has to follow addChipCounter and buildShop.
    refreshMoney();
    // Dialogs go on the stack once the scene runs: entering would resume what they pause.
    setOnEnterCallback([this] {
        // A node can enter a scene more than once; the flag keeps a second entry from reopening
        // dialogs the player has closed.
        if (!openedOnce_) {
            openedOnce_ = true;
            scheduleOnce([this](float) { openDialogs(); }, 0.0f, "showcase-open-dialogs");
        }
    });
    return true;
}

void ShowcaseDialogsPage::addChipCounter() {
    // Low on the left, where no dialog covers it.
    auto* band = stage::LayerColor::create({0, 0, 0, 120}, 92, 20);
    band->setPosition(2, 22);
    addChild(band);
    chipCounter_ = text("", 11, true, kGold);
    chipCounter_->setPosition(48, 32);
    addChild(chipCounter_);
}

void ShowcaseDialogsPage::addOpenButton() {
    // Over the table's own button to this page, which would only open the page again.
    zo::ButtonEx* open = button("button-green.png", "Hộp thoại", {88, 34}, 12);
    // The same position as the dialogs button in ShowcaseScene::addButtons; move both together.
    open->setPosition(48, 103);
    open->addClickEventListener([this](stage::Ref*) { openDialogs(); });
    addChild(open);
}

// Makes the parts both dialogs share: dimming, frame, heading, close button, back key and
// transitions. Children are placed in the unscaled 480 by 320 space of kDialogSize, and the fit
// scales the whole dialog afterwards. The offset is added to the position the fit produced, so it
// shifts the dialog from its usual place.
zo::dialog::Dialog* ShowcaseDialogsPage::buildDialog(const std::string& title, float fitRatio,
                                                     const stage::Vec2& offset) {
    zo::dialog::Dialog* dialog = zo::dialog::Dialog::create();
    dialog->setContentSize(kDialogSize);
    dialog->setFitToWindowRatio(fitRatio);
    dialog->applyFitToWindow();
    // Kept by value because the transitions change the dialog's scale and need the fitted one to
    // return to.
    const float fitted = dialog->getScale();
    stage::Node* container = dialog->ensureContainer();
    dialog->setPosition(dialog->getPosition() + offset);
    // Each dialog dims what lies under it, so a stacked one darkens the table further.
    container->addChild(stage::LayerColor::create({0, 0, 0, 96}, container->getContentSize().width,
                                                  container->getContentSize().height),
                        -1);

    // At -1 the frame lies behind the heading and the buttons.
    dialog->addChild(frame("dialog-frame.png", kDialogSize), -1);
    stage::Label* heading = text(title, 25, true, kGold);
    heading->setPosition(kDialogSize.width / 2 - 10, kDialogSize.height - 58);
    dialog->addChild(heading);

    zo::ButtonEx* close = button("close-button.png", "", {44, 44}, 10);
    // Turns off the nine-part stretching that button() sets, since the cap insets there are meant
    // for the wide buttons.
    close->setScale9Enabled(false);
    close->setPosition(kDialogSize.width - 38, kDialogSize.height - 40);
    // The button is a child of the dialog, so the plain pointer is valid when a click arrives. A
    // counted reference would make the two keep each other alive.
    close->addClickEventListener([dialog](stage::Ref*) { dialog->hide(); });
    dialog->addChild(close);

    // The back key closes the dialog on top; covered ones are paused and do not hear it.
    dialog->addComponent(zo::BackButtonComponent::create([dialog] { dialog->hide(); }));

    // Hiding leaves the dialog transparent and at 0.9 of its fitted scale, so each showing has to
    // set its starting state again. With a fitted scale of 0.68 it starts at 0.578 and grows to
    // 0.68.
    dialog->addDialogWillShowCallback([fitted](zo::dialog::Dialog* d) {
        d->setScale(fitted * 0.85f);
        d->setOpacity(0);
    });
    // Both actions run together, so showing takes the longer time, 0.28 seconds; EaseBackOut
    // overshoots the fitted scale briefly before settling.
    dialog->addShowingTransition(
        stage::Spawn::create(stage::FadeIn::create(0.18f),
                             stage::EaseBackOut::create(stage::ScaleTo::create(0.28f, fitted))));
    dialog->addHidingTransition(stage::Spawn::create(stage::FadeOut::create(0.15f),
                                                     stage::ScaleTo::create(0.15f, fitted * 0.9f)));
    return dialog;
}

void ShowcaseDialogsPage::buildShop() {
    shop_ = buildDialog("Cửa hàng chip · Chip shop", kShopFit, {0, 6});
    shopMoney_ = text("", 24, true, kPaleText);
    shopMoney_->setPosition(kDialogSize.width / 2, 198);
    shop_->addChild(shopMoney_);
    shopStatus_ = text("", 17, false, kPaleText);
    shopStatus_->setPosition(kDialogSize.width / 2, 156);
    shop_->addChild(shopStatus_);
    // setStatus writes to shopStatus_, so the label must exist by now.
    setStatus("Xem hết video để nhận " + fullReward() + " chip");

    zo::ButtonEx* watch = button("yellow-button.png", "Xem video " + shortReward(), {190, 58}, 19);
    watch->setPosition(140, 84);
    watch->addClickEventListener([this](stage::Ref*) { watchVideo(); });
    shop_->addChild(watch);
    zo::ButtonEx* more = button("button-blue.png", "Thông báo", {150, 58}, 19);
    more->setPosition(350, 84);
    // The scene is looked up at the click, not at build time, when the page is not yet in one.
    more->addClickEventListener([this](stage::Ref*) { notice_->showOnScene(getScene()); });
    shop_->addChild(more);
}

void ShowcaseDialogsPage::buildNotice() {
    notice_ = buildDialog("Thông báo · Notice", kNoticeFit, {64, -46});
    stage::Label* line = text("Esc đóng hộp thoại trên cùng", 26, false, kPaleText);
    line->setPosition(kDialogSize.width / 2, 200);
    notice_->addChild(line);
    stage::Label* english = text("Esc closes the top dialog", 22, false, kPaleText);
    english->setPosition(kDialogSize.width / 2, 162);
    notice_->addChild(english);

    zo::ButtonEx* ok = button("button-green.png", "Đồng ý", {160, 64}, 24);
    ok->setPosition(140, 80);
    ok->addClickEventListener([this](stage::Ref*) { notice_->hide(); });
    notice_->addChild(ok);
    // Without a disabled picture the button turns grey through the colour matrix.
    zo::ButtonEx* locked = button("button-blue.png", "Đã khóa", {160, 64}, 24);
    locked->setPosition(340, 80);
    locked->setEnabled(false);
    notice_->addChild(locked);
}

// Does nothing while the page is outside a scene. The shop goes first so that the notice ends up
// on top and is the one the back key closes.
void ShowcaseDialogsPage::openDialogs() {
    stage::Scene* scene = getScene();
    if (!scene) {
        return;
    }
    shop_->showOnScene(scene);
    notice_->showOnScene(scene);
}

void ShowcaseDialogsPage::watchVideo() {
    // The video's break is drawn over the table: the dialogs make way for it.
    notice_->hide();
    shop_->hide();
    setStatus("Video…");
    // Set before the request, so that a result delivered during the call still finds it set and
    // clears it.
    videoPlaying_ = true;
    // The callback holds a weak reference, which expires with the page; a shared one would make
    // the check below succeed every time.
    std::weak_ptr<bool> alive = alive_;
    ads_->showRewardedVideo([this, alive](bool completed) {
        // Paid before the page is checked and without using `this`, so a video watched to the end
        // earns its chips even if the page has gone.
        if (completed) {
            MoneyRules::payRewardedVideo();
        }
        if (alive.lock()) {
            onVideoFinished(completed);
        }
    });
}

// Runs after the callback has paid the reward, so refreshMoney already shows the new amount. On
// success the shop stays hidden and its status line is seen at the next opening.
void ShowcaseDialogsPage::onVideoFinished(bool completed) {
    videoPlaying_ = false;
    refreshMoney();
    if (completed) {
        setStatus("Đã nhận " + fullReward() + " chip! · " + shortReward() + " chips");
        return;
    }
    // Nothing was earned: the shop comes back to say so.
    setStatus("Chưa xem hết video · No reward");
    // The page may be outside a scene when the result arrives, and then there is nowhere to show
    // the shop.
    if (stage::Scene* scene = getScene()) {
        shop_->showOnScene(scene);
    }
}

long long ShowcaseDialogsPage::storedMoney() {
    return zo::get<keys::Money>(0u);
}

void ShowcaseDialogsPage::refreshMoney() {
    // Without the sign that shortReward asks for, as this is a balance and not a gain.
    const std::string amount = formatMoney(storedMoney(), false);
    chipCounter_->setString("Chip: " + amount);
    shopMoney_->setString("Chip của bạn · Your chips: " + amount);
}

// Keeps a copy of the text for getStatusText beside the one in the label.
void ShowcaseDialogsPage::setStatus(const std::string& status) {
    statusText_ = status;
    shopStatus_->setString(status);
}

void ShowcaseDialogsPage::onBackButtonPressed() {
    // Heard only when no dialog covers the page: the dialogs' own listeners come first. Leaving
    // while the video plays would take its ads service away before it reports.
    if (videoPlaying_) {
        // The flag is cleared in onVideoFinished, so the back key leaves the page again once a
        // result has come in.
        return;
    }
    stage::Director::getInstance()->replaceScene(tableScene());
}

} // namespace drel
