/*
 * Builds a UI scene for tests of the edit mode's panels, with doubles that record requests and
 * hold back answers. A test fills the layout with Store, calls OpenEditor to show the panel and
 * answer its layout request, then presses or drags and reads what the doubles recorded. Signal
 * listeners close the loop: a change of the erase or edit state is written into the fake edit
 * mode, so panels that ask it later get the new state. SetUp has to run before these helpers,
 * because it binds the doubles and creates the manager.
 */
#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/map/EditModeRecords.h"
#include "city/map/EditModeSignals.h"
#include "city/map/editmode/EditModePanels.h"
#include "city/map/editmode/EditorPanelView.h"
#include "city/map/editmode/LayoutEditorPanelView.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/gamemanager/SignalOnFinishRestoreCity.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "core/clock/EngineClockEnvironment.h"
#include "core/input/TouchInputController.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/Log.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/input/PointerInput.h"
#include "platform/signals/Signal.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/EditModeServiceStub.h"
#include "support/GameManagerStub.h"
#include "support/MapModelFakes.h"
#include "support/MapObjectStubs.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/SignalBalancePanelViewChangeState.h"
#include "ui/popups/PopupSceneFixture.h"

namespace fd::test {

// A stored building of a layout: its map id, name, kind and sector.
class StoredBuilding final : public StubMapBuilding {
public:
    // The kind defaults to a dwelling house, so a test names one when the kind matters to it.
    StoredBuilding(int mapId, std::string name, BusinessSectorsTypes sector,
                   MapObjectintTypes kind = MapObjectintTypes::DwellingHouse)
        : m_mapId(mapId), m_name(std::move(name)), m_sector(sector), m_kind(kind) {}
    using StubMapBuilding::BalanceName;
    using StubMapBuilding::MapID;
    using StubMapBuilding::MapObjectType;
    using StubMapBuilding::SectorId;
    // An override hides the base's other overloads of the same name; the using declarations above
    // keep them callable on this class.
    Id_IMapObject MapID() const override { return Id_IMapObject(m_mapId); }
    std::string BalanceName() const override { return m_name; }
    MapObjectintTypes MapObjectType() const override { return m_kind; }
    // The sector travels as an id that holds the enum's number.
    fd::Id<IBusinessSector> SectorId() const override {
        return fd::Id<IBusinessSector>(static_cast<int>(m_sector));
    }

private:
    int m_mapId;
    std::string m_name;
    BusinessSectorsTypes m_sector;
    MapObjectintTypes m_kind;
};

// An edit mode that holds the layout and the cache a test gives it, records every request and
// answers when the test says, as the server would (the layout, then the happiness and storage
// signals).
class FakeEditMode final : public testing::EditModeServiceStub {
public:
    // Returns the member itself, so a building a test adds later is seen through a reference taken
    // earlier.
    const MapObjectsById& CachedMapObjectById() const override { return cache; }
    // Null until a layout is set. The pointer leads into the optional, so it stops being valid
    // when the layout is reset or emplaced again.
    const EditModeLayoutData* LayoutData() const override { return layout ? &*layout : nullptr; }
    // The fake does not change this flag by itself, nor the erase flag; the fixture's listeners
    // set both from the state signals.
    bool IsEditModeEnable() const override { return editMode; }
    bool IsEraseEnable() const override { return erase; }
    // The callback is stored and not run, so a test can look at the panel between the request and
    // the answer, then call the callback to play the server.
    void GetLayouts(std::function<void(std::vector<EditModeLayout>)> onComplete) override {
        layoutsAsked.push_back(std::move(onComplete));
    }
    // Keeps the layout id beside its callback; OpenEditor answers by calling the callback of the
    // newest entry.
    void GetLayoutData(int layoutId, std::function<void()> updateStorage) override {
        layoutRequests.emplace_back(layoutId, std::move(updateStorage));
    }
    void ClearMap(std::function<void()> onComplete) override { clears.push_back(std::move(onComplete)); }
    // The callback comes first in the parameters but second in the recorded pair, so read `first`
    // as the layout id and `second` as the callback.
    void ApplyLayout(std::function<void(bool)> onComplete, int layoutId) override {
        applies.emplace_back(layoutId, std::move(onComplete));
    }
    // Counts the request and leaves `editMode` alone; that flag changes when the state signal is
    // dispatched.
    void CancelEditMode() override { ++cancels; }

    MapObjectsById cache;
    std::optional<EditModeLayoutData> layout;
    bool editMode = false;
    bool erase = false;
    std::vector<std::function<void(std::vector<EditModeLayout>)>> layoutsAsked;
    std::vector<std::pair<int, std::function<void()>>> layoutRequests;
    std::vector<std::function<void()>> clears;
    std::vector<std::pair<int, std::function<void(bool)>>> applies;
    int cancels = 0;
};

// Records what the panels ask of the build mode.
class RecordingController final : public testing::ConstructionControllerStub {
public:
    // Ids are unwrapped to plain ints, so tests can compare them with number literals.
    struct Created {
        int typeId;
        int sectorId;
        engine::Vector3 position;
        BuildingSubCategories subCategory;
    };
    std::vector<std::pair<std::shared_ptr<IMapObject>, engine::Vector3>> restored;
    std::vector<Created> created;
    int cancels = 0;

    using ConstructionControllerStub::CreateMapObject;
    // Reports success each time, so a panel on this double never sees a refused build. The using
    // declaration above keeps the base's other overloads from being hidden.
    bool CreateMapObject(Id_IMapObjectType id, int sectorId, engine::Vector3 position,
                         BuildingSubCategories subCategory) override {
        created.push_back({id.Value(), sectorId, position, subCategory});
        return true;
    }
    // The stored shared pointer keeps the object alive, so a test can still inspect it after the
    // panel has let go of it.
    bool RestoreMapObject(const std::shared_ptr<IMapObject>& mapObject, engine::Vector3 position) override {
        restored.emplace_back(mapObject, position);
        return true;
    }
    void CancelChangeObject() override { ++cancels; }
};

// Every camera flight.
class RecordingCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    struct Flight {
        float x;
        float y;
        CameraSwipeMode mode;
        float zoom;
        CameraDuration duration;
        bool hard;
        bool autoZoom;
    };
    std::vector<Flight> flights;

    // Flights aimed at a map object leave no entry; `flights` is filled by the overload that takes
    // a position.
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F position, CameraSwipeMode mode, float zoom, std::optional<CameraDuration> duration,
                bool hard, bool autoZoom) override {
        const float x = position.X;
        const float y = position.Y;
        // A missing duration is stored as a default one, so the record cannot tell "none given"
        // from a default passed on purpose.
        flights.push_back({x, y, mode, zoom, duration.value_or(CameraDuration()), hard, autoZoom});
    }
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>&, std::optional<float>, bool) override {
        return {};
    }
};

// A sector map for the game manager's point lookup.
class SectorMap final : public StubCityMap {
public:
    // Throws on access, so a test that strays into grid code stops there and does not run on with
    // an invented grid.
    ICityGrid& CityGrid() override { throw std::logic_error("no grid"); }
    const ICityGrid& CityGrid() const override { throw std::logic_error("no grid"); }
};

// A game manager whose map under any ground point is the one of `underCamera` (none: no map).
class GroundGameManager final : public fd::testing::GameManagerStub {
public:
    std::optional<BusinessSectorsTypes> underCamera;

    // Ignores the point: one map answers for the whole ground, and null comes back while
    // `underCamera` is empty.
    ICityMap* GetMapAt(const engine::Vector3&) const override {
        if (!underCamera) {
            return nullptr;
        }
        // The sector is written at the time of the lookup, so a test can change `underCamera`
        // between two calls. Both calls return the same object, and a pointer kept from the first
        // shows the new sector too.
        m_map.sector = *underCamera;
        return &m_map;
    }

private:
    // Mutable because the const lookup updates its sector and hands it out as non-const.
    mutable SectorMap m_map;
};

// The UI scene of the game context with the edit mode's panels: the game's binding groups (which
// bind the panels' mediators), the panels' templates, the popups, and doubles of the edit mode,
// the build mode, the camera, the game manager and the sound. The main camera looks at a ground
// collider, so that the game manager's map under the camera decides the sector under it.
class EditModePanelFixture : public testing::PopupSceneFixture {
protected:
    // Used for both the layer's name and the ground object, which must agree for the object to
    // count as "Ground".
    static constexpr int kGroundLayer = 9;

    void SetUp() override {
        // Runs first because the steps below use the context and engine of the base fixture.
        PopupSceneFixture::SetUp();
        // Layer names are static state that outlives the fixture, so TearDown resets them.
        input::LayerMask::SetLayerName(kGroundLayer, "Ground");
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // The cast gives the binder a pointer of the interface type, while the fixture keeps the
        // concrete one to read its records. Both share one object. The doubles are bound before
        // the popups wake and the manager is made, so that what is created there can resolve to
        // them.
        binder.Bind<IEditModeService>().ToValue(std::static_pointer_cast<IEditModeService>(editMode));
        binder.Bind<IConstructionController>().ToValue(
            std::static_pointer_cast<IConstructionController>(controller));
        binder.Bind<IGameCamera>().ToValue(std::static_pointer_cast<IGameCamera>(camera));
        binder.Bind<IGameManager>().ToValue(std::static_pointer_cast<IGameManager>(gameManager));
        binder.Bind<ISoundManager>().ToValue(std::static_pointer_cast<ISoundManager>(sound));
        // The game's touch input controller, over the fixture's pointer input and the engine's clock.
        binder.Bind<input::PointerInput>().ToValue(pointer);
        binder.Bind<IClockEnvironment>().ToValue(clock);
        // Added after the pointer input and the clock it works over are bound. The game object
        // owns the component, and `touch` merely points to it.
        touch = &engine.CreateGameObject("Input").AddComponent<TouchInputController>();
        binder.Bind<IInputController>().ToValue(static_cast<IInputController&>(*touch));
        // Tests compare shown labels with these texts, so a change here has to be followed there.
        UseEnglish({{"UICommon/EDITMODE_ERASE_ON", "Erase: on"},
                    {"UICommon/EDITMODE_ERASE_OFF", "Erase: off"},
                    {"UICommon/EDITMODE_SURE_MSG", "Clear the whole layout?"}});
        WakePopups();
        // The templates are registered before the manager is made and before a window is asked
        // for.
        RegisterEditModePanelTemplates(registry);
        MakeManager();
        engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();

        engine::GameObject& cameraObject = engine.CreateGameObject("MainCamera");
        // The tag marks this object as the main camera; the name alone does not.
        cameraObject.SetTag(std::string(input::Camera::kMainCameraTag));
        cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -50.0f});
        cameraObject.AddComponent<input::Camera>();
        engine::GameObject& ground = engine.CreateGameObject("Ground");
        ground.SetLayer(kGroundLayer);
        // The box reaches 500 units each way from its centre in x and y, which leaves the camera
        // plenty of room to move and still have ground in front of it.
        ground.AddComponent<input::BoxCollider>().size = {1000.0f, 1000.0f, 1.0f};

        // Updates the fake before recording, so a panel that asks for the erase state afterwards
        // gets the value just sent. The connection is kept in a member so that it lasts as long as
        // the fixture whose `this` the lambda holds.
        erase = Instance<SignalOnEditModeEraseStateChange>().AddListener([this](bool on) {
            editMode->erase = on;
            erases.push_back(on);
        });
        // The same loop for the edit mode itself: the signal sets the flag that IsEditModeEnable
        // returns.
        states = Instance<SignalOnEditModeStateChange>().AddListener([this](bool on) {
            editMode->editMode = on;
            editModeStates.push_back(on);
        });
        roads = Instance<RoadConstructSetActiveSignal>().AddListener(
            [this](bool on) { roadStates.push_back(on); });
        // Keeps the latest value and no history; the optional stays empty while the signal has not
        // fired.
        hudClickable = Instance<OnHudButtonsIsClickableSignal>().AddListener(
            [this](bool on) { hudButtonsClickable = on; });
        hudBottom = Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
            [this](bool on) { hudBottomVisible = on; });
        balance = Instance<SignalBalancePanelViewChangeState>().AddListener(
            [this](bool on) { balanceVisible = on; });
        // Records each request to show a window with its argument. OpenEditor sends the same
        // signal, so its own request is recorded too.
        windows =
            Instance<ShowWindowSignal>().AddListener([this](std::type_index type, const std::any& argument) {
                shownWindows.emplace_back(type, argument);
            });
    }

    void TearDown() override {
        // Without this the layer name set in SetUp would carry over into later tests of the same
        // process.
        input::LayerMask::ResetNames();
        PopupSceneFixture::TearDown();
    }

    // A stored building of the cache, listed under its sector in the layout's storage.
    void Store(int mapId, std::string name, BusinessSectorsTypes sector,
               MapObjectintTypes kind = MapObjectintTypes::DwellingHouse) {
        // A repeated id replaces the building here but is appended to the storage list again, so
        // give each building its own id.
        editMode->cache[mapId] = std::make_shared<StoredBuilding>(mapId, std::move(name), sector, kind);
        if (!editMode->layout) {
            editMode->layout.emplace();
        }
        // Taken by reference so that the id lands in the stored entry. Storing 1 and 2 for Town
        // and then 3 for Farm gives two entries: Town with {1, 2} and Farm with {3}.
        for (EditModeStorageBuildingData& storage : editMode->layout->StorageBuildingData) {
            if (storage.BusinessSectorsType == sector) {
                storage.Buildings.push_back(mapId);
                return;
            }
        }
        // Reached when the sector has no entry yet, so a sector is not listed twice by this
        // helper.
        editMode->layout->StorageBuildingData.push_back({sector, {mapId}});
    }

    // Opens the editor with the layout and answers the layout request as the service does.
    EditorPanelView& OpenEditor(int layoutId = 7, int happiness = 64) {
        // The id is wrapped as an int, and `std::any` gives it back to a cast to that exact type.
        Instance<ShowWindowSignal>().Dispatch(typeid(EditorPanelView), std::any(layoutId));
        EditorPanelView* view = Editor();
        // Throws because Google Test's fatal assertions need a function that returns void, and
        // this one returns a reference. It fails too when the panel opened but no layout request
        // was recorded.
        if (view == nullptr || editMode->layoutRequests.empty()) {
            throw std::runtime_error("the editor panel did not open");
        }
        // Buildings added by Store before this call are kept; a layout is created here when there
        // is none.
        if (!editMode->layout) {
            editMode->layout.emplace();
        }
        // Id and happiness go into the layout before the callback runs, since the callback and the
        // signals may make the panel read them.
        editMode->layout->LayoutId = layoutId;
        editMode->layout->Happiness = happiness;
        // Answers the newest request, so a second opening does not run the first one's callback
        // again.
        editMode->layoutRequests.back().second();
        Instance<SignalOnEditModeHappinessUpdate>().Dispatch(happiness);
        Instance<SignalOnEditModeStorageUpdate>().Dispatch(true);
        return *view;
    }

    // Can be null, as OpenEditor allows for, so check the result before using it.
    EditorPanelView* Editor() const { return manager->GetActiveView<EditorPanelView>(); }
    LayoutEditorPanelView* Chooser() const { return manager->GetActiveView<LayoutEditorPanelView>(); }

    // The titles of the listed items, in list order.
    std::vector<std::string> ListedTitles(EditorPanelView& view) {
        std::vector<std::string> titles;
        engine::GameObject* content = ui::FindDescendant(view.GetGameObject(), EditorPanelView::kListContent);
        // A missing list gives the same empty result as a list with no items.
        if (content == nullptr) {
            return titles;
        }
        for (std::size_t index = 0; index < content->ChildCount(); ++index) {
            engine::GameObject& item = content->GetChild(index);
            engine::GameObject* label = ui::FindDescendant(item, "Title");
            // Inactive items and items without a title are skipped, so a position in the result
            // need not match the child index.
            if (item.ActiveSelf() && label != nullptr) {
                titles.push_back(ui::ShownText(*label));
            }
        }
        return titles;
    }

    // The listed item with that title; null when none is shown.
    engine::GameObject* ListedItem(EditorPanelView& view, std::string_view title) {
        engine::GameObject* content = ui::FindDescendant(view.GetGameObject(), EditorPanelView::kListContent);
        // The null check in the loop condition lets a missing list fall through to the null
        // return.
        for (std::size_t index = 0; content != nullptr && index < content->ChildCount(); ++index) {
            engine::GameObject& item = content->GetChild(index);
            engine::GameObject* label = ui::FindDescendant(item, "Title");
            // The label is tested before its text is read. When titles repeat, the first active
            // match in list order is returned.
            if (item.ActiveSelf() && label != nullptr && ui::ShownText(*label) == title) {
                return &item;
            }
        }
        return nullptr;
    }

    // Whether a line of the engine log since set-up holds `part`.
    bool Logged(std::string_view part) const {
        // Matches inside one line at a time, so a text that runs over two messages is not found.
        for (const std::string& line : log.PlainMessages()) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // False means that nothing lies at the path or that the click was not taken; the result does
    // not tell which.
    bool Press(engine::Component& view, std::string_view path) {
        engine::GameObject* target = ui::FindDescendant(view.GetGameObject(), path);
        return target != nullptr && events.Click(*target);
    }

    // A missing object, an object without a button and a disabled button all give false, so a
    // mistyped path looks like a disabled button.
    static bool Interactable(engine::Component& view, std::string_view path) {
        engine::GameObject* target = ui::FindDescendant(view.GetGameObject(), path);
        auto* button = target != nullptr ? target->GetComponent<ui::Button>() : nullptr;
        return button != nullptr && button->Interactable();
    }

    // A drag of one finger: at each step the pointer input holds the finger where the UI's
    // pointer is, as the device's input does.
    void FingerDrag(engine::Vector2 from, engine::Vector2 to, int steps) {
        // Replaces the whole touch list with one touch, so the earlier phase of the finger does
        // not linger beside the new one.
        const auto finger = [this](engine::Vector2 at, input::TouchPhase phase) {
            pointer.SetTouches({input::Touch{0, at, {}, phase}});
        };
        // The touch is set before the matching UI event here and in the steps below, so a handler
        // that reads the pointer input during the event finds the finger at the same place.
        finger(from, input::TouchPhase::Began);
        events.PointerDown(from);
        // Starts at 1, so the first move already leaves `from` and the last one lands on `to`.
        // With zero steps the finger goes down and up without a move.
        for (int step = 1; step <= steps; ++step) {
            // Going from x 0 to x 100 in 4 steps gives 25, 50, 75 and 100. The casts matter: in
            // whole numbers 1 / 4 is 0, and the finger would stay put until the last step.
            const engine::Vector2 at =
                from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps));
            finger(at, input::TouchPhase::Moved);
            events.PointerMove(at);
        }
        finger(to, input::TouchPhase::Ended);
        events.PointerUp(to);
        // Leaves no finger behind, so code that reads the input later does not take the ended
        // touch for a current one.
        pointer.SetTouches({});
    }

    // Constructed before the other members here, and before SetUp runs, so it covers the messages
    // of the set-up as well.
    engine::ScopedLogCapture log;
    // This and the clock keep the address of the base fixture's engine, which is built before them
    // and destroyed after them.
    input::PointerInput pointer{&engine};
    EngineClockEnvironment clock{&engine};
    // Null until SetUp creates the component; not owned here.
    TouchInputController* touch = nullptr;
    std::shared_ptr<FakeEditMode> editMode = std::make_shared<FakeEditMode>();
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    std::shared_ptr<RecordingCamera> camera = std::make_shared<RecordingCamera>();
    std::shared_ptr<GroundGameManager> gameManager = std::make_shared<GroundGameManager>();
    std::shared_ptr<RecordingSoundManager> sound = std::make_shared<RecordingSoundManager>();
    // These three lists keep each value in order, so a test can check how often a signal fired as
    // well as its last value.
    std::vector<bool> erases;
    std::vector<bool> editModeStates;
    std::vector<bool> roadStates;
    // An empty optional means the signal has not fired, which is different from false.
    std::optional<bool> hudButtonsClickable;
    std::optional<bool> hudBottomVisible;
    std::optional<bool> balanceVisible;
    // The connections below are declared after the members their listeners write to, so they are
    // destroyed first.
    std::vector<std::pair<std::type_index, std::any>> shownWindows;

private:
    signals::ScopedConnection erase;
    signals::ScopedConnection states;
    signals::ScopedConnection roads;
    signals::ScopedConnection hudClickable;
    signals::ScopedConnection hudBottom;
    signals::ScopedConnection balance;
    signals::ScopedConnection windows;
};

}  // namespace fd::test
