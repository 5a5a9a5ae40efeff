/*
 * Connects a lent rotation button to the panel that holds it, and sets up the shared panel pieces
 * in the application context. While a panel is registered, one click listener forwards presses to
 * it, and that listener goes when the panel leaves or the piece is destroyed. UIPiecesBinds runs
 * at binding time: it lists the piece names, then registers templates that build each piece's
 * object tree from code. The child names used there must match the names the pieces search for.
 */
#include "ui/panels/RotationButtonUIPiece.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIPieceManager.h"
#include "ui/panels/BuyBuildingTooltip.h"
#include "ui/panels/HeaderUIPiece.h"
#include "ui/panels/RewardTimerUIPiece.h"

namespace fd {

// Clearing the old listeners first means a press reaches one panel at most, the one registered
// last. With no button or no panel the piece ends up connected to nothing.
void RotationButtonUIPiece::RegisterPanel(IUsesRotationButtonUIPiece* panel) {
    m_clicks.DisconnectAll();
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kRotationButton);
    auto* button = object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
    if (button == nullptr || panel == nullptr) {
        return;
    }
    // The listener keeps a bare pointer, so the panel must be unregistered before it is destroyed.
    m_clicks += button->OnClick().AddListener([panel] { panel->RotationButtonCallback(); });
}

// The argument is not needed: RegisterPanel leaves at most one panel connected, so dropping every
// listener releases it.
void RotationButtonUIPiece::UnregisterPanel(IUsesRotationButtonUIPiece* /*panel*/) {
    m_clicks.DisconnectAll();
}

void RotationButtonUIPiece::OnDestroy() {
    m_clicks.DisconnectAll();
    UIPiece<IUsesRotationButtonUIPiece>::OnDestroy();
}

namespace {

// Each name must equal a template name registered in RegisterUIPieceTemplates; a new piece needs
// both entries.
constexpr std::string_view kPieceNames[] = {"HeaderUIPiece", "RewardTimerUIPiece", "RotationButtonUIPiece",
                                            "BuyBuildingTooltip"};

// Labels ignore raycasts so that text lying over a button does not take its presses. The label is
// returned so a caller can change it further, as the tooltip does to switch one off.
engine::GameObject& PieceLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& label = PanelRect(parent, name, position, {600.0f, 60.0f});
    label.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    return label;
}

// A piece's root: a rectangle at the top of the screen with a canvas group, switched on (the
// piece switches itself off as it starts).
engine::GameObject& PiecePieceRoot(engine::GameObject& root, engine::Vector2 position, engine::Vector2 size) {
    auto& rect = root.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    root.AddComponent<ui::CanvasGroup>();
    return root;
}

}  // namespace

// Each template is checked by itself, so one registered earlier under the same name is kept and
// the others are still added.
void RegisterUIPieceTemplates(assets::TemplateRegistry& registry) {
    if (!registry.Has("HeaderUIPiece")) {
        registry.Register("HeaderUIPiece", [](engine::GameObject& root) {
            using Piece = HeaderUIPiece;
            PiecePieceRoot(root, {0.0f, 700.0f}, {900.0f, 300.0f});
            PieceLabel(root, Piece::kTitle, {0.0f, 100.0f});
            PieceLabel(root, Piece::kLevel, {-380.0f, 100.0f});
            PieceLabel(root, Piece::kSubtitle, {0.0f, 30.0f});
            PieceLabel(root, Piece::kDescription, {0.0f, -40.0f});
            engine::GameObject& price =
                PanelRect(root, Piece::kRequiredProducts, {0.0f, -110.0f}, {300.0f, 60.0f});
            PieceLabel(price, "Amount", {40.0f, 0.0f});
            PanelRect(price, "ProductsRoot", {-100.0f, 0.0f}, {60.0f, 60.0f});
            root.AddComponent<Piece>();
        });
    }
    if (!registry.Has("RewardTimerUIPiece")) {
        registry.Register("RewardTimerUIPiece", [](engine::GameObject& root) {
            using Piece = RewardTimerUIPiece;
            PiecePieceRoot(root, {0.0f, -600.0f}, {900.0f, 200.0f});
            PieceLabel(root, Piece::kNextRewardIn, {-150.0f, 50.0f});
            PieceLabel(root, Piece::kTimer, {-150.0f, -10.0f});
            PieceLabel(root, Piece::kReady, {-150.0f, -70.0f});
            engine::GameObject& skip =
                PanelButton(root, Piece::kSkipButton, {300.0f, 0.0f}, {240.0f, 100.0f});
            // Being a child of the button, this label is found under the path kSkipText,
            // "SkipButton/Text".
            PieceLabel(skip, "Text", {0.0f, 0.0f});
            root.AddComponent<Piece>();
        });
    }
    if (!registry.Has("BuyBuildingTooltip")) {
        registry.Register("BuyBuildingTooltip", [](engine::GameObject& root) {
            using Piece = BuyBuildingTooltip;
            PiecePieceRoot(root, {300.0f, -250.0f}, {400.0f, 300.0f});
            PieceLabel(root, Piece::kBuildingName, {0.0f, 100.0f});
            PanelRect(root, Piece::kProductRoot, {-120.0f, -20.0f}, {60.0f, 60.0f});
            engine::GameObject& buy = PanelButton(root, Piece::kBuyButton, {40.0f, -20.0f}, {200.0f, 90.0f});
            PieceLabel(buy, "Text", {0.0f, 0.0f});
            // This label shares the row at y -20 with the buy button, so it starts switched off.
            PieceLabel(root, Piece::kNoLandLabel, {0.0f, -20.0f}).SetActive(false);
            root.AddComponent<Piece>();
        });
    }
    if (!registry.Has("RotationButtonUIPiece")) {
        registry.Register("RotationButtonUIPiece", [](engine::GameObject& root) {
            using Piece = RotationButtonUIPiece;
            PiecePieceRoot(root, {400.0f, -400.0f}, {120.0f, 120.0f});
            PanelButton(root, Piece::kRotationButton, {0.0f, 0.0f}, {120.0f, 120.0f});
            root.AddComponent<Piece>();
        });
    }
}

// Names is taken by reference, so the additions land in the shared UIPieceReferences, which must
// be bound already. A name already listed is skipped, so a second run adds nothing.
void UIPiecesBinds(ioc::Context& context) {
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    std::vector<std::string>& names = binder.GetInstance<UIPieceReferences>()->Names;
    for (const std::string_view name : kPieceNames) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.emplace_back(name);
        }
    }
    // Without a registry the names are still listed, but no templates are built here.
    if (binder.HasBinding<assets::TemplateRegistry>()) {
        RegisterUIPieceTemplates(*binder.GetInstance<assets::TemplateRegistry>());
    }
}

}  // namespace fd
