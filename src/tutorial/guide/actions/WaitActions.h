#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

class BasePopupView;
class ICityGiftsService;
class IFoodSupplyService;
class IMapCharacterService;
class IPlayerProfile;
class IPopupManager;
class IUIManager;
class PopupClosedSignal;
class PopupOpenedSignal;
class PostLoadingActionsCompleteSignal;
class SignalOnHidePanel;
class SignalOnShownPanel;
class UIPanelView;
class UserLevelUpSignal;

// The actions that ask nothing of the player: each holds its step until a state of the game is
// reached, then completes. Each listens only while it is active: what its activation starts (a
// listener, a timer, a frame poll) ends with its deactivation, so nothing of one step runs in a
// later one. A step asks PreActivateIsCompletedCheck first and completes the action at once when
// the state already holds.

// Holds the step for `Seconds` of real time, checked once a second (0.5 s lasts 1 s, 2.5 s 3 s).
// In free play the base activation is skipped (no highlight, no input restriction) and only the
// camera's swipe lock is released; otherwise every touch kind is allowed meanwhile.
class TutorialActionWaitForSecond final : public TutorialAction {
public:
    ~TutorialActionWaitForSecond() override;
    void Activate() override;
    void Deactivate() override;
    std::string ToString() const override;
    std::string ClassName() const override { return "TutorialActionWaitForSecond"; }

    float Seconds = 0.0f;
    bool FreePlay = false;

private:
    void OnFinishTimer();

    std::shared_ptr<ITimer> _timer;
};

// Holds the step until the loading screen has gone: done at once when it is not shown, else at
// the next PostLoadingActionsCompleteSignal.
class TutorialActionWaitForClouds final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForClouds"; }

    PostLoadingActionsCompleteSignal* jPostLoadingActionsCompleteSignal = nullptr;
    IUIManager* jUIManager = nullptr;

private:
    void OnReadyToCompleteAction();

    signals::ScopedConnection m_loaded;
};

// Holds the step until the map characters' update is no longer pending, or 20 s have passed.
class TutorialActionWaitCharactersDataLoaded final : public TutorialAction {
public:
    static constexpr float MaxTimeWait = 20.0f;

    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    std::string ClassName() const override { return "TutorialActionWaitCharactersDataLoaded"; }

    IMapCharacterService* jMapCharacterService = nullptr;  // when bound

private:
    bool IsPending() const;
    void OnFrame(const engine::FrameTime& time);
    void OnObjectFound();

    double m_startTime = 0.0;
};

// Asks the gifts service for the available gifts and holds the step until it next reports them.
class TutorialActionWaitForFoodSupplyGifts final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForFoodSupplyGifts"; }

    ICityGiftsService* jCityGiftsService = nullptr;

private:
    signals::ScopedConnection m_updates;
};

// Done during its activation when the food supply's data is loaded; else at its next change.
class TutorialActionWaitForFoodSupplyLoaded final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForFoodSupplyLoaded"; }

    IFoodSupplyService* jFoodSupplyService = nullptr;

private:
    signals::ScopedConnection m_changed;
};

// Holds the step until the player's level as shown (stored level + 1) is at least
// `MinExpectedLevel`.
class TutorialActionWaitForLevelUp final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    bool IsFinished() const;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForLevelUp"; }

    int MinExpectedLevel = 0;
    IPlayerProfile* jPlayerProfile = nullptr;
    UserLevelUpSignal* jUserLevelUpSignal = nullptr;

private:
    void OnLevelUp();

    signals::ScopedConnection m_levelUp;
};

// Holds the step until a panel of exactly `TargetPanelType` is hidden; done at once when none is
// visible.
class TutorialActionWaitForPanelClose final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForPanelClose"; }

    std::optional<std::type_index> TargetPanelType;
    fd::SignalOnHidePanel* SignalOnHidePanel = nullptr;
    IUIManager* jUIManager = nullptr;

private:
    void OnHideTargetPanel(UIPanelView* panel);

    signals::ScopedConnection m_hidden;
};

// Holds the step until a popup of the kind `TargetPopupType` closes; done at once when none is
// shown. Popups are told apart by their kind, the name their settings give them.
class TutorialActionWaitForPopupClose final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForPopupClose"; }

    std::string TargetPopupType;
    IPopupManager* jPopupManager = nullptr;
    PopupClosedSignal* jPopupClosedSignal = nullptr;

private:
    void OnHideTargetPopup(BasePopupView* popup);

    signals::ScopedConnection m_closed;
};

// Holds the step until a popup of the kind `TargetPopupType` (or `SecondPopupType`, when set)
// opens; done at once when one is shown. A tap on the highlighted button hides the veil.
class TutorialActionWaitForPopupShow final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForPopupShow"; }

    std::string TargetPopupType;
    std::string SecondPopupType;
    IPopupManager* jPopupManager = nullptr;
    PopupOpenedSignal* jPopupOpenedSignal = nullptr;

private:
    void OnButtonClick();
    void OnShownPopup(BasePopupView* popup);

    signals::ScopedConnection m_opened;
    signals::ScopedConnection m_click;
};

// Listens to the panels shown and never completes by itself (a step completes it from outside).
class TutorialActionWaitForQuestsPanelShown final : public TutorialAction {
public:
    void Inject(ioc::Injector& in) override;
    void SetTarget(int sectorType) { _sectorType = static_cast<BusinessSectorsTypes>(sectorType); }
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForQuestsPanelShown"; }

    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

private:
    BusinessSectorsTypes _sectorType = BusinessSectorsTypes::Global;
    signals::ScopedConnection m_shown;
};

// Holds the step until the map object exists: a building of catalogue id `buildingId` and that
// instance among the kind's objects of `SectorID`'s map, or a given view once it has a map id.
// Polled every frame; after 200 s (game time) it gives up, logged. Either way it completes and
// leaves what it found (or nothing) in MapObjectView.
class TutorialActionWaitMapObject final : public TutorialAction {
public:
    static constexpr float MaxTimeWait = 200.0f;

    void Initialize(int sector, int mapObjectType, int buildingId, int instanceIndex);
    void Initialize(fd::MapObjectView* view);
    bool PreActivateIsCompletedCheck() override;
    fd::MapObjectView* FindTargetMapObjectView() const;
    void Activate() override;
    std::string ClassName() const override { return "TutorialActionWaitMapObject"; }

private:
    bool Found() const;
    void OnFrame(const engine::FrameTime& time);
    void OnObjectFound();

    int _buildingId = 0;
    MapObjectintTypes _mapObjectType = MapObjectintTypes::None;
    int _instanceIndex = 0;
    bool m_hasGivenView = false;
    engine::ObjectRef<fd::MapObjectView> _mapObjectView;
    engine::ObjectRef<fd::MapObjectView> m_found;
    double m_startTime = 0.0;
};

// Tests its dependency at each dispatch of `SignalToReact` and completes when it answers true.
// Without a dependency it can never complete, which its activation logs.
class TutorialActionWaitForCondition final : public TutorialAction {
public:
    void Activate() override;
    void Deactivate() override;
    std::string ClassName() const override { return "TutorialActionWaitForCondition"; }

    signals::Signal<>* SignalToReact = nullptr;

private:
    void CheckCondition();

    signals::ScopedConnection m_react;
};

// Completes when a rewarded video has been watched. The game has no ads service yet: its
// activation completes it at once, logged.
class TutorialActionVideoWatched final : public TutorialAction {
public:
    bool PreActivateIsCompletedCheck() override;
    void Activate() override;
    void OnVideoWatched();
    std::string ClassName() const override { return "TutorialActionVideoWatched"; }
};

}  // namespace fd
