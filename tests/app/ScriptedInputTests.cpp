#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/root/ScriptedInput.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace fd {
namespace scripted_input_tests {

using Kind = ScriptedInputEntry::Kind;

struct ParseRow {
    const char* name;
    const char* text;
    // The entries as "<frame> <kind> <name or x,y> @<line>", or the expected error.
    std::vector<std::string> entries;
    const char* error;
};

std::string Describe(const ScriptedInputEntry& entry) {
    const std::string target = entry.kind == Kind::Press
                                   ? "press " + entry.name
                                   : "tap " + std::to_string(static_cast<int>(entry.position.x)) + "," +
                                         std::to_string(static_cast<int>(entry.position.y));
    return std::to_string(entry.frame) + " " + target + " @" + std::to_string(entry.line);
}

class ScriptedInputParseTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ScriptedInputParseTest, ReadsEntriesOrNamesTheFirstBadLine) {
    const ScriptedInputScript script = ParseScriptedInput(GetParam().text, "agree.txt");
    std::vector<std::string> entries;
    for (const ScriptedInputEntry& entry : script.entries) {
        entries.push_back(Describe(entry));
    }
    EXPECT_EQ(entries, GetParam().entries);
    EXPECT_EQ(script.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedInputParseTest,
    ::testing::Values(
        ParseRow{"PressAndTapWithCommentsAndBlankLines",
                 "# the agreement\n\n10 press AgreementPopupView/ConfirmButton  # accept\n"
                 "  20\ttap 540 960\r\n",
                 {"10 press AgreementPopupView/ConfirmButton @3", "20 tap 540,960 @4"},
                 ""},
        ParseRow{"EmptyScript", "\n# nothing\n", {}, ""},
        ParseRow{"NoFrame", "press OkButton\n", {}, "agree.txt:1: expected a frame number, got \"press\""},
        ParseRow{
            "NegativeFrame", "-1 press OkButton", {}, "agree.txt:1: expected a frame number, got \"-1\""},
        ParseRow{"UnknownAction",
                 "1 press A\n2 click B\n",
                 {},
                 "agree.txt:2: unknown action \"click\" (expected \"press\" or \"tap\")"},
        ParseRow{"PressWithoutName",
                 "3 press\n",
                 {},
                 "agree.txt:1: \"press\" takes one name (names separated by '/', no spaces)"},
        ParseRow{"NameWithSpace",
                 "3 press Ok Button\n",
                 {},
                 "agree.txt:1: \"press\" takes one name (names separated by '/', no spaces)"},
        ParseRow{"EmptyNamePart",
                 "3 press Popup//Ok\n",
                 {},
                 "agree.txt:1: the name \"Popup//Ok\" has an empty part"},
        ParseRow{"TapNotANumber",
                 "\n4 tap 10 x\n",
                 {},
                 "agree.txt:2: \"tap\" takes two numbers, the x and y of a screen position"},
        ParseRow{"FrameOnly",
                 "5\n",
                 {},
                 "agree.txt:1: expected \"press <name>\" or \"tap <x> <y>\" after the frame"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ScriptedInputLoadTest, AnUnreadableFileIsAnError) {
    const ScriptedInputScript script = LoadScriptedInput("/nonexistent/presses.txt");
    EXPECT_TRUE(script.entries.empty());
    EXPECT_EQ(script.error, "/nonexistent/presses.txt: cannot be read");
}

TEST(ScriptedInputLoadTest, AFileIsReadWithItsNameInErrors) {
    testing::TempFolder folder;
    const std::filesystem::path path = folder.Path() / "presses.txt";
    std::ofstream(path) << "1 press A\n2 jump\n";
    const ScriptedInputScript script = LoadScriptedInput(path);
    EXPECT_EQ(script.error, path.string() + ":2: unknown action \"jump\" (expected \"press\" or \"tap\")");
    EXPECT_TRUE(script.entries.empty()) << "a script with a bad line runs nothing";
}

// A canvas with buttons that count their clicks, an event system over it and the log.
class ScriptedInputRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = Logging::ActiveChannels();
        Logging::ActiveChannels(LoggingChannel::All);
        canvas = &engine.CreateGameObject("Canvas");
        canvas->AddComponent<ui::Canvas>();
        canvas->AddComponent<ui::GraphicRaycaster>();
        canvas->AddComponent<ui::RectTransform>();
    }
    void TearDown() override { Logging::ActiveChannels(m_saved); }

    engine::GameObject& AddButton(engine::GameObject& parent, const std::string& name,
                                  engine::Vector2 position, int& clicks) {
        engine::GameObject& object = parent.CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetSizeDelta({100.0f, 100.0f});
        rect.SetAnchoredPosition(position);
        object.AddComponent<ui::Image>();
        m_connections.push_back(
            object.AddComponent<ui::Button>().OnClick().AddListener([&clicks] { ++clicks; }));
        return object;
    }
    engine::GameObject& AddGroup(const std::string& name) {
        engine::GameObject& object = canvas->CreateChild(name);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return object;
    }
    ScriptedInput Script(const char* text) {
        ScriptedInputScript script = ParseScriptedInput(text, "test");
        EXPECT_EQ(script.error, "");
        return ScriptedInput(std::move(script.entries), engine, events);
    }
    std::size_t Logged(const std::string& text, engine::LogType type) const {
        std::size_t count = 0;
        for (const engine::LogEntry& entry : m_log.Entries()) {
            count += entry.type == type && entry.message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    engine::Engine engine;
    ui::EventSystem events;
    engine::GameObject* canvas = nullptr;

private:
    std::vector<signals::ScopedConnection> m_connections;
    LoggingChannel m_saved = LoggingChannel::None;
    engine::ScopedLogCapture m_log;
};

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
    input.Finish();
    EXPECT_EQ(Logged("Scripted input: line 1 (OkButton) was still waiting when the run ended",
                     engine::LogType::Warning),
              1u);
}

TEST_F(ScriptedInputRunTest, ATapPressesWhatIsAtTheScreenPosition) {
    int clicks = 0;
    engine::GameObject& button = AddButton(AddGroup("Hud"), "ShopButton", {0.0f, 0.0f}, clicks);
    const engine::Vector2 centre = button.GetComponent<ui::RectTransform>()->ScreenRect().Center();
    const std::string text = "0 tap " + std::to_string(centre.x) + " " + std::to_string(centre.y) + "\n";
    ScriptedInput input = Script(text.c_str());
    input.OnFrame(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(input.Done());
    input.Finish();
    EXPECT_EQ(Logged("still waiting", engine::LogType::Warning), 0u);
}

}  // namespace scripted_input_tests
}  // namespace fd
