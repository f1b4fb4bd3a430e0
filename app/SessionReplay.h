// What --record and --replay add to a run of the game: a recording notes the session's settings
// and progress, records it and saves the file with the summary at the end; a replay reads the file
// first, takes the session's settings from it, plays it back and says at the end whether the game
// stayed on the recorded course ("replay {...}" line, exit status 3 when it did not).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/input/ReplayFile.h"

namespace app {

class ReplayPlayer;
class ReplayRecorder;

class SessionReplay {
public:
    // Exit status of a replay that parted from its recording.
    static constexpr int kDivergedStatus = 3;

    // For --replay: reads and checks the whole file, then puts the recorded scene, level, seed and
    // screen size into `options` (and runs offline, without the built-in player: the recorded
    // taps are the player). A recording of another version is refused, and one of another build
    // of this version (or naming no build) too, unless --replay-any-build asks to try it anyway.
    // For --record: checks that the file can be written. Returns the reason a file is refused,
    // or an empty text.
    std::string Load(CommandLine& options);
    bool replaying() const { return replaying_; }

    // The progress store a replay plays with: the recorded progress, in memory only.
    void UseRecordedProgress();
    // For --record: notes the progress the session starts from.
    void NoteProgress();

    // Just before the first frame: starts recording or replaying. Returns why not, or empty.
    std::string Start(const CommandLine& options, std::uint64_t seed);
    // A replay stops where its recording stopped (or earlier, at the run's own limit), not when
    // the session ends: a window's player may have looked on after it.
    // A time limit of the run's own still applies.
    void Limit(std::optional<std::int64_t>& frames) const;
    // After the last frame, with the session's summary (a replay adds the built-in player's figures
    // from the recording, as no player plays in it). Returns the run's exit status.
    int Finish(nlohmann::json& summary);

private:
    int FinishReplay(nlohmann::json& summary);

    std::string path_;
    bool replaying_ = false;
    std::string otherBuild_;  // why the recording is another build's, when --replay-any-build plays it
    std::optional<engine::ReplayFile> file_;  // read, until the replay starts
    nlohmann::json progress_;
    ReplayRecorder* recorder_ = nullptr;
    ReplayPlayer* player_ = nullptr;
};

}  // namespace app
