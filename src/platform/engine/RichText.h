#pragma once

#include <string>
#include <string_view>

namespace fd::engine {

// The text of a log entry or label without its rich-text markup: the tags "<b>", "<i>",
// "<color=...>", "<size=...>" and their closing forms are removed, everything else (a "<" of a
// JSON answer, an unknown tag) stays as it is.
std::string StripRichText(std::string_view text);

}  // namespace fd::engine
