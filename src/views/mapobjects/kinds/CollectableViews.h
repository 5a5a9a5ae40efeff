#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/kinds/IDebrisBuildingView.h"
#include "views/mapobjects/kinds/IRewardMapObjectView.h"

namespace fd {

class BlockedStateRelay;
class ICollectableBuilding;
class IHighlightedForBuildingService;
class IMapObjectsData;
class IRewardMapObject;
class MapBuildingSyncSignal;
class SignalHighlightDebrisForQuest;
class SignalHighlightDebrisNeededForLockedSector;

// The views of what the player collects or opens rather than runs. Main thread only.

// The shared part of the debris and gem views: the completion effect lit once the object can be
// collected (at initialisation and when the model is synced), and a tap that is ignored while the
// object lands after a drag and otherwise closes the panels and hands the tap to the model.
class CollectableBuildingView : public AMapBuildingView {
public:
    CollectableBuildingView() = default;
    CollectableBuildingView(const CollectableBuildingView& other)
        : AMapBuildingView(other), OnCompleteFx(other.OnCompleteFx) {}
    CollectableBuildingView& operator=(const CollectableBuildingView&) = delete;
    ~CollectableBuildingView() override = default;

    std::unique_ptr<engine::Component> Clone() const override = 0;
    void Inject(ioc::Injector& in) override;

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;

    // Set in the template: the effect shown once the object can be collected.
    engine::GameObject* OnCompleteFx = nullptr;
    bool IsCollectible() const;
    bool IsNextLevelExist() const { return m_isNextLevelExist; }
    // Lights the completion effect of a collectable model (a template without one logs it).
    void UpgradeVfx();

    IMapObjectsData* jMapObjectsData = nullptr;
    MapBuildingSyncSignal* jMapBuildingSyncSignal = nullptr;

protected:
    void AddListeners() override;
    void RemoveListeners() override;
    void OnBuildingTap() override;
    void OnCloned(const engine::CloneMap& clones) override;
    std::shared_ptr<ICollectableBuilding> Collectable() const { return m_collectable.lock(); }

private:
    void OnMapBuildingSync(const std::shared_ptr<IMapObject>& synced);

    std::weak_ptr<ICollectableBuilding> m_collectable;
    signals::ScopedConnection m_sync;
    bool m_isNextLevelExist = false;
};

// Debris lying on the map. Collectable debris glows while a quest wants its type and level, and
// otherwise while a locked sector's price needs what it yields (the highlight service decides and
// switches the glow).
class DebrisBuildingView final
    : public engine::CloneableComponent<DebrisBuildingView, CollectableBuildingView>,
      public IDebrisBuildingView {
public:
    DebrisBuildingView() = default;
    DebrisBuildingView(const DebrisBuildingView& other) : CloneableComponent(other) {}
    DebrisBuildingView& operator=(const DebrisBuildingView&) = delete;
    ~DebrisBuildingView() override = default;

    void Inject(ioc::Injector& in) override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;

    // The locked sectors' rule: the glow the service says, unless a quest holds it.
    void HighlightDebrisNeededForLockedSector();
    // A quest wants debris of type `id` at `level` (`active`) or no longer does.
    void QuestHighlightDebris(int id, int level, bool active);

    bool QuestHighlight() const { return m_questHighlight; }
    bool IsHighlight = false;

    IHighlightedForBuildingService* jHighlightedForBuildingService = nullptr;  // when bound
    SignalHighlightDebrisNeededForLockedSector* jSignalHighlightDebrisNeededForLockedSector =
        nullptr;                                                              // when bound
    SignalHighlightDebrisForQuest* jSignalHighlightDebrisForQuest = nullptr;  // when bound

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    bool m_questHighlight = false;
    signals::ConnectionGroup m_highlightListeners;
};

// A gem lying on the map: a blocked gem rests its animations, and a tap reaches it without waiting
// for its appear animation.
class GemBuildingView final : public engine::CloneableComponent<GemBuildingView, CollectableBuildingView> {
public:
    GemBuildingView() = default;
    GemBuildingView(const GemBuildingView& other) : CloneableComponent(other) {}
    GemBuildingView& operator=(const GemBuildingView&) = delete;
    ~GemBuildingView() override = default;

    void Inject(ioc::Injector& in) override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void OnMapObjectViewTap() override;

    // The model of map id `model` was blocked or unblocked: the appear animation when it was
    // unblocked and can play it, else the animations are reset.
    void BlockedStateChange(const std::shared_ptr<IMapObject>& model, bool isBlocked);

    // Hands on the game-wide blocked-state signal's changes of this view's model.
    BlockedStateRelay* jBlockedStateRelay = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void AddListeners() override;
    void RemoveListeners() override;

private:
    signals::ScopedConnection m_blocked;
};

// A flora building: a tap collects its grown seeds when its character has a wish and they are
// ready.
class FloraBuildingView final : public engine::CloneableComponent<FloraBuildingView, AMapBuildingView> {
public:
    bool IsNextLevelExist() const { return false; }

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;
};

// A reward chest: it drives its animator through the waiting, opening and disappearing states. An
// idle chest repeats "Waiting" (first after its distance from the map origin / 50 times
// _timeWaitAnimation, then every _timeWaitAnimation), a chest with rewards waiting loops it every
// _timeLoopAnimation, and an opened one removes itself _timeDisappearAnimation after opening; a
// blocked chest never plays "Waiting".
class RewardMapObjectView final : public engine::CloneableComponent<RewardMapObjectView, AMapBuildingView>,
                                  public IRewardMapObjectView {
public:
    RewardMapObjectView() = default;
    RewardMapObjectView(const RewardMapObjectView& other)
        : CloneableComponent(other),
          _timeWaitAnimation(other._timeWaitAnimation),
          _timeLoopAnimation(other._timeLoopAnimation),
          _timeDisappearAnimation(other._timeDisappearAnimation) {}
    RewardMapObjectView& operator=(const RewardMapObjectView&) = delete;
    ~RewardMapObjectView() override;

    // Set in the template (seconds).
    float _timeWaitAnimation = 10.0f;
    float _timeLoopAnimation = 1.4f;
    float _timeDisappearAnimation = 2.0f;

    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;
    MapObjectintTypes MapObjectIntType() const override { return MapObjectintTypes::Chest; }

    // IRewardMapObjectView.
    void StopAttentionAnimation() override;
    // Resets "Idle" and "Waiting" and sets the trigger; nothing for a "...Waiting" trigger while
    // the chest is blocked, nor while its removal is pending.
    void PlayAnimation(std::string_view name) override;

    bool IsScheduledForRemove() const { return m_removalPending; }
    // The animation of the model's present state.
    void ChangeAnimationState();

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;

private:
    bool IsModelBlocked() const;
    void StartAttentionRoutine();
    void StartLoopRoutine();
    engine::Routine AttentionRoutine();
    engine::Routine LoopRoutine();
    engine::Routine RemoveRoutine();
    void ScheduleRemoveMapObject();
    void UnscheduleRemoveMapObject();

    std::weak_ptr<IRewardMapObject> m_targetModel;
    signals::ScopedConnection m_animationChange;
    engine::RoutineHandle m_routine;
    engine::RoutineHandle m_removal;
    bool m_removalPending = false;
};

}  // namespace fd
