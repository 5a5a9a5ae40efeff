/*
 * Sets the text of rich-text labels and mirrors their alignment between left and right. Each
 * direction has its own table of pairs, which Apply searches for the label's current alignment;
 * ArabicMap and LatinMap hand out the same tables as spans.
 */
#include "core/localization/RichLabelExtensions.h"

#include <array>
#include <string>

#include "core/localization/LocalizationMLS.h"

namespace fd {

namespace {

using ui::TextAlignment;

constexpr std::array<std::pair<TextAlignment, TextAlignment>, 4> kArabicMap{{
    {TextAlignment::Left, TextAlignment::Right},
    {TextAlignment::TopLeft, TextAlignment::TopRight},
    {TextAlignment::BottomLeft, TextAlignment::BottomRight},
    {TextAlignment::BaselineLeft, TextAlignment::BaselineRight},
}};

constexpr std::array<std::pair<TextAlignment, TextAlignment>, 4> kLatinMap{{
    {TextAlignment::Right, TextAlignment::Left},
    {TextAlignment::TopRight, TextAlignment::TopLeft},
    {TextAlignment::BottomRight, TextAlignment::BottomLeft},
    {TextAlignment::BaselineRight, TextAlignment::BaselineLeft},
}};

// Stops at the first match. TopLeft with the Arabic table becomes TopRight; a second call changes
// nothing, because no target in a table is also a source in it.
void Apply(ui::RichTextLabel& label, RichLabelExtensions::AlignmentMap map) {
    for (const auto& [from, to] : map) {
        if (label.Alignment() == from) {
            label.SetAlignment(to);
            return;
        }
    }
}

}  // namespace

// The span stays valid for the whole run, as the table has static storage.
RichLabelExtensions::AlignmentMap RichLabelExtensions::ArabicMap() {
    return kArabicMap;
}

RichLabelExtensions::AlignmentMap RichLabelExtensions::LatinMap() {
    return kLatinMap;
}

void RichLabelExtensions::SetLocalizedText(ui::RichTextLabel& label, std::string_view text) {
    label.SetText(text);
}

void RichLabelExtensions::Localize(ui::RichTextLabel& label, std::string_view key,
                                   const LocalizationMLS* localization) {
    label.SetText(localization != nullptr ? localization->GetText(key, false) : std::string());
}

void RichLabelExtensions::SetArabicAlignment(ui::RichTextLabel& label) {
    Apply(label, kArabicMap);
}

void RichLabelExtensions::SetLatinicAlignment(ui::RichTextLabel& label) {
    Apply(label, kLatinMap);
}

}  // namespace fd
