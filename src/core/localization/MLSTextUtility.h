#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vocabulary/TextForm.h"

namespace fd::ui {
class TextLabel;
class RichTextLabel;
class RawImage;
struct Texture;
}  // namespace fd::ui

namespace fd::MultiLanguageSystem {

enum class ETextProperty : int {
    None = 0,
    Upper = 1,
    Lower = 2,
    Trim = 3,
};

// The unit names of a duration text.
struct TimeValuesString {
    std::string None = "None";
    std::string D = "d";
    std::string H = "h";
    std::string M = "m";
    std::string S = "s";
    std::string MS = "ms";
    std::string Delimeter = ".";
};

// Small text operations of the multi-language system. Texts are UTF-8.
class Utility final {
public:
    // Applies each property in order: Trim removes white space at both ends, Lower and Upper
    // change the case of ASCII letters, None does nothing.
    static std::string StringProperty(std::string_view val, std::span<const ETextProperty> textProperties);
    // Sets the label's text to the value's text, or the empty text for no value. No label: the
    // engine warning "Utility::SetValueText obj - NULL\n" and nothing else.
    static void SetValueText(ui::TextLabel* label, const std::optional<std::string>& val);
    static void SetValueText(ui::RichTextLabel* label, const std::optional<std::string>& val);
    template <typename Label, typename T>
    static void SetValueText(Label* label, const T& val) {
        SetValueText(label, std::optional<std::string>(ToText(val)));
    }
    // Shows a copy of `texture` on the image; a null texture leaves the image without one. No
    // image: the engine warning "Utility::SetValueImage obj - NULL\n" and nothing else.
    static void SetValueImage(ui::RawImage* image, const ui::Texture* texture);
    // The characters in reverse order. Characters are whole code points, so a character beyond
    // 16 bits (an emoji, which UTF-16 writes as a surrogate pair) stays intact; bytes that are not
    // valid UTF-8 are moved one by one.
    static std::string ReverseText(std::string_view source);
    // "1h 2m 5s" with the given unit names (the defaults without); names.None for exactly 0
    // (and NaN). With `useMS`, whole milliseconds of at least 1 follow as Delimeter, number, MS.
    static std::string CovertTimeFromSecond(double time, bool useMS,
                                            const std::optional<TimeValuesString>& names = {});
};

}  // namespace fd::MultiLanguageSystem
