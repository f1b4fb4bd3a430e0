// The turrets from above, each on the same stone plinth with its own head: two barrels for the
// machine gun, a long lens tube for the laser, four barrels for the quad gun, a pod of rocket
// tubes, and a frost dome with its crystal for the slow turret. And the padlock.
#include "content/art/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

namespace content {
namespace {

using engine::Color;

// The turret painters below give their coordinates in pixels of this canvas, so a new size alone
// would not scale the drawings: they would stay in the lower left part or be cut off.
constexpr int kTurretPictureSize = 128;
constexpr int kPadlockSize = 64;

const Color kStone{0.50f, 0.50f, 0.53f};
const Color kMetal{0.22f, 0.23f, 0.26f};
const Color kMetalLight{0.40f, 0.42f, 0.46f};

// A shape is the share (0 to 1) of a pixel it covers, at the pixel's centre (x, y).
using Shape = std::function<float(float x, float y)>;

float Soft(float distanceInside) { return std::clamp(distanceInside + 0.5f, 0.0f, 1.0f); }

// The centre and radius are captured by copy, so the returned shape stays valid after this call
// ends.
Shape Disc(float cx, float cy, float radius) {
    return [=](float x, float y) { return Soft(radius - std::hypot(x - cx, y - cy)); };
}

Shape Ring(float cx, float cy, float inner, float outer) {
    return [=](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        // The smaller of the two covers keeps what lies within the outer circle and beyond the
        // inner one, with both edges soft.
        return std::min(Soft(outer - d), Soft(d - inner));
    };
}

// An upright box with rounded corners, from (left, bottom) to (right, top).
Shape Box(float left, float bottom, float right, float top, float corner = 2.0f) {
    return [=](float x, float y) {
        const float cx = (left + right) * 0.5f;
        const float cy = (bottom + top) * 0.5f;
        // The half extents shrink by the corner radius, and the distance below gives it back, so
        // the box still ends at its given sides. For Box(14, 14, 114, 114, 14) hx is 36; at x =
        // 114 on the middle row qx is 14 and the distance 14 - 14 = 0, the edge. The corner must
        // be at most half the shorter side, or an extent turns negative.
        const float hx = (right - left) * 0.5f - corner;
        const float hy = (top - bottom) * 0.5f - corner;
        const float qx = std::max(std::abs(x - cx) - hx, 0.0f);
        const float qy = std::max(std::abs(y - cy) - hy, 0.0f);
        const float outside = std::hypot(qx, qy) - corner;
        // Within the shrunken box qx and qy are both 0 and say nothing about depth. This negative
        // term supplies it: at the centre of the box above the sum is -14 - 36 = -50, the distance
        // to its sides.
        const float inside = std::min(std::max(std::abs(x - cx) - hx, std::abs(y - cy) - hy), 0.0f);
        return Soft(-(outside + inside));
    };
}

// A picture painted layer by layer, each layer over the ones before.
class Painting {
public:
    explicit Painting(int size) : size_(size), pixels_(static_cast<std::size_t>(size * size), Color{0, 0, 0, 0}) {}

    // Blends with straight alpha. White at half cover over an opaque grey of 0.5 gives 0.5 + 0.25
    // = 0.75; over a clear pixel it stays pure white with alpha 0.5, so soft edges do not darken.
    void Paint(const Shape& shape, const Color& color) {
        for (int row = 0; row < size_; ++row) {
            for (int column = 0; column < size_; ++column) {
                const float cover = shape(static_cast<float>(column) + 0.5f, static_cast<float>(row) + 0.5f) * color.a;
                // Skipping uncovered pixels also keeps alpha above 0 for the division in mix.
                if (cover <= 0.0f) continue;
                Color& pixel = pixels_[static_cast<std::size_t>(row * size_ + column)];
                const float alpha = cover + pixel.a * (1.0f - cover);
                auto mix = [&](float top, float below) { return (top * cover + below * pixel.a * (1.0f - cover)) / alpha; };
                // mix reads the old pixel by reference, so the whole colour is built before it is
                // assigned; setting pixel.a first would spoil the channels mixed after it.
                pixel = Color{mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), alpha};
            }
        }
    }

    std::shared_ptr<engine::Texture2D> Finish(const std::string& name) const {
        auto picture = std::make_shared<engine::Texture2D>(size_, size_, name);
        for (int row = 0; row < size_; ++row) {
            for (int column = 0; column < size_; ++column) {
                picture->SetPixel(column, row, pixels_[static_cast<std::size_t>(row * size_ + column)]);
            }
        }
        // Clamping keeps filtering at the border from blending in pixels of the opposite side.
        picture->wrapMode = engine::TextureWrapMode::Clamp;
        return picture;
    }

private:
    int size_;
    std::vector<Color> pixels_;
};

// A factor above 1 brightens, and the result is not clamped: 0.60 at 1.15 becomes 0.69. Alpha is
// kept.
Color Shade(const Color& color, float factor) { return {color.r * factor, color.g * factor, color.b * factor, color.a}; }

// The plinth every turret stands on, seen from above; rows run from the bottom.
void Plinth(Painting& canvas) {
    // The darker box stays visible as a rim 6 pixels wide, from 14 to 20, around the top painted
    // over it.
    canvas.Paint(Box(14, 14, 114, 114, 14), Shade(kStone, 0.75f));
    canvas.Paint(Box(20, 20, 108, 108, 12), kStone);
    canvas.Paint(Disc(64, 58, 34), kMetal);
}

void MachineGun(Painting& canvas) {
    const Color body{0.55f, 0.55f, 0.60f};
    const Color accent{1.0f, 0.55f, 0.15f};
    // The barrels come before the body, which covers their lower ends: they start at y = 60 but
    // show only from about 80, the body's top edge.
    for (float x : {52.0f, 76.0f}) {
        canvas.Paint(Box(x - 6, 60, x + 6, 120, 3), kMetalLight);
        canvas.Paint(Box(x - 7, 108, x + 7, 116, 2), kMetal);
    }
    canvas.Paint(Box(36, 34, 92, 80, 8), body);
    canvas.Paint(Box(44, 42, 84, 72, 6), Shade(body, 1.15f));
    canvas.Paint(Disc(64, 57, 8), accent);
}

void Laser(Painting& canvas) {
    const Color body{0.80f, 0.82f, 0.88f};
    const Color accent{0.55f, 0.9f, 1.0f};
    canvas.Paint(Box(56, 56, 72, 122, 6), body);
    canvas.Paint(Box(59, 100, 69, 120, 4), accent);
    canvas.Paint(Disc(64, 52, 24), body);
    canvas.Paint(Ring(64, 52, 14, 19), Shade(body, 0.7f));
    canvas.Paint(Disc(64, 52, 10), accent);
}

void Quad(Painting& canvas) {
    const Color body{0.40f, 0.45f, 0.55f};
    const Color accent{0.35f, 0.55f, 1.0f};
    for (float x : {42.0f, 56.0f, 72.0f, 86.0f}) canvas.Paint(Box(x - 4, 66, x + 4, 118, 2), kMetalLight);
    canvas.Paint(Box(30, 32, 98, 78, 6), body);
    canvas.Paint(Box(30, 64, 98, 72, 2), Shade(body, 0.75f));
    canvas.Paint(Box(50, 40, 78, 58, 4), accent);
}

void Rocket(Painting& canvas) {
    const Color body{0.35f, 0.40f, 0.30f};
    const Color accent{0.9f, 0.2f, 0.15f};
    canvas.Paint(Box(30, 28, 98, 104, 8), body);
    canvas.Paint(Box(34, 32, 94, 100, 6), Shade(body, 1.2f));
    for (float x : {48.0f, 80.0f}) {
        // The tubes sit 16 pixels to either side of the body's centre, (64, 66), in both
        // directions.
        for (float y : {50.0f, 82.0f}) {
            canvas.Paint(Disc(x, y, 11), kMetal);
            canvas.Paint(Disc(x, y, 6), accent);
        }
    }
}

void Slow(Painting& canvas) {
    const Color body{0.70f, 0.85f, 0.95f};
    const Color accent{0.75f, 0.95f, 1.0f};
    // Shares its centre with the plinth's metal disc and is 2 pixels wider, 36 against 34, so it
    // hides that disc.
    canvas.Paint(Disc(64, 58, 36), Shade(body, 0.8f));
    canvas.Paint(Disc(64, 58, 30), body);
    canvas.Paint(Disc(58, 66, 12), Color{1.0f, 1.0f, 1.0f, 0.55f});  // the dome's shine
    // The crystal: a snowflake of three bars and a centre.
    canvas.Paint(Box(61, 36, 67, 80, 2), Shade(accent, 0.6f));
    canvas.Paint(Box(42, 55, 86, 61, 2), Shade(accent, 0.6f));
    canvas.Paint(Disc(64, 58, 7), Color{0.3f, 0.6f, 0.9f});
}

// turretId must be an index into kTurretPictureNames, because the name is looked up without a
// range check; the default case serves the last id, 4.
std::shared_ptr<engine::Texture2D> TurretPicture(int turretId) {
    Painting canvas(kTurretPictureSize);
    Plinth(canvas);
    switch (turretId) {
        case 0: MachineGun(canvas); break;
        case 1: Laser(canvas); break;
        case 2: Quad(canvas); break;
        case 3: Rocket(canvas); break;
        default: Slow(canvas); break;
    }
    return canvas.Finish(kTurretPictureNames[static_cast<std::size_t>(turretId)]);
}

std::shared_ptr<engine::Texture2D> Padlock() {
    Painting canvas(kPadlockSize);
    const Color light{0.92f, 0.92f, 0.92f};
    canvas.Paint(Ring(32, 38, 9, 15), light);                // the shackle's bow
    canvas.Paint(Box(17, 10, 47, 38, 4), light);             // the body hides the bow's lower half
    canvas.Paint(Disc(32, 27, 4), Color{0.2f, 0.2f, 0.2f});  // the keyhole
    // The slot reaches up to y = 26, into the disc that spans 23 to 31, so the two join into one
    // hole.
    canvas.Paint(Box(30, 16, 34, 26, 1), Color{0.2f, 0.2f, 0.2f});
    return canvas.Finish(kPadlockIconName);
}

}  // namespace

// A picture is drawn only when its name is missing, so a repeated call costs just the lookups. An
// engine must be running.
void RegisterMenuIcons() {
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    for (int id = 0; id < static_cast<int>(kTurretPictureNames.size()); ++id) {
        if (!pictures.Contains(kTurretPictureNames[static_cast<std::size_t>(id)])) {
            pictures.Register(kTurretPictureNames[static_cast<std::size_t>(id)], TurretPicture(id));
        }
    }
    if (!pictures.Contains(kPadlockIconName)) pictures.Register(kPadlockIconName, Padlock());
}

}  // namespace content
