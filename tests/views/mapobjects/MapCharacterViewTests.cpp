/*
 * Drives a map character's view through its wake, taps, marker signals, split preview and 3D mode,
 * and checks what reaches the recording fakes. The fixture binds its own signal objects and fakes
 * into the binder, so a test dispatches a signal and then reads the panels opened, the bubbles
 * said and the calls made on the walk. Bindings have to be in place before a view is injected, and
 * the view's fields set before its object is activated, since activation is what wakes it. Time
 * moves only when a test ticks the engine, mostly in steps of 1/60 s.
 */
#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "KindViewFixture.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IAIBehaviour.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/panels/ICharacterPanelView.h"
#include "contracts/ui/panels/IQuestView.h"
#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "contracts/views/rendering/BaseRendererItem.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "views/mapobjects/kinds/MapCharacterViews.h"
#include "vocabulary/MapCharacterData.h"

#include <gtest/gtest.h>

namespace fd::kind_view_fixture {
namespace {

using CharacterType = MapCharacterView::CharacterType;

// The character model a view makes: the order it brings.
class CharacterModel final : public test::StubMapBuilding, public ICharacterMapObject {
public:
    using StubMapBuilding::SetData;
    // Null until SetData is called, then the same shared object that was handed in, so tests can
    // compare orders by pointer.
    std::shared_ptr<MapCharacterData> CharacterOrderData() const override { return order; }
    void SetData(std::shared_ptr<MapCharacterData> data) override { order = std::move(data); }
    std::shared_ptr<MapCharacterData> order;
};

// Another character's view, as the markers' taps name it.
class OtherCharacter final : public IMapCharacterView {
public:
    void PlayFx(bool /*enable*/) override {}
    // Differs from the id 4 of the character under test, and so does the object's address, so
    // neither way of comparing can match.
    int CharacterId() const override { return 5; }
};

// The walk of a character: what the view and its splitter asked of it, in order.
class RecordingWalk final : public MapObjectViewComponent, public IAIBehaviour {
public:
    // Keeps the flag as well as the log entry, because IsMovementLocked has to answer with what
    // was last set.
    void SetMovementLocked(bool value) override {
        locked = value;
        calls.push_back(value ? "lock" : "unlock");
    }
    bool IsMovementLocked() const override { return locked; }
    void EnableMovement(bool enable) override { calls.push_back(enable ? "enable" : "disable"); }
    // The text carries both arguments: std::to_string(3.1f) is "3.100000", cut to "3.1", so a call
    // reads "hello 3.1" or "pause 3.1". A time of ten seconds or more would lose its decimals in
    // the cut.
    void PauseMovement(bool sayHello, float seconds) override {
        calls.push_back(std::string(sayHello ? "hello " : "pause ") + std::to_string(seconds).substr(0, 3));
    }
    // Logs a bare "pause", which stays distinct from the timed "pause 3.1" of PauseMovement.
    void SetPause(bool paused) override { calls.push_back(paused ? "pause" : "unpause"); }
    void PlayCharacterMovement() override { calls.push_back("walk"); }
    // Counted apart from `calls`, so that stepping in every frame does not fill the lists the
    // tests compare exactly.
    void UpdateState() override { ++steps; }

    // Open to the tests, which can set the lock directly without leaving a "lock" entry in
    // `calls`.
    bool locked = false;
    int steps = 0;
    std::vector<std::string> calls;
};

class MapCharacterViewTest : public KindViewTest {
protected:
    // The signals are bound as values, so the object a test dispatches on is the one the view
    // listens to. Members are already built when this body runs, so handing them to the binder
    // here is possible.
    MapCharacterViewTest() {
        binder.Bind<ICharacterMapObject>().To<CharacterModel>();
        binder.Bind<MapCharacterViews>().ToValue(views);
        binder.Bind<SignalShowBubble>().ToValue(showBubble);
        binder.Bind<SignalOnCharacterAttentionTap>().ToValue(attentionTap);
        binder.Bind<SignalOnCharacterReadySeaportAttentionTap>().ToValue(seaportTap);
        binder.Bind<SignalOnProductsStateChanged>().ToValue(products);
        binder.Bind<MapCharacterConnectSignal>().ToValue(connect);
        binder.Bind<IMapObjectViewComponent>().To<RecordingAttention>().ToName("CharacterAttentionComponent");
    }

    // A character as the game scene stands one: a sprite, the view's editor values, then its wake
    // in the context.
    MapCharacterView& Character(int id, CharacterType type, bool walks = false) {
        // A test may stand several walking characters, so the walk is bound on the first one only.
        // The binding stays for the rest of the test: a later character asked for without a walk
        // would then get one too.
        if (walks && !binder.HasBinding<IMapObjectViewComponent>("AiCharacterComponent")) {
            binder.Bind<IMapObjectViewComponent>().To<RecordingWalk>().ToName("AiCharacterComponent");
        }
        engine::GameObject& object = engine.CreateGameObject("MapCharacter " + std::to_string(id));
        // Inactive while it is put together; otherwise the view would wake on being added, before
        // its id, type, cell and injected members are set.
        object.SetActive(false);
        auto& sprite = object.AddComponent<ui::SpriteRenderer>();
        sprite.SetSprite(ui::Sprite{"MapCharacter", 100.0f, 200.0f, {50.0f, 0.0f}});
        auto& view = object.AddComponent<MapCharacterView>();
        view.SpriteRenderer(&sprite);
        view._characterId = id;
        view._businessSectorType = BusinessSectorsTypes::Town;
        view.CharType = type;
        view.StartCell = engine::Vector2Int{3, 4};
        binder.InjectInto(view);
        // The wake happens here, with everything above already in place.
        object.SetActive(true);
        // One frame has passed by the time the caller gets the view, so counters such as the
        // walk's steps need not be zero.
        engine.Tick(1.0f / 60.0f);
        return view;
    }
    // Gives null when the character has no walk component, so tests that need one either assert it
    // or ask for a walking character.
    static RecordingWalk* WalkOf(const MapCharacterView& view) {
        return dynamic_cast<RecordingWalk*>(view.AiCharacterComponent());
    }
    static CharacterModel& ModelOf(const MapCharacterView& view) {
        return dynamic_cast<CharacterModel&>(*view.CharacterModel());
    }

    MapCharacterViews views;
    SignalShowBubble showBubble;
    SignalOnCharacterAttentionTap attentionTap;
    SignalOnCharacterReadySeaportAttentionTap seaportTap;
    SignalOnProductsStateChanged products;
    MapCharacterConnectSignal connect;
    // Stands after `showBubble` and before the connection because members are built in this order
    // and destroyed in reverse: the connection, whose listener writes into this list, goes first.
    std::vector<BubbleServerData> hellos;
    signals::ScopedConnection recordingHellos =
        showBubble.AddListener([this](const BubbleServerData& bubble) { hellos.push_back(bubble); });
};

// A character wakes into a one-cell model of kind Character under its id, stands on its cell on
// the "Character" layer and is listed by its id.
TEST_F(MapCharacterViewTest, AWokenCharacterMakesItsModelAndListsItself) {
    MapCharacterView& view = Character(4, CharacterType::Seaport);
    ASSERT_NE(view.CharacterModel(), nullptr);
    EXPECT_EQ(view.GridDimensions(), (engine::Vector2Int{1, 1}));
    // The cell is the StartCell that Character() sets before the wake.
    EXPECT_EQ(view.GridPosition(), (engine::Vector2Int{3, 4}));
    EXPECT_EQ(views.Find(4), &view);
    // An id nobody registered gives null rather than some other character.
    EXPECT_EQ(views.Find(9), nullptr);
    EXPECT_EQ(static_cast<const IMapCharacterView&>(view).CharacterId(), 4);
    EXPECT_NE(view.AttentionComponent(), nullptr) << "the character's attention";
    EXPECT_EQ(view.AiCharacterComponent(), nullptr) << "no walk is bound";
}

// A tap says hello for 3.1 s unless the character gives quests, pauses the walk unless it is
// locked, and taps the marker shown over the character; an invisible character ignores taps.
TEST_F(MapCharacterViewTest, ATapSaysHelloAndPausesAnUnlockedWalk) {
    struct Row {
        const char* name;
        CharacterType type;
        bool locked;
        bool visible;
        std::size_t hellos;
        // The exact calls expected on the walk; an empty list means the tap must not touch it at
        // all.
        std::vector<std::string> walk;
    };
    // The quest giver's walk is neither locked nor paused: without a hello there is no pause
    // either, though its marker still gets the tap.
    const std::vector<Row> rows = {
        {"seaport, walking", CharacterType::Seaport, false, true, 1, {"hello 3.1"}},
        {"seaport, locked", CharacterType::Seaport, true, true, 1, {}},
        {"generator", CharacterType::Generator, false, true, 1, {"hello 3.1"}},
        {"quest giver", CharacterType::Quest, false, true, 0, {}},
        {"hidden", CharacterType::Seaport, false, false, 0, {}},
    };
    // Characters of earlier rows stay in the scene, so each row takes a fresh id, 11 to 15.
    int id = 10;
    for (const Row& row : rows) {
        // Drops the bubble of the row before, which would otherwise be counted again.
        hellos.clear();
        MapCharacterView& view = Character(++id, row.type, true);
        RecordingWalk* walk = WalkOf(view);
        ASSERT_NE(walk, nullptr) << row.name;
        // Set on the field, not through SetMovementLocked, so the locked row can expect an empty
        // call list.
        walk->locked = row.locked;
        view.SpriteRenderer()->SetEnabled(row.visible);
        view.OnMapObjectViewTap();
        engine.Tick(1.0f / 60.0f);
        EXPECT_EQ(hellos.size(), row.hellos) << row.name;
        EXPECT_EQ(walk->calls, row.walk) << row.name;
        EXPECT_EQ(AttentionOf(view).taps, row.visible ? 1 : 0) << row.name << ": the marker's tap";
        // The quest giver and the hidden character leave the list empty, and the count is already
        // checked above, so there is no bubble to look into for them.
        if (!hellos.empty()) {
            const BubbleTextData& dialog = hellos[0].Dialog;
            // Asserted, not just expected, because the first text is read right after.
            ASSERT_EQ(dialog.Texts.size(), 1u);
            EXPECT_EQ(dialog.Texts[0].Text, "Hi! How are you?");
            EXPECT_FLOAT_EQ(dialog.Texts[0].Duration, 3.1f);
            EXPECT_EQ(dialog.Location.Type, MapObjectintTypes::Character);
            EXPECT_EQ(dialog.Location.Sector, BusinessSectorsTypes::Farm);
            EXPECT_EQ(dialog.Location.Id, id);
            EXPECT_EQ(dialog.Location.Instance, id);
        }
    }
}

// The markers' taps open this character's panels only: the seaport orders for a ready ship order,
// the quest view for a quest order, else the character panel with the order; the walk pauses
// without a hello after an order's tap.
TEST_F(MapCharacterViewTest, TheMarkersTapsOpenThePanelsOfTheTappedCharacterOnly) {
    MapCharacterView& captain = Character(4, CharacterType::Seaport, true);
    OtherCharacter other;
    // Both signals reach every listening character, so the view has to compare the sender with
    // itself; a null sender must match nobody.
    seaportTap.Dispatch(&other, nullptr);
    attentionTap.Dispatch(&other);
    attentionTap.Dispatch(nullptr);
    EXPECT_TRUE(opened.empty()) << "another character's markers";

    seaportTap.Dispatch(&captain, nullptr);
    ASSERT_EQ(OpenedTypes(), std::vector<std::type_index>{typeid(ISeaportOrdersPanelView)});
    // The seaport orders panel opens without an argument, unlike the two panels below, which are
    // given the order.
    EXPECT_FALSE(opened[0].argument.has_value());
    opened.clear();

    struct Row {
        const char* name;
        MapCharacterData::Type orderType;
        std::type_index panel;
    };
    // The signal matters as well as the order: a Seaport order behind the ordinary attention tap
    // opens the character panel, while the seaport orders panel above came from the seaport
    // signal.
    for (const Row& row :
         {Row{"quest order", MapCharacterData::Type::Quest, typeid(IQuestView)},
          Row{"seaport order", MapCharacterData::Type::Seaport, typeid(ICharacterPanelView)}}) {
        opened.clear();
        // Forgets what the earlier taps asked of the walk, so only this row's pause is compared.
        WalkOf(captain)->calls.clear();
        auto order = std::make_shared<MapCharacterData>();
        order->CharacterType = row.orderType;
        captain.SetData(order);
        attentionTap.Dispatch(&captain);
        // Stops the test unless exactly one panel opened, as the next check reads the first entry.
        ASSERT_EQ(OpenedTypes(), std::vector<std::type_index>{row.panel}) << row.name;
        // Compares pointers, so the panel must get the very order that was set, not an equal one.
        // The cast throws if the argument holds another type.
        EXPECT_EQ(std::any_cast<std::shared_ptr<MapCharacterData>>(opened[0].argument), order) << row.name;
        EXPECT_EQ(WalkOf(captain)->calls, std::vector<std::string>{"pause 3.1"}) << row.name;
    }
}

// Data and stock changes draw the attention again; a disposed character hears nothing more.
TEST_F(MapCharacterViewTest, DataAndStockChangesRefreshTheAttentionUntilDisposed) {
    MapCharacterView& view = Character(4, CharacterType::Seaport);
    RecordingAttention& attention = AttentionOf(view);
    // Taken after the wake, which may have drawn the attention already; the test counts from here.
    const int before = attention.updates;
    view.SetData(std::make_shared<MapCharacterData>());
    products.Dispatch({});
    // One update for the new data and one for the stock signal.
    EXPECT_EQ(attention.updates, before + 2);
    view.DisposeView();
    products.Dispatch({});
    seaportTap.Dispatch(&view, nullptr);
    // The count has not moved since before the disposal, so the second stock signal went unheard.
    EXPECT_EQ(attention.updates, before + 2);
    EXPECT_TRUE(opened.empty());
}

// The walk steps once a frame; the animator plays the state of an index, and other indexes none.
TEST_F(MapCharacterViewTest, TheWalkStepsEachFrameAndIndexesNameAnimatorStates) {
    MapCharacterView& view = Character(4, CharacterType::Seaport, true);
    // Read after the character's first frame, so the check is on the difference: two ticks, two
    // steps.
    const int steps = WalkOf(view)->steps;
    engine.Tick(1.0f / 60.0f);
    engine.Tick(1.0f / 60.0f);
    EXPECT_EQ(WalkOf(view)->steps, steps + 2);

    struct Row {
        int index;
        std::string_view state;
    };
    // Indexes 0 and 8 sit just outside the named range 1 to 7 and give an empty name. The spelling
    // and case of each name count, and the number in "state2" is not its index, which is 6.
    for (const Row row : {Row{0, ""}, Row{1, "Idle"}, Row{2, "Run"}, Row{3, "happy"}, Row{4, "sad"},
                          Row{5, "Stand"}, Row{6, "state2"}, Row{7, "state3"}, Row{8, ""}}) {
        EXPECT_EQ(MapCharacterView::AnimationStateOf(row.index), row.state) << row.index;
    }
}

// The splitter's preview locks and pauses the walk while it runs, and lets it walk on when it ends.
TEST_F(MapCharacterViewTest, TheSplitPreviewStopsTheWalkWhileItRuns) {
    MapCharacterView& view = Character(9, CharacterType::None, true);
    SplitterComponent* splitter = view.Splitter();
    ASSERT_NE(splitter, nullptr);
    RecordingWalk& walk = *WalkOf(view);
    // Runs the frames and then reads the scale; successive calls continue from where the last one
    // stopped.
    const auto scaleAfter = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(1.0f / 60.0f);
        }
        return view.GetTransform().LocalScale().x;
    };
    splitter->StartSplitPreviewAnimation();
    // A second start while the preview runs must add nothing, so the walk is locked and paused
    // once.
    splitter->StartSplitPreviewAnimation();
    EXPECT_EQ(walk.calls, (std::vector<std::string>{"lock", "pause"}));
    // Eight frames are about 0.133 s, a little over half of the 0.25 s. Only the bounds are
    // checked, which leaves the easing curve free.
    const float halfway = scaleAfter(8);
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, 1.25f);
    // Eight more frames make 16, about 0.267 s, which is past the end of the growth.
    EXPECT_NEAR(scaleAfter(8), 1.25f, 1e-4f) << "x1.25 in 0.25 s";
    splitter->StopSplitPreviewAnimation();
    // The second stop is ignored too. The order matters in the list below: the lock is released
    // and the pause lifted before the character is told to walk.
    splitter->StopSplitPreviewAnimation();
    EXPECT_EQ(walk.calls, (std::vector<std::string>{"lock", "pause", "unlock", "unpause", "walk"}));
    EXPECT_NEAR(scaleAfter(16), 1.0f, 1e-4f) << "and back in 0.25 s";
}

// The impostor renderer as a character sees it: what was registered and removed; each item shows
// its texture on a quad of its own.
class RecordingImpostors final : public ICameraRendererManager {
public:
    class Item final : public BaseRendererItem {
    public:
        void Init(RenderGroup& /*group*/, engine::GameObject& /*root*/,
                  engine::Renderer* /*target*/) override {}
        bool IsActiveAndEnabled() const override { return true; }
        void Show() override {}
        void Hide() override {}
        void Render(float /*deltaTime*/) override {}
    };

    // Hands out the same `item` each time, so a second registration would replace the first one's
    // quad; the fake serves one character per test. The group name is copied into a string because
    // the view passed in need not outlive the call.
    BaseRendererItem* AddRendererItem(engine::GameObject& root, engine::Renderer* target,
                                      std::string_view groupName) override {
        added.emplace_back(&root, std::string(groupName));
        EXPECT_EQ(target, nullptr);
        engine::GameObject& quad = root.CreateChild("Quad");
        item.outputMeshRenderer = &quad.AddComponent<engine::QuadRenderer>();
        return &item;
    }
    void RemoveRendererItem(engine::GameObject& root) override { removed.push_back(&root); }

    Item item;
    std::vector<std::pair<engine::GameObject*, std::string>> added;
    std::vector<engine::GameObject*> removed;
};

// A character shown by its 3D model registers the model with the impostor renderer in the group
// "characters" and starts hidden: its quad, its collider and its walk off, the sprite too, and a
// tap does nothing. Shown, it takes taps and walks; the sprite stays off. Destroyed, it leaves the
// impostor renderer.
TEST_F(MapCharacterViewTest, AThreeDCharacterStaysHiddenWithItsColliderAndWalkOffUntilShown) {
    // The character is put together by hand here, not by Character(), because the 3D fields also
    // have to be set before the wake.
    RecordingImpostors impostors;
    binder.Bind<ICameraRendererManager>().ToValue(static_cast<ICameraRendererManager&>(impostors));
    binder.Bind<IMapObjectViewComponent>().To<RecordingWalk>().ToName("AiCharacterComponent");
    engine::GameObject& object = engine.CreateGameObject("MapCharacter 7");
    object.SetActive(false);
    auto& sprite = object.AddComponent<ui::SpriteRenderer>();
    sprite.SetSprite(ui::Sprite{"MapCharacter", 100.0f, 200.0f, {50.0f, 0.0f}});
    engine::GameObject& model = object.CreateChild("Model3D");
    // Starts inactive, so finding it active later shows that the view switched it on.
    model.SetActive(false);
    model.AddComponent<engine::Renderer>();
    auto& view = object.AddComponent<MapCharacterView>();
    view.SpriteRenderer(&sprite);
    view._characterId = 7;
    view._businessSectorType = BusinessSectorsTypes::Town;
    view.CharType = CharacterType::Generator;
    view.StartCell = engine::Vector2Int{3, 4};
    view._Enabled3DModel = true;
    view._Model3D = &model;
    binder.InjectInto(view);
    object.SetActive(true);
    engine.Tick(1.0f / 60.0f);

    // Asserted first: the quad that the checks below read through `outputMeshRenderer` exists only
    // once the model is registered.
    ASSERT_EQ(impostors.added.size(), 1u);
    EXPECT_EQ(impostors.added[0].first, &model);
    EXPECT_EQ(impostors.added[0].second, "characters");
    EXPECT_EQ(view.RendererItem(), &impostors.item);
    EXPECT_TRUE(model.ActiveSelf());
    // Half a turn about y gives a quaternion whose y is sin(90°) = 1, so the model must be turned
    // right round.
    EXPECT_NEAR(model.GetTransform().LocalRotation().y, engine::Quaternion::Euler(0.0f, 180.0f, 0.0f).y,
                1e-5f);
    // The test adds no collider itself, so the box found here comes from the view.
    const auto* box = object.GetComponent<input::BoxCollider>();
    ASSERT_NE(box, nullptr);
    const auto expectHidden = [&] {
        EXPECT_FALSE(view.IsVisible());
        EXPECT_FALSE(impostors.item.outputMeshRenderer->IsEnabled());
        EXPECT_FALSE(box->IsEnabled());
        EXPECT_FALSE(sprite.IsEnabled());
    };
    expectHidden();
    RecordingWalk& walk = *WalkOf(view);
    ASSERT_FALSE(walk.calls.empty());
    EXPECT_EQ(walk.calls.back(), "disable");
    view.OnMapObjectViewTap();
    EXPECT_TRUE(hellos.empty()) << "a hidden character takes no tap";
    // Checks the hidden state again after another frame, so a per-frame update that switched
    // something back on would show.
    engine.Tick(1.0f / 60.0f);
    expectHidden();

    view.SetVisible(true);
    EXPECT_TRUE(view.IsVisible());
    EXPECT_TRUE(impostors.item.outputMeshRenderer->IsEnabled());
    EXPECT_TRUE(box->IsEnabled());
    EXPECT_FALSE(sprite.IsEnabled()) << "the impostor shows it, not the sprite";
    EXPECT_EQ(walk.calls.back(), "enable");
    view.OnMapObjectViewTap();
    // The same tap that did nothing while hidden now brings the first hello.
    EXPECT_EQ(hellos.size(), 1u);

    view.DestroyObject();
    // The model is what was registered, so it is what must be removed, and right within the call,
    // as no frame passes in between.
    EXPECT_EQ(impostors.removed, (std::vector<engine::GameObject*>{&model}));
}

}  // namespace
}  // namespace fd::kind_view_fixture
