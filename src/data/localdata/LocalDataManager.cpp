/*
 * Holds the local data entries in memory and moves them to and from one JSON file. Init sets the
 * path and triggers LoadData, which checks the file's age, has Decode rebuild the entries through
 * the kind table, and keeps all of them or just the lasting ones. AddData and Remove change memory
 * alone; SaveData turns the list into text with Encode and puts it on disk. Load and save errors
 * are logged instead of thrown, except for a load without a path, while AddData throws on an entry
 * it cannot store.
 */
#include "data/localdata/LocalDataManager.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>

#include "contracts/data/settings/IBuildSettings.h"
#include "core/logging/IDebug.h"
#include "core/logging/Logging.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/JsonWriteContext.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/serialization/JsonNumbers.h"
#include "platform/serialization/JsonParse.h"
#include "platform/serialization/JsonWrite.h"

namespace fd {

LocalDataManager::LocalDataManager() : m_now([] { return Clock::now(); }) {}

void LocalDataManager::Inject(ioc::Injector& in) {
    in(jDebug)(jBuildSettings);
    // Of binds a table when the binder has none, so the pointer is set after injection even if no
    // kind has been registered yet.
    entryTypes = &LocalDataEntryTypes::Of(in.Binder());
}

void LocalDataManager::Log(const std::string& message) const {
    // Without an injected debug service the message goes to the logging macro, so logging also
    // works before Inject; the other log methods do the same.
    if (jDebug != nullptr) {
        jDebug->Log(message);
    } else {
        FD_LOG(LoggingChannel::Debug, message);
    }
}

void LocalDataManager::LogWarning(const std::string& message) const {
    if (jDebug != nullptr) {
        jDebug->LogWarning(message);
    } else {
        FD_LOG_WARNING(LoggingChannel::Debug, message);
    }
}

std::string LocalDataManager::PrintableKind(std::string_view kind) {
    constexpr std::size_t kMaxShown = 64;
    std::string shown;
    for (const char character : kind.substr(0, kMaxShown)) {
        const auto code = static_cast<unsigned char>(character);
        shown += code >= 0x20 && code < 0x7f ? character : '?';
    }
    if (kind.size() > kMaxShown) {
        shown += "...";
    }
    return shown;
}

void LocalDataManager::LogError(const std::string& message) const {
    if (jDebug != nullptr) {
        jDebug->LogError(message);
    } else {
        FD_LOG_ERROR(LoggingChannel::Debug, message);
    }
}

void LocalDataManager::LogException(std::exception_ptr error) const {
    if (jDebug != nullptr) {
        jDebug->LogException(error);
    } else {
        FD_LOG_EXCEPTION(error, LoggingChannel::Debug);
    }
}

std::filesystem::path LocalDataManager::FilePath() const {
    return std::filesystem::path(m_rootPath) / m_rootName;
}

void LocalDataManager::Init(std::string rootPath, std::string rootName) {
    m_rootPath = std::move(rootPath);
    m_rootName = std::move(rootName);
    // Must be cleared before LoadData, which otherwise returns early and keeps the entries of the
    // earlier path.
    m_isLoaded = false;
    // The remembered bytes belong to the earlier path and say nothing about the new file.
    m_written.reset();
    LoadData();
}

std::string LocalDataManager::FormatElapsed(std::chrono::nanoseconds elapsed) {
    using namespace std::chrono;
    const bool negative = elapsed.count() < 0;
    // Works on the magnitude in 100-nanosecond ticks, so the divisions below never see a negative
    // number. For 90,061.5 seconds the parts are 1 day, 1 hour, 1 minute, 1 second and 5,000,000
    // ticks, giving "1.01:01:01.5000000".
    const std::int64_t ticks = (negative ? -elapsed.count() : elapsed.count()) / 100;  // 100 ns
    const std::int64_t totalSeconds = ticks / 10'000'000;
    const std::int64_t fraction = ticks % 10'000'000;
    const std::int64_t days = totalSeconds / 86'400;
    const std::int64_t hours = totalSeconds / 3600 % 24;
    const std::int64_t minutes = totalSeconds / 60 % 60;
    const std::int64_t seconds = totalSeconds % 60;
    char buffer[64];
    std::string text = negative ? "-" : "";
    if (days != 0) {
        text += std::to_string(days) + ".";
    }
    std::snprintf(buffer, sizeof(buffer), "%02lld:%02lld:%02lld", static_cast<long long>(hours),
                  static_cast<long long>(minutes), static_cast<long long>(seconds));
    text += buffer;
    if (fraction != 0) {
        std::snprintf(buffer, sizeof(buffer), ".%07lld", static_cast<long long>(fraction));
        text += buffer;
    }
    return text;
}

// Builds a separate list and leaves m_entries alone. A fault in the file's outer form throws and
// rejects the whole file; a fault in one entry costs just that entry.
std::vector<std::shared_ptr<ILocalDataEntry>> LocalDataManager::Decode(const std::string& text) const {
    nlohmann::json root;
    try {
        root = serialization::ParseJson(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message quotes the text it stopped at; the file may hold purchase tokens.
        throw std::runtime_error("the local data file is not valid JSON (byte " + std::to_string(error.byte) +
                                 ")");
    }
    const auto format = root.is_object() ? root.find("format") : root.end();
    // The tests run left to right, so the iterator is dereferenced only after the member was
    // found.
    if (!root.is_object() || format == root.end() || !format->is_string() || *format != kFormat) {
        throw std::runtime_error("the local data file has an unknown format");
    }
    const auto version = root.find("version");
    if (version == root.end() || serialization::IntegerAs<int>(*version) != kVersion) {
        throw std::runtime_error("the local data file has an unknown version");
    }
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array()) {
        throw std::runtime_error("the local data file has no list of entries");
    }
    // One entry this build cannot read (a newer build's kind, or a damaged record) is left out on
    // its own: the others -- a purchase still waiting for the server among them -- are kept.
    std::vector<std::shared_ptr<ILocalDataEntry>> entries;
    for (const nlohmann::json& item : *list) {
        const auto kind = item.is_object() ? item.find("kind") : item.end();
        const auto data = item.is_object() ? item.find("data") : item.end();
        if (!item.is_object() || kind == item.end() || !kind->is_string() || data == item.end()) {
            LogWarning("Local data entry without a kind and its data skipped; the other entries are kept.");
            continue;
        }
        const std::string& kindName = kind->get_ref<const std::string&>();
        // With no kind table each entry counts as unknown and is skipped.
        std::shared_ptr<ILocalDataEntry> entry = entryTypes != nullptr ? entryTypes->Make(kindName) : nullptr;
        if (entry == nullptr) {
            LogWarning("Local data entry of the unknown kind '" + PrintableKind(kindName) +
                       "' skipped; the other entries are kept.");
            continue;
        }
        try {
            // Each entry is read with a new context, so nothing carries over from the one before.
            ConversionContext plain;
            entry->ReadJson(*data, plain);
        } catch (const std::exception&) {
            // The reason may quote the record, which can hold a purchase token: only the kind is told.
            LogWarning("Local data entry of the kind '" + PrintableKind(kindName) +
                       "' could not be read and was skipped; the other entries are kept.");
            continue;
        }
        // Reached only after ReadJson succeeded, so a half-filled entry is never kept.
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string LocalDataManager::Encode() const {
    nlohmann::json entries = nlohmann::json::array();
    JsonWriteContext writing;
    for (const std::shared_ptr<ILocalDataEntry>& entry : m_entries) {
        const std::optional<std::string> kind =
            entryTypes != nullptr ? entryTypes->KindOf(*entry) : std::nullopt;
        if (!kind) {
            // The same test as in AddData. Throwing here ends the save before the file is touched,
            // so the previous file stays.
            throw std::logic_error("The object is not serializable");
        }
        nlohmann::json data;
        entry->WriteJson(data, writing);
        // The JSON library takes a list of pairs that each start with a string as an object, so
        // this appends {"kind": .., "data": ..}.
        entries.push_back({{"kind", *kind}, {"data", std::move(data)}});
    }
    nlohmann::json root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["entries"] = std::move(entries);
    // The cached answers are long texts: the library's writer checks and copies them a byte at a
    // time.
    return serialization::DumpJson(root);
}

void LocalDataManager::LoadData() {
    // Thrown outside the try block, so this misuse reaches the caller, unlike the file errors
    // below.
    if (m_rootPath.empty() || m_rootName.empty()) {
        throw std::logic_error("LocalDataManager::LoadData before Init");
    }
    const std::filesystem::path path = FilePath();
    Log("Loading local data from " + path.string());
    if (m_isLoaded) {
        LogWarning("Local data has already been loaded!");
        return;
    }
    try {
        std::error_code error;
        // The error-code form returns false when the query itself fails, so that case is also
        // handled as a missing file.
        if (!std::filesystem::exists(path, error)) {
            m_isDataNew = true;
            m_entries.clear();
            Log("Local data file does not exist. Created new empty local data object!");
            return;
        }
        const auto lastWrite = std::filesystem::last_write_time(path);
        const auto elapsed = m_now() - lastWrite;
        const double hours = std::chrono::duration<double, std::ratio<3600>>(elapsed).count();
        // Without build settings the limit is 0 hours, which no age can be below, so each file
        // counts as old.
        const int validity = jBuildSettings != nullptr ? jBuildSettings->LocalDataValidityHours() : 0;
        // With a limit of 24, an age of 23.9 hours is fresh, while 24.0 and -0.1 are not.
        const bool fresh = hours >= 0.0 && hours < static_cast<double>(validity);

        const std::optional<std::string> text = prefs::AtomicFile::Read(path);
        if (!text) {
            throw std::runtime_error("cannot read " + path.string());
        }
        // Decoded even when the file is old, since it may hold entries that outlive the age limit.
        // m_entries is assigned only after this succeeds.
        std::vector<std::shared_ptr<ILocalDataEntry>> entries = Decode(*text);
        if (fresh) {
            m_entries = std::move(entries);
            m_isLoaded = true;
            Log("Local data loaded successfully!");
            return;
        }
        Log("Local data is old! ElapsedTime: " +
            FormatElapsed(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed)));
        // The age limit is for cached answers; records waiting to be settled survive it.
        std::vector<std::shared_ptr<ILocalDataEntry>> kept;
        for (std::shared_ptr<ILocalDataEntry>& entry : entries) {
            if (!entry->ExpiresWithCache()) {
                kept.push_back(std::move(entry));
            }
        }
        // m_isLoaded stays false on this path, so a further LoadData reads the file again instead
        // of returning early.
        m_entries = std::move(kept);
    } catch (...) {
        LogException(std::current_exception());
        ClearData();
    }
}

namespace {

// Whether `path` is a plain file (not a link) holding exactly `bytes`.
bool Holds(const std::filesystem::path& path, const std::string& bytes) {
    struct stat info {};
    // lstat does not follow links, so a link fails the regular-file test. Comparing sizes first
    // avoids reading a file that cannot match.
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) != bytes.size()) {
        return false;
    }
    const std::optional<std::string> held = prefs::AtomicFile::Read(path);
    // A failed read counts as not holding the bytes, which leads the caller to a full write.
    return held && *held == bytes;
}

}  // namespace

void LocalDataManager::SaveData() {
    Log("Saving local data...");
    if (m_rootPath.empty()) {
        Log("File path is null or empty ");
        return;
    }
    if (m_rootName.empty()) {
        Log("File name is null or empty ");
        return;
    }
    try {
        std::string bytes = Encode();
        // An empty m_written equals no text, so the first save after Init always writes. The disk
        // is read only when the remembered bytes match, and that check is needed because the file
        // may have been deleted or changed since.
        if (m_written == bytes && Holds(FilePath(), bytes)) {
            // The age of the cached answers counts from the last save: the time moves on as a
            // write would move it.
            std::error_code error;
            std::filesystem::last_write_time(FilePath(), m_now(), error);
            // If the time cannot be set, control falls through to a full write, which renews it.
            if (!error) {
                Log("Local data saved successfully to " + FilePath().string());
                return;
            }
        }
        // Forgotten before the write, so that after a failure the next save writes in full instead
        // of relying on bytes that may not be on disk.
        m_written.reset();
        // The returned optional carries the failure text; an empty one means success.
        if (const std::optional<std::string> failure = prefs::AtomicFile::Write(FilePath(), bytes)) {
            throw std::runtime_error(*failure);
        }
        m_written = std::move(bytes);
        Log("Local data saved successfully to " + FilePath().string());
    } catch (...) {
        LogException(std::current_exception());
    }
}

void LocalDataManager::AddData(std::shared_ptr<ILocalDataEntry> data) {
    // The null test comes first because KindOf needs an object. Equal entries are not looked for,
    // so adding one twice stores it twice.
    if (data == nullptr || entryTypes == nullptr || !entryTypes->KindOf(*data)) {
        throw std::invalid_argument("The object is not serializable");
    }
    m_entries.push_back(std::move(data));
}

bool LocalDataManager::isContains(const ILocalDataEntry& data) const {
    for (const std::shared_ptr<ILocalDataEntry>& entry : m_entries) {
        // The stored entry's own Equals decides, with the argument as the other side; under the
        // default only the very same object matches.
        if (entry->Equals(data)) {
            return true;
        }
    }
    return false;
}

void LocalDataManager::Remove(const ILocalDataEntry& data) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if ((*it)->Equals(data)) {
            // erase invalidates the iterator, so the method returns at once, and later equal
            // entries stay.
            m_entries.erase(it);
            return;
        }
    }
}

void LocalDataManager::StartEmptyRoot() {
    m_isDataNew = true;
    m_entries.clear();
    Log("Created new empty local data object!");
}

void LocalDataManager::ClearData() {
    Log("Clearing local data...");
    if (m_entries.empty()) {
        Log("Local data is empty. No need to clear.");
        return;
    }
    if (m_rootPath.empty()) {
        Log("File path is null or empty ");
        return;
    }
    if (m_rootName.empty()) {
        Log("File name is null or empty ");
        return;
    }
    const std::filesystem::path path = FilePath();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        Log("Deleting local data file at: " + path.string());
        if (std::filesystem::remove(path, error) && !error) {
            Log("Local data cleared successfully!");
        } else {
            LogError(error.message());
        }
    } else {
        Log("Local data file does not exist at: " + path.string());
    }
    // Memory is emptied even when the deletion failed, in which case the file stays. m_written is
    // kept, but SaveData checks the disk before relying on it.
    StartEmptyRoot();
}

}  // namespace fd
