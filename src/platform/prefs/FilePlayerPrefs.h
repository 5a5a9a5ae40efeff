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
// - Before each replace of the file, the file as it last read whole (or as this object last wrote
//   it) is written beside it as "<name>.last-good", so a damaged file can be made good from it.
// - A file that cannot be read as a whole (empty, truncated, not JSON, another format or version,
//   no list of values) is logged (its path and the reason) and moved aside. What reads of it is
//   kept: every entry of its list of values that is complete before the point where the text stops
//   making sense (see Recover). The last good copy gives every other value, so the device id and
//   the agreement survive a truncated or scrambled file. Each value taken from the damaged file
//   wins over the older copy's value of the same key. A key the newer file had removed comes back
//   from the copy: what the damage took cannot be told from what was removed, and an old value
//   back costs less than a value lost. The values so made are written back at once, so the next
//   start reads a good file.
// - A file of which single values cannot be read keeps every value that reads; each one left out
//   is logged by its key and takes the last good copy's value of that key when there is one. The
//   file as it was is copied aside, and the file is written again with the values kept.
// The file set aside is "<name>.corrupt", or "<name>.corrupt.1", ".2", ... when that name is
// taken: a second damaged file never replaces the first one set aside. A missing file is a fresh
// start (an empty store) even when a last good copy is beside it: removing the file is how a
// player starts over, and the write that replaces nothing leaves the copy as it was.
//
// A Write that would not change the file is not done: when the values encode to the bytes this
// object last read or wrote and the file, a plain file, still holds exactly those bytes, the disk
// is left alone (a read instead of a write, two flushes and a rename).
class FilePlayerPrefs final : public engine::IPlayerPrefsPersistence {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";
    // Appended to the file's name for its last good copy.
    static constexpr const char* kLastGoodSuffix = ".last-good";

    // The outcome of reading a file's text: the values that read, and the keys (as they may be
    // logged) of the ones that did not, with the reason.
    struct Decoded {
        engine::PlayerPrefsMap values;
        std::vector<std::string> unreadable;
        // The stored keys of the entries in `unreadable` that have one.
        std::vector<std::string> unreadableKeys;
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
    const std::filesystem::path& LastGoodPath() const { return m_lastGoodPath; }

    // The file form of `values`, and back. Reading fails with an exception when the text is not a
    // preference file at all; single values that cannot be read are listed in `unreadable`.
    static std::string Encode(const engine::PlayerPrefsMap& values);
    static Decoded Decode(const std::string& text);
    // What can be read of a text that Decode refuses, key by key; never throws. The text is read
    // as far as it is JSON, and each entry of the list of values whose object is closed by then
    // is read as Decode reads it. A closed entry carries its whole value, so a truncated text never
    // gives a value cut short (a number "12" of a "123" cut off is not taken). A text whose
    // "format" is not seen before the list, or which names another version, gives nothing. Entries
    // after the damage are lost to this read: nothing past it can be trusted to be what was written.
    static Decoded Recover(const std::string& text);
    // How a stored key may appear in a log line: its device scope masked, printable, short.
    static std::string KeyForLog(std::string_view key);

private:
    // Moves (or copies, when `keepOriginal`) the damaged file to the first free "<name>.corrupt"
    // name; returns that name, or none (logged) when it could not be set aside.
    std::optional<std::filesystem::path> SetAside(const std::string* bytes, bool keepOriginal) const;

    // The values of the last good copy (what reads of it, should it be damaged too); none when
    // there is no copy.
    std::optional<engine::PlayerPrefsMap> ReadLastGood() const;
    // Writes the last good copy before a replace of the file; a failure is logged, the write of
    // the file goes on.
    void KeepLastGood();

    // Whether `path` is a plain file holding exactly `bytes`.
    static bool Holds(const std::filesystem::path& path, std::string_view bytes);

    std::filesystem::path m_path;
    std::filesystem::path m_lastGoodPath;
    // The bytes the file held when this object last read or wrote it.
    std::optional<std::string> m_known;
    // The bytes this object last wrote to the last good copy.
    std::optional<std::string> m_lastGoodWritten;
};

}  // namespace fd::prefs
