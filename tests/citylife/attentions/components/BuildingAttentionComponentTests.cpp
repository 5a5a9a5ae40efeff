#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "citylife/attentions/components/AttentionComponentFixture.h"
#include "citylife/attentions/components/BuildingAttentionComponent.h"
#include "citylife/attentions/components/CharacterAttentionComponent.h"
#include "citylife/attentions/components/LockedAreaAttentionComponent.h"
#include "citylife/attentions/policies/RuinsAttentionPolicy.h"
#include "contracts/tutorial/configurable/AddRuinRequirementActionStep.h"
#include "core/sound/SoundChannel.h"
#include "triggers/DarkModeViewSignals.h"
#include "views/mapobjects/IMapObjectViewComponent.h"

#include <gtest/gtest.h>

namespace fd {
namespace building_attention_component_tests {

using testing::AttentionComponentTest;
using testing::AttentionModel;
using CharacterKind = BuildingAttentionComponent::CharacterType;

// --- Binding ---

// The three names give a new component of their own class per request, and a view that lists a
// name finds it as its attention component.
TEST_F(AttentionComponentTest, TheThreeNamesAreBoundToTheirClassesOnePerView) {
    const auto classOf = [this](const char* name) {
        const std::shared_ptr<IMapObjectViewComponent> made =
            binder.GetInstance<IMapObjectViewComponent>(name);
        const IMapObjectViewComponent& component = *made;
        return std::type_index(typeid(component));
    };
    EXPECT_EQ(classOf("BuildingAttentionComponent"), std::type_index(typeid(BuildingAttentionComponent)));
    EXPECT_EQ(classOf("CharacterAttentionComponent"), std::type_index(typeid(CharacterAttentionComponent)));
    EXPECT_EQ(classOf("LockedAreaAttentionComponent"), std::type_index(typeid(LockedAreaAttentionComponent)));
    EXPECT_NE(binder.GetInstance<IMapObjectViewComponent>("BuildingAttentionComponent"),
              binder.GetInstance<IMapObjectViewComponent>("BuildingAttentionComponent"));
    EXPECT_TRUE(binder.HasBinding<DarkModeViewAddedSignal>());
    EXPECT_TRUE(binder.HasBinding<DarkModeViewRemovedSignal>());
    EXPECT_TRUE(binder.HasBinding<DarkModeStateChangedSignal>());

    controller.kinds = AttentionsTypes::Coin;
    const MapObjectView& view = MakeView(Model());
    const BuildingAttentionComponent& attention = AttentionOf(view);
    EXPECT_TRUE(attention.IsShown()) << "the view's first use shows the attention";
    EXPECT_EQ(attention.jServices->jAttentionsController, &controller);
    EXPECT_EQ(attention.jServices->jDarkModeService, &darkMode);
    EXPECT_NE(attention.jServices->jDarkModeStateChangedSignal, nullptr);
}

// --- When an attention may show ---

TEST_F(AttentionComponentTest, OnlyAConstructedUnblockedModelWithTheServersIdShowsAnAttention) {
    struct Case {
        const char* name;
        bool constructed;
        int mapId;
        bool blocked;
        bool shown;
        bool waits;
    };
    const Case cases[] = {
        {"constructed with the server's id", true, 5, false, true, false},
        {"under construction", false, 5, false, false, false},
        {"map id 0", true, 0, false, false, false},
        {"temporary map id", true, -3, false, false, true},
        {"blocked", true, 5, true, false, false},
    };
    controller.kinds = AttentionsTypes::Coin;
    for (const Case& c : cases) {
        const auto model = Model(c.mapId);
        model->constructed = c.constructed;
        model->blocked = c.blocked;
        const MapObjectView& view = MakeView(model);
        const BuildingAttentionComponent& attention = AttentionOf(view);
        EXPECT_EQ(attention.IsShown(), c.shown) << c.name;
        EXPECT_EQ(attention.AttentionView() != nullptr, c.shown) << c.name;
        EXPECT_EQ(attention.IsWaitingForMapId(), c.waits) << c.name;
    }
    EXPECT_EQ(controller.adds, std::vector<int>{5});
}

// A model placed before the server answered shows its attention at a later frame, once the server's
// id replaces the temporary one, with nobody asking for an update; the wait then ends.
TEST_F(AttentionComponentTest, ATemporaryIdReplacedByTheServersShowsTheAttentionLater) {
    controller.kinds = AttentionsTypes::Coin;
    const auto model = Model(-4);
    const MapObjectView& view = MakeView(model);
    BuildingAttentionComponent& attention = AttentionOf(view);
    attention.UpdateAttentionView();  // a second update starts no second wait
    Frames(3);
    EXPECT_FALSE(attention.IsShown());
    EXPECT_TRUE(attention.IsWaitingForMapId());

    model->mapId = 12;
    Frames(1);
    EXPECT_TRUE(attention.IsShown());
    EXPECT_FALSE(attention.IsWaitingForMapId());
    EXPECT_EQ(controller.adds, std::vector<int>{12});
    EXPECT_EQ(sound.effects.size(), 1u);
}

// A wait ends without an attention when the model is removed, and disposal ends a running wait.
TEST_F(AttentionComponentTest, TheMapIdWaitEndsWithTheModelOrTheView) {
    controller.kinds = AttentionsTypes::Coin;
    const auto removed = Model(-1);
    const MapObjectView& first = MakeView(removed);
    removed->removed = true;
    Frames(2);
    EXPECT_FALSE(AttentionOf(first).IsWaitingForMapId());
    removed->mapId = 3;
    Frames(2);
    EXPECT_FALSE(AttentionOf(first).IsShown());

    const auto model = Model(-2);
    MapObjectView& second = MakeView(model);
    BuildingAttentionComponent& attention = AttentionOf(second);
    ASSERT_TRUE(attention.IsWaitingForMapId());
    second.DisposeComponents();
    EXPECT_FALSE(attention.IsWaitingForMapId());
    model->mapId = 4;
    Frames(2);
    EXPECT_TRUE(controller.adds.empty());
}

// Before the bubble template is loaded the controller has no bubble to give: nothing shows and no
// sound plays, and the next update shows the attention.
TEST_F(AttentionComponentTest, AnAttentionAskedForBeforeTheBubbleExistsShowsAtTheNextUpdate) {
    controller.kinds = AttentionsTypes::Coin;
    controller.templateLoaded = false;
    const MapObjectView& view = MakeView(Model());
    BuildingAttentionComponent& attention = AttentionOf(view);
    EXPECT_FALSE(attention.IsShown());
    EXPECT_TRUE(sound.effects.empty());

    controller.templateLoaded = true;
    attention.UpdateAttentionView();
    EXPECT_TRUE(attention.IsShown());
    EXPECT_EQ(sound.effects.size(), 1u);
}

// --- Showing, freeing and the sound ---

// The bubble gets the data and the view; None frees it, and the state event false comes after the
// controller removed it. The sound plays at each appearance, never at an update.
TEST_F(AttentionComponentTest, AppearancesPlayTheNotificationSoundAndNoneFreesTheBubble) {
    controller.kinds = AttentionsTypes::Coin;
    const MapObjectView& view = MakeView(Model(9));
    BuildingAttentionComponent& attention = AttentionOf(view);
    std::vector<std::pair<bool, std::size_t>> states;  // (shown, removals so far)
    signals::ScopedConnection listening = attention.SignalOnAttentionViewStateChanged.AddListener(
        [&](bool shown) { states.emplace_back(shown, controller.removed.size()); });
    ASSERT_TRUE(attention.IsShown());
    const BuildingStatesAttentionView* bubble = attention.StatesAttentionView();
    EXPECT_EQ(bubble->CurrentTarget(), &view);
    EXPECT_EQ(bubble->CurrentAttentionsType(), AttentionsTypes::Coin);
    ASSERT_EQ(sound.effects.size(), 1u);
    EXPECT_EQ(sound.effects[0].first, SfxSoundTypes::NotificationIcon);
    EXPECT_EQ(sound.effects[0].second, SoundChannel::SoundFX);
    EXPECT_EQ(static_cast<int>(sound.effects[0].first), 28);
    EXPECT_EQ(static_cast<int>(sound.effects[0].second), 2);

    controller.kinds = AttentionsTypes::Road | AttentionsTypes::Coin;
    attention.UpdateAttentionView();
    EXPECT_EQ(attention.StatesAttentionView(), bubble);
    EXPECT_EQ(bubble->CurrentAttentionsType(), AttentionsTypes::Road);
    EXPECT_EQ(controller.pops, 1);
    EXPECT_EQ(sound.effects.size(), 1u) << "an update of a held bubble is silent";

    controller.kinds = AttentionsTypes::None;
    attention.UpdateAttentionView();
    EXPECT_FALSE(attention.IsShown());
    EXPECT_EQ(attention.AttentionView(), nullptr);
    EXPECT_EQ(controller.removed, std::vector<int>{9});
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), std::make_pair(false, std::size_t{1})) << "the event follows the removal";
    EXPECT_EQ(states.front().first, true);

    controller.kinds = AttentionsTypes::Coin;
    attention.UpdateAttentionView();
    EXPECT_TRUE(attention.IsShown());
    EXPECT_EQ(sound.effects.size(), 2u) << "a second appearance plays again";
}

// A blocked model frees the bubble it held; data the object may not show is not accepted.
TEST_F(AttentionComponentTest, ABlockedModelFreesItsBubbleAndUnshowableDataIsDropped) {
    controller.kinds = AttentionsTypes::Coin;
    const auto model = Model();
    const MapObjectView& view = MakeView(model);
    BuildingAttentionComponent& attention = AttentionOf(view);
    model->blocked = true;
    attention.UpdateAttentionView();
    EXPECT_FALSE(attention.IsShown());
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::Coin);

    model->blocked = false;
    model->constructed = false;
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::Coin);
    EXPECT_FALSE(attention.IsShown());
}

// The record accepted last is what the component reports, a None one with extra values included;
// an object that never had one reports None without values.
TEST_F(AttentionComponentTest, TheLastAcceptedRecordIsReportedWithItsValues) {
    controller.kinds = AttentionsTypes::None;
    const MapObjectView& view = MakeView(Model(5));
    BuildingAttentionComponent& attention = AttentionOf(view);
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::None);
    EXPECT_TRUE(attention.CurrentAttentionData().HasNoData());

    AttentionData withValue(AttentionsTypes::None);
    withValue.SetData("level", 3);
    attention.ShowAttentionView(withValue);
    EXPECT_FALSE(attention.IsShown());
    EXPECT_EQ(attention.CurrentAttentionData().GetData<int>("level"), 3);

    attention.ShowAttentionView(AttentionData(AttentionsTypes::Coin));
    EXPECT_TRUE(attention.IsShown());
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::Coin);
    EXPECT_FALSE(attention.CurrentAttentionData().HasData("level"));

    attention.ShowAttentionView(AttentionData(AttentionsTypes::None));
    EXPECT_FALSE(attention.IsShown());
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::None);
    EXPECT_TRUE(attention.CurrentAttentionData().HasNoData());
}

// A requirements bubble plays its hiding animation before it goes; a forced free, the second free
// (the animation runs) and an application reload take it at once.
TEST_F(AttentionComponentTest, ARequirementsBubbleHidesBeforeItIsFreed) {
    const MapObjectView& view = MakeView(Model(3));
    BuildingAttentionComponent& attention = AttentionOf(view);
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    ASSERT_TRUE(attention.IsShown());
    const BuildingStatesAttentionView* bubble = attention.StatesAttentionView();
    ASSERT_TRUE(bubble->IsRequirementsPanelActive());

    attention.FreeView(false);
    EXPECT_TRUE(attention.IsShown());
    EXPECT_TRUE(bubble->IsRequirementsHiding());
    EXPECT_TRUE(controller.removed.empty());
    attention.FreeView(false);  // as the bubble does when its animation ends
    EXPECT_FALSE(attention.IsShown());
    EXPECT_EQ(controller.removed, std::vector<int>{3});

    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    attention.FreeView(true);
    EXPECT_FALSE(attention.IsShown());

    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    reload.Dispatch();
    attention.FreeView(false);
    EXPECT_FALSE(attention.IsShown()) << "no animation while the application restarts";
}

// Disposal frees the bubble at once, even when a hiding animation would be due, so that a pooled
// view never leaves a bubble behind with the controller.
TEST_F(AttentionComponentTest, DisposalFreesTheBubbleAtOnce) {
    MapObjectView& view = MakeView(Model(6));
    BuildingAttentionComponent& attention = AttentionOf(view);
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    BuildingStatesAttentionView* bubble = attention.StatesAttentionView();
    ASSERT_NE(bubble, nullptr);
    bool freed = false;
    signals::ScopedConnection listening =
        attention.SignalOnAttentionViewStateChanged.AddListener([&](bool shown) { freed = !shown; });

    view.DisposeComponents();
    EXPECT_EQ(controller.removed, std::vector<int>{6});
    EXPECT_FALSE(bubble->IsRequirementsHiding());
    EXPECT_EQ(bubble->CurrentTarget(), nullptr) << "back in the pool";
    EXPECT_TRUE(freed);
    EXPECT_EQ(attention.Target(), nullptr);
    EXPECT_EQ(attention.AttentionPolicy(), nullptr);
    EXPECT_EQ(attention.CurrentAttentionData().AttentionType, AttentionsTypes::None)
        << "the record of the use goes with it";

    // Used again for another model: a new policy, and the pooled bubble is taken again.
    controller.kinds = AttentionsTypes::Coin;
    const auto other = Model(8);
    view.InitializeView(other);
    EXPECT_EQ(controller.policies.size(), 2u);
    EXPECT_EQ(attention.AttentionPolicy(), controller.policies.back());
    EXPECT_EQ(attention.StatesAttentionView(), bubble);
    EXPECT_EQ(controller.made, 1);
}

// A bubble the controller took back (the map's views were cleared) is no longer the component's.
TEST_F(AttentionComponentTest, ABubbleTakenBackByTheControllerIsNoLongerHeld) {
    controller.kinds = AttentionsTypes::Coin;
    const MapObjectView& view = MakeView(Model(4));
    BuildingAttentionComponent& attention = AttentionOf(view);
    controller.RemoveAllStatesAttentionView();
    EXPECT_FALSE(attention.IsShown());
    attention.UpdateAttentionView();
    EXPECT_TRUE(attention.IsShown());
    EXPECT_EQ(controller.pops, 2);
}

// --- Policy and events ---

// The policy is the one for the model's exact class, initialised with the model; the model's road
// connection and gift events and the dark mode signals recompute the attention.
TEST_F(AttentionComponentTest, ThePolicyOfTheModelsClassIsAskedAgainOnEachEvent) {
    controller.kinds = AttentionsTypes::Coin;
    auto model = std::make_shared<testing::OtherAttentionModel>();
    MapObjectView& view = MakeView(model);
    BuildingAttentionComponent& attention = AttentionOf(view);
    ASSERT_EQ(controller.policyClasses.size(), 1u);
    EXPECT_EQ(controller.policyClasses[0], std::type_index(typeid(testing::OtherAttentionModel)));
    EXPECT_EQ(attention.AttentionPolicy()->Model(), model);

    struct Step {
        const char* name;
        AttentionsTypes kinds;
        std::function<void()> trigger;
    };
    auto& other = engine.CreateGameObject("Other").AddComponent<testing::NamedComponentsView>();
    const Step steps[] = {
        {"road connection", AttentionsTypes::Road,
         [&] { model->EventOnBuildingRoadConnectionChanged().Dispatch(*model); }},
        {"citizen gift", AttentionsTypes::CharacterReward, [&] { model->CitizenGiftChanged().Dispatch(); }},
        {"dark mode state", AttentionsTypes::Timer, [&] { DarkModeChanged()->Dispatch(false); }},
        {"dark mode view added", AttentionsTypes::Deposit,
         [&] { binder.GetInstance<DarkModeViewAddedSignal>()->Dispatch(&view); }},
        {"dark mode view removed", AttentionsTypes::Dialog,
         [&] { binder.GetInstance<DarkModeViewRemovedSignal>()->Dispatch(&view); }},
    };
    for (const Step& step : steps) {
        controller.kinds = step.kinds;
        step.trigger();
        EXPECT_EQ(attention.StatesAttentionView()->CurrentAttentionsType(), step.kinds) << step.name;
    }
    controller.kinds = AttentionsTypes::Coin;
    binder.GetInstance<DarkModeViewAddedSignal>()->Dispatch(&other);
    EXPECT_EQ(attention.StatesAttentionView()->CurrentAttentionsType(), AttentionsTypes::Dialog)
        << "another view's dark mode change is not this one's";

    // One listener of each dark mode view signal serves the attentions of every view.
    for (int i = 0; i < 5; ++i) {
        MakeView(std::make_shared<testing::OtherAttentionModel>());
    }
    EXPECT_EQ(binder.GetInstance<DarkModeViewAddedSignal>()->ListenerCount(), 1u);
    EXPECT_EQ(binder.GetInstance<DarkModeViewRemovedSignal>()->ListenerCount(), 1u);
}

// The character variant listens to no road or gift event; the locked area variant shows without
// the server's map id.
TEST_F(AttentionComponentTest, TheVariantsDifferInEventsAndTheMapIdTest) {
    controller.kinds = AttentionsTypes::QuestsAvailable;
    const auto character = Model(0);
    const MapObjectView& walker = MakeView(character, {"CharacterAttentionComponent"});
    BuildingAttentionComponent& characterAttention = AttentionOf(walker);
    EXPECT_NE(dynamic_cast<CharacterAttentionComponent*>(&characterAttention), nullptr);
    EXPECT_FALSE(characterAttention.IsShown()) << "a character needs a map id too";
    character->mapId = 2;
    controller.kinds = AttentionsTypes::Road;
    character->EventOnBuildingRoadConnectionChanged().Dispatch(*character);
    character->CitizenGiftChanged().Dispatch();
    EXPECT_FALSE(characterAttention.IsShown());
    DarkModeChanged()->Dispatch(true);
    EXPECT_TRUE(characterAttention.IsShown()) << "the dark mode signals are heard";

    const MapObjectView& sector = MakeView(Model(0), {"LockedAreaAttentionComponent"});
    BuildingAttentionComponent& sectorAttention = AttentionOf(sector);
    EXPECT_NE(dynamic_cast<LockedAreaAttentionComponent*>(&sectorAttention), nullptr);
    EXPECT_TRUE(sectorAttention.IsShown());
    EXPECT_FALSE(sectorAttention.IsWaitingForMapId());
}

// --- Visibility ---

// What the attention shows after an update, by kinds, build mode and dark mode.
TEST_F(AttentionComponentTest, VisibilityAfterAnUpdateFollowsBuildModeAndDarkMode) {
    struct Case {
        const char* name;
        AttentionsTypes kinds;
        bool buildMode;
        bool dark;
        bool heldByDarkMode;
        bool visible;
    };
    const Case cases[] = {
        {"Timer in build mode", AttentionsTypes::Timer, true, false, false, false},
        {"Road in build mode", AttentionsTypes::Road, true, false, false, true},
        {"Deposit in build mode", AttentionsTypes::Deposit, true, false, false, true},
        {"Requirements in build mode", AttentionsTypes::Requirements, true, false, false, true},
        {"Timer with Deposit in build mode", AttentionsTypes::Timer | AttentionsTypes::Deposit, true, false,
         false, true},
        {"Timer outside build mode", AttentionsTypes::Timer, false, false, false, true},
        {"Requirements in dark mode, held", AttentionsTypes::Requirements, false, true, true, true},
        {"Requirements in dark mode, not held", AttentionsTypes::Requirements, false, true, false, false},
        {"Deposit in dark mode, not held", AttentionsTypes::Deposit, false, true, false, false},
        {"Road in dark mode, not held", AttentionsTypes::Road, false, true, false, true},
        {"Requirements in build and dark mode, not held", AttentionsTypes::Requirements, true, true, false,
         false},
    };
    for (const Case& c : cases) {
        controller.kinds = c.kinds;
        construction.buildMode = c.buildMode;
        darkMode.on = c.dark;
        darkMode.views.clear();
        const auto model = Model(100 + static_cast<int>(controller.adds.size()));
        engine::GameObject& object = engine.CreateGameObject(c.name);
        auto& view = object.AddComponent<testing::NamedComponentsView>(
            std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
        binder.InjectInto(view);
        if (c.heldByDarkMode) {
            darkMode.views.insert(&view);
        }
        view.InitializeView(model);
        ASSERT_TRUE(AttentionOf(view).IsShown()) << c.name;
        EXPECT_EQ(BubbleVisible(view), c.visible) << c.name;
    }
}

// In dark mode a Requirements attention is on screen exactly while the service holds its view,
// following the service's signals; leaving dark mode shows it.
TEST_F(AttentionComponentTest, ARequirementsAttentionInDarkModeFollowsTheServicesViews) {
    controller.kinds = AttentionsTypes::Requirements;
    darkMode.on = true;
    MapObjectView& view = MakeView(Model());
    ASSERT_TRUE(AttentionOf(view).IsShown());
    EXPECT_FALSE(BubbleVisible(view));

    darkMode.views.insert(&view);
    binder.GetInstance<DarkModeViewAddedSignal>()->Dispatch(&view);
    EXPECT_TRUE(BubbleVisible(view));
    darkMode.views.clear();
    binder.GetInstance<DarkModeViewRemovedSignal>()->Dispatch(&view);
    EXPECT_FALSE(BubbleVisible(view));
    darkMode.on = false;
    DarkModeChanged()->Dispatch(false);
    EXPECT_TRUE(BubbleVisible(view));
}

// SetViewVisible(false) leaves the always-visible kinds, and outside dark mode the dark-sensitive
// kinds, on screen; SetViewVisible(true) shows every kind but None.
TEST_F(AttentionComponentTest, ARequestToHideKeepsTheKindsThatStay) {
    struct Case {
        const char* name;
        AttentionsTypes kinds;
        bool dark;
        bool visibleAfterHide;
    };
    const Case cases[] = {
        {"Road", AttentionsTypes::Road, false, true},
        {"Road in dark mode", AttentionsTypes::Road, true, true},
        {"Mergeable", AttentionsTypes::Mergeable, true, true},
        {"ReadyOrderShip", AttentionsTypes::ReadyOrderShip, true, true},
        {"Timer", AttentionsTypes::Timer, false, false},
        {"Coin", AttentionsTypes::Coin, false, false},
        {"Dialog outside dark mode", AttentionsTypes::Dialog, false, true},
        {"Dialog in dark mode", AttentionsTypes::Dialog, true, false},
        {"Deposit outside dark mode", AttentionsTypes::Deposit, false, true},
        {"Requirements outside dark mode", AttentionsTypes::Requirements, false, true},
        {"Generator outside dark mode", AttentionsTypes::Generator, false, true},
        {"DwellingDeposit outside dark mode", AttentionsTypes::DwellingDeposit, false, true},
        {"CharacterReward in dark mode", AttentionsTypes::CharacterReward, true, true},
        {"Timer with Clear", AttentionsTypes::Timer | AttentionsTypes::Clear, true, true},
    };
    for (const Case& c : cases) {
        darkMode.on = c.dark;
        const MapObjectView& view = MakeView(Model(200 + static_cast<int>(controller.adds.size())));
        BuildingAttentionComponent& attention = AttentionOf(view);
        attention.ShowAttentionView(AttentionData(c.kinds));
        ASSERT_TRUE(attention.IsShown()) << c.name;
        attention.SetViewVisible(false);
        EXPECT_EQ(BubbleVisible(view), c.visibleAfterHide) << c.name;
        attention.SetViewVisible(true);
        EXPECT_TRUE(BubbleVisible(view)) << c.name;
    }
}

// A character type held hidden keeps exactly its own single kind hidden, whatever is asked, until
// it is released; a combined kind is never held.
TEST_F(AttentionComponentTest, StayVisibleHoldsTheSingleKindsOfACharacterType) {
    controller.kinds = AttentionsTypes::QuestsAvailable;
    const MapObjectView& view = MakeView(Model(), {"CharacterAttentionComponent"});
    BuildingAttentionComponent& attention = AttentionOf(view);
    ASSERT_TRUE(BubbleVisible(view));

    attention.StayVisible(CharacterKind::Quest, false);
    EXPECT_FALSE(BubbleVisible(view));
    attention.SetViewVisible(true);
    EXPECT_FALSE(BubbleVisible(view)) << "held hidden";
    attention.StayVisible(CharacterKind::Seaport, true);
    EXPECT_FALSE(BubbleVisible(view)) << "another type's release keeps the hold";

    controller.kinds = AttentionsTypes::QuestsAvailable | AttentionsTypes::QuestsAchieved;
    attention.UpdateAttentionView();
    EXPECT_TRUE(BubbleVisible(view)) << "a combined kind is not held";
    controller.kinds = AttentionsTypes::QuestsAchieved;
    attention.UpdateAttentionView();
    EXPECT_FALSE(BubbleVisible(view));

    attention.StayVisible(CharacterKind::Quest, true);
    EXPECT_TRUE(BubbleVisible(view));
    EXPECT_TRUE(attention.ForcedHiddenByType().empty());

    // The seaport and generator types hold their own kinds; a held generator ignores taps.
    attention.StayVisible(CharacterKind::Seaport, false);
    attention.ShowAttentionView(AttentionData(AttentionsTypes::ReadyOrderShip));
    EXPECT_FALSE(BubbleVisible(view)) << "held even though ReadyOrderShip always shows";
    EXPECT_FALSE(attention.IsGeneratorForcedHidden());
    attention.StayVisible(CharacterKind::Generator, false);
    EXPECT_TRUE(attention.IsGeneratorForcedHidden());
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Generator));
    EXPECT_FALSE(BubbleVisible(view));
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Coin));
    EXPECT_TRUE(BubbleVisible(view)) << "a type held hidden does not touch other kinds";
}

// --- The ruin tutorial step ---

// While the tutorial asks for a ruin's requirements, the ruin's attention is never freed; another
// step or another policy frees as usual, and disposal frees in any case.
TEST_F(AttentionComponentTest, TheRuinRequirementStepKeepsTheRuinsAttention) {
    controller.makePolicy = [&](std::type_index modelClass) -> std::shared_ptr<BuildingAttentionPolicy> {
        if (modelClass == std::type_index(typeid(testing::OtherAttentionModel))) {
            return std::make_shared<RuinsAttentionPolicy>();
        }
        return std::make_shared<testing::SetKindsPolicy>(controller.kinds);
    };
    tutorial.step = std::make_shared<AddRuinRequirementActionStep>();
    MapObjectView& ruin = MakeView(std::make_shared<testing::OtherAttentionModel>());
    BuildingAttentionComponent& attention = AttentionOf(ruin);
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    ASSERT_TRUE(attention.IsShown());

    attention.ShowAttentionView(AttentionData());
    attention.FreeView(true);
    attention.UpdateAttentionView();
    EXPECT_TRUE(attention.IsShown()) << "kept through None, a forced free and an update";
    EXPECT_TRUE(controller.removed.empty());

    const MapObjectView& house = MakeView(Model(11));
    AttentionOf(house).ShowAttentionView(AttentionData(AttentionsTypes::Coin));
    AttentionOf(house).FreeView(true);
    EXPECT_FALSE(AttentionOf(house).IsShown()) << "the step holds ruins only";

    tutorial.step = std::make_shared<ActionStep>();
    attention.FreeView(true);
    EXPECT_FALSE(attention.IsShown()) << "another step holds nothing";

    tutorial.step = std::make_shared<AddRuinRequirementActionStep>();
    attention.ShowAttentionView(AttentionData(AttentionsTypes::Requirements));
    ASSERT_TRUE(attention.IsShown());
    ruin.DisposeComponents();
    EXPECT_EQ(controller.removed.back(), 7) << "disposal takes the bubble even during the step";
}

}  // namespace building_attention_component_tests
}  // namespace fd
