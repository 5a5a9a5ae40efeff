#pragma once

#include <string>
#include <string_view>

namespace fd::engine {

// The text of a log entry or label without its rich-text markup: the tags "<b>", "<i>", "<u>",
// "<color=...>", "<size=...>" and their closing forms are removed, everything else (a "<" of a
// JSON answer, an unknown tag) stays as it is.
std::string StripRichText(std::string_view text);

// How a console shows the markup of an entry.
enum class ConsoleStyle {
    Plain,     // without the markup (StripRichText): for a pipe or a file
    Terminal,  // as terminal escapes: for a person at a terminal
};

// The text as a console shows it. Terminal: "<color=#rrggbb>" (or "#rrggbbaa") becomes the 24-bit
// foreground "ESC[38;2;r;g;bm" and "</color>" gives back the colour around it (the default one,
// "ESC[39m", outside any); black ("#000000", the logger's colour for a channel without one) is
// shown in the terminal's default colour, which a dark terminal can show. "<b>" and "</b>" become
// "ESC[1m" and "ESC[22m", "<i>" "ESC[3m"/"ESC[23m", "<u>" "ESC[4m"/"ESC[24m", each nesting; a
// colour that is not "#" and six or eight hexadecimal digits and "<size=...>" are dropped. What is
// still open at the end is closed ("ESC[0m"), so that no style runs into the next line. Text
// outside the markup, an unknown tag and a "<" that starts no tag stay as they are.
std::string RenderForConsole(std::string_view text, ConsoleStyle style);

}  // namespace fd::engine
