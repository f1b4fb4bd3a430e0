// The marker pictures. Each is a shape with a dark rim, so it reads on light ground and dark
// ground alike; edges are softened by sampling every pixel sixteen times.
#include "content/art/GuideIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

namespace content {
namespace {

constexpr int kIconSize = 64;
constexpr int kSamplesPerSide = 4;
// How far the dark rim reaches beyond a shape, in pixels.
constexpr float kRim = 3.0f;

const engine::Color kRimColor{0.10f, 0.10f, 0.12f, 1.0f};
const engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The colour of one point of a picture (x and y from 0 to 64, y up).
using Shader = std::function<engine::Color(float x, float y)>;

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Averages the samples of one pixel, weighting each colour by its cover.
engine::Color32 SamplePixel(const Shader& shade, int column, int row) {
    engine::Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < kSamplesPerSide; ++i) {
        for (int j = 0; j < kSamplesPerSide; ++j) {
            const float x = static_cast<float>(column) + (static_cast<float>(i) + 0.5f) / kSamplesPerSide;
            const float y = static_cast<float>(row) + (static_cast<float>(j) + 0.5f) / kSamplesPerSide;
            const engine::Color c = shade(x, y);
            sum = engine::Color{sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
    }
    if (sum.a <= 0.0f) return engine::Color32(0, 0, 0, 0);
    const float samples = kSamplesPerSide * kSamplesPerSide;
    return engine::Color32(Byte(sum.r / sum.a), Byte(sum.g / sum.a), Byte(sum.b / sum.a), Byte(sum.a / samples));
}

std::shared_ptr<engine::Texture2D> Draw(const char* name, const Shader& shade) {
    auto picture = std::make_shared<engine::Texture2D>(kIconSize, kIconSize, name);
    for (int row = 0; row < kIconSize; ++row)
        for (int column = 0; column < kIconSize; ++column) picture->SetPixel32(column, row, SamplePixel(shade, column, row));
    picture->wrapMode = engine::TextureWrapMode::Clamp;
    return picture;
}

// A shape grown by `grow` pixels: inside(x, y, grow).
using Shape = std::function<bool(float x, float y, float grow)>;

// White inside the shape, the rim colour just around it, clear elsewhere.
Shader Rimmed(Shape shape, engine::Color inside = engine::Color::white) {
    return [shape = std::move(shape), inside](float x, float y) {
        if (shape(x, y, 0.0f)) return inside;
        return shape(x, y, kRim) ? kRimColor : kClear;
    };
}

// An arrow along v with its tip at v = 4, centred on u = 32: a head 48 wide and a shaft 16 wide.
bool Arrow(float u, float v, float grow) {
    const float across = std::abs(u - 32.0f);
    const float tip = 4.0f - grow;
    const float headBase = 32.0f + grow;
    const bool head = v >= tip && v <= headBase && across <= (v - tip) * (24.0f + grow) / (headBase - tip);
    const bool shaft = v >= headBase - 2.0f && v <= 60.0f + grow && across <= 8.0f + grow;
    return head || shaft;
}

bool Ring(float x, float y, float grow) {
    const float distance = std::hypot(x - 32.0f, y - 32.0f);
    return distance >= 22.0f - grow && distance <= 29.0f + grow;
}

// A five-pointed star, one point up: inside when the point lies within the star's outline at its
// angle (the outline runs straight from each outer point to the inner corners beside it).
bool Star(float x, float y, float grow) {
    constexpr float kOuter = 29.0f;
    constexpr float kInner = 12.0f;
    const float dx = x - 32.0f;
    const float dy = y - 31.0f;
    const float distance = std::hypot(dx, dy);
    const float sector = 2.0f * std::numbers::pi_v<float> / 5.0f;
    // The angle from the nearest outer point, folded into 0 .. half a sector.
    float angle = std::atan2(dx, dy);
    angle = std::fmod(std::abs(angle) + sector / 2.0f, sector) - sector / 2.0f;
    angle = std::abs(angle);
    // The outline between the outer point (angle 0) and the inner corner (half a sector).
    const float px = kOuter, py = 0.0f;
    const float qx = kInner * std::cos(sector / 2.0f), qy = kInner * std::sin(sector / 2.0f);
    const float sx = distance * std::cos(angle), sy = distance * std::sin(angle);
    // Signed distance of the sample from the outline, positive outside.
    const float ex = qx - px, ey = qy - py;
    const float outside = ((sx - px) * ey - (sy - py) * ex) / std::hypot(ex, ey);
    return -outside >= -grow;
}

// The barrier: a board of red and white stripes on two grey posts.
engine::Color Barrier(float x, float y) {
    const auto board = [](float bx, float by, float grow) {
        return bx >= 4.0f - grow && bx <= 60.0f + grow && by >= 30.0f - grow && by <= 52.0f + grow;
    };
    const auto post = [](float bx, float by, float grow) {
        const bool leftPost = bx >= 12.0f - grow && bx <= 19.0f + grow;
        const bool rightPost = bx >= 45.0f - grow && bx <= 52.0f + grow;
        return (leftPost || rightPost) && by >= 4.0f - grow && by <= 32.0f;
    };
    if (board(x, y, 0.0f)) {
        const bool red = static_cast<int>(std::floor((x + y) / 9.0f)) % 2 == 0;
        return red ? engine::Color{0.85f, 0.12f, 0.10f, 1.0f} : engine::Color::white;
    }
    if (post(x, y, 0.0f)) return engine::Color{0.65f, 0.66f, 0.70f, 1.0f};
    return board(x, y, kRim) || post(x, y, kRim) ? kRimColor : kClear;
}

struct Picture {
    const char* name;
    Shader shade;
};

std::array<Picture, 5> Pictures() {
    return {{
        {kCoreArrowIconName, Rimmed([](float x, float y, float grow) { return Arrow(x, y, grow); })},
        {kSpawnRingIconName, Rimmed(Ring)},
        {kBonusStarIconName, Rimmed(Star)},
        {kBarrierIconName, Barrier},
        // The arrow turned to point left.
        {kPointerIconName, Rimmed([](float x, float y, float grow) { return Arrow(y, x, grow); })},
    }};
}

}  // namespace

void RegisterGuideIcons() {
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    for (const Picture& picture : Pictures())
        if (!pictures.Contains(picture.name)) pictures.Register(picture.name, Draw(picture.name, picture.shade));
}

}  // namespace content
