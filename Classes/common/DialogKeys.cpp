/*
 * Routes Tab and Enter to the dialog on top. A hidden node added to the scene owns a keyboard
 * listener and a DialogKeys; each key press goes through handle, which finds the top dialog, lets
 * follow bring the button list up to date and then moves the ring or presses. A key that handle
 * takes stops there, and others travel on to the scene.
 */
#include "Classes/common/DialogKeys.hpp"

#include "Classes/common/FocusRing.hpp"
#include "libraries/zo-library/Classes/dialog/Dialog.hpp"
#include "libraries/zo-library/Classes/dialog/DialogManager.hpp"
#include "platform/stage/EventDispatcher.hpp"
#include "platform/stage/EventListenerKeyboard.hpp"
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
    STAGE_CREATE_FUNC(DialogKeysNode)

    void onEnter() override {
        stage::Node::onEnter();
        listener_ = stage::EventListenerKeyboard::create();
        listener_->onKeyPressed = [this](stage::EventKeyboard::KeyCode code, stage::Event* event) {
            if (keys_.handle(code)) {
                event->stopPropagation();
            }
        };
        getEventDispatcher().addEventListenerWithFixedPriority(listener_.get(), kPriority);
    }

    void onExit() override {
        // The listener captures this and has a fixed priority, so it has to be removed by hand
        // before the node goes; onEnter makes a new one.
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
};

} // namespace

void DialogKeys::attachTo(stage::Node* scene) {
    // The node's name marks a scene that already has the keys, so a second call adds nothing.
    if (scene == nullptr || scene->getChildByName(kNodeName) != nullptr) {
        return;
    }
    auto* node = DialogKeysNode::create();
    node->setName(kNodeName);
    scene->addChild(node);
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
    // Another dialog, or none, takes the ring off the old button and starts a fresh focus; the
    // same dialog keeps its place.
    if (dialog_.get() != dialog) {
        FocusRing::detach(ringed_.get());
        ringed_ = nullptr;
        focus_ = ButtonFocus();
        dialog_ = dialog;
    }
    // Rebuilt at each handled key, so buttons added or moved since the last one are counted.
    focus_.setButtons(buttonsOf(dialog));
}

bool DialogKeys::handle(stage::EventKeyboard::KeyCode code) {
    const KeyboardCommand command = commandForKey(code);
    if (command != KeyboardCommand::NextButton && command != KeyboardCommand::Press) {
        return false;
    }
    zo::dialog::Dialog* top = zo::dialog::DialogManager::getInstance().getTopDialog();
    if (top == nullptr || !top->isRunning()) {
        follow(nullptr);
        return false;
    }
    follow(top);
    if (command == KeyboardCommand::NextButton) {
        // FocusRing ignores null, so the first Tab, with nothing ringed yet, needs no special
        // case.
        FocusRing::detach(ringed_.get());
        ringed_ = focus_.next();
        FocusRing::attach(ringed_.get());
        return true;
    }
    // The keys belong to the dialog while it shows, pressed or not.
    focus_.press();
    return true;
}

} // namespace drel
