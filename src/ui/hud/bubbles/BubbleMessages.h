#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "contracts/ui/hud/BubbleMessageSignals.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ioc {
class Context;
}
namespace localization {
class TranslationTable;
}

class GameResourcesLoadedSignal;

// One speech bubble: shown, it stands under its anchor at the anchor's shift with the localized
// message ("Message"), a press of its button runs the click callback, and it hides itself once its
// time has passed in unscaled time (switched on again while it runs, the full time starts again).
// Hidden, it parks under the object it was given, switched off and empty, and runs the hide
// callback. Main thread only.
class BubbleMessageView final : public engine::CloneableComponent<BubbleMessageView> {
public:
    static constexpr std::string_view kMessage = "Message";

    BubbleMessageView() = default;
    BubbleMessageView(const BubbleMessageView& other) : CloneableComponent(other) {}
    BubbleMessageView& operator=(const BubbleMessageView&) = delete;
    ~BubbleMessageView() override = default;

    void Initialize(engine::GameObject* rootForHiding, const localization::TranslationTable* translations);
    void Show(const ShowBubbleMessageParametrs& parameters);
    void Hide();
    void OnButtonClick() const;
    bool IsRunning() const { return m_isRunning; }
    const ShowBubbleMessageParametrs& Parameters() const { return m_parameters; }
    // The shown text ("" while hidden).
    std::string Text() const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetText();
    void StartDelayedHide();
    double Now() const;

    ShowBubbleMessageParametrs m_parameters;
    bool m_isRunning = false;
    bool m_hidePending = false;
    double m_hideAt = 0.0;
    engine::ObjectRef<engine::GameObject> m_rootForHiding;
    const localization::TranslationTable* m_translations = nullptr;  // not owned
    signals::ScopedConnection m_click;
};

// The bubble messages of the UI (a mediator of the UI mediator container): a pool of bubble views
// per type, made from the "BubbleMessageOneLine" and "BubbleMessageTextWithImage" templates once the
// game's resources are loaded, and at most one running bubble per anchor: ShowBubbleMessageSignal
// puts a bubble on its anchor (one running there hides first), HideBubbleMessageSignal takes the
// anchor's bubble down early. A type without its template shows nothing. Main thread only.
class BubbleMessagesController final : public ioc::Mediator {
public:
    static constexpr const char* kOneLineTemplate = "BubbleMessageOneLine";
    static constexpr const char* kTextWithImageTemplate = "BubbleMessageTextWithImage";

    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    ShowBubbleMessageSignal* jShowBubbleMessageSignal = nullptr;      // not owned
    HideBubbleMessageSignal* jHideBubbleMessageSignal = nullptr;      // not owned
    GameResourcesLoadedSignal* jGameResourcesLoadedSignal = nullptr;  // not owned
    assets::TemplateRegistry* jTemplates = nullptr;                   // when bound
    localization::TranslationTable* jTranslationTable = nullptr;      // when bound

    void ShowBubble(const ShowBubbleMessageParametrs& parameters);
    void HideBubble(const HideBubbleMessageParameters& parameters);
    // The first free bubble of the type (made when none is free; it stays in the free list); null
    // without the type's template.
    BubbleMessageView* GetBubble(BubbleMessageType type);

    // The bubble running on the anchor, or null.
    BubbleMessageView* Running(const engine::GameObject* anchor) const;
    std::size_t FreeCount(BubbleMessageType type) const;
    bool TemplatesLoaded() const { return !m_templates.empty(); }

private:
    void LoadTemplates();

    std::map<BubbleMessageType, std::unique_ptr<engine::GameObject>> m_templates;
    std::map<BubbleMessageType, std::deque<engine::ObjectRef<BubbleMessageView>>> m_available;
    std::map<const engine::GameObject*, engine::ObjectRef<BubbleMessageView>> m_running;
    bool m_isPanelsClosed = false;
    signals::ConnectionGroup m_listeners;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Binds the two signals and the controller on the UI mediator container.
void BindBubbleMessages(ioc::Context& context);
// The two bubble templates: a root with a button, its "Message" label (and an "Image" for the
// text-with-image bubble) and the view. A name already taken is left as it is.
void RegisterBubbleMessageTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
