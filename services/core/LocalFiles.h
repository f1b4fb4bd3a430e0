// Small file helpers the local backends share: writing a file so that it is either wholly the old
// or wholly the new one, and moving a damaged file aside so nothing in it is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace services {

// Writes `text` to a temporary file beside `file`, flushes it to the disk, and renames it over
// `file`. With `ownerOnly` the file can be read and written by its owner alone (mode 0600) from
// the moment it exists. False, with `problem`, when anything fails; `file` is then unchanged.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, bool ownerOnly,
                         std::string& problem);

// The whole file, or none when it is missing or cannot be read (`problem` says which, empty when
// missing).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& problem);

// Appends one line (a newline is added) and flushes it. False, with `problem`, when it fails.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& problem);

// Moves `file` (and the journal files SQLite keeps beside it) to a timestamped name such as
// "online-database.db.damaged-20261225-064501" ("-2", "-3", ... when taken). The new name, or
// none with `problem`.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& file, std::string& problem);

}  // namespace services
