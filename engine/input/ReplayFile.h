// A recorded session as it is kept on disk, so a player who meets a bug can send the file that
// plays the whole session again: what the game notes about the run (a JSON header), how long each
// frame counted, the input applied on each frame, and a digest of the game's state every few
// frames, by which a replay finds the first frame where it parts from the recording.
//
// The file is one text line that names the format, its version, the length and the checksum of
// what follows, then the header as one line of JSON, then a compact binary body. A file that is
// cut short or altered in any byte is refused whole before anything is played.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/InputRecording.h"

namespace engine {

struct ReplayFile {
    static constexpr int kFormatVersion = 1;
    // The first word of every recording.
    static constexpr std::string_view kMagic = "core-defense-replay";

    // What the game keeps about the session (game version, seed, scene, ...). The file's own
    // fields ("frames", "screen", "touch", "digest_every") are written beside them.
    nlohmann::json header = nlohmann::json::object();
    // How long each frame counted, in unscaled seconds, in order: one per frame played.
    std::vector<float> frameSeconds;
    // The input applied on each frame (its frameCount equals frameSeconds' size).
    InputRecording input;
    // digests[i] is the state digest after frame (i + 1) * digestEvery - 1 [Limits: >= 1].
    int digestEvery = 30;
    std::vector<std::uint64_t> digests;

    // The whole file.
    std::string Encode() const;
    // The recording in `bytes`, or nothing with `problem` saying, in a few words a player can
    // read, why the file is refused (not a recording, another format version, cut short, damaged).
    static std::optional<ReplayFile> Decode(std::string_view bytes, std::string& problem);

    // A window's measured frame time as a recording keeps it: in whole tenths of a millisecond,
    // which take one byte a frame on disk. The frame is then played with exactly this time.
    static float QuantiseFrameSeconds(float seconds);
};

}  // namespace engine
