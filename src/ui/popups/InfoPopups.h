#pragma once

#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "ui/popups/BasePopupView.h"

namespace fd {

class ISoundManager;
class IWorkersService;
class ShowWindowSignal;

// Base of the one-button message popups. Its parts, found by name: the labels "Title" (the
// settings' title as it is) and "Message" (the settings' message: a known localization term shows
// its translation, any other text shows unchanged), and the confirm button "ConfirmButton" with its
// label "ConfirmButton/Text" (the settings' confirm text). A part missing from the template is
// skipped. The confirm button reports Ok; the popup plays its opening and closing sounds.
class MessagePopupView : public BasePopupView {
public:
    MessagePopupView() = default;
    MessagePopupView(const MessagePopupView& other) : BasePopupView(other) {}

    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kMessage = "Message";
    static constexpr std::string_view kConfirmButton = "ConfirmButton";
    static constexpr std::string_view kConfirmButtonText = "ConfirmButton/Text";

    void Inject(ioc::Injector& in) override;
    // Optional: the popup is silent without it.
    ISoundManager* jSoundManager = nullptr;

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    using BasePopupView::Show;
    void Show(IPopupManager::PopupResultCallback callback) override;

    // The confirm button: result Ok and hide, once per showing.
    void OnUpdateClicked();

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Plays the closing sound unless this showing already hides; false when it does.
    bool BeginButtonClose();
    // Adds the handler of the button at `path` when that button is present.
    template <typename Handler>
    void Listen(std::string_view path, Handler handler);

    signals::ConnectionGroup m_buttons;
};

// The general message popup (InfoPopupSettings, also the update notice and the no-free-cell
// message).
class InfoPopup final : public engine::CloneableComponent<InfoPopup, MessagePopupView> {
public:
    InfoPopup() = default;
    InfoPopup(const InfoPopup& other) = default;
};

// The message about drops on ruins, repairable buildings and dwelling requirements. Its template
// may lack the title, the button or the button's label.
class InfoPopupRuins final : public engine::CloneableComponent<InfoPopupRuins, MessagePopupView> {
public:
    InfoPopupRuins() = default;
    InfoPopupRuins(const InfoPopupRuins& other) = default;
};

// A message with a button to the workers shop, "GetMoreButton" with its label
// "GetMoreButton/Text" (the settings' OfferButton); the button shows only while the workers shop
// has offers. Either may be absent.
class InfoPopupWorkers final : public engine::CloneableComponent<InfoPopupWorkers, MessagePopupView> {
public:
    InfoPopupWorkers() = default;
    InfoPopupWorkers(const InfoPopupWorkers& other) = default;

    static constexpr std::string_view kGetMoreButton = "GetMoreButton";
    static constexpr std::string_view kOfferButtonText = "GetMoreButton/Text";

    void Inject(ioc::Injector& in) override;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    // Optional: nothing in the game binds the workers service yet; without it there are no offers.
    IWorkersService* jWorkersService = nullptr;

    using MessagePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    // Reports Ok, then opens the workers shop.
    void GoToWorkerShop();

protected:
    void OnEnable() override;
};

// The server has ended this account's game: a title and a message, and no button of its own. The
// game cannot go on with this account, so the popup stays until the application ends.
class GameOverPopup final : public engine::CloneableComponent<GameOverPopup, MessagePopupView> {
public:
    GameOverPopup() = default;
    GameOverPopup(const GameOverPopup& other) = default;
};

}  // namespace fd
