/*
 * Turns up to three rings, each with its own easing. The nodes are stored by name first, and the
 * first entry into a scene then starts whichever were found.
 */
#include "Classes/common/Circle.hpp"

#include "Classes/common/Decoration.hpp"

#include "platform/stage/ActionEase.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/RefPtr.hpp"

namespace drel {

bool Circle::onAssignMember(const std::string& memberName, stage::Node* node) {
    static const char* const names[] = {"circle01", "circle02", "circle03"};
    for (std::size_t i = 0; i < circles_.size(); ++i) {
        if (memberName == names[i]) {
            circles_[i] = node;
            return true;
        }
    }
    return false;
}

void Circle::onEnter() {
    Node::onEnter();
    // A node can enter a scene more than once; the flag keeps a second set of turns from running
    // on top of the first.
    if (!started_) {
        started_ = true;
        startTurning();
    }
}

void Circle::startTurning() {
    for (std::size_t i = 0; i < circles_.size(); ++i) {
        stage::Node* circle = circles_[i];
        if (!circle) {
            continue;
        }
        stage::ActionInterval* turn = stage::RotateBy::create(kTurnSeconds, -360);
        stage::ActionInterval* eased = nullptr;
        switch (i) {
        case 0:
            eased = stage::EaseBackIn::create(turn);
            break;
        case 1:
            eased = stage::EaseElasticOut::create(turn, 0.3f);
            break;
        default:
            eased = stage::EaseSineIn::create(turn);
            break;
        }
        // The delay stands outside the repeated part, so it staggers only the start: none for the
        // first ring, then one and two times kStagger. A whole turn ends at the starting angle.
        circle->runAction(
            stage::Sequence::create(stage::DelayTime::create(kStagger * static_cast<float>(i)),
                                    Decoration::settling(stage::Sequence::create(
                                        eased, stage::DelayTime::create(kPauseSeconds)))));
    }
}

} // namespace drel
