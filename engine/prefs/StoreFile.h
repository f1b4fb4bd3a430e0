// Opening the progress store's SQLite file: checking that it is a sound store, making a fresh one,
// reading one that cannot be written, and setting a damaged one aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/prefs/PrefsStore.h"

struct sqlite3;

namespace engine {

enum class StoreVerdict : std::uint8_t {
    // A sound store (or a fresh one just made), open on `db`.
    Ready,
    // The file is damaged or holds something else; it may be set aside.
    Damaged,
    // Another process holds the file's lock, or changed the file while it was being checked: try again.
    Busy,
    // The file could not be opened or changed for writing; it may still be read.
    Unwritable,
    // The file must be left alone (it cannot be read, or a newer game wrote it).
    Unusable,
};

struct StoreConnection {
    sqlite3* db = nullptr;
    StoreVerdict verdict = StoreVerdict::Unusable;
    std::string reason;
};

// The store's table and identity, as SQL that makes them in an empty database.
std::string StoreLayoutSql();

// Opens `file` for reading and writing, making a fresh store in it if it is empty or missing.
StoreConnection OpenStoreFile(const std::filesystem::path& file, const PrefsStore::Options& options);

// Reads a sound store that cannot be written into a copy in memory; the file is not kept open.
// Ready only when the file holds a store (a fresh, empty one gives Unusable: nothing to read).
StoreConnection ReadStoreIntoMemory(const std::filesystem::path& file);

// Moves a damaged file, and the journal files SQLite keeps beside it, to a timestamped name such
// as "progress.db.damaged-20261222-194501" (with "-2", "-3"... if that name is taken).
bool SetStoreAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& problem);

}  // namespace engine
