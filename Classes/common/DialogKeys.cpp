#include "Classes/common/DialogKeys.hpp"

#include "Classes/common/FocusRing.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogComponent.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/ui/Button.hpp"

#include <algorithm>
#include <cmath>

namespace drel {
namespace {

// Walks the tree depth first and looks below buttons too. The starting node itself is not tested,
// and hidden buttons are not left out here.
void collectButtons(stage::Node* node, std::vector<stage::ui::Widget*>& out) {
    for (stage::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<stage::ui::Button*>(child)) {
            out.push_back(button);
        }
        collectButtons(child, out);
    }
}

// Buttons can have different parents and anchors, so their own positions do not compare; world
// centres do.
stage::Vec2 worldCentre(const stage::Node* node) {
    const stage::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Holds the listener while it is in a running scene. The listener has a fixed priority: a
// dialog pauses the listeners of the scene underneath, and these keys must reach it first.
class DialogKeysNode : public stage::Node {
  public:
    static constexpr int kPriority = -100;
    static constexpr float kWatchSeconds = 0.2f;
    static constexpr const char* kWatchKey = "dialog-keys-watch";
    STAGE_CREATE_FUNC(DialogKeysNode)

    bool init() override {
        if (!stage::Node::init()) {
            return false;
        }
        // Not paused by the dialogs it serves: the ring follows them while they show.
        addComponent(zo::dialog::DialogComponent::create());
        return true;
    }

    void onEnter() override {
        stage::Node::onEnter();
        listener_ = stage::EventListenerKeyboard::create();
        listener_->onKeyPressed = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
            if (keys_.handle(code)) {
                event->stopPropagation();
            }
        };
        getEventDispatcher().addEventListenerWithFixedPriority(listener_.get(), kPriority);
        keys_.setSceneButtons(sceneButtons_ ? getParent() : nullptr);
        wake();
    }

    // Follows the top dialog: at once, then a few times a second while one shows (a button it
    // enables later gets the ring), and not at all while none does, so an idle lobby sleeps.
    void wake() {
        keys_.watch();
        if (isScheduled(kWatchKey)) {
            return;
        }
        schedule(
            [this](float) {
                keys_.watch();
                if (zo::dialog::DialogManager::getInstance().getTopDialog() == nullptr) {
                    unschedule(kWatchKey);
                }
            },
            kWatchSeconds, kWatchKey);
    }
    void setSceneButtons(bool enabled) { sceneButtons_ = enabled; }

    void onExit() override {
        unschedule(kWatchKey);
        keys_.setSceneButtons(nullptr);
        if (listener_) {
            getEventDispatcher().removeEventListener(listener_.get());
            listener_ = nullptr;
        }
        stage::Node::onExit();
    }

  protected:
    DialogKeysNode() = default;

  private:
    DialogKeys keys_;
    stage::RefPtr<stage::EventListenerKeyboard> listener_;
    bool sceneButtons_ = false;
};

} // namespace

void DialogKeys::attachTo(stage::Node* scene, bool sceneButtons) {
    if (scene == nullptr || scene->getChildByName(kNodeName) != nullptr) {
        return;
    }
    auto* node = DialogKeysNode::create();
    node->setName(kNodeName);
    node->setSceneButtons(sceneButtons);
    scene->addChild(node);
}

void DialogKeys::dialogEntered(stage::Node* dialog) {
    stage::Scene* scene = dialog != nullptr ? dialog->getScene() : nullptr;
    if (auto* keys =
            scene ? dynamic_cast<DialogKeysNode*>(scene->getChildByName(kNodeName)) : nullptr) {
        keys->wake();
    }
}

std::vector<stage::ui::Widget*> DialogKeys::buttonsOf(stage::Node* dialog) {
    std::vector<stage::ui::Widget*> buttons;
    if (dialog == nullptr) {
        return buttons;
    }
    collectButtons(dialog, buttons);
    // Centres at heights 100 and 95 share a row, so x decides; at 100 and 60 the higher one comes
    // first.
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const stage::ui::Widget* a, const stage::ui::Widget* b) {
                         const stage::Vec2 pa = worldCentre(a);
                         const stage::Vec2 pb = worldCentre(b);
                         // Buttons on one row differ by less than half a button's height.
                         if (std::abs(pa.y - pb.y) > 12.0f) {
                             return pa.y > pb.y;
                         }
                         return pa.x < pb.x;
                     });
    return buttons;
}

void DialogKeys::follow(zo::dialog::Dialog* dialog) {
    if (dialog_.get() != dialog) {
        ring(nullptr);
        focus_ = ButtonFocus();
        chosen_ = false;
        dialog_ = dialog;
    }
    focus_.setButtons(buttonsOf(dialog));
    focus_.setPreferred(dialog != nullptr ? dialog->getMainButton() : nullptr);
}

void DialogKeys::ring(stage::ui::Widget* widget) {
    if (ringed_.get() == widget) {
        return;
    }
    FocusRing::detach(ringed_.get());
    ringed_ = widget;
    FocusRing::attach(widget);
}

zo::dialog::Dialog* DialogKeys::runningTop() const {
    zo::dialog::Dialog* top = zo::dialog::DialogManager::getInstance().getTopDialog();
    return top != nullptr && top->isRunning() ? top : nullptr;
}

void DialogKeys::watch() {
    zo::dialog::Dialog* top = runningTop();
    follow(top);
    if (top == nullptr) {
        // The ring on a scene button stays while that button can be pressed.
        if (ringed_ && !ButtonFocus::isUsable(ringed_.get())) {
            ring(nullptr);
        }
        return;
    }
    // Until the player picks with Tab, the ring follows the main button as it becomes usable;
    // after that it stays where it was put while that button can still be pressed.
    stage::ui::Widget* target = chosen_ ? focus_.target() : nullptr;
    if (target == nullptr) {
        chosen_ = false;
        focus_.focusOn(nullptr);
        target = ButtonFocus::isUsable(top->getMainButton()) ? top->getMainButton() : nullptr;
        if (target == nullptr) {
            target = focus_.target();
        }
    }
    focus_.focusOn(target);
    ring(target);
}

// No dialog shows: Tab walks the scene's buttons in reading order, and Enter presses the one
// that wears the ring (before any Tab the keys stay the scene's).
bool DialogKeys::handleScene(KeyboardCommand command) {
    if (scene_ == nullptr || !scene_->isRunning()) {
        return false;
    }
    stage::ui::Widget* ringed = ringed_.get();
    sceneFocus_.setButtons(buttonsOf(scene_));
    sceneFocus_.focusOn(ringed);
    if (command == KeyboardCommand::NextButton) {
        ring(sceneFocus_.next());
        return ringed_ != nullptr;
    }
    if (sceneFocus_.focused() == nullptr) {
        return false;
    }
    sceneFocus_.press();
    return true;
}

bool DialogKeys::handle(stage::EventKeyboard::KeyCode code) {
    const KeyboardCommand command = commandForKey(code);
    if (command != KeyboardCommand::NextButton && command != KeyboardCommand::Press) {
        return false;
    }
    zo::dialog::Dialog* top = runningTop();
    if (top == nullptr) {
        follow(nullptr);
        return handleScene(command);
    }
    watch();
    if (command == KeyboardCommand::NextButton) {
        chosen_ = true;
        ring(focus_.next());
        return true;
    }
    // The keys belong to the dialog while it shows, pressed or not.
    focus_.press();
    return true;
}

} // namespace drel
