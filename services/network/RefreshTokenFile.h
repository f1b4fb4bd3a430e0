// Keeps the sign-in's refresh token between runs in a file only the player's account can read
// (mode 0600), so the next start can sign in again without the browser.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services::network {

class RefreshTokenFile {
public:
    // Writes the token through a temporary file and a rename, so a crash leaves either the old
    // token or the new one; the file is owner-only from the moment it exists. False with *error
    // set when it cannot be written, or when its folder does not exist (it is not made here).
    static bool Save(const std::filesystem::path& file, const std::string& token, std::string* error);
    // The stored token, or nullopt when there is none (or it cannot be read).
    static std::optional<std::string> Load(const std::filesystem::path& file);
    static void Forget(const std::filesystem::path& file);
};

}  // namespace services::network
