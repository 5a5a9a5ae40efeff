/*
 * Shows short text bubbles on anchor objects and hides them after a set time. The controller
 * builds one template per message type, keeps unused views in a pool per type and tracks one
 * running view per anchor. A view times itself in Update and ends through Hide, be it on timeout,
 * by a hide signal or because a new bubble takes its anchor. Hide then calls the callback that
 * ShowBubble wrapped around the caller's, which returns the view to its pool. Nothing is shown
 * until the resources-loaded signal has let the templates be built.
 */
#include "ui/hud/bubbles/BubbleMessages.h"

#include <algorithm>
#include <string>
#include <utility>

#include "contracts/data/resources/ResourceSignals.h"
#include "contracts/ui/framework/UiColors.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/BindSignalOnce.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/UIMediatorContainer.h"

namespace fd {

// --- The view ------------------------------------------------------------------------------------

void BubbleMessageView::Initialize(engine::GameObject* rootForHiding,
                                   const localization::TranslationTable* translations) {
    m_rootForHiding = rootForHiding;
    m_translations = translations;
    // Dropped first so that a second call does not leave two listeners on the button.
    m_click.Disconnect();
    if (auto* button = GetGameObject().GetComponent<ui::Button>()) {
        m_click = button->OnClick().AddListener([this] { OnButtonClick(); });
    }
}

// Without an engine the clock stays at 0, so Update does not hide a bubble with a positive Time.
double BubbleMessageView::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().unscaledTime : 0.0;
}

void BubbleMessageView::Show(const ShowBubbleMessageParametrs& parameters) {
    m_parameters = parameters;
    // Set before the object is activated, because OnEnable starts the delay only for a running
    // view.
    m_isRunning = true;
    engine::GameObject& object = GetGameObject();
    object.SetParent(m_parameters.Anchor.Get(), false);
    if (auto* rect = object.GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition({m_parameters.AnchorShift.x, m_parameters.AnchorShift.y});
    }
    object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    object.SetActive(true);
    SetText();
    StartDelayedHide();
}

void BubbleMessageView::Hide() {
    if (!m_isRunning) {
        return;
    }
    // Cleared before anything else: a nested Hide returns at once, so the callback runs once per
    // show, and if the move to the hiding root enables the object, OnEnable starts no new delay.
    m_isRunning = false;
    engine::GameObject& object = GetGameObject();
    object.SetParent(m_rootForHiding.Get(), false);
    object.SetActive(false);
    if (engine::GameObject* message = object.FindChild(kMessage)) {
        if (auto* label = message->GetComponent<ui::Label>()) {
            label->SetText(std::string());
        }
    }
    m_hidePending = false;
    // A copy: the callback gives the view back to its pool, where the next show may overwrite it.
    const std::function<void()> hidden = m_parameters.HideCallback;
    if (hidden) {
        hidden();
    }
}

void BubbleMessageView::OnButtonClick() const {
    if (m_parameters.ClickCallback) {
        // Called through a copy, since the callback may lead to a Hide and a new Show that
        // overwrites m_parameters while the function still runs. The click itself does not hide
        // the bubble.
        const std::function<void()> click = m_parameters.ClickCallback;
        click();
    }
}

std::string BubbleMessageView::Text() const {
    const engine::GameObject* message = GetGameObject().FindChild(kMessage);
    const auto* label = message != nullptr ? message->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

void BubbleMessageView::SetText() {
    engine::GameObject* message = GetGameObject().FindChild(kMessage);
    auto* label = message != nullptr ? message->GetComponent<ui::Label>() : nullptr;
    if (label == nullptr) {
        return;
    }
    label->SetText(m_translations != nullptr
                       ? LocalizationUtils::Localize(*m_translations, m_parameters.Message)
                       : m_parameters.Message);
}

void BubbleMessageView::StartDelayedHide() {
    m_hidePending = true;
    // With Now() at 12.0 and a Time of 3, the first Update at 15.0 or later hides the bubble; a
    // Time of 0 hides it on the next Update.
    m_hideAt = Now() + static_cast<double>(m_parameters.Time);
}

void BubbleMessageView::OnEnable() {
    // Shown again while it runs (its anchor's panel came back): the full time again.
    if (m_isRunning) {
        StartDelayedHide();
    }
}

void BubbleMessageView::Update() {
    if (m_isRunning && m_hidePending && Now() >= m_hideAt) {
        Hide();
    }
}

// --- The controller ------------------------------------------------------------------------------

void BubbleMessagesController::Inject(ioc::Injector& in) {
    // The last two are optional: with no template registry no bubble can be made, and with no
    // translation table the message is shown as it was given.
    in(jShowBubbleMessageSignal)(jHideBubbleMessageSignal)(jGameResourcesLoadedSignal)
        .IfBound(jTemplates)
        .IfBound(jTranslationTable);
}

void BubbleMessagesController::OnRegister() {
    m_listeners += jShowBubbleMessageSignal->AddListener(
        [this](const ShowBubbleMessageParametrs& parameters) { ShowBubble(parameters); });
    m_listeners += jHideBubbleMessageSignal->AddListener(
        [this](const HideBubbleMessageParameters& parameters) { HideBubble(parameters); });
    m_isPanelsClosed = true;
    m_listeners += jGameResourcesLoadedSignal->AddOnce([this] { LoadTemplates(); });
}

void BubbleMessagesController::OnRemove() {
    m_listeners.DisconnectAll();
    m_templates.clear();
}

void BubbleMessagesController::LoadTemplates() {
    if (jTemplates == nullptr || !m_templates.empty()) {
        return;
    }
    for (const auto& [type, name] : {std::pair{BubbleMessageType::OneLineText, kOneLineTemplate},
                                     std::pair{BubbleMessageType::TextWithImage, kTextWithImageTemplate}}) {
        if (jTemplates->Has(name)) {
            m_templates[type] = jTemplates->Build(name);
        }
    }
}

// Returns the first free view of the type, making one when the pool is empty, or null when the
// type has no usable template. The view stays in the pool until the caller takes it out. Entries
// whose object has been destroyed are dropped first, so the front one is alive.
BubbleMessageView* BubbleMessagesController::GetBubble(BubbleMessageType type) {
    std::deque<engine::ObjectRef<BubbleMessageView>>& free = m_available[type];
    std::erase_if(free,
                  [](const engine::ObjectRef<BubbleMessageView>& view) { return view.Get() == nullptr; });
    if (free.empty()) {
        const auto found = m_templates.find(type);
        if (found == m_templates.end() || found->second == nullptr) {
            return nullptr;
        }
        engine::GameObject* made = engine::Instantiate(*found->second, &GetGameObject());
        auto* view = made != nullptr ? made->GetComponent<BubbleMessageView>() : nullptr;
        if (view == nullptr) {
            return nullptr;
        }
        made->SetActive(false);
        view->Initialize(&GetGameObject(), jTranslationTable);
        free.emplace_back(view);
    }
    return free.front().Get();
}

void BubbleMessagesController::ShowBubble(const ShowBubbleMessageParametrs& parameters) {
    const engine::GameObject* anchor = parameters.Anchor.Get();
    // Looked up before the running bubble is touched, so a request that cannot be shown leaves
    // that bubble in place.
    BubbleMessageView* bubble = GetBubble(parameters.MessageType);
    if (bubble == nullptr || anchor == nullptr) {
        return;
    }
    if (BubbleMessageView* running = Running(anchor)) {
        running->Hide();
    }
    // Hiding the one running there may have given it back as the first free one.
    bubble = GetBubble(parameters.MessageType);
    // Taken out of the pool so that no other anchor gets it. If view 1 of the same type runs on
    // this anchor and the pool is empty, the first lookup makes view 2, hiding view 1 turns the
    // pool into [2, 1], and taking 2 leaves [1] free.
    std::deque<engine::ObjectRef<BubbleMessageView>>& free = m_available[parameters.MessageType];
    std::erase_if(
        free, [bubble](const engine::ObjectRef<BubbleMessageView>& view) { return view.Get() == bubble; });
    m_running[anchor] = bubble;
    ShowBubbleMessageParametrs shown = parameters;
    const BubbleMessageType type = parameters.MessageType;
    // Lets the callback tell whether the controller still exists; its members must not be touched
    // once m_life has expired.
    const std::weak_ptr<int> life = m_life;
    shown.HideCallback = [this, life, bubble, anchor, type, callerHidden = parameters.HideCallback] {
        // The caller's callback comes first, while the view is not yet free, so a bubble shown
        // from within it gets a different view.
        if (callerHidden) {
            callerHidden();
        }
        if (life.expired()) {
            return;
        }
        m_available[type].emplace_back(bubble);
        const auto running = m_running.find(anchor);
        // The entry goes only if it still names this view: when the caller's callback has already
        // shown another bubble on the anchor, that newer entry stays.
        if (running != m_running.end() && running->second.Get() == bubble) {
            m_running.erase(running);
        }
    };
    bubble->Show(shown);
}

void BubbleMessagesController::HideBubble(const HideBubbleMessageParameters& parameters) {
    if (BubbleMessageView* running = Running(parameters.Anchor.Get())) {
        running->Hide();
    }
}

BubbleMessageView* BubbleMessagesController::Running(const engine::GameObject* anchor) const {
    const auto found = anchor != nullptr ? m_running.find(anchor) : m_running.end();
    return found != m_running.end() ? found->second.Get() : nullptr;
}

std::size_t BubbleMessagesController::FreeCount(BubbleMessageType type) const {
    const auto found = m_available.find(type);
    return found != m_available.end() ? found->second.size() : 0;
}

// --- Bindings and templates ----------------------------------------------------------------------

void BindBubbleMessages(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    ioc::BindSignalOnce<ShowBubbleMessageSignal>(binder);
    ioc::BindSignalOnce<HideBubbleMessageSignal>(binder);
    context.GetMediationBinder().Bind<UIMediatorContainer>().To<BubbleMessagesController>();
}

void RegisterBubbleMessageTemplates(assets::TemplateRegistry& registry) {
    for (const char* name :
         {BubbleMessagesController::kOneLineTemplate, BubbleMessagesController::kTextWithImageTemplate}) {
        if (registry.Has(name)) {
            continue;
        }
        const bool withImage = std::string_view(name) == BubbleMessagesController::kTextWithImageTemplate;
        // The flag is captured by value because the builder may run after this loop has ended.
        registry.Register(name, [withImage](engine::GameObject& root) {
            root.AddComponent<ui::RectTransform>().SetSizeDelta({240.0f, 80.0f});
            // A bubble the text stands out from.
            root.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
            root.AddComponent<ui::Button>();
            root.AddComponent<BubbleMessageView>();
            engine::GameObject& message = root.CreateChild(std::string(BubbleMessageView::kMessage));
            message.AddComponent<ui::RectTransform>();
            // The label takes no raycasts, so clicks on the text reach the button on the root.
            message.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
            if (withImage) {
                engine::GameObject& image = root.CreateChild("Image");
                image.AddComponent<ui::RectTransform>().SetSizeDelta({48.0f, 48.0f});
                image.AddComponent<ui::Image>().SetRaycastTarget(false);
            }
        });
    }
}

}  // namespace fd
