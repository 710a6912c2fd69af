#pragma once

#include "platform/stage/Director.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/ResolutionPolicy.hpp"
#include "platform/stage/Scene.hpp"

#include <memory>

namespace stage::testing {

/// The headless director every stage test starts from: reset, drawing nothing (the renderer
/// keeps its last frame for the tests that read it back), a window of the given pixels over the
/// 480 x 320 design, and a new scene running. The renderer stays the director's.
struct HeadlessStage {
    static constexpr Size kDesktopWindow{960, 640};

    explicit HeadlessStage(Size window = kDesktopWindow) {
        director->reset();
        auto null = std::make_unique<NullRenderer>();
        null->setKeepLastFrame(true);
        renderer = null.get();
        director->setRenderer(std::move(null));
        director->setFrameSize(window);
        director->setDesignResolutionSize(480, 320, ResolutionPolicy::FIXED_HEIGHT);
        scene = Scene::create();
        director->runWithScene(scene);
    }

    Director* director = Director::getInstance();
    NullRenderer* renderer = nullptr;
    RefPtr<Scene> scene;
};

} // namespace stage::testing
