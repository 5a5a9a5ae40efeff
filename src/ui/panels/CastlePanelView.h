#pragma once

#include <any>
#include <optional>
#include <typeindex>

#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/signals/Signal.h"
#include "ui/panels/BuildingPanelMediator.h"
#include "ui/panels/BuildingPanelView.h"
#include "ui/panels/UIPieceMarkers.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Context;
}

namespace fd {

class ISoundManager;
class SignalEnableUiPieces;
class SignalShowUIPiece;

// The castle's panel, with the reward timer lent by the piece manager. Its part: the exit button
// "ExitButton". Main thread only.
class CastlePanelView final
    : public engine::CloneableComponent<CastlePanelView, BuildingPanelView<ICastleBuilding>>,
      public ICastlePanelView,
      public IUsesRewardTimerUIPiece {
public:
    static constexpr std::string_view kExitButton = "ExitButton";

    CastlePanelView() = default;
    CastlePanelView(const CastlePanelView& other) : CloneableComponent(other) {}

    std::optional<std::type_index> PanelKey() const override { return typeid(ICastlePanelView); }

    void Inject(ioc::Injector& in) override;
    SignalShowUIPiece* JSignalShowUIPiece = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;

    void Show() override;
    void EnableUiPieces(bool enable);
    UIPanelView* Panel() { return this; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    signals::ScopedConnection m_exit;
};

// Plays HospitalOpen as the castle's panel shows, highlights the castle while it is shown and
// takes the pieces back as it hides.
class CastlePanelMediator final
    : public BuildingPanelMediator<ICastleBuilding, CastlePanelView, ICastlePanelView> {
public:
    void Inject(ioc::Injector& in) override;
    ISoundManager* jSoundManager = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;

protected:
    void OnShown() override;
    void OnHidden() override;
};

// Registers the template "ICastlePanelView" unless the registry has it.
void RegisterCastlePanel(assets::TemplateRegistry& registry);
// The castle's and the dwelling's panels: their mediators, and their templates where the context
// has the template registry.
void BuildingPiecePanelsBinds(ioc::Context& context);

}  // namespace fd
