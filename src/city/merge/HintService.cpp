/*
 * Shows the player which two map objects could merge by making a pair of views glow after a spell
 * without input. Each frame OnFrame first times out the running glow, then advances a small state
 * machine that collects groups of mergeable views, chooses visible pairs, lights one and waits
 * before the next. Signal listeners do little themselves: they push back the start time, set the
 * flags m_moveTrigger and m_needRebuildCache for a later frame, or put the glow out.
 * TriggerPairWithObject bypasses the waiting and lights a pair for a given view. Inject must come
 * before Init, which subscribes to the injected signals.
 */
#include "city/merge/HintService.h"

#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "city/map/BuildingConstructor.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/data/settings/IBuildSettings.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "player/IPlayerResources.h"
#include "triggers/prompts/IPromptService.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "vocabulary/MapObjectId.h"
#include "vocabulary/Price.h"

namespace fd {

namespace {

// Starting capacities, not limits: the containers still grow beyond them.
constexpr std::size_t kPairsCapacity = 50;
constexpr std::size_t kCheckedCapacity = 1000;

// Squared distances order the same way as real ones, so the nearest view can be found without a
// square root.
float SqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3::Dot(d, d);
}

// A view without a model counts as not blocked.
bool IsBlocked(const MapObjectView& view) {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    return model != nullptr && model->IsBlocked();
}

}  // namespace

HintService::HintService() {
    m_bothVisiblePairs.reserve(kPairsCapacity);
    m_oneVisiblePairs.reserve(kPairsCapacity);
    m_checkedObjects.reserve(kCheckedCapacity);
}

HintService::~HintService() = default;

void HintService::Inject(ioc::Injector& in) {
    in(jBuildSettings)(jMergeService)(jGameManager)(jGameCamera)(jConstructionController)(jBuildingConstructor)(jPlayerProfile)(jMapObjectsData)(jFrameHooks)(jSignalOnMapObjectViewTap)(jSignalOnStartLongTapMapObjectView)(jSignalOnCameraSwiped)(jSignalOnMapObjectBuildFinished)(jSignalOnConstructControllerChangeState)(jSignalOnShowMergePrompt);
    // These three may be missing and stay null, so each use tests them first; the services and
    // signals above are used without a test.
    in.IfBound(jGeneralTutorial).IfBound(jDarkModeService).IfBound(jPromptService);
}

void HintService::Init() {
    // Clearing first lets Init run again without every listener firing twice.
    m_listeners.DisconnectAll();
    m_listeners +=
        jFrameHooks->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
            OnFrame();
        });
    m_listeners +=
        jSignalOnMapObjectViewTap->AddListener([this](MapObjectView* view) { OnMapObjectTouched(view); });
    m_listeners += jSignalOnStartLongTapMapObjectView->AddListener(
        [this](MapObjectView* view, const std::function<void()>&) { OnMapObjectTouched(view); });
    // A swipe only leaves a mark: the pairs are not recomputed during the gesture, and the start
    // time moves on with each swipe.
    m_listeners += jSignalOnCameraSwiped->AddListener([this](const Vector3F&) {
        m_moveTrigger = true;
        UpdateNextTime();
    });
    // Only a flag is set, so several buildings finished in a row cost one regrouping.
    m_listeners += jSignalOnMapObjectBuildFinished->AddListener(
        [this](const std::shared_ptr<IMapObject>&) { m_needRebuildCache = true; });
    m_listeners += jSignalOnConstructControllerChangeState->AddListener([this](bool) {
        UpdateNextTime();
        DisableHighlight();
    });
    m_listeners += jSignalOnShowMergePrompt->AddListener([this] { DisableHighlight(); });
    m_step = Step::WaitIdle;
}

void HintService::Dispose() {
    // Stopped makes RunMainStep return at once should a frame still arrive.
    m_step = Step::Stopped;
    m_highlightRunning = false;
    m_listeners.DisconnectAll();
    m_mapViewEvents.DisconnectAll();
}

double HintService::Now() const {
    return jFrameHooks->Time().time;
}

// Restarts the quiet period from now: at time 100 with a setting of 5, no new cue starts before
// 105.
void HintService::UpdateNextTime() {
    m_nextTimeToStart = Now() + static_cast<double>(jBuildSettings->MergingCueTimeToStart());
}

bool HintService::IsDarkMode() const {
    return jDarkModeService != nullptr && jDarkModeService->IsDarkMode();
}

// True means that a new cue must hold back: the quiet period still runs, the tutorial forbids
// cues, or the player is building roads or placing a building. RunMainStep goes on only when this
// is false.
bool HintService::IsIdle() const {
    return Now() < m_nextTimeToStart ||
           (jGeneralTutorial != nullptr && jGeneralTutorial->NeedDisableMergingCue()) ||
           jConstructionController->IsRoadBuildingMode() || jBuildingConstructor->IsBuildModeEnabled();
}

void HintService::OnMapObjectTouched(MapObjectView* view) {
    UpdateNextTime();
    // Touching some other view delays the next cue but leaves the present glow alone.
    if (m_currentPair.Contains(view)) {
        DisableHighlight();
    }
}

void HintService::OnFrame() {
    // Runs first so that a glow ending in this frame releases m_highlightHandle before RunMainStep
    // looks at it; the repeat wait then starts in the same frame.
    StepHighlight();
    RunMainStep();
}

// A case that returns is still waiting or has finished its work for this frame; one that breaks
// goes on to the common part below the switch, which looks for the next pair.
void HintService::RunMainStep() {
    switch (m_step) {
        case Step::Stopped: return;
        case Step::WaitIdle: break;
        // Collecting and pairing are spread over two frames, so a large city does not pay for both
        // in one.
        case Step::AfterCollect:
            ComputeVisiblePairs();
            m_moveTrigger = false;
            TakeNextPair();
            return;
        case Step::WaitHighlight:
            // The handle is held while the glow runs or a merge prompt keeps it back. Once it is
            // free the repeat wait counts from that moment: a glow over at 103 with a repeat time
            // of 4 lets the search resume at 107.
            if (m_highlightHandle) {
                return;
            }
            m_repeatEnd = Now() + static_cast<double>(jBuildSettings->MergingCueTimeToRepeat());
            m_step = Step::WaitRepeat;
            [[fallthrough]];
        case Step::WaitRepeat:
            // The tolerance accepts a frame that falls a hair short of the end, so rounding does
            // not cost one more frame.
            if (Now() + engine::kFrameTimeTolerance < m_repeatEnd) {
                return;
            }
            m_step = Step::WaitIdle;
            break;
        case Step::WaitForChange:
            if (!m_moveTrigger && !m_needRebuildCache) {
                return;
            }
            m_moveTrigger = false;
            m_step = Step::WaitIdle;
            break;
    }
    if (IsIdle()) {
        return;
    }
    ICityMap* map = jGameManager->GetCurrentMapByCameraPosition();
    // Restarting the quiet period here keeps an unsupported map from being examined again every
    // frame.
    if (map == nullptr || map->BusinessSector() == BusinessSectorsTypes::Unsupported) {
        UpdateNextTime();
        return;
    }
    // The groups belong to one sector, so moving the camera to another one makes them stale even
    // without a rebuild request.
    if (map->BusinessSector() != m_prevSector || m_needRebuildCache) {
        m_prevSector = map->BusinessSector();
        // Cleared before collecting, so a request raised during the collection is kept for a later
        // frame.
        m_needRebuildCache = false;
        CacheAllMergeableObjects(map);
        m_step = Step::AfterCollect;
        return;
    }
    if (m_moveTrigger) {
        ComputeVisiblePairs();
        m_moveTrigger = false;
    }
    TakeNextPair();
}

// Pairs with both views on screen come first and are shown in turn; pairs with one visible view
// are a fallback, chosen at random.
void HintService::TakeNextPair() {
    if (!m_bothVisiblePairs.empty()) {
        // The modulo wraps the turn and also keeps the index valid after the list has shrunk: with
        // 3 pairs, index 2 goes to 0; an index of 4 left from a longer list becomes 5 % 2 = 1 when
        // only 2 remain.
        m_currentVisibleIndex = (m_currentVisibleIndex + 1) % static_cast<int>(m_bothVisiblePairs.size());
        m_currentPair = m_bothVisiblePairs[static_cast<std::size_t>(m_currentVisibleIndex)];
    } else if (!m_oneVisiblePairs.empty()) {
        m_currentPair = m_oneVisiblePairs[static_cast<std::size_t>(
            random::Random::Range(0, static_cast<int>(m_oneVisiblePairs.size())))];
    } else {
        m_currentPair = {};
    }
    if (m_currentPair.IsSet()) {
        StartHighlight();
        m_step = Step::WaitHighlight;
    } else {
        // With no pair to show, the machine sleeps until a swipe or a rebuild request.
        m_step = Step::WaitForChange;
    }
}

void HintService::StartHighlight() {
    // Two flags with different jobs: m_highlightHandle holds the main step in WaitHighlight, while
    // m_highlightRunning allows StepHighlight to end the glow by time. Under a prompt only the
    // first is set, so no timeout applies.
    m_highlightHandle = true;
    // A merge prompt on screen: the highlight ends at once, and its handle stays until the glow is
    // put out (a tap, a build-mode change or the prompt itself).
    if (jPromptService != nullptr && jPromptService->IsShowingMergePrompt()) {
        m_highlightRunning = false;
        return;
    }
    SwitchHighlight(m_currentPair, true);
    m_highlightRunning = true;
    m_highlightEnd = Now() + static_cast<double>(jBuildSettings->MergingCueTimeToHighlight());
}

void HintService::StepHighlight() {
    if (!m_highlightRunning || Now() + engine::kFrameTimeTolerance < m_highlightEnd) {
        return;
    }
    // Both flags are cleared here and not left to DisableHighlight, which returns early in dark
    // mode; the main step would otherwise stay in WaitHighlight.
    m_highlightRunning = false;
    m_highlightHandle = false;
    DisableHighlight();
}

// In dark mode nothing changes: the glow, the flags and the current pair are kept for as long as
// the mode lasts.
void HintService::DisableHighlight() {
    if (IsDarkMode()) {
        return;
    }
    m_highlightRunning = false;
    m_highlightHandle = false;
    // The glow goes out before the pair is cleared, because the pair is what names the views to
    // switch off.
    SwitchHighlight(m_currentPair, false);
    m_currentPair = {};
}

void HintService::SwitchHighlight(const Pair& pair, bool on) const {
    if (IsDarkMode()) {
        return;
    }
    for (MapObjectView* view : {pair.View1.Get(), pair.View2.Get()}) {
        // A handle reads as empty once its view is gone, so a pair may have one live view or none;
        // the live one is still switched.
        if (view == nullptr) {
            continue;
        }
        if (auto* focus = view->FindComponent<HintFocusComponent>()) {
            if (on) {
                focus->SetFocusing();
            } else {
                focus->RemoveFocusing();
            }
        }
    }
}

void HintService::CacheAllMergeableObjects(const ICityMap* map) {
    if (map == nullptr) {
        // Collecting from no views empties every group, so no cue is drawn from an earlier map.
        CollectGroups({}, BusinessSectorsTypes::Unsupported);
        return;
    }
    const BusinessSectorsTypes sector = map->BusinessSector();
    CityMapView* mapView = jGameManager->GetMapView(sector);
    const std::vector<MapObjectView*> views =
        mapView != nullptr ? mapView->Objects() : std::vector<MapObjectView*>{};
    CollectGroups(views, sector);
    // The groups hold the views that exist now: a view made or handed back as the camera moves
    // has them collected again, and a cue over a view handed back ends.
    m_mapViewEvents.DisconnectAll();
    // The old connections are dropped before this return, so the former map view is no longer
    // listened to even when there is no new one.
    if (mapView == nullptr) {
        return;
    }
    m_mapViewEvents +=
        mapView->OnViewMadeLate().AddListener([this](MapObjectView*) { m_needRebuildCache = true; });
    m_mapViewEvents += mapView->OnViewReturned().AddListener([this](MapObjectView* view) {
        m_needRebuildCache = true;
        if (m_currentPair.Contains(view)) {
            DisableHighlight();
        }
    });
}

// Fills m_mergeableObjects, keyed by type and then level, with a view followed by the partners
// found for it. Starting from an empty list, a view A with partners B and C gives A, B, C; B and C
// are marked as checked and so are not taken as starting points again.
void HintService::CollectGroups(std::span<MapObjectView* const> views, BusinessSectorsTypes sector) {
    m_checkedObjects.clear();
    // The lists are emptied but the map entries stay, which keeps their memory for the next
    // collection; ComputeVisiblePairs skips empty lists.
    for (auto& [type, levels] : m_mergeableObjects) {
        for (auto& [level, list] : levels) {
            list.clear();
        }
    }
    // Only objects of one catalogue key (type, level and art) can merge, as the merge service's pair
    // test compares them first, so each kind's objects are bucketed by key once, in their order, and
    // a view is tested against its own bucket: the grouping stays linear in the city's size.
    using Bucket = std::vector<const std::shared_ptr<IMapObject>*>;
    std::unordered_map<MapObjectintTypes, std::unordered_map<MapObjectId, Bucket>> bucketsByKind;
    const auto bucketOf = [&](IMapObject& model) -> const Bucket* {
        const MapObjectintTypes kind = model.MapObjectType();
        auto [buckets, made] = bucketsByKind.try_emplace(kind);
        // The kind's buckets are built on its first request only. A kind without objects keeps an
        // empty entry, so it is not asked for again.
        if (made) {
            if (const IGameManager::MapObjects* sameKind =
                    jGameManager->FindAllMapObjectsOnMapByType(sector, kind)) {
                for (const std::shared_ptr<IMapObject>& other : *sameKind) {
                    if (other != nullptr) {
                        buckets->second[other->Id()].push_back(&other);
                    }
                }
            }
        }
        const auto bucket = buckets->second.find(model.Id());
        return bucket != buckets->second.end() ? &bucket->second : nullptr;
    };
    for (MapObjectView* view : views) {
        // The insertion fails for a view listed twice or already grouped as a partner, and both
        // are skipped.
        if (!m_checkedObjects.insert(view).second) {
            continue;
        }
        const std::shared_ptr<IMapObject> model = view->MapObjectModel();
        // An object with no next level has nothing to merge into, so it is passed over before any
        // partner is looked for.
        if (model == nullptr || engine::CachedDynamicCast<const IMergeable>(model.get()) == nullptr ||
            jMapObjectsData->GetNextBuildingLevelData<IMapObject>(*model) == nullptr) {
            continue;
        }
        // A building nothing can merge into tries no partner: a sector of a thousand copies that
        // wait for a road would otherwise test each against the thousand others.
        if (!jMergeService->CanBeMergeTarget(model)) {
            continue;
        }
        const Bucket* sameKey = bucketOf(*model);
        if (sameKey == nullptr) {
            continue;
        }
        for (const std::shared_ptr<IMapObject>* other : *sameKey) {
            if (!jMergeService->IsMergeable(model, *other)) {
                continue;
            }
            MapObjectView* otherView = jGameManager->GetShownMapObjectView(*other);
            // An object can exist on the map without a view being shown; with nothing to light, it
            // does not join the group.
            if (otherView == nullptr) {
                continue;
            }
            m_checkedObjects.insert(otherView);
            auto& list = m_mergeableObjects[model->ObjectTypeID().Value()][model->Level()];
            // The starting view goes in only once a partner is certain, so a view without partners
            // does not form a group of one.
            if (list.empty()) {
                list.reserve(2);
                list.emplace_back(view);
            }
            list.emplace_back(otherView);
        }
    }
}

// Tests the price of the next level, the one a merge would lead to. Objects that are not
// buildings, and buildings without a next level, count as affordable.
bool HintService::IsAffordable(const MapObjectView& view) const {
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (std::dynamic_pointer_cast<IMapBuilding>(model) == nullptr) {
        return true;
    }
    const std::shared_ptr<IMapBuilding> next =
        jMapObjectsData->GetNextBuildingLevelData<IMapBuilding>(*model);
    if (next == nullptr) {
        return true;
    }
    return jPlayerProfile->PlayerResources().IsEnoughForBuy(&next->CostPrice(), false, nullptr);
}

// Turns each group into at most one pair. Groups hold views wherever they are, so visibility and
// blocking are judged here, and a camera move needs only this step and no regrouping.
void HintService::ComputeVisiblePairs() {
    m_bothVisiblePairs.clear();
    m_oneVisiblePairs.clear();
    for (auto& [type, levels] : m_mergeableObjects) {
        for (auto& [level, list] : levels) {
            if (list.empty()) {
                continue;
            }
            m_visible.clear();
            for (const engine::ObjectRef<MapObjectView>& ref : list) {
                MapObjectView* view = ref.Get();
                if (view != nullptr && !IsBlocked(*view) &&
                    jGameCamera->IsVisible(view->GetTransform().Position())) {
                    m_visible.push_back(view);
                }
            }
            // The first visible view answers for its whole group, whose members share type and
            // level; a group the player cannot pay for gives no cue.
            if (!m_visible.empty() && !IsAffordable(*m_visible.front())) {
                continue;
            }
            if (m_visible.size() >= 2) {
                const int first = random::Random::Range(0, static_cast<int>(m_visible.size()));
                MapObjectView* view1 = m_visible[static_cast<std::size_t>(first)];
                // Removing the first choice before drawing the second guarantees two different
                // views: of 3 visible, taking index 1 leaves indices 0 and 1 to draw from.
                m_visible.erase(m_visible.begin() + first);
                MapObjectView* view2 = m_visible[static_cast<std::size_t>(
                    random::Random::Range(0, static_cast<int>(m_visible.size())))];
                m_bothVisiblePairs.push_back({view1, view2});
            } else if (m_visible.size() == 1 && m_bothVisiblePairs.empty() && list.size() >= 2) {
                MapObjectView* only = m_visible.front();
                const engine::Vector3 at = only->GetTransform().Position();
                MapObjectView* nearest = nullptr;
                float best = std::numeric_limits<float>::max();
                for (const engine::ObjectRef<MapObjectView>& ref : list) {
                    MapObjectView* candidate = ref.Get();
                    // The visible view is itself in the list and would win at distance 0, so it is
                    // left out along with views that are gone.
                    if (candidate == nullptr || candidate == only) {
                        continue;
                    }
                    const float distance = SqrDistance(candidate->GetTransform().Position(), at);
                    if (distance < best) {
                        best = distance;
                        nearest = candidate;
                    }
                }
                if (nearest != nullptr && !IsBlocked(*nearest)) {
                    m_oneVisiblePairs.push_back({only, nearest});
                }
            }
        }
    }
}

// Lights a pair containing `target` at once, without the quiet period or the price test. Known
// pairs are tried first, those fully on screen before the others; failing that, a partner of the
// same type and level is looked up in the target's sector. Returns false, leaving the current cue
// untouched, when no pair is found.
bool HintService::TriggerPairWithObject(MapObjectView* target) {
    if (target == nullptr) {
        return false;
    }
    Pair pair;
    for (const std::vector<Pair>* pairs : {&m_bothVisiblePairs, &m_oneVisiblePairs}) {
        for (const Pair& candidate : *pairs) {
            if (candidate.Contains(target)) {
                pair = candidate;
                break;
            }
        }
        if (pair.IsSet()) {
            break;
        }
    }
    if (!pair.IsSet()) {
        const std::shared_ptr<IMapObject> model = target->MapObjectModel();
        const auto sector = target->SectorId();
        if (model == nullptr || !sector.has_value()) {
            return false;
        }
        const IGameManager::MapObjects* sameKind = jGameManager->FindAllMapObjectsOnMapByType(
            static_cast<BusinessSectorsTypes>(sector->Value()), model->MapObjectType());
        if (sameKind != nullptr) {
            for (const std::shared_ptr<IMapObject>& other : *sameKind) {
                // Comparing map ids keeps the target from being paired with itself.
                if (other == nullptr || other->ObjectTypeID() != model->ObjectTypeID() ||
                    other->Level() != model->Level() || other->MapID() == model->MapID()) {
                    continue;
                }
                if (MapObjectView* partner = jGameManager->GetShownMapObjectView(other)) {
                    pair = {target, partner};
                }
                break;
            }
        }
        if (!pair.IsSet()) {
            return false;
        }
    }
    // The old pair is switched off before it is overwritten; afterwards its views would no longer
    // be known here and would go on glowing.
    SwitchHighlight(m_currentPair, false);
    m_currentPair = pair;
    m_highlightRunning = false;
    StartHighlight();
    // Whatever the machine was waiting for is abandoned: it now follows this glow and then takes
    // the usual repeat wait.
    m_step = Step::WaitHighlight;
    return true;
}

}  // namespace fd
