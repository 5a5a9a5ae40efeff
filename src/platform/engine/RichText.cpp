/*
 * Turns text with rich-text tags into console text, with the tags either removed or replaced by
 * terminal escape sequences. RenderForConsole scans for opening angle brackets, asks ReadTag
 * whether a known tag starts there, copies the plain text in between and, for a terminal, passes
 * the tag to TerminalWriter. The writer keeps a nesting depth per style and a stack of colours, so
 * closing an inner tag brings back the outer state. Text that only looks like a tag is copied
 * unchanged.
 */
#include "platform/engine/RichText.h"

#include <array>
#include <vector>

#include "platform/engine/HexDigit.h"

namespace fd::engine {
namespace {

enum class Tag {
    None,
    Bold,
    BoldEnd,
    Italic,
    ItalicEnd,
    Underline,
    UnderlineEnd,
    Color,
    ColorEnd,
    Size,
    SizeEnd
};

struct TagAt {
    Tag tag = Tag::None;
    std::size_t length = 0;
    std::string_view value;  // of "<color=...>" and "<size=...>"
};

// The markup tag that starts at `text[0]` ('<'), or Tag::None.
TagAt ReadTag(std::string_view text) {
    struct Plain {
        std::string_view text;
        Tag tag;
    };
    static constexpr std::array<Plain, 8> kPlain{{{"<b>", Tag::Bold},
                                                  {"</b>", Tag::BoldEnd},
                                                  {"<i>", Tag::Italic},
                                                  {"</i>", Tag::ItalicEnd},
                                                  {"</color>", Tag::ColorEnd},
                                                  {"</size>", Tag::SizeEnd},
                                                  {"<u>", Tag::Underline},
                                                  {"</u>", Tag::UnderlineEnd}}};
    for (const Plain& plain : kPlain) {
        if (text.starts_with(plain.text)) {
            return {plain.tag, plain.text.size(), {}};
        }
    }
    struct Open {
        std::string_view text;
        Tag tag;
    };
    static constexpr std::array<Open, 2> kOpen{{{"<color=", Tag::Color}, {"<size=", Tag::Size}}};
    for (const Open& open : kOpen) {
        if (!text.starts_with(open.text)) {
            continue;
        }
        // For a colour tag with the value "#ff0000" the name part takes 7 characters and the
        // closing bracket is at 14, so the length is 15 and the value is the 7 characters between.
        const std::size_t end = text.find('>', open.text.size());
        // A value with another '<' or a space in it is not a tag of ours.
        if (end != std::string_view::npos &&
            text.substr(0, end).find_first_of("< ", 1) == std::string_view::npos) {
            return {open.tag, end + 1, text.substr(open.text.size(), end - open.text.size())};
        }
    }
    return {};
}

// The escape that sets the colour "#rrggbb" or "#rrggbbaa"; empty for the default colour and for a
// value that is no such colour.
std::string ColorEscape(std::string_view value) {
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') {
        return {};
    }
    std::array<int, 3> rgb{};
    // Each step reads one pair of digits: "#ff8000" gives 255, 128 and 0. A fourth pair must also
    // be hex digits but is otherwise dropped.
    for (std::size_t i = 0; i < value.size() - 1; i += 2) {
        const int high = engine::HexDigitValue(value[i + 1]);
        const int low = engine::HexDigitValue(value[i + 2]);
        if (high < 0 || low < 0) {
            return {};
        }
        if (i < 6) {
            rgb[i / 2] = high * 16 + low;
        }
    }
    // Black counts as the default colour, so text marked black appears in the terminal's own text
    // colour.
    if (rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0) {
        return {};
    }
    return "\x1b[38;2;" + std::to_string(rgb[0]) + ";" + std::to_string(rgb[1]) + ";" +
           std::to_string(rgb[2]) + "m";
}

constexpr std::string_view kDefaultColor = "\x1b[39m";

class TerminalWriter {
public:
    explicit TerminalWriter(std::string& out) : m_out(out) {}

    void Apply(const TagAt& tag) {
        switch (tag.tag) {
            case Tag::Bold: Open(m_bold, "\x1b[1m"); break;
            case Tag::BoldEnd: Close(m_bold, "\x1b[22m"); break;
            case Tag::Italic: Open(m_italic, "\x1b[3m"); break;
            case Tag::ItalicEnd: Close(m_italic, "\x1b[23m"); break;
            case Tag::Underline: Open(m_underline, "\x1b[4m"); break;
            case Tag::UnderlineEnd: Close(m_underline, "\x1b[24m"); break;
            case Tag::Color:
                // An empty escape is pushed too, so that each closing tag pops the entry of its
                // own opening tag.
                m_colors.push_back(ColorEscape(tag.value));
                SetColor(m_colors.back());
                break;
            case Tag::ColorEnd:
                if (!m_colors.empty()) {
                    m_colors.pop_back();
                    SetColor(m_colors.empty() ? std::string() : m_colors.back());
                }
                break;
            // Size tags write no escape; RenderForConsole still cuts them from the text.
            case Tag::Size:
            case Tag::SizeEnd:
            case Tag::None: break;
        }
    }

    void Finish() {
        // Resets what unclosed tags left on, so styles do not run into later output; text that
        // ends with everything closed gets no reset.
        if (m_bold > 0 || m_italic > 0 || m_underline > 0 || m_colored) {
            m_out += "\x1b[0m";
        }
    }

private:
    void Open(int& depth, std::string_view escape) {
        // Only the outermost opening writes the escape; nested ones just deepen the count.
        if (depth++ == 0) {
            m_out += escape;
        }
    }

    void Close(int& depth, std::string_view escape) {
        // A closing tag with nothing open is ignored, so the depth never drops below zero.
        if (depth > 0 && --depth == 0) {
            m_out += escape;
        }
    }

    void SetColor(const std::string& escape) {
        if (!escape.empty()) {
            m_out += escape;
            m_colored = true;
        } else if (m_colored) {
            m_out += kDefaultColor;
            m_colored = false;
        }
    }

    std::string& m_out;
    std::vector<std::string> m_colors;  // the escape of each open colour, empty for the default
    int m_bold = 0;
    int m_italic = 0;
    int m_underline = 0;
    bool m_colored = false;  // a colour other than the default is set
};

}  // namespace

std::string StripRichText(std::string_view text) {
    return RenderForConsole(text, ConsoleStyle::Plain);
}

std::string RenderForConsole(std::string_view text, ConsoleStyle style) {
    std::string out;
    out.reserve(text.size() + (style == ConsoleStyle::Terminal ? 32 : 0));
    TerminalWriter terminal(out);
    // Start of the text not yet copied to the output.
    std::size_t run = 0;
    std::size_t i = text.find('<');
    while (i != std::string_view::npos) {
        const TagAt tag = ReadTag(text.substr(i));
        if (tag.tag == Tag::None) {
            // The bracket stays in the pending run and is copied with it later.
            i = text.find('<', i + 1);
            continue;
        }
        // Text before the tag must go out first, so that the escape affects only what follows.
        out += text.substr(run, i - run);
        if (style == ConsoleStyle::Terminal) {
            terminal.Apply(tag);
        }
        run = i + tag.length;
        i = text.find('<', run);
    }
    out += text.substr(run);
    if (style == ConsoleStyle::Terminal) {
        terminal.Finish();
    }
    return out;
}

}  // namespace fd::engine
