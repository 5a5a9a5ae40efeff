/*
 * Keeps the player's bubbles and turns their gifts into buildings on the map. Bubbles come from
 * the server, go to the spawner by signal, and are then listed by id in m_liveBubbleViews until
 * they are used up or expire. A tap places one gift, which flies from the bubble to its cell; an
 * invisible bubble has all its gifts placed at once, one bubble at a time through a queue. A
 * building is first constructed locally on locked cells and then committed with the map id the
 * server answers.
 */
#include "citylife/bubbles/BubbleService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/rewards/ICollectable.h"
#include "citylife/BubbleView.h"
#include "citylife/bubbles/BubbleSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/app/startup/FinishApplicationInitSignal.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/server/ICityLifeEndpoints.h"
#include "contracts/ui/popups/IPopupManagerExtensions.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "platform/rx/FrameScheduler.h"
#include "platform/tween/Tween.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// At least one cell each way, so a building of size 0 by 2 is searched for and locked as 1 by 2.
engine::Vector2Int GiftCellSize(const IMapObject& object) {
    const Vector2F size = object.Dimensions();
    return {std::max(1, size.intX()), std::max(1, size.intY())};
}

std::string GiftText(const BubbleBuildingData& gift) {
    return "(" + std::to_string(gift.Id) + ", " + std::to_string(gift.Level) + ", " +
           std::to_string(static_cast<int>(gift.Sector)) + ")";
}

}  // namespace

BubbleService::BubbleService() = default;
BubbleService::~BubbleService() = default;

void BubbleService::Inject(ioc::Injector& in) {
    m_binder = &in.Binder();
    in(jCityLifeEndpoints)(jBuildSettings)(jFinishApplicationInitSignal)(jSignalOnConstructControllerChangeState)(jMapBuildingDroppedSignal)(jMapObjectsData)(jPlacementService)(jGameManager)(jPopupManagerExtensions)(jBuildingService)(jConstructionController)(jFrameHooks)(jTweener)(jSignalInitBubbleSpawner)(jSignalStartSpawnBubble)(jSignalRefreshBubbleData)(jBubblePushSignal)(jSignalOnSetVisibleBubble)(jSignalBubbleViewAdded);
}

// Looked up on each call instead of being kept, because the camera view may not be bound yet.
// Callers must handle null.
const engine::Transform* BubbleService::CameraTransform() const {
    if (m_binder == nullptr || !m_binder->HasBinding<ICameraView>()) {
        return nullptr;
    }
    const std::shared_ptr<ICameraView> camera = m_binder->GetInstance<ICameraView>();
    return camera != nullptr ? camera->Transform() : nullptr;
}

// Asks for the bubble data at once but puts off the player's own bubbles until the application has
// finished its start. With bubbles disabled nothing is connected, so the spawner is not
// initialised from here either.
void BubbleService::Init() {
    if (jBuildSettings->DisableBubbles()) {
        return;
    }
    m_started = true;
    // Callbacks hold this weak token beside the plain this pointer. An answer that arrives after
    // Dispose or after the service is gone finds it expired and touches no member.
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->GetBubbleData([this, alive](const BubbleDatasAnswer& answer) {
        if (alive.expired()) {
            return;
        }
        for (const std::string& line : answer.LeftOut) {
            FD_LOG_WARNING(LoggingChannel::Map, "[BubbleService] " + line);
        }
        m_bubbleDatas = answer.Bubbles;
    });
    m_finishInit = jFinishApplicationInitSignal->AddOnce([this] { InitBubbleService(); });
}

void BubbleService::Dispose() {
    m_finishInit.Disconnect();
    m_editing.Disconnect();
    m_waitInitialized.Disconnect();
    m_landings.clear();
    // Replacing the token expires the weak copies held by pending answers, while requests made
    // from now on get a valid one.
    m_alive = std::make_shared<bool>(true);
}

void BubbleService::InitBubbleService() {
    m_editing = jSignalOnConstructControllerChangeState->AddListener(
        [this](bool editing) { OnConstructControllerChangeState(editing); });
    // Must come before the request below, since its answer spawns bubbles and the spawner has to
    // be initialised by then.
    jSignalInitBubbleSpawner->Dispatch();
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->GetUserBubbleData([this, alive](const BubbleDatasAnswer& answer) {
        if (alive.expired()) {
            return;
        }
        for (const std::string& line : answer.LeftOut) {
            FD_LOG_WARNING(LoggingChannel::Map, "[BubbleService] " + line);
        }
        for (const BubbleData& bubble : answer.Bubbles) {
            // The running counter gives each bubble the next place on the spiral, so bubbles added
            // together do not pile up on one point.
            AddBubble(bubble, SpreadBubblePosition(m_spreadBubbles++), true);
        }
    });
}

// Moves x and z by up to kRandomPositionRange either way and keeps the height of the origin. With
// cameraPivot set but no camera bound, it falls back to the origin.
Vector3F BubbleService::GetNextRandomBubblePosition(bool cameraPivot) {
    engine::Vector3 base = m_origin;
    if (cameraPivot) {
        if (const engine::Transform* camera = CameraTransform()) {
            // Over the ground the camera stands over, at the bubbles' height.
            base.x = camera->Position().x;
            base.z = camera->Position().z;
        }
    }
    const float a = random::Random::Range(-kRandomPositionRange, kRandomPositionRange);
    const float b = random::Random::Range(-kRandomPositionRange, kRandomPositionRange);
    return {base.x + a, base.y, base.z + b};
}

// Places bubbles on a spiral: each index turns by the golden angle and moves 0.8 further out until
// the range caps the radius. Before the cap, index 0 has radius 1.6 and angle 0, so an offset of
// (1.6, 0); index 1 has radius 2.4 at about 2.4 radians, so roughly (-1.77, 1.62). The same index
// gives the same place for the same origin.
Vector3F BubbleService::SpreadBubblePosition(int index) const {
    // pi (3 - sqrt 5), in radians.
    constexpr float kGoldenAngle = 2.39996323f;
    constexpr float kFirstRadius = 1.6f;
    constexpr float kRadiusStep = 0.8f;
    const float radius =
        std::min(kRandomPositionRange, kFirstRadius + kRadiusStep * static_cast<float>(index));
    const float angle = kGoldenAngle * static_cast<float>(index);
    const float a = std::clamp(radius * std::cos(angle), -kRandomPositionRange, kRandomPositionRange);
    const float b = std::clamp(radius * std::sin(angle), -kRandomPositionRange, kRandomPositionRange);
    return {m_origin.x + a, m_origin.y, m_origin.z + b};
}

// Adapts a callback without arguments to the overload below, which does the work. An empty
// callback is allowed.
void BubbleService::CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& buildings, Vector3F position,
                                         bool visible, std::function<void()> callback) {
    CreateOrUpdateBubble(buildings, std::optional<Vector3F>(position), visible,
                         [callback = std::move(callback)](const BubbleData& /*answer*/) {
                             if (callback) {
                                 callback();
                             }
                         });
}

// The server decides which bubble receives the gifts, and AddBubble then refreshes or spawns it.
// onSuccess runs before that, so the caller cannot count on a view existing yet; an answer without
// gifts calls nothing.
void BubbleService::CreateOrUpdateBubble(const std::vector<BubbleBuildingData>& gifts,
                                         std::optional<Vector3F> position, bool visible,
                                         std::function<void(const BubbleData&)> onSuccess) {
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->BubbleAddItems(
        gifts, [this, alive, position, visible, onSuccess = std::move(onSuccess)](BubbleData answer) {
            if (alive.expired() || answer.GiftBuildings.empty()) {
                return;
            }
            if (onSuccess) {
                onSuccess(answer);
            }
            AddBubble(std::move(answer), position, visible);
        });
}

void BubbleService::AddBubble(BubbleData data, std::optional<Vector3F> position, bool visible) {
    if (data.GiftBuildings.empty()) {
        FD_LOG_WARNING(LoggingChannel::Map,
                       "BubbleData " + std::to_string(data.BubbleID) + " -> GifBuildings empty.");
        return;
    }
    if (!position) {
        position = GetNextRandomBubblePosition(false);
    }
    // An id that is already live refreshes its view instead of getting a second one. The
    // view-added signal is sent in this case too, so listeners can hear of the same view more than
    // once.
    if (BubbleView* live = GetBubbleView(data.BubbleID)) {
        UpdateBubble(data);
        jSignalBubbleViewAdded->Dispatch(live);
        return;
    }
    // The price read from the server is dropped: each newly spawned bubble costs kBubbleSoftPrice
    // in soft currency.
    data.BubblePrice = Price();
    data.BubblePrice.PriceType = PriceType::Soft;
    data.BubblePrice.SoftPrice = kBubbleSoftPrice;
    // Copied because data is moved into the signal, while the callback still needs the id to list
    // the view.
    const int id = data.BubbleID;
    std::weak_ptr<bool> alive = m_alive;
    jSignalStartSpawnBubble->Dispatch(std::move(data), position, visible,
                                      [this, alive, id, visible](BubbleView* view) {
                                          if (alive.expired() || view == nullptr) {
                                              return;
                                          }
                                          m_liveBubbleViews[id] = engine::ObjectRef<BubbleView>(view);
                                          jSignalBubbleViewAdded->Dispatch(view);
                                          // An invisible bubble is not meant to be tapped, so its
                                          // gifts are claimed straight away. Only one such claim
                                          // runs at a time; a bubble that spawns meanwhile waits
                                          // in the queue until StopClaimingReward takes it.
                                          if (!visible) {
                                              if (m_isClaimingRerward) {
                                                  m_bubblesWaitingQueue.emplace_back(view);
                                              } else {
                                                  ClaimAllRewards(*view, false);
                                              }
                                          }
                                      });
}

void BubbleService::UpdateBubble(const BubbleData& data) {
    jSignalRefreshBubbleData->Dispatch(data);
}

// Null for an unknown id, and also when the listed view no longer exists, in which case AddBubble
// spawns a new one.
BubbleView* BubbleService::GetBubbleView(int bubbleId) const {
    const auto found = m_liveBubbleViews.find(bubbleId);
    return found != m_liveBubbleViews.end() ? found->second.Get() : nullptr;
}

// Answers before it returns, in spite of its name. The callback gets the first live view that
// holds the building, or null when none does.
void BubbleService::ExistsBubbleWithItemAsync(int buildingId,
                                              const std::function<void(BubbleView*)>& found) const {
    BubbleView* holder = nullptr;
    for (const auto& [id, ref] : m_liveBubbleViews) {
        BubbleView* view = ref.Get();
        if (view != nullptr &&
            std::any_of(view->GiftBuildings().begin(), view->GiftBuildings().end(),
                        [buildingId](const BubbleBuildingData& gift) { return gift.Id == buildingId; })) {
            holder = view;
            break;
        }
    }
    if (found) {
        found(holder);
    }
}

// Takes a used-up bubble away. The id leaves the list first, so that a bubble arriving with the
// same id during the explosion gets its own view. The view goes back to the spawner once the
// explosion reports its end.
void BubbleService::DisableBubble(BubbleView& view) {
    m_liveBubbleViews.erase(view.Data().BubbleID);
    const engine::ObjectRef<BubbleView> ref(&view);
    std::weak_ptr<bool> alive = m_alive;
    view.ExplodeBubble([this, alive, ref] {
        if (!alive.expired() && ref.Get() != nullptr) {
            jBubblePushSignal->Dispatch(ref.Get());
        }
    });
    if (!view.GetGameObject().ActiveInHierarchy()) {
        // An inactive bubble plays nothing: it goes back at once.
        jBubblePushSignal->Dispatch(&view);
    }
}

// Removes a bubble whose time is up, without an explosion. The list entry is erased only if it
// still points to this view, since the same id may by now belong to another one.
void BubbleService::ExpireBubble(BubbleView& view) {
    const auto found = m_liveBubbleViews.find(view.Data().BubbleID);
    if (found != m_liveBubbleViews.end() && found->second.Get() == &view) {
        m_liveBubbleViews.erase(found);
    }
    jBubblePushSignal->Dispatch(&view);
}

// Claims just the next gift, despite its name. The flag stops a nested call, for instance from a
// signal sent while the gift is being placed, from taking a second gift within the first claim.
void BubbleService::ClaimRewardByCount(BubbleView& view, bool showPopup) {
    if (view.GiftBuildings().empty()) {
        DisableBubble(view);
        return;
    }
    if (m_generatingReward) {
        return;
    }
    m_generatingReward = true;
    GenerateRewards(view, showPopup);
    m_generatingReward = false;
}

// Claims all gifts of a bubble, now or once its mediator is attached. Both branches end in
// StopClaimingReward, which TryGenerateAllRewards calls on each of its exits; a new exit without
// that call would leave the flag set and the queue stuck.
void BubbleService::ClaimAllRewards(BubbleView& view, bool showPopup) {
    m_isClaimingRerward = true;
    if (view.GiftBuildings().empty()) {
        // Nothing to place: the claim ends here and the next waiting bubble starts.
        DisableBubble(view);
        StopClaimingReward();
        return;
    }
    if (view.Initialized) {
        TryGenerateAllRewards(view, showPopup);
        return;
    }
    // Its mediator attaches in a later frame.
    const engine::ObjectRef<BubbleView> ref(&view);
    m_waitInitialized = jFrameHooks->OnPhase(engine::FramePhase::Update)
                            .AddListener([this, ref, showPopup](const engine::FrameTime&) {
                                BubbleView* waiting = ref.Get();
                                // The view can be destroyed while the claim waits. The claim is
                                // then given up, so that the bubbles behind it still get their
                                // turn.
                                if (waiting == nullptr) {
                                    m_waitInitialized.Disconnect();
                                    StopClaimingReward();
                                    return;
                                }
                                if (waiting->Initialized) {
                                    // Disconnected before the claim and not after it: finishing
                                    // the claim may start the next queued bubble, which can store
                                    // its own wait in the same member, and a later disconnect
                                    // would cut that one off.
                                    m_waitInitialized.Disconnect();
                                    TryGenerateAllRewards(*waiting, showPopup);
                                }
                            });
}

// Ends the current claim and starts the next queued bubble whose view still exists. It returns
// after starting one, because that claim comes back here itself when it is done.
void BubbleService::StopClaimingReward() {
    m_isClaimingRerward = false;
    while (!m_bubblesWaitingQueue.empty()) {
        BubbleView* next = m_bubblesWaitingQueue.front().Get();
        m_bubblesWaitingQueue.pop_front();
        if (next != nullptr) {
            ClaimAllRewards(*next, false);
            return;
        }
    }
}

// Hides the bubbles while the player builds or lays roads. Any other editing leaves them visible,
// and so does the end of editing.
void BubbleService::OnConstructControllerChangeState(bool editing) {
    if (!editing) {
        m_visibleBubbles = true;
    } else {
        m_visibleBubbles = jConstructionController->IsBuildModeEnabled()
                               ? false
                               : !jConstructionController->IsRoadBuildingMode();
    }
    SetVisibleBubbles(m_visibleBubbles);
}

// The argument is ignored: the member that OnConstructControllerChangeState has just set is what
// the bubbles receive.
void BubbleService::SetVisibleBubbles(bool /*value*/) {
    jSignalOnSetVisibleBubble->Dispatch(m_visibleBubbles);
}

// Works on a clone, so that setting the sector does not change the catalogue's own entry and each
// gift becomes a separate building. Null when the catalogue lacks the building or the object is
// not a map building.
std::shared_ptr<IMapBuilding> BubbleService::Template(const BubbleBuildingData& gift) const {
    const std::shared_ptr<IMapObject> prototype =
        jMapObjectsData->GetByBuildingIdAndLevel(gift.Id, gift.Level);
    std::shared_ptr<IMapBuilding> building =
        prototype != nullptr ? std::dynamic_pointer_cast<IMapBuilding>(prototype->Clone()) : nullptr;
    if (building != nullptr) {
        building->InitAreaInCells();
        building->SectorId(Id<IBusinessSector>(static_cast<int>(gift.Sector)));
    }
    return building;
}

// Searches in two steps: the empty cell nearest to the camera, then from there a place with room
// for the whole size. Either step can fail, and without a camera there is no start cell, so the
// result is empty.
std::optional<engine::Vector2Int> BubbleService::FindPosition(ICityMap& map, engine::Vector2Int size) {
    const BusinessSectorsTypes sector = map.BusinessSector();
    const engine::Transform* camera = CameraTransform();
    const std::optional<engine::Vector2Int> origin =
        camera != nullptr
            ? jPlacementService->GetNearestEmptyCellToPoint(*camera, sector, map.GetEmptyCells())
            : std::nullopt;
    if (!origin) {
        return std::nullopt;
    }
    return jPlacementService->GetConstructableCameraPosition(*origin,
                                                             jPlacementService->GetSearchData(sector, size));
}

// Places the first gift of the bubble and returns true once construction has been requested,
// without waiting for the server. All checks come before the cells are locked, so a return of
// false leaves the bubble's gifts and the map unchanged.
bool BubbleService::GenerateRewards(BubbleView& view, bool showPopup) {
    if (view.GiftBuildings().empty()) {
        return false;
    }
    // A copy, because the gift is erased from the bubble's list further down.
    const BubbleBuildingData gift = view.GiftBuildings().front();
    ICityMap* map = jGameManager->GetMap(gift.Sector);
    if (map == nullptr || map->GetEmptyCells().empty()) {
        if (showPopup) {
            ShowNoEmptyCellsPopup(view);
        }
        return false;
    }
    const engine::Transform* camera = CameraTransform();
    if (camera == nullptr || !jPlacementService->GetNearestEmptyCellToPoint(*camera, map->BusinessSector(),
                                                                            map->GetEmptyCells())) {
        FD_LOG_WARNING(LoggingChannel::Debug, "Error finding nearest point " + std::to_string(gift.Id) +
                                                  ", " + std::to_string(gift.Level));
        return false;
    }
    const std::shared_ptr<IMapBuilding> building = Template(gift);
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Building " + GiftText(gift) + " is not a IMapBuilding or Null!");
        return false;
    }
    const engine::Vector2Int size = GiftCellSize(*building);
    const std::optional<engine::Vector2Int> position = FindPosition(*map, size);
    if (!position) {
        if (showPopup) {
            ShowNoEmptyCellsPopup(view);
        }
        FD_LOG_WARNING(LoggingChannel::Debug, "There is no space to spawn Building " + GiftText(gift) + "!");
        return false;
    }
    const BusinessSectorsTypes sector = map->BusinessSector();
    // Keeps other searches off these cells until the building is committed. The lock is released
    // when the server answers, or in the callback below if no building was made.
    jPlacementService->LockLocation(*position, size, sector);
    // Position and id are copied here because the view may already be back in the pool, or hold
    // another bubble, when the callback runs.
    const engine::Vector3 from = view.GetTransform().Position();
    const int bubbleId = view.Data().BubbleID;
    jBuildingService->ConstructMapObjectLocal(
        *map, building, *position,
        [this, from, bubbleId, position, sector, size](std::shared_ptr<IMapObject> built) {
            const auto placed = std::dynamic_pointer_cast<IMapBuilding>(built);
            if (placed == nullptr) {
                jPlacementService->UnlockLocation(*position, size, sector);
                return;
            }
            engine::Vector3 target = from;
            // Remembers where the building belongs, then moves its view to the bubble so that it
            // can fly back from there. Without a view the target stays at the bubble and
            // EnableFlyingEffect has nothing to move.
            if (MapObjectView* placedView = jGameManager->GetMapObjectView(placed)) {
                target = placedView->Transform().Position();
                placedView->Transform().SetPosition(from);
                placedView->Interactable = false;
            }
            placed->IsLanding(true);
            EnableFlyingEffect({placed}, target);
            OnCompleteConstruction(bubbleId, *position, sector, placed, true);
        });
    // The gift leaves the bubble as soon as it is handed to construction, so the next tap claims
    // the following one. A bubble with three gifts is refreshed with two left; the last one
    // removes the bubble.
    view.MutableGiftBuildings().erase(view.MutableGiftBuildings().begin());
    if (!view.GiftBuildings().empty()) {
        UpdateBubble(view.Data());
    } else {
        DisableBubble(view);
    }
    return true;
}

// Moves the views to the target and finishes the landing after kFlyAnimationTime. Until then the
// buildings are marked as landing and cannot be touched. A building without a view skips the
// flight but still gets its reward at the end.
void BubbleService::EnableFlyingEffect(const std::vector<std::shared_ptr<IMapBuilding>>& buildings,
                                       const engine::Vector3& target) {
    std::vector<std::weak_ptr<IMapBuilding>> landing;
    for (const std::shared_ptr<IMapBuilding>& building : buildings) {
        landing.push_back(building);
        building->IsLanding(true);
        MapObjectView* view = jGameManager->GetMapObjectView(building);
        if (view == nullptr) {
            continue;
        }
        engine::Transform* moved = &view->Transform();
        jTweener
            ->To([moved] { return moved->Position(); },
                 [moved](const engine::Vector3& position) { moved->SetPosition(position); }, target,
                 kFlyAnimationTime)
            .SetEase(tween::Ease::OutExpo)
            .SetLink(view->GetGameObject());
        view->GetGameObject().SetActive(true);
        view->Interactable = false;
    }
    // The slot owns the scheduled callback and m_landings owns the slot, so Dispose cancels
    // pending landings by clearing the list. The callback holds the slot weakly; a strong pointer
    // would make the two keep each other alive.
    auto slot = std::make_shared<rx::SerialDisposable>();
    m_landings.push_back(slot);
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<rx::SerialDisposable> weakSlot = slot;
    slot->Set(rx::FrameScheduler(*jFrameHooks).Schedule(kFlyAnimationTime, [this, alive, landing, weakSlot] {
        if (alive.expired()) {
            return;
        }
        for (const std::weak_ptr<IMapBuilding>& weak : landing) {
            // Only weak pointers are kept during the flight, so a building removed meanwhile is
            // skipped and gets no reward.
            const std::shared_ptr<IMapBuilding> building = weak.lock();
            if (building == nullptr) {
                continue;
            }
            building->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
            if (MapObjectView* view = jGameManager->GetMapObjectView(building)) {
                view->Interactable = true;
                if (MapObjectSemiTransparentComponent* semi = view->SemiTransparentComponent()) {
                    semi->RefreshModeState();
                }
            }
            building->IsLanding(false);
        }
        // Comes last, as the slot removed here holds the schedule from which this callback runs.
        std::erase(m_landings, weakSlot.lock());
    }));
}

// Reports the local building to the server and completes it when the answer comes. The server is
// told the building's own map position, while cell is the locked one and serves only to release
// the lock. If the building is gone by then, the answer is ignored.
void BubbleService::OnCompleteConstruction(int bubbleId, engine::Vector2Int cell, BusinessSectorsTypes sector,
                                           const std::shared_ptr<IMapBuilding>& building, bool landsLater) {
    const Vector2F mapPosition = building->MapPosition();
    const engine::Vector2Int placed{static_cast<int>(mapPosition.X), static_cast<int>(mapPosition.Y)};
    const BubbleBuildingData gift{building->ObjectTypeID().Value(), building->Level(), sector};
    std::weak_ptr<IMapBuilding> weak = building;
    std::weak_ptr<bool> alive = m_alive;
    jCityLifeEndpoints->BubbleUseItem(
        gift, placed, bubbleId, true,
        [this, alive, weak, cell, sector, landsLater](const SimpleMapIdResponse& answer) {
            const std::shared_ptr<IMapBuilding> local = weak.lock();
            if (alive.expired() || local == nullptr) {
                return;
            }
            local->IsConstructFinished(true);
            // A flown building gets its placing reward when it lands.
            if (!landsLater) {
                local->AddRewardAfterCreatedBuilding(ExperienceType::Placing);
            }
            if (auto* collectable = dynamic_cast<ICollectable*>(local.get())) {
                collectable->RecalculateReward();
            }
            // The building takes the server's map id before the dropped signal goes out, so
            // listeners receive a committed building. The cells are unlocked only after the
            // commit.
            local->CommitBuilding(Id_IMapObject(answer.MapId));
            jPlacementService->UnlockLocation(cell, GiftCellSize(*local), sector);
            jMapBuildingDroppedSignal->Dispatch(local);
        });
}

// Places as many gifts of an invisible bubble as the map has room for. If some remain, the bubble
// becomes visible and tappable, so that the player can claim them later.
void BubbleService::TryGenerateAllRewards(BubbleView& view, bool showPopup) {
    std::vector<BubbleBuildingData>& gifts = view.MutableGiftBuildings();
    if (gifts.empty()) {
        StopClaimingReward();
        return;
    }
    // Invisible bubbles hold one building repeated: the first gift stands for all.
    const BubbleBuildingData entry = gifts.front();
    ICityMap* map = jGameManager->GetMap(entry.Sector);
    if (map == nullptr || map->GetEmptyCells().empty()) {
        if (showPopup) {
            ShowNoEmptyCellsPopup(view);
        }
        view.IsInteractable = true;
        view.SetVisible(true);
        StopClaimingReward();
        return;
    }
    const BusinessSectorsTypes sector = map->BusinessSector();
    const int bubbleId = view.Data().BubbleID;
    // Gifts are marked here and removed after the loop, so the indexes stay valid while it runs.
    // With three gifts of which the second finds no place, the marks are true, false, true and one
    // gift is left.
    std::vector<bool> claimed(gifts.size(), false);
    bool cannotClaim = false;
    for (std::size_t index = 0; index < gifts.size(); ++index) {
        const std::shared_ptr<IMapBuilding> building = Template(entry);
        if (building == nullptr) {
            FD_LOG_WARNING(LoggingChannel::Debug, "Error loading object data for " +
                                                      std::to_string(entry.Id) + ", " +
                                                      std::to_string(entry.Level));
            // The gift stays in the bubble but does not count as lacking room, so it alone does
            // not bring up the popup.
            continue;
        }
        const engine::Vector2Int size = GiftCellSize(*building);
        // On the main thread, in the placement service's order with every other search.
        const std::optional<engine::Vector2Int> position =
            jPlacementService->HasConstructionPosition(nullptr, sector, size, std::nullopt)
                ? FindPosition(*map, size)
                : std::nullopt;
        if (!position) {
            // Only noted here, so that the popup appears once after the loop however many gifts
            // found no place.
            cannotClaim = true;
            continue;
        }
        // Locked within the same pass, because the next one searches again from the same camera
        // position and must not be given these cells.
        jPlacementService->LockLocation(*position, size, sector);
        jBuildingService->ConstructMapObjectLocal(
            *map, building, *position,
            [this, bubbleId, position, sector, size](std::shared_ptr<IMapObject> built) {
                const auto placed = std::dynamic_pointer_cast<IMapBuilding>(built);
                if (placed == nullptr) {
                    jPlacementService->UnlockLocation(*position, size, sector);
                    return;
                }
                // These buildings do not fly, so the false makes the server's answer give the
                // placing reward, which a flown building gets on landing.
                OnCompleteConstruction(bubbleId, *position, sector, placed, false);
            });
        claimed[index] = true;
    }
    if (cannotClaim && showPopup) {
        ShowNoEmptyCellsPopup(view);
    }
    if (std::all_of(claimed.begin(), claimed.end(), [](bool done) { return done; })) {
        gifts.clear();
        DisableBubble(view);
    } else {
        std::vector<BubbleBuildingData> left;
        for (std::size_t index = 0; index < gifts.size(); ++index) {
            if (!claimed[index]) {
                left.push_back(gifts[index]);
            }
        }
        gifts = std::move(left);
        UpdateBubble(view.Data());
        view.IsInteractable = true;
        view.SetVisible(true);
    }
    // The last step, since it may start the claim of the next waiting bubble at once.
    StopClaimingReward();
}

// The popup can outlast the bubble, so its callback holds a reference that turns null with the
// view and calms the bubble only if it still exists.
void BubbleService::ShowNoEmptyCellsPopup(BubbleView& view) {
    const engine::ObjectRef<BubbleView> ref(&view);
    jPopupManagerExtensions->ShowNoEmptyCellsPopup(view.Data().BusinessSectorID, [ref] {
        if (BubbleView* bubble = ref.Get()) {
            bubble->CalmBubble();
        }
    });
}

}  // namespace fd
