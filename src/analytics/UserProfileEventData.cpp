/*
 * Turns a user profile record into one line of text with name, surname and gender; the birth year
 * is not part of it.
 */
#include "analytics/UserProfileEventData.h"

namespace fd {

namespace {

const char* GenderName(UserProfileGender gender) {
    switch (gender) {
        case UserProfileGender::Male: return "Male";
        case UserProfileGender::Female: return "Female";
        case UserProfileGender::None: break;
    }
    // Also reached for a number outside the enumeration.
    return "None";
}

}  // namespace

std::string UserProfileEventData::ToString() const {
    return "User profile event:  Name - " + Name + " Surname - " + Surname + " Gender - " +
           GenderName(Gender);
}

}  // namespace fd
