/*
 * Tests scripted input in three stages: text becomes timed entries or one error, a file is loaded
 * under the same rules, and the entries are run frame by frame. The parse tests turn entries back
 * into short text with Describe, so a table row can state its whole result. The run tests build a
 * small canvas with buttons, call OnFrame once for each frame, and look at click counts, at the
 * touches left in the pointer state and at the captured log. Entries run strictly in script order,
 * so one that cannot run yet holds back those behind it.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"
#include "ui/framework/input/UIStandaloneInputModule.h"

#include <gtest/gtest.h>

namespace fd {
namespace scripted_input_tests {

using Kind = ScriptedInputEntry::Kind;

// One script and its whole result. A row expects either entries and an empty error, or an error
// and no entries; a script with nothing but comments has both empty.
struct ParseRow {
    const char* name;
    const char* text;
    // The entries as Describe writes them, or the expected error.
    std::vector<std::string> entries;
    const char* error;
};

// Coordinates are cut to whole numbers, so a point given as 3.5 7 is shown as 3,7. An orb, a
// bubble and a ship also carry their number in mapId, so the target has to be looked at before the
// text is chosen; a map object leaves the switch and is written by the line after it, as in
// map:112.
std::string Point(const ScriptedPoint& point) {
    if (point.mapId) {
        switch (point.target) {
            case ScriptedTarget::Orb: return "orb:first";
            case ScriptedTarget::Bubble: return "bubble:" + std::to_string(*point.mapId);
            case ScriptedTarget::Ship: return "ship:" + std::to_string(*point.mapId);
            case ScriptedTarget::MapObject: break;
        }
        return "map:" + std::to_string(*point.mapId);
    }
    return std::to_string(static_cast<int>(point.position.x)) + "," +
           std::to_string(static_cast<int>(point.position.y));
}

// "<time> <kind> [name] [points] [frames] [hold] @<line>".
std::string Describe(const ScriptedInputEntry& entry) {
    // Indexed by the numeric value of the kind, so the words have to stand in the order of the
    // enum's values. A new kind needs its word at the matching place, or the index picks a wrong
    // word or runs past the end.
    static constexpr const char* kKinds[] = {"press", "tap",  "down",  "hold", "move",
                                             "up",    "drag", "store", "shot"};
    std::string text = (entry.afterReady ? "ready+" : "") + std::to_string(entry.frame) + " " +
                       kKinds[static_cast<int>(entry.kind)];
    if (!entry.name.empty()) {
        text += " " + entry.name;
    }
    for (const ScriptedPoint& point : entry.points) {
        text += " " + Point(point);
    }
    // Zero stands for an entry without a duration, such as a press, and is left out. An entry of
    // "hold 30" is therefore shown as "hold frames 30".
    if (entry.frames != 0) {
        text += " frames " + std::to_string(entry.frames);
    }
    // Written for each drag even when it is 0, so that a row can tell an explicit "hold 0" from
    // the default of 60.
    if (entry.kind == Kind::Drag) {
        text += " hold " + std::to_string(entry.holdFrames);
    }
    return text + " @" + std::to_string(entry.line);
}

class ScriptedInputParseTest : public ::testing::TestWithParam<ParseRow> {};

// Entries and error are both compared for each row. A bad line therefore also has to discard the
// good ones before it: "1 press A" followed by an unknown action gives no entries.
TEST_P(ScriptedInputParseTest, ReadsEntriesOrNamesTheFirstBadLine) {
    const ScriptedInputScript script = ParseScriptedInput(GetParam().text, "agree.txt");
    std::vector<std::string> entries;
    for (const ScriptedInputEntry& entry : script.entries) {
        entries.push_back(Describe(entry));
    }
    EXPECT_EQ(entries, GetParam().entries);
    EXPECT_EQ(script.error, GetParam().error);
}

// Rules the rows pin down: a press of a map object, ship or orb is read as a tap, while a press of
// a name stays a press. A drag without numbers after its points holds for 60 frames and moves for
// 30. In a move the last number is the frame count and the rest are points, so "3 4 5 10" leaves
// the half point 5 and is refused. Durations run from 1 to 100000, though a drag's hold may be 0.
// Blank and comment lines count in line numbers. Points must lie on the screen, and each "down"
// needs its "up".
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedInputParseTest,
    ::testing::Values(
        ParseRow{"PressAndTapWithCommentsAndBlankLines",
                 "# the agreement\n\n10 press AgreementPopupView/ConfirmButton  # accept\n"
                 "  20\ttap 540 960\r\n",
                 {"10 press AgreementPopupView/ConfirmButton @3", "20 tap 540,960 @4"},
                 ""},
        ParseRow{"EmptyScript", "\n# nothing\n", {}, ""},
        ParseRow{"FingerEntriesTimedFromTheStartAndFromReady",
                 "5 down 100 200\nready+0 hold 30\nready+12 move 150 250 map:112 3.5 7 20\n40 up\n",
                 {"5 down 100,200 @1", "ready+0 hold frames 30 @2",
                  "ready+12 move 150,250 map:112 3,7 frames 20 @3", "40 up @4"},
                 ""},
        ParseRow{"PressAndTapOfMapObjects",
                 "1 press map:105\n2 tap map:7\n",
                 {"1 tap map:105 @1", "2 tap map:7 @2"},
                 ""},
        ParseRow{"PressTapAndDragOfShips",
                 "1 press ship:1\n2 tap ship:2\n3 drag map:111 ship:1\n",
                 {"1 tap ship:1 @1", "2 tap ship:2 @2", "3 drag map:111 ship:1 frames 30 hold 60 @3"},
                 ""},
        ParseRow{"PressAndTapOfTheFirstOrb",
                 "1 press orb:first\n2 tap orb:first\n",
                 {"1 tap orb:first @1", "2 tap orb:first @2"},
                 ""},
        ParseRow{"TapOfABubble", "1 tap bubble:3\n", {"1 tap bubble:3 @1"}, ""},
        ParseRow{"BubbleWithoutANumber",
                 "1 tap bubble:big\n",
                 {},
                 "agree.txt:1: \"bubble:big\" is not a bubble id (bubble:<number>)"},
        ParseRow{
            "OrbOtherThanTheFirst", "1 tap orb:2\n", {}, "agree.txt:1: \"orb:2\" is not an orb (orb:first)"},
        ParseRow{"ShipWithoutANumber",
                 "1 press ship:first\n",
                 {},
                 "agree.txt:1: \"ship:first\" is not a ship id (ship:<number>)"},
        ParseRow{"DragWithItsDefaults",
                 "1 drag map:111 map:112\n",
                 {"1 drag map:111 map:112 frames 30 hold 60 @1"},
                 ""},
        ParseRow{"DragWithHoldAndFrames",
                 "1 drag 10 20 30 40 hold 0 15\n2 drag map:1 30 40 45\n3 drag 1 2 map:3 hold 90\n",
                 {"1 drag 10,20 30,40 frames 15 hold 0 @1", "2 drag map:1 30,40 frames 45 hold 60 @2",
                  "3 drag 1,2 map:3 frames 30 hold 90 @3"},
                 ""},
        ParseRow{"ShotsWithTheFingerUpOrDown",
                 "1 shot shots/start.png\n2 down 10 20\n3 shot /tmp/held.png\n4 up\n",
                 {"1 shot shots/start.png @1", "2 down 10,20 @2", "3 shot /tmp/held.png @3", "4 up @4"},
                 ""},
        ParseRow{"ShotWithoutFile",
                 "1 shot\n",
                 {},
                 "agree.txt:1: \"shot\" takes one file (a path without spaces)"},
        ParseRow{"ShotWithAPathOfTwoWords",
                 "1 shot my picture.png\n",
                 {},
                 "agree.txt:1: \"shot\" takes one file (a path without spaces)"},
        ParseRow{"NoTime",
                 "press OkButton\n",
                 {},
                 "agree.txt:1: expected a frame number or ready+<frames>, got \"press\""},
        ParseRow{"NegativeFrame",
                 "-1 press OkButton",
                 {},
                 "agree.txt:1: expected a frame number or ready+<frames>, got \"-1\""},
        ParseRow{"ReadyWithoutFrames",
                 "ready+ up",
                 {},
                 "agree.txt:1: expected a frame number or ready+<frames>, got \"ready+\""},
        ParseRow{"ReadyNegative",
                 "ready+-2 tap 1 2",
                 {},
                 "agree.txt:1: expected a frame number or ready+<frames>, got \"ready+-2\""},
        ParseRow{"TimeOnly",
                 "5\n",
                 {},
                 "agree.txt:1: expected an action after the time (press, tap, down, hold, move, up, drag, "
                 "store or shot)"},
        ParseRow{"UnknownAction",
                 "1 press A\n2 click B\n",
                 {},
                 "agree.txt:2: unknown action \"click\" (expected press, tap, down, hold, move, up, drag, "
                 "store or shot)"},
        ParseRow{"PressWithoutName",
                 "3 press\n",
                 {},
                 "agree.txt:1: \"press\" takes one name (names separated by '/', no spaces), map:<id>, "
                 "ship:<id>, orb:first or bubble:<id>"},
        ParseRow{"NameWithSpace",
                 "3 press Ok Button\n",
                 {},
                 "agree.txt:1: \"press\" takes one name (names separated by '/', no spaces), map:<id>, "
                 "ship:<id>, orb:first or bubble:<id>"},
        ParseRow{"EmptyNamePart",
                 "3 press Popup//Ok\n",
                 {},
                 "agree.txt:1: the name \"Popup//Ok\" has an empty part"},
        ParseRow{"MapIdNotANumber",
                 "3 press map:house\n",
                 {},
                 "agree.txt:1: \"map:house\" is not a map object id (map:<number>)"},
        ParseRow{
            "TapNotANumber",
            "\n4 tap 10 x\n",
            {},
            "agree.txt:2: \"tap\" takes one point: <x> <y>, map:<id>, ship:<id>, orb:first or bubble:<id>"},
        ParseRow{
            "TapWithAThirdNumber",
            "4 tap 10 20 30\n",
            {},
            "agree.txt:1: \"tap\" takes one point: <x> <y>, map:<id>, ship:<id>, orb:first or bubble:<id>"},
        ParseRow{
            "DownWithoutAPoint",
            "4 down\n",
            {},
            "agree.txt:1: \"down\" takes one point: <x> <y>, map:<id>, ship:<id>, orb:first or bubble:<id>"},
        ParseRow{"HoldOfNoFrames",
                 "1 down 1 2\n2 hold 0\n3 up\n",
                 {},
                 "agree.txt:2: \"hold\" takes a number of frames (1 to 100000)"},
        ParseRow{"HoldBeyondTheLimit",
                 "1 down 1 2\n2 hold 100001\n3 up\n",
                 {},
                 "agree.txt:2: \"hold\" takes a number of frames (1 to 100000)"},
        ParseRow{"MoveWithoutFrames",
                 "1 down 1 2\n2 move 3 4\n3 up\n",
                 {},
                 "agree.txt:2: \"move\" takes one or more points (<x> <y>, map:<id>, ship:<id>, orb:first or "
                 "bubble:<id>) "
                 "and then a "
                 "number of "
                 "frames (1 to 100000)"},
        ParseRow{"MoveWithAHalfPoint",
                 "1 down 1 2\n2 move 3 4 5 10\n3 up\n",
                 {},
                 "agree.txt:2: \"move\" takes one or more points (<x> <y>, map:<id>, ship:<id>, orb:first or "
                 "bubble:<id>) "
                 "and then a "
                 "number of "
                 "frames (1 to 100000)"},
        ParseRow{"UpWithAPoint", "1 down 1 2\n2 up 3 4\n", {}, "agree.txt:2: \"up\" takes nothing after it"},
        ParseRow{"DragWithHoldButNoFrames",
                 "1 drag 1 2 3 4 hold\n",
                 {},
                 "agree.txt:1: \"drag\" takes two points (<x> <y>, map:<id>, ship:<id>, orb:first or "
                 "bubble:<id>), then "
                 "optionally "
                 "\"hold <frames>\" "
                 "and the frames of the move"},
        ParseRow{"DragWithOnePoint",
                 "1 drag map:4\n",
                 {},
                 "agree.txt:1: \"drag\" takes two points (<x> <y>, map:<id>, ship:<id>, orb:first or "
                 "bubble:<id>), then "
                 "optionally "
                 "\"hold <frames>\" "
                 "and the frames of the move"},
        ParseRow{"HoldWithTheFingerUp",
                 "1 hold 10\n",
                 {},
                 "agree.txt:1: \"hold\" needs the finger down (a \"down\" before it)"},
        ParseRow{"UpAfterUp",
                 "1 down 5 5\n2 up\n3 up\n",
                 {},
                 "agree.txt:3: \"up\" needs the finger down (a \"down\" before it)"},
        ParseRow{"DownWhileDown",
                 "1 down 1 2\n2 down 3 4\n",
                 {},
                 "agree.txt:2: \"down\" while the finger is down since line 1 (an \"up\" is missing)"},
        ParseRow{"PressWhileDown",
                 "1 down 1 2\n\n3 press OkButton\n4 up\n",
                 {},
                 "agree.txt:3: \"press\" while the finger is down since line 1 (an \"up\" is missing)"},
        ParseRow{"TheScreensCornersAreOnIt",
                 "1 tap 0 0\n2 tap 1079 1919\n3 drag 1079 0 map:4\n",
                 {"1 tap 0,0 @1", "2 tap 1079,1919 @2", "3 drag 1079,0 map:4 frames 30 hold 60 @3"},
                 ""},
        ParseRow{
            "ATapRightOfTheScreen",
            "1 tap 1080 0\n",
            {},
            "agree.txt:1: the point (1080, 0) is off the screen, which is 1080 x 1920 pixels (x 0 to 1079, "
            "y 0 to 1919)"},
        ParseRow{
            "AMoveThroughAPointLeftOfTheScreen",
            "1 down 1 2\n2 move 5 5 -1 7 10\n3 up\n",
            {},
            "agree.txt:2: the point (-1, 7) is off the screen, which is 1080 x 1920 pixels (x 0 to 1079, "
            "y 0 to 1919)"},
        ParseRow{
            "ADragAboveTheScreen",
            "1 drag map:3 500 1920.5\n",
            {},
            "agree.txt:1: the point (500, 1920.5) is off the screen, which is 1080 x 1920 pixels (x 0 to "
            "1079, y 0 to 1919)"},
        ParseRow{"ControlBytesAreShownEscaped",
                 "1 cl\x1b[2Jick\n",
                 {},
                 "agree.txt:1: unknown action \"cl\\x1b[2Jick\" (expected press, tap, down, hold, move, up, "
                 "drag, store or shot)"},
        ParseRow{"TheFingerStaysDown",
                 "1 down 1 2\n2 hold 5\n",
                 {},
                 "agree.txt:1: the finger is still down at the end of the script (an \"up\" is missing)"}),
    [](const auto& row) { return std::string(row.param.name); });

// Only a regular file that can be read is a script; what else the path names is said.
TEST(ScriptedInputLoadTest, APathThatIsNoRegularFileIsAnError) {
    testing::TempFolder folder;
    const std::filesystem::path fifo = folder.Path() / "fifo";
    // Opening a fifo for reading blocks until somebody opens it for writing, and nobody does here.
    // The loader has to look at the kind of file before it opens it, or this test would hang.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The name holds a real escape byte: the hex escape ends at the n, which is no hex digit. The
    // file is not created, so the error is "does not exist", with the byte spelled out as
    // backslash, x, 1b.
    const std::filesystem::path escaped = folder.Path() / "bad\x1bname.txt";
    const struct {
        std::string path;
        std::string error;
    } rows[] = {
        {"/nonexistent/presses.txt", "/nonexistent/presses.txt: does not exist"},
        {folder.Path().string(), folder.Path().string() + ": is a folder, not a script file"},
        {fifo.string(), fifo.string() + ": is not a regular file"},
        {escaped.string(), (folder.Path() / "bad\\x1bname.txt").string() + ": does not exist"},
    };
    for (const auto& row : rows) {
        const ScriptedInputScript script = LoadScriptedInput(row.path);
        EXPECT_TRUE(script.entries.empty());
        EXPECT_EQ(script.error, row.error);
    }
}

TEST(ScriptedInputLoadTest, AFileIsReadWithItsNameInErrors) {
    testing::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "presses.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is loaded.
    std::ofstream(path) << "1 press A\n2 jump\n";
    const ScriptedInputScript script = LoadScriptedInput(path);
    EXPECT_EQ(
        script.error,
        path.string() +
            ":2: unknown action \"jump\" (expected press, tap, down, hold, move, up, drag, store or shot)");
    EXPECT_TRUE(script.entries.empty()) << "a script with a bad line runs nothing";
}

// Well-formed UTF-8 passes unchanged unless it is a control character; other bytes are written as
// \x and two hex digits. The bytes c2 9b are well formed but encode the control U+009B, c0 af is
// an overlong form of the slash, ed a0 80 is the surrogate U+D800, and e2 82 is a euro sign
// without its last byte. A backslash is doubled, so a typed \x1b cannot be taken for an escaped
// byte. The row with NUL gives its length, 5, because the string would otherwise end there.
TEST(ScriptedInputConsoleTextTest, ShowsPrintableUtf8AndEscapesEveryOtherByte) {
    const struct {
        const char* name;
        std::string text;
        std::string shown;
    } rows[] = {
        {"plain", "press Ok/Button 1", "press Ok/Button 1"},
        {"letters of other scripts", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",
         "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"},
        {"a terminal sequence", "a\x1b[31mb", "a\\x1b[31mb"},
        {"tab, bell, DEL, NUL", std::string("\t\a\x7f\0z", 5), "\\x09\\x07\\x7f\\x00z"},
        {"a C1 control",
         "x\xc2\x9b"
         "2J",
         "x\\xc2\\x9b"
         "2J"},
        {"a stray byte", "x\xff", "x\\xff"},
        {"a cut character", "x\xe2\x82", "x\\xe2\\x82"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"a backslash", "a\\x1b", "a\\\\x1b"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ConsoleText(row.text), row.shown) << row.name;
    }
}

// The points of a script are checked against the screen the game's pointer state has.
TEST(ScriptedInputScreenTest, IsThePointerStatesScreen) {
    const input::PointerInput pointer;
    EXPECT_EQ(ScriptedScreen{}.width, pointer.ScreenWidth());
    EXPECT_EQ(ScriptedScreen{}.height, pointer.ScreenHeight());
    // An x of 700 fits the default width of 1080 but not 640, so this error can only come from the
    // screen passed in. The last valid x is 639, one less than the width.
    EXPECT_EQ(
        ParseScriptedInput("1 tap 700 100\n", "small", {640, 480}).error,
        "small:1: the point (700, 100) is off the screen, which is 640 x 480 pixels (x 0 to 639, y 0 to "
        "479)");
}

// A canvas with buttons that count their clicks, an event system over it and the log.
class ScriptedInputRunTest : public ::testing::Test {
protected:
    // The tests read the log, so all channels are switched on. The setting is static and would
    // carry over into other tests, which is why the old value is kept and put back in TearDown.
    void SetUp() override {
        m_saved = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        canvas = &engine.CreateGameObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::GraphicRaycaster>();
        canvas->AddComponent<ui::RectTransform>();
    }
    void TearDown() override { Logging::ActiveChannels(m_saved); }

    // The counter is captured by reference and the connection lives as long as the fixture, so a
    // button must not be clicked once the test's counter has gone out of scope.
    engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, int& clicks) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({100.0f, 100.0f});
        rect.SetAnchoredPosition(position);
        // The image gives the raycaster something to hit; it also makes this object cover what
        // lies beneath it.
        object.AddComponent<ui::Image>();
        m_connections.push_back(
            object.AddComponent<ui::Button>().OnClick().AddListener([&clicks] { ++clicks; }));
        return object;
    }
    // The same object without a Button: it can be hit on the screen but takes no clicks.
    engine::GameObject& AddLabel(engine::GameObject& parent, const std::string& name,
                                 engine::Vector2 position) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({100.0f, 100.0f});
        rect.SetAnchoredPosition(position);
        object.AddComponent<ui::Image>();
        return object;
    }
    // Anchors at opposite corners with no extra size stretch the group over its parent, so
    // children of different groups are placed in the same coordinates. It has no image and so
    // covers nothing itself. Groups added later lie in front of earlier ones.
    engine::GameObject& AddGroup(const std::string& name) {
        engine::GameObject& object = canvas->CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return object;
    }
    // A parse error fails the test but does not stop it; the script then has no entries and is
    // done at once. The result works on the fixture's engine, events and pointer.
    ScriptedInput Script(const char* text) {
        ScriptedInputScript script = ParseScriptedInput(text, "test");
        EXPECT_EQ(script.error, "");
        return ScriptedInput(std::move(script.entries), engine, events, pointer);
    }
    // Counts the entries of one type that contain the text, over everything logged since the
    // fixture was built. Scripts run one after another in a test therefore add to the same counts.
    std::size_t Logged(const std::string& text, engine::LogType type) const {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : m_log.Entries()) {
            // The conditional operator binds more weakly than && and ==, so both tests together
            // decide between 1 and 0.
            count += entry.type == type && entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::Engine engine;
    input::PointerInput pointer;
    ui::EventSystem events{nullptr, &pointer};
    // Takes both the event system and the pointer state, so it is declared after them and
    // destroyed before them.
    UIStandaloneInputModule module{events, pointer, nullptr};
    engine::GameObject* canvas = nullptr;

private:
    std::vector<signals::ScopedConnection> m_connections;
    LoggingChannel m_saved = LoggingChannel::None;
    engine::ScopedLogCapture m_log;
};

// The script's first line is due in frame 2 and its second from frame 0, yet the order of the
// lines decides. Frame 1 is too early for the first, frames 2 and 3 find its popup inactive, and
// the second is held back throughout. In frame 4 the popup is active and both run.
TEST_F(ScriptedInputRunTest, APressWaitsForItsTargetAndLaterEntriesWaitBehindIt) {
    int okClicks = 0;
    int otherClicks = 0;
    engine::GameObject& popup = AddGroup("Popup");
    AddButton(popup, "OkButton", {-200.0f, 0.0f}, okClicks);
    popup.SetActive(false);
    AddButton(AddGroup("Hud"), "ShopButton", {200.0f, 0.0f}, otherClicks);
    ScriptedInput input = Script("2 press Popup/OkButton\n0 press ShopButton\n");

    input.OnFrame(1);
    EXPECT_EQ(okClicks + otherClicks, 0) << "not yet due";
    input.OnFrame(2);
    input.OnFrame(3);
    EXPECT_EQ(otherClicks, 0) << "the second entry waits behind the first";
    popup.SetActive(true);
    input.OnFrame(4);
    EXPECT_EQ(okClicks, 1);
    EXPECT_EQ(otherClicks, 1) << "an entry already due runs in the same frame";
    EXPECT_TRUE(input.Done());
    EXPECT_EQ(Logged("Scripted input: pressed Popup/OkButton", engine::LogType::Log), 1u);
    EXPECT_EQ(Logged("Scripted input: pressed ShopButton", engine::LogType::Log), 1u);
}

// A button that takes no presses yet (its panel waits for an answer) is waited for, the entries
// after it too; once it is interactable the press reaches it.
// A shot runs in its turn, after the entries before it: the writer gets the file, and what it
// reports is logged; a run with no writer logs the shot as not taken and goes on.
TEST_F(ScriptedInputRunTest, AShotAsksTheWriterInItsTurnAndLogsWhatCameOfIt) {
    int clicks = 0;
    AddButton(AddGroup("Hud"), "ShopButton", {200.0f, 0.0f}, clicks);
    // All three entries are due in frame 1 and run in that one call, the press first.
    ScriptedInput input = Script("1 press ShopButton\n1 shot first.png\n1 shot second.png\n");
    std::vector<std::string> asked;
    // An empty answer from the writer means the file was written; other text is the reason it was
    // not, and ends up in a warning. The click count noted beside each name proves that the press
    // came first.
    input.SetShotWriter([&](const std::string& file) -> std::string {
        asked.push_back(file + (clicks == 1 ? " after the press" : " before the press"));
        return file == "second.png" ? "the disk is full" : "";
    });
    input.OnFrame(1);
    EXPECT_EQ(asked, (std::vector<std::string>{"first.png after the press", "second.png after the press"}));
    EXPECT_TRUE(input.Done());
    EXPECT_EQ(Logged("Scripted input: wrote the screen to first.png", engine::LogType::Log), 1u);
    EXPECT_EQ(Logged("Scripted input: no picture of the screen written to second.png: the disk is full",
                     engine::LogType::Warning),
              1u);

    // No writer is set here. The shot still counts as run, so the script does not wait for it.
    ScriptedInput headless = Script("1 shot third.png\n");
    headless.OnFrame(1);
    EXPECT_TRUE(headless.Done());
    EXPECT_EQ(
        Logged("Scripted input: no picture of the screen written to third.png: this run draws no screen",
               engine::LogType::Warning),
        1u);
}

TEST_F(ScriptedInputRunTest, APressWaitsUntilItsButtonIsInteractable) {
    int editClicks = 0;
    int saveClicks = 0;
    engine::GameObject& edit = AddButton(AddGroup("Chooser"), "EditButton", {-200.0f, 0.0f}, editClicks);
    AddButton(AddGroup("Editor"), "SaveButton", {200.0f, 0.0f}, saveClicks);
    edit.GetComponent<ui::Button>()->SetInteractable(false);
    // SaveButton could be pressed from the start, so its count staying at 0 shows that it waits
    // behind the entry for the disabled button.
    ScriptedInput input = Script("0 press Chooser/EditButton\n0 press SaveButton\n");

    input.OnFrame(1);
    input.OnFrame(2);
    EXPECT_EQ(editClicks + saveClicks, 0) << "nothing pressed while the edit button is switched off";
    EXPECT_EQ(Logged("Scripted input: pressed", engine::LogType::Log), 0u);
    edit.GetComponent<ui::Button>()->SetInteractable(true);
    input.OnFrame(3);
    EXPECT_EQ(editClicks, 1);
    EXPECT_EQ(saveClicks, 1);
    EXPECT_TRUE(input.Done());
}

// Two near misses for OkButton. The one in Back has the right name but lies under Cover, at the
// same position in a later group; BigOkButton is in plain view but only ends in the name. The
// entry stays waiting, and Cover does not get the click in place of what it hides.
TEST_F(ScriptedInputRunTest, APathMatchesWholeNamesAndACoveredObjectIsNotPressed) {
    int covered = 0;
    int partName = 0;
    int cover = 0;
    AddButton(AddGroup("Back"), "OkButton", {0.0f, 0.0f}, covered);
    AddButton(AddGroup("Side"), "BigOkButton", {300.0f, 0.0f}, partName);
    AddButton(AddGroup("Front"), "Cover", {0.0f, 0.0f}, cover);
    ScriptedInput input = Script("0 press OkButton\n");

    for (int frame = 1; frame <= 5; ++frame) {
        input.OnFrame(frame);
    }
    EXPECT_EQ(covered + partName + cover, 0);
    // Finish reports entries that have not run, by their line in the script.
    input.Finish();
    EXPECT_EQ(Logged("Scripted input: line 1 (press OkButton) was still waiting when the run ended",
                     engine::LogType::Warning),
              1u);
}

// The names a press can reach: only what takes clicks, is interactable, active and not covered, each
// by the shortest end of its path that a press finds it by.
TEST_F(ScriptedInputRunTest, PressableNamesAreTheShortestNamesThatFindEachReachableButton) {
    // Left's button comes first and is found by the bare OkButton, so Right's needs its parent's
    // name as well. EditButton is not interactable, CloseButton sits in an inactive group, Hidden
    // lies under Cover and Title has no Button, so none of the four is listed.
    int clicks = 0;
    AddButton(AddGroup("Left"), "OkButton", {-300.0f, 0.0f}, clicks);
    AddButton(AddGroup("Right"), "OkButton", {300.0f, 0.0f}, clicks);
    AddButton(AddGroup("Chooser"), "EditButton", {0.0f, 300.0f}, clicks)
        .GetComponent<ui::Button>()
        ->SetInteractable(false);
    engine::GameObject& closed = AddGroup("Closed");
    AddButton(closed, "CloseButton", {0.0f, -300.0f}, clicks);
    closed.SetActive(false);
    AddButton(AddGroup("Back"), "Hidden", {0.0f, 600.0f}, clicks);
    AddButton(AddGroup("Front"), "Cover", {0.0f, 600.0f}, clicks);
    AddLabel(AddGroup("Hud"), "Title", {0.0f, -600.0f});
    ScriptedInput input = Script("");

    const std::vector<std::string> names = input.PressableNames();
    EXPECT_EQ(names, (std::vector<std::string>{"OkButton", "Right/OkButton", "Cover"}));
    // A listed name has to work as the target of a press, so each is looked up again.
    for (const std::string& name : names) {
        ASSERT_NE(input.FindPressable(name), nullptr) << name;
    }
    EXPECT_EQ(input.FindPressable("Right/OkButton")->Parent()->Name(), "Right");
    EXPECT_EQ(input.PressableNamesLine(), "pressable names on the screen: OkButton, Right/OkButton, Cover");
}

// A press that cannot run logs, once, after 5 s of frame time, which names can be pressed then.
TEST_F(ScriptedInputRunTest, APressWaitingFiveSecondsNamesWhatCanBePressed) {
    int clicks = 0;
    AddButton(AddGroup("Hud"), "ShopButton", {200.0f, 0.0f}, clicks);
    // The name is misspelled on purpose, so it never matches and the entry cannot run.
    ScriptedInput input = Script("0 press ShopButon\n");
    const std::string told =
        "Scripted input: line 1 (press ShopButon) has waited 5 s for \"ShopButon\"; pressable names on the "
        "screen: ShopButton";
    int frame = 0;
    const auto runFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // The wait is measured in the engine's frame time, so the engine has to be ticked as
            // well as OnFrame called.
            engine.Tick(1.0f / 60.0f);
            input.OnFrame(++frame);
        }
    };
    runFrames(300);  // the press waits from the first frame: 299 frames later is short of 5 s
    EXPECT_EQ(Logged("has waited", engine::LogType::Warning), 0u);
    // Frame 301 is 300 steps of 1/60 s after the first, which is 5 s only up to float rounding.
    // With frame 302 the wait is 301/60, about 5.02 s, and surely over the limit.
    runFrames(2);
    EXPECT_EQ(Logged(told, engine::LogType::Warning), 1u);
    // Ten more seconds of waiting: a warning repeated every 5 s would show here.
    runFrames(600);
    EXPECT_EQ(Logged("has waited", engine::LogType::Warning), 1u) << "said once";
    EXPECT_EQ(clicks, 0);
}

// The end of a run lists at most 1000 entries that still wait, and one line for the rest.
TEST_F(ScriptedInputRunTest, TheEntriesStillWaitingAtTheEndAreListedUpToAThousand) {
    std::string text;
    for (std::size_t i = 0; i < ScriptedInput::kMaxWaitingLines + 2; ++i) {
        text += "0 press Missing\n";
    }
    ScriptedInput input = Script(text.c_str());
    input.OnFrame(1);
    input.Finish();
    EXPECT_EQ(Logged("was still waiting when the run ended", engine::LogType::Warning),
              ScriptedInput::kMaxWaitingLines);
    EXPECT_EQ(Logged("Scripted input: line 1000 (press Missing) was still waiting", engine::LogType::Warning),
              1u);
    EXPECT_EQ(
        Logged("Scripted input: 2 more entries (lines 1001 to 1002) were still waiting when the run ended",
               engine::LogType::Warning),
        1u);
}

// A tap is a finger's touch down and up at the screen position, which the UI event system hears from
// the pointer state in the next frame's input phase: the button there is pressed on the release.
TEST_F(ScriptedInputRunTest, ATapIsATouchThatPressesWhatIsAtTheScreenPosition) {
    int clicks = 0;
    engine::GameObject& button = AddButton(AddGroup("Hud"), "ShopButton", {0.0f, 0.0f}, clicks);
    const engine::Vector2 centre = button.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    // std::to_string writes six decimals, so the script's point is a fraction in form. It has to
    // be read back as exactly the same position, because the loop compares it with the centre for
    // equality.
    const std::string text = "0 tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
    ScriptedInput input = Script(text.c_str());
    std::vector<input::TouchPhase> phases;
    // Frame 1 gives the touch that begins, frame 2 the one that ends and frame 3 none, so two
    // phases are collected. The click comes only when the event system has processed the second.
    for (int frame = 1; frame <= 3; ++frame) {
        input.OnFrame(frame);
        for (int i = 0; i < pointer.TouchCount(); ++i) {
            EXPECT_EQ(pointer.GetTouch(i).position, centre);
            phases.push_back(pointer.GetTouch(i).phase);
        }
        // Has to run once after each OnFrame: a touch phase lasts one frame, and one that is not
        // processed before the next call would not reach the button.
        events.ProcessInput();  // the input phase of the frame that follows
        if (frame == 1) {
            EXPECT_EQ(clicks, 0) << "down, not yet up";
        }
    }
    EXPECT_EQ(phases, (std::vector<input::TouchPhase>{input::TouchPhase::Began, input::TouchPhase::Ended}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.Done());
    // Nothing is left to report once the script is done, so Finish adds no warning.
    input.Finish();
    EXPECT_EQ(Logged("still waiting", engine::LogType::Warning), 0u);
    EXPECT_EQ(Logged("Scripted input: tapped (", engine::LogType::Log), 1u);
}

// The touches of one frame as "<phase> x,y +dx,dy", joined by "; ".
std::string TouchesOf(const input::PointerInput& pointer) {
    // Indexed by the numeric value of the phase, so the words have to follow the order of the
    // enum. Positions and deltas below are cut to whole pixels.
    static constexpr const char* kPhases[] = {"began", "moved", "still", "ended", "canceled"};
    std::string text;
    for (int i = 0; i < pointer.TouchCount(); ++i) {
        const input::Touch& touch = pointer.GetTouch(i);
        text += (i > 0 ? "; " : "") + std::string(kPhases[static_cast<int>(touch.phase)]) + " " +
                std::to_string(static_cast<int>(touch.position.x)) + "," +
                std::to_string(static_cast<int>(touch.position.y)) + " +" +
                std::to_string(static_cast<int>(touch.deltaPosition.x)) + "," +
                std::to_string(static_cast<int>(touch.deltaPosition.y));
    }
    // A frame without touches still gets a text, so that it keeps its place when lists of frames
    // are compared.
    return text.empty() ? "none" : text;
}

// The touches the script gives, frame by frame, until it is done and one frame after.
std::vector<std::string> Frames(ScriptedInput& input, input::PointerInput& pointer, int limit = 200) {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= limit; ++frame) {
        input.OnFrame(frame);
        frames.push_back(TouchesOf(pointer));
        // Both conditions are needed. A frame without touches may also come before the first entry
        // is due, when the script is not done, and the frame that finishes the script may still
        // show the release. A script that never finishes returns as many texts as the limit
        // allows.
        if (input.Done() && frames.back() == "none") {
            break;
        }
    }
    return frames;
}

// The finger entries give, frame by frame, the touches a pointer script gives for the same moves;
// a drag is a press, its hold, the move, ten still frames and the release.
TEST_F(ScriptedInputRunTest, FingerEntriesGiveTheTouchesOfAPointerScript) {
    struct Row {
        const char* name;
        const char* script;
        // Plays the same moves on a PointerScript, which serves as the yardstick.
        std::function<void(input::PointerScript&)> same;
    };
    const std::vector<Row> rows = {
        {"down, hold, move, up", "1 down 100 200\n1 hold 2\n1 move 200 200 200 400 3\n1 up\n",
         [](input::PointerScript& script) {
             // The four entries are all due in frame 1 but follow one another, each starting when
             // the one before has finished. The move's last number, 3, is the length of the whole
             // path through both points.
             script.Press({100.0f, 200.0f})
                 .Hold(2)
                 .DragAlong({{200.0f, 200.0f}, {200.0f, 400.0f}}, 3)
                 .Release();
         }},
        {"drag", "3 drag 10 20 40 60 hold 4 2\n",
         [](input::PointerScript& script) {
             // The drag is due in frame 3, hence two idle frames first. Of the numbers after its
             // points, 4 is the hold before the move and 2 the frames of the move; the ten still
             // frames before the release are fixed.
             script.Idle(2).Press({10.0f, 20.0f}).Hold(4).DragAlong({{40.0f, 60.0f}}, 2).Hold(10).Release();
         }},
        {"tap off the UI", "1 tap 900 1800\n",
         [](input::PointerScript& script) {
             script.Press({900.0f, 1800.0f}).Release();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScriptedInput input = Script(row.script);
        const std::vector<std::string> scripted = Frames(input, pointer);
        // A pointer state of its own keeps the expected touches apart from those the script under
        // test leaves in the fixture's pointer.
        input::PointerInput expectedPointer;
        input::PointerScript expected(expectedPointer);
        // The script's entries run after frame 1 and give their touches from frame 2 on.
        expected.Idle(1);
        row.same(expected);
        std::vector<std::string> frames;
        while (expected.Step()) {
            frames.push_back(TouchesOf(expectedPointer));
        }
        // Brings the two lists into step. Frames also returns the empty frame after the release,
        // so one is added here, and the idle frame put in front above is taken off again, since
        // the script's list starts with its frame 1.
        frames.push_back("none");
        frames.erase(frames.begin());
        EXPECT_EQ(scripted, frames);
        EXPECT_TRUE(input.Done());
    }
}

// Between "down" and "up" the finger stays down, still, on the frames no entry moves it.
TEST_F(ScriptedInputRunTest, TheFingerStaysDownBetweenEntries) {
    // The touch begins in frame 1 and is still in frames 2 and 3. Frame 4 moves it from x 100 to
    // 110, a delta of 10, frame 5 is still again at the new place, and frame 6 ends it there, as
    // "up" takes no point. Frame 7 has no touch.
    ScriptedInput input = Script("1 down 100 200\n4 move 110 200 1\n6 up\n");
    EXPECT_EQ(Frames(input, pointer),
              (std::vector<std::string>{"began 100,200 +0,0", "still 100,200 +0,0", "still 100,200 +0,0",
                                        "moved 110,200 +10,0", "still 110,200 +0,0", "ended 110,200 +0,0",
                                        "none"}));
}

// Entries timed from the game being ready wait, with the entries behind them, while no game is
// ready; an entry that touches a map object waits while there is no view to touch.
TEST_F(ScriptedInputRunTest, WithoutAGameReadyAndMapEntriesWait) {
    // The fixture supplies neither a ready game nor a map view, so the first entry of each script
    // can never run. The second entry, a plain tap at a valid point, would run on its own; it
    // waits only because of its place.
    for (const char* text : {"ready+0 tap 100 100\n1 tap 200 200\n", "1 press map:105\n2 tap 200 200\n"}) {
        SCOPED_TRACE(text);
        ScriptedInput input = Script(text);
        // The limit of 20 ends the run, since the script is never done; each of the 20 frames has
        // to be without a touch.
        EXPECT_EQ(Frames(input, pointer, 20), std::vector<std::string>(20, "none"));
        EXPECT_FALSE(input.Done());
    }
}

}  // namespace scripted_input_tests
}  // namespace fd
