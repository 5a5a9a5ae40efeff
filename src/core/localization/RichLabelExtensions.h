#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/ui/Label.h"

namespace fd {

class LocalizationMLS;

// Text and alignment helpers of rich-text labels.
class RichLabelExtensions final {
public:
    using AlignmentMap = std::span<const std::pair<ui::TextAlignment, ui::TextAlignment>>;

    // Left-side alignments to their right-side mirrors (Left, TopLeft, BottomLeft, BaselineLeft).
    static AlignmentMap ArabicMap();
    // Right-side alignments to their left-side mirrors.
    static AlignmentMap LatinMap();

    static void SetLocalizedText(ui::RichTextLabel& label, std::string_view text);
    // The label's text becomes localization->GetText(key, false) (empty without one).
    static void Localize(ui::RichTextLabel& label, std::string_view key, const LocalizationMLS* localization);
    // Mirrors the alignment when the map has it; other alignments stay.
    static void SetArabicAlignment(ui::RichTextLabel& label);
    static void SetLatinicAlignment(ui::RichTextLabel& label);
};

}  // namespace fd
