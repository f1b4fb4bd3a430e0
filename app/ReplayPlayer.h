// Plays a recorded session back (--replay FILE): each frame counts as long as it did, the
// recorded input goes in through the one input feed (the device's own input is ignored), and
// every few frames the game's fingerprint is compared with the recorded one. The first frame where
// they differ is reported: from there on the replay is no longer the recorded session.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/ReplayFile.h"

namespace app {

class ReplayPlayer final : public engine::EngineSystem {
public:
    // Bytes; a larger file is refused before it is read.
    static constexpr std::uintmax_t kLargestFile = 512ull * 1024 * 1024;

    int order() const override { return 2000; }
    void OnFrameEnd() override;

    // Reads and checks the whole file; returns why it is refused, or an empty text. Nothing is
    // played from a refused file.
    static std::string Load(const std::string& path, engine::ReplayFile& out);

    // Plays `file` from the next frame on; the engine must be fresh, with the recording's seed.
    void Start(engine::ReplayFile file);
    // The recording's notes.
    const nlohmann::json& header() const { return file_.header; }
    std::uint64_t frameCount() const { return file_.input.frameCount; }
    // The first frame whose fingerprint differed from the recorded one, if any (the game parted
    // from the recording at most a fingerprint's interval earlier).
    const std::optional<std::uint64_t>& firstDivergence() const { return firstDivergence_; }
    std::uint64_t digestsChecked() const { return checked_; }

private:
    struct ScreenChange {
        std::uint64_t frame = 0;
        int width = 0;
        int height = 0;
    };
    // The recorded changes of the screen's size, or none when they are malformed.
    static std::optional<std::vector<ScreenChange>> ScreenChanges(const engine::ReplayFile& file);

    engine::ReplayFile file_;
    std::vector<ScreenChange> screenChanges_;
    std::size_t nextScreenChange_ = 0;
    int width_ = 0;  // the screen's size on the frame being played
    int height_ = 0;
    std::uint64_t frame_ = 0;  // frames played
    std::uint64_t checked_ = 0;
    std::optional<std::uint64_t> firstDivergence_;
};

}  // namespace app
