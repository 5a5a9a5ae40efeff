#include "platform/prefs/FilePlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"
#include "platform/serialization/JsonNumbers.h"

namespace fd::prefs {
namespace {

constexpr const char* kFormat = "fd-prefs";
constexpr int kVersion = 1;
constexpr const char* kTag = "[Prefs] ";
// Names tried for the file set aside before giving up.
constexpr int kAsideNames = 1000;

// Why one entry cannot be read, in words that never quote its value; none when it reads.
std::optional<std::string> ReadEntry(const nlohmann::json& entry, std::string& key,
                                     engine::PlayerPrefsValue& value) {
    if (!entry.is_object()) {
        return "the entry is not an object";
    }
    const auto keyField = entry.find("key");
    if (keyField == entry.end() || !keyField->is_string()) {
        return "the entry has no key";
    }
    key = keyField->get<std::string>();
    const auto typeField = entry.find("type");
    const auto valueField = entry.find("value");
    if (typeField == entry.end() || !typeField->is_string()) {
        return "the value has no type";
    }
    if (valueField == entry.end()) {
        return "the value is missing";
    }
    const std::string& type = typeField->get_ref<const std::string&>();
    if (type == "int") {
        const std::optional<int> number = serialization::IntegerAs<int>(*valueField);
        if (!number) {
            return "the value is not an integer within 32 bits";
        }
        value = *number;
    } else if (type == "float") {
        const std::optional<float> number = serialization::FiniteFloat(*valueField);
        if (!number) {
            return "the value is not a number within the range of float";
        }
        value = *number;
    } else if (type == "string") {
        if (!valueField->is_string()) {
            return "the value is not a text";
        }
        value = valueField->get<std::string>();
    } else {
        return "the value's type is unknown";
    }
    return std::nullopt;
}

// Reads each entry of a list of values; the ones that do not read are named in `unreadable`.
FilePlayerPrefs::Decoded ReadEntries(const nlohmann::json& list) {
    FilePlayerPrefs::Decoded decoded;
    for (const nlohmann::json& entry : list) {
        std::string key;
        engine::PlayerPrefsValue value;
        if (const std::optional<std::string> reason = ReadEntry(entry, key, value)) {
            decoded.unreadable.push_back(
                (key.empty() ? std::string("(no key)") : "\"" + FilePlayerPrefs::KeyForLog(key) + "\"") +
                ": " + *reason);
            if (!key.empty()) {
                decoded.unreadableKeys.push_back(std::move(key));
            }
            continue;
        }
        decoded.values.insert_or_assign(std::move(key), std::move(value));
    }
    return decoded;
}

}  // namespace

FilePlayerPrefs::FilePlayerPrefs(const std::string& fileName)
    : FilePlayerPrefs(DataFolders::PersistentDataPath() / fileName) {}

FilePlayerPrefs::FilePlayerPrefs(std::filesystem::path path)
    : m_path(std::move(path)), m_lastGoodPath(m_path.string() + kLastGoodSuffix) {}

FilePlayerPrefs::~FilePlayerPrefs() {
    if (engine::PlayerPrefs::InstalledPersistence() == this) {
        engine::PlayerPrefs::InstallPersistence(nullptr);
    }
}

std::string FilePlayerPrefs::KeyForLog(std::string_view key) {
    constexpr std::size_t kMaxShown = 64;
    // A device-scoped key begins with the device id, which is a secret.
    const std::size_t scope = key.rfind('.');
    std::string shown = scope == std::string_view::npos ? std::string() : std::string("*.");
    const std::string_view name = scope == std::string_view::npos ? key : key.substr(scope + 1);
    for (const char character : name.substr(0, kMaxShown)) {
        const auto code = static_cast<unsigned char>(character);
        shown += code >= 0x20 && code < 0x7f ? character : '?';
    }
    if (name.size() > kMaxShown) {
        shown += "...";
    }
    return shown;
}

std::string FilePlayerPrefs::Encode(const engine::PlayerPrefsMap& values) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [key, value] : values) {
        nlohmann::json entry;
        entry["key"] = key;
        if (const int* i = std::get_if<int>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            entry["value"] = *f;
        } else {
            entry["type"] = "string";
            entry["value"] = std::get<std::string>(value);
        }
        list.push_back(std::move(entry));
    }
    nlohmann::json root;
    root["format"] = kFormat;
    root["version"] = kVersion;
    root["values"] = std::move(list);
    return root.dump();
}

FilePlayerPrefs::Decoded FilePlayerPrefs::Decode(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) {
        throw std::runtime_error("not a preference file");
    }
    const auto format = root.find("format");
    if (format == root.end() || !format->is_string() || *format != kFormat) {
        throw std::runtime_error("not a preference file");
    }
    const auto version = root.find("version");
    if (version == root.end() || serialization::IntegerAs<int>(*version) != kVersion) {
        throw std::runtime_error("unknown preference file version");
    }
    const auto list = root.find("values");
    if (list == root.end() || !list->is_array()) {
        throw std::runtime_error("no list of values");
    }
    return ReadEntries(*list);
}

FilePlayerPrefs::Decoded FilePlayerPrefs::Recover(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    // Depth 1 holds the file's fields, depth 2 the entries of its list of values.
    nlohmann::json entries = nlohmann::json::array();
    std::string field;
    bool inValues = false;
    bool formatSeen = false;
    bool foreign = false;
    const auto collect = [&](int depth, Event event, nlohmann::json& parsed) {
        if (depth == 1 && event == Event::key) {
            field = parsed.get<std::string>();
        } else if (depth == 1 && event == Event::array_start) {
            inValues = field == "values" && formatSeen;
        } else if (depth == 1 && event == Event::array_end) {
            inValues = false;
        } else if (depth == 1 && event == Event::value && field == "format") {
            formatSeen = parsed.is_string() && parsed == kFormat;
            foreign = foreign || !formatSeen;
        } else if (depth == 1 && event == Event::value && field == "version") {
            foreign = foreign || serialization::IntegerAs<int>(parsed) != kVersion;
        } else if (depth == 2 && inValues && (event == Event::object_end || event == Event::value)) {
            // Kept here and dropped from the document, which is never used.
            entries.push_back(std::move(parsed));
            return false;
        }
        return true;
    };
    // A text that is no JSON object at all gives nothing; one that breaks off has been read up to
    // the break by now.
    const nlohmann::json rest = nlohmann::json::parse(text, collect, /*allow_exceptions=*/false);
    (void)rest;
    if (foreign || !formatSeen) {
        return {};
    }
    return ReadEntries(entries);
}

std::optional<std::filesystem::path> FilePlayerPrefs::SetAside(const std::string* bytes,
                                                               bool keepOriginal) const {
    std::optional<std::string> failure;
    for (int number = 0; number < kAsideNames; ++number) {
        std::filesystem::path aside = m_path;
        aside += number == 0 ? std::string(".corrupt") : ".corrupt." + std::to_string(number);
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, error))) {
            continue;
        }
        failure = keepOriginal && bytes != nullptr ? AtomicFile::WriteNew(aside, *bytes)
                                                   : AtomicFile::MoveWithoutReplacing(m_path, aside);
        if (!failure) {
            return aside;
        }
    }
    engine::Log::Error(std::string(kTag) + "Preference file '" + m_path.string() +
                       "' could not be set aside" + (failure ? ": " + *failure : std::string()));
    return std::nullopt;
}

bool FilePlayerPrefs::Holds(const std::filesystem::path& path, std::string_view bytes) {
    // A link at the path is not the store's file: the next write replaces it.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::uintmax_t>(info.st_size) != bytes.size()) {
        return false;
    }
    const std::optional<std::string> held = AtomicFile::Read(path);
    return held && *held == bytes;
}

std::optional<engine::PlayerPrefsMap> FilePlayerPrefs::ReadLastGood() const {
    std::error_code error;
    if (!std::filesystem::exists(m_lastGoodPath, error)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = AtomicFile::Read(m_lastGoodPath);
    if (!text) {
        engine::Log::Warning(std::string(kTag) + "The last good preference file '" + m_lastGoodPath.string() +
                             "' cannot be read.");
        return std::nullopt;
    }
    try {
        return Decode(*text).values;
    } catch (const std::exception&) {
        // Written only from a file that read whole, so damage here is the disk's: take what reads.
        engine::Log::Warning(std::string(kTag) + "The last good preference file '" + m_lastGoodPath.string() +
                             "' is damaged too; what reads of it is used.");
        return Recover(*text).values;
    }
}

void FilePlayerPrefs::KeepLastGood() {
    if (!m_known || m_lastGoodWritten == m_known) {
        return;
    }
    m_lastGoodWritten.reset();
    if (Holds(m_lastGoodPath, *m_known)) {
        m_lastGoodWritten = m_known;
        return;
    }
    // Not waited for: the preference file itself is written, and flushed with its folder, right
    // after this. A power loss before that flush leaves the previous preference file whole, which
    // is all a start needs; the copy only stands in for a preference file damaged some other way.
    if (const std::optional<std::string> failure =
            AtomicFile::Write(m_lastGoodPath, *m_known, AtomicFile::Flush::Later)) {
        engine::Log::Error(std::string(kTag) + "The last good preference file was not kept: " + *failure);
        return;
    }
    m_lastGoodWritten = m_known;
}

void FilePlayerPrefs::Open() {
    engine::PlayerPrefsMap values;
    std::error_code error;
    m_known.reset();
    m_lastGoodWritten.reset();
    if (std::filesystem::exists(m_path, error)) {
        const std::optional<std::string> text = AtomicFile::Read(m_path);
        try {
            if (!text) {
                throw std::runtime_error("cannot read the file");
            }
            Decoded decoded = Decode(*text);
            values = std::move(decoded.values);
            if (decoded.unreadable.empty()) {
                m_known = *text;
            }
            if (!decoded.unreadable.empty()) {
                for (const std::string& unreadable : decoded.unreadable) {
                    engine::Log::Warning(std::string(kTag) + "Preference " + unreadable +
                                         "; it was left out.");
                }
                // A key the file names but whose value does not read takes its older value. Keys the
                // file does not name were removed since the copy was made and stay removed.
                int restored = 0;
                if (const std::optional<engine::PlayerPrefsMap> lastGood = ReadLastGood()) {
                    for (const std::string& key : decoded.unreadableKeys) {
                        const auto older = lastGood->find(key);
                        if (older != lastGood->end() && values.try_emplace(key, older->second).second) {
                            ++restored;
                        }
                    }
                }
                // The values that read are kept; the file as it was goes aside, so that the one left
                // out is not lost, and the file is written again without it.
                const std::optional<std::filesystem::path> aside = SetAside(&*text, true);
                if (aside) {
                    engine::Log::Warning(std::string(kTag) + "Preference file '" + m_path.string() +
                                         "' had unreadable values; it was set aside as '" +
                                         aside->filename().string() + "' and the other values kept" +
                                         (restored > 0 ? ", " + std::to_string(restored) +
                                                             " of them taken from the last good copy."
                                                       : std::string(".")));
                    Write(values);
                }
            }
        } catch (const std::exception& exception) {
            // A parse error quotes the text it stopped at, which may be a stored secret: only its
            // position is logged.
            const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&exception);
            const std::string reason = parseError != nullptr
                                           ? "not valid JSON at byte " + std::to_string(parseError->byte)
                                           : std::string(exception.what());
            const std::optional<std::filesystem::path> aside = SetAside(text ? &*text : nullptr, false);
            // What reads of the damaged file is newer than the last good copy, so it wins; the copy
            // gives the rest. A key that the damaged file had removed cannot be told from one lost
            // in the damage, so it comes back from the copy: a value back is better than a city lost.
            values.clear();
            std::size_t recovered = 0;
            if (text) {
                values = Recover(*text).values;
                recovered = values.size();
            }
            const std::optional<engine::PlayerPrefsMap> lastGood = ReadLastGood();
            if (lastGood) {
                values.insert(lastGood->begin(), lastGood->end());
            }
            std::string outcome;
            if (recovered > 0 || lastGood) {
                outcome = "; " + std::to_string(recovered) + " values read from it" +
                          (lastGood ? ", " + std::to_string(values.size() - recovered) +
                                          " taken from the last good copy '" +
                                          m_lastGoodPath.filename().string() + "'"
                                    : std::string());
            }
            engine::Log::Warning(
                std::string(kTag) + "Preference file '" + m_path.string() + "' is unreadable" +
                (aside ? " and was set aside as '" + aside->filename().string() + "'" : std::string()) +
                ": " + reason + outcome);
            // Written back at once: the next start must find the values even if this run saves nothing.
            if (aside && !values.empty()) {
                Write(values);
            }
        }
    }
    engine::PlayerPrefs::Replace(std::move(values));
    engine::PlayerPrefs::InstallPersistence(this);
}

bool FilePlayerPrefs::Write(const engine::PlayerPrefsMap& values) {
    std::string bytes = Encode(values);
    if (m_known == bytes && Holds(m_path, bytes)) {
        return true;
    }
    KeepLastGood();
    m_known.reset();
    if (const std::optional<std::string> failure = AtomicFile::Write(m_path, bytes)) {
        engine::Log::Error(std::string(kTag) + "Preferences not saved: " + *failure);
        return false;
    }
    m_known = std::move(bytes);
    return true;
}

}  // namespace fd::prefs
