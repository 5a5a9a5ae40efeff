/*
 * Resolves each data folder when asked: a path set earlier wins, otherwise a default is used.
 * Paths are neither checked nor created here, and a FilePlayerPrefs built earlier keeps the path
 * it took.
 */
#include "platform/prefs/DataFolders.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace fd::prefs {
namespace {

// Local to a function so that it is constructed on first use, even during another file's static
// initialisation; disengaged means no override.
std::optional<std::filesystem::path>& Persistent() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::optional<std::filesystem::path>& ReadOnly() {
    static std::optional<std::filesystem::path> path;
    return path;
}

std::filesystem::path DefaultPersistent() {
    // A variable that is set but empty counts as unset; joining it would give the relative path
    // "fd-client".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::filesystem::path(xdg) / "fd-client";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "fd-client";
    }
    return std::filesystem::path("persistent");
}

}  // namespace

std::filesystem::path DataFolders::PersistentDataPath() {
    return Persistent() ? *Persistent() : DefaultPersistent();
}

std::filesystem::path DataFolders::ReadOnlyDataPath() {
    return ReadOnly() ? *ReadOnly() : std::filesystem::path("data");
}

void DataFolders::SetPersistentDataPath(std::filesystem::path path) {
    Persistent() = std::move(path);
}

void DataFolders::SetReadOnlyDataPath(std::filesystem::path path) {
    ReadOnly() = std::move(path);
}

void DataFolders::Reset() {
    Persistent().reset();
    ReadOnly().reset();
}

}  // namespace fd::prefs
