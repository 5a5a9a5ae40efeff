/*
 * Checks the log's path from a call to its sinks, and what becomes of rich text markup on the way
 * to a console. Entries keep their markup; stripping or turning it into terminal codes is done on
 * reading or rendering. The log's switch and its sinks are shared by the whole process, so the
 * tests put back what they change.
 */
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/RichText.h"

#include <gtest/gtest.h>

namespace fd::engine {
namespace {

TEST(EngineLog, CaptureSeesEntriesInOrderWithSeverity) {
    ScopedLogCapture capture;
    Log::Info("one");
    Log::Warning("two");
    Log::Error("three");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[0].type, LogType::Log);
    EXPECT_EQ(capture.Entries()[1].type, LogType::Warning);
    EXPECT_EQ(capture.Entries()[2].type, LogType::Error);
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"one", "two", "three"}));
}

TEST(EngineLog, DisabledLogReachesNoSink) {
    ScopedLogCapture capture;
    // The switch is global, so it must be turned on again or the tests after this one would
    // capture nothing. The hidden entry is dropped, not kept for later.
    Log::SetEnabled(false);
    Log::Info("hidden");
    Log::SetEnabled(true);
    Log::Info("shown");
    EXPECT_EQ(capture.Messages(), (std::vector<std::string>{"shown"}));
}

}  // namespace
}  // namespace fd::engine

namespace fd::engine {
namespace {

TEST(RichText, StripsTheMarkupTagsAndKeepsEverythingElse) {
    struct Row {
        const char* text;
        const char* plain;
    };
    // A tag counts when it is known and closed by ">" before another "<" comes. In "<color=a
    // <b>x</b>" the first "<" opens no tag and stays as text, while the bold pair goes, which
    // leaves "<color=a x".
    const Row rows[] = {
        {"<color=#7fbfff>[Commands]</color> <b>AuthorizeCommand</b> execute.",
         "[Commands] AuthorizeCommand execute."},
        {"<size=12><i>small</i></size>", "small"},
        {"answer {\"a\":\"<b\"} 1 < 2 <unknown>", "answer {\"a\":\"<b\"} 1 < 2 <unknown>"},
        {"<color=red", "<color=red"},
        {"<color=a <b>x</b>", "<color=a x"},
        {"", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(StripRichText(row.text), row.plain) << row.text;
    }
}

TEST(RichText, TheCaptureGivesEntriesWithAndWithoutMarkup) {
    ScopedLogCapture capture;
    Log::Info("<b>Bold</b> plain");
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0], "<b>Bold</b> plain");
    EXPECT_EQ(capture.PlainMessages()[0], "Bold plain");
}

}  // namespace
}  // namespace fd::engine

namespace fd::engine {
namespace {

TEST(ConsoleRendering, MarkupBecomesTerminalStylesOrGoes) {
    struct Row {
        const char* markup;
        const char* terminal;
        const char* plain;
    };
    // Colours are read as pairs of hex digits: ff8000 gives 255, 128, 0, and of the eight digits
    // in 80808080 the last pair, alpha, is dropped. Code 39 goes back to the default colour and 22
    // ends bold. Named colours and sizes have no terminal form here and leave just their text.
    const Row rows[] = {
        {"<color=#ff8000>warm</color> rest", "\x1b[38;2;255;128;0mwarm\x1b[39m rest", "warm rest"},
        {"<b>bold</b> and <i>it</i> <u>u</u>", "\x1b[1mbold\x1b[22m and \x1b[3mit\x1b[23m \x1b[4mu\x1b[24m",
         "bold and it u"},
        // Nested: the outer colour comes back, bold ends with its outer tag.
        {"<color=#0000ff>a<color=#00ff00>b</color>c</color>",
         "\x1b[38;2;0;0;255ma\x1b[38;2;0;255;0mb\x1b[38;2;0;0;255mc\x1b[39m", "abc"},
        {"<b><b>x</b>y</b>z", "\x1b[1mxy\x1b[22mz", "xyz"},
        // The logger's channel prefix: black shows in the terminal's own colour.
        {"<color=#000000><b>[Network]</b></color> line", "\x1b[1m[Network]\x1b[22m line", "[Network] line"},
        {"<color=#80808080>alpha</color>", "\x1b[38;2;128;128;128malpha\x1b[39m", "alpha"},
        {"<color=red>named</color> <size=12>big</size>", "named big", "named big"},
        // What is no markup of ours stays.
        {"1 < 2 <unknown> {\"a\":\"<b\"} <color=a <b", "1 < 2 <unknown> {\"a\":\"<b\"} <color=a <b",
         "1 < 2 <unknown> {\"a\":\"<b\"} <color=a <b"},
        {"</b></color>stray closes", "stray closes", "stray closes"},
        // Left open: closed at the end of the line.
        {"<b><color=#010203>open", "\x1b[1m\x1b[38;2;1;2;3mopen\x1b[0m", "open"},
        {"", "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RenderForConsole(row.markup, ConsoleStyle::Terminal), row.terminal) << row.markup;
        EXPECT_EQ(RenderForConsole(row.markup, ConsoleStyle::Plain), row.plain) << row.markup;
        // Stripping and plain rendering must agree on what is markup, so both are held to the same
        // column.
        EXPECT_EQ(StripRichText(row.markup), row.plain) << row.markup;
    }
}

TEST(ConsoleRendering, AStreamThatIsNoTerminalGetsPlainText) {
    // A pipe is an open descriptor that is surely no terminal, wherever the tests run.
    int pipeEnds[2] = {-1, -1};
    ASSERT_EQ(pipe(pipeEnds), 0);
    EXPECT_EQ(Log::ConsoleStyleFor(pipeEnds[1]), ConsoleStyle::Plain);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

TEST(EngineLog, SinksMayAddAndRemoveSinksWhileTheyAreCalled) {
    std::vector<std::string> heard;
    // The ids are declared ahead of the sinks because the first sink captures them by reference
    // and reads them later, when they are set.
    int second = 0;
    int added = 0;
    int first = 0;
    first = Log::AddSink([&](const LogEntry& entry) {
        heard.push_back("first " + entry.message);
        if (entry.message == "remove") {
            // The second sink was still due for this very entry. It must not hear it: "second
            // remove" is absent from the expected list.
            Log::RemoveSink(second);
            Log::RemoveSink(first);  // itself, while it runs
        }
        // Adds the third sink once. It misses the entry "add" during which it was added and first
        // hears "next".
        if (entry.message == "add" && added == 0) {
            added = Log::AddSink([&](const LogEntry& e) { heard.push_back("added " + e.message); });
        }
    });
    second = Log::AddSink([&](const LogEntry& entry) { heard.push_back("second " + entry.message); });

    Log::Info("add");
    Log::Info("next");
    Log::Info("remove");
    Log::Info("after");
    // The sink writes to a local vector, so it must be gone before the test returns; the other two
    // removed themselves on "remove".
    Log::RemoveSink(added);
    EXPECT_EQ(heard, (std::vector<std::string>{"first add", "second add", "first next", "second next",
                                               "added next", "first remove", "added remove", "added after"}))
        << "an added sink hears from the next entry on; a removed one hears nothing more";
}

}  // namespace
}  // namespace fd::engine
