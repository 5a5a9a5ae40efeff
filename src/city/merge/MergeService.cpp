/*
 * Lets a building lifted in build mode merge with its identical twins on the same sector map.
 * ExecuteMergeService decides whether the selected building may merge and records it;
 * InitMergeService then gathers the twins, indexes the cells they cover in m_equalsObjectsList,
 * highlights them and connects the listeners for the drag. While the drag goes on,
 * ChangeInfoViewState previews the gains; a touch release goes through TryToMerge, which looks for
 * a twin in that cell index and passes both models to TryPerformMerge. Confirm, cancel or close
 * ends in DisableMergeService, which needs the cell index still filled to take the highlights off.
 */
#include "city/merge/MergeService.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "city/map/BuildingConstructor.h"
#include "city/merge/MergeStateInfo.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/MapObjectRecords.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/IBuildConfirmPanelModel.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/addressables/IAddressables.h"
#include "platform/assets/Asset.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"

namespace fd {

namespace {

// Translation key of the hint shown when the lifted building still holds unclaimed rewards.
constexpr const char* kClaimBeforeMergeKey = "UICommon/CLAIM_BEFORE_MERGE";

// Straight-line distance between two cells: (0,0) to (1,0) gives 1, (0,0) to (1,1) about 1.41.
float CellDistance(engine::Vector2Int a, engine::Vector2Int b) {
    const auto dx = static_cast<float>(a.x - b.x);
    const auto dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

const IMapBuilding* AsBuilding(const std::shared_ptr<IMapObject>& object) {
    return engine::CachedDynamicCast<const IMapBuilding>(object.get());
}

// An object that is not an IMergeable counts as having no merge in progress.
bool MergeInProgress(const IMapObject* object) {
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(object);
    return mergeable != nullptr && mergeable->IsMergeInProgress();
}

}  // namespace

MergeService::MergeService() = default;
MergeService::~MergeService() = default;

void MergeService::Inject(ioc::Injector& in) {
    in(
        jGameManager)(jBuildingConstructor)(jConstructionController)(jMapObjectsData)(jBuildSettings)(jPlayerProfile)(jServerCommunicator)(jBuildConfirmPanelModel)(jSignalOnReleaseTouch)(jSignalMergeBuilding)(jSignalMoveMapObjectView)(jSignalOnMovedMapObjectOnServer)(jSignalOnConstructControllerChangeState)(jSignalOnMapObjectBuildFinished)(jSignalOnConfirmConstractInView)(jSignalOnCancelConstractInView)(jSignalOnCloseConstractInView)(jSetBalanceCounterInfoSignal)(jResetBalanceCountersSignal)(jSignalMergeEnded)(jSignalMergeStartedReturnMapObj)(jSignalMergeStarted)(jSignalOnMergePerform)(jSignalOnMergeCancel)(jSignalMergeCompleted)(jSignalSetActiveConstructConfirmUI)(jSignalOnActionWithCurrency)(jCurrentTutorialStepFinishSignal)(jGlobalMapObjectViewSettings)(jWorldSpaceCanvas)(jCityPopulation)(jBuildingShopService)(jPopupManager)(jQueltAnalytics)(jFrameHooks)(jAddressables)(jTranslationTable);
    // These two are optional and their pointers can stay null, so each use of the tutorial below
    // tests for null first.
    in.IfBound(jGeneralTutorial).IfBound(jTimerService);
    // Built here and not in the constructor because it needs the injected jAddressables.
    m_addressableCache = std::make_unique<LocalAddressableCache<assets::MaterialAsset>>(*jAddressables);
}

// --- Lifecycle -------------------------------------------------------------------------------

void MergeService::Init() {
    // The one listener that lives as long as the service; the others are connected when build mode
    // or a drag needs them.
    m_constructorChanged = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool on) { OnConstructorControllerChanged(on); });
}

// The listeners capture this, so they must be gone before the service is destroyed. The cache is
// tested for null because it exists only after Inject.
void MergeService::Dispose() {
    m_constructorChanged.Disconnect();
    m_buildFinished.Disconnect();
    m_movedOnServer.Disconnect();
    m_tutorialStepFinished.Disconnect();
    m_resetNextFrame.Disconnect();
    m_refreshAttentionOnce.Disconnect();
    RemoveActiveListeners();
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

IMergeStateInfo* MergeService::MergeStateInfo() const {
    // Created on first use. The const_cast is needed because the state object takes a mutable
    // service while this getter is const; the class name is qualified with fd:: because the method
    // of the same name hides it here. The lambda reads the frame time at each call instead of
    // fixing it now.
    if (m_mergeStateInfo == nullptr) {
        auto* self = const_cast<MergeService*>(this);
        m_mergeStateInfo = std::make_unique<fd::MergeStateInfo>(*self, [self] { return self->SceneTime(); });
    }
    return m_mergeStateInfo.get();
}

double MergeService::SceneTime() const {
    return jFrameHooks->Time().time;
}

void MergeService::WarnBuildings(const std::string& text) const {
    FD_LOG_WARNING(LoggingChannel::Buildings, text);
}

MapObjectView* MergeService::ViewOf(const std::shared_ptr<IMapObject>& mapObject) const {
    return mapObject != nullptr ? jGameManager->GetMapObjectView(mapObject) : nullptr;
}

// Tells whether the tutorial limits merging to one view. The out parameter is written in both
// cases: it is null when there is no tutorial or no limit.
bool MergeService::TutorialRestrictsTo(const MapObjectView*& exceptView) const {
    exceptView =
        jGeneralTutorial != nullptr ? jGeneralTutorial->IsMergeAbilityDeactivatedExceptView() : nullptr;
    return exceptView != nullptr;
}

// --- Activation ------------------------------------------------------------------------------

void MergeService::OnConstructorControllerChanged(bool isEnabledConstruct) {
    // Dropped on each change of state, so switching off, or selecting something that cannot merge,
    // leaves no build-finished listener behind.
    m_buildFinished.Disconnect();
    const std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel();
    if (engine::CachedDynamicCast<const IMergeable>(selected.get()) == nullptr || !isEnabledConstruct) {
        return;
    }
    // The moved-on-server listener stays through a switch-off, until the next switch-on.
    m_movedOnServer = jSignalOnMovedMapObjectOnServer->AddListener(
        [this](const std::shared_ptr<IMapObject>& object) { OnMergeableBuildingVerified(object); });
    // Both signals lead to the same handler, so a twin that becomes eligible during build mode, by
    // finishing its construction or by a move reaching the server, can still join the drag.
    m_buildFinished = jSignalOnMapObjectBuildFinished->AddListener(
        [this](const std::shared_ptr<IMapObject>& object) { OnMergeableBuildingVerified(object); });
}

void MergeService::ExecuteMergeService(bool isEnabledConstruct, bool allowAutoMergeInCaseNoFreeSpace) {
    // While the tutorial points at a target view the call changes nothing, not even the building
    // recorded earlier.
    if (jGeneralTutorial != nullptr && jGeneralTutorial->IsTargetObjectView() != nullptr) {
        return;
    }
    // Cleared before the checks, so a refusal further down leaves no dragged building and the
    // one-argument IsMergeable then answers false for everything.
    m_buildingToRemove = nullptr;
    m_allowAutoMergeInCaseNoFreeSpace = allowAutoMergeInCaseNoFreeSpace;
    if (!isEnabledConstruct) {
        return;
    }
    const std::shared_ptr<IMapObject> selected = jBuildingConstructor->SelectedModel();
    const auto* building = AsBuilding(selected);
    // Being blocked refuses a building only once its construction is finished; a blocked one still
    // under construction passes this test.
    if (building == nullptr || (selected->IsConstructFinished() && selected->IsBlocked())) {
        return;
    }
    const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(selected.get());
    if (mergeable == nullptr || mergeable->IsMergeInProgress()) {
        return;
    }
    m_buildingToRemoveId = selected->Id();
    // A level 0 building that takes time to construct cannot merge. One without construction time
    // is treated as level 1: it looks for level 1 twins, and the result looked up below is level
    // 2.
    if (m_buildingToRemoveId.Level == 0) {
        const auto levelZero = jMapObjectsData->GetMapObjectData<IMapBuilding>(m_buildingToRemoveId.Id,
                                                                               m_buildingToRemoveId.Level);
        if (levelZero != nullptr && levelZero->MaxConstructionTime() > 0) {
            return;
        }
        m_buildingToRemoveId = MapObjectId::Make(m_buildingToRemoveId.Id, m_buildingToRemoveId.ArtId, 1);
    }
    // No data for the next level means there is nothing to merge into, as at the top level.
    // Products kept for an upgrade, a running upgrade or an unfinished construction also refuse
    // the merge.
    const auto next = jMapObjectsData->GetMapObjectData<IMapBuilding>(m_buildingToRemoveId.Id,
                                                                      m_buildingToRemoveId.Level + 1);
    if (next == nullptr || building->HaveProductsForUpgrade() || selected->IsUpgradingNow() ||
        !selected->IsConstructed()) {
        return;
    }
    if (!next->Discoverable()) {
        return;
    }
    // Recorded only after every check has passed, since a non-null m_buildingToRemove is what
    // IsMergeable and the preview take as the building being dragged.
    m_buildingToRemove = selected;
    // Where the building stood when lifted: the drag moves its model's position along with it.
    m_liftedFrom = selected->MapPosition();
    InitMergeService();
}

void MergeService::InitMergeService() {
    // The objects are copied into a list of shared pointers, which keeps them alive while the
    // candidates are worked out. Without a map, or without objects of this type, the list stays
    // empty.
    std::vector<std::shared_ptr<IMapObject>> sameKind;
    if (ICityMap* map = jGameManager->GetMap(m_buildingToRemove->SectorId())) {
        if (const auto* found = map->FindAllMapObjects(m_buildingToRemove->MapObjectType())) {
            sameKind.assign(found->begin(), found->end());
        }
    }
    // Relies on m_buildingToRemove and m_buildingToRemoveId being set already, because the filter
    // compares each object with them.
    const std::vector<MapObjectView*> candidates = CollectMergeableViews(sameKind);
    // Kept apart from the cell index so that DisableMergeService can reach each view once to
    // switch its animation listeners off.
    m_mergeableViews.assign(candidates.begin(), candidates.end());
    m_equalsObjectsList.clear();
    for (MapObjectView* view : candidates) {
        AddMapObjectPosition(*view);
    }
    MapObjectView* dragged = ViewOf(m_buildingToRemove);
    if (dragged == nullptr) {
        return;
    }
    // Rewards must be claimed first: the player gets a hint at the building, and the method stops
    // before anything is highlighted or any drag listener is connected.
    if (m_buildingToRemove->HasUnclaimedRewards()) {
        const engine::Vector3 at = dragged->WorldPosition();
        jWorldSpaceCanvas->ShowHint(Vector3F(at.x, at.y, at.z),
                                    LocalizationUtils::LocalizeL2(*jTranslationTable, kClaimBeforeMergeKey),
                                    TypeHintText::Default);
        return;
    }
    if (IBuildingAttentionComponent* attention = dragged->AttentionComponent()) {
        attention->SetViewVisible(false);
    }
    // Must follow the filling of the cell index, because switching on walks those cells to
    // highlight the twins.
    IsMergeServiceActive(true);
    AssignClosestMergeable(candidates, *dragged);
    // Each twin's animations learn of the dragged view and of all the candidates, then start
    // listening; DisableMergeService switches the listening off again.
    for (MapObjectView* view : candidates) {
        if (BuildingAnimationsComponent* animations = view->BuildingAnimationsComponent()) {
            animations->OnMergeStarted(dragged, candidates);
            animations->AddMergeListeners(true);
        }
    }
    // TryToMerge turns a release away while this flag is set, so it is cleared as the drag starts.
    if (jGeneralTutorial != nullptr) {
        jGeneralTutorial->IsMergeAbilityDeactivated(false);
    }
    m_mergeBuilding =
        jSignalMergeBuilding->AddListener([this](const std::shared_ptr<IMapObject>& object, bool change) {
            ChangeInfoViewState(object, change);
        });
    // A move always asks for a new preview, whereas the merge-building signal above passes on its
    // own flag.
    m_moveView = jSignalMoveMapObjectView->AddListener(
        [this](engine::Vector2Int, const std::shared_ptr<IMapObject>& object, const std::function<void()>&) {
            ChangeInfoViewState(object, true);
        });
    OnDragBegin();
    // Confirm, cancel and close all end the service the same way, whether or not a merge took
    // place.
    m_confirm = jSignalOnConfirmConstractInView->AddListener([this] { DisableMergeService(); });
    m_cancel = jSignalOnCancelConstractInView->AddListener([this] { DisableMergeService(); });
    m_close = jSignalOnCloseConstractInView->AddListener([this] { DisableMergeService(); });
}

std::vector<MapObjectView*> MergeService::CollectMergeableViews(
    const std::vector<std::shared_ptr<IMapObject>>& list) const {
    // When the tutorial allows a single view and its model is in the list, that view is returned
    // without the usual checks. When it is not in the list, the filter below rejects every object,
    // because IsMergeable applies the same limit, and the result is empty.
    const MapObjectView* only = nullptr;
    if (TutorialRestrictsTo(only)) {
        const auto model = only->MapObjectModel();
        for (const auto& object : list) {
            if (object != nullptr && object == model) {
                return {const_cast<MapObjectView*>(only)};
            }
        }
    }
    std::vector<MapObjectView*> views;
    for (const auto& object : list) {
        // Twins with unclaimed rewards or a block are left out here, because IsMergeable does not
        // test for either.
        if (object == nullptr || !IsMergeable(object) || object->HasUnclaimedRewards() ||
            object->IsBlocked()) {
            continue;
        }
        if (MapObjectView* view = ViewOf(object)) {
            views.push_back(view);
        }
    }
    return views;
}

// Enters the view under every cell of its footprint, so a lookup by cell finds it wherever the
// dragged building overlaps it. A model at (4,7) with size 2 by 3 fills x 4 to 5 and y 7 to 9, six
// entries. A cell already in the index is overwritten.
void MergeService::AddMapObjectPosition(MapObjectView& view) {
    const auto model = view.MapObjectModel();
    if (model == nullptr) {
        return;
    }
    const Vector2F position = model->MapPosition();
    const Vector2F size = model->Dimensions();
    const auto x0 = static_cast<int>(position.X);
    const auto y0 = static_cast<int>(position.Y);
    const auto w = static_cast<int>(size.X);
    const auto h = static_cast<int>(size.Y);
    for (int x = x0; x <= x0 + w - 1; ++x) {
        for (int y = y0; y <= y0 + h - 1; ++y) {
            m_equalsObjectsList[{x, y}] = engine::ObjectRef<MapObjectView>(&view);
        }
    }
}

void MergeService::AssignClosestMergeable(const std::vector<MapObjectView*>& candidates,
                                          const MapObjectView& dragged) {
    MapObjectView* closest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (MapObjectView* candidate : candidates) {
        const float distance = CellDistance(candidate->GridPosition(), dragged.GridPosition());
        // The strict comparison keeps the earlier candidate on a tie. With no candidates the
        // closest one is set to null.
        if (distance < best) {
            best = distance;
            closest = candidate;
        }
    }
    MergeStateInfo()->SetClosestMergeable(closest);
}

void MergeService::IsMergeServiceActive(bool value) {
    // Set before the refresh, because SetAttention reads this flag to choose between adding and
    // removing the highlight.
    m_isMergeServiceActive = value;
    UpdateAttentionForMergeableObjects();
}

void MergeService::UpdateAttentionForMergeableObjects() {
    // A view is refreshed once for each of its cells.
    for (const auto& [cell, view] : m_equalsObjectsList) {
        // The index holds references that read as null once the view is gone; such a cell is
        // logged and the others are still refreshed.
        if (view.Get() == nullptr) {
            engine::Log::Error("Can not set attention for object at (" + std::to_string(cell.first) + ", " +
                               std::to_string(cell.second) + "). Map Object View is Null");
            continue;
        }
        SetAttention(view.Get());
    }
}

void MergeService::SetAttention(MapObjectView* view) {
    if (view == nullptr) {
        engine::Log::Error("Can not set attention. Map Object View is Null");
        return;
    }
    auto* highlight = view->FindComponent<ColorHighlightComponent>();
    if (highlight == nullptr) {
        engine::Log::Error("Can not set attention. HighlightComponent is Null");
        return;
    }
    // With the service off the same call removes the highlight, which is how DisableMergeService
    // cleans up.
    if (!m_isMergeServiceActive) {
        highlight->RemoveHighlighting();
        return;
    }
    const addressables::AssetReference& reference = jGlobalMapObjectViewSettings->MergeableBuildingMaterial();
    // Without a configured material, or when loading gives none, the component keeps the material
    // it has and is highlighted with that.
    if (!reference.AssetGuid().empty()) {
        if (const auto material = m_addressableCache->LoadAsset(&reference)) {
            highlight->HighlightMaterial = material->Material();
        }
    }
    highlight->SetHighlighting(false);
}

void MergeService::OnMergeableBuildingVerified(const std::shared_ptr<IMapObject>& mapObject) {
    if (engine::CachedDynamicCast<const IMergeable>(mapObject.get()) == nullptr || !IsMergeable(mapObject)) {
        return;
    }
    // During a running merge the newcomer is only added to the cells and highlighted, unless it is
    // already there. With the service off but a dragged building recorded, for example after the
    // unclaimed rewards hint, the whole start is tried again.
    if (m_isMergeServiceActive) {
        MapObjectView* view = ViewOf(mapObject);
        if (view == nullptr || ObjectContainsInList(view)) {
            return;
        }
        AddMapObjectPosition(*view);
        SetAttention(view);
    } else {
        ExecuteMergeService(true, true);
    }
    // ExecuteMergeService may have cleared the dragged building, so its view is looked up afresh;
    // without one nothing is placed. Otherwise the controller is given the cell where the view
    // already stands.
    if (const MapObjectView* dragged = ViewOf(m_buildingToRemove)) {
        jConstructionController->PlaceMapObject(dragged->GridPosition());
    }
}

bool MergeService::ObjectContainsInList(const std::shared_ptr<IMapObject>& mapObject) const {
    return ObjectContainsInList(ViewOf(mapObject));
}

bool MergeService::ObjectContainsInList(const MapObjectView* view) const {
    // A null view must be refused here: a cell whose view is gone also reads as null and would
    // match it.
    if (view == nullptr) {
        return false;
    }
    for (const auto& [cell, candidate] : m_equalsObjectsList) {
        if (candidate.Get() == view) {
            return true;
        }
    }
    return false;
}

bool MergeService::CheckGridPositionInList(engine::Vector2Int gridPosition,
                                           engine::Vector2Int gridSize) const {
    // Tells whether a rectangle covers a cell of a living twin. At (3,5) with size 2 by 2 it
    // covers x 3 to 4 and y 5 to 6: an entry at (4,6) is a hit, one at (4,7) is passed over, and
    // one at (5,5) ends the loop. A negative position is never a hit.
    if (gridPosition.x < 0 || gridPosition.y < 0 || m_equalsObjectsList.empty()) {
        return false;
    }
    // The cells are ordered by x, then y: only those from the rectangle's first column on are read.
    for (auto it = m_equalsObjectsList.lower_bound({gridPosition.x, std::numeric_limits<int>::min()});
         it != m_equalsObjectsList.end() && it->first.first < gridPosition.x + gridSize.x; ++it) {
        const auto [cx, cy] = it->first;
        if (cy >= gridPosition.y && cy < gridPosition.y + gridSize.y && it->second.Get() != nullptr) {
            return true;
        }
    }
    return false;
}

void MergeService::OnDragBegin() {
    // TryToMerge drops this connection when it goes ahead, so each connection gives one merge
    // attempt.
    m_release = jSignalOnReleaseTouch->AddListener([this] { TryToMerge(); });
}

bool MergeService::IsMergeable(const std::shared_ptr<IMapObject>& buildingToUpgrade) const {
    // Checks an object against the building being dragged. It needs the state recorded by
    // ExecuteMergeService and answers false when nothing is dragged or when the object is the
    // dragged building itself.
    const std::shared_ptr<IMapObject>& dragged = m_buildingToRemove;
    if (buildingToUpgrade == nullptr || dragged == nullptr || buildingToUpgrade == dragged) {
        return false;
    }
    if (!buildingToUpgrade->IsVerificated() || buildingToUpgrade->IsUpgradingNow()) {
        return false;
    }
    if (MergeInProgress(buildingToUpgrade.get()) || MergeInProgress(dragged.get())) {
        return false;
    }
    const auto* target = AsBuilding(buildingToUpgrade);
    const auto* source = AsBuilding(dragged);
    if (target == nullptr || target->HaveProductsForUpgrade() || source == nullptr ||
        source->HaveProductsForUpgrade() || dragged->IsUpgradingNow()) {
        return false;
    }
    // Compared with the recorded id and not the dragged model's own, because a level 0 building
    // may have been recorded as level 1. Differing map ids make sure these are two separate
    // objects on the map.
    if (!(buildingToUpgrade->Id() == m_buildingToRemoveId) ||
        buildingToUpgrade->MapID() == dragged->MapID() || !buildingToUpgrade->IsConstructed()) {
        return false;
    }
    // A consumer that is constructing, has something ready to pick up or is still playing its
    // pick-up animation cannot be a target.
    if (const auto* consumer = engine::CachedDynamicCast<const IMergeConsumer>(buildingToUpgrade.get())) {
        if (consumer->IsConstructionInProgress() || consumer->ReadyToPickUp() ||
            consumer->IsWaitingForPickUpAnimationEnd()) {
            return false;
        }
    }
    const MapObjectView* only = nullptr;
    return !TutorialRestrictsTo(only) || only->MapObjectModel() == buildingToUpgrade;
}

bool MergeService::CanBeMergeTarget(const std::shared_ptr<IMapObject>& buildingToUpgrade) const {
    // The road condition applies only to objects that are IMergeable; others go straight on to the
    // building checks.
    if (const auto* mergeable = engine::CachedDynamicCast<const IMergeable>(buildingToUpgrade.get());
        mergeable != nullptr && !mergeable->CanBeMergedDependsOnConnectToRoad()) {
        return false;
    }
    if (buildingToUpgrade == nullptr) {
        return false;
    }
    const auto* target = AsBuilding(buildingToUpgrade);
    return target != nullptr && buildingToUpgrade->IsVerificated() && !buildingToUpgrade->IsUpgradingNow() &&
           !target->HaveProductsForUpgrade() && buildingToUpgrade->IsConstructed();
}

bool MergeService::IsMergeable(const std::shared_ptr<IMapObject>& buildingToUpgrade,
                               const std::shared_ptr<IMapObject>& buildingToRemove) const {
    // Works from its two arguments alone and does not read the current drag. The levels are
    // compared as they are, so level 0 is not taken for level 1 here, and the tutorial limit, the
    // consumer state and a merge in progress are not looked at.
    if (!CanBeMergeTarget(buildingToUpgrade) || buildingToRemove == nullptr ||
        buildingToUpgrade->Level() != buildingToRemove->Level() ||
        !(buildingToUpgrade->Id() == buildingToRemove->Id())) {
        return false;
    }
    const auto* source = AsBuilding(buildingToRemove);
    if (source == nullptr || buildingToUpgrade == buildingToRemove || source->HaveProductsForUpgrade() ||
        buildingToRemove->IsUpgradingNow()) {
        return false;
    }
    return buildingToUpgrade->MapID() != buildingToRemove->MapID();
}

// --- Preview ---------------------------------------------------------------------------------

void MergeService::ChangeInfoViewState(const std::shared_ptr<IMapObject>& mapObject, bool changeInfoState) {
    // An object at level 0 leaves the counters as they are.
    if (mapObject != nullptr && mapObject->Level() == 0) {
        return;
    }
    const MapObjectView* dragged = ViewOf(m_buildingToRemove);
    // The preview holds only while the dragged footprint touches a twin; elsewhere the counters
    // are reset. Past this block m_buildingToRemove cannot be null, since a view was found for it.
    if (dragged == nullptr || !CheckGridPositionInList(dragged->GridPosition(), dragged->GridDimensions())) {
        if (m_buildingToRemove != nullptr) {
            const int id = m_buildingToRemove->MapID().Value();
            // The two flags are opposites: map id 5 sends true and false, map id 0 sends false and
            // true.
            jResetBalanceCountersSignal->Dispatch(id >= 1, id < 1);
        }
        return;
    }
    if (!changeInfoState || mapObject == nullptr ||
        engine::CachedDynamicCast<const ICropBuilding>(mapObject.get()) != nullptr) {
        return;
    }
    const bool dwelling =
        engine::CachedDynamicCast<const IDwellingHouseMapObject>(mapObject.get()) != nullptr;
    // Only dwellings, decorations and debris get a preview; crop buildings were turned away above.
    if (!dwelling && engine::CachedDynamicCast<const IDecorationMapObject>(mapObject.get()) == nullptr &&
        engine::CachedDynamicCast<const IDebrisBuilding>(mapObject.get()) == nullptr) {
        return;
    }
    const auto next = jMapObjectsData->GetNextBuildingLevelData<IMapBuilding>(*mapObject);
    const auto current = jMapObjectsData->GetMapObjectData<IMapBuilding>(*mapObject, mapObject->Level());
    int population = 0;
    if (dwelling) {
        const auto* nextPopulation = engine::CachedDynamicCast<const IPopulationProvider>(next.get());
        const auto* ownPopulation = engine::CachedDynamicCast<const IPopulationProvider>(mapObject.get());
        // A merge uses up two buildings, so the population of both is taken off. If the next level
        // holds 30 and the current one 12, the gain shown is 30 - 2 * 12 = 6. When the recorded
        // level is not above 0, nothing is taken off and 30 is shown.
        const int k = m_buildingToRemoveId.Level > 0 ? 2 : 0;
        population = (nextPopulation != nullptr ? nextPopulation->MaxPopulation() : 0) -
                     k * (ownPopulation != nullptr ? ownPopulation->MaxPopulation() : 0);
    }
    Price price;
    if (next != nullptr) {
        price = price + next->CostPrice();
    }
    // Gives the value of the last entry of that type, or 0 when the data, its list or the type is
    // absent.
    const auto lastOf = [](const std::shared_ptr<IMapBuilding>& entry, ExperienceType type) {
        int value = 0;
        const auto list = entry != nullptr ? entry->ExperienceSource() : nullptr;
        if (list != nullptr) {
            for (const ExperienceData& data : *list) {
                if (data.SourceId == type) {
                    value = data.Value;
                }
            }
        }
        return value;
    };
    int experience = 0;
    if (next != nullptr && next->ExperienceSource() != nullptr) {
        const int merging = lastOf(next, ExperienceType::Merging);
        const int placing = lastOf(current, ExperienceType::Placing);
        // A dragged building that is not yet finished also brings its placing experience. With 10
        // for merging and 4 for placing, a finished one shows 10 and an unfinished one 14.
        experience = m_buildingToRemove->IsConstructFinished() ? merging : merging + placing;
    }
    const int workers = mapObject->IsNeedWorker() ? -1 : 0;
    jSetBalanceCounterInfoSignal->Dispatch(CounterBuildingInfo(population, experience, price, workers, true));
}

// --- Release ---------------------------------------------------------------------------------

void MergeService::TryToMerge() {
    // Returns before the listener is dropped, so a later release in the same drag can try again
    // once the tutorial allows merging.
    if (jGeneralTutorial != nullptr && jGeneralTutorial->IsMergeAbilityDeactivated()) {
        WarnBuildings("[MergeService] Can not try to merge: Merge ability deactivated!");
        return;
    }
    m_release.Disconnect();
    MapObjectView* selected = jConstructionController->SelectedObjectView();
    if (selected == nullptr) {
        WarnBuildings("[MergeService] Can not try to merge: Selected Object View is Null!");
        return;
    }
    // When no twin is found, m_buildingToUpgrade keeps the value it had; TryPerformMerge is called
    // in both cases.
    if (MapObjectView* target = FindTargetUnder(*selected)) {
        m_buildingToUpgrade = target->MapObjectModel();
    }
    TryPerformMerge(m_buildingToUpgrade, m_buildingToRemove);
}

MapObjectView* MergeService::FindTargetUnder(const MapObjectView& selected) const {
    if (m_equalsObjectsList.empty()) {
        return nullptr;
    }
    const engine::Vector2Int at = selected.GridPosition();
    const engine::Vector2Int size = selected.GridDimensions();
    // The first indexed cell under the footprint decides, scanning column by column; when several
    // twins are overlapped, the one met first is taken.
    for (int x = at.x; x <= at.x + size.x - 1; ++x) {
        for (int y = at.y; y <= at.y + size.y - 1; ++y) {
            if (const auto found = m_equalsObjectsList.find({x, y}); found != m_equalsObjectsList.end()) {
                return found->second.Get();
            }
        }
    }
    // The merge helper: a release beside a twin still merges with it.
    const bool tutorial = jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive();
    // The helper applies only when the settings enable it, no general tutorial is active and the
    // dragged building is already finished, so a new building must be dropped right on its twin.
    if (!jBuildSettings->EnableMergeHelper() || tutorial || m_buildingToRemove == nullptr ||
        !m_buildingToRemove->IsConstructFinished()) {
        return nullptr;
    }
    MapObjectView* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const auto& [cell, view] : m_equalsObjectsList) {
        MapObjectView* candidate = view.Get();
        if (candidate == nullptr) {
            continue;
        }
        // Squared whole numbers give the same order as real distances without rounding. On a tie
        // the twin met first in cell order stays.
        const long long dx = candidate->GridPosition().x - at.x;
        const long long dy = candidate->GridPosition().y - at.y;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = candidate;
        }
    }
    // Measured between the grid positions, not the edges: an offset of (1,0) passes, while (1,1)
    // is about 1.41 away and does not.
    if (nearest == nullptr || CellDistance(nearest->GridPosition(), at) > 1.0f) {
        return nullptr;
    }
    const auto model = nearest->MapObjectModel();
    if (model == nullptr) {
        return nullptr;
    }
    // The twin's position against the dragged building's before the lift: its own position has
    // followed the drag to the released cell.
    const Vector2F a = model->MapPosition();
    const Vector2F b = m_liftedFrom;
    const float apart = std::hypot(a.X - b.X, a.Y - b.Y);
    // A building that already stood near the twin when lifted is not merged by setting it down
    // beside it. Lifted from (5,5), a twin at (6,5) is 1 apart and is refused; a twin at (8,9) is
    // 5 apart and is taken.
    return apart >= 2.0f ? nearest : nullptr;
}

// Drops just the connections that belong to one drag; those for finished buildings and moves on
// the server follow build mode and stay.
void MergeService::RemoveActiveListeners() {
    m_mergeBuilding.Disconnect();
    m_moveView.Disconnect();
    m_release.Disconnect();
    m_confirm.Disconnect();
    m_cancel.Disconnect();
    m_close.Disconnect();
}

void MergeService::DisableMergeService() {
    // Must come before the cell index is cleared, since the highlights are removed by walking it.
    IsMergeServiceActive(false);
    MergeStateInfo()->SetClosestMergeable(nullptr);
    // Sent while the dragged building and the cell index are still set; they are cleared only
    // after the listeners have run.
    jSignalMergeEnded->Dispatch();
    m_equalsObjectsList.clear();
    m_buildingToRemoveId = MapObjectId{};
    m_buildingToRemove = nullptr;
    m_buildingToUpgrade = nullptr;
    RemoveActiveListeners();
    // Views destroyed during the drag read as null and are skipped. The list itself stays until
    // the next InitMergeService replaces it.
    for (const engine::ObjectRef<MapObjectView>& view : m_mergeableViews) {
        BuildingAnimationsComponent* animations =
            view.Get() != nullptr ? view->BuildingAnimationsComponent() : nullptr;
        if (animations != nullptr) {
            animations->AddMergeListeners(false);
        }
    }
}

}  // namespace fd
