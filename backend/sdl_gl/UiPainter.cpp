// The interface on OpenGL: the canvases go into one Dear ImGui draw list (shapes and letters
// from one font atlas, so most of a frame is one draw call), which one small shader draws.
#include "backend/sdl_gl/UiPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <cstdint>

#include "backend/sdl_gl/UiCanvasPainter.h"
#include "backend/sdl_gl/UiDrawListRenderer.h"
#include "backend/sdl_gl/UiFontAtlas.h"
#include "backend/sdl_gl/UiTextureCache.h"
#include "engine/core/Screen.h"

namespace backend {

struct UiPainter::State {
    UiFontAtlas fonts;
    UiTextureCache textures;
    UiDrawListRenderer renderer;
    ImDrawListSharedData shared;
    ImDrawList list{&shared};
    UiCanvasPainter canvases{fonts, textures};
    bool ready = false;
};

UiPainter::UiPainter() : state_(std::make_unique<State>()) {}
UiPainter::~UiPainter() = default;

bool UiPainter::Initialise() {
    State& s = *state_;
    if (s.ready) return true;
    if (!s.fonts.Build() || !s.renderer.Initialise()) return false;
    s.shared.Font = s.fonts.FaceFor(0.0f);
    s.shared.FontSize = s.shared.Font->FontSize;
    s.shared.TexUvWhitePixel = s.fonts.atlas().TexUvWhitePixel;
    s.shared.TexUvLines = s.fonts.atlas().TexUvLines;
    s.shared.SetCircleTessellationMaxError(0.3f);
    // Smooth edges on slanted fills (dials); lists longer than 16-bit indices reach restart at an offset.
    s.shared.InitialFlags = ImDrawListFlags_AntiAliasedFill | ImDrawListFlags_AllowVtxOffset;
    s.ready = true;
    return true;
}

void UiPainter::Draw(int width, int height, DrawStats& stats) {
    State& s = *state_;
    if (!s.ready || width <= 0 || height <= 0) return;
    const auto started = std::chrono::steady_clock::now();
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    if (!(screenWidth > 0.0f && screenHeight > 0.0f)) return;

    s.shared.ClipRectFullscreen = ImVec4(0.0f, 0.0f, screenWidth, screenHeight);
    s.list._ResetForNewFrame();
    s.list.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(s.fonts.texture())));
    s.list.PushClipRectFullScreen();
    s.canvases.Paint(s.list);
    s.list._PopUnusedDrawCmd();
    s.renderer.Render(s.list, screenWidth, screenHeight, width, height, stats);
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
    stats.drawMilliseconds += spent.count();
}

int UiPainter::pictureUploads() const { return state_->textures.uploads(); }

}  // namespace backend
