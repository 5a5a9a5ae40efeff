#pragma once

namespace fd::ioc {
class Injector;
}

namespace fd {

class IBuildingShopService;
class IHardTutorial;
class IIconProvider;
class IPlayerProfile;
class IStoreEndpoints;
class ISoundManager;
class LocalizationHolder;
class OnHudBottomPanelIsVisibleSignal;
class SignalOnCancelConstractWithoutExit;
class SignalOnConfirmConstractInView;
class SignalOnUIAction;

// What the building shop panel's view and mediator share: one instance in the context.
class BuildingsShopPanelContext {
public:
    void Inject(ioc::Injector& in);

    IBuildingShopService* jIBuildingShopService = nullptr;
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;
    SignalOnCancelConstractWithoutExit* jSignalOnCancelConstractWithoutExit = nullptr;
    IPlayerProfile* jPlayerProfile = nullptr;           // may be null: every category is unlocked
    IHardTutorial* jHardTutorial = nullptr;             // may be null: the tutorial counts as completed
    IIconProvider* jIconProvider = nullptr;             // may be null: items go without icons
    ISoundManager* jSoundManager = nullptr;             // may be null: silent
    IStoreEndpoints* jServerCommunicator = nullptr;     // may be null: views are not reported
    SignalOnUIAction* jSignalOnUIAction = nullptr;      // may be null: no analytics of the panel
    LocalizationHolder* jLocalizationHolder = nullptr;  // may be null: texts show their keys

    // The click sound of the panel's buttons.
    void PlaySfx() const;
};

}  // namespace fd
