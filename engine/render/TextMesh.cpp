// Text draw items, and the rough box a text fills (the backend knows the exact glyphs).
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldMatrix.h"

namespace engine {

namespace {
// Turns a text into one draw item and estimates the box it fills for culling and sorting.
// LocalBounds works from the longest line, the line count and the anchor; WorldBounds and Gather
// both carry that box into the world with the object's matrix. Gather reports bad sizes once per
// renderer, culls, then forces the item in among the see-through things.
enum Warning : unsigned { kBadFontSize, kBadCharacterSize };
// A glyph is at most about this wide for its height.
constexpr float kWidthPerHeight = 0.7f;
}  // namespace

int TextMesh::effectiveFontSize() const {
    if (fontSize == 0) return kDefaultFontSize;
    // Sizes out of range are pulled to the nearest limit: -5 becomes 1 and 900 becomes 500.
    return std::clamp(fontSize, 1, kMaxFontSize);
}

int TextMesh::lineCount() const {
    if (text.empty()) return 0;
    // A trailing line break counts as opening another line, so "a\n" has two.
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

RenderBounds TextMesh::LocalBounds() const {
    std::size_t longest = 0;
    std::size_t current = 0;
    for (const char c : text) {
        // This counts bytes, so a character stored in several bytes makes the estimate wider, not
        // narrower.
        current = c == '\n' ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    const float size = characterSize > 0.0f ? characterSize : 1.0f;
    // At character size 1 and font size 13 a line is 1.3 units high, so "Hi\nyou" gets a box 3 *
    // 1.3 * 0.7 = 2.73 wide and 2.6 high.
    const float lineHeight = size * static_cast<float>(effectiveFontSize()) * 0.1f;
    const float width = static_cast<float>(longest) * lineHeight * kWidthPerHeight;
    const float height = static_cast<float>(lineCount()) * lineHeight * std::max(1.0f, std::abs(lineSpacing));
    // This relies on TextAnchor listing its values row by row, three to a row; reordering them
    // would misplace the box. LowerRight is 8, so column 2 and row 2: the box spans -width to 0
    // across and 0 to height upwards.
    const int column = static_cast<int>(anchor) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(anchor) / 3;     // 0 upper, 1 middle, 2 lower
    const float left = -width * 0.5f * static_cast<float>(column);
    const float bottom = -height + height * 0.5f * static_cast<float>(row);
    return RenderBounds({left + width * 0.5f, bottom + height * 0.5f, offsetZ}, {width, height, 0.0f});
}

bool TextMesh::WorldBounds(RenderBounds& out) const {
    if (text.empty()) return false;
    out = LocalBounds().Transformed(LocalToWorldMatrix(transform()));
    return true;
}

bool TextMesh::Gather(const RenderView& view, DrawList& out) {
    if (text.empty()) return false;
    // FirstWarning comes last because calling it uses up the one report. These checks stand before
    // the culling, so a bad text is reported even when off screen.
    if ((fontSize < 0 || fontSize > kMaxFontSize) && FirstWarning(kBadFontSize))
        Log::Warning("TextMesh on '" + name() + "': font size " + std::to_string(fontSize) + " is outside 0.." +
                     std::to_string(kMaxFontSize) + "; drawn at " + std::to_string(effectiveFontSize()) + ".");
    if (!(characterSize > 0.0f) && FirstWarning(kBadCharacterSize))
        Log::Warning("TextMesh on '" + name() + "': character size " + std::to_string(characterSize) +
                     " is not positive; nothing is drawn.");
    // Written as a negated test so that NaN is turned away as well as zero and negatives.
    if (!(characterSize > 0.0f)) return false;
    const glm::mat4 matrix = LocalToWorldMatrix(transform());
    const RenderBounds box = LocalBounds().Transformed(matrix);
    if (!view.Intersects(box)) return false;
    const Material* material = MaterialAt(0);
    DrawItem item = MakeItem(DrawKind::Text, material ? *material : Material::DefaultTextMaterial(), matrix, view, box);
    // Text always goes with the see-through things, whatever its font material says.
    item.transparent = true;
    // A material queue beyond the transparent one is kept; only lower ones are raised.
    item.renderQueue = std::max(item.renderQueue, Material::kTransparentQueue);
    out.Add(item);
    return true;
}

}  // namespace engine
