#include "platform/prefs/FilePlayerPrefs.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"

namespace fd::prefs {
namespace {

constexpr const char* kFormat = "fd-prefs";
constexpr int kVersion = 1;

}  // namespace

FilePlayerPrefs::FilePlayerPrefs(const std::string& fileName)
    : m_path(DataFolders::PersistentDataPath() / fileName) {}

FilePlayerPrefs::FilePlayerPrefs(std::filesystem::path path) : m_path(std::move(path)) {}

FilePlayerPrefs::~FilePlayerPrefs() {
    if (engine::PlayerPrefs::InstalledPersistence() == this) {
        engine::PlayerPrefs::InstallPersistence(nullptr);
    }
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

engine::PlayerPrefsMap FilePlayerPrefs::Decode(const std::string& text) {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object() || root.value("format", std::string()) != kFormat) {
        throw std::runtime_error("not a preference file");
    }
    if (root.value("version", 0) != kVersion) {
        throw std::runtime_error("unknown preference file version");
    }
    engine::PlayerPrefsMap values;
    for (const nlohmann::json& entry : root.at("values")) {
        const std::string key = entry.at("key").get<std::string>();
        const std::string type = entry.at("type").get<std::string>();
        const nlohmann::json& value = entry.at("value");
        if (type == "int") {
            values.insert_or_assign(key, value.get<int>());
        } else if (type == "float") {
            values.insert_or_assign(key, value.get<float>());
        } else if (type == "string") {
            values.insert_or_assign(key, value.get<std::string>());
        } else {
            throw std::runtime_error("unknown value type '" + type + "'");
        }
    }
    return values;
}

void FilePlayerPrefs::Open() {
    engine::PlayerPrefsMap values;
    std::error_code error;
    if (std::filesystem::exists(m_path, error)) {
        const std::optional<std::string> text = AtomicFile::Read(m_path);
        try {
            if (!text) {
                throw std::runtime_error("cannot read the file");
            }
            values = Decode(*text);
        } catch (const std::exception& exception) {
            // A parse error quotes the text it stopped at, which may be a stored secret: only its
            // position is logged.
            const auto* parseError = dynamic_cast<const nlohmann::json::parse_error*>(&exception);
            const std::string reason = parseError != nullptr
                                           ? "not valid JSON at byte " + std::to_string(parseError->byte)
                                           : std::string(exception.what());
            engine::Log::Warning("[Prefs] Preference file '" + m_path.string() +
                                 "' is unreadable and was set aside: " + reason);
            std::filesystem::path aside = m_path;
            aside += ".corrupt";
            std::filesystem::rename(m_path, aside, error);
            values.clear();
        }
    }
    engine::PlayerPrefs::Replace(std::move(values));
    engine::PlayerPrefs::InstallPersistence(this);
}

bool FilePlayerPrefs::Write(const engine::PlayerPrefsMap& values) {
    if (const std::optional<std::string> failure = AtomicFile::Write(m_path, Encode(values))) {
        engine::Log::Error("[Prefs] Preferences not saved: " + *failure);
        return false;
    }
    return true;
}

}  // namespace fd::prefs
