/*
 * Runs a scene change from inside a third scene. onEnter starts the incoming scene and a curtain
 * whose actions call swapScenes halfway and finish at the end, while visit draws the scene
 * showingIncoming_ selects. finished_ lets the closing steps run once, whether they come through
 * finish or onExit.
 */
#include "platform/stage/TransitionFade.hpp"

#include "platform/stage/Director.hpp"
#include "platform/stage/InstantActions.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/LayerColor.hpp"
#include "platform/stage/Log.hpp"

namespace stage {

TransitionFade* TransitionFade::create(float duration, Scene* incoming, const Color3B& color) {
    if (!incoming) {
        STAGE_LOG_ERROR();
        return nullptr;
    }
    auto* transition = new TransitionFade();
    transition->autorelease();
    transition->init();
    transition->duration_ = duration;
    transition->in_ = incoming;
    transition->out_ = Director::getInstance()->getRunningScene();
    transition->color_ = color;
    return transition;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (out_ && out_ != in_)
        out_->onExitTransitionDidStart();
    in_->onEnter();
    // With no outgoing scene the incoming one shows from the start.
    showingIncoming_ = out_ == nullptr;
    curtain_ = LayerColor::create(Color4B{color_, 0});
    addChild(curtain_);
    // A duration of 0.5 swaps the scenes after 0.25 seconds, when the curtain is fully opaque.
    const float half = duration_ / 2;
    curtain_->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this] { swapScenes(); }),
                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

void TransitionFade::swapScenes() {
    showingIncoming_ = true;
}

void TransitionFade::finish() {
    if (finished_)
        return;
    finished_ = true;
    showingIncoming_ = true;
    // An early finish must stop the sequence, whose callbacks hold a bare `this`.
    if (curtain_)
        curtain_->stopAllActions();
    // A scene that replaces itself must not be exited, as it goes on running.
    if (out_ && out_ != in_ && out_->isRunning()) {
        out_->onExit();
        out_->cleanup();
    }
    out_ = nullptr;
    Director::getInstance()->finishTransition(in_.get());
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (!finished_) {
        // Left without finishing (e.g. the director ended): the incoming scene leaves too.
        finished_ = true;
        if (out_ && out_->isRunning())
            out_->onExit();
        if (in_->isRunning())
            in_->onExit();
    }
}

void TransitionFade::visit(RenderFrame& frame, const AffineTransform& parentToWorld) {
    // The two scenes are not children of the transition, so the chosen one is visited here, ahead
    // of the curtain.
    Scene* shown = showingIncoming_ ? in_.get() : out_.get();
    if (shown)
        shown->visit(frame, parentToWorld);
    Node::visit(frame, parentToWorld);
}

} // namespace stage
