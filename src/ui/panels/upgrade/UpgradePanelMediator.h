#pragma once

#include <any>
#include <memory>
#include <optional>

#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "ui/framework/UIMediator.h"

namespace fd {

// The mediator of a building's upgrade panel (keyed by TKey, the game's IUpgradePanelView), over
// the panel's view class TView: it keeps the shown building, flies the camera to it (on show and again after
// it, with the camera's own zoom) and marks the opening touch as moved, and hides the HUD's bottom panel and
// makes its buttons unclickable while the panel is open. A show with an argument that is no building keeps
// none and moves nothing. Main thread only.
template <typename TView, typename TKey = IUpgradePanelView>
class UpgradePanelMediator : public UIMediator<TView, TKey> {
    using Base = UIMediator<TView, TKey>;

public:
    void Inject(ioc::Injector& in) override {
        UIMediator<TView, TKey>::Inject(in);
        in(jOnHudBottomPanelIsVisibleSignal)(jOnHudButtonsIsClickableSignal)(jSignalOnMapMovedUnderTouch)(jGameCamera);
    }
    OnHudBottomPanelIsVisibleSignal* jOnHudBottomPanelIsVisibleSignal = nullptr;
    OnHudButtonsIsClickableSignal* jOnHudButtonsIsClickableSignal = nullptr;
    SignalOnMapMovedUnderTouch* jSignalOnMapMovedUnderTouch = nullptr;
    IGameCamera* jGameCamera = nullptr;

    std::shared_ptr<IMapBuilding> CurrentModel() const { return m_model.lock(); }

protected:
    void Show(const std::any& param) override {
        const auto* building = std::any_cast<std::shared_ptr<IMapBuilding>>(&param);
        m_model = building != nullptr ? *building : nullptr;
        Base::Show(param);
        FocusOnBuilding();
    }
    void OnShown() override {
        Base::OnShown();
        jOnHudBottomPanelIsVisibleSignal->Dispatch(false);
        jOnHudButtonsIsClickableSignal->Dispatch(false);
        FocusOnBuilding();
    }
    void OnHidden() override {
        jOnHudBottomPanelIsVisibleSignal->Dispatch(true);
        jOnHudButtonsIsClickableSignal->Dispatch(true);
        Base::OnHidden();
    }
    void FocusOnBuilding() {
        const std::shared_ptr<IMapBuilding> building = m_model.lock();
        if (building == nullptr) {
            return;
        }
        jGameCamera->FocusOnMapObject(std::static_pointer_cast<IMapObject>(building), std::nullopt, true);
        jSignalOnMapMovedUnderTouch->Dispatch();
    }

private:
    std::weak_ptr<IMapBuilding> m_model;
};

}  // namespace fd
