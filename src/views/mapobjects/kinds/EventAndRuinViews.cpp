/*
 * Turns taps and signals into panels, effects and attention changes for the event building, the
 * event's reward building and the ruin. The event building listens to the live event's signals
 * from initialisation to disposal and keeps one flag that says whether its attention component is
 * currently disposed. The reward building follows the construct mode through a flag that its tap
 * handler reads. The ruin replaces the base tap entry with its own checks and then passes the tap
 * to the consumer side of its model. Disposal drops the signal connections, so each initialisation
 * starts afresh.
 */
#include "views/mapobjects/kinds/EventAndRuinViews.h"

#include <cstddef>
#include <typeinfo>

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectStatus.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/ui/panels/IKindPanelViews.h"
#include "contracts/ui/panels/IUpgradeWithProductsPanelView.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/IMapObjectsVfxComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/KindTaps.h"

namespace fd {

// --- Event building ---

void EventBuildingMapObjectView::OnCloned(const engine::CloneMap& clones) {
    CloneableComponent::OnCloned(clones);
    // The copy constructor took the particle pointers over from the template, so they still name
    // the template's objects. Each is remapped in place; without this a tap on the clone would
    // play the template's effects.
    for (engine::GameObject*& particles : _particlesToPlayOnTap) {
        particles = clones.Remap(particles);
    }
}

void EventBuildingMapObjectView::Inject(ioc::Injector& in) {
    AGlobalCityBuildingView::Inject(in);
    in(jSignalOpenUpgradeWindowEventBuilding)(jSignalCheckUnclaimedStageRewards)(jSignalClickOnTheEventBuildingWhenCannotUpgrade)(jSignalDisableAttentionViewOnEventBuilding);
}

// True at level 0 and false from level 1 on; a view without a model keeps no animation.
bool EventBuildingMapObjectView::KeepConstructAnimation() const {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    return model != nullptr && model->Level() < 1;
}

void EventBuildingMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AGlobalCityBuildingView::InitializeView(model);
    // The base initialisation has just run, so the flag restarts at false. A stale true would make
    // the call with true at the end of this method return early.
    m_attentionDisabled = false;
    // Emptied first so that a second initialisation does not make each signal run its handler
    // twice.
    m_eventListeners.DisconnectAll();
    m_eventListeners += jSignalOpenUpgradeWindowEventBuilding->AddListener([this] { OpenUpgradePanel(); });
    m_eventListeners += jSignalDisableAttentionViewOnEventBuilding->AddListener(
        [this](bool disable) { ChangeAttentionViewState(disable); });
    // The scene's stand-in of the event building (a root object tagged so) gives way to the view.
    if (const engine::Scene* scene = GetGameObject().GetScene()) {
        for (std::size_t index = 0; index < scene->RootCount(); ++index) {
            // The search ends at the first tagged root, so a second one would stay active. The
            // object is switched off, not destroyed.
            if (engine::GameObject& root = scene->GetRoot(index); root.CompareTag(EventBuildingTag)) {
                root.SetActive(false);
                break;
            }
        }
    }
    // A model that is no event building counts as not ready, so its attention goes down too. From
    // then on it returns when the disabling signal carries false, which does not test readiness
    // again.
    const auto event = std::dynamic_pointer_cast<IEventBuilding>(MapObjectModel());
    if (event == nullptr || !event->ReadyToUpgrade()) {
        ChangeAttentionViewState(true);
    }
}

// Acts only on a change of state: asking twice for the same one does nothing, so the component is
// not disposed or initialised twice in a row. The flag is left alone when there is no component to
// act on.
void EventBuildingMapObjectView::ChangeAttentionViewState(bool disable) {
    auto* component = engine::CachedDynamicCast<IMapObjectViewComponent>(AttentionComponent());
    if (component == nullptr || disable == m_attentionDisabled) {
        return;
    }
    m_attentionDisabled = disable;
    if (disable) {
        component->DisposeComponent();
    } else {
        component->InitializeComponent(*this);
    }
}

// Runs from the signal and not from the tap. A request that comes while the building cannot be
// upgraded is dropped without a message.
void EventBuildingMapObjectView::OpenUpgradePanel() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building != nullptr && building->CanBeUpgraded()) {
        ShowWindow(typeid(IUpgradeWithProductsPanelView), building);
    }
}

void EventBuildingMapObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    if (building == nullptr) {
        return;
    }
    const auto* event = engine::CachedDynamicCast<const IEventBuilding>(building.get());
    const bool ready = event != nullptr && event->ReadyToUpgrade();
    // A building that is ready, or that cannot be upgraded at all, leads to the stage rewards
    // check. The other signal is left for one case: CanBeUpgraded is true but ReadyToUpgrade is
    // false. A model that is no event building counts as not ready.
    if (ready || !building->CanBeUpgraded()) {
        jSignalCheckUnclaimedStageRewards->Dispatch();
    } else {
        jSignalClickOnTheEventBuildingWhenCannotUpgrade->Dispatch();
    }
    // The comparison is for equality: with the default of 7, a building at level 7 plays the
    // particles, while levels 6 and 8 do not.
    if (building->Level() != _maxLevelBuilding) {
        return;
    }
    // Empty slots in the template's list are skipped.
    for (engine::GameObject* particles : _particlesToPlayOnTap) {
        if (particles != nullptr) {
            // A particle effect plays while its object is active; switching it on again restarts it.
            particles->SetActive(false);
            particles->SetActive(true);
        }
    }
}

void EventBuildingMapObjectView::DisposeView() {
    // The attention component is disposed with the others; one disposed already is left as it is.
    if (m_attentionDisabled) {
        ChangeAttentionViewState(false);
    }
    m_eventListeners.DisconnectAll();
    AGlobalCityBuildingView::DisposeView();
}

// --- Reward building of the event ---

std::span<const std::string_view> RewardedEventBuildingMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kRewardedEventBuildingMapObjectView;
}

void RewardedEventBuildingMapObjectView::OnComponentsInitialize() {
    AMapBuildingView::OnComponentsInitialize();
    m_disableTap = false;
    // The signal may be absent; the flag then stays false and taps are not held back.
    if (jSignalOnConstructControllerChangeState != nullptr) {
        m_constructState = jSignalOnConstructControllerChangeState->AddListener(
            [this](bool state) { m_disableTap = state; });
    }
}

void RewardedEventBuildingMapObjectView::OnObjectTapInternal() {
    // The base entry runs first and its outcome is not looked at, so only the construct mode
    // decides whether the trophy panel opens.
    AMapBuildingView::OnObjectTapInternal();
    if (!m_disableTap) {
        ShowWindow(typeid(ITrophyInfoPanel), MapBuildingModel());
    }
}

void RewardedEventBuildingMapObjectView::DisposeView() {
    // The flag is cleared with the connection, so a view disposed during construct mode does not
    // stay deaf to taps when it is used again.
    AMapBuildingView::DisposeView();
    m_constructState.Disconnect();
    m_disableTap = false;
}

// --- Ruin ---

std::span<const std::string_view> RuinMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kRuinMapObjectView;
}

void RuinMapObjectView::OnObjectTapInternal() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    // The base entry is not called, so every condition for a ruin's tap stands here: a model, an
    // interactable view, no block, and no build confirmation on screen.
    if (model == nullptr || !Interactable || model->IsBlocked() ||
        kinds::IsBuildConfirmActive(*jServices->jUIManager)) {
        return;
    }
    // Played before the construction check, so an unfinished ruin still answers the tap, with the
    // bounce and a sound but no further action.
    PlayScaleTap();
    if (!model->IsConstructed()) {
        jServices->jSoundManager->Play(SfxSoundTypes::BuildingConstruction, SoundChannel::SoundFX);
        return;
    }
    const std::shared_ptr<IMapBuilding> building = MapBuildingModel();
    const IMapBuilding* kind = building.get();
    // A building that is not functional still gets the tap if it is a crop building, a dwelling or
    // a decoration; other kinds stop after the bounce.
    if (kind != nullptr &&
        (kind->IsFunctional() || engine::CachedDynamicCast<const ICropBuilding>(kind) != nullptr ||
         engine::CachedDynamicCast<const IDwellingHouseMapObject>(kind) != nullptr ||
         engine::CachedDynamicCast<const IDecorationMapObject>(kind) != nullptr)) {
        OnBuildingTap();
    }
}

void RuinMapObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    auto* consumer = engine::CachedDynamicCast<IBaseConsumer>(model.get());
    if (consumer == nullptr) {
        return;
    }
    // A running timer is looked at first, so a ruin is unlocked only when no construction is in
    // progress. When neither state holds, the tap changes nothing.
    if (consumer->IsConstructionInProgress()) {
        consumer->SkipTimer([this] { ShowIndicators(); });
    } else if (consumer->ReadyToPickUp()) {
        consumer->Unlock();
    }
}

void RuinMapObjectView::DisposeView() {
    // Hidden while the effects component is still up, since the base disposal takes the components
    // down.
    if (auto* effects = FindComponent<IMapObjectsVfxComponent>()) {
        effects->HideSatisfactionIndicator();
    }
    AMapBuildingView::DisposeView();
}

}  // namespace fd
