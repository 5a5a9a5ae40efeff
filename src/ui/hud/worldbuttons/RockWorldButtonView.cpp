/*
 * Fills, places and clears one pooled button from a MineButtonData record. Show copies the record,
 * writes it into child objects found by name, hooks up the press and switches the object on;
 * Follow then moves it over its world point in each LateUpdate. Two states stay apart: m_shown
 * says whether the button is in use, while the visibility count only sets its alpha. Hide ends the
 * use, and Restore also empties the record. The template registered at the end creates the
 * children that Show looks up, so names and component types must agree in both places.
 */
#include "ui/hud/worldbuttons/RockWorldButtonView.h"

#include <algorithm>
#include <functional>
#include <string>

#include "contracts/camera/IGameCamera.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "core/localization/LocalizationUtils.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "vocabulary/WorthData.h"

namespace fd {
namespace {

// A missing child or label is passed over, so a template may leave a part out without breaking
// Show.
void SetLabel(const engine::GameObject& root, std::string_view part, const std::string& text) {
    if (engine::GameObject* child = root.FindChild(part)) {
        if (auto* label = child->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

}  // namespace

void SetPartActive(const engine::GameObject& root, std::string_view part, bool active) {
    if (engine::GameObject* child = root.FindChild(part)) {
        child->SetActive(active);
    }
}

void RockWorldButtonView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCamera)(jTranslationTable);
    in.IfBound(jVisibleViewService);
}

void RockWorldButtonView::OnDestroy() {
    LeaveVisibleViews();
    ioc::View::OnDestroy();
}

void RockWorldButtonView::LeaveVisibleViews() {
    if (jVisibleViewService != nullptr) {
        jVisibleViewService->Remove(*this);
    }
}

void RockWorldButtonView::Retain() {
    m_retained = true;
    m_isVisible = true;
    m_visibleCounter = 1;
    ApplyAlpha();
}

void RockWorldButtonView::SetVisible(bool visible) {
    m_isVisible = visible;
    m_visibleCounter = visible ? m_visibleCounter + 1 : std::max(0, m_visibleCounter - 1);
    ApplyAlpha();
}

bool RockWorldButtonView::IsOpaque() const {
    const auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    return group == nullptr || group->Alpha() >= 1.0f;
}

// Works on alpha alone: a shown object stays active at 0, so Follow keeps moving it and it is in
// place when the count returns to 1. Without a CanvasGroup nothing changes, which is why IsOpaque
// answers true then.
void RockWorldButtonView::ApplyAlpha() const {
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(m_visibleCounter >= 1 ? 1.0f : 0.0f);
    }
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
    const char* actionKey = m_data.InFarm ? kHarvestKey : kMineKey;
    SetLabel(root, kAction,
             jTranslationTable != nullptr ? LocalizationUtils::LocalizeL2(*jTranslationTable, actionKey)
                                          : std::string(actionKey));
    // Both a missing price and an amount of 0 count as unpriced. The flag also guards the
    // dereference below: the amount is turned into text only when there is a price.
    const bool priced = m_data.Price != nullptr && m_data.Price->Amount != 0;
    SetPartActive(root, kPrice, priced);
    SetLabel(root, kPrice, priced ? std::to_string(m_data.Price->Amount) : std::string());
    // The index counts from 0 and the label from 1: index 0 of 4 partitions reads "1/4".
    SetLabel(root, kCounter,
             std::to_string(m_data.IndexPartition + 1) + "/" + std::to_string(m_data.PartitionCount));
    if (engine::GameObject* partitions = root.FindChild(kPartitions)) {
        m_counter.InitCounter(*partitions, m_data.PartitionCount, m_data.IndexPartition);
    }
    SetPartActive(root, kTimer, m_data.TimerSeconds >= 1);
    SetLabel(root, kTimer,
             m_data.TimerSeconds >= 1 ? UiUtilities::GetFormattedTimeFromSecondsShorted(m_data.TimerSeconds)
                                      : std::string());
    SetPartActive(root, kWorker, m_data.NeedWorker);
    SetPartActive(root, kInfo, m_data.MaxLevel > 1);
    // Show may run again without a Hide between; the old listener goes first so that one press
    // runs the action once.
    m_click.Disconnect();
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    GetGameObject().SetActive(true);
    if (jVisibleViewService != nullptr) {
        jVisibleViewService->Add(*this);
    }
    // Places the button at once instead of leaving it at its last spot until the next LateUpdate.
    // Must come after m_shown is set, or Follow returns early.
    Follow();
}

// Keeps m_data, and with it the action, until the next Show or Restore; OnClick therefore tests
// m_shown and not just the action.
void RockWorldButtonView::Hide() {
    LeaveVisibleViews();
    m_shown = false;
    m_click.Disconnect();
    GetGameObject().SetActive(false);
}

void RockWorldButtonView::Restore() {
    LeaveVisibleViews();
    m_click.Disconnect();
    // The fresh record releases the old action and whatever it captured, so a button waiting for
    // its next use doesn't hold on to them.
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
    return PartShown(kTimer);
}

bool RockWorldButtonView::PartShown(std::string_view part) const {
    const engine::GameObject* child = GetGameObject().FindChild(part);
    return child != nullptr && child->ActiveSelf();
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
    // Only x and y are used; the depth in screen.z is dropped. The template anchors the rect at
    // the corner (0, 0), so these values count from there.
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
        for (const std::string_view part :
             {RockWorldButtonView::kTitle, RockWorldButtonView::kAction, RockWorldButtonView::kPrice,
              RockWorldButtonView::kCounter, RockWorldButtonView::kTimer}) {
            engine::GameObject& child = root.CreateChild(std::string(part));
            child.AddComponent<ui::RectTransform>();
            // Labels take no raycasts, so a press on their text goes on to the root's button.
            child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        }
        root.CreateChild(std::string(RockWorldButtonView::kPartitions)).AddComponent<ui::RectTransform>();
        for (const std::string_view part : {RockWorldButtonView::kWorker, RockWorldButtonView::kInfo}) {
            engine::GameObject& child = root.CreateChild(std::string(part));
            child.AddComponent<ui::RectTransform>();
            child.AddComponent<ui::Image>().SetRaycastTarget(false);
            child.SetActive(false);
        }
    });
}

}  // namespace fd
