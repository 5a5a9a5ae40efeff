#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/PlayerPrefs.h"

namespace fd::prefs {

// The on-disk home of engine::PlayerPrefs: a file in the persistent data folder. Open() reads the
// file into PlayerPrefs and installs this object as its persistence, so that PlayerPrefs::Save()
// writes every value back atomically (see AtomicFile). The object must outlive its installation;
// its destructor uninstalls it. Main thread only.
//
// The file is JSON: {"format": "fd-prefs", "version": 1, "values": [{"key", "type", "value"}...]}
// with "type" one of "int", "float", "string". A file that cannot be read is logged (its path
// and the reason, never a value), set aside as "<name>.corrupt" so that nothing is lost, and the
// store starts empty. Values are never written to the log.
class FilePlayerPrefs final : public engine::IPlayerPrefsPersistence {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";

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

    // The file form of `values`, and back; reading fails with an exception on bad text.
    static std::string Encode(const engine::PlayerPrefsMap& values);
    static engine::PlayerPrefsMap Decode(const std::string& text);

private:
    std::filesystem::path m_path;
};

}  // namespace fd::prefs
