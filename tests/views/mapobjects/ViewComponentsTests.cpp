#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "platform/ioc/InjectionBinder.h"
#include "support/MapObjectViewTemplates.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/ViewTestFixture.h"
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/DefaultLongTapComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/components/NewConstructionComponent.h"

#include <gtest/gtest.h>

namespace fd {
namespace view_components_tests {

using testing::NamedComponentsView;
using testing::ViewModel;

// What the recording components were told, across all of them, in order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Something components may implement, to find by interface.
class IMarker {
public:
    virtual ~IMarker() = default;
    virtual int Mark() const = 0;
};

// A component standing for the class of the table's name number I: its own type, recording its
// lifecycle.
template <std::size_t I>
class TableComponent final : public MapObjectViewComponent, public IMarker {
public:
    static std::string Name() { return std::string(ViewComponentNames::kAll[I]); }
    int Mark() const override { return static_cast<int>(I); }
    void InitializeComponent(MapObjectView& target) override {
        MapObjectViewComponent::InitializeComponent(target);
        Calls().push_back("init " + Name());
    }
    void OnPositionSet() override { Calls().push_back("position " + Name()); }
    void OnCollidersSet() override { Calls().push_back("colliders " + Name()); }
    void DisposeComponent() override {
        Calls().push_back("dispose " + Name());
        MapObjectViewComponent::DisposeComponent();
    }
};

// An attention component that records what the view asks of it.
class RecordingAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override {}
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool force) override { Calls().push_back(force ? "free view at once" : "free view"); }
    bool IsGeneratorForcedHidden() const override { return generatorHidden; }
    void DisposeComponent() override {
        Calls().push_back("dispose attention");
        MapObjectViewComponent::DisposeComponent();
    }
    bool generatorHidden = false;
};

// Components that say when they go.
class CountedComponent final : public MapObjectViewComponent {
public:
    ~CountedComponent() override { Calls().push_back("deleted"); }
};
class KeptComponent final : public MapObjectViewComponent {
public:
    ~KeptComponent() override { Calls().push_back("kept one deleted"); }
};

class ViewComponentsTest : public testing::ViewFixture {
protected:
    ViewComponentsTest() {
        Calls().clear();
        binder.Bind<SignalOnMapObjectChangedSelect>().ToValue(changedSelect);
    }

    // Binds a stand-in under every name of the table that has no class yet.
    template <std::size_t... I>
    void BindStandIns(std::index_sequence<I...> /*all*/) {
        (BindStandIn<I>(), ...);
    }
    template <std::size_t I>
    void BindStandIn() {
        const std::string name(ViewComponentNames::kAll[I]);
        if (!binder.HasBinding<IMapObjectViewComponent>(name)) {
            binder.Bind<IMapObjectViewComponent>().To<TableComponent<I>>().ToName(name);
        }
    }
    void BindAllNames() { BindStandIns(std::make_index_sequence<ViewComponentNames::kAll.size()>()); }

    static std::vector<std::string> NamesOf(const MapObjectView& view) {
        std::vector<std::string> names;
        for (const ViewComponentEntry& entry : view.Components()) {
            names.emplace_back(entry.Type().name());
        }
        return names;
    }

    SignalOnMapObjectChangedSelect changedSelect;
};

// Each view kind gets exactly the components of its list, in list order, one instance of each.
TEST_F(ViewComponentsTest, ViewKindsGetTheirListedComponentsInListOrder) {
    BindAllNames();
    struct Kind {
        const char* name;
        const MapObjectView& view;
        std::span<const std::string_view> names;
    };
    const Kind kinds[] = {
        {"dwelling", MakeView<testing::TestDwellingView>("Dwelling"),
         ViewComponentNames::kDwellingMapObjectView},
        {"decoration", MakeView<testing::TestDecorationView>("Decoration"),
         ViewComponentNames::kDecorationMapObjectView},
        {"warehouse", MakeView<testing::TestWarehouseView>("Warehouse"),
         ViewComponentNames::kAGlobalCityBuildingView},
    };
    EXPECT_EQ(ViewComponentNames::kDwellingMapObjectView.size(), 18u);
    EXPECT_EQ(ViewComponentNames::kAGlobalCityBuildingView.size(), 7u);
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        ASSERT_EQ(kind.view.Components().size(), kind.names.size());
        for (std::size_t i = 0; i < kind.names.size(); ++i) {
            const auto made = binder.GetInstance<IMapObjectViewComponent>(std::string(kind.names[i]));
            const IMapObjectViewComponent& component = *made;
            EXPECT_EQ(kind.view.Components()[i].Type(), std::type_index(typeid(component))) << kind.names[i];
        }
    }
    EXPECT_EQ(Logged("No component class is bound"), 0);
}

// The typed accessors walk subclasses: the dwelling's semi-transparent variant answers the view's
// accessor, while the exact lookup finds nothing; interfaces are found by FindComponent only.
TEST_F(ViewComponentsTest, TheAccessorFindsTheDwellingVariantThroughTheSubclassWalk) {
    BindAllNames();
    const MapObjectView& dwelling = MakeView<testing::TestDwellingView>("Dwelling");

    EXPECT_NE(dynamic_cast<DwellingSemiTransparentComponent*>(dwelling.SemiTransparentComponent()), nullptr);
    EXPECT_NE(dwelling.GetCachedComponent<MapObjectSemiTransparentComponent>(true), nullptr);
    EXPECT_EQ(dwelling.GetViewComponent<MapObjectSemiTransparentComponent>(), nullptr);
    EXPECT_NE(dwelling.GetViewComponent<DwellingSemiTransparentComponent>(), nullptr);
    EXPECT_NE(dwelling.SelectComponent(), nullptr);
    EXPECT_NE(dwelling.BuildingAnimationsComponent(), nullptr);
    EXPECT_EQ(dwelling.DragComponent(), dwelling.GetViewComponent<MapObjectDrag>());

    // The first component implementing the interface, in list order: the dwelling's sixth name
    // (its first five are the real selection, drag, static animations, progress bar and effects).
    EXPECT_EQ(dwelling.GetCachedComponent<IMarker>(), nullptr);
    const auto* marker = dwelling.FindComponent<IMarker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(dynamic_cast<const MapObjectViewComponent*>(marker),
              dynamic_cast<const MapObjectViewComponent*>(dwelling.Components()[5].component));
}

// With only the classes built so far, a dwelling goes without the rest. A name awaiting its class
// is skipped quietly; a name whose class exists but was not bound in this context (the attention
// components are bound by a group above the views) is warned about once, whatever the number of
// views.
TEST_F(ViewComponentsTest, NamesWithoutABindingAreSkippedAndOnlyAnUnboundClassIsWarnedAbout) {
    ASSERT_TRUE(ViewComponentNames::IsAwaitingClass("AiCharacterComponent"));
    ASSERT_FALSE(ViewComponentNames::IsAwaitingClass("BuildingAttentionComponent"));
    const std::initializer_list<std::string_view> names = {"SelectComponent", "AiCharacterComponent",
                                                           "BuildingAttentionComponent", "DragComponent"};
    MakeView<NamedComponentsView>("First", names);
    const MapObjectView& second = MakeView<NamedComponentsView>("Second", names);
    EXPECT_EQ(Logged("No component class is bound for AiCharacterComponent"), 0);
    EXPECT_EQ(Logged("No component class is bound for BuildingAttentionComponent"), 1);
    ASSERT_EQ(second.Components().size(), 2u);
    EXPECT_NE(second.SelectComponent(), nullptr);
    EXPECT_NE(second.DragComponent(), nullptr);

    const MapObjectView& dwelling = MakeView<testing::TestDwellingView>("Dwelling");
    ASSERT_EQ(dwelling.Components().size(), 15u);
    EXPECT_EQ(dwelling.Components()[2].Type(), std::type_index(typeid(MapObjectStaticAnimations)));
    EXPECT_EQ(dwelling.Components()[3].Type(), std::type_index(typeid(MapObjectProgressBarComponent)));
    EXPECT_EQ(dwelling.Components()[4].Type(), std::type_index(typeid(MapObjectsVFXComponent)));
    EXPECT_EQ(dwelling.Components()[5].Type(), std::type_index(typeid(ColorHighlightComponent)));
    EXPECT_EQ(dwelling.Components()[6].Type(), std::type_index(typeid(DefaultLongTapComponent)));
    EXPECT_EQ(dwelling.Components()[7].Type(), std::type_index(typeid(DwellingSemiTransparentComponent)));
    EXPECT_EQ(dwelling.Components()[8].Type(), std::type_index(typeid(DwellingObjectAnimationComponent)));
    EXPECT_EQ(dwelling.Components()[9].Type(), std::type_index(typeid(BuildingAnimationsComponent)));
    EXPECT_EQ(dwelling.Components()[10].Type(), std::type_index(typeid(NewConstructionComponent)));
    EXPECT_EQ(dwelling.Components()[11].Type(), std::type_index(typeid(BuildingPlacementLockerComponent)));
    EXPECT_EQ(dwelling.Components()[12].Type(), std::type_index(typeid(HintFocusComponent)));
    EXPECT_EQ(dwelling.Components()[13].Type(), std::type_index(typeid(AnimationWorkerTweetiComponent)));
    EXPECT_EQ(dwelling.Components()[14].Type(), std::type_index(typeid(BlockByPathComponent)));
}

// A name listed twice gives one instance and one error; a name outside the table is an error and
// skipped.
TEST_F(ViewComponentsTest, ATwiceListedOrUnknownNameIsAnError) {
    const MapObjectView& twice = MakeView<NamedComponentsView>(
        "Twice",
        std::initializer_list<std::string_view>{"DragComponent", "SelectComponent", "DragComponent"});
    EXPECT_EQ(twice.Components().size(), 2u);
    EXPECT_EQ(Logged("MapObject: Twice already has component of type: DragComponent"), 1);

    const MapObjectView& unknown = MakeView<NamedComponentsView>(
        "Unknown", std::initializer_list<std::string_view>{"UpgradeAbilityComponent"});
    EXPECT_TRUE(unknown.Components().empty());
    EXPECT_EQ(Logged("Unknown asks for an unknown component: UpgradeAbilityComponent"), 1);
}

// The views of one list make their components from what the bindings are when each view is made:
// a class bound, rebound, held as a shared value or unbound between two views of the list reaches
// the later view, and a name listed twice is an error for every view.
TEST_F(ViewComponentsTest, EachViewOfAListFollowsTheBindingsOfItsTime) {
    const std::vector<std::string_view> names = {"SelectComponent", "DragComponent", "DragComponent"};
    const auto shared = std::make_shared<TableComponent<0>>();
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::type_index> types;
        int twiceErrors;  // so far
    };
    const std::type_index select(typeid(MapObjectSelect));
    const std::type_index drag(typeid(MapObjectDrag));
    const std::type_index standIn(typeid(TableComponent<1>));
    const std::type_index sharedType(typeid(TableComponent<0>));
    const Step steps[] = {
        {"as bound", [] {}, {select, drag}, 1},
        {"unchanged", [] {}, {select, drag}, 2},
        {"rebound",
         [this] { binder.Bind<IMapObjectViewComponent>().To<TableComponent<1>>().ToName("DragComponent"); },
         {select, standIn},
         3},
        {"a shared value",
         [this, &shared] {
             binder.Bind<IMapObjectViewComponent>().ToValue(shared).ToName("SelectComponent");
         },
         {sharedType, standIn},
         4},
        {"unbound", [this] { binder.Unbind<IMapObjectViewComponent>("DragComponent"); }, {sharedType}, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply();
        for (int view = 0; view < 2; ++view) {
            const MapObjectView& made = MakeView<NamedComponentsView>("Twice", names);
            std::vector<std::type_index> types;
            for (const ViewComponentEntry& entry : made.Components()) {
                types.push_back(entry.Type());
            }
            EXPECT_EQ(types, step.types);
            if (step.types.front() == sharedType) {
                EXPECT_EQ(made.Components().front().component, shared.get());
            }
        }
        EXPECT_EQ(Logged("MapObject: Twice already has component of type: DragComponent"),
                  2 * step.twiceErrors);
    }
    EXPECT_EQ(Logged("No component class is bound for DragComponent"), 1);
}

TEST(ViewComponentNamesTest, KnowsEveryListedNameAndNoNearMiss) {
    for (std::string_view name : ViewComponentNames::kAll) {
        EXPECT_TRUE(ViewComponentNames::IsKnown(name)) << name;
        // The same text elsewhere in memory, and near misses of each length and case.
        EXPECT_TRUE(ViewComponentNames::IsKnown(std::string(name))) << name;
        EXPECT_FALSE(ViewComponentNames::IsKnown(name.substr(0, name.size() - 1))) << name;
        EXPECT_FALSE(ViewComponentNames::IsKnown(std::string(name) + "s")) << name;
        std::string lower(name);
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        EXPECT_FALSE(ViewComponentNames::IsKnown(lower)) << name;
    }
    EXPECT_FALSE(ViewComponentNames::IsKnown(""));
    EXPECT_FALSE(ViewComponentNames::IsKnown("UpgradeAbilityComponent"));
}

// Components are made once per scene object: the injections each time the view leaves its pool
// refill the services and keep the instances.
TEST_F(ViewComponentsTest, ComponentsAreMadeOncePerSceneObject) {
    MapObjectView& view = MakeView<NamedComponentsView>(
        "Reused", std::initializer_list<std::string_view>{"SelectComponent", "DragComponent"});
    const MapObjectSelect* select = view.SelectComponent();
    testing::PlacingController other;
    binder.Bind<IConstructionController>().ToValue(other);
    binder.InjectInto(view);
    binder.InjectInto(view);
    EXPECT_EQ(view.Components().size(), 2u);
    EXPECT_EQ(view.SelectComponent(), select);
    EXPECT_EQ(view.jServices->jConstructionController, &other);
}

// A view woken with no context waits for its first injection: it has no components and logs
// nothing until then.
TEST_F(ViewComponentsTest, AViewOfNoContextWaitsForItsInjection) {
    engine::GameObject& object = engine.CreateGameObject("Alone");
    MapObjectView& view = object.AddComponent<testing::TestDwellingView>();
    EXPECT_TRUE(view.Components().empty());
    EXPECT_TRUE(log.Entries().empty()) << log.PlainMessages().front();
}

// The lifecycle reaches every component in list order, use after use, with the same instances;
// the components serve the model of the current use only.
TEST_F(ViewComponentsTest, TheLifecycleFansOutInListOrderForEachUse) {
    BindAllNames();
    MapObjectView& view = MakeView<NamedComponentsView>(
        "Cycle", std::initializer_list<std::string_view>{"AiCharacterComponent", "SelectComponent",
                                                         "PartitionAttentionComponent"});
    auto* select = view.SelectComponent();
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        Calls().clear();
        auto model = std::make_shared<ViewModel>();
        view.InitializeView(model);
        EXPECT_EQ(select->Target(), &view);
        EXPECT_EQ(select->TargetModel(), model);
        view.SetGridPosition({use, 0});
        view.OnPositionSet();
        view.Dispose();
        EXPECT_EQ(Calls(), (std::vector<std::string>{
                               "init AiCharacterComponent", "init PartitionAttentionComponent",
                               "position AiCharacterComponent", "position PartitionAttentionComponent",
                               "colliders AiCharacterComponent", "colliders PartitionAttentionComponent",
                               "dispose AiCharacterComponent", "dispose PartitionAttentionComponent"}));
        EXPECT_EQ(select->Target(), nullptr);
        EXPECT_EQ(select->TargetModel(), nullptr) << "between uses, though the view still names it";
        EXPECT_EQ(view.SelectComponent(), select);
    }
    // A model that goes during a use is no longer served.
    auto model = std::make_shared<ViewModel>();
    view.InitializeView(model);
    ASSERT_EQ(select->TargetModel(), model);
    model.reset();
    EXPECT_EQ(select->TargetModel(), nullptr);
    view.Dispose();
}

// The select component tells the view's components and the context with the view; a drag onto a
// new cell of a selected view in build mode goes to the construction controller.
TEST_F(ViewComponentsTest, SelectionAndDragReachTheContext) {
    MapObjectView& view = MakeView<NamedComponentsView>(
        "Selected", std::initializer_list<std::string_view>{"SelectComponent", "DragComponent"});
    view.InitializeView(std::make_shared<ViewModel>());
    std::vector<std::pair<MapObjectView*, bool>> told;
    const signals::ScopedConnection listening = changedSelect.AddListener(
        [&told](MapObjectView* selected, bool state) { told.emplace_back(selected, state); });

    view.DragComponent()->MoveToCell({1, 1});
    EXPECT_TRUE(controller.placed.empty());
    view.SelectComponent()->ChangeSelect(true);
    view.SelectComponent()->ChangeSelect(true);
    view.DragComponent()->MoveToCell({2, 1});
    view.DragComponent()->MoveToCell({2, 1});
    EXPECT_EQ(told, (std::vector<std::pair<MapObjectView*, bool>>{{&view, true}}));
    EXPECT_EQ(controller.placed, std::vector<engine::Vector2Int>{engine::Vector2Int(2, 1)});
}

// The attention component is found through its interface: it blocks taps while it hides the
// generator, and it frees its marker at once when the view is freed, after the components'
// disposal.
TEST_F(ViewComponentsTest, TheAttentionComponentBlocksTapsAndIsFreedWithTheView) {
    binder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName("BuildingAttentionComponent");
    MapObjectView& view = MakeView<NamedComponentsView>(
        "Attended", std::initializer_list<std::string_view>{"BuildingAttentionComponent"});
    auto* attention = dynamic_cast<RecordingAttention*>(view.AttentionComponent());
    ASSERT_NE(attention, nullptr);
    view.InitializeView(std::make_shared<ViewModel>());
    ASSERT_TRUE(view.Appear);

    attention->generatorHidden = true;
    view.OnMapObjectViewTap();
    EXPECT_FALSE(view.ScaleTween().IsActive());
    attention->generatorHidden = false;
    view.OnMapObjectViewTap();
    EXPECT_TRUE(view.ScaleTween().IsActive());

    Calls().clear();
    view.Dispose();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"dispose attention", "free view at once"}));
}

// A view owns the components it makes and deletes them with its scene object; a component the
// context keeps (a value or a single instance) is held by the view while it lives and left to the
// context.
TEST_F(ViewComponentsTest, AViewOwnsItsComponentsAndSharesOnesTheContextKeeps) {
    binder.Bind<IMapObjectViewComponent>().To<CountedComponent>().ToName("SelectComponent");
    const auto kept = std::make_shared<KeptComponent>();
    binder.Bind<IMapObjectViewComponent>().ToValue(kept).ToName("DragComponent");
    const long keptBefore = kept.use_count();
    MapObjectView& view = MakeView<NamedComponentsView>(
        "Owner", std::initializer_list<std::string_view>{"SelectComponent", "DragComponent"});
    ASSERT_EQ(view.Components().size(), 2u);
    EXPECT_EQ(view.Components()[0].Type(), std::type_index(typeid(CountedComponent)));
    EXPECT_EQ(view.Components()[1].component, kept.get());
    EXPECT_GT(kept.use_count(), keptBefore);

    Calls().clear();
    engine::DestroyImmediate(&view.GetGameObject());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"deleted"}));
    EXPECT_EQ(kept.use_count(), keptBefore);
}

}  // namespace view_components_tests
}  // namespace fd
