// Engine frame cost: a table of card sprites visited, batched and submitted headless.
#include "bench/AllocationCounter.hpp"
#include "platform/stage/Director.hpp"
#include "platform/stage/IntervalActions.hpp"
#include "platform/stage/NullRenderer.hpp"
#include "platform/stage/Scene.hpp"
#include "platform/stage/Sprite.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace stage;

// Builds a scene of `cards` card sprites, each inside the three wrapper nodes the table uses
// (cascading colour and opacity), fanned out and rotated.
RefPtr<Scene> buildTable(int cards) {
    Director* director = Director::getInstance();
    // The director is one shared instance and the benchmark library may call a benchmark function
    // several times, so every build starts from a reset director with a fresh renderer.
    director->reset();
    director->setRenderer(std::make_unique<NullRenderer>());
    RefPtr<Scene> scene(Scene::create());
    director->runWithScene(scene);
    Texture2D* sheet = Texture2D::createWithSize(1024, 1024);
    for (int i = 0; i < cards; ++i) {
        // Faces form a grid of 13 columns and 4 rows, repeating after 52 cards. Card 15 takes
        // column 2 and row 1, so its rectangle starts at (140, 100). The farthest edges, 910 and
        // 400, stay inside the 1024 sheet.
        SpriteFrame* face =
            SpriteFrame::create(sheet, {float(i % 13) * 70, float(i / 13 % 4) * 100, 70, 100});
        Node* wrapper = Node::create();
        Node* middle = Node::create();
        Node* inner = Node::create();
        for (Node* n : {wrapper, middle, inner}) {
            n->setCascadeColorEnabled(true);
            n->setCascadeOpacityEnabled(true);
        }
        middle->setContentSize({70, 100});
        middle->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        inner->setPosition(35, 50);
        inner->addChild(Sprite::createWithSpriteFrame(face));
        middle->addChild(inner);
        wrapper->addChild(middle);
        // Twenty cards to a row: card 47 is column 7 of row 2, at (180, 110), and its rotation is
        // 47 % 9 * 4 - 16 = -8.
        wrapper->setPosition(40 + float(i % 20) * 20, 60 + float(i / 20) * 25);
        wrapper->setRotation(float(i % 9) * 4 - 16);
        wrapper->setScale(0.6f);
        // Neighbouring cards get different z orders, so the draw order differs from the order of
        // insertion.
        scene->addChild(wrapper, i % 7);
    }
    return scene;
}

void BM_DrawCardTable(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildTable(cards);
    Director* director = Director::getInstance();
    director->drawScene(); // the frame's buffers reach their size once
    // Opened after the setup and the first frame, so neither counts towards the allocations per
    // frame.
    drel::bench::AllocationScope allocations;
    for (auto _ : state) {
        director->drawScene();
        benchmark::DoNotOptimize(director->getLastFrame().vertices.data());
    }
    state.counters["allocs_per_frame"] = double(allocations.count()) / double(state.iterations());
    state.counters["sprites"] = cards;
    state.counters["commands"] = static_cast<double>(director->getLastFrame().commands.size());
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // The local reference goes first, so it cannot keep the scene alive past the reset.
    scene = nullptr;
    director->reset();
}
BENCHMARK(BM_DrawCardTable)->Arg(200)->Unit(benchmark::kMicrosecond);

// A whole frame: every card moving and fading, then drawn.
void BM_FrameWithMovingCards(benchmark::State& state) {
    const int cards = static_cast<int>(state.range(0));
    RefPtr<Scene> scene = buildTable(cards);
    Director* director = Director::getInstance();
    // The two moves cancel out, so cards do not drift however many iterations run. One cycle lasts
    // 0.35 + 0.2 + 0.35 + 0.2 = 1.1 seconds, about 66 steps of 1/60.
    for (Node* wrapper : scene->getChildren())
        wrapper->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.35f, {10, 5}), FadeTo::create(0.2f, 120),
                             MoveBy::create(0.35f, {-10, -5}), FadeTo::create(0.2f, 255))));
    director->mainLoop(1.f / 60);
    drel::bench::AllocationScope allocations;
    // The fixed step ties the animation to the iteration count, not to the speed of the machine.
    for (auto _ : state)
        director->mainLoop(1.f / 60);
    state.counters["allocs_per_frame"] = double(allocations.count()) / double(state.iterations());
    state.counters["frames_per_second"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    scene = nullptr;
    director->reset();
}
BENCHMARK(BM_FrameWithMovingCards)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
