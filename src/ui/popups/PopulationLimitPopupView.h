#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

class ICityPopulation;
class IGameCamera;
class IGameManager;
class IMapObject;
class IResourcesManager;
class IServicesBuildingsService;
class ISoundManager;
class IUIManager;
class ShowWindowSignal;
class SignalOnMapObjectViewTap;

// Tells the player that the city's public services cap its population and leads to a service
// building of the limiting kind. Shown with PopulationLimitPopupSettings. Its parts, found by name:
// the labels "NotificationText" (kNotificationTerm with {PopulationDistinct}, {ServiceType} and
// {PopulationNeeded}) and "PopulationCountText" (kPopulationCountTerm with {CurrentPopulation} and
// {PopulationCap}), the image "ServiceIcon" and the buttons "CloseButton", "OverlayButton" (both
// Cancel) and "GoToButton" (Ok).
//
// Shown, it asks the services for a building to point to; without one it logs an error and closes
// at once with Cancel. With one it closes every other panel softly. Go-to on a finished building
// flies the camera to it (when the camera is bound) and taps its map object view; on a building
// that is only in the shop it opens the building shop at that building. Main thread only.
class PopulationLimitPopupView final
    : public engine::CloneableComponent<PopulationLimitPopupView, BasePopupView> {
public:
    PopulationLimitPopupView() = default;
    PopulationLimitPopupView(const PopulationLimitPopupView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kNotificationText = "NotificationText";
    static constexpr std::string_view kPopulationCountText = "PopulationCountText";
    static constexpr std::string_view kServiceIcon = "ServiceIcon";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kGoToButton = "GoToButton";
    static constexpr std::string_view kOverlayButton = "OverlayButton";
    static constexpr std::string_view kNotificationTerm = "Localization/POPULATION_LIMIT_POPUP_NOTIFICATION";
    static constexpr std::string_view kPopulationCountTerm = "Localization/POPULATION_LIMIT_POPUP_COUNT";

    void Inject(ioc::Injector& in) override;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IUIManager* jUIManager = nullptr;
    IServicesBuildingsService* jServicesBuildingsService = nullptr;
    ICityPopulation* jCityPopulation = nullptr;
    IGameManager* jGameManager = nullptr;
    IResourcesManager* jResourcesManager = nullptr;
    SignalOnMapObjectViewTap* jSignalOnMapObjectViewTap = nullptr;
    // When bound: the game has no city camera service yet.
    IGameCamera* jGameCamera = nullptr;
    ISoundManager* jSoundManager = nullptr;

    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;
    void Hide() override;
    void OnGoToButtonClick();

    // The building the popup points to; null when none.
    const std::shared_ptr<IMapObject>& ServiceBuilding() const { return m_serviceBuilding; }

    // `text` with each "{name}" replaced by its value.
    static std::string FillParameters(std::string text,
                                      std::initializer_list<std::pair<std::string_view, std::string>> values);

private:
    void FillTexts();
    void ShowServiceIcon();

    std::shared_ptr<IMapObject> m_serviceBuilding;
    signals::ConnectionGroup m_buttons;
};

}  // namespace fd
