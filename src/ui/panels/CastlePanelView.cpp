/*
 * Opens, closes and registers the castle's panel. Showing the view enables its lent pieces and
 * then sends out the castle, while the mediator adds the sound and the highlight. On hiding, the
 * mediator drops the highlight and sends the disabling half of the same enable signal. The binds
 * function at the end ties the mediator to the UI container and supplies a template built in code.
 */
#include "ui/panels/CastlePanelView.h"

#include <string>

#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/panels/DwellingPanelView.h"

namespace fd {

void CastlePanelView::Inject(ioc::Injector& in) {
    BuildingPanelView<ICastleBuilding>::Inject(in);
    in(JSignalShowUIPiece)(jSignalEnableUiPieces);
}

void CastlePanelView::Show() {
    UIPanelView::Show();
    EnableUiPieces(true);
    // Enabling goes out before the castle is announced. Without a target the panel still shows
    // with its pieces enabled, but no building is sent.
    if (const std::shared_ptr<IMapBuilding> castle = GetTarget()) {
        JSignalShowUIPiece->Dispatch(castle);
    }
}

void CastlePanelView::EnableUiPieces(bool enable) {
    jSignalEnableUiPieces->Dispatch(this, enable);
}

void CastlePanelView::OnEnable() {
    BuildingPanelView<ICastleBuilding>::OnEnable();
    engine::GameObject* exit = ui::FindDescendant(GetGameObject(), kExitButton);
    // A missing object and an object without a Button both end up null here, and the panel then
    // opens with no exit listener.
    if (auto* button = exit != nullptr ? exit->GetComponent<ui::Button>() : nullptr) {
        m_exit = button->OnClick().AddListener([this] { Hide(); });
    }
}

void CastlePanelView::OnDisable() {
    m_exit.Disconnect();
    BuildingPanelView<ICastleBuilding>::OnDisable();
}

void CastlePanelMediator::Inject(ioc::Injector& in) {
    BuildingPanelMediator::Inject(in);
    in(jSoundManager)(jSignalEnableUiPieces);
}

void CastlePanelMediator::OnShown() {
    BuildingPanelMediator::OnShown();
    jSoundManager->Play(SfxSoundTypes::HospitalOpen, SoundChannel::SoundFX);
    HighlightMapObject(true);
}

void CastlePanelMediator::OnHidden() {
    HighlightMapObject(false);
    // The disabling signal names the view, so it is sent only while the view is visible; otherwise
    // there is no panel to pass.
    if (CastlePanelView* view = ViewVisible() ? View() : nullptr) {
        jSignalEnableUiPieces->Dispatch(view, false);
    }
    BuildingPanelMediator::OnHidden();
}

void RegisterCastlePanel(assets::TemplateRegistry& registry) {
    const std::string name = ioc::ShortTypeName(typeid(ICastlePanelView));
    // The name comes from the same interface type that PanelKey returns. A template already held
    // under it is kept.
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        rect.SetSizeDelta({0.0f, 300.0f});
        // 150 is half the height of 300, so with a centred pivot the panel's lower edge rests on
        // the parent's bottom edge.
        rect.SetAnchoredPosition({0.0f, 150.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<CastlePanelView>();
        PanelButton(root, CastlePanelView::kExitButton, {440.0f, 100.0f}, {100.0f, 100.0f});
    });
}

void BuildingPiecePanelsBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<CastlePanelMediator>();
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<DwellingPanelMediator>();
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterCastlePanel(*binder.GetInstance<assets::TemplateRegistry>());
        RegisterDwellingPanel(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd
