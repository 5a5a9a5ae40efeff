/*
 * Turns a building dropped on its splitter character into several new buildings, paid for through
 * a confirmation popup. Before the lift, CanStart finds the split configuration and the splitter
 * on the map; OnStart then reserves the building's own cell. OnDrop reserves further cells, keeps
 * the ones nearest to the drop, hides the building and opens the popup. The answer leads either to
 * OnPurchase, which pays and asks the server for the new buildings, or to OnCanceled, which lands
 * the old one. A shared SplitContext carries the drop's data through these late callbacks, and
 * while m_context is set OnEnd leaves the reserved cells locked.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/merge/dragdrop/DragAndDropBehaviours.h"
#include "city/merge/dragdrop/internal/DropSteps.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/SignalDeactivateSplitService.h"
#include "contracts/citylife/effects/IVfxManager.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/player/CurrenciesSpendingPlace.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/ui/popups/SplitConfirmPopupSettings.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "player/IPlayerResources.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/kinds/MapCharacterView.h"
#include "vocabulary/Price.h"

namespace fd {

namespace {

// A configuration the building carries: one that names a splitter or a price (a building without
// "split_config" keeps the empty one).
bool IsPresent(const SplitConfig& config) {
    return config.SplitObjectType != SplitConfig::ObjectType::None || config.SplitObjectId != 0 ||
           !config.SplitPrices.empty();
}

// Straight-line distance in cells, used to rank cells: (2,3) to (5,7) gives 5. The coordinates
// become floats before the subtraction, so the difference cannot overflow an int.
float SplitDistance(engine::Vector2Int a, engine::Vector2Int b) {
    const float dx = static_cast<float>(a.x) - static_cast<float>(b.x);
    const float dy = static_cast<float>(a.y) - static_cast<float>(b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The kinds that are never split.
bool IsSplittableKind(MapObjectintTypes kind) {
    // A kind missing from this list counts as splittable, so a new kind that must stay whole has
    // to be added here.
    switch (kind) {
        case MapObjectintTypes::DwellingHouse:
        case MapObjectintTypes::Road:
        case MapObjectintTypes::Decoration:
        case MapObjectintTypes::Walls:
        case MapObjectintTypes::Tiles: return false;
        default: return true;
    }
}

// The key serves as the title and, with the suffix, as the message, so a new refusal key needs
// both texts.
void ShowSplitRefusal(ShowInfoPopupSignal& signal, const std::string& key) {
    dropsteps::ShowInfo(signal, key, key + "_DESCRIPTION");
}

}  // namespace

// One accepted drop: what its popup, its server answer and its landing need, whatever the
// behaviour does meanwhile.
struct SplitDragAndDropBehaviour::SplitContext {
    // Owned here, so the model outlives its removal from the map and is still there for the late
    // callbacks.
    std::shared_ptr<IMapObject> mapObjectToSplit;
    // The view can be destroyed while the popup is open, so the callbacks call Get() again and
    // test the result.
    engine::ObjectRef<MapObjectView> buildingToSplit;
    BusinessSectorsTypes sectorId = BusinessSectorsTypes::Town;
    // Where the lifted building stood at the drop; the new buildings start their flight here.
    engine::Vector3 initialPosition;
    engine::ObjectRef<CityMapView> thisMapView;
    engine::Vector2Int thisPoint;
    // The chosen cells, kept apart from m_lockedCoordinates: OnPurchase empties that list before
    // it sends these cells to the server.
    std::vector<engine::Vector2Int> lockedCoordinates;
    // This and the sprite position below are handed to IdleToLanding when the split is cancelled.
    engine::Vector3 oldTargetPosition;
    engine::Vector3 oldSpriteLocalPosition;
    bool hasAnimations = false;
    // Copied by value, because OnEnd may reset the configuration while the popup is still open.
    std::vector<WorthData> prices;
};

// Late callbacks hold a weak_ptr to this flag and test expired() before they touch the behaviour.
// The behaviour must therefore stay the sole owner of the flag.
SplitDragAndDropBehaviour::SplitDragAndDropBehaviour() : m_alive(std::make_shared<bool>(true)) {}

SplitDragAndDropBehaviour::~SplitDragAndDropBehaviour() {
    *m_alive = false;
}

void SplitDragAndDropBehaviour::Inject(ioc::Injector& in) {
    in(jGameManager)(jBuildingShopService)(jPlayerProfile)(jMapObjectsGenerator)(jMapObjectsData)(jMapObjectPlacementService)(jServerCommunicator)(jVfxManager)(jCityMapSettings)(jPopupManager)(jQueltAnalytics)(jShowInfoPopupSignal)(jSignalDeactivateSplitService)(jSignalMoveMapObjectView)(jSignalOnSplitObject)(jTweener)(jFrameHooks);
}

void SplitDragAndDropBehaviour::InjectFrom(ioc::InjectionBinder& binder) {
    binder.InjectInto(*this);
}

// The landing listener captures this without testing m_alive, so it has to be disconnected when
// the behaviour is removed.
void SplitDragAndDropBehaviour::OnRemove() {
    m_landingFinished.Disconnect();
    Skip();
}

// The list is emptied before the first cell is unlocked, so a second or nested call finds nothing
// and no cell is unlocked twice. Disconnecting first keeps a later landing from releasing cells
// locked afterwards.
void SplitDragAndDropBehaviour::ReleaseLockedCells() {
    m_landingFinished.Disconnect();
    for (const engine::Vector2Int cell : std::exchange(m_lockedCoordinates, {})) {
        UnlockCell(cell);
    }
}

// The building's own cell is locked in the name of its map ID, the others for nobody in
// particular. UnlockCell reads the same members to undo this, so own cell, ID, size and sector
// must keep their values while cells are locked.
void SplitDragAndDropBehaviour::LockCell(engine::Vector2Int cell) {
    if (cell == m_ownCell) {
        jMapObjectPlacementService->LockLocationFor(m_ownCellHeldFor, cell, m_lockedSize, m_lockedSector);
    } else {
        jMapObjectPlacementService->LockLocation(cell, m_lockedSize, m_lockedSector);
    }
}

// Repeats the test of LockCell, so a lock made for the building is also undone for it.
void SplitDragAndDropBehaviour::UnlockCell(engine::Vector2Int cell) {
    if (cell == m_ownCell) {
        jMapObjectPlacementService->UnlockLocationFor(m_ownCellHeldFor, cell, m_lockedSize, m_lockedSector);
    } else {
        jMapObjectPlacementService->UnlockLocation(cell, m_lockedSize, m_lockedSector);
    }
}

// --- Start ---------------------------------------------------------------------------------------

const SplitConfig* SplitDragAndDropBehaviour::GetSplittableConfig(const MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    const auto* building = dynamic_cast<const IMapBuilding*>(model.get());
    // A null model ends here too, since dynamic_cast of a null pointer yields null; below this
    // point model can be used.
    if (building == nullptr) {
        return nullptr;
    }
    const SplitConfig* config = &building->GetSplitConfig();
    if (!IsPresent(*config)) {
        // The building carries no configuration of its own, so the catalogue entry of the same
        // type and level is asked.
        const std::shared_ptr<IMapObject> prototype =
            jMapObjectsData->GetByBuildingIdAndLevel(model->ObjectTypeID().Value(), model->Level());
        const auto* entry = dynamic_cast<const IMapBuilding*>(prototype.get());
        if (entry == nullptr || !IsPresent(entry->GetSplitConfig())) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Splittable Config is Null!");
            return nullptr;
        }
        // The catalogue keeps its entries for the whole run.
        m_buildingSplittableConfig = entry->GetSplitConfig();
        // Points into the member rather than into the local prototype, so the result stays valid
        // after the return, until the member is reset or assigned again. Callers copy it at once.
        config = &*m_buildingSplittableConfig;
    }
    // IsPresent accepts a configuration that names a splitter but has no price; without a price
    // there is nothing to confirm, so it is refused here.
    if (config->SplitPrices.empty()) {
        return nullptr;
    }
    return config;
}

// The configuration's object type is cast by number, so both enums must give the same value to the
// same kind.
MapObjectView* SplitDragAndDropBehaviour::FindSplitter(const SplitConfig& config) const {
    return jGameManager->FindMapObjectOnMapByObjectTypeAndId(
        static_cast<IGameManager::ObjectType>(config.SplitObjectType), config.SplitObjectId);
}

// Asks about the type at whatever level, so it is wider than GetSplittableConfig: if just level 3
// of a type is configured in the catalogue, a level 2 building passes here and fails there. A type
// with no configuration at all stops here, without the warning logged there.
bool SplitDragAndDropBehaviour::IsSplittableType(const MapObjectView& view) const {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr || jMapObjectsData == nullptr) {
        return false;
    }
    const int type = model->ObjectTypeID().Value();
    for (const IMapObjectsData::Entry& entry : jMapObjectsData->MapObjects()) {
        const auto* building = dynamic_cast<const IMapBuilding*>(entry.get());
        if (building != nullptr && entry->ObjectTypeID().Value() == type &&
            IsPresent(building->GetSplitConfig())) {
            return true;
        }
    }
    // The model's own configuration, for a building the catalogue does not list.
    const auto* building = dynamic_cast<const IMapBuilding*>(model.get());
    return building != nullptr && IsPresent(building->GetSplitConfig());
}

// Passes when the type, this level's configuration, its prices and a splitter on the map are all
// found. The configuration and splitter are then stored for CanDrop and OnDrop.
bool SplitDragAndDropBehaviour::CanStart(MapObjectView& dragged) {
    if (!IsSplittableType(dragged)) {
        return false;
    }
    const SplitConfig* config = GetSplittableConfig(dragged);
    if (config == nullptr) {
        return false;
    }
    MapObjectView* splitter = FindSplitter(*config);
    if (splitter == nullptr) {
        return false;
    }
    // If the catalogue supplied the configuration, config already points into this member and the
    // value is assigned to itself.
    m_buildingSplittableConfig = *config;
    m_expectedSplitterBuilding = splitter;
    return true;
}

// Looks both up again for the view now being dragged. If no configuration is found, the values
// stored by CanStart stay, and the cell is locked all the same.
void SplitDragAndDropBehaviour::OnStart() {
    MapObjectView* dragged = DraggedObjectView();
    const SplitConfig* config = dragged != nullptr ? GetSplittableConfig(*dragged) : nullptr;
    if (config != nullptr) {
        m_buildingSplittableConfig = *config;
        m_expectedSplitterBuilding = FindSplitter(*m_buildingSplittableConfig);
    }
    LockFirstLocation();
}

void SplitDragAndDropBehaviour::LockFirstLocation() {
    MapObjectView* view = DraggedObjectView();
    const std::shared_ptr<IMapObject> model = dropsteps::ModelOf(view);
    // Without a model there is no map ID to hold the cell for, and no sector to lock it in.
    if (view == nullptr || model == nullptr) {
        return;
    }
    // Cells of an earlier lift that were never released (its building never landed) go first.
    if (m_context == nullptr) {
        // This has to run before the members below are overwritten, because UnlockCell needs the
        // values the old cells were locked with.
        ReleaseLockedCells();
    }
    const engine::Vector2Int cell = view->GridPosition();
    // Set before LockCell, which compares with it to tell the building's own cell from the others.
    m_ownCell = cell;
    // Reserved for the building itself: other searches pass it over (the new buildings' among
    // them), while the building's own landing may still take it.
    m_ownCellHeldFor = model->MapID();
    m_lockedSize = view->GridDimensions();
    m_lockedSector = static_cast<BusinessSectorsTypes>(model->SectorId().Value());
    LockCell(cell);
    // The own cell opens the list and found cells are appended behind it; ChooseCells relies on
    // this order when distances are equal.
    m_lockedCoordinates = {cell};
    BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent();
    // With no landing to wait for, the cell is released by OnEnd, by the next lift or by the
    // outcome of the drop.
    if (animations == nullptr) {
        return;
    }
    // At the building's next landing every cell still locked for this lift is released, each with
    // the size it was locked with.
    m_landingFinished = animations->OnLandingFinished.AddOnce([this] { ReleaseLockedCells(); });
}

// --- Drop ----------------------------------------------------------------------------------------

bool SplitDragAndDropBehaviour::CanDrop(MapObjectView& target) {
    // A building with no model or a negative map ID is refused, since OnPurchase sends that ID to
    // the server.
    if (dropsteps::IsUnconfirmed(DraggedObjectView())) {
        return false;
    }
    // Compares addresses, so another character of the same type is refused. If the splitter has
    // been destroyed, Get() gives null and no target matches.
    if (&target != m_expectedSplitterBuilding.Get()) {
        return false;
    }
    const auto* character = dynamic_cast<const MapCharacterView*>(&target);
    if (character == nullptr || !character->IsVisible()) {
        return false;
    }
    // OnDrop starts its preview through this component and gives up without it.
    return target.GetCachedComponent<SplitterComponent>() != nullptr;
}

// The checks that can refuse come first, then the cells are reserved, and only then is the
// building hidden and the popup opened. An early return leaves m_context and m_didInitiateSplit
// untouched.
void SplitDragAndDropBehaviour::OnDrop() {
    MapObjectView* target = TargetObjectView();
    SplitterComponent* splitter =
        target != nullptr ? target->GetCachedComponent<SplitterComponent>() : nullptr;
    MapObjectView* view = DraggedObjectView();
    if (splitter == nullptr || view == nullptr || !m_buildingSplittableConfig.has_value()) {
        return;
    }
    // Skip stops the preview of the splitter stored in m_splitterView, so it must run before the
    // new target is stored there.
    if (m_splitterView.Get() != target) {
        Skip();
    }
    m_splitterView = target;
    splitter->StartSplitPreviewAnimation();

    // Shared, because the popup callback and later the server callback keep it after this method
    // has returned.
    auto context = std::make_shared<SplitContext>();
    context->mapObjectToSplit = view->MapObjectModel();
    context->buildingToSplit = view;
    const std::shared_ptr<IMapObject>& model = context->mapObjectToSplit;
    if (model == nullptr) {
        return;
    }
    context->sectorId = static_cast<BusinessSectorsTypes>(model->SectorId().Value());
    if (!IsSplittableKind(model->MapObjectType())) {
        ShowSplitRefusal(*jShowInfoPopupSignal, kInvalidObjectKey);
        return;
    }
    // Level 1 is refused; level 2 is the lowest that can be split.
    if (model->Level() < 2) {
        ShowSplitRefusal(*jShowInfoPopupSignal, kBaseLevelKey);
        return;
    }
    CityMapView* mapView = jGameManager->GetMapView(context->sectorId);
    if (mapView == nullptr) {
        return;
    }
    context->initialPosition = view->GetTransform().Position();
    context->thisMapView = mapView;
    // The drop cell is the cell the lifted view stands over: its world position is pushed along
    // the camera's line of sight, so the ground cell under that point lies far from it.
    context->thisPoint = view->GridPosition();

    // The building's own cell is a candidate even when its lift already landed (the settling on
    // release lands it and releases the cell).
    if (std::find(m_lockedCoordinates.begin(), m_lockedCoordinates.end(), m_ownCell) ==
        m_lockedCoordinates.end()) {
        // Locked again and put back at the front, so that it wins over found cells at the same
        // distance.
        LockCell(m_ownCell);
        m_lockedCoordinates.insert(m_lockedCoordinates.begin(), m_ownCell);
    }
    LockAndRetrieveLocations(model, *view);
    // An empty result means that too few cells were found; the own cell and the found ones are
    // then all released.
    context->lockedCoordinates = ChooseCells(m_lockedCoordinates, context->thisPoint);
    if (context->lockedCoordinates.empty()) {
        ReleaseLockedCells();
        ShowSplitRefusal(*jShowInfoPopupSignal, kNoSpaceKey);
        return;
    }
    // The kept cells stay reserved until the price is answered, whatever lands meanwhile.
    m_landingFinished.Disconnect();
    // The cell left out goes at once.
    for (auto cell = m_lockedCoordinates.begin(); cell != m_lockedCoordinates.end();) {
        // erase returns the following element and the iterator advances by itself only for a kept
        // cell, so none is passed over. With the own cell and N found ones for N new buildings,
        // one cell is unlocked here.
        if (std::find(context->lockedCoordinates.begin(), context->lockedCoordinates.end(), *cell) ==
            context->lockedCoordinates.end()) {
            UnlockCell(*cell);
            cell = m_lockedCoordinates.erase(cell);
        } else {
            ++cell;
        }
    }

    if (BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent()) {
        context->hasAnimations = true;
        animations->AddMergeListeners(false);
        // Its vertical tween and its move towards the target stop on the next frame.
        const engine::ObjectRef<MapObjectView> lifted(view);
        rx::FrameScheduler(*jFrameHooks)
            .Schedule(
                0.0,
                [lifted] {
                    // By the next frame the view or its component may be gone, so both are looked
                    // up again.
                    if (MapObjectView* alive = lifted.Get()) {
                        if (BuildingAnimationsComponent* component = alive->BuildingAnimationsComponent()) {
                            component->CancelEveryUpdate();
                        }
                    }
                })
            .Forget();
    }
    // Stays hidden while the popup is open; OnPurchase and OnCanceled both show it again.
    view->SetVisible(false);
    context->oldTargetPosition = view->GetTransform().Position();
    if (const ui::SpriteRenderer* sprite = view->SpriteRenderer()) {
        context->oldSpriteLocalPosition = sprite->GetTransform().LocalPosition();
    }
    // Null entries are dropped. If no price remains, the search after Ok finds nothing to pay with
    // and the split is cancelled.
    for (const auto& price : m_buildingSplittableConfig->SplitPrices) {
        if (price != nullptr) {
            context->prices.push_back(*price);
        }
    }
    // Both are set before Purchase. The outcome handlers clear them, so setting them afterwards
    // would leave the split pending if the popup answered at once.
    m_didInitiateSplit = true;
    m_context = context;
    Purchase(context);
}

void SplitDragAndDropBehaviour::LockAndRetrieveLocations(const std::shared_ptr<IMapObject>& mapObject,
                                                         const MapObjectView& view) {
    const Vector2F dimensions = mapObject->Dimensions();
    // The search takes the model's dimensions cut to whole cells, whereas the locks take
    // m_lockedSize, because UnlockCell will use that size too.
    const engine::Vector2Int size{static_cast<int>(dimensions.X), static_cast<int>(dimensions.Y)};
    const BusinessSectorsTypes sector = static_cast<BusinessSectorsTypes>(mapObject->SectorId().Value());
    const SearchData searchData = jMapObjectPlacementService->GetSearchData(sector, size);
    // Where the searches start when the camera names no ground cell under its centre.
    const engine::Vector2Int start = view.GridPosition();
    // Each found cell is locked with the building's size, as the own cell was: the next search
    // passes it over.
    for (const engine::Vector2Int cell : jMapObjectPlacementService->LockConstructableCameraPositions(
             start, searchData, kNumberOfItemsToSplitInto, m_lockedSize)) {
        // Fewer cells than asked for may come back; that is not checked here but by the count in
        // ChooseCells.
        m_lockedCoordinates.push_back(cell);
    }
}

// Picks the cells for the new buildings. If N are needed, N-1 cells give an empty list, N come
// back as they are, and N+1 lose the one farthest from the drop.
std::vector<engine::Vector2Int> SplitDragAndDropBehaviour::ChooseCells(
    const std::vector<engine::Vector2Int>& cells, engine::Vector2Int dropCell) {
    if (cells.size() < static_cast<std::size_t>(kNumberOfItemsToSplitInto)) {
        return {};
    }
    std::vector<engine::Vector2Int> ordered = cells;
    // The sort is stable, so at equal distance the earlier cell stays ahead. For a drop at (5,5),
    // the cells (5,6), (8,9) and (4,5) lie 1, 5 and 1 away and become (5,6), (4,5), (8,9).
    std::stable_sort(ordered.begin(), ordered.end(), [dropCell](engine::Vector2Int a, engine::Vector2Int b) {
        return SplitDistance(a, dropCell) < SplitDistance(b, dropCell);
    });
    // With no cell to spare, the original order is returned, not the sorted one, so the own cell
    // stays first. This order also goes to the server.
    if (cells.size() == static_cast<std::size_t>(kNumberOfItemsToSplitInto)) {
        return cells;
    }
    ordered.resize(static_cast<std::size_t>(kNumberOfItemsToSplitInto));
    return ordered;
}

// The comparison is strict, so the first of equally near cells wins: for a drop at (4,4), the
// cells (4,6), (5,4) and (4,3) give (5,4). An empty list gives back the drop cell.
engine::Vector2Int SplitDragAndDropBehaviour::NearestCell(const std::vector<engine::Vector2Int>& cells,
                                                          engine::Vector2Int dropCell) {
    if (cells.empty()) {
        return dropCell;
    }
    engine::Vector2Int nearest = cells.front();
    for (const engine::Vector2Int cell : cells) {
        if (SplitDistance(cell, dropCell) < SplitDistance(nearest, dropCell)) {
            nearest = cell;
        }
    }
    return nearest;
}

// --- The price -----------------------------------------------------------------------------------

void SplitDragAndDropBehaviour::Purchase(const std::shared_ptr<SplitContext>& context) {
    auto settings = std::make_shared<SplitConfirmPopupSettings>(context->prices);
    // The callback owns the context, so the drop's data lasts as long as the popup, even if the
    // drag has ended by then.
    jPopupManager->ShowForResult(std::move(settings),
                                 [this, alive = std::weak_ptr<bool>(m_alive), context](PopupResult result) {
                                     // Has to come first, since everything after it uses the
                                     // behaviour.
                                     if (alive.expired()) {
                                         return;
                                     }
                                     if (result != PopupResult::Ok) {
                                         OnCanceled(context);
                                         return;
                                     }
                                     // The popup closes with Ok when one entry is affordable: the split is
                                     // made once, paying the first entry the wallet holds.
                                     IPlayerResources& resources = jPlayerProfile->PlayerResources();
                                     // The order of the list decides: if the wallet lacks the
                                     // first price but covers the second, the second is paid and
                                     // the rest are not looked at.
                                     for (const WorthData& price : context->prices) {
                                         if (resources.IsEnoughForBuy(&price, false, {})) {
                                             OnPurchase(context, &price);
                                             return;
                                         }
                                     }
                                     // Reached when the wallet covers none of the prices after Ok;
                                     // nothing has been paid, so the building simply goes back.
                                     OnCanceled(context);
                                 });
}

// Carries out the split without waiting for the server: the old building leaves the map and the
// price is taken before the request goes out. The new buildings appear later, through OnResult.
void SplitDragAndDropBehaviour::OnPurchase(const std::shared_ptr<SplitContext>& context,
                                           const WorthData* price) {
    const std::shared_ptr<IMapObject>& model = context->mapObjectToSplit;
    jSignalOnSplitObject->Dispatch(model);
    m_didInitiateSplit = false;
    MapObjectView* view = context->buildingToSplit.Get();
    if (view != nullptr) {
        view->SetVisible(true);
        // The effect reads the view's position and size, so it is spawned before the building is
        // taken off the map.
        SpawnVfx("merge", view);
        if (context->hasAnimations) {
            if (BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent()) {
                // The building will not land any more, so listeners waiting for its landing are
                // told here. OnDrop has already disconnected this behaviour's own listener for the
                // lift.
                animations->OnLandingFinished.Dispatch();
            }
        }
    }
    // The cells locked for the lift go now: the server places the new buildings.
    ReleaseLockedCells();
    if (ICityMap* map = jGameManager->GetMap(context->sectorId)) {
        map->RemoveMapObject(model);
    }
    // The amount is taken from the wallet and reported to analytics under the building's type ID.
    if (price != nullptr) {
        jPlayerProfile->PlayerResources().RemoveCurrencyOrProduct(price);
        jQueltAnalytics->OnPlayerCurrenciesDecrease(Price(*price), CurrenciesSpendingPlace::SplitBuilding,
                                                    std::to_string(model->ObjectTypeID().Value()));
    }
    // The answer may come after a resend of a failed request: it still belongs to this drop.
    jServerCommunicator->SplitMapBuilding(
        model->MapID().Value(), CellOf(model->MapPosition()), model->SectorId().Value(),
        context->lockedCoordinates,
        [this, alive = std::weak_ptr<bool>(m_alive), context](std::vector<MapBuildingResponse> responses) {
            if (!alive.expired()) {
                OnResult(context, std::move(responses));
            }
        });
    // Clears the pending mark only if it belongs to this drop. It goes before the signal below, so
    // an OnEnd run by that signal finds no split pending; OnCanceled uses the reverse order.
    if (m_context == context) {
        m_context.reset();
    }
    jSignalDeactivateSplitService->Dispatch();
}

// Shows the building again and lands it on the reserved cell nearest to the drop, which need not
// be the cell it came from. Nothing is paid.
void SplitDragAndDropBehaviour::OnCanceled(const std::shared_ptr<SplitContext>& context) {
    m_didInitiateSplit = false;
    MapObjectView* view = context->buildingToSplit.Get();
    if (view != nullptr) {
        view->SetVisible(true);
    }
    const std::shared_ptr<IMapObject>& model = context->mapObjectToSplit;
    const engine::Vector2Int oldCell = CellOf(model->MapPosition());
    // Still pending while the service ends the drops: the kept cells wait for the landing.
    jSignalDeactivateSplitService->Dispatch();
    if (m_context == context) {
        m_context.reset();
    }
    // OnDrop goes on only with a filled list, so this is one of the reserved cells.
    const engine::Vector2Int nearest = NearestCell(context->lockedCoordinates, context->thisPoint);
    BuildingAnimationsComponent* animations =
        view != nullptr && context->hasAnimations ? view->BuildingAnimationsComponent() : nullptr;
    if (animations == nullptr) {
        // Without its landing the building only shows again where it stands; the cells go now.
        ReleaseLockedCells();
        return;
    }
    // The cells go when the building has landed.
    m_landingFinished = animations->OnLandingFinished.AddOnce([this] { ReleaseLockedCells(); });
    // The building returns to its own cell, so it lands without a target and the map needs no
    // move.
    if (nearest == oldCell) {
        animations->IdleToLanding(context->oldTargetPosition, context->oldSpriteLocalPosition, false, true,
                                  std::nullopt, std::nullopt);
        return;
    }
    CityMapView* mapView = context->thisMapView.Get();
    animations->Offset(std::nullopt);
    std::optional<engine::Vector3> target;
    if (mapView != nullptr) {
        // The target lies a quarter of the way from this cell's position to that of its diagonal
        // neighbour: with (0,0,0) and (4,0,4) it is (1,0,1). Without a map view no target is
        // passed.
        const engine::Vector3 w0 = mapView->ConvertToWorldPos(nearest);
        const engine::Vector3 w1 = mapView->ConvertToWorldPos(nearest + engine::Vector2Int{1, 1});
        target = w0 + (w1 - w0) * 0.25f;
    }
    animations->IdleToLanding(context->oldTargetPosition, context->oldSpriteLocalPosition, false, true,
                              target, std::nullopt);
    // The signal moves the view and the call below moves the model in the city map; both take the
    // same cell, so the two stay in agreement.
    jSignalMoveMapObjectView->Dispatch(nearest, model, nullptr);
    if (ICityMap* map = jGameManager->GetMap(context->sectorId)) {
        map->MoveMapObject(oldCell, nearest, model, false);
    }
}

// --- The answer ----------------------------------------------------------------------------------

void SplitDragAndDropBehaviour::OnResult(const std::shared_ptr<SplitContext>& context,
                                         std::vector<MapBuildingResponse> responses) {
    // Responses without a building are left out, so fewer buildings than requested may be added.
    std::vector<std::shared_ptr<IMapObject>> records;
    for (const MapBuildingResponse& response : responses) {
        if (response.Building != nullptr) {
            records.push_back(response.Building);
        }
    }
    const std::optional<std::vector<std::shared_ptr<IMapBuilding>>> created =
        jBuildingShopService->AddMapObjects(records, context->sectorId, {}, false);
    // If nothing was added there is nothing to animate; the old building has already left the map.
    if (created.has_value() && !created->empty()) {
        AnimateBuildingsFlyingBack(context, *created);
    }
}

void SplitDragAndDropBehaviour::AnimateBuildingsFlyingBack(
    const std::shared_ptr<SplitContext>& context,
    const std::vector<std::shared_ptr<IMapBuilding>>& buildings) {
    const engine::Vector3 from = context->initialPosition;
    std::vector<engine::ObjectRef<MapObjectView>> views;
    for (const std::shared_ptr<IMapBuilding>& building : buildings) {
        // A building without a view is on the map all the same; it just takes no part in the
        // flight.
        MapObjectView* view = jGameManager->GetMapObjectView(building);
        if (view == nullptr) {
            continue;
        }
        // Hidden until the next frame, so it is not seen at its resting place before the flight
        // has moved it to the start.
        view->SetVisible(false);
        // The flight is an offset from the view's resting place (where the map sorts it), shrinking
        // to nothing: a depth sort meanwhile does not cut it short, and it ends at rest.
        view->SortObject();
        const engine::Vector3 offset = from - view->GetTransform().Position();
        // Proportional to the distance, so a building that lands farther away flies longer, at the
        // same average speed.
        const double duration = static_cast<double>(offset.Magnitude() * kFlySecondsPerUnit);
        const engine::ObjectRef<MapObjectView> flying(view);
        // SortObject has to bring the view back to rest before each step; otherwise the offsets
        // would add up. From x = 10 to a rest at x = 4 the offset is 6: share 0 gives 10, share
        // 0.5 gives 7 and share 1 gives 4.
        const auto place = [flying, offset](float share) {
            if (MapObjectView* alive = flying.Get()) {
                alive->SortObject();
                alive->GetTransform().SetPosition(alive->GetTransform().Position() + offset * (1.0f - share));
            }
        };
        // Puts the view at the start at once, without waiting for the tween's first step.
        place(0.0f);
        jTweener->To([] { return 0.0f; }, place, 1.0f, duration)
            .SetEase(tween::Ease::OutCubic)
            .SetLink(*view)
            .OnComplete([this, alive = std::weak_ptr<bool>(m_alive), flying] {
                // SpawnVfx uses the behaviour's services, hence the test; a view that is gone
                // arrives as null and is ignored there.
                if (!alive.expired()) {
                    SpawnVfx("land", flying.Get());
                }
            });
        views.push_back(flying);
    }
    // All new buildings appear together one frame later. The callback holds just references to the
    // views, so it needs no test of the behaviour.
    rx::FrameScheduler(*jFrameHooks)
        .Schedule(0.0,
                  [views] {
                      for (const auto& view : views) {
                          if (MapObjectView* alive = view.Get()) {
                              alive->SetVisible(true);
                          }
                      }
                  })
        .Forget();
}

// --- Effects and the preview ---------------------------------------------------------------------

void SplitDragAndDropBehaviour::SpawnVfx(const char* kind, MapObjectView* view) const {
    if (view == nullptr) {
        return;
    }
    const engine::Vector2Int size = view->GridDimensions();
    const float s = jCityMapSettings->GridCellScale();
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    const Vector3F o = jCityMapSettings->BuildingViewOffset();
    // Moves from the view's position towards the middle of its footprint, less the share given by
    // the view offset: with scale 1, width 2 and an X offset of 0.5, x grows by 1 - 0.5 = 0.5.
    const engine::Vector3 position =
        view->GetTransform().Position() +
        engine::Vector3{s * w * 0.5f - s * w * o.X * 0.5f, 0.0f, s * h * 0.5f - s * h * o.Z * 0.5f};
    // The longer side picks the effect: a 2 by 3 building that lands uses "buildings/land3".
    jVfxManager->Spawn(std::string("buildings/") + kind + std::to_string(std::max(size.x, size.y)),
                       MapObjectGeometry::PlaceObjectInDepth(position, 1.0f, 0.0f));
}

// Stops the preview and forgets the splitter, so calling it again does nothing. Locked cells and a
// pending split are left alone.
void SplitDragAndDropBehaviour::Skip() {
    MapObjectView* splitter = m_splitterView.Get();
    if (splitter != nullptr) {
        if (SplitterComponent* component = splitter->GetCachedComponent<SplitterComponent>()) {
            component->StopSplitPreviewAnimation();
        }
    }
    m_splitterView.Reset();
}

void SplitDragAndDropBehaviour::OnEnd() {
    Skip();
    // A lift that ends with no split pending holds no cell any more (its building lands or was
    // refused).
    if (m_context == nullptr) {
        ReleaseLockedCells();
    }
    // Can be dropped even while the popup is open, because the context has its own copy of the
    // prices.
    m_buildingSplittableConfig.reset();
    m_expectedSplitterBuilding.Reset();
}

}  // namespace fd
