// The renderers that are switched on in the loaded scenes, and the walk over them that the window
// backend makes each frame: RenderScene::Build fills a DrawList with what the view can see, in a
// fixed order (see DrawList). One per engine: Engine::Current().Service<RenderScene>(); renderers
// join it while they are enabled on an active object.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class DrawList;
class Renderer;
class RenderView;

class RenderScene {
public:
    // Clears the list and fills it with the visible renderers' items, sorted. Sets each
    // renderer's isVisible(). Allocates nothing once the list has grown to the scene's size.
    void Build(const RenderView& view, DrawList& out);

    std::size_t rendererCount() const { return renderers_.size(); }

private:
    friend class Renderer;
    void Add(Renderer* renderer);
    void Remove(Renderer* renderer);

    std::vector<Renderer*> renderers_;
};

}  // namespace engine
