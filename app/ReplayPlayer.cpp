// Playing a recording back and watching it stay on the recorded course.
#include "app/ReplayPlayer.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/StateDigest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"

namespace app {

// Reads a recording and drives the running game with it. Load checks and decodes the file; Start
// takes it over, hands its input to the input system and installs a chooser that supplies each
// frame's recorded duration and screen size. OnFrameEnd advances the frame counter which the
// chooser reads, and compares the state digest with the recorded one at regular intervals. The
// first mismatch is logged and ends the comparing, but the replay goes on.
std::string ReplayPlayer::Load(const std::string& path, engine::ReplayFile& out) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return "it is a folder";
    // A day at 240 frames a second with input on every frame stays far below this.
    if (const auto size = std::filesystem::file_size(path, error); !error && size > kLargestFile)
        return "it is too large to be a recording";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be opened";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return "it cannot be read";
    std::string problem;
    auto file = engine::ReplayFile::Decode(bytes.str(), problem);
    if (!file) return problem;
    if (!ScreenChanges(*file)) return "its header is damaged";
    out = std::move(*file);
    return "";
}

std::optional<std::vector<ReplayPlayer::ScreenChange>> ReplayPlayer::ScreenChanges(const engine::ReplayFile& file) {
    std::vector<ScreenChange> changes;
    const auto list = file.header.find("screen_changes");
    // A recording without the list is valid and had no size changes; nullopt is kept for a damaged
    // list.
    if (list == file.header.end()) return changes;
    if (!list->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_number_unsigned() || !entry[1].is_number_integer() ||
            !entry[2].is_number_integer())
            return std::nullopt;
        const ScreenChange change{entry[0].get<std::uint64_t>(), entry[1].get<int>(), entry[2].get<int>()};
        // Frames must strictly rise because the chooser compares only the next entry with the
        // current frame. A second entry for the same frame would never match and would hold up
        // those after it.
        const bool inOrder = changes.empty() || change.frame > changes.back().frame;
        if (!inOrder || change.frame >= file.input.frameCount || change.width < 1 || change.height < 1 ||
            change.width > 16384 || change.height > 16384)
            return std::nullopt;
        changes.push_back(change);
    }
    return changes;
}

void ReplayPlayer::Start(engine::ReplayFile file) {
    // Read before the file is moved into the member below, which may leave the parameter empty.
    screenChanges_ = ScreenChanges(file).value_or(std::vector<ScreenChange>{});
    nextScreenChange_ = 0;
    file_ = std::move(file);
    frame_ = 0;
    checked_ = 0;
    firstDivergence_.reset();
    engine::Engine& engine = engine::Engine::Current();
    engine.Service<engine::InputSystem>().StartReplay(file_.input);
    // Each frame counts as the recorded one did, on the screen size it had (in the window too,
    // whatever size the window has now, so taps land where they did); past the recording's end,
    // as long as it took on the screen there is.
    width_ = file_.input.screenWidth;
    height_ = file_.input.screenHeight;
    // The chooser keeps a pointer to this object, which must stay alive and in place while the
    // clock can call it.
    engine.clock().SetFrameTimeChooser([this](float measured) {
        if (frame_ >= file_.frameSeconds.size()) return measured;
        if (nextScreenChange_ < screenChanges_.size() && screenChanges_[nextScreenChange_].frame == frame_) {
            width_ = screenChanges_[nextScreenChange_].width;
            height_ = screenChanges_[nextScreenChange_].height;
            ++nextScreenChange_;
        }
        engine::Screen::SetSize(width_, height_);
        return file_.frameSeconds[frame_];
    });
}

void ReplayPlayer::OnFrameEnd() {
    if (frame_ >= file_.frameSeconds.size()) return;
    ++frame_;
    const auto every = static_cast<std::uint64_t>(file_.digestEvery);
    if (frame_ % every != 0 || firstDivergence_) return;
    // With a digest every 60 frames, the count 60 checks digest 0 and the count 120 checks digest
    // 1.
    const std::uint64_t index = frame_ / every - 1;
    if (index >= file_.digests.size()) return;
    ++checked_;
    if (StateDigest() == file_.digests[index]) return;
    firstDivergence_ = frame_ - 1;
    // With the same interval, a mismatch at the count 120 is reported as after frame 59 and by
    // frame 119. At the first check there is no earlier match, so it starts from 0.
    const std::uint64_t lastSame = frame_ > every ? frame_ - every - 1 : 0;
    engine::Log::Error("Replay: the game parted from the recording after frame " + std::to_string(lastSame) +
                       " and by frame " + std::to_string(frame_ - 1) +
                       " (counted from 0): the zombies, the money or the clock differ there.");
}

}  // namespace app
