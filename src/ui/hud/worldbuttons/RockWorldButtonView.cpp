#include "ui/hud/worldbuttons/RockWorldButtonView.h"

#include <functional>
#include <string>

#include "contracts/camera/IGameCamera.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

void SetLabel(const engine::GameObject& root, std::string_view part, const std::string& text) {
    if (engine::GameObject* child = root.FindChild(part)) {
        if (auto* label = child->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

}  // namespace

void RockWorldButtonView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCamera);
}

ui::Button* RockWorldButtonView::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void RockWorldButtonView::Show(const MineButtonData& data) {
    GetGameObject().SetName(kObjectName);
    m_data = data;
    m_shown = true;
    const engine::GameObject& root = GetGameObject();
    SetLabel(root, kTitle, m_data.Title);
    SetLabel(root, kPrice, m_data.Price != nullptr ? std::to_string(m_data.Price->Amount) : std::string());
    SetLabel(root, kCounter,
             std::to_string(m_data.IndexPartition + 1) + "/" + std::to_string(m_data.PartitionCount));
    if (engine::GameObject* timer = root.FindChild(kTimer)) {
        timer->SetActive(m_data.TimerSeconds > 0);
        SetLabel(root, kTimer, std::to_string(m_data.TimerSeconds) + "s");
    }
    m_click.Disconnect();
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    GetGameObject().SetActive(true);
    Follow();
}

void RockWorldButtonView::Hide() {
    m_shown = false;
    m_click.Disconnect();
    GetGameObject().SetActive(false);
}

void RockWorldButtonView::Restore() {
    m_click.Disconnect();
    m_data = MineButtonData();
    m_shown = false;
    GetGameObject().SetActive(false);
}

void RockWorldButtonView::OnClick() const {
    if (!m_shown || !m_data.Action) {
        return;
    }
    // A copy: the action hides the button and gives it back to its pool.
    const std::function<void()> action = m_data.Action;
    action();
}

std::string RockWorldButtonView::LabelText(std::string_view part) const {
    engine::GameObject* child = GetGameObject().FindChild(part);
    const auto* label = child != nullptr ? child->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

bool RockWorldButtonView::TimerShown() const {
    const engine::GameObject* timer = GetGameObject().FindChild(kTimer);
    return timer != nullptr && timer->ActiveSelf();
}

void RockWorldButtonView::Follow() {
    if (!m_shown || jGameCamera == nullptr) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const Vector3F& world = m_data.Position;
    const engine::Vector3 screen =
        jGameCamera->WorldToScreenPoint(engine::Vector3{world.X, world.Y, world.Z});
    rect->SetAnchoredPosition(engine::Vector2{screen.x, screen.y});
}

void RegisterRockWorldButtonTemplate(assets::TemplateRegistry& registry) {
    if (registry.Has(RockWorldButtonView::kTemplateName)) {
        return;
    }
    registry.Register(RockWorldButtonView::kTemplateName, [](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta({240.0f, 140.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
        root.AddComponent<ui::Button>();
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<RockWorldButtonView>();
        for (const std::string_view part : {RockWorldButtonView::kTitle, RockWorldButtonView::kPrice,
                                            RockWorldButtonView::kCounter, RockWorldButtonView::kTimer}) {
            engine::GameObject& child = root.CreateChild(std::string(part));
            child.AddComponent<ui::RectTransform>();
            child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        }
    });
}

}  // namespace fd
