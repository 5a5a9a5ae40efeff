/*
 * Runs the show and hide cycle shared by the tooltips and places the message tooltips on the
 * screen. Show and Hide keep the request and the visible flag, and call OnShow and OnHide for the
 * part that differs by kind. For the simple kinds, OnShow fills the labels, picks a position
 * source from the anchor and moves the tooltip there; LateUpdate repeats the move while following
 * is on. Tooltips that have a rectangle are then pushed back inside the overlay canvas.
 */
#include "ui/hud/tooltips/TooltipView.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "city/mapobjects/Product.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/hud/IProductService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/TooltipPositionProviders.h"

namespace fd {

void TooltipView::Show(TooltipData data) {
    m_data = std::move(data);
    m_visible = true;
    // Filled while the object may still be inactive, so the old content is replaced before the
    // tooltip appears.
    OnShow(m_data);
    GetGameObject().SetActive(true);
    if (m_data.OnShowAction) {
        m_data.OnShowAction();
    }
}

void TooltipView::Hide() {
    if (!m_visible) {
        engine::Log::Warning(kUnexpectedHide, &GetGameObject());
        return;
    }
    m_visible = false;
    OnHide();
    GetGameObject().SetActive(false);
    // The request is moved out before its hide action runs, so an action that shows this tooltip
    // again keeps its new request instead of having it wiped afterwards.
    TooltipData shown = std::exchange(m_data, TooltipData{});
    if (shown.OnHideAction) {
        shown.OnHideAction();
    }
}

SimpleTooltip::~SimpleTooltip() = default;

void SimpleTooltip::Inject(ioc::Injector& in) {
    TooltipView::Inject(in);
    in(jUiManager);
}

void SimpleTooltip::OnShow(const TooltipData& data) {
    // Init is virtual and also sets _updateEveryFrame, so the kind decides here whether LateUpdate
    // will follow the anchor. The placement below happens once in either case.
    Init(data);
    SetTarget(data.Anchor);
    UpdatePosition();
}

void SimpleTooltip::OnHide() {
    UpdatePosition();
}

void SimpleTooltip::Init(const TooltipData& data) {
    _updateEveryFrame = true;
    if (engine::GameObject* text = ui::FindDescendant(GetGameObject(), kText)) {
        if (auto* label = text->GetComponent<ui::Label>()) {
            label->SetText(data.Message);
        }
    }
}

void SimpleTooltipWithDescription::Inject(ioc::Injector& in) {
    SimpleTooltip::Inject(in);
    in(jProductService);
}

// Replaces the base Init without calling it, which is why the request's message never reaches the
// label. A request without a product is looked up under id 0.
void SimpleTooltipWithDescription::Init(const TooltipData& data) {
    _updateEveryFrame = false;
    const Id<Product> id(data.Product != nullptr ? data.Product->ProductTypeID.Value() : 0);
    const auto setText = [this](std::string_view path, const std::string& text) {
        if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
            if (auto* label = object->GetComponent<ui::Label>()) {
                label->SetText(text);
            }
        }
    };
    setText(kText, jProductService->GetProductName(id));
    setText(kDescription, jProductService->GetProductDescription(id));
}

void SimpleTooltip::SetTarget(engine::GameObject* target) {
    m_target = engine::ObjectRef<engine::GameObject>(target);
    // Both providers are cleared first, because UpdatePosition prefers them to the plain target:
    // one left from the previous anchor would win over the new one.
    m_customProvider = {};
    m_relativeProvider.reset();
    if (target == nullptr) {
        return;
    }
    if (auto* custom = target->GetComponent<CustomTooltipPositionProvider>()) {
        m_customProvider = engine::ObjectRef<CustomTooltipPositionProvider>(custom);
    } else if (auto* rect = target->GetComponent<ui::RectTransform>()) {
        m_relativeProvider = std::make_unique<RelativeTooltipPositionProvider>(*rect, 0.5f);
    }
}

void SimpleTooltip::LateUpdate() {
    if (_updateEveryFrame && IsVisible()) {
        UpdatePosition();
    }
}

void SimpleTooltip::UpdatePosition() {
    std::optional<engine::Vector3> position;
    if (const CustomTooltipPositionProvider* custom = m_customProvider.Get()) {
        const Vector3F at = custom->TooltipPosition();
        position = engine::Vector3(at.X, at.Y, at.Z);
    } else if (m_relativeProvider != nullptr) {
        const Vector3F at = m_relativeProvider->TooltipPosition();
        position = engine::Vector3(at.X, at.Y, at.Z);
    } else if (const engine::GameObject* target = m_target.Get()) {
        position = target->GetTransform().Position();
    }
    // With no position source left, the tooltip stays where it is.
    if (!position.has_value()) {
        return;
    }
    if (auto* own = GetGameObject().GetComponent<ui::RectTransform>()) {
        // Only x and y are used for a tooltip with a rectangle; one without a rectangle takes the
        // full position, z included, and is not constrained.
        own->SetPivotScreenPoint(engine::Vector2(position->x, position->y));
        ConstrainToScreen();
        return;
    }
    GetTransform().SetPosition(*position);
}

void SimpleTooltip::ConstrainToScreen() {
    auto* own = GetGameObject().GetComponent<ui::RectTransform>();
    const ui::RectTransform* canvas = jUiManager != nullptr ? jUiManager->OverlayCanvasTransform() : nullptr;
    if (own == nullptr || canvas == nullptr) {
        return;
    }
    // The canvas's bottom-left is taken as the screen's origin.
    const std::array<engine::Vector3, 4> screen = canvas->GetWorldCorners();
    // Corner 2 is the top-right one, so with the origin at the bottom-left its coordinates are the
    // canvas's width and height.
    const float width = screen[2].x;
    const float height = screen[2].y;
    const auto inside = [width, height](float x, float y) {
        // The upper bounds are exclusive: a corner lying exactly on the right or top edge counts
        // as outside, but the move worked out for it below is then zero.
        return x >= 0.0f && x < width && y >= 0.0f && y < height;
    };
    engine::Vector2 pivot = own->PivotScreenPoint();
    if (!inside(pivot.x, pivot.y)) {
        pivot = engine::Vector2(std::clamp(pivot.x, 0.0f, width), std::clamp(pivot.y, 0.0f, height));
        // Applied before the corners are read, since moving the pivot moves them too.
        own->SetPivotScreenPoint(pivot);
    }
    // Bottom-left, top-left, top-right, bottom-right.
    const std::array<engine::Vector3, 4> corners = own->GetWorldCorners();
    std::array<bool, 4> in{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        in[i] = inside(corners[i].x, corners[i].y);
    }
    engine::Vector2 move;
    // A side counts as off the canvas when both of its corners are outside. On a 1920 by 1080
    // canvas, a 300 by 80 tooltip with its centre pivot at (1900, 500) has its right corners at x
    // = 2050, so move.x = 1920 - 2050 = -130 and the pivot ends at x = 1770, with y unchanged.
    if (!in[0] && !in[3]) {
        move.y = screen[0].y - corners[0].y;
    } else if (!in[1] && !in[2]) {
        move.y = screen[1].y - corners[1].y;
    }
    if (!in[0] && !in[1]) {
        move.x = screen[0].x - corners[0].x;
    } else if (!in[2] && !in[3]) {
        move.x = screen[2].x - corners[2].x;
    }
    if (move.x != 0.0f || move.y != 0.0f) {
        own->SetPivotScreenPoint(pivot + move);
    }
}

}  // namespace fd
