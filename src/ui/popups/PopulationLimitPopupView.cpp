/*
 * Drives one showing of the population cap message, from picking a service building to leading the
 * player there. Show wires the buttons, fills the texts and icon from the city's services, and
 * then closes the other panels; when there is no building to point to, it cancels straight away.
 * The building chosen there is kept in m_serviceBuilding, which the icon, the closing sound and
 * the go-to handler all read. Button connections live in m_buttons and last from Show to Hide.
 */
#include "ui/popups/PopulationLimitPopupView.h"

#include <any>
#include <optional>
#include <typeinfo>
#include <utility>

#include "city/mapobjects/IServicesBuildingsService.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/PopupParts.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void PopulationLimitPopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jShowWindowSignal)(jUIManager)(jServicesBuildingsService)(jCityPopulation)(jGameManager)(jResourcesManager)(jSignalOnMapObjectViewTap);
    in(jGameCamera);
    in(jSoundManager);
}

// Works through the values in list order, so a later name is also found inside text that an
// earlier value put in. A placeholder with no matching value stays in the text as written.
std::string PopulationLimitPopupView::FillParameters(
    std::string text, std::initializer_list<std::pair<std::string_view, std::string>> values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + std::string(name) + "}";
        // The search resumes behind the inserted value, so a value that contains its own
        // placeholder can't loop forever. With "{A}/{A}" and A = "50", the first pass gives
        // "50/{A}", the search goes on from index 2, finds the second at 3, and the result is
        // "50/50".
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

void PopulationLimitPopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    // Without this, a second Show with no Hide in between would leave two listeners on a button
    // and run its handler twice per press.
    m_buttons.DisconnectAll();
    m_serviceBuilding = jServicesBuildingsService->FindServiceToInteract();
    if (m_serviceBuilding == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Ui, "There is no service building to interact with");
        // The result has to be set before Hide, which ends the showing. This exit comes before the
        // opening sound and HideAll, so a failed showing is silent and leaves the other panels
        // open.
        CurrentPopupResult = PopupResult::Cancel;
        Hide();
        return;
    }
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
    engine::GameObject& root = GetGameObject();
    // A template may lack some of these buttons; a missing one is skipped and the rest still work.
    // The close and overlay buttons share the cancel handler.
    for (const std::string_view name : {kCloseButton, kOverlayButton, kGoToButton}) {
        engine::GameObject* object = ui::FindDescendant(root, name);
        auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        if (name == kGoToButton) {
            m_buttons += button->OnClick().AddListener([this]() { OnGoToButtonClick(); });
        } else {
            m_buttons += button->OnClick().AddListener([this]() { OnCancelButtonClick(); });
        }
    }
    FillTexts();
    ShowServiceIcon();
    jUIManager->HideAll(false);
}

// Both translations fall back to an empty string, which leaves the label blank rather than showing
// the term. PopulationNeeded is the gap between the two limits: a distinction limit of 500 with a
// service limit of 420 gives 80.
void PopulationLimitPopupView::FillTexts() {
    const auto [kind, limit] = jServicesBuildingsService->CurrentPopulationLimit();
    const int distinct = jCityPopulation->CurrentDistinctionLimit();
    const std::string notification =
        jTranslationTable->GetTranslation(kNotificationTerm).value_or(std::string());
    const std::string count = jTranslationTable->GetTranslation(kPopulationCountTerm).value_or(std::string());
    engine::GameObject& root = GetGameObject();
    popup_parts::SetTextAt(
        root, kNotificationText,
        FillParameters(notification, {{"PopulationDistinct", std::to_string(distinct)},
                                      {"ServiceType", ToString(kind)},
                                      {"PopulationNeeded", std::to_string(distinct - limit)}}));
    popup_parts::SetTextAt(root, kPopulationCountText,
                           FillParameters(count, {{"CurrentPopulation",
                                                   std::to_string(jCityPopulation->GetTotalCityPopulation())},
                                                  {"PopulationCap", std::to_string(limit)}}));
}

// Reads m_serviceBuilding without a check, so call it only once Show has found a building.
void PopulationLimitPopupView::ShowServiceIcon() {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kServiceIcon);
    auto* image = object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
    if (image == nullptr) {
        return;
    }
    const SpritePtr sprite = jResourcesManager->GetBuildingSprite(m_serviceBuilding->Id());
    // A missing sprite clears the image, so the icon of an earlier showing can't stay on display
    // for a different building.
    image->SetSprite(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt);
}

// Does nothing when BeginHide refuses. The buttons are disconnected before FinishHide, so a press
// that arrives while the popup is closing no longer reaches the handlers.
void PopulationLimitPopupView::Hide() {
    if (!BeginHide()) {
        return;
    }
    m_buttons.DisconnectAll();
    // No building means that Show gave up before its opening sound, so no closing sound is played
    // either.
    if (jSoundManager != nullptr && m_serviceBuilding != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    FinishHide();
}

void PopulationLimitPopupView::OnGoToButtonClick() {
    // Kept first: hiding may let the manager reuse this instance for another showing.
    const std::shared_ptr<IMapObject> building = m_serviceBuilding;
    OnOkButtonClick();
    if (building == nullptr) {
        return;
    }
    // An unfinished building is handled by the shop alone, and the camera and tap steps below are
    // skipped. The std::any holds a std::shared_ptr<IMapObject>, and a receiver must cast to
    // exactly that type.
    if (!building->IsConstructFinished()) {
        jShowWindowSignal->Dispatch(typeid(IBuildingsShopPanelView), std::any(building));
        return;
    }
    jGameCamera->FocusOnMapObject(building, std::nullopt, true);
    // The tap signal carries the view, not the building, so a building without a view can only be
    // logged; by then the popup has already been told to close with Ok.
    if (MapObjectView* view = jGameManager->GetMapObjectView(building)) {
        jSignalOnMapObjectViewTap->Dispatch(view);
    } else {
        FD_LOG(LoggingChannel::Ui, "The service building " + std::to_string(building->Id().Id) +
                                       " has no map object view to open");
    }
}

}  // namespace fd
