#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/PlayerPrefs.h"

namespace fd::prefs {

// The on-disk home of engine::PlayerPrefs: a file in the persistent data folder. Open() reads the
// file into PlayerPrefs and installs this object as its persistence, so that PlayerPrefs::Save()
// writes every value back atomically (see AtomicFile). The object must outlive its installation;
// its destructor uninstalls it. Main thread only.
//
// The file is JSON: {"format": "fd-prefs", "version": 1, "values": [{"key", "type", "value"}...]}
// with "type" one of "int", "float", "string"; an int must fit 32 bits and a float the range of
// float. Values are never written to the log, and a key only with its device scope masked (a key
// "<device id>.<name>" shows as "*.<name>").
//
// Damage never costs more than it must, and nothing is lost:
// - A file that cannot be read as a whole (not JSON, another format or version, no list of values)
//   is logged (its path and the reason), moved aside, and the store starts empty.
// - A file of which single values cannot be read keeps every value that reads; each one left out
//   is logged by its key, the file as it was is copied aside, and the file is written again with
//   the values kept.
// The file set aside is "<name>.corrupt", or "<name>.corrupt.1", ".2", ... when that name is
// taken: a second damaged file never replaces the first one set aside.
//
// A Write that would not change the file is not done: when the values encode to the bytes this
// object last read or wrote and the file, a plain file, still holds exactly those bytes, the disk
// is left alone (a read instead of a write, two flushes and a rename).
class FilePlayerPrefs final : public engine::IPlayerPrefsPersistence {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";

    // The outcome of reading a file's text: the values that read, and the keys (as they may be
    // logged) of the ones that did not, with the reason.
    struct Decoded {
        engine::PlayerPrefsMap values;
        std::vector<std::string> unreadable;
    };

    // The file `fileName` in DataFolders::PersistentDataPath() at the time of the call.
    explicit FilePlayerPrefs(const std::string& fileName = kDefaultFileName);
    explicit FilePlayerPrefs(std::filesystem::path path);
    ~FilePlayerPrefs() override;
    FilePlayerPrefs(const FilePlayerPrefs&) = delete;
    FilePlayerPrefs& operator=(const FilePlayerPrefs&) = delete;

    // Loads the file (a missing file gives an empty store) and installs this persistence.
    void Open();
    bool Write(const engine::PlayerPrefsMap& values) override;

    const std::filesystem::path& Path() const { return m_path; }

    // The file form of `values`, and back. Reading fails with an exception when the text is not a
    // preference file at all; single values that cannot be read are listed in `unreadable`.
    static std::string Encode(const engine::PlayerPrefsMap& values);
    static Decoded Decode(const std::string& text);
    // How a stored key may appear in a log line: its device scope masked, printable, short.
    static std::string KeyForLog(std::string_view key);

private:
    // Moves (or copies, when `keepOriginal`) the damaged file to the first free "<name>.corrupt"
    // name; returns that name, or none (logged) when it could not be set aside.
    std::optional<std::filesystem::path> SetAside(const std::string* bytes, bool keepOriginal) const;

    // Whether `path` is a plain file holding exactly `bytes`.
    static bool Holds(const std::filesystem::path& path, std::string_view bytes);

    std::filesystem::path m_path;
    // The bytes the file held when this object last read or wrote it.
    std::optional<std::string> m_known;
};

}  // namespace fd::prefs
