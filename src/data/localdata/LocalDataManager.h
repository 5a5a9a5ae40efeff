#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/localdata/ILocalDataManager.h"

namespace fd {

namespace ioc {
class Injector;
}
class IDebug;
class IBuildSettings;
class LocalDataEntryTypes;

// ILocalDataManager over one file (the start-up uses "AppData.bin" in the persistent data
// folder), bound as a single instance. Messages go to the debug service (channel Debug).
//
// File form (JSON, UTF-8):
//   {"format": "fd-local-data", "version": 1,
//    "entries": [{"kind": "<registered kind>", "data": {...entry's own JSON...}}, ...]}
// A file of another format or version is damaged and gives an empty store. An entry this build
// cannot read -- of a kind that is not registered (a newer build's), or whose record does not read
// -- is skipped with a logged warning that names only its kind, and the other entries are kept. The file is
// written atomically (temporary file, flush, rename): a crash while saving leaves the previous file.
// A save of what the file already holds (as this manager last wrote it) writes nothing and moves
// the file's time to now, as a write would; a crash can then only leave the earlier time.
//
// Age: a file whose last write lies less than IBuildSettings::LocalDataValidityHours before now is
// loaded whole (and counts as loaded). An older file -- or one whose last write lies in the future,
// which no real write produces -- is stale: its cached answers are dropped and only the entries
// that do not expire with the cache (a pending purchase) are kept; the file stays until the next
// save. A damaged file is logged and gives an empty store (ClearData).
class LocalDataManager final : public ILocalDataManager {
public:
    using Clock = std::filesystem::file_time_type::clock;
    using NowFunction = std::function<std::filesystem::file_time_type()>;

    static constexpr const char* kFormat = "fd-local-data";
    static constexpr int kVersion = 1;

    LocalDataManager();

    void Inject(ioc::Injector& in);

    void Init(std::string rootPath, std::string rootName) override;
    bool IsDataNew() const override { return m_isDataNew; }
    void SaveData() override;
    void LoadData() override;
    void AddData(std::shared_ptr<ILocalDataEntry> data) override;
    bool isContains(const ILocalDataEntry& data) const override;
    void Remove(const ILocalDataEntry& data) override;
    void ClearData() override;
    const std::vector<std::shared_ptr<ILocalDataEntry>>& Entries() const override { return m_entries; }

    bool IsLoaded() const { return m_isLoaded; }
    std::filesystem::path FilePath() const;
    // The current time as the file system counts it (tests set it).
    void SetNow(NowFunction now) { m_now = std::move(now); }

    // "[-][d.]hh:mm:ss[.fffffff]"
    static std::string FormatElapsed(std::chrono::nanoseconds elapsed);

    IDebug* jDebug = nullptr;                  // not owned
    IBuildSettings* jBuildSettings = nullptr;  // not owned
    // The context's storable kinds (LocalDataEntryTypes::Of its binder); without a table nothing
    // is storable. Not owned.
    const LocalDataEntryTypes* entryTypes = nullptr;

private:
    void Log(const std::string& message) const;
    void LogWarning(const std::string& message) const;
    void LogError(const std::string& message) const;
    // A kind read from the file as it may appear in a log line: printable and short.
    static std::string PrintableKind(std::string_view kind);
    void LogException(std::exception_ptr error) const;
    std::vector<std::shared_ptr<ILocalDataEntry>> Decode(const std::string& text) const;
    std::string Encode() const;
    void StartEmptyRoot();

    std::string m_rootPath;
    std::string m_rootName;
    bool m_isLoaded = false;
    bool m_isDataNew = false;
    std::vector<std::shared_ptr<ILocalDataEntry>> m_entries;
    NowFunction m_now;
    // What this manager last wrote to the file: a save of the same bytes, while the file still
    // holds them, only moves the file's time on instead of writing and flushing it again.
    std::optional<std::string> m_written;
};

}  // namespace fd
