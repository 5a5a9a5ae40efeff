#pragma once

// The drag-and-drop service of the game's context over a Town of the test's own: its grid, its
// locked sectors, its views (each with an attention component that counts its refreshes), the
// construction controller's lifted view and build mode, and the deposit registry.

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/root/FarrowdaleGameContext.h"
#include "app/root/PlatformServices.h"
#include "city/map/MCityGrid.h"
#include "city/merge/dragdrop/DragAndDropService.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/ILockedAreaObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IDepositConsumer.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/engine/Engine.h"
#include "platform/signals/Signal.h"
#include "support/AttentionModelFakes.h"
#include "support/BuildingKindFakes.h"
#include "support/CityMapStubs.h"
#include "support/ConstructionControllerStub.h"
#include "support/GameManagerStub.h"
#include "support/MapObjectStubs.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/kinds/LockedSectorView.h"

#include <gtest/gtest.h>

namespace fd::test::dragdrop {

// Counts the refreshes of a view's attention.
class CountingAttention final : public MapObjectViewComponent, public IBuildingAttentionComponent {
public:
    void UpdateAttentionView() override { ++updates; }
    engine::GameObject* AttentionView() const override { return nullptr; }
    void SetViewVisible(bool /*visible*/) override {}
    void ShowAttentionView(const AttentionData& /*attention*/) override {}
    void FreeView(bool /*force*/) override {}
    bool IsGeneratorForcedHidden() const override { return false; }
    int updates = 0;
};

// A building of one cell.
class CellModel : public AttentionModelState {
public:
    using AttentionModelState::Dimensions;
    Vector2F Dimensions() const override { return {1, 1}; }
};

// The model of a locked sector: a deposit consumer that records what it is given.
class SectorModel final : public AttentionModelState,
                          public ILockedAreaObject,
                          public RecordingConsumer<IDepositConsumer>,
                          public IFulfillable {
public:
    int LockedAreaId() const override { return sectorId; }
    float TotalDeposit() const override { return 3; }
    float RemainingDeposit() const override { return remaining; }
    void AddDeposit(IDepositProvider* provider) override {
        given.push_back(provider);
        remaining -= 1;
    }
    bool IsFulfilled() const override { return remaining <= 0; }
    int sectorId = 2;
    float remaining = 3;
    std::vector<IDepositProvider*> given;
};

// A dwelling that collects deposit points (total above 0) or needs objects (total 0).
class DwellingModel final : public CellModel,
                            public IDwellingHouseMapObject,
                            public RecordingConsumer<IDepositConsumer>,
                            public IMapObjectConsumer,
                            public IFulfillable {
public:
    DwellingModel() { kind = MapObjectintTypes::DwellingHouse; }
    void TryClaimReward() override {}
    void UpdateUiPiece() override {}
    float TotalDeposit() const override { return total; }
    float RemainingDeposit() const override { return remaining; }
    void AddDeposit(IDepositProvider* provider) override {
        remaining = std::max(0.0f, remaining - static_cast<float>(provider->DepositAmount()));
        ++deposits;
    }
    bool ContainRequirement(const IMapBuilding& building) const override {
        return building.ObjectTypeID().Value() == listedType && building.Level() == listedLevel;
    }
    bool Requires(const IMapObject& mapObject) const override {
        return !delivered && mapObject.ObjectTypeID().Value() == listedType &&
               mapObject.Level() == listedLevel;
    }
    bool HasRequirements() const override { return true; }
    void AddRequiredMapObject(const std::shared_ptr<IMapObject>& mapObject) override {
        delivered = mapObject != nullptr;
    }
    signals::Signal<>* OnDroppedProvider() override { return &droppedProvider; }
    signals::Signal<>* OnDroppedInvalidProvider() override { return &droppedInvalid; }
    bool IsFulfilled() const override { return total > 0 ? remaining <= 0 : delivered; }

    float total = 0;
    float remaining = 0;
    int listedType = 18;
    int listedLevel = 1;
    bool delivered = false;
    int deposits = 0;
    signals::Signal<> droppedProvider;
    signals::Signal<> droppedInvalid;
};

// The Town: a grid of 20 x 20 cells, its locked sectors, and the objects taken off it (the removal
// is announced as the city map announces it).
class TownMap final : public StubCityMap {
public:
    TownMap() { grid.CreateGrid(20, 20); }
    ICityGrid& CityGrid() override { return grid; }
    const ICityGrid& CityGrid() const override { return grid; }
    void RemoveMapObject(const std::shared_ptr<IMapObject>& mapObject) override;
    MCityGrid grid;
    std::vector<std::shared_ptr<IMapObject>> removed;
    SignalOnMapObjectRemoved* removedSignal = nullptr;
};

class City final : public testing::GameManagerStub {
public:
    // Every object stands on the Town.
    ICityMap* GetMap(BusinessSectorsTypes /*sector*/) const override { return town.get(); }
    CityMapView* GetMapView(BusinessSectorsTypes /*sector*/) const override { return mapView; }
    MapObjectView* GetMapObjectView(const std::shared_ptr<IMapObject>& mapObject) const override {
        const auto found = views.find(mapObject.get());
        return found != views.end() ? found->second : nullptr;
    }
    MapObjectView* GetLockedSectorView(BusinessSectorsTypes /*sector*/, int id) const override {
        const auto found = sectorViews.find(id);
        return found != sectorViews.end() ? found->second : nullptr;
    }
    std::shared_ptr<TownMap> town = std::make_shared<TownMap>();
    CityMapView* mapView = nullptr;
    std::map<const IMapObject*, MapObjectView*> views;
    std::map<int, MapObjectView*> sectorViews;
};

class Construction final : public testing::ConstructionControllerStub {
public:
    bool IsBuildModeEnabled() const override { return buildMode; }
    MapObjectView* SelectedObjectView() const override { return selected; }
    bool buildMode = false;
    MapObjectView* selected = nullptr;
};

class Deposits final : public IDepositService {
public:
    const List<IDepositProvider>& DepositProviders() const override { return depositProviders; }
    const List<IMapObjectProvider>& MapObjectProviders() const override { return mapObjectProviders; }
    const List<IDepositConsumer>& DepositConsumers() const override { return depositConsumers; }
    const List<IRequirementsProvider>& MapObjectConsumers() const override { return mapObjectConsumers; }
    bool HasAnyUnfulfilledConsumers() const override { return false; }
    bool HasAnyUnfulfilledMapObjectConsumers(const std::shared_ptr<IMapObject>& /*provider*/) const override {
        return false;
    }
    void AddMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/) override {}
    void RemoveMapObject(const std::shared_ptr<IMapObject>& /*mapObject*/) override {}
    List<IDepositProvider> depositProviders;
    List<IMapObjectProvider> mapObjectProviders;
    List<IDepositConsumer> depositConsumers;
    List<IRequirementsProvider> mapObjectConsumers;
};

class DragAndDropFixture : public ::testing::Test {
public:
    DragAndDropFixture();
    ~DragAndDropFixture() override;
    void SetUp() override;
    void TearDown() override;

    // A view of the model on the Town's cell, its model standing there on the grid (unless told
    // otherwise), with an attention component.
    MapObjectView& Place(const std::shared_ptr<IMapObject>& model, engine::Vector2Int cell,
                         bool onGrid = true);
    CountingAttention& AttentionOf(const MapObjectView& view) const;
    // Debris of type 18 at level 1 with `amount` deposit points on cell (1, 1).
    MapObjectView& PlaceDebris(int amount = 1, int mapId = 30);
    // Locked sector 2 covering cells (10, 10) to (12, 12), in the given state.
    MapObjectView& PlaceLockedSector(LockedSectorState state);
    // Build mode switches on with the view lifted, and it moves onto the cell.
    void LiftOnto(MapObjectView& lifted, engine::Vector2Int cell);
    void SwitchBuildMode(bool on);
    template <typename Behaviour>
    Behaviour& Kind() const {
        return *service->GetBehavior<Behaviour>();
    }

    engine::Engine engine;
    PlatformServices platform{engine};
    ShowingPopupManager popups;
    PanelsUiManager panels;
    FarrowdaleGameContext context;
    std::shared_ptr<City> city = std::make_shared<City>();
    std::shared_ptr<Construction> construction = std::make_shared<Construction>();
    std::shared_ptr<Deposits> deposits = std::make_shared<Deposits>();
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    DragAndDropService* service = nullptr;
    std::vector<std::shared_ptr<IMapObject>> models;
    std::vector<InfoPopupRequest> popupsShown;
    std::vector<IMapObjectView*> depositsAdded;
    std::vector<std::pair<int, int>> requirementsDragged;
    signals::ConnectionGroup listeners;
    CityMapView* mapView = nullptr;
    std::shared_ptr<CityLockedSector> lockedSector;
};

}  // namespace fd::test::dragdrop
