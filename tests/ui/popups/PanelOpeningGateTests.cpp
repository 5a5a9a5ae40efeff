/*
 * Checks PanelOpeningGate::CanOpenPanel against a table of screen states. The one parameterized
 * test turns a GateCase row into entries in a fake panels manager and a fake popup manager, hands
 * both to a gate, and compares the answer with the row's last flag. The fixture owns the engine
 * and the fakes, and googletest builds a new fixture for each row, so no panel or popup carries
 * over to the next one.
 */
#include <memory>
#include <string>
#include <typeinfo>

#include "contracts/ui/hud/IBuildConfirmPanelView.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "support/BuildingKindFakes.h"
#include "ui/framework/UIView.h"
#include "ui/panels/PanelOpeningGate.h"

#include <gtest/gtest.h>

namespace fd {
namespace panel_opening_gate_tests {

// A building panel's view, and a panel that is not one.
class UpgradePanel final : public engine::CloneableComponent<UpgradePanel, UIView>,
                           public IHouseUpgradePanelView {};
class OtherPanel final : public engine::CloneableComponent<OtherPanel, UIView> {};

struct GateCase {
    const char* name;
    bool popupShown;
    bool notDefaultVisible;
    bool buildingPanelActive;
    bool lockedSectorPanelVisible;
    bool buildConfirmActive;
    bool opens;
};

class PanelOpeningGateTest : public ::testing::TestWithParam<GateCase> {
protected:
    // Declared first and so destroyed last: the panels manager below holds raw pointers to
    // components that live on this engine's objects.
    engine::Engine engine;
    std::shared_ptr<test::PanelsUiManager> ui = std::make_shared<test::PanelsUiManager>();
    std::shared_ptr<test::ShowingPopupManager> popups = std::make_shared<test::ShowingPopupManager>();
};

// A panel opens only with no popup shown, only the default views up or else a building panel or
// the locked sector panel, and no build confirm panel active.
TEST_P(PanelOpeningGateTest, ThePopupsAndTheVisiblePanelsDecide) {
    const GateCase& gate = GetParam();
    if (gate.popupShown) {
        popups->shown.emplace_back("PopupView");
    }
    ui->notDefaultVisible = gate.notDefaultVisible;
    // Active in every row, even DefaultViewsOnly, which still opens: an active panel that is
    // neither a building panel nor the build confirm panel must not change the answer by itself.
    ui->active.emplace_back(typeid(OtherPanel), &engine.CreateGameObject("Other").AddComponent<OtherPanel>());
    if (gate.buildingPanelActive) {
        ui->active.emplace_back(typeid(IHouseUpgradePanelView),
                                &engine.CreateGameObject("Upgrade").AddComponent<UpgradePanel>());
    }
    if (gate.lockedSectorPanelVisible) {
        ui->visible.insert(typeid(ILockedSectorPanelView));
    }
    if (gate.buildConfirmActive) {
        // The entry is keyed by the build confirm interface, though the component is a plain
        // OtherPanel, so this row rests on the key alone.
        ui->active.emplace_back(typeid(IBuildConfirmPanelView),
                                &engine.CreateGameObject("Confirm").AddComponent<OtherPanel>());
    }
    PanelOpeningGate opening;
    opening.jUIManager = ui.get();
    opening.jPopupManager = popups.get();
    EXPECT_EQ(opening.CanOpenPanel(), gate.opens);
}

// The flags are positional and all bool, so a swapped pair still compiles; keep them in the order
// of GateCase.
INSTANTIATE_TEST_SUITE_P(Cases, PanelOpeningGateTest,
                         ::testing::Values(
                             // name, popup, not-default view visible, building panel, locked sector panel,
                             // build confirm; opens
                             GateCase{"DefaultViewsOnly", false, false, false, false, false, true},
                             GateCase{"PopupShown", true, false, false, false, false, false},
                             GateCase{"AnotherPanelUp", false, true, false, false, false, false},
                             GateCase{"ABuildingPanelUp", false, true, true, false, false, true},
                             GateCase{"TheLockedSectorPanelUp", false, true, false, true, false, true},
                             GateCase{"BuildConfirmActive", false, false, false, false, true, false},
                             GateCase{"ABuildingPanelUnderAPopup", true, true, true, false, false, false}),
                         [](const ::testing::TestParamInfo<GateCase>& param) {
                             // The name becomes the test's suffix, so it must be unique and hold
                             // only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

}  // namespace panel_opening_gate_tests
}  // namespace fd
