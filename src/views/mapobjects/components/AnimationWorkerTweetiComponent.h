#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/components/MapObjectViewFocusingComponent.h"

namespace fd {

namespace addressables {
class IAddressables;
}
namespace assets {
class TemplateAsset;
}
namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace ioc {
class Injector;
}

class IGameManager;
class IGlobalMapObjectViewSettings;
class ITimer;
class ITimerService;
class SignalOnTimerRemoved;
struct TimersData;
template <typename T>
class LocalAddressableCache;

// A focusing component that shows a small animated scene object on the building while a timer
// that occupies a worker runs for it. It follows the timer service: a started timer whose
// configuration needs a worker shows the animation (one that only occupies a worker, for a second);
// the removal of that timer (by its configuration id or by the building's map id) lets it go. A
// view made while such a timer runs shows it at once in its idle loop ("Idle"). Going, the
// animation plays "Disappear" detached from the view, under the sector map view's parent, and is
// destroyed 2.5 s later, so it stays where it was when the view goes. Without a template it logs
// "FocusPrefab is null" (Debug) and focuses without an instance. Main thread only.
class MapObjectAnimatorTweetiComponent : public MapObjectViewFocusingComponent {
public:
    static constexpr std::string_view Idle = "Idle";
    static constexpr std::string_view Disappear = "Disappear";
    // How long the disappearing animation lives before it is destroyed, and how long an action
    // that only occupies a worker shows it, in seconds.
    static constexpr float kDisappearSeconds = 2.5f;
    static constexpr float kWorkerOnlySeconds = 1.0f;

    MapObjectAnimatorTweetiComponent();
    ~MapObjectAnimatorTweetiComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    // The animation's scene object and its animator; null while there is none.
    engine::GameObject* Instance() const { return m_instance.Get(); }
    engine::Animator* InstanceAnimator() const { return m_animator.Get(); }
    // The configuration id of the timer whose worker it shows.
    int TimerId() const { return m_timerId; }

    ITimerService* jTimerService = nullptr;
    SignalOnTimerRemoved* jSignalOnTimerRemoved = nullptr;
    IGameManager* jGameManager = nullptr;

protected:
    virtual std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() = 0;
    void SetFocusingInternal() override;
    void RemoveFocusingInternal() override;

private:
    void OnNewTimerStarted(const TimersData& data, int mapId);
    void OnTimerWithOnlyWorkerStarted(const TimersData& data, int mapId);
    bool IsOwnMapId(int mapId) const;
    void StartWorker(const TimersData& data);
    void DestroyInstance();
    engine::Routine RemoveFocusingAfter(float seconds);

    bool m_restart = false;
    bool m_startDisappear = false;
    int m_timerId = 0;
    engine::ObjectRef<engine::GameObject> m_instance;
    engine::ObjectRef<engine::Animator> m_animator;
    // The removal of the disappearing instance runs on its animator, so that it outlives the view.
    engine::RoutineHandle m_removal;
    // The end of a worker-only showing runs on the view.
    engine::RoutineHandle m_workerOnlyEnd;
    signals::ConnectionGroup m_listeners;
};

// The worker on a building whose timer needs a worker ("AnimationWorkerTweetiComponent"): the
// template of the view's footprint in the view settings' AnimationTweetiMap.
class AnimationWorkerTweetiComponent final : public MapObjectAnimatorTweetiComponent {
public:
    AnimationWorkerTweetiComponent();
    ~AnimationWorkerTweetiComponent() override;

    void Inject(ioc::Injector& in);
    void DisposeComponent() override;

    IGlobalMapObjectViewSettings* jGlobalMapObjectViewSettings = nullptr;
    addressables::IAddressables* jAddressables = nullptr;

protected:
    std::shared_ptr<assets::TemplateAsset> GetFocusPrefab() override;

private:
    std::unique_ptr<LocalAddressableCache<assets::TemplateAsset>> m_addressableCache;
};

}  // namespace fd
