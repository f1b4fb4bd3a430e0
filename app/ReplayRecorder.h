// Records the session being played (--record FILE): how long each frame counted, every input
// event applied with its frame, each change of the screen's size (a resized window) with its
// frame, and a fingerprint of the game's state every few frames. The file
// is saved every few seconds of play and once more, with the session's summary, at the end, so a
// game that breaks down still leaves the recording of all but its last seconds.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/ReplayFile.h"

namespace app {

class ReplayRecorder final : public engine::EngineSystem {
public:
    // Frames between two saves of the file while the session runs.
    static constexpr std::uint64_t kSaveEvery = 300;

    // After the engine's last one: the fingerprint is taken of the finished frame.
    int order() const override { return 2000; }
    void OnFrameEnd() override;

    // Starts recording from the next frame on into `path`, with the game's notes in `header`.
    // A window's frame times are kept in tenths of a millisecond (`quantise`); a fixed-step run's
    // exactly. Returns why the file cannot be written, or an empty text.
    std::string Start(const std::string& path, nlohmann::json header, bool quantise);
    // Ends the recording with the session's summary and saves it; returns why it could not be
    // saved, or an empty text.
    std::string Finish(const nlohmann::json& summary);

    bool recording() const { return recording_; }

private:
    std::string Save();
    // Notes the screen's size when it is not the one of the frame before (a resized window).
    void NoteScreenSize(std::uint64_t frame);

    bool recording_ = false;
    std::string path_;
    engine::ReplayFile file_;
    std::string saveProblem_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace app
