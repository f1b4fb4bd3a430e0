// File helpers of the local backends.
#include "services/core/LocalFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace services {
namespace fs = std::filesystem;

namespace {

// Reads, replaces, appends to and sets aside files for the local backends, reporting failures
// through a result and a problem text instead of exceptions for the errors it checks. These
// suffixes are the ones SQLite gives the files beside a database; they must move with it, or a new
// database under the old name could meet a stale journal.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// Asks about the entry itself without following links, so a dangling symbolic link still counts as
// a taken name.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// Reads errno, so it must be called before another system call can change it.
std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

// write() may accept only part of the text: if 4 of 10 bytes go out, the next pass sends the
// remaining 6 from offset 4. An interrupted call is retried, and empty text succeeds without a
// call.
bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Writes the whole text to a temporary file, flushes it, then renames it over the target, so a
// reader finds either the old content or the complete new one. Flushing must come before the
// rename, or a crash could leave the new name on incomplete data. A failure up to and including
// the rename leaves the old file as it was.
bool WriteFileAtomically(const fs::path& file, const std::string& text, bool ownerOnly, std::string& problem) {
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    // Unique per process and per call, so two writers never share a temporary file.
    static std::atomic<unsigned> counter{0};
    const fs::path temporary =
        file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    // A fresh file, never one already there (nor a link planted under its name), so the mode
    // below holds from the first byte.
    fs::remove(temporary, error);
    const int fd =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ownerOnly ? 0600 : 0644);
    if (fd < 0) {
        problem = ErrnoText("cannot create " + temporary.filename().string());
        return false;
    }
    // The umask can only narrow open()'s mode; an owner-only file is set to exactly 0600.
    const bool ok = (!ownerOnly || ::fchmod(fd, 0600) == 0) && WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close() and the removal below, either of which may overwrite errno.
    const std::string writeProblem = ok ? "" : ErrnoText("cannot write " + temporary.filename().string());
    ::close(fd);
    if (!ok) {
        fs::remove(temporary, error);
        problem = writeProblem;
        return false;
    }
    // The temporary file sits in the target's own folder because a rename cannot cross file
    // systems.
    fs::rename(temporary, file, error);
    if (error) {
        fs::remove(temporary, error);
        problem = "cannot replace " + file.filename().string() + ": " + error.message();
        return false;
    }
    // The rename itself reaches the disk only with the folder.
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // The new file is already in place by now, so failing to open the folder does not turn the
    // result into a failure.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

// An empty result has two meanings, told apart by the problem text: left empty for a missing file,
// filled for one that could not be read. That is why the text is cleared first.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& problem) {
    problem.clear();
    std::error_code error;
    if (!fs::exists(file, error)) return std::nullopt;
    if (!fs::is_regular_file(file, error)) {
        problem = file.filename().string() + " is not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        problem = "cannot open " + file.filename().string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The input stream is the one to check: an empty file inserts no characters, which sets the
    // fail bit on the output stream, yet is a valid read giving an empty string.
    if (in.bad()) {
        problem = "cannot read " + file.filename().string();
        return std::nullopt;
    }
    return text.str();
}

bool AppendLine(const fs::path& file, const std::string& line, std::string& problem) {
    std::error_code error;
    if (!file.parent_path().empty()) fs::create_directories(file.parent_path(), error);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = ErrnoText("cannot open " + file.filename().string());
        return false;
    }
    // One write call per line, so lines of two writers never interleave.
    const bool ok = WriteAll(fd, line + "\n");
    if (!ok) problem = ErrnoText("cannot write " + file.filename().string());
    ::close(fd);
    return ok;
}

// Renames a file and its companions to an unused name built from the UTC time, and returns that
// name. A missing main file is no failure: its companions are still moved.
std::optional<fs::path> SetFileAside(const fs::path& file, std::string& problem) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string base = file.string() + ".damaged-" + stamp;
    std::string target = base;
    // A rename would silently replace an existing file, so taken names are skipped: the plain
    // stamp first, then the endings "-2", "-3" and so on up to "-9999".
    for (int counter = 2; Exists(target); ++counter) {
        if (counter > 9999) {
            problem = "every name for the set-aside copy is taken";
            return std::nullopt;
        }
        target = base + "-" + std::to_string(counter);
    }
    std::error_code error;
    if (Exists(file)) {
        fs::rename(file, target, error);
        if (error) {
            problem = error.message();
            return std::nullopt;
        }
    }
    for (const char* companion : kCompanions) {
        const fs::path from = file.string() + companion;
        if (!Exists(from)) continue;
        // The suffix goes after the full new name, counter included, so the companions still match
        // the moved main file.
        fs::rename(from, target + companion, error);
        if (error) {
            problem = "moving " + from.filename().string() + ": " + error.message();
            return std::nullopt;
        }
    }
    return fs::path(target);
}

}  // namespace services
