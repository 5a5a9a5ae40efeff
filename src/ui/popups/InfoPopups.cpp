/*
 * Fills and runs message popups made of named labels and buttons, with one variant that also leads
 * to the workers shop. Initialize writes the texts taken from the settings, Show plays the opening
 * sound, and OnEnable connects the buttons that OnDisable drops again. A click first passes
 * BeginButtonClose, which turns it away once the popup has hidden, and only then reaches
 * OnOkButtonClick. Button listeners of the base and of the workers variant share one connection
 * group.
 */
#include "ui/popups/InfoPopups.h"

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/store/IWorkersShopPanelView.h"
#include "contracts/ui/framework/UISignals.h"
#include "core/sound/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/popups/BasePopupSettings.h"
#include "ui/popups/InfoPopupSettings.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTexts.h"

namespace fd {

namespace {

// What a label driven by a localization term shows: the translation of a known term, any other
// text unchanged.
std::string TermOrText(const PopupTexts& texts, const std::string& text) {
    if (PopupTexts::IsTerm(text)) {
        std::string translated = texts.Term(text);
        // An empty translation counts as missing, so the label shows the term itself instead of
        // staying blank.
        if (!translated.empty()) {
            return translated;
        }
    }
    return text;
}

}  // namespace

void MessagePopupView::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jSoundManager);
}

void MessagePopupView::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    BasePopupView::Initialize(settings);
    engine::GameObject& root = GetGameObject();
    // Settings of another type give null here. The three optionals then stay empty and the labels
    // are written as empty strings, which clears any text they had.
    const auto* texts = dynamic_cast<const BasePopupSettings*>(settings.get());
    const PopupTexts shown = Texts();
    const std::optional<std::string> title = texts != nullptr ? texts->Title(shown) : std::nullopt;
    const std::optional<std::string> message = texts != nullptr ? texts->Message(shown) : std::nullopt;
    const std::optional<std::string> confirm =
        texts != nullptr ? texts->ConfirmButtonText(shown) : std::nullopt;
    popup_parts::SetTextAt(root, kTitle, title.value_or(std::string()));
    popup_parts::SetTextAt(root, kMessage, TermOrText(shown, message.value_or(std::string())));
    popup_parts::SetTextAt(root, kConfirmButtonText, confirm.value_or(std::string()));
}

void MessagePopupView::Show(IPopupManager::PopupResultCallback callback) {
    BasePopupView::Show(std::move(callback));
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::AppWindow, SoundChannel::SoundFX);
    }
}

bool MessagePopupView::BeginButtonClose() {
    // A further click in the same showing ends here, before the sound, so neither the sound nor
    // the result repeats.
    if (HasHidden()) {
        return false;
    }
    if (jSoundManager != nullptr) {
        jSoundManager->Play(SfxSoundTypes::CloseWindow, SoundChannel::SoundFX);
    }
    return true;
}

void MessagePopupView::OnUpdateClicked() {
    if (BeginButtonClose()) {
        OnOkButtonClick();
    }
}

template <typename Handler>
void MessagePopupView::Listen(std::string_view path, Handler handler) {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        if (auto* button = object->GetComponent<ui::Button>()) {
            m_buttons += button->OnClick().AddListener(std::move(handler));
        }
    }
}

void MessagePopupView::OnEnable() {
    BasePopupView::OnEnable();
    // Emptied before listening, so enabling twice without a disable between does not run a handler
    // twice per click.
    m_buttons.DisconnectAll();
    Listen(kConfirmButton, [this]() { OnUpdateClicked(); });
}

void MessagePopupView::OnDisable() {
    m_buttons.DisconnectAll();
    BasePopupView::OnDisable();
}

void InfoPopupWorkers::Inject(ioc::Injector& in) {
    MessagePopupView::Inject(in);
    in(jShowWindowSignal);
    in.IfBound(jWorkersService);
}

void InfoPopupWorkers::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    MessagePopupView::Initialize(settings);
    engine::GameObject& root = GetGameObject();
    if (engine::GameObject* getMore = ui::FindDescendant(root, kGetMoreButton)) {
        // No service, no list and an empty list all hide the button. The state is set in both
        // directions, so a reused instance can show the button again, and it is read once per
        // Initialize.
        const auto* offers = jWorkersService != nullptr ? jWorkersService->Offers() : nullptr;
        getMore->SetActive(offers != nullptr && !offers->empty());
    }
    const auto* workers = dynamic_cast<const InfoPopupWorkersSettings*>(settings.get());
    popup_parts::SetTextAt(root, kOfferButtonText, workers != nullptr ? workers->OfferButton : std::string());
}

void InfoPopupWorkers::GoToWorkerShop() {
    if (!BeginButtonClose()) {
        return;
    }
    // Kept first: hiding may let the manager reuse this instance for another showing.
    ShowWindowSignal* showWindow = jShowWindowSignal;
    OnOkButtonClick();
    if (showWindow != nullptr) {
        showWindow->Dispatch(typeid(IWorkersShopPanelView), std::any());
    }
}

void InfoPopupWorkers::OnEnable() {
    // The base call must come first: it empties m_buttons, and a listener added before it would be
    // lost.
    MessagePopupView::OnEnable();
    Listen(kGetMoreButton, [this]() { GoToWorkerShop(); });
}

}  // namespace fd
