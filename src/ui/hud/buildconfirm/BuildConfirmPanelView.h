#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <typeindex>

#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/Vector2F.h"

namespace fd::ui {
class Button;
class Image;
}  // namespace fd::ui

namespace fd {

class IBuildConfirmPanelModel;
class IConstructionController;
class IDragAndDropService;
class IGameCamera;
class IGeneralTutorial;
class MapObjectView;
class MecanimEffect;
class SignalOnAfterReleaseTouch;
class SignalOnCancelConstractInView;
class SignalOnCancelConstruct;
class SignalOnCloseConstractInView;
class SignalOnConfirmConstractInView;
class SignalOnRestartToOriginalPosition;
class SignalTutorialOnConfirmConstruct;
class UpdateTickSignal;

// The two sprites of one look of the confirm button.
struct ConfirmButtonState {
    std::optional<ui::Sprite> ConfirmBtnTopSprite;
    std::optional<ui::Sprite> ConfirmBtnBottomSprite;
};

// The HUD panel of build mode: accept, cancel and close buttons over the placement that waits. For
// buildings it mostly acts without buttons: once it has a target, each release of the finger
// (SignalOnAfterReleaseTouch; every frame during a quick build) checks the held building's cell and
// accepts the placement, closes the panel or sends the building back. Its parts, found by name:
// the buttons kAcceptButton, kCancelButton and kCloseButton, the images kConfirmTopImage and
// kConfirmBottomImage of the accept button, an Animator on the accept button (the trigger
// "Highlight") and a MecanimEffect on the panel's object (the closing effect, played in reverse).
// The buttons' interactable states follow the shared model. Main thread only.
class BuildConfirmPanelView final : public engine::CloneableComponent<BuildConfirmPanelView, UIPanelView>,
                                    public IBuildConfirmPanelView {
public:
    static constexpr std::string_view kAcceptButton = "AcceptButton";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kConfirmTopImage = "ConfirmBtnTopImage";
    static constexpr std::string_view kConfirmBottomImage = "ConfirmBtnBottomImage";
    static constexpr std::string_view kHighlightTrigger = "Highlight";

    BuildConfirmPanelView() = default;
    BuildConfirmPanelView(const BuildConfirmPanelView& other);
    ~BuildConfirmPanelView() override;

    void Inject(ioc::Injector& in) override;
    // Shown and found under IBuildConfirmPanelView, the key the map views ask the UI manager for.
    std::optional<std::type_index> PanelKey() const override { return typeid(IBuildConfirmPanelView); }

    SignalTutorialOnConfirmConstruct* jSignalTutorialOnConfirmConstruct = nullptr;
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;
    SignalOnCancelConstractInView* jSignalOnCancelConstractInView = nullptr;
    SignalOnCloseConstractInView* jSignalOnCloseConstractInView = nullptr;
    SignalOnCancelConstruct* jSignalOnCancelConstruct = nullptr;
    SignalOnRestartToOriginalPosition* jSignalOnRestartToOriginalPosition = nullptr;
    SignalOnAfterReleaseTouch* jSignalOnAfterReleaseTouch = nullptr;
    UpdateTickSignal* jUpdateTickSignal = nullptr;
    IConstructionController* jConstructionController = nullptr;
    IBuildConfirmPanelModel* jModel = nullptr;
    IGameCamera* jGameCamera = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;        // may be null: no tutorial holds a merge back
    IDragAndDropService* jDragAndDropService = nullptr;  // may be null: no drag and drop

    // The looks of the confirm button (editor-set values, kept by copies).
    ConfirmButtonState CreateState;
    ConfirmButtonState DeleteState;

    // Called with true when the view is enabled, false when it is disabled (and by the mediator
    // when a road drag begins).
    std::function<void(bool)> OnEnabled;

    void Show() override;
    void Hide() override;

    void OnAcceptClicked();
    void OnCancelClicked();
    void OnCloseClicked();
    // Takes the view being placed and starts the validation (see the class comment).
    void SetTarget(MapObjectView* view);
    MapObjectView* Target() const { return m_constructedObjectView.Get(); }
    Vector2F CancelCameraPosition() const { return m_cancelCameraPosition; }
    // The create look (true) or the delete look (false) of the confirm button.
    void SetConfirmButtonView(bool creating);
    bool ShowsCreateLook() const { return m_createLook; }
    // Sets the accept button's highlight trigger when the button is active in the hierarchy.
    void PlayHighlightAnims();
    // Plays the closing effect backwards and then calls `onAnimsEnded`; at once when the panel's
    // object is inactive or has no effect.
    void PlayCloseAnims(std::function<void()> onAnimsEnded);
    bool IsClosing() const { return m_isClosing; }
    bool IsShown() const { return m_isShown; }
    // The validation of the held building's cell (see the class comment).
    void ValidateReposition();
    // Whether a validation waits for the next release or frame.
    bool IsValidationListening() const;

    ui::Button* AcceptButton() const;
    ui::Button* CancelButton() const;
    ui::Button* CloseButton() const;
    ui::Button* ConfirmButton() const { return AcceptButton(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ui::Button* FindButton(std::string_view name) const;
    ui::Image* FindImage(std::string_view name) const;
    // Binds the buttons' interactable states to the model once it is injected.
    void BindModel();
    void StopValidation();
    void EndClosing();

    engine::ObjectRef<MapObjectView> m_constructedObjectView;
    Vector2F m_cancelCameraPosition;
    bool m_isShown = false;
    bool m_isClosing = false;
    bool m_createLook = true;
    bool m_modelBound = false;
    rx::CompositeDisposable m_modelSubscriptions;
    signals::ConnectionGroup m_clicks;
    signals::ScopedConnection m_cancelConstruct;
    signals::ScopedConnection m_releaseValidation;
    signals::ScopedConnection m_tickValidation;
    signals::ConnectionGroup m_closingEffect;
    std::function<void()> m_onClosed;
};

}  // namespace fd
