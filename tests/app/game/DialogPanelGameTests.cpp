#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "data/tutorial/DialogData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/input/PointerScript.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "support/SceneCamera.h"
#include "support/WholeGame.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/UIFilter.h"
#include "ui/panels/dialog/DialogBubble.h"
#include "ui/panels/dialog/DialogPanelView.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace dialog_panel_game_tests {

using fd::testing::WholeGame;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::string_view kLine = "Tutorial/DIALOG_LINE_1";
constexpr std::string_view kLineText = "Welcome to the town, mayor!";

// The whole game, started to the end, with the dialog lines' translations; the panel opened with a
// DialogData through ShowWindowSignal, as the tutorials and quests do, and touched through the
// pointer, which the input layer turns into SignalOnBeginTouch.
class DialogPanelGameTest : public ::testing::Test {
public:
    void SetUp() override {
        WholeGame::Options options;
        options.startUpStopsBefore = WholeGame::kWholeStart;
        options.channels = options.channels | LoggingChannel::Ui | LoggingChannel::Debug;
        game = std::make_unique<WholeGame>(options);
        ASSERT_TRUE(game->StartUntilReady());
        // The panels that open once the game is ready end any touch: let them open first.
        game->RunFrames(120);
        auto table = game->Get<localization::TranslationTable>();
        std::string language = table->CurrentLanguage().empty() ? "en" : table->CurrentLanguage();
        table->SetCurrentLanguage(language);
        table->AddLanguage(
            "dialog-tests", {language, language},
            {{std::string(kLine), std::string(kLineText)}, {"Localization/CHARACTER_LABEL_1", "Mayor Lee"}});
        auto& camera = fd::testing::SceneMainCamera(game->Engine());
        game->Platform().Pointer().SetScreenSize(camera.pixelWidth, camera.pixelHeight);
        connections += game->Get<SignalEnableFullscreenBackground>()->AddListener(
            [this](const ui::Sprite& sprite) { backgrounds.push_back(sprite.name); });
        connections += game->Get<SignalDisableFullscreenBackground>()->AddListener([this] { ++disabled; });
    }

    DialogPanelView* Panel() const {
        auto* view =
            dynamic_cast<DialogPanelView*>(game->Get<IUIManager>()->GetActiveView(typeid(IDialogPanelView)));
        return view != nullptr && view->Visible() ? view : nullptr;
    }
    ::testing::AssertionResult Open(const DialogData& data) {
        game->Get<ShowWindowSignal>()->Dispatch(typeid(IDialogPanelView), std::any(data));
        if (!game->RunUntil([&] { return Panel() != nullptr; }, 300)) {
            return ::testing::AssertionFailure() << "the dialog panel did not open";
        }
        game->RunFrames(2);
        return ::testing::AssertionSuccess();
    }
    void Touch() {
        input::PointerScript script(game->Platform().Pointer());
        script.Press({540.0f, 900.0f}).Hold(2).Release();
        for (int frame = 0; frame < 20 && script.Step(); ++frame) {
            game->Tick(kFrame);
        }
        game->RunFrames(3);
    }
    bool Active(std::string_view path) const {
        engine::GameObject* object = Panel()->Child(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    engine::Vector3 Scale(std::string_view path) const {
        return Panel()->Child(path)->GetTransform().LocalScale();
    }
    ui::RectTransform& Rect(std::string_view path) const {
        return *Panel()->Child(path)->GetComponent<ui::RectTransform>();
    }
    static DialogData Line(AnchorType anchor = AnchorType::Left) {
        DialogData data;
        data.DialogText = std::string(kLine);
        data.CharacterTypeToShow = CharacterType::Mayor;
        data.CharacterExpression = CharacterExpression::Expression1;
        data.DialogType = DialogType::Dialog;
        data.AnchorType = anchor;
        data.HideOnTap = true;
        return data;
    }

    std::unique_ptr<WholeGame> game;
    signals::ConnectionGroup connections;
    std::vector<std::string> backgrounds;
    int disabled = 0;
};

// A spoken line prints its translation over frames and names its character; the first touch shows
// the rest at once and keeps the panel, the second closes it, and the panel stays up among the
// panels that a bulk close leaves.
TEST_F(DialogPanelGameTest, AFirstTouchCompletesThePrintAndASecondCloses) {
    EXPECT_TRUE(game->Get<UIFilter>()->IsDefaultOnlyVisible(typeid(IDialogPanelView)));
    ASSERT_TRUE(Open(Line()));
    DialogBubble* bubble = Panel()->Bubble();
    ASSERT_NE(bubble, nullptr);
    const std::string printed = ui::ShownText(*Panel()->Child(DialogPanelView::kMessageDialog));
    EXPECT_FALSE(bubble->IsTheEndOfText());
    EXPECT_LT(printed.size(), kLineText.size());
    EXPECT_EQ(printed, kLineText.substr(0, printed.size()));
    EXPECT_TRUE(Active(DialogPanelView::kImageCharacter));
    EXPECT_TRUE(Active(DialogPanelView::kNameFolderLeft));
    EXPECT_EQ(ui::ShownText(*Panel()->Child(DialogPanelView::kNameFolderLeft)), "Mayor Lee");

    Touch();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(bubble->IsTheEndOfText());
    EXPECT_EQ(ui::ShownText(*Panel()->Child(DialogPanelView::kMessageDialog)), kLineText);

    Touch();
    EXPECT_EQ(Panel(), nullptr);
}

// A line left to print ends printed on frame time alone, and a touch then closes it at once.
TEST_F(DialogPanelGameTest, APrintedLineClosesOnTheFirstTouch) {
    ASSERT_TRUE(Open(Line()));
    ASSERT_TRUE(game->RunUntil([&] { return Panel()->Bubble()->IsTheEndOfText(); }, 600));
    EXPECT_EQ(ui::ShownText(*Panel()->Child(DialogPanelView::kMessageDialog)), kLineText);
    Touch();
    EXPECT_EQ(Panel(), nullptr);
}

// A line that does not close on a touch ignores touches and closes on the tutorial's signal, the
// first of which completes the print.
TEST_F(DialogPanelGameTest, ALineWithoutHideOnTapClosesOnTheTutorialsSignal) {
    DialogData data = Line();
    data.HideOnTap = false;
    ASSERT_TRUE(Open(data));
    Touch();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->Bubble()->IsTheEndOfText());
    game->Get<SignalHideDialogPanel>()->Dispatch();
    ASSERT_NE(Panel(), nullptr);
    EXPECT_TRUE(Panel()->Bubble()->IsTheEndOfText());
    game->Get<SignalHideDialogPanel>()->Dispatch();
    game->RunFrames(3);
    EXPECT_EQ(Panel(), nullptr);
}

// Lines anchored on the right mirror the bubble, the texts and the arrow and show the right name
// folder; the others keep unit scales and the left folder. The next line starts unmirrored.
TEST_F(DialogPanelGameTest, RightAnchorsMirrorTheBubble) {
    struct Row {
        AnchorType anchor;
        std::string_view place;
        bool mirrored;
    };
    const Row rows[] = {{AnchorType::Right, "Right", true},
                        {AnchorType::TopRight, "TopRight", true},
                        {AnchorType::Left, "Left", false},
                        {AnchorType::TopMiddle, "TopMiddle", false}};
    const engine::Vector3 one{1.0f, 1.0f, 1.0f};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.anchor));
        DialogData data = Line(row.anchor);
        data.ArrowIsEnabled = true;
        ASSERT_TRUE(Open(data));
        const engine::Vector3 bubble = row.mirrored ? engine::Vector3{1.0f, -1.0f, 1.0f} : one;
        const engine::Vector3 text = row.mirrored ? engine::Vector3{-1.0f, 1.0f, 1.0f} : one;
        EXPECT_EQ(Scale(DialogPanelView::kBubble), bubble);
        EXPECT_EQ(Scale(DialogPanelView::kDialogText), text);
        EXPECT_EQ(Scale(DialogPanelView::kHintText), text);
        EXPECT_EQ(Scale(DialogPanelView::kBubbleArrow), text);
        EXPECT_EQ(Active(DialogPanelView::kNameFolderRight), row.mirrored);
        EXPECT_EQ(Active(DialogPanelView::kNameFolderLeft), !row.mirrored);
        // The dialog group stands at the line's anchor.
        EXPECT_EQ(Panel()->Child(DialogPanelView::kItemsContainer)->Parent(),
                  ui::FindDescendant(Panel()->GetGameObject(), "Anchors/" + std::string(row.place)));
        game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
        game->RunFrames(3);
        ASSERT_EQ(Panel(), nullptr);
    }
}

// The hint's background and avatar are sized by the length of the term, not of its translation.
TEST_F(DialogPanelGameTest, HintTermsOfTwentyTwentyOneAndFortyOneCharactersTakeTheThreeRows) {
    struct Row {
        std::size_t length;
        engine::Vector2 backgroundMin, backgroundMax, avatarMin, avatarMax;
    };
    const Row rows[] = {
        {20, {350.0f, 0.0f}, {-350.0f, -50.0f}, {185.0f, 0.0f}, {-850.0f, 0.0f}},
        {21, {250.0f, 0.0f}, {-250.0f, -50.0f}, {85.0f, 0.0f}, {-950.0f, 0.0f}},
        {41, {170.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {-1035.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.length);
        DialogData data = Line();
        data.DialogType = DialogType::Hint;
        data.DialogText = "Hint/" + std::string(row.length - 5, 'H');
        ASSERT_EQ(data.DialogText.size(), row.length);
        ASSERT_TRUE(Open(data));
        EXPECT_TRUE(Active(DialogPanelView::kHintText));
        EXPECT_FALSE(Active(DialogPanelView::kDialogText));
        EXPECT_TRUE(Active(DialogPanelView::kAvatar));
        EXPECT_EQ(Rect(DialogPanelView::kBackgroundSpeachHint).OffsetMin(), row.backgroundMin);
        EXPECT_EQ(Rect(DialogPanelView::kBackgroundSpeachHint).OffsetMax(), row.backgroundMax);
        EXPECT_EQ(Rect(DialogPanelView::kAvatar).OffsetMin(), row.avatarMin);
        EXPECT_EQ(Rect(DialogPanelView::kAvatar).OffsetMax(), row.avatarMax);
        game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
        game->RunFrames(3);
        ASSERT_EQ(Panel(), nullptr);
    }
    // Without an avatar the longest row keeps its own background.
    DialogData data = Line();
    data.DialogType = DialogType::Hint;
    data.CharacterTypeToShow = CharacterType::Lola;
    data.DialogText = "Hint/" + std::string(40, 'H');
    ASSERT_TRUE(Open(data));
    EXPECT_FALSE(Active(DialogPanelView::kAvatar));
    EXPECT_EQ(Rect(DialogPanelView::kBackgroundSpeachHint).OffsetMin(), (engine::Vector2{85.0f, 0.0f}));
    EXPECT_EQ(Rect(DialogPanelView::kBackgroundSpeachHint).OffsetMax(), (engine::Vector2{-85.0f, 0.0f}));
}

// A background is sent once with the line and taken away once when it closes; a line without one
// sends neither.
TEST_F(DialogPanelGameTest, ABackgroundIsSentAndDisabledOnce) {
    DialogData data = Line();
    data.Background = ui::Sprite{"dialog_background", 1080.0f, 1920.0f, {}};
    ASSERT_TRUE(Open(data));
    EXPECT_EQ(backgrounds, std::vector<std::string>{"dialog_background"});
    EXPECT_EQ(disabled, 0);
    game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
    game->RunFrames(3);
    EXPECT_EQ(disabled, 1);

    ASSERT_TRUE(Open(Line()));
    game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
    game->RunFrames(3);
    EXPECT_EQ(backgrounds.size(), 1u);
    EXPECT_EQ(disabled, 1);
}

// A line without text shows the character's picture alone; a second character with 3D figures
// shows its second figure; a character the panel lacks and a wrong argument are logged.
TEST_F(DialogPanelGameTest, PictureLinesFiguresAndBadLines) {
    DialogData picture = Line();
    picture.DialogText.clear();
    picture.UseDarkness = true;
    ASSERT_TRUE(Open(picture));
    EXPECT_TRUE(Active(DialogPanelView::kImageDialogCharacter));
    EXPECT_FALSE(Active(DialogPanelView::kItemsContainer));
    EXPECT_TRUE(Active(DialogPanelView::kDarkness));
    EXPECT_TRUE(Panel()->Bubble()->Text().empty());
    game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
    game->RunFrames(3);

    DialogData pair = Line();
    pair.SecondCharacterTypeToShow = CharacterType::Duvi;
    ASSERT_TRUE(Open(pair));
    EXPECT_TRUE(Active("Characters3D/DuviSecond"));
    EXPECT_FALSE(Active("Characters3D/DuviFirst"));
    EXPECT_FALSE(Active(DialogPanelView::kSecondImageCharacter));
    game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
    game->RunFrames(3);
    EXPECT_FALSE(Panel() != nullptr);

    DialogData missing = Line();
    missing.CharacterTypeToShow = CharacterType::Karma;
    ASSERT_TRUE(Open(missing));
    EXPECT_TRUE(game->Logged("Init dialog exception. Can not find character : \"9\" with expression \"1\""));
    EXPECT_FALSE(Active(DialogPanelView::kImageCharacter));
    game->Get<HideWindowSignal>()->Dispatch(typeid(IDialogPanelView));
    game->RunFrames(3);

    game->Get<ShowWindowSignal>()->Dispatch(typeid(IDialogPanelView), std::any(42));
    game->RunFrames(3);
    EXPECT_TRUE(game->Logged("Initialize dialog exception, data can not be parsed to DialogData"));
}

}  // namespace dialog_panel_game_tests
}  // namespace fd::test
