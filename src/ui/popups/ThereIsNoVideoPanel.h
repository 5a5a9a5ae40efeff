#pragma once

#include <any>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIMediator.h"
#include "ui/framework/UIPanelView.h"

namespace fd::localization {
class TranslationTable;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class MediationBinder;
}

namespace fd {

// The no-video panel was shown; a shown not-enough-resources popup hides itself on it.
class SignalShowThereIsNoVideoPanel : public signals::Signal<> {};

// Tells the player that no video advert is available in their region. A panel, opened with
// ShowWindowSignal under its own type. Its parts, found by name: the label "Text" and the button
// "CloseButton", which raises CloseEvent. Show raises ShowEvent and then shows the translation of
// kNoAdsTerm.
class ThereIsNoVideoPanelView final
    : public engine::CloneableComponent<ThereIsNoVideoPanelView, UIPanelView> {
public:
    ThereIsNoVideoPanelView() = default;
    ThereIsNoVideoPanelView(const ThereIsNoVideoPanelView& other) : CloneableComponent(other) {}

    static constexpr std::string_view kTextField = "Text";
    static constexpr std::string_view kCloseButton = "CloseButton";
    static constexpr std::string_view kNoAdsTerm = "Localization/NO_ADS_AVAILABLE_FOR_REGION";

    void Inject(ioc::Injector& in) override;
    localization::TranslationTable* jTranslationTable = nullptr;

    signals::Signal<>& CloseEvent() { return m_closeEvent; }
    signals::Signal<>& ShowEvent() { return m_showEvent; }

    void Show() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::Signal<> m_closeEvent;
    signals::Signal<> m_showEvent;
    signals::ScopedConnection m_close;
};

// The no-video panel's mediator: the panel's close event hides it, its show event dispatches
// SignalShowThereIsNoVideoPanel.
class ThereIsNoVideoPanelMediator final : public UIMediator<ThereIsNoVideoPanelView> {
public:
    void Inject(ioc::Injector& in) override;
    SignalShowThereIsNoVideoPanel* jSignalShowThereIsNoVideoPanel = nullptr;

protected:
    void Show(const std::any& param) override;
    void OnHidden() override;

private:
    signals::ConnectionGroup m_events;
};

// Registers the panel's template (unless one is registered) and maps its mediator to the scene's
// mediator container.
void RegisterThereIsNoVideoPanel(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder);

}  // namespace fd
