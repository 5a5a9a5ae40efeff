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

}  // namespace

FilePlayerPrefs::FilePlayerPrefs(const std::string& fileName)
    : m_path(DataFolders::PersistentDataPath() / fileName) {}

FilePlayerPrefs::FilePlayerPrefs(std::filesystem::path path) : m_path(std::move(path)) {}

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
    Decoded decoded;
    for (const nlohmann::json& entry : *list) {
        std::string key;
        engine::PlayerPrefsValue value;
        if (const std::optional<std::string> reason = ReadEntry(entry, key, value)) {
            decoded.unreadable.push_back(
                (key.empty() ? std::string("(no key)") : "\"" + KeyForLog(key) + "\"") + ": " + *reason);
            continue;
        }
        decoded.values.insert_or_assign(std::move(key), std::move(value));
    }
    return decoded;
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

void FilePlayerPrefs::Open() {
    engine::PlayerPrefsMap values;
    std::error_code error;
    m_known.reset();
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
                // The values that read are kept; the file as it was goes aside, so that the one left
                // out is not lost, and the file is written again without it.
                const std::optional<std::filesystem::path> aside = SetAside(&*text, true);
                if (aside) {
                    engine::Log::Warning(std::string(kTag) + "Preference file '" + m_path.string() +
                                         "' had unreadable values; it was set aside as '" +
                                         aside->filename().string() + "' and the other values kept.");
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
            engine::Log::Warning(
                std::string(kTag) + "Preference file '" + m_path.string() + "' is unreadable" +
                (aside ? " and was set aside as '" + aside->filename().string() + "'" : std::string()) +
                ": " + reason);
            values.clear();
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
    m_known.reset();
    if (const std::optional<std::string> failure = AtomicFile::Write(m_path, bytes)) {
        engine::Log::Error(std::string(kTag) + "Preferences not saved: " + *failure);
        return false;
    }
    m_known = std::move(bytes);
    return true;
}

}  // namespace fd::prefs
