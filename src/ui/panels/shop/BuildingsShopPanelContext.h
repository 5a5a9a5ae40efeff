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
    IPlayerProfile* jPlayerProfile = nullptr;
    ISoundManager* jSoundManager = nullptr;
    IStoreEndpoints* jServerCommunicator = nullptr;
    SignalOnUIAction* jSignalOnUIAction = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;
    IHardTutorial* jHardTutorial = nullptr;  // may be null: the tutorial counts as completed
    IIconProvider* jIconProvider = nullptr;  // may be null: items go without icons

    // The click sound of the panel's buttons.
    void PlaySfx() const;
};

}  // namespace fd
