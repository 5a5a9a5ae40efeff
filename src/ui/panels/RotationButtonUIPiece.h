#pragma once

#include <string_view>

#include "platform/signals/Signal.h"
#include "ui/framework/UIPiece.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

// The rotation button lent to the panels that use it: while a panel holds it, a press calls the
// panel's RotationButtonCallback. Its part: the button "RotationButton". Main thread only.
class RotationButtonUIPiece final
    : public engine::CloneableComponent<RotationButtonUIPiece, UIPiece<IUsesRotationButtonUIPiece>> {
public:
    static constexpr std::string_view kRotationButton = "RotationButton";

    RotationButtonUIPiece() = default;
    RotationButtonUIPiece(const RotationButtonUIPiece& other) : CloneableComponent(other) {}

protected:
    void RegisterPanel(IUsesRotationButtonUIPiece* panel) override;
    void UnregisterPanel(IUsesRotationButtonUIPiece* panel) override;
    void OnDestroy() override;

private:
    signals::ConnectionGroup m_clicks;
};

// The templates of the shared panel pieces ("HeaderUIPiece", "RewardTimerUIPiece",
// "RotationButtonUIPiece", "BuyBuildingTooltip"), registered unless registered already.
void RegisterUIPieceTemplates(assets::TemplateRegistry& registry);
// Adds the pieces' templates to the piece manager's list, in their order, and registers them
// where the context has the template registry.
void UIPiecesBinds(ioc::Context& context);

}  // namespace fd
