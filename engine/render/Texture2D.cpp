// Pictures: pixels in memory, PNG reading and writing, and the checkerboard stand-in.
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/render/PngCodec.h"

namespace engine {

namespace {

// Holds pictures as RGBA pixels with the bottom row first, and converts to and from the top-first
// rows of PNG. Both loaders decode through PngCodec and go on to FromImage, or log the problem and
// return the checkerboard, so callers get a texture either way. Reads outside the picture are
// wrapped, while writes outside are refused. The setters raise version_ after a successful write,
// which together with the id tells a backend whether its upload is stale.
std::uint64_t NextTextureId() {
    static std::uint64_t next = 1;
    return next++;
}

int CheckedSide(int side, const char* what, const std::string& name) {
    const int clamped = std::clamp(side, 1, Texture2D::kMaxSize);
    if (clamped != side)
        Log::Warning("Texture '" + name + "': " + what + " " + std::to_string(side) + " is outside 1.." +
                     std::to_string(Texture2D::kMaxSize) + "; made it " + std::to_string(clamped) + ".");
    return clamped;
}

int Wrap(int value, int size, TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return std::clamp(value, 0, size - 1);
        case TextureWrapMode::Mirror: {
            const int period = 2 * size;
            // The remainder of a negative number is negative in C++, so the period is added and
            // the remainder taken again.
            const int m = ((value % period) + period) % period;
            // The second half of the period runs backwards and repeats the edge pixel. With size
            // 4, position 5 gives 8 - 1 - 5 = 2, and -1 becomes 7 and then 0.
            return m < size ? m : period - 1 - m;
        }
        case TextureWrapMode::Repeat: break;
    }
    // With size 4, position -1 gives 3 and position 4 gives 0.
    return ((value % size) + size) % size;
}

// Counts on the decoder's limit of kMaxSize per side. If the constructor had to clamp a side, the
// pixel counts would differ and SetPixels32 would refuse the lot.
std::shared_ptr<Texture2D> FromImage(const PngCodec::Image& image, std::string name) {
    auto texture = std::make_shared<Texture2D>(image.width, image.height, std::move(name));
    std::vector<Color32> pixels(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    // The file's first row is the top of the picture: y = height - 1.
    for (int fileRow = 0; fileRow < image.height; ++fileRow) {
        // In a picture 3 pixels high, file row 0 lands in y = 2 and file row 2 in y = 0.
        const int y = image.height - 1 - fileRow;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(fileRow) * image.width + x) * 4u];
            pixels[static_cast<std::size_t>(y) * image.width + x] = Color32(p[0], p[1], p[2], p[3]);
        }
    }
    texture->SetPixels32(pixels);
    return texture;
}

}  // namespace

// Members are initialised in the order the class declares them. The name must come before the
// sides, whose warnings print it, and the sides before the pixels, which are sized from the
// clamped values.
Texture2D::Texture2D(int width, int height, std::string textureName)
    : name(std::move(textureName)),
      id_(NextTextureId()),
      width_(CheckedSide(width, "width", name)),
      height_(CheckedSide(height, "height", name)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), Color32(0, 0, 0, 0)) {}

// version_ is left out and starts again at 1, which is unambiguous because the id is new. A member
// added to the class has to be added here too, or copies will get its default.
Texture2D::Texture2D(const Texture2D& other)
    : name(other.name),
      filterMode(other.filterMode),
      wrapMode(other.wrapMode),
      id_(NextTextureId()),
      width_(other.width_),
      height_(other.height_),
      isFallback_(other.isFallback_),
      pixels_(other.pixels_) {}

std::shared_ptr<Texture2D> Texture2D::CreateFallback(std::string textureName) {
    auto texture = std::make_shared<Texture2D>(kFallbackSize, kFallbackSize, std::move(textureName));
    for (int y = 0; y < kFallbackSize; ++y) {
        for (int x = 0; x < kFallbackSize; ++x)
            texture->pixels_[texture->IndexOf(x, y)] = (x + y) % 2 == 0 ? Color32(255, 0, 255) : Color32(0, 0, 0);
    }
    // Point filtering keeps the squares sharp instead of blending them when enlarged.
    texture->filterMode = FilterMode::Point;
    texture->isFallback_ = true;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::LoadFromMemory(std::span<const std::uint8_t> png, std::string textureName) {
    PngCodec::Image image;
    std::string error;
    if (!PngCodec::Decode(png, kMaxSize, image, error)) {
        Log::Warning("Texture '" + textureName + "': " + error + "; using a checkerboard instead.");
        // The name is moved only here, after the warning has used it.
        return CreateFallback(std::move(textureName));
    }
    return FromImage(image, std::move(textureName));
}

std::shared_ptr<Texture2D> Texture2D::LoadFromFile(const std::filesystem::path& path, std::string textureName) {
    // The name is settled before the file is opened, so the warnings below can use it:
    // "maps/town.png" gives "town".
    if (textureName.empty()) textureName = path.stem().string();
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Warning("Texture '" + textureName + "': can't open '" + path.string() + "'; using a checkerboard instead.");
        return CreateFallback(std::move(textureName));
    }
    // Stream buffer iterators read raw bytes without skipping whitespace. The extra parentheses
    // stop the line from being read as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    PngCodec::Image image;
    std::string error;
    if (!PngCodec::Decode(bytes, kMaxSize, image, error)) {
        Log::Warning("Texture '" + textureName + "': '" + path.string() + "' is " + error +
                     "; using a checkerboard instead.");
        return CreateFallback(std::move(textureName));
    }
    return FromImage(image, std::move(textureName));
}

// Does no range check, so callers must wrap or test the position first. In a picture 8 wide, (3,
// 2) is 2 * 8 + 3 = 19.
std::size_t Texture2D::IndexOf(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
}

// Cast to unsigned, a negative position becomes a huge number, so one comparison per axis catches
// both ends.
std::size_t Texture2D::WrappedIndex(int x, int y) const {
    // Reading inside the picture is the common case (the tile walk); only the outside needs wrapping.
    if (static_cast<unsigned>(x) < static_cast<unsigned>(width_) && static_cast<unsigned>(y) < static_cast<unsigned>(height_))
        return IndexOf(x, y);
    return IndexOf(Wrap(x, width_, wrapMode), Wrap(y, height_, wrapMode));
}

// Guards the single-pixel setters. It logs on every refused write, so a loop running past the edge
// gives one warning per pixel.
bool Texture2D::Inside(int x, int y, const char* what) const {
    if (x >= 0 && x < width_ && y >= 0 && y < height_) return true;
    Log::Warning("Texture '" + name + "': " + what + " at (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") is outside its " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels; ignored.");
    return false;
}

Color Texture2D::GetPixel(int x, int y) const { return pixels_[WrappedIndex(x, y)].ToColor(); }

Color32 Texture2D::GetPixel32(int x, int y) const { return pixels_[WrappedIndex(x, y)]; }

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> colors;
    colors.reserve(pixels_.size());
    for (const Color32& p : pixels_) colors.push_back(p.ToColor());
    return colors;
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (!Inside(x, y, "SetPixel")) return;
    pixels_[IndexOf(x, y)] = Color32::FromColor(color);
    // Reached only when a pixel was written, so a refused write causes no new upload. Each call
    // counts as a change, even if the colour is the same.
    ++version_;
}

void Texture2D::SetPixel32(int x, int y, const Color32& color) {
    if (!Inside(x, y, "SetPixel32")) return;
    pixels_[IndexOf(x, y)] = color;
    ++version_;
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // The count is tested before anything is written, so a refused call leaves both pixels and
    // version as they were.
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture '" + name + "': SetPixels got " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(pixels_.size()) + " pixels; kept the old ones.");
        return;
    }
    std::transform(colors.begin(), colors.end(), pixels_.begin(), [](const Color& c) { return Color32::FromColor(c); });
    // Replacing the whole picture counts as one change, where setting its pixels singly would
    // raise the version once for each.
    ++version_;
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    if (colors.size() != pixels_.size()) {
        Log::Error("Texture '" + name + "': SetPixels32 got " + std::to_string(colors.size()) + " colours for " +
                   std::to_string(pixels_.size()) + " pixels; kept the old ones.");
        return;
    }
    // The size test above is what keeps this copy within pixels_.
    std::copy(colors.begin(), colors.end(), pixels_.begin());
    ++version_;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    std::vector<std::uint8_t> rgba(pixels_.size() * 4u);
    for (int y = 0; y < height_; ++y) {
        // Turns the rows over the same way as FromImage, so encoding and loading again keeps the
        // picture upright.
        const int fileRow = height_ - 1 - y;
        for (int x = 0; x < width_; ++x) {
            const Color32& p = pixels_[IndexOf(x, y)];
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(fileRow) * width_ + x) * 4u];
            out[0] = p.r;
            out[1] = p.g;
            out[2] = p.b;
            out[3] = p.a;
        }
    }
    return PngCodec::Encode(width_, height_, rgba);
}

}  // namespace engine
