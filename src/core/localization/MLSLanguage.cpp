/*
 * Holds one language's entries in memory and reads them from JSON. Both constructors and
 * ReadRecord set LngName first and then call CultureUpdate, since the culture is looked up from
 * that name. FromJsonText parses and hands over to FromJson, which runs ReadRecord and logs its
 * failure; ReadRecord builds the language entry by entry through MLSObject::FromJson. The first
 * field of the wrong kind ends the read with an error, while missing and null fields keep their
 * defaults.
 */
#include "core/localization/MLSLanguage.h"

#include <cctype>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "contracts/data/ILanguageData.h"
#include "core/logging/Logging.h"
#include "platform/serialization/JsonNumbers.h"
#include "platform/serialization/JsonParse.h"

namespace fd {

namespace {

std::string Trim(std::string_view text) {
    // std::isspace is undefined for negative values other than EOF, so each byte is made unsigned
    // first. A text of white space only ends up empty.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

std::optional<localization::CultureInfo> CultureOf(std::string_view name) {
    if (const localization::CultureInfo* culture = localization::FindCulture(name)) {
        return *culture;
    }
    return std::nullopt;
}

// Reads an int field that must fit 32 bits; a missing field keeps `into`.
bool ReadInt(const nlohmann::json& object, const char* field, int& into) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) {
        return true;
    }
    // A number written as 1.0 is stored as floating point by the parser and refused here, even
    // though its value is whole.
    if (!it->is_number_integer()) {
        return false;
    }
    const std::optional<int> value = serialization::IntegerAs<int>(*it);
    if (!value) {
        return false;
    }
    into = *value;
    return true;
}

bool ReadText(const nlohmann::json& object, const char* field, std::string& into) {
    const auto it = object.find(field);
    if (it == object.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        return false;
    }
    into = it->get<std::string>();
    return true;
}

}  // namespace

nlohmann::json MLSObject::ToJson() const {
    return nlohmann::json{{"typ", static_cast<int>(ObjectType)}, {"key", Key}, {"val", Value}};
}

Result<MLSObject> MLSObject::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return Error{"language entry is not an object"};
    }
    MLSObject object;
    int type = 0;
    if (!ReadInt(json, "typ", type)) {
        return Error{"language entry has a \"typ\" that is not an int"};
    }
    // The enum has int as its fixed underlying type, so a number without an enumerator, such as 7,
    // is kept and ToJson writes it back as 7.
    object.ObjectType = static_cast<EMLSObjectType>(type);
    if (!ReadText(json, "key", object.Key) || !ReadText(json, "val", object.Value)) {
        return Error{"language entry has a \"key\" or \"val\" that is not a text"};
    }
    return object;
}

MLSLanguage::MLSLanguage(std::string_view languageName) : LngName(Trim(languageName)) {
    CultureUpdate();
}

MLSLanguage::MLSLanguage(const ILanguageData& data)
    : LngName(data.LanguageName()), LngVersion(data.LanguageVersion()) {
    CultureUpdate();
    for (const LanguageObject& entry : data.LanguageObjects()) {
        LanguageObjects.emplace_back(static_cast<EMLSObjectType>(entry.Type), entry.Key, entry.Value);
    }
}

namespace {

Result<MLSLanguage> ReadRecord(const nlohmann::json& record);

}  // namespace

Result<MLSLanguage> MLSLanguage::FromJson(const nlohmann::json& record) {
    Result<MLSLanguage> language = ReadRecord(record);
    if (!language.Ok()) {
        FD_LOG_ERROR(LoggingChannel::Core, "[MLSLanguage] " + language.Error().message);
    }
    return language;
}

namespace {

Result<MLSLanguage> ReadRecord(const nlohmann::json& record) {
    if (!record.is_object()) {
        return Error{"language record is not an object"};
    }
    std::string name;
    if (!ReadText(record, "lng", name)) {
        return Error{"language record has an \"lng\" that is not a text"};
    }
    // The constructor would trim the name, so LngName is assigned afterwards, exactly as the
    // record has it. That makes the second culture lookup necessary.
    MLSLanguage language{std::string_view{}};
    language.LngName = name;
    language.CultureUpdate();
    if (!ReadInt(record, "ver", language.LngVersion)) {
        return Error{"language record \"" + name + "\" has a \"ver\" that is not an int"};
    }
    const auto objects = record.find("objs");
    if (objects != record.end() && !objects->is_null()) {
        if (!objects->is_array()) {
            return Error{"language record \"" + name + "\" has \"objs\" that is not an array"};
        }
        for (std::size_t i = 0; i < objects->size(); ++i) {
            Result<MLSObject> entry = MLSObject::FromJson((*objects)[i]);
            if (!entry.Ok()) {
                // The index counts from zero: a bad third entry is reported as entry 2, and the
                // entries read before it are dropped with the local language.
                return Error{"language record \"" + name + "\", entry " + std::to_string(i) + ": " +
                             entry.Error().message};
            }
            language.LanguageObjects.push_back(std::move(entry).Value());
        }
    }
    return language;
}

}  // namespace

Result<MLSLanguage> MLSLanguage::FromJsonText(std::string_view text) {
    const nlohmann::json record = serialization::ParseJsonOrDiscarded(text);
    if (record.is_discarded()) {
        FD_LOG_ERROR(LoggingChannel::Core, "[MLSLanguage] language record is not valid JSON");
        return Error{"language record is not valid JSON"};
    }
    return FromJson(record);
}

void MLSLanguage::Add(EMLSObjectType type, std::string key, std::string val) {
    LanguageObjects.emplace_back(type, std::move(key), std::move(val));
}

// A key added twice is listed twice. The returned reference is to KeysList itself, which Add
// leaves alone, so new entries show up only after the next call.
const std::vector<std::string>& MLSLanguage::GenerateListOfKeys() {
    KeysList.clear();
    for (const MLSObject& entry : LanguageObjects) {
        KeysList.push_back(entry.Key);
    }
    return KeysList;
}

// LngName can be assigned directly, so call this after changing it. A name without a culture
// clears the old one.
void MLSLanguage::CultureUpdate() {
    LanguageCulture = CultureOf(LngName);
}

}  // namespace fd
