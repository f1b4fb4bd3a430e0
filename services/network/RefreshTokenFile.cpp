// The refresh token's file.
#include "services/network/RefreshTokenFile.h"

#include <fstream>
#include <sstream>

#include "services/core/LocalFiles.h"

namespace services::network {

bool RefreshTokenFile::Save(const std::filesystem::path& file, const std::string& token, std::string* error) {
    // The token belongs in the data folder the app made; a missing one is a fault to report, not
    // a folder to make here.
    const std::filesystem::path folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    std::error_code missing;
    if (!std::filesystem::is_directory(folder, missing)) {
        if (error) *error = "cannot create " + file.filename().string() + ": its folder does not exist";
        return false;
    }
    std::string problem;
    if (WriteFileAtomically(file, token, /*ownerOnly=*/true, problem)) return true;
    if (error) *error = problem;
    return false;
}

std::optional<std::string> RefreshTokenFile::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string token = text.str();
    if (token.empty()) return std::nullopt;
    return token;
}

void RefreshTokenFile::Forget(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace services::network
