// The zombie head: a light, lumpy head with dark hollow eyes and a stitched mouth, on a clear
// background. It is drawn in greys so that the image's colour tints it.
#include "content/art/HudIcons.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

namespace content {
namespace {

constexpr int kIconSize = 64;

// How much of the pixel at (x, y) lies inside the ellipse, 0 to 1, with a one-pixel soft edge.
float Inside(float x, float y, float centreX, float centreY, float radiusX, float radiusY) {
    const float dx = (x - centreX) / radiusX;
    const float dy = (y - centreY) / radiusY;
    const float distance = std::sqrt(dx * dx + dy * dy);
    const float edge = 1.0f / std::min(radiusX, radiusY);
    return std::clamp((1.0f - distance) / edge + 0.5f, 0.0f, 1.0f);
}

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Rows run from the bottom, as the picture's pixels do.
engine::Color32 ZombieHeadPixel(int column, int row) {
    const float x = static_cast<float>(column) + 0.5f;
    const float y = static_cast<float>(row) + 0.5f;
    // A head a little wider at the brow, with a lump on the crown.
    const float head = std::max({Inside(x, y, 32.0f, 30.0f, 22.0f, 25.0f), Inside(x, y, 38.0f, 52.0f, 9.0f, 6.0f)});
    if (head <= 0.0f) return engine::Color32(0, 0, 0, 0);
    const float eyes = std::max(Inside(x, y, 23.0f, 36.0f, 6.5f, 7.5f), Inside(x, y, 41.0f, 34.0f, 7.5f, 6.5f));
    const bool mouthRow = y > 14.0f && y < 19.0f && x > 19.0f && x < 45.0f;
    const bool stitch = y > 11.0f && y < 22.0f && (column % 6 == 1) && x > 20.0f && x < 44.0f;
    const float shade = 0.80f + 0.20f * (y / kIconSize);  // lighter towards the crown
    float light = shade * (1.0f - 0.85f * eyes);
    if (mouthRow || stitch) light = 0.18f;
    return engine::Color32(Byte(light), Byte(light), Byte(light), Byte(head));
}

std::shared_ptr<engine::Texture2D> DrawZombieHead() {
    auto picture = std::make_shared<engine::Texture2D>(kIconSize, kIconSize, kZombieIconName);
    for (int row = 0; row < kIconSize; ++row) {
        for (int column = 0; column < kIconSize; ++column) picture->SetPixel32(column, row, ZombieHeadPixel(column, row));
    }
    picture->wrapMode = engine::TextureWrapMode::Clamp;
    return picture;
}

}  // namespace

void RegisterHudIcons() {
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    if (!pictures.Contains(kZombieIconName)) pictures.Register(kZombieIconName, DrawZombieHead());
}

}  // namespace content
