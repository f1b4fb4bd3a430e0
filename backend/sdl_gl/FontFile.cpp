// Finding and reading the text font.
#include "backend/sdl_gl/FontFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace backend {
namespace {

// Picks one font file and reads it whole into memory. A file named by the environment wins over
// the built-in paths, which are tried in order until one exists. Failures are logged and end in an
// empty optional, so the caller needs no error handling beyond its fallback.
constexpr const char* kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
};

bool IsFile(const std::string& path) {
    // The error_code overload reports trouble such as a forbidden folder as false instead of
    // throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::string> FindTextFont() {
    if (const char* chosen = std::getenv("CORE_DEFENSE_FONT"); chosen != nullptr && *chosen != '\0') {
        if (IsFile(chosen)) return std::string(chosen);
        engine::Log::Warning(std::string("Font: $CORE_DEFENSE_FONT names ") + chosen +
                             ", which is not a file; looking for DejaVu Sans instead");
    }
    for (const char* path : kFontPaths) {
        if (IsFile(path)) return std::string(path);
    }
    engine::Log::Warning("Font: DejaVu Sans was not found (install fonts-dejavu-core, or name a .ttf file in "
                         "$CORE_DEFENSE_FONT); texts are drawn with a fallback");
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> LoadTextFont() {
    const std::optional<std::string> path = FindTextFont();
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) bytes.clear();
    // Covers a file that would not open as well as one of zero length, so a returned vector holds
    // at least one byte.
    if (bytes.empty()) {
        engine::Log::Warning("Font: " + *path + " cannot be read; texts are drawn with a fallback");
        return std::nullopt;
    }
    return bytes;
}

}  // namespace backend
