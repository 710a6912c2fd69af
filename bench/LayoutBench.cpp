// Layout reading and text layout cost: a lobby-sized layout read from memory, and wrapped labels.
#include "platform/stage/Director.hpp"
#include "platform/stage/Label.hpp"
#include "platform/stage/Ref.hpp"
#include "platform/stage/SpriteFrameCache.hpp"
#include "platform/stage/layout/LayoutReader.hpp"
#include "platform/stage/layout/SelectorResolver.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace stage;

// A root with `rows` containers, each holding a button with a title, a text and a sprite.
std::string lobbyLayout(int rows) {
    std::string children;
    // Each row adds four nodes: the container and its three children. Rows sit 5 apart from 10
    // upward, so the last of 60 is at 305, still inside the root's height of 320. The comma goes
    // before each row but the first, which keeps the JSON valid for any row count; with no rows
    // the list is empty.
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        children += std::string(i ? "," : "") + R"({"class": "Widget", "name": "row)" + n +
                    R"(", "properties": {"position": [240, )" + std::to_string(10 + i * 5) +
                    R"(], "contentSize": [400, 40]}, "children": [
            {"class": "Button", "name": "level)" +
                    n + R"(Button", "callback": "onLevel)" + n +
                    R"(ButtonPressed", "properties": {"normalSpriteFrame": "btn.png",
              "pressedActionEnabled": true, "zoomScale": -0.1, "titleText": "Cược )" +
                    n +
                    R"(K"}},
            {"class": "Text", "name": "level)" +
                    n + R"(Label", "properties": {"text": "50.000 ♦",
              "fontSize": 14, "textColor": [250, 211, 147]}},
            {"class": "Sprite", "properties": {"spriteFrame": "btn.png", "scale": 0.5}}]})";
    }
    return R"({"version": 1, "root": {"class": "Widget", "properties": {"contentSize": [480, 320]},
        "children": [)" +
           children + "]}}";
}

// Answers every selector, as a screen would.
class Screen : public Ref, public SelectorResolver {
  public:
    // The name and node are ignored and the handler does nothing, so the generated onLevel names
    // need no matching methods.
    ui::Widget::ccWidgetClickCallback onResolveClickSelector(const std::string&, Node*) override {
        return [](Ref*) {};
    }
};

void BM_ReadLayout(benchmark::State& state) {
    Director::getInstance()->setContentScaleFactor(4);
    // The document names btn.png for both buttons and sprites, so the frame is registered before
    // the first read.
    SpriteFrameCache::getInstance().addSpriteFrame(
        SpriteFrame::create(Texture2D::createWithSize(1024, 1024), Rect(0, 0, 400, 160)),
        "btn.png");
    // Built once before the loop, so the timing covers reading the text and not composing it.
    const std::string document = lobbyLayout(static_cast<int>(state.range(0)));
    LayoutReader reader;
    Screen screen;
    for (auto _ : state) {
        RefPtr<Node> root = reader.readNodeGraphFromString(document, "lobby.json", &screen);
        benchmark::DoNotOptimize(root.get());
        // Draining here counts the pool's work in the timing and keeps its contents from piling up
        // over the run. The RefPtr still holds the root at this point and lets go at the end of
        // the pass.
        ReleasePool::getInstance().drain();
    }
    // One root plus four nodes per row: 49 nodes for 12 rows and 241 for 60.
    state.counters["nodes_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (1 + state.range(0) * 4),
                           benchmark::Counter::kIsRate);
    // The cache is shared and the library may call this function several times, so each call
    // clears the frames it added.
    SpriteFrameCache::getInstance().removeSpriteFrames();
}
BENCHMARK(BM_ReadLayout)->Arg(12)->Arg(60);

void BM_WrapLabel(benchmark::State& state) {
    Director::getInstance()->setContentScaleFactor(4);
    const std::string text =
        "Người chơi có thể ăn bài của người đánh trước, hạ phỏm khi đủ bốn lượt đánh và gửi bài "
        "vào phỏm của người khác; ai ít điểm nhất sẽ thắng ván ♠ ♣ ♦ ♥.";
    for (auto _ : state) {
        RefPtr<Label> label = Label::createWithTTF(text, "", 14, Size(200, 0));
        // Reading the size inside the loop means that any layout put off until it is asked for is
        // timed as well.
        benchmark::DoNotOptimize(label->getContentSize());
        ReleasePool::getInstance().drain();
    }
    state.counters["labels_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WrapLabel);

} // namespace
