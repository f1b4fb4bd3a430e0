// Playing a recording back and watching it stay on the recorded course.
#include "app/ReplayPlayer.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/StateDigest.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace app {

std::string ReplayPlayer::Load(const std::string& path, engine::ReplayFile& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "it cannot be opened";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return "it cannot be read";
    std::string problem;
    auto file = engine::ReplayFile::Decode(bytes.str(), problem);
    if (!file) return problem;
    out = std::move(*file);
    return "";
}

void ReplayPlayer::Start(engine::ReplayFile file) {
    file_ = std::move(file);
    frame_ = 0;
    checked_ = 0;
    firstDivergence_.reset();
    engine::Engine& engine = engine::Engine::Current();
    engine.Service<engine::InputSystem>().StartReplay(file_.input);
    // Each frame counts as the recorded one did; past the recording's end, as long as it took.
    engine.clock().SetFrameTimeChooser([this](float measured) {
        return frame_ < file_.frameSeconds.size() ? file_.frameSeconds[frame_] : measured;
    });
}

void ReplayPlayer::OnFrameEnd() {
    if (frame_ >= file_.frameSeconds.size()) return;
    ++frame_;
    const auto every = static_cast<std::uint64_t>(file_.digestEvery);
    if (frame_ % every != 0 || firstDivergence_) return;
    const std::uint64_t index = frame_ / every - 1;
    if (index >= file_.digests.size()) return;
    ++checked_;
    if (StateDigest() == file_.digests[index]) return;
    firstDivergence_ = frame_ - 1;
    const std::uint64_t lastSame = frame_ > every ? frame_ - every - 1 : 0;
    engine::Log::Error("Replay: the game parted from the recording after frame " + std::to_string(lastSame) +
                       " and by frame " + std::to_string(frame_ - 1) +
                       " (counted from 0): the zombies, the money or the clock differ there.");
}

}  // namespace app
