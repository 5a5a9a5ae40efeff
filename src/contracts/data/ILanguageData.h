#pragma once

#include <string>
#include <vector>

namespace fd {

// One entry of a JSON language record: {"type": int, "key": text, "val": text}.
struct LanguageObject {
    int Type = 0;
    std::string Key;
    std::string Value;
};

// Data model of one JSON language record {"lng": name, "ver": version, "objs": [entries]}.
class ILanguageData {
public:
    ILanguageData() = default;
    ILanguageData(const ILanguageData&) = delete;
    ILanguageData& operator=(const ILanguageData&) = delete;
    virtual ~ILanguageData() = default;

    virtual const std::string& LanguageName() const = 0;
    virtual int LanguageVersion() const = 0;
    virtual const std::vector<LanguageObject>& LanguageObjects() const = 0;
};

}  // namespace fd
