#pragma once

#include <string>
#include <utility>

namespace fd {

// Display hints for the settings editor; nothing reads them at run time.

// Shows a text field cut to `DrawLength` characters.
struct CutStringAttribute {
    explicit CutStringAttribute(int drawLength) : DrawLength(drawLength) {}
    int DrawLength;
};

// Hides a field depending on the named boolean field (inverted when `isConditionInverted`).
struct HideFieldAttribute {
    HideFieldAttribute(std::string conditionFieldName, bool isConditionInverted)
        : ConditionFieldName(std::move(conditionFieldName)), IsConditionInverted(isConditionInverted) {}
    std::string ConditionFieldName;
    bool IsConditionInverted;
};

}  // namespace fd
