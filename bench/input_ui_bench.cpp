// Input and interface costs per frame: a frame with two fingers dragging over a HUD of 100
// buttons and a tap every eighth frame (with its heap allocations counted once warm), and the
// raycast that finds the top-most widget under a point among 200.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/AllocationCounter.h"

namespace {

// A grid of buttons with labels under one canvas; returns how many clicks were heard.
struct Hud {
    // Declared first with its own initialiser, so the engine exists before the constructor body
    // creates objects in it.
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    int clicks = 0;

    // Splits a 1280 x 720 area into equal cells, each button 4 units smaller than its cell both
    // ways. Ten by ten gives cells of 128 x 72 and buttons of 124 x 68, so some points fall in the
    // gaps between buttons.
    explicit Hud(int columns, int rows) {
        auto* canvas = engine::GameObject::Create("HUD")->AddComponent<engine::Canvas>();
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                engine::GameObject* object =
                    engine::GameObject::Create("Button " + std::to_string(row * columns + column), &canvas->transform());
                auto* rect = object->AddComponent<engine::RectTransform>();
                // With both anchors and the pivot at (0, 0), anchoredPosition is the offset from
                // the parent's corner to the button's own corner: column 3 of 10 starts at x =
                // 384.
                rect->anchorMin = rect->anchorMax = {0, 0};
                rect->pivot = {0, 0};
                rect->anchoredPosition = {column * 1280.0f / columns, row * 720.0f / rows};
                rect->sizeDelta = {1280.0f / columns - 4.0f, 720.0f / rows - 4.0f};
                object->AddComponent<engine::Image>();
                // The listener keeps `this`, so a Hud has to stay where it was built; moving it
                // would leave the buttons counting into the old object.
                object->AddComponent<engine::Button>()->onClick.AddListener([this] { ++clicks; });
                engine::GameObject* label = engine::GameObject::Create("Label", &object->transform());
                label->AddComponent<engine::RectTransform>();
                label->AddComponent<engine::Text>()->text = "Buy";
            }
        }
    }
};

// Queues one frame of input, to be called before the engine's Frame. Finger 5 slides from x = 200
// up to 799 while finger 6 slides from 900 down to 301, and both jump back every 600 frames. Both
// fingers must already be down.
void FeedFrame(int frame) {
    engine::InputFeed& feed = engine::InputFeed::Current();
    const float x = static_cast<float>(frame % 600);
    if (frame % 8 == 0) feed.Tap({100.0f + x, 300.0f});
    feed.FingerMove(5, {200.0f + x, 200.0f});
    feed.FingerMove(6, {900.0f - x, 500.0f});
}

void BM_InputAndUiFrame(benchmark::State& state) {
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    Hud hud(10, 10);
    // The fingers go down where FeedFrame puts them at frame 0, so the drag starts without a jump.
    engine::InputFeed::Current().FingerDown(5, {200, 200});
    engine::InputFeed::Current().FingerDown(6, {900, 500});
    int frame = 0;
    for (; frame < 64; ++frame) {  // warm: buffers grown
        FeedFrame(frame);
        hud.engine->Frame(1.0f / 30.0f);
    }
    const auto before = testsupport::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        // `frame` carries on from 64, so the drag and the tap rhythm continue unbroken from the
        // warm-up.
        FeedFrame(frame++);
        hud.engine->Frame(1.0f / 30.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(frames);
    // Includes the clicks heard during the warm-up, which taps eight times, at frames 0, 8 and so
    // on to 56.
    state.counters["clicks"] = hud.clicks;
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}
BENCHMARK(BM_InputAndUiFrame);

void BM_RaycastTopmost(benchmark::State& state) {
    Hud hud(20, 10);
    hud.engine->Frame(1.0f / 30.0f);
    const engine::EventSystem& events = engine::EventSystem::current();
    int i = 0;
    const auto before = testsupport::AllocationCount();
    for (auto _ : state) {
        // Steps of 37 and 53, wrapped at the screen size, scatter the points over the whole area
        // in the same order each run: (0, 0), (37, 53), (74, 106). Successive raycasts therefore
        // do not keep hitting one button.
        const engine::Vector2 point(static_cast<float>((i * 37) % 1280), static_cast<float>((i * 53) % 720));
        benchmark::DoNotOptimize(events.RaycastTopmost(point));
        ++i;
    }
    state.counters["allocs_per_raycast"] =
        static_cast<double>(testsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastTopmost);

}  // namespace
