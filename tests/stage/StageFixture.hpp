#pragma once

#include "platform/stage/Director.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/Scene.hpp"
#include "tests/stage/HeadlessStage.hpp"

#include <gtest/gtest.h>

namespace stage::testing {

/// The headless stage (HeadlessStage) for every test, at the desktop's default window.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const HeadlessStage stage;
        director = stage.director;
        nullRenderer = stage.renderer;
        scene = stage.scene;
    }

    void TearDown() override {
        scene = nullptr;
        director->reset();
        ReleasePool::getInstance().drain();
    }

    /// Advances the frame loop by `frames` frames of `dt` seconds.
    void advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director->mainLoop(dt);
    }

    Director* director = nullptr;
    NullRenderer* nullRenderer = nullptr;
    RefPtr<Scene> scene;
};

} // namespace stage::testing
