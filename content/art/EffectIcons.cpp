// The combination card's pictures. The card shows them on a dark ground without tinting them, so
// each is drawn in its element's own colours; only the ash cloud is tinted by the card, so it is
// drawn in whites and greys. Every shape is told apart by its outline as well as by its colour:
// a flame, a snowflake, a bolt, three flames, a drop, a storm cloud, a glowing orb, a frosted
// flame, a burst and a smoke puff. Edges are softened by sampling every pixel sixteen times.
#include "content/art/EffectIcons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Color.h"
#include "engine/render/Color32.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureLibrary.h"

namespace content {
namespace {

using engine::Color;

constexpr int kIconSize = 64;
constexpr int kSamplesPerSide = 4;
constexpr float kPi = std::numbers::pi_v<float>;

const Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

// The colour of one point of a picture (x and y from 0 to 64, y up).
using Shader = std::function<Color(float x, float y)>;

std::uint8_t Byte(float value) { return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Averages the samples of one pixel, weighting each colour by its cover.
engine::Color32 SamplePixel(const Shader& shade, int column, int row) {
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < kSamplesPerSide; ++i) {
        for (int j = 0; j < kSamplesPerSide; ++j) {
            const float x = static_cast<float>(column) + (static_cast<float>(i) + 0.5f) / kSamplesPerSide;
            const float y = static_cast<float>(row) + (static_cast<float>(j) + 0.5f) / kSamplesPerSide;
            const Color c = shade(x, y);
            sum = Color{sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
        }
    }
    if (sum.a <= 0.0f) return engine::Color32(0, 0, 0, 0);
    const float samples = kSamplesPerSide * kSamplesPerSide;
    return engine::Color32(Byte(sum.r / sum.a), Byte(sum.g / sum.a), Byte(sum.b / sum.a), Byte(sum.a / samples));
}

std::vector<engine::Color32> DrawPixels(const Shader& shade) {
    std::vector<engine::Color32> pixels;
    pixels.reserve(kIconSize * kIconSize);
    for (int row = 0; row < kIconSize; ++row)
        for (int column = 0; column < kIconSize; ++column) pixels.push_back(SamplePixel(shade, column, row));
    return pixels;
}

std::shared_ptr<engine::Texture2D> MakeTexture(const char* name, std::span<const engine::Color32> pixels) {
    auto picture = std::make_shared<engine::Texture2D>(kIconSize, kIconSize, name);
    picture->SetPixels32(pixels);
    picture->wrapMode = engine::TextureWrapMode::Clamp;
    return picture;
}

// ---- Shapes ----

struct Point {
    float x, y;
};

bool InCircle(float x, float y, float centreX, float centreY, float radius) {
    return std::hypot(x - centreX, y - centreY) <= radius;
}

float DistanceToSegment(float x, float y, Point a, Point b) {
    const float abX = b.x - a.x, abY = b.y - a.y;
    const float along = std::clamp(((x - a.x) * abX + (y - a.y) * abY) / (abX * abX + abY * abY), 0.0f, 1.0f);
    return std::hypot(x - (a.x + abX * along), y - (a.y + abY * along));
}

// Even-odd rule: inside when a ray to the right crosses the outline an odd number of times.
bool InPolygon(float x, float y, std::span<const Point> outline) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Point& a = outline[i];
        const Point& b = outline[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// A flame standing on `base`: a round bottom of `radius` that narrows to a tip at `tip` height,
// the upper part bending sideways by `lean` at the tip, as a flickering tongue does.
struct Flame {
    float centreX, base, radius, tip, lean;

    bool Contains(float x, float y) const {
        const float middle = base + radius;
        if (y <= middle) return InCircle(x, y, centreX, middle, radius);
        if (y >= tip) return false;
        const float t = (y - middle) / (tip - middle);
        const float halfWidth = radius * std::pow(1.0f - t, 0.8f);
        return std::abs(x - (centreX + lean * t * t)) <= halfWidth;
    }
};

// A snowflake of six arms, each with a pair of twigs, around a small hexagonal heart.
struct Snowflake {
    float centreX, centreY, armLength, thickness;

    bool Contains(float x, float y) const {
        for (int arm = 0; arm < 6; ++arm) {
            const float angle = kPi * static_cast<float>(arm) / 3.0f;
            const Point centre{centreX, centreY};
            const Point tip{centreX + std::sin(angle) * armLength, centreY + std::cos(angle) * armLength};
            if (DistanceToSegment(x, y, centre, tip) <= thickness) return true;
            if (Twig(x, y, angle, 1.0f) || Twig(x, y, angle, -1.0f)) return true;
        }
        return InCircle(x, y, centreX, centreY, thickness * 2.2f);
    }

private:
    // A twig leaves the arm at 60% of its length and points outwards at 45 degrees.
    bool Twig(float x, float y, float armAngle, float side) const {
        const float along = armLength * 0.6f;
        const Point root{centreX + std::sin(armAngle) * along, centreY + std::cos(armAngle) * along};
        const float angle = armAngle + side * kPi / 4.0f;
        const float length = armLength * 0.35f;
        const Point end{root.x + std::sin(angle) * length, root.y + std::cos(angle) * length};
        return DistanceToSegment(x, y, root, end) <= thickness * 0.8f;
    }
};

// A puffy cloud: overlapping round lumps on a flat-bottomed body.
bool InCloud(float x, float y, float centreX, float bottom, float scale) {
    const auto lump = [&](float dx, float dy, float radius) {
        return InCircle(x, y, centreX + dx * scale, bottom + dy * scale, radius * scale);
    };
    const bool body = y >= bottom && y <= bottom + 9.0f * scale && std::abs(x - centreX) <= 19.0f * scale;
    return body || lump(-19.0f, 8.0f, 8.0f) || lump(19.0f, 8.0f, 8.0f) || lump(-9.0f, 13.0f, 11.0f) ||
           lump(8.0f, 15.0f, 13.0f);
}

// A bolt's zigzag outline, from its top edge down to its point.
constexpr Point kBolt[] = {{38, 62}, {16, 32}, {30, 32}, {22, 2}, {48, 38}, {34, 38}, {48, 62}};
// A smaller bolt striking down from under the storm cloud.
constexpr Point kStormBolt[] = {{33, 32}, {19, 14}, {29, 14}, {23, 1}, {46, 22}, {36, 22}, {43, 32}};

// How far round the point is from straight up, 0 to 1.
float Turn(float x, float y, float centreX, float centreY) {
    return (std::atan2(x - centreX, y - centreY) + kPi) / (2.0f * kPi);
}

// ---- Colours ----

Color Mix(const Color& from, const Color& to, float t) { return Color::Lerp(from, to, t); }

const Color kFlameRed{0.95f, 0.25f, 0.05f, 1.0f};
const Color kFlameOrange{1.00f, 0.55f, 0.10f, 1.0f};
const Color kFlameYellow{1.00f, 0.90f, 0.40f, 1.0f};
const Color kIce{0.70f, 0.90f, 1.00f, 1.0f};
const Color kBoltYellow{1.00f, 0.90f, 0.20f, 1.0f};
const Color kBlueFlame{0.20f, 0.35f, 1.00f, 1.0f};
const Color kBlueFlameCore{0.60f, 0.85f, 1.00f, 1.0f};

// ---- The pictures ----

// Fire: an orange flame around a yellow heart, reddening towards its tip.
Color Fire(float x, float y) {
    if (Flame{33.0f, 12.0f, 7.0f, 40.0f, -2.0f}.Contains(x, y)) return kFlameYellow;
    if (Flame{32.0f, 3.0f, 17.0f, 62.0f, -6.0f}.Contains(x, y)) return Mix(kFlameOrange, kFlameRed, y / 64.0f);
    return kClear;
}

Color Ice(float x, float y) {
    return Snowflake{32.0f, 32.0f, 28.0f, 3.0f}.Contains(x, y) ? kIce : kClear;
}

Color Electricity(float x, float y) { return InPolygon(x, y, kBolt) ? kBoltYellow : kClear; }

// Blue fire: a tall middle flame between two smaller ones, each with a pale heart.
Color BlueFire(float x, float y) {
    const std::array<Flame, 3> flames{{{16.0f, 3.0f, 9.0f, 44.0f, -4.0f},
                                       {48.0f, 3.0f, 9.0f, 44.0f, 4.0f},
                                       {32.0f, 3.0f, 12.0f, 62.0f, -2.0f}}};
    // The middle flame is drawn last, over the others.
    for (auto flame = flames.rbegin(); flame != flames.rend(); ++flame) {
        const Flame heart{flame->centreX, flame->base + 3.0f, flame->radius * 0.45f,
                          flame->base + (flame->tip - flame->base) * 0.55f, flame->lean * 0.5f};
        if (heart.Contains(x, y)) return kBlueFlameCore;
        if (flame->Contains(x, y)) return kBlueFlame;
    }
    return kClear;
}

// Aqua: a water drop with a wave across its lower half and a glint at its shoulder.
Color Aqua(float x, float y) {
    if (!Flame{32.0f, 3.0f, 19.0f, 63.0f, 0.0f}.Contains(x, y)) return kClear;
    if (InCircle(x, y, 24.0f, 30.0f, 4.0f)) return Color::white;
    const float waveLine = 22.0f + 3.0f * std::sin((x - 14.0f) * 2.0f * kPi / 18.0f);
    if (y < waveLine) return Color{0.05f, 0.35f, 0.85f, 1.0f};
    return Color{0.35f, 0.70f, 1.00f, 1.0f};
}

// Lightning storm: a dark cloud with a bolt striking down from under it.
Color LightningStorm(float x, float y) {
    if (InPolygon(x, y, kStormBolt)) return kBoltYellow;
    if (!InCloud(x, y, 32.0f, 28.0f, 1.1f)) return kClear;
    const Color underside{0.35f, 0.38f, 0.48f, 1.0f};
    const Color top{0.70f, 0.73f, 0.82f, 1.0f};
    return Mix(underside, top, (y - 28.0f) / 34.0f);
}

// Plasma: a glowing violet orb with a white-hot heart, eight rays and a soft halo.
Color Plasma(float x, float y) {
    const float distance = std::hypot(x - 32.0f, y - 32.0f);
    const Color violet{0.80f, 0.30f, 1.00f, 1.0f};
    if (distance <= 13.0f) return Mix(Color::white, violet, distance / 13.0f);
    // Eight rays tapering from the orb's edge to a point.
    const float turn = Turn(x, y, 32.0f, 32.0f) * 8.0f;
    const float offRay = std::abs(turn - std::round(turn)) * (2.0f * kPi / 8.0f) * distance;
    const float rayLength = 30.0f;
    if (distance <= rayLength && offRay <= 3.5f * (rayLength - distance) / (rayLength - 13.0f)) return violet;
    if (distance <= 20.0f) return Color{violet.r, violet.g, violet.b, 0.6f * (20.0f - distance) / 7.0f};
    return kClear;
}

// Frost fire: a flame whose edge has frozen pale blue, with a white snowflake in its heart.
Color FrostFire(float x, float y) {
    if (Snowflake{32.0f, 22.0f, 10.0f, 1.6f}.Contains(x, y)) return Color::white;
    if (Flame{32.0f, 7.0f, 13.0f, 52.0f, -5.0f}.Contains(x, y)) return Mix(kFlameOrange, kFlameRed, y / 64.0f);
    if (Flame{32.0f, 2.0f, 18.0f, 62.0f, -6.0f}.Contains(x, y)) return kIce;
    return kClear;
}

// Energy: a bright burst of long and short spikes around a white heart.
Color Energy(float x, float y) {
    const float distance = std::hypot(x - 32.0f, y - 32.0f);
    if (distance <= 7.0f) return Color::white;
    // Sixteen spikes, long and short in turn; `fromSpike` is 0 on a spike and 1 between two.
    const float turn = Turn(x, y, 32.0f, 32.0f) * 16.0f;
    const int spike = static_cast<int>(std::round(turn)) % 16;
    const float fromSpike = std::abs(turn - std::round(turn)) * 2.0f;
    const float reach = (spike % 2 == 0) ? 30.0f : 20.0f;
    const float edge = 10.0f + (reach - 10.0f) * (1.0f - fromSpike);
    if (distance > edge) return kClear;
    return Mix(Color{0.95f, 1.00f, 0.70f, 1.0f}, Color{0.35f, 0.95f, 0.35f, 1.0f}, distance / 30.0f);
}

// Ash: a smoke puff, lighter at its top, with dark flakes drifting above it.
Color Ash(float x, float y) {
    constexpr std::array<std::array<float, 3>, 5> kFlakes{{{12, 56, 2.5f}, {24, 60, 2.0f}, {40, 58, 2.5f},
                                                           {53, 52, 2.0f}, {32, 54, 1.5f}}};
    for (const auto& flake : kFlakes)
        if (InCircle(x, y, flake[0], flake[1], flake[2])) return Color{0.45f, 0.45f, 0.45f, 1.0f};
    if (!InCloud(x, y, 32.0f, 10.0f, 1.1f)) return kClear;
    const float light = 0.70f + 0.30f * std::clamp((y - 10.0f) / 30.0f, 0.0f, 1.0f);
    // A few darker smudges of ash in the smoke.
    const bool smudge = InCircle(x, y, 22.0f, 18.0f, 4.0f) || InCircle(x, y, 40.0f, 24.0f, 5.0f);
    const float shade = smudge ? light * 0.7f : light;
    return Color{shade, shade, shade, 1.0f};
}

struct Picture {
    const char* name;
    std::vector<engine::Color32> pixels;
};

// The pixels are worked out once per run; every engine gets its own textures made from them.
const std::array<Picture, 10>& Pictures() {
    static const std::array<Picture, 10> pictures{{
        {kFireIconName, DrawPixels(Fire)},
        {kIceIconName, DrawPixels(Ice)},
        {kElectricityIconName, DrawPixels(Electricity)},
        {kBlueFireIconName, DrawPixels(BlueFire)},
        {kAquaIconName, DrawPixels(Aqua)},
        {kLightningStormIconName, DrawPixels(LightningStorm)},
        {kPlasmaIconName, DrawPixels(Plasma)},
        {kFrostFireIconName, DrawPixels(FrostFire)},
        {kEnergyIconName, DrawPixels(Energy)},
        {kAshIconName, DrawPixels(Ash)},
    }};
    return pictures;
}

}  // namespace

void RegisterEffectIcons() {
    auto& pictures = engine::Engine::Current().Service<engine::TextureLibrary>();
    for (const Picture& picture : Pictures()) {
        if (pictures.Contains(picture.name)) continue;
        pictures.Register(picture.name, MakeTexture(picture.name, picture.pixels));
    }
}

}  // namespace content
