#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/localization/CultureInfo.h"
#include "vocabulary/Result.h"

namespace fd {

class ILanguageData;

enum class EMLSObjectType : int {
    None = 0,
    String = 1,
};

// One key and its text in a language record.
class MLSObject {
public:
    MLSObject() = default;
    MLSObject(EMLSObjectType type, std::string key, std::string val)
        : ObjectType(type), Key(std::move(key)), Value(std::move(val)) {}

    EMLSObjectType ObjectType = EMLSObjectType::None;
    std::string Key;
    std::string Value;

    // {"typ": int, "key": text, "val": text}.
    nlohmann::json ToJson() const;
    // The same three fields. A value that is not an object, or a field of the wrong kind, is an
    // error; a missing field stays empty.
    static Result<MLSObject> FromJson(const nlohmann::json& json);

    friend bool operator==(const MLSObject&, const MLSObject&) = default;
};

// One language held in memory: its name, version, culture and entries.
class MLSLanguage {
public:
    // Name trimmed of white space; culture looked up; no entries.
    explicit MLSLanguage(std::string_view languageName);
    // Name, version, culture, and one entry per language object, in order.
    explicit MLSLanguage(const ILanguageData& data);
    // A JSON language record {"lng": text, "ver": int, "objs": [{"typ", "key", "val"}...]}.
    // Anything that cannot be read is an error naming what was wrong, also logged on the Core
    // channel; nothing partial is kept.
    static Result<MLSLanguage> FromJson(const nlohmann::json& record);
    static Result<MLSLanguage> FromJsonText(std::string_view text);

    std::string LngName;
    int LngVersion = 0;
    // Empty when the name names no culture the platform knows.
    std::optional<localization::CultureInfo> LanguageCulture;
    std::vector<MLSObject> LanguageObjects;
    std::vector<std::string> KeysList;

    void Add(EMLSObjectType type, std::string key, std::string val);
    // KeysList becomes the entries' keys in order; returns it.
    const std::vector<std::string>& GenerateListOfKeys();
    // Looks the culture up again from LngName.
    void CultureUpdate();
};

}  // namespace fd
