#pragma once

#include <string>
#include <vector>

#include "contracts/data/ILanguageData.h"

namespace fd {

// One language as the server sends it: "lng" (its culture name), "ver", "objs".
class LanguageData final : public ILanguageData {
public:
    const std::string& LanguageName() const override { return Name; }
    int LanguageVersion() const override { return Version; }
    const std::vector<LanguageObject>& LanguageObjects() const override { return Objects; }

    std::string Name;
    int Version = 0;
    std::vector<LanguageObject> Objects;
};

// A language and its version: "lang", "ver". Carried, not read.
struct LanguageVersion {
    std::string Language;
    int Version = 0;
};

}  // namespace fd
