#include "platform/engine/RichText.h"

#include <array>

namespace fd::engine {
namespace {

// Length of the markup tag that starts at `text[0]` ('<'), or 0 when none starts there.
std::size_t TagLength(std::string_view text) {
    static constexpr std::array<std::string_view, 8> kPlain{"<b>",      "</b>",    "<i>", "</i>",
                                                            "</color>", "</size>", "<u>", "</u>"};
    for (const std::string_view tag : kPlain) {
        if (text.starts_with(tag)) {
            return tag.size();
        }
    }
    for (const std::string_view open : {std::string_view("<color="), std::string_view("<size=")}) {
        if (!text.starts_with(open)) {
            continue;
        }
        const std::size_t end = text.find('>', open.size());
        // A value with another '<' or a space in it is not a tag of ours.
        if (end != std::string_view::npos &&
            text.substr(0, end).find_first_of("< ", 1) == std::string_view::npos) {
            return end + 1;
        }
    }
    return 0;
}

}  // namespace

std::string StripRichText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const std::size_t tag = TagLength(text.substr(i));
            if (tag != 0) {
                i += tag;
                continue;
            }
        }
        plain.push_back(text[i]);
        ++i;
    }
    return plain;
}

}  // namespace fd::engine
