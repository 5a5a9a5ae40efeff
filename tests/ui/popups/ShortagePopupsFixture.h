/*
 * Sets up the scene in which shortage popups are tested, and holds the doubles that stand around
 * it. SetUp loads English texts, binds the recording balance panel, wakes the popups and then
 * listens for window requests and cancelled constructions. A test opens a popup with ShowShortage,
 * clicks in it with Press and reads the recorded windows, cancels and highlight calls. The
 * services, population, camera and game manager doubles are not bound here, so a test that needs
 * one binds it itself.
 */
#pragma once

#include <algorithm>
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/NotEnoughMoneyPopupSettings.h"
#include "contracts/ui/popups/PopulationLimitPopupSettings.h"
#include "platform/engine/Log.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "store/IBankView.h"
#include "store/IEnergyShopPanelView.h"
#include "support/GameManagerStub.h"
#include "support/MapServiceFakes.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/hud/IBalancePanelView.h"
#include "ui/popups/NotEnoughMoneyPopupView.h"
#include "ui/popups/PopulationLimitPopupView.h"
#include "ui/popups/PopupSceneFixture.h"
#include "ui/popups/PopupTemplates.h"
#include "ui/popups/PopupsManager.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "ui/popups/TutorialTipsPopup.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/WorthData.h"

#include <gtest/gtest.h>

// The scene of the shortage popup tests: the game's popup manager with a recording balance panel,
// camera and population, and the services that say where more of a resource comes from.
namespace fd::shortage_popups_fixture {

// Records what the popups ask of the balance panel: the counters raised now, and every call.
class RecordingBalancePanel final : public IBalancePanelView {
public:
    // Keeps two views of the same calls: the full history in order, and the types raised at this
    // moment.
    void SetPanelElementHighlite(WorthType worthType, bool on) override {
        calls.emplace_back(worthType, on);
        if (on) {
            raised.push_back(worthType);
        } else {
            // Removes every entry of the type, so one call with off clears a counter that was
            // raised twice.
            std::erase(raised, worthType);
        }
    }
    std::vector<WorthType> raised;
    std::vector<std::pair<WorthType, bool>> calls;
};

// Answers from two fields a test can set: the current limit and the building to go to, which is
// null until assigned.
class FakeServicesBuildings final : public IServicesBuildingsService {
public:
    void Init() override {}
    void PostInit() override {}
    void Dispose() override {}
    std::pair<MapObjectintTypes, int> CurrentPopulationLimit() const override { return limit; }
    void RecalculateLimits() override {}
    // The type asked for is ignored; the number is the one in the current limit, 120 unless a test
    // changes it.
    int GetLimitCountOfType(MapObjectintTypes) const override { return limit.second; }
    std::shared_ptr<IMapObject> FindServiceToInteract() override { return service; }

    std::pair<MapObjectintTypes, int> limit{MapObjectintTypes::Hospital, 120};
    std::shared_ptr<IMapObject> service;
};

// A city with fixed numbers: 110 people, capacity for 200 and a distinction limit of 150. Building
// is refused and population is reported as present, whatever amount is asked about.
class FakePopulation final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 150; }
    int GetPopulationCapacity() const override { return 200; }
    int GetTotalCityPopulation() const override { return 110; }
    bool CanBeBuilding(int) override { return false; }
    bool HasPopulation(int) const override { return true; }
};

// Records focus requests in three parallel lists, where the same index belongs to the same call.
// The using declarations are needed because overriding one overload hides the others of that name
// from callers that hold this type.
class RecordingCamera final : public IGameCamera {
public:
    // The overloads this double does not record keep the interface's bodies.
    using IGameCamera::FocusOnMapObject;
    using IGameCamera::GetMapObjectPosition;
    using IGameCamera::SwipeTo;
    using IGameCamera::ZoomTo;
    // Zoom requests are accepted and leave no record, so a test can't tell from this double that
    // one was made.
    void ZoomTo(const std::shared_ptr<IMapObject>&, CameraSwipeMode, float, std::optional<CameraDuration>,
                bool) override {}
    void ZoomTo(Vector2F, CameraSwipeMode, float, std::optional<CameraDuration>, bool, bool) override {}
    CameraDuration FocusOnMapObject(const std::shared_ptr<IMapObject>& mapObject, std::optional<float> zoom,
                                    bool activeZoom) override {
        focused.push_back(mapObject);
        zooms.push_back(zoom);
        activeZooms.push_back(activeZoom);
        // A default duration, so callers that read the result get the same value whatever the
        // request.
        return {};
    }
    std::vector<std::shared_ptr<IMapObject>> focused;
    std::vector<std::optional<float>> zooms;
    std::vector<bool> activeZooms;
};

// A game manager that knows one view, of one map object.
class OneViewGameManager final : public fd::testing::GameManagerStub {
public:
    // Shared pointers compare by address, so the very same object has to be passed; another one
    // with equal contents gets null.
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        return mapObject == object ? view : nullptr;
    }
    std::shared_ptr<IMapObject> object;
    // Not owned: the test keeps the view alive for as long as it may be asked for.
    MapObjectView* view = nullptr;
};

class ShortagePopupsTest : public testing::PopupSceneFixture {
protected:
    void SetUp() override {
        PopupSceneFixture::SetUp();
        // Fixed texts let the tests compare what is shown word for word. The names in braces are
        // places for the popup to fill in.
        UseEnglish({{"UICommon/NEED_SOFT", "You need more coins."},
                    {"UICommon/NEED_SOFT_HEADER", "Coins"},
                    {"UICommon/NEED_KEY", "You need more keys."},
                    {"UICommon/NEED_KEY_HEADER", "Keys"},
                    {std::string(PopulationLimitPopupView::kNotificationTerm),
                     "{PopulationDistinct} people need more {ServiceType}: {PopulationNeeded} too many."},
                    {std::string(PopulationLimitPopupView::kPopulationCountTerm),
                     "{CurrentPopulation}/{PopulationCap}"},
                    {std::string(ThereIsNoVideoPanelView::kNoAdsTerm), "No videos here."}});

        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        // Bound as a reference to the fixture's member, and before the popups wake, so the panel
        // is already in place for whatever they look up then.
        binder.Bind<IBalancePanelView>().ToValue(balance);
        Instance<IBuildSettings>().EnablePayments(true);
        WakePopups();

        // The argument is stored beside the window type, so a test can check both which window was
        // asked for and what it was given.
        opened = Instance<ShowWindowSignal>().AddListener(
            [this](std::type_index type, const std::any& argument) { windows.emplace_back(type, argument); });
        cancelled = Instance<SignalOnCancelConstruct>().AddListener([this] { ++cancels; });
    }

    // The popup's kind is asked of the settings, not fixed here, so one helper serves different
    // worth types. The result is null when no popup of that kind is active or its view is of
    // another type, so callers check it first.
    NotEnoughMoneyPopupView* ShowShortage(WorthType type, int amount = 25) {
        auto settings = std::make_shared<NotEnoughMoneyPopupSettings>(WorthData(type, 0, amount));
        const std::string kind(settings->PopupKind());
        ShowPopup(settings);
        return dynamic_cast<NotEnoughMoneyPopupView*>(popups->GetActivePopupByType(kind));
    }
    // False both when the path leads to no object and when the click is not taken, so a single
    // assertion on the result covers both.
    bool Press(const BasePopupView& view, std::string_view path) {
        engine::GameObject* target = ui::FindDescendant(view.GetGameObject(), path);
        return target != nullptr && events.Click(*target);
    }

    RecordingBalancePanel balance;
    // Declared before the two connections, which are destroyed first, so the listeners are gone
    // before the records they write to.
    std::vector<std::pair<std::type_index, std::any>> windows;
    int cancels = 0;
    signals::ScopedConnection opened;
    signals::ScopedConnection cancelled;
};

}  // namespace fd::shortage_popups_fixture
