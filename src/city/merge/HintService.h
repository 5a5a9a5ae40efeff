#pragma once

#include <map>
#include <memory>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/IGameService.h"

namespace fd {

namespace engine {
class IFrameHooks;
}
namespace ioc {
class Injector;
}

class BuildingConstructor;
class IBuildSettings;
class ICityMap;
class IConstructionController;
class IDarkModeService;
class IGameCamera;
class IGameManager;
class IGeneralTutorial;
class IMapObjectsData;
class IMergeService;
class IPlayerProfile;
class IPromptService;
class MapObjectView;
class SignalOnCameraSwiped;
class SignalOnConstructControllerChangeState;
class SignalOnMapObjectBuildFinished;
class SignalOnMapObjectViewTap;
class SignalOnShowMergePrompt;
class SignalOnStartLongTapMapObjectView;

// The idle merge cue: while the player is idle it makes two identical buildings of the sector the
// camera shows glow, a pair that could be merged and that the player can afford to merge, for
// MergingCueTimeToHighlight seconds, then pauses MergingCueTimeToRepeat seconds and cues the next
// pair. Idleness starts MergingCueTimeToStart seconds after the last tap, long tap, swipe or
// build-mode change; the cue waits in road and build mode and while the tutorial keeps it off. A tap
// on a glowing building ends its glow at once. In dark mode the glow is neither switched on nor
// off. A game service; its routine is stepped once per frame (Update phase) on game time. Without
// the dark mode service dark mode counts as off; without the prompt service no merge prompt shows;
// without the tutorial nothing keeps the cue off. Main thread only.
class HintService final : public IGameService {
public:
    // Two views; a view whose scene object is gone reads as null.
    struct Pair {
        engine::ObjectRef<MapObjectView> View1;
        engine::ObjectRef<MapObjectView> View2;
        bool Contains(const MapObjectView* view) const {
            return view != nullptr && (view == View1.Get() || view == View2.Get());
        }
        bool IsSet() const { return View1.Get() != nullptr || View2.Get() != nullptr; }
    };

    HintService();
    ~HintService() override;
    HintService(const HintService&) = delete;
    HintService& operator=(const HintService&) = delete;

    void Inject(ioc::Injector& in);

    // IGameService.
    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    // Cues a pair holding `target` now: a visible pair holding it, else its first identical partner
    // on its sector map (same type and level, another map id). False, changing nothing, when there
    // is none. The cycle pauses for that one cue and then starts again from the idle wait.
    bool TriggerPairWithObject(MapObjectView* target);
    // Collects the groups of mergeable buildings of `map` (nothing for null).
    void CacheAllMergeableObjects(const ICityMap* map);
    // Collects the groups among `views` (a sector map view's list, in order) with their identical
    // partners on the map of `sector`.
    void CollectGroups(std::span<MapObjectView* const> views, BusinessSectorsTypes sector);
    // Recomputes the pairs on screen from the collected groups.
    void ComputeVisiblePairs();

    const Pair& CurrentPair() const { return m_currentPair; }
    bool IsHighlighting() const { return m_highlightHandle; }
    const std::vector<Pair>& BothVisiblePairs() const { return m_bothVisiblePairs; }
    const std::vector<Pair>& OneVisiblePairs() const { return m_oneVisiblePairs; }
    // The groups: building type id -> level -> views (lists are emptied, never removed).
    using Groups = std::map<int, std::map<int, std::vector<engine::ObjectRef<MapObjectView>>>>;
    const Groups& MergeableObjects() const { return m_mergeableObjects; }
    // Game time before which no cue starts.
    double NextTimeToStart() const { return m_nextTimeToStart; }

    IBuildSettings* jBuildSettings = nullptr;
    IMergeService* jMergeService = nullptr;
    IGameManager* jGameManager = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IConstructionController* jConstructionController = nullptr;
    BuildingConstructor* jBuildingConstructor = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    engine::IFrameHooks* jFrameHooks = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    SignalOnStartLongTapMapObjectView* jSignalOnStartLongTapMapObjectView = nullptr;
    SignalOnCameraSwiped* jSignalOnCameraSwiped = nullptr;
    SignalOnMapObjectBuildFinished* jSignalOnMapObjectBuildFinished = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    SignalOnShowMergePrompt* jSignalOnShowMergePrompt = nullptr;
    // When bound.
    IGeneralTutorial* jGeneralTutorial = nullptr;
    IDarkModeService* jDarkModeService = nullptr;
    IPromptService* jPromptService = nullptr;

private:
    // Where the main routine waits.
    enum class Step {
        Stopped,
        WaitIdle,
        AfterCollect,   // one frame after collecting the groups
        WaitHighlight,  // while the highlight runs
        WaitRepeat,     // the pause after a cue
        WaitForChange,  // no pair: until a swipe or a finished building
    };

    void OnFrame();
    void RunMainStep();
    void TakeNextPair();
    void StartHighlight();
    void StepHighlight();
    void DisableHighlight();
    void SwitchHighlight(const Pair& pair, bool on) const;
    void OnMapObjectTouched(MapObjectView* view);
    void UpdateNextTime();
    bool IsIdle() const;
    bool IsDarkMode() const;
    bool IsAffordable(const MapObjectView& view) const;
    double Now() const;

    double m_nextTimeToStart = 0.0;
    bool m_moveTrigger = false;
    bool m_needRebuildCache = false;
    BusinessSectorsTypes m_prevSector = BusinessSectorsTypes::Global;
    int m_currentVisibleIndex = 0;
    Pair m_currentPair;
    Step m_step = Step::Stopped;
    double m_repeatEnd = 0.0;
    // The highlight routine: set exactly while a highlight is on.
    bool m_highlightHandle = false;
    bool m_highlightRunning = false;
    double m_highlightEnd = 0.0;
    Groups m_mergeableObjects;
    std::vector<Pair> m_bothVisiblePairs;
    std::vector<Pair> m_oneVisiblePairs;
    std::unordered_set<const MapObjectView*> m_checkedObjects;
    // Scratch list of the visible views of one group.
    std::vector<MapObjectView*> m_visible;

    signals::ConnectionGroup m_listeners;
    // The map view whose groups are collected: its views made late and handed back.
    signals::ConnectionGroup m_mapViewEvents;
};

}  // namespace fd
