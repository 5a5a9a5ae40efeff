/*
 * Contains the panel's view, the mediator that listens to it and the registration that makes both
 * available. The view only raises its own events and does not know the mediator. A click on the
 * close button goes from the button to the view's close event and from there to the mediator's
 * Hide. The mediator connects anew for each Show and drops its connections when hidden.
 */
#include "ui/popups/ThereIsNoVideoPanel.h"

#include <string>

#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/popups/PopupTemplateParts.h"

namespace fd {

void ThereIsNoVideoPanelView::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    in(jTranslationTable);
}

void ThereIsNoVideoPanelView::Show() {
    UIPanelView::Show();
    // Raised before the label is looked up, so listeners are told even if the panel has no label.
    m_showEvent.Dispatch();
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kTextField)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            // A missing translation empties the label, so no earlier text stays visible.
            label->SetText(jTranslationTable->GetTranslation(kNoAdsTerm).value_or(std::string()));
        }
    }
}

void ThereIsNoVideoPanelView::OnEnable() {
    UIPanelView::OnEnable();
    // Dropped before the lookup, so a button that is not found this time does not leave the former
    // connection in place.
    m_close.Disconnect();
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), kCloseButton)) {
        if (auto* button = object->GetComponent<ui::Button>()) {
            m_close = button->OnClick().AddListener([this]() { m_closeEvent.Dispatch(); });
        }
    }
}

void ThereIsNoVideoPanelView::OnDisable() {
    m_close.Disconnect();
    UIPanelView::OnDisable();
}

void ThereIsNoVideoPanelMediator::Inject(ioc::Injector& in) {
    UIMediator::Inject(in);
    in(jSignalShowThereIsNoVideoPanel);
}

void ThereIsNoVideoPanelMediator::Show(const std::any& param) {
    // A second Show with no hide in between would otherwise connect twice, and one showing would
    // dispatch the signal twice.
    m_events.DisconnectAll();
    ThereIsNoVideoPanelView& view = jUIManager->GetView<ThereIsNoVideoPanelView>();
    m_events += view.CloseEvent().AddListener([this]() { Hide(); });
    // Connected before the base Show: the view raises ShowEvent inside its own Show, and a
    // listener added afterwards would miss it.
    m_events += view.ShowEvent().AddListener([this]() { jSignalShowThereIsNoVideoPanel->Dispatch(); });
    UIMediator::Show(param);
}

void ThereIsNoVideoPanelMediator::OnHidden() {
    m_events.DisconnectAll();
    UIMediator::OnHidden();
}

void RegisterThereIsNoVideoPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    const std::string name = ioc::ShortTypeName(typeid(ThereIsNoVideoPanelView));
    // An already registered template of this name is kept; the mediator is bound below either way.
    if (!registry.Has(name)) {
        registry.Register(name, [](engine::GameObject& root) {
            popup_templates::Stretch(root);
            root.AddComponent<ui::Image>().SetColor(ui_colors::kBackdrop);
            root.AddComponent<ui::CanvasGroup>();
            root.AddComponent<ThereIsNoVideoPanelView>();
            // The label and the button take their names from the constants the view searches by,
            // so the two must stay in step.
            popup_templates::AddLabel(root, std::string(ThereIsNoVideoPanelView::kTextField), {0.0f, 100.0f});
            popup_templates::AddButton(root, std::string(ThereIsNoVideoPanelView::kCloseButton), 1);
        });
    }
    mediationBinder.Bind<UIMediatorContainer>().To<ThereIsNoVideoPanelMediator>();
}

}  // namespace fd
