// Collecting the frame's draw items.
#include "engine/render/RenderScene.h"

#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/Renderer.h"

namespace engine {

void RenderScene::Add(Renderer* renderer) {
    if (renderer->registered_) return;
    renderer->registered_ = true;
    renderer->sceneSlot_ = renderers_.size();
    renderers_.push_back(renderer);
}

void RenderScene::Remove(Renderer* renderer) {
    if (!renderer->registered_) return;
    // The last entry takes the leaving one's slot; the draw order comes from sorting, not from here.
    Renderer* last = renderers_.back();
    renderers_[renderer->sceneSlot_] = last;
    last->sceneSlot_ = renderer->sceneSlot_;
    renderers_.pop_back();
    renderer->registered_ = false;
}

void RenderScene::Build(const RenderView& view, DrawList& out) {
    out.Clear();
    for (Renderer* renderer : renderers_) renderer->visible_ = renderer->Gather(view, out);
    out.Sort();
}

}  // namespace engine
