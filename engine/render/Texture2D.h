// A picture: a texture a material shows (the laser beam's frames, the pads) or a map the tile
// generator reads pixel by pixel. RGBA bytes in memory; pixel (0, 0) is the bottom-left corner of
// the picture, x to the right, y upwards, so the first row of a PNG file is y = height - 1.
//
// A missing or unreadable picture never stops the game: it is logged with its name and becomes
// an 8 x 8 magenta and black checkerboard.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Color32.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };

class Texture2D {
public:
    static constexpr int kMaxSize = 16384;
    static constexpr int kFallbackSize = 8;

    // A picture of the given size in pixels, all transparent black [Limits: 1 <= width, height <=
    // kMaxSize; other sizes are clamped with a warning].
    Texture2D(int width, int height, std::string name = "Texture");
    // A copy has the same pixels and settings and a new identity.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D&) = delete;

    // Reads a PNG file; the name defaults to the file name without its extension. Never null.
    static std::shared_ptr<Texture2D> LoadFromFile(const std::filesystem::path& path, std::string name = {});
    // Reads PNG bytes (a picture built into the program). Never null.
    static std::shared_ptr<Texture2D> LoadFromMemory(std::span<const std::uint8_t> png, std::string name);
    // The stand-in for a picture that could not be read: 8 x 8 pixels, magenta where x + y is even,
    // black elsewhere, point-filtered.
    static std::shared_ptr<Texture2D> CreateFallback(std::string name);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    // Whether this is the checkerboard standing in for a picture that could not be read.
    bool isFallback() const { return isFallback_; }
    // Unique per texture for the run.
    std::uint64_t id() const { return id_; }
    // Goes up on every pixel change, so a backend knows when to upload again.
    std::uint64_t version() const { return version_; }

    // The pixel at (x, y), 0..1 per channel (bytes / 255). A position outside the picture is
    // brought inside by the wrap mode (repeated, clamped to the edge, or mirrored), as sampling does.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // Every pixel, row by row from the bottom (width * height entries).
    std::vector<Color> GetPixels() const;
    // The pixels as stored, without a copy: row by row from the bottom.
    std::span<const Color32> pixels32() const { return pixels_; }

    // Writes one pixel [Limits: 0 <= x < width, 0 <= y < height]; outside is refused with a warning.
    void SetPixel(int x, int y, const Color& color);
    void SetPixel32(int x, int y, const Color32& color);
    // Replaces every pixel, row by row from the bottom; any other count is refused with an error.
    void SetPixels(std::span<const Color> colors);
    void SetPixels32(std::span<const Color32> colors);

    // The picture as a PNG file's bytes (first row at the top, as the file format has it).
    std::vector<std::uint8_t> EncodeToPNG() const;

private:
    std::size_t IndexOf(int x, int y) const;
    std::size_t WrappedIndex(int x, int y) const;
    bool Inside(int x, int y, const char* what) const;

    std::uint64_t id_;
    std::uint64_t version_ = 1;
    int width_;
    int height_;
    bool isFallback_ = false;
    std::vector<Color32> pixels_;
};

}  // namespace engine
