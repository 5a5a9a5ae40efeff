/*
 * Tests small, separate parts of the panel framework on a shared UI scene: item settings, text
 * rows, tooltip placing, the fullscreen background, the spinner, switched controls, the item
 * container, prefab links and the position fixer. The tests don't depend on each other. Most build
 * the component under a canvas child, set its links by hand as a prefab would, and check the state
 * of the objects it controls. Where a call is refused, the captured log or the exception is the
 * result to check.
 */
#include <string>

#include "core/pools/GameObjectPullable.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"
#include "ui/UiSceneFixture.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/ItemContainer.h"
#include "ui/framework/LoadingSpinnerV2.h"
#include "ui/framework/TextValueObject.h"
#include "ui/framework/TooltipPositionProviders.h"
#include "ui/framework/UIFixer.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIPrefabLinks.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd {
namespace panel_pieces_tests {

class PanelPiecesTest : public testing::UiSceneFixture {};

// A concrete pullable component that can be cloned, which gives the item container something to
// copy and the tests a type to count.
class RowItem final : public engine::CloneableComponent<RowItem, GameObjectPullable> {};

TEST_F(PanelPiecesTest, AddItemSettingsKeepWhatTheyWereMadeWith) {
    // The amount can be given as a number, which is turned into text (25 becomes "25"), or as
    // ready text such as "+5", which is kept with its sign.
    const AddItemSettings counted(FlyDestinationType::Experience, {1.0f, 2.0f, 3.0f}, 25, nullptr, nullptr);
    EXPECT_EQ(counted.AmountText, "25");
    EXPECT_EQ(counted.Target(), FlyDestinationType::Experience);

    const AddItemSettings scaled(FlyDestinationType::SoftCoins, {}, "+5", true, nullptr);
    EXPECT_TRUE(scaled.ScaleOnStart);
    EXPECT_EQ(scaled.Destination(), nullptr);
}

TEST_F(PanelPiecesTest, TextValueObjectsReadAndColourTheirLabels) {
    engine::GameObject& object = Child(*canvasObject, "Row");
    auto& text = Child(object, "Text").AddComponent<ui::TextLabel>();
    auto& value = Child(object, "Value").AddComponent<ui::TextLabel>();
    auto& second = Child(object, "Second").AddComponent<ui::TextLabel>();
    auto& row = object.AddComponent<TextTwoValueObject>();

    // No labels are set yet, so this write has nowhere to go and must not turn up later.
    row.SetValue("ignored");
    EXPECT_EQ(row.Value(), "") << "a missing label reads as empty and ignores writes";

    row.SetLabels(&text, &value);
    row.SetSecondValueLabel(&second);
    row.SetText("Coins");
    row.SetValue("12");
    row.SetSecondValue("/ 40");
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // One call has to reach all three labels, including the second value, which is set through a
    // separate method.
    row.SetColor(red);

    EXPECT_EQ(ui::ShownTexts(object), (std::vector<std::string>{"Coins", "12", "/ 40"}));
    EXPECT_EQ(text.GetColor(), red);
    EXPECT_EQ(value.GetColor(), red);
    EXPECT_EQ(second.GetColor(), red);
}

TEST_F(PanelPiecesTest, ARelativeTooltipSitsHalfTheTargetsHeightAboveItsPivot) {
    engine::GameObject& object = canvasObject->CreateChild("Target");
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta({100.0f, 60.0f});
    rect.SetAnchoredPosition({10.0f, 20.0f});

    // The factor is multiplied by the target's height: 0.5 of 60 is 30, added to the y of the
    // centre. The x stays at the centre. The expected centre is read from the rectangle itself, so
    // the test doesn't depend on where the canvas puts it.
    const RelativeTooltipPositionProvider provider(rect, 0.5f);
    const engine::Vector2 centre = rect.ScreenRect().Center();

    EXPECT_FLOAT_EQ(provider.TooltipPosition().X, centre.x);
    EXPECT_FLOAT_EQ(provider.TooltipPosition().Y, centre.y + 30.0f);
}

TEST_F(PanelPiecesTest, TheFullscreenCanvasFollowsTheBackgroundSignalsWhileItLives) {
    // Bound as singletons before the view is added, so that the view and the test get the same
    // signal objects. With separate instances the dispatches below would reach nobody.
    context.GetInjectionBinder().Bind<SignalEnableFullscreenBackground>().ToSingleton();
    context.GetInjectionBinder().Bind<SignalDisableFullscreenBackground>().ToSingleton();
    engine::GameObject& object = Child(*canvasObject, "Fullscreen");
    auto& image = Child(object, "Background").AddComponent<ui::Image>();
    // Switched off first, so that the enable signal has a visible change to make.
    image.GetGameObject().SetActive(false);
    auto& view = object.AddComponent<FullscreenCanvasView>();
    view.SetBackgroundImage(&image);

    Instance<SignalEnableFullscreenBackground>().Dispatch(ui::Sprite{"dialog_bg", 10.0f, 10.0f, {}});
    EXPECT_TRUE(image.GetGameObject().ActiveSelf());
    EXPECT_EQ(image.GetSprite()->name, "dialog_bg");
    Instance<SignalDisableFullscreenBackground>().Dispatch();
    EXPECT_FALSE(image.GetGameObject().ActiveSelf());

    engine::DestroyImmediate(&object);
    // There is nothing to expect here: the test passes if the dispatch doesn't reach the destroyed
    // view.
    Instance<SignalEnableFullscreenBackground>().Dispatch(ui::Sprite{});  // nobody listens any more
}

TEST_F(PanelPiecesTest, TheSpinnerTurnsUntilStoppedAndThenRestsAtIdentity) {
    engine::GameObject& object = Child(*canvasObject, "Spinner");
    // The object starts switched off, so its being active further down shows that StartSpin
    // switched it on.
    object.SetActive(false);
    auto& spinner = object.AddComponent<LoadingSpinnerV2>();
    spinner.SetTweener(&tweener);

    spinner.StartSpin();
    // Time has to pass before the rotation can differ from identity, and the engine's ticks supply
    // it.
    engine.Tick(0.25f);
    engine.Tick(0.25f);

    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(spinner.IsSpinning());
    EXPECT_NE(object.GetTransform().LocalRotation(), engine::Quaternion::Identity());
    spinner.StopSpin();
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(spinner.IsSpinning());
    // Stopping resets the rotation, so the next spin doesn't begin at the angle where this one
    // ended.
    EXPECT_EQ(object.GetTransform().LocalRotation(), engine::Quaternion::Identity());
}

TEST_F(PanelPiecesTest, ClickableSwitchesButtonsOnlyWhileEnabledSwitchesBoth) {
    engine::GameObject& object = Child(*canvasObject, "Panel");
    auto& button = Child(object, "Button").AddComponent<ui::Button>();
    auto& toggle = Child(object, "Toggle").AddComponent<ui::Toggle>();
    // A local concrete class is enough, since the switching under test is done by the UIPanelView
    // base.
    class Panel final : public engine::CloneableComponent<Panel, UIPanelView> {};
    auto& panel = object.AddComponent<Panel>();
    panel.AddSwitchedButton(button);
    panel.AddSwitchedToggle(toggle);

    // Two different switches are checked: this one changes only whether buttons are interactable
    // and leaves toggles alone, while the later call disables the components of both kinds.
    panel.SetButtonsClickable(false);
    EXPECT_FALSE(button.Interactable());
    EXPECT_TRUE(toggle.Interactable());
    EXPECT_TRUE(toggle.IsEnabled());

    panel.SetButtonsAndTogglesEnabled(false);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_FALSE(toggle.IsEnabled());
}

TEST_F(PanelPiecesTest, AnItemContainerPreparesCopiesAndReusesThem) {
    engine::GameObject& list = Child(*canvasObject, "List");
    engine::GameObject& prototypeObject = Child(*canvasObject, "Prototype");
    auto& prototype = prototypeObject.AddComponent<RowItem>();
    auto& items = list.AddComponent<ItemContainer>();
    items.SetContainer(&list);

    // The copies are made up front and wait as idle. They don't count as items until AddItem takes
    // them out.
    items.InstaniteContainer(&prototype, 3);
    EXPECT_EQ(items.Count(), 0u);
    EXPECT_EQ(items.IdleCount(), 3u) << "three ready copies";
    // Has to include the idle copies as well, since the test compares the total before and after
    // they are taken into use.
    const auto rowCount = [this] {
        return engine.Scenes().ActiveScene().FindObjectsOfType<RowItem>(true).size();
    };
    const std::size_t rowsBefore = rowCount();

    IPullableObject* first = items.AddItem();
    items.AddItem();
    IPullableObject* third = items.AddItem();
    EXPECT_EQ(items.IdleCount(), 0u);
    // Three adds use up the three idle copies, so the total stays at 4 and the idle count falls
    // from 3 to 0.
    EXPECT_EQ(rowCount(), rowsBefore) << "no new copies were made";
    EXPECT_EQ(rowsBefore, 4u) << "the prototype and its three copies";
    // The item added last is the last child of the list, so the rows appear in the order they were
    // added.
    EXPECT_EQ(&list.GetChild(list.ChildCount() - 1), &dynamic_cast<RowItem*>(third)->GetGameObject());

    engine::ScopedLogCapture log;
    // Index 7 is beyond the three items. The prototype has the right type but was never added as
    // an item, so it is refused too. Each refusal logs one line.
    items.RemoveItem(7);
    items.RemoveItem(&prototype);
    EXPECT_EQ(items.Count(), 3u) << "a bad index or a stranger changes nothing";
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0], "Item indes is out of range");
    EXPECT_EQ(log.Messages()[1], "Doesn't contains item+Prototype");

    items.RemoveItem(first);
    EXPECT_EQ(items.Count(), 2u);
    // The removed item is switched off but not destroyed, which is why its pointer can still be
    // used here.
    EXPECT_FALSE(dynamic_cast<RowItem*>(first)->GetGameObject().ActiveSelf()) << "back in the pool";
}

TEST_F(PanelPiecesTest, AnItemContainerRefusesAPrototypeThatIsNoComponent) {
    // Implements the whole pullable interface without being a component, so only the missing game
    // object can be the reason for the refusal.
    class Loose final : public IPullableObject {
    public:
        IPullableObject* CloneObject() override { return nullptr; }
        IObjectsPull* pullSource() const override { return nullptr; }
        void pullSource(IObjectsPull*) override {}
        void OnPop() override {}
        void OnPush() override {}
        void FreeObject() override {}
        void DestroyObject() override {}
    } loose;
    auto& items = Child(*canvasObject, "List").AddComponent<ItemContainer>();
    EXPECT_THROW(items.InstaniteContainer(&loose, 1), std::invalid_argument);
}

TEST_F(PanelPiecesTest, PrefabLinksIndexTheFirstEntryOfANameAndSkipEmptyOnes) {
    UIPrefabLinks links;
    // The first and third rows share a name with priorities 3 and 9; lookups must give 3 and
    // "guid-quests", those of the earlier row.
    links.PanelsData = {{"QuestsPanelView", 3, "guid-quests"},
                        {"HudView", 1, ""},
                        {"QuestsPanelView", 9, "guid-other"},
                        {"BankView", 2, "guid-bank"}};
    engine::ScopedLogCapture log;

    EXPECT_EQ(links.GetSceneObject("QuestsPanelView"), std::optional<std::string>("guid-quests"));
    EXPECT_EQ(links.GetPriority("QuestsPanelView"), 3);
    EXPECT_EQ(links.GetPriority("BankView"), 2);
    EXPECT_EQ(links.GetSceneObject("HudView"), std::nullopt);

    // Four lookups, but the messages about the skipped and the repeated row come once each and
    // first: the index is built once, by the first lookup. The last line comes from asking for
    // HudView, which the index left out.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "UIPrefabLinks contains nullable list items.",
                                  "ViewPrefab of type QuestsPanelView has same name with another panel.",
                                  "ViewPrefab of type HudView not found in PrefabsLinks."}));
}

TEST_F(PanelPiecesTest, TheFixerMovesItsRectangleForLanguagesOtherThanEnglish) {
    localization::TranslationTable& table = Instance<localization::TranslationTable>();
    for (const auto& [language, expectedY] : {std::pair<std::string, float>{"en", 5.0f}, {"de", 42.0f}}) {
        // The language is set before the fixer is added and ticked, because the table is shared by
        // the whole scene and keeps the language of the previous pass.
        table.SetCurrentLanguage(language);
        engine::GameObject& object = canvasObject->CreateChild("Fixed " + language);
        auto& rect = object.AddComponent<ui::RectTransform>();
        rect.SetAnchoredPosition({3.0f, 5.0f});
        // The value is set after the component is added, so the move has to wait until the tick.
        // It replaces y and doesn't add to it: 5 becomes 42, not 47, while x stays 3.
        object.AddComponent<UIFixer>().ValueToMove = 42.0f;
        engine.Tick(0.1f);
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, 3.0f) << language;
        EXPECT_FLOAT_EQ(rect.AnchoredPosition().y, expectedY) << language;
    }
}

}  // namespace panel_pieces_tests
}  // namespace fd
