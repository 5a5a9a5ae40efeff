/*
 * Shows an animated worker on a building while a timer needs one and plays it out afterwards.
 * Timer signals, filtered by map id or timer id, set or remove the focus; the two focusing hooks
 * then make the instance from a template or send it away. The derived class supplies that template
 * by footprint. m_timerId names the timer being shown, and m_startDisappear marks an instance
 * already on its way out, so that it is sent off once.
 */
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"

#include <optional>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/TimerSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/views/map/ICityMapView.h"
#include "contracts/views/rendering/DimensionToVFXMap.h"
#include "contracts/views/rendering/IGlobalMapObjectViewSettings.h"
#include "core/logging/Logging.h"
#include "core/resources/LocalAddressableCache.h"
#include "platform/assets/Asset.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"

namespace fd {

namespace {

// Runs on the disappearing instance's animator, so it ends with the instance and touches nothing
// else: the component that started it may be gone by then.
engine::Routine DestroyWorkerAfter(engine::GameObject* instance, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::Destroy(instance);
}

}  // namespace

MapObjectAnimatorTweetiComponent::MapObjectAnimatorTweetiComponent() = default;
MapObjectAnimatorTweetiComponent::~MapObjectAnimatorTweetiComponent() = default;

void MapObjectAnimatorTweetiComponent::Inject(ioc::Injector& in) {
    // All three are optional, which is why the set-up and the removal test each for null before
    // use.
    in.IfBound(jTimerService).IfBound(jSignalOnTimerRemoved).IfBound(jGameManager);
}

void MapObjectAnimatorTweetiComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewFocusingComponent::InitializeComponent(target);
    m_startDisappear = false;
    m_restart = false;
    if (jTimerService != nullptr) {
        if (const std::shared_ptr<IMapObject> model = target.MapObjectModel()) {
            if (const TimersData* running = jTimerService->RunningWorkerTimer(*model)) {
                // Both fields are set before SetFocusing: the id lets the removal signal match,
                // and m_restart tells SetFocusingInternal to put the new animator straight into
                // its idle state.
                m_timerId = running->Id;
                m_restart = true;
                SetFocusing();
            }
        }
        if (auto* started = jTimerService->NewTimerStarted()) {
            m_listeners +=
                started->AddListener([this](const TimersData& data, const std::shared_ptr<ITimer>& /*timer*/,
                                            int mapId) { OnNewTimerStarted(data, mapId); });
        }
        if (auto* workerOnly = jTimerService->TimerWithOnlyWorkerStarted()) {
            m_listeners += workerOnly->AddListener(
                [this](const TimersData& data, int mapId) { OnTimerWithOnlyWorkerStarted(data, mapId); });
        }
        // The end of a timer can arrive here by map id and below by timer id. If both come, the
        // second finds m_startDisappear set or the references empty, and RemoveFocusingInternal
        // returns.
        if (auto* removed = jTimerService->TimerRemoved()) {
            m_listeners += removed->AddListener([this](int mapId) {
                if (IsOwnMapId(mapId)) {
                    RemoveFocusing();
                }
            });
        }
    }
    if (jSignalOnTimerRemoved != nullptr) {
        m_listeners += jSignalOnTimerRemoved->AddListener([this](int timerId) {
            if (timerId == m_timerId) {
                RemoveFocusing();
            }
        });
    }
}

void MapObjectAnimatorTweetiComponent::DisposeComponent() {
    // The routine runs on the view, which is reached through Target(), so it is stopped before the
    // base lets go of this use.
    if (MapObjectView* view = Target(); view != nullptr && m_workerOnlyEnd.IsRunning()) {
        view->StopRoutine(m_workerOnlyEnd);
    }
    m_workerOnlyEnd = {};
    MapObjectViewFocusingComponent::DisposeComponent();
    m_listeners.DisconnectAll();
}

// The timer signals are not addressed to one building, so each component compares the map id with
// its own model's. Without a view or a model the answer is false.
bool MapObjectAnimatorTweetiComponent::IsOwnMapId(int mapId) const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    return model != nullptr && model->MapID().Value() == mapId;
}

void MapObjectAnimatorTweetiComponent::StartWorker(const TimersData& data) {
    // Taking the new id first means a late removal signal for the previous timer id no longer
    // matches. DestroyInstance also stops a disappearance still playing, so an old worker does not
    // linger beside the new one.
    m_timerId = data.Id;
    DestroyInstance();
    // Already focusing (a worker shown or going), it stays so without an instance until removed.
    SetFocusing();
}

void MapObjectAnimatorTweetiComponent::OnNewTimerStarted(const TimersData& data, int mapId) {
    if (!data.NeedWorker || !IsOwnMapId(mapId)) {
        return;
    }
    StartWorker(data);
}

// A worker-only timer has its end set here: focusing is removed after kWorkerOnlySeconds, and the
// disappearance takes kDisappearSeconds more, so a worker shown at 0 s starts to go at 1 s and is
// destroyed at 3.5 s.
void MapObjectAnimatorTweetiComponent::OnTimerWithOnlyWorkerStarted(const TimersData& data, int mapId) {
    if (!data.NeedWorker || !IsOwnMapId(mapId)) {
        return;
    }
    StartWorker(data);
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    // A routine left from an earlier start would cut the new showing short, so the second is
    // counted afresh from the latest start.
    if (m_workerOnlyEnd.IsRunning()) {
        view->StopRoutine(m_workerOnlyEnd);
    }
    if (!view->GetGameObject().ActiveInHierarchy()) {
        // A hidden view runs no routines: its second of work is over at once.
        RemoveFocusing();
        return;
    }
    m_workerOnlyEnd = view->StartRoutine(RemoveFocusingAfter(kWorkerOnlySeconds));
}

engine::Routine MapObjectAnimatorTweetiComponent::RemoveFocusingAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    RemoveFocusing();
}

void MapObjectAnimatorTweetiComponent::SetFocusingInternal() {
    // An instance still present, even one that is disappearing, is kept and no second one is made;
    // StartWorker therefore destroys the old one first.
    if (m_instance.Get() == nullptr) {
        m_startDisappear = false;
        if (const std::shared_ptr<assets::TemplateAsset> prefab = GetFocusPrefab()) {
            engine::GameObject* instance = prefab->Instantiate(&Target()->GetGameObject());
            if (instance != nullptr) {
                // The instance is a child of the view, so a zero local position puts it at the
                // view's origin.
                instance->GetTransform().SetLocalPosition(engine::Vector3::Zero());
                m_instance = instance;
                m_animator = instance->GetComponentInChildren<engine::Animator>(true);
                // Only a view that found its timer already running skips to the idle state. The
                // flag is used up here, so a worker made later for a new timer begins with the
                // animator's own start.
                if (engine::Animator* animator = m_animator.Get(); animator != nullptr && m_restart) {
                    animator->SetBool(Idle, true);
                    m_restart = false;
                }
            }
        } else {
            FD_LOG_WARNING(LoggingChannel::Debug, "FocusPrefab is null");
        }
    }
}

void MapObjectAnimatorTweetiComponent::RemoveFocusingInternal() {
    engine::Animator* animator = m_animator.Get();
    engine::GameObject* instance = m_instance.Get();
    if (animator == nullptr || instance == nullptr || m_startDisappear) {
        return;
    }
    m_startDisappear = true;
    if (const MapObjectView* view = Target(); view != nullptr && jGameManager != nullptr) {
        // The instance moves out from under the view only if the sector, its map view, that view's
        // object and the object's parent are all found; otherwise it plays out where it is.
        if (const std::optional<Id<IBusinessSector>> sector = view->SectorId()) {
            const ICityMapView* mapView =
                jGameManager->GetCityMapView(static_cast<BusinessSectorsTypes>(sector->Value()));
            engine::GameObject* mapObject = mapView != nullptr ? mapView->MapViewObject() : nullptr;
            if (mapObject != nullptr && mapObject->Parent() != nullptr) {
                instance->SetParent(mapObject->Parent());
            }
        }
    }
    // Asked after the move, because the new parent decides whether the animator is active and can
    // run a routine.
    if (animator->GetBool(Disappear) || !animator->GetGameObject().ActiveInHierarchy()) {
        // Already gone once, or where no routine runs: nothing is left to play.
        DestroyInstance();
        return;
    }
    animator->SetBool(Disappear, true);
    // The handle is kept so that DestroyInstance can stop the wait when a new timer starts before
    // the 2.5 s are over.
    m_removal = animator->StartRoutine(DestroyWorkerAfter(instance, kDisappearSeconds));
}

void MapObjectAnimatorTweetiComponent::DestroyInstance() {
    // The pointers are read before the references are reset, and the pending removal is stopped
    // before the object is destroyed, so that the instance is not destroyed twice. With no
    // instance this just clears the state.
    m_startDisappear = false;
    engine::Animator* animator = m_animator.Get();
    engine::GameObject* instance = m_instance.Get();
    if (animator != nullptr && m_removal.IsRunning()) {
        animator->StopRoutine(m_removal);
    }
    m_removal = {};
    m_animator.Reset();
    m_instance.Reset();
    if (instance != nullptr) {
        engine::Destroy(instance);
    }
}

AnimationWorkerTweetiComponent::AnimationWorkerTweetiComponent() = default;
AnimationWorkerTweetiComponent::~AnimationWorkerTweetiComponent() = default;

void AnimationWorkerTweetiComponent::Inject(ioc::Injector& in) {
    MapObjectAnimatorTweetiComponent::Inject(in);
    in.IfBound(jGlobalMapObjectViewSettings).IfBound(jAddressables);
}

void AnimationWorkerTweetiComponent::DisposeComponent() {
    MapObjectAnimatorTweetiComponent::DisposeComponent();
    // A view back in its pool holds no loaded template.
    if (m_addressableCache != nullptr) {
        m_addressableCache->Dispose();
    }
}

std::shared_ptr<assets::TemplateAsset> AnimationWorkerTweetiComponent::GetFocusPrefab() {
    // A null template is a normal answer here: SetFocusingInternal logs it and goes on without an
    // instance.
    if (jGlobalMapObjectViewSettings == nullptr) {
        return nullptr;
    }
    return LoadFootprintTemplate(Target(), jGlobalMapObjectViewSettings->AnimationTweetiMap(), jAddressables,
                                 m_addressableCache);
}

}  // namespace fd
