#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "contracts/citylife/IBuildingAttentionsController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ioc/Shared.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/ComponentRoster.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/MapObjectViewComponent.h"
#include "vocabulary/AttentionData.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

namespace engine {
class GameObject;
}
namespace ioc {
class Injector;
}

class BuildingAttentionComponents;
class BuildingAttentionPolicy;
class BuildingStatesAttentionView;
class DarkModeStateChangedSignal;
class DarkModeViewAddedSignal;
class DarkModeViewRemovedSignal;
class IBuildingAttentionsController;
class IConstructionController;
class IDarkModeService;
class IGeneralTutorial;
class IMapObject;
class ISoundManager;
class MapObjectView;
class SignalReloadApplication;

// The attention of a map object on screen ("BuildingAttentionComponent"): it owns the object's
// attention policy, asks it for a fresh record whenever something the attention depends on
// changes, and shows, updates, hides or frees the object's attention bubble through the attentions
// controller. Everybody who changes such a state calls UpdateAttentionView.
//
// An object shows an attention only once it is constructed and has the server's map id; while its
// id is still the temporary (negative) one, a frame-stepped wait on the view shows the attention as
// soon as the server's id arrives. A blocked object shows none. The bubble is made visible or
// hidden by the rules of SetViewVisible (build mode, the dark focus mode and the character types
// held hidden take part).
//
// Without a bound attentions controller the component shows nothing. Main thread only.
class BuildingAttentionComponent : public MapObjectViewComponent, public IBuildingAttentionComponent {
    friend class BuildingAttentionComponents;

public:
    using CharacterType = MapCharacterData::Type;

    BuildingAttentionComponent();
    ~BuildingAttentionComponent() override;

    void Inject(ioc::Injector& in);

    void InitializeComponent(MapObjectView& target) override;
    // Frees the bubble at once (a pooled view must not leave its bubble to a hiding animation that
    // would call back a component serving another model), ends the map id wait and stops listening.
    void DisposeComponent() override;

    // IBuildingAttentionComponent.
    // Shows what the policy finds now, then waits for the server's map id if it is not there yet.
    void UpdateAttentionView() override;
    // The bubble's scene object; null while none is held.
    engine::GameObject* AttentionView() const override;
    // Shows or hides the held bubble without freeing it. The first rule that applies, with T the
    // current kinds: None hides; a T held hidden by character type shows only with Clear; a request
    // to show shows; Mergeable, Road and ReadyOrderShip always show; Dialog, Generator, Deposit,
    // Requirements and DwellingDeposit show outside the dark focus mode; CharacterReward shows;
    // anything else shows only with Clear.
    void SetViewVisible(bool isVisible) override;
    // Accepts and shows `data` when the object may show an attention (otherwise the data is
    // dropped); kinds of None, or a blocked object, free the bubble instead. The first appearance of
    // a bubble plays the notification sound.
    void ShowAttentionView(const AttentionData& data) override;
    // Takes the bubble away: nothing while the attention may not be hidden; at once when `force`
    // or when no requirements hiding animation is due, otherwise the animation starts and the
    // bubble frees itself when it ends.
    void FreeView(bool force) override;
    bool IsGeneratorForcedHidden() const override;
    bool TapShownAttention() override;

    // Holds the attentions of one character type hidden (`visible` false) or releases them, then
    // SetViewVisible(visible).
    void StayVisible(CharacterType characterType, bool visible);

    // The held bubble; null while none is held.
    BuildingStatesAttentionView* StatesAttentionView() const;
    // Whether a bubble is held.
    bool IsShown() const { return StatesAttentionView() != nullptr; }
    // The last record accepted for display.
    const AttentionData& CurrentAttentionData() const;
    // The policy of the current use; null between uses or without a controller.
    const std::shared_ptr<BuildingAttentionPolicy>& AttentionPolicy() const { return m_attentionPolicy; }
    std::set<CharacterType> ForcedHiddenByType() const;
    // Whether the wait for the server's map id runs.
    bool IsWaitingForMapId() const;

    // Raised with true each time a bubble shows new data, with false once it was removed.
    signals::Signal<bool> SignalOnAttentionViewStateChanged;
    signals::Signal<bool>* AttentionViewStateChanged() override { return &SignalOnAttentionViewStateChanged; }

    // Injected (each when bound).
    // The services every component of this class in a context shares.
    struct Services {
        void Inject(ioc::Injector& in);
        IBuildingAttentionsController* jAttentionsController = nullptr;
        ISoundManager* jSoundManager = nullptr;
        BuildingAttentionComponents* jBuildingAttentionComponents = nullptr;
        IConstructionController* jConstructionController = nullptr;
        IDarkModeService* jDarkModeService = nullptr;
        IGeneralTutorial* jGeneralTutorial = nullptr;
        DarkModeViewAddedSignal* jDarkModeViewAddedSignal = nullptr;
        DarkModeViewRemovedSignal* jDarkModeViewRemovedSignal = nullptr;
        DarkModeStateChangedSignal* jDarkModeStateChangedSignal = nullptr;
        SignalReloadApplication* jSignalReloadApplication = nullptr;
    };
    ioc::Shared<Services> jServices;

protected:
    // The target view is alive, has a model that is constructed, and the map id is above 0.
    virtual bool IsAttentionCanBeShown() const;
    // False while the general tutorial asks for a ruin's requirements and this is a ruin's
    // attention.
    virtual bool IsAttentionCanBeHidden() const;

    // The steps of InitializeComponent, for the variants to order.
    void InitializePolicy();
    void ListenToModel();
    void ListenToSignals();

    std::shared_ptr<IMapObject> Model() const;
    bool ModelIsConstructed() const;
    bool MapIdIsValid() const;

private:
    bool IsDarkMode() const;
    bool VisibleInBuildMode(bool buildMode) const;
    bool IsForcedHidden(AttentionsTypes type) const;
    bool HoldsHidden(CharacterType characterType) const;
    AttentionData CalculateAttention() const;
    void RemoveNow();
    void WaitForAValidMapIdIfNot();
    void StopWaitingForMapId();
    engine::Routine WaitForAValidMapId();
    bool StillWaitingForMapId() const;

public:
    // A dark-mode view was added or removed for `view`, as the context's
    // BuildingAttentionComponents hand it on; nothing unless this component serves `view` (from its
    // initialisation to its disposal).
    void OnDarkModeView(MapObjectView* view);

private:
    // The record accepted for display and the bubble held, made with the first record that is
    // not an empty None (most objects of a city never show one).
    struct Held;
    Held& HeldState();

    std::shared_ptr<BuildingAttentionPolicy> m_attentionPolicy;
    std::unique_ptr<Held> m_held;
    // The character types held hidden, one bit each by the type's number.
    std::uint64_t m_forcedHiddenByType = 0;
    engine::RoutineHandle m_waitMapIdHandler;
    bool m_appIsRestarting = false;
    bool m_hearsDarkModeViews = false;
    signals::ConnectionGroup m_modelListeners;
    ComponentRoster<BuildingAttentionComponent>::Place m_rosterPlace;
};

// The one listener of each dark-mode signal and of the reload for all the attention components of a
// context (a city of thousands of views keeps one, not one per view): a dark-mode view signal goes
// to the attention components of the view it names, the others to every component. Connected by
// the first component that finds the signal bound. Main thread only.
class BuildingAttentionComponents {
public:
    void Listen(DarkModeViewAddedSignal* added, DarkModeViewRemovedSignal* removed);
    // The dark mode's switch and the application's reload reach every component that joined, in
    // the order they joined; the component is in while its place is.
    ComponentRoster<BuildingAttentionComponent>::Place Join(BuildingAttentionComponent& component,
                                                            DarkModeStateChangedSignal* stateChanged,
                                                            SignalReloadApplication* reload);

private:
    signals::ScopedConnection m_added;
    signals::ScopedConnection m_removed;
    signals::ScopedConnection m_stateChanged;
    signals::ScopedConnection m_reload;
    ComponentRoster<BuildingAttentionComponent> m_roster;
};

}  // namespace fd
