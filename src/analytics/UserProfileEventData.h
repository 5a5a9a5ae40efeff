#pragma once

#include <cstdint>
#include <string>

namespace fd {

enum class UserProfileGender : std::int32_t {
    None = 0,
    Male = 1,
    Female = 2,
};

// A user profile record; the facade accepts it and reports nothing.
class UserProfileEventData {
public:
    // "User profile event:  Name - <name> Surname - <surname> Gender - <gender>".
    std::string ToString() const;

    std::string Name;
    std::string Surname;
    int BirthYear = 0;
    UserProfileGender Gender = UserProfileGender::None;
};

}  // namespace fd
