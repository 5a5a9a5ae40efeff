/*
 * Ties a button to the ads service: Refresh makes it pressable or requests a video, and the
 * service's events lead back into Refresh. The placement's limit plays no part in that and is
 * checked only on a press.
 */
#include "ui/hud/panels/RewardedAdButtonView.h"

#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "store/ads/IAdsService.h"

namespace fd {

void RewardedAdButtonView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(jAdsService)(jShowInfoPopupSignal);
}

ui::Button* RewardedAdButtonView::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void RewardedAdButtonView::OnRegister() {
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    m_adEvents += jAdsService->VideoWatched().AddListener([this] { RefreshIfActive(); });
    m_adEvents += jAdsService->VideoLoaded().AddListener([this] { RefreshIfActive(); });
    m_adEvents += jAdsService->VideoSkipped().AddListener([this] { RefreshIfActive(); });
    Refresh();
    // Set last, so OnEnable skips its refresh until registration has finished and the injected
    // services have been used here first.
    m_isButtonViewRegistered = true;
}

void RewardedAdButtonView::OnRemove() {
    m_click.Disconnect();
    m_adEvents.DisconnectAll();
    m_isButtonViewRegistered = false;
}

void RewardedAdButtonView::OnEnable() {
    AViewMediator::OnEnable();
    if (m_isButtonViewRegistered) {
        Refresh();
    }
}

void RewardedAdButtonView::Refresh() {
    ui::Button* button = Button();
    if (jAdsService == nullptr || button == nullptr) {
        return;
    }
    const bool loaded = jAdsService->IsVideoLoaded();
    button->SetInteractable(loaded);
    if (!loaded) {
        // The button stays unpressable for now; the VideoLoaded event brings control back to
        // Refresh.
        jAdsService->LoadVideo();
    }
}

void RewardedAdButtonView::RefreshIfActive() {
    // Events that arrive while the button is hidden are skipped, and OnEnable catches up with a
    // fresh check.
    if (GetGameObject().ActiveInHierarchy()) {
        Refresh();
    }
}

void RewardedAdButtonView::OnClick() {
    if (jAdsService->HasAvailableAdsByPanelType(m_adType)) {
        jAdsService->ShowVideo(m_adType);
        return;
    }
    jShowInfoPopupSignal->Dispatch(InfoPopupRequest{kLimitTitle, kLimitDescription});
}

}  // namespace fd
