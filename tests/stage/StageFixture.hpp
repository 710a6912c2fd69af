#pragma once

#include "platform/stage/Director.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/Scene.hpp"

#include <gtest/gtest.h>

namespace stage::testing {

// A clean director with a headless renderer and a running scene for every test.
class StageFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        director = Director::getInstance();
        director->reset();
        auto renderer = std::make_unique<NullRenderer>();
        renderer->setKeepLastFrame(true);
        nullRenderer = renderer.get();
        director->setRenderer(std::move(renderer));
        scene = Scene::create();
        director->runWithScene(scene);
    }

    void TearDown() override {
        scene = nullptr;
        director->reset();
        ReleasePool::getInstance().drain();
    }

    // Advances the frame loop by `frames` frames of `dt` seconds.
    void advance(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            director->mainLoop(dt);
    }

    Director* director = nullptr;
    NullRenderer* nullRenderer = nullptr;
    RefPtr<Scene> scene;
};

} // namespace stage::testing
