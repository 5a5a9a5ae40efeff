/*
 * Changes texts for display and puts texts and textures on UI objects. The SetValue functions pass
 * a value on and turn a missing target into an engine warning. ReverseText cuts its input into
 * characters with SequenceLength and joins them from the back, and CovertTimeFromSecond splits a
 * rounded millisecond count into units. Nothing is kept between calls.
 */
#include "core/localization/MLSTextUtility.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/localization/RichLabelExtensions.h"
#include "platform/engine/Log.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Texture.h"

namespace fd::MultiLanguageSystem {

namespace {

constexpr std::string_view kNullLabelWarning = "Utility::SetValueText obj - NULL\n";
constexpr std::string_view kNullImageWarning = "Utility::SetValueImage obj - NULL\n";

// Length of the UTF-8 sequence starting at `text[at]`, or 1 when it is not a valid one.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    // 0xC0 and 0xC1 could only start overlong forms, and bytes above 0xF4 would lie beyond
    // U+10FFFF, so neither counts as a lead byte. A stray continuation byte also ends in the final
    // branch.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 1;
    }
    // Must come before the loop, which reads up to at + length - 1.
    if (at + length > text.size()) {
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        // Continuation bytes have 10 as their top two bits: in E2 82 AC both 82 and AC give 0x80
        // under the mask, so the length is 3.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 1;
        }
    }
    return length;
}

}  // namespace

std::string Utility::StringProperty(std::string_view val, std::span<const ETextProperty> textProperties) {
    std::string text(val);
    for (const ETextProperty property : textProperties) {
        switch (property) {
            case ETextProperty::Trim: {
                const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
                const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
                const auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
                // For " ab " first is at 1 and last at 3, which leaves "ab". With white space
                // only, first is the end and last the beginning, so the comparison fails and the
                // text becomes empty.
                text = first < last ? std::string(first, last) : std::string();
                break;
            }
            case ETextProperty::Lower:
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                break;
            case ETextProperty::Upper:
                std::transform(text.begin(), text.end(), text.begin(),
                               [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
                break;
            case ETextProperty::None: break;
        }
    }
    return text;
}

void Utility::SetValueText(ui::TextLabel* label, const std::optional<std::string>& val) {
    if (label == nullptr) {
        engine::Log::Warning(kNullLabelWarning);
        return;
    }
    label->SetText(val.value_or(std::string()));
}

void Utility::SetValueText(ui::RichTextLabel* label, const std::optional<std::string>& val) {
    if (label == nullptr) {
        engine::Log::Warning(kNullLabelWarning);
        return;
    }
    RichLabelExtensions::SetLocalizedText(*label, val.value_or(std::string()));
}

void Utility::SetValueImage(ui::RawImage* image, const ui::Texture* texture) {
    if (image == nullptr) {
        engine::Log::Warning(kNullImageWarning);
        return;
    }
    image->SetTexture(texture != nullptr ? std::optional<ui::Texture>(*texture) : std::nullopt);
}

std::string Utility::ReverseText(std::string_view source) {
    std::vector<std::string_view> characters;
    for (std::size_t at = 0; at < source.size();) {
        const std::size_t length = SequenceLength(source, at);
        characters.push_back(source.substr(at, length));
        // The length is at least 1, so the loop ends for any bytes. For 61 C3 A9 the pieces are 61
        // and C3 A9, and the result is C3 A9 61.
        at += length;
    }
    std::string reversed;
    reversed.reserve(source.size());
    for (auto it = characters.rbegin(); it != characters.rend(); ++it) {
        reversed += *it;
    }
    return reversed;
}

std::string Utility::CovertTimeFromSecond(double time, bool useMS,
                                          const std::optional<TimeValuesString>& names) {
    const TimeValuesString unitNames = names.value_or(TimeValuesString{});
    // NaN has to leave here, because llround has no defined result for it.
    if (time == 0.0 || std::isnan(time)) {
        return unitNames.None;
    }
    // Whole milliseconds, within what a 64-bit count holds.
    const double bounded = std::clamp(time, -1e15, 1e15);
    // The bound keeps the product within 1e18, below the 64-bit limit of about 9.2e18. Rounding
    // before the split turns 59.9996 into 60000 ms and so into one minute, not 60 seconds.
    const std::int64_t total = std::llround(bounded * 1000.0);
    // Days are the whole quotient, the smaller units remainders. 3725.25 gives 3725250 ms: 1 hour,
    // 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 250 ms, shown with useMS and the default
    // names as "1h 2m 5s.250ms".
    const std::int64_t days = total / 86'400'000;
    const std::int64_t hours = total / 3'600'000 % 24;
    const std::int64_t minutes = total / 60'000 % 60;
    const std::int64_t seconds = total / 1000 % 60;
    const std::int64_t milliseconds = total % 1000;

    std::string text;
    if (days >= 1) {
        text += std::to_string(days) + unitNames.D + " ";
    }
    if (hours > 0) {
        text += std::to_string(hours) + unitNames.H + " ";
    }
    if (minutes > 0) {
        text += std::to_string(minutes) + unitNames.M + " ";
    }
    if (seconds > 0) {
        text += std::to_string(seconds) + unitNames.S;
    }
    if (useMS && milliseconds >= 1) {
        text += unitNames.Delimeter + std::to_string(milliseconds) + unitNames.MS;
    }
    return text;
}

}  // namespace fd::MultiLanguageSystem
