#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "localserver/WireRules.h"

namespace fd::localserver {

// One answered change as the server keeps it: the request as the answer families saw it, the
// server time it was answered at, and what was answered (the status and the MD5 of the text), so
// that a replay can tell when it no longer gives the same answers.
struct KeptChange {
    std::int64_t time = 0;
    std::string method;
    std::string path;
    Parameters parameters;
    Headers headers;
    int status = 0;
    std::string answerMd5;

    bool operator==(const KeptChange&) const = default;
};

// The file in which the server keeps the changes it answered, in its state folder:
// "<folder>/city-state.json", {"kind", "version", "city_scale", "changes": [...]}. Each write puts
// the whole list into "<file>.tmp" and renames it over the file, so a reader finds either the
// list before a change or the list after it, never a part. Not thread-safe (the server calls it
// under its lock).
class StateStore {
public:
    static constexpr std::string_view kFileName = "city-state.json";
    static constexpr int kVersion = 1;

    StateStore(std::filesystem::path folder, int cityScale);

    const std::filesystem::path& Folder() const { return m_folder; }
    std::filesystem::path File() const { return m_folder / std::string(kFileName); }

    struct Read {
        bool found = false;  // a file was there
        std::vector<KeptChange> changes;
        std::string error;  // why the file that is there cannot be used; empty when it can
    };
    // The changes of the file; none, and not `found`, when there is no file. A file that is no
    // such list, was kept for another city scale or of another version gives `error`.
    Read Load() const;

    // Keeps `changes` as the whole list; false with `error` when the folder or file cannot be
    // written (the file then holds the list it held before).
    bool Save(const std::vector<KeptChange>& changes, std::string& error) const;

    // Moves the file aside to "<file>.unreadable" (replacing an older one), so that a new list may
    // start while the old one stays for a look; the new name, or empty with `error`.
    std::filesystem::path SetAside(std::string& error) const;
    // Deletes the file (a start from the sample data); false with `error` when it stays.
    bool Remove(std::string& error) const;

private:
    std::filesystem::path m_folder;
    int m_cityScale = 1;
};

}  // namespace fd::localserver
