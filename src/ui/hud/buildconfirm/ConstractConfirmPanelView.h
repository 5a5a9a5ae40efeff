#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIPanelView.h"
#include "vocabulary/Price.h"

namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ui {
class Button;
}

namespace fd {

class ConstructConfirmPanelModel;
class IIconProvider;
class RewardsContainer;
class MapObjectView;
class SignalOnCancelConstractInView;
class SignalOnConfirmConstractInView;
class SignalTutorialOnConfirmConstruct;

// A screen panel with accept and cancel buttons and a cost tile for the object being placed. No
// mediator drives it: who shows it (the tutorial's replacement step) fetches it from the UI
// manager. Accept tells the tutorial and then confirms the placement; cancel cancels it and makes
// accept pressable again; both buttons follow ConstructConfirmPanelModel. Scene content, found by
// name below the view: kAcceptButton, kCancelButton, the cost tile kCostTile with kCostCurrencyBG
// and the label kCostCountText, and kProductRoot, where the price shows. Main thread only.
class ConstractConfirmPanelView final
    : public engine::CloneableComponent<ConstractConfirmPanelView, UIPanelView> {
public:
    static constexpr std::string_view kAcceptButton = "AcceptButton";
    static constexpr std::string_view kCancelButton = "CancelButton";
    static constexpr std::string_view kCostTile = "CostTile";
    static constexpr std::string_view kCostCurrencyBG = "CostCurrencyBG";
    static constexpr std::string_view kCostCountText = "CostCountText";
    static constexpr std::string_view kProductRoot = "ProductRoot";

    ConstractConfirmPanelView() = default;
    ConstractConfirmPanelView(const ConstractConfirmPanelView& other) : CloneableComponent(other) {}
    ~ConstractConfirmPanelView() override;

    void Inject(ioc::Injector& in) override;
    SignalTutorialOnConfirmConstruct* jSignalTutorialOnConfirmConstruct = nullptr;
    SignalOnCancelConstractInView* jSignalOnCancelConstractInView = nullptr;
    SignalOnConfirmConstractInView* jSignalOnConfirmConstractInView = nullptr;
    ConstructConfirmPanelModel* Model = nullptr;
    IIconProvider* jIconProvider = nullptr;  // when bound: its rewards container gives the price icon

    ui::Button* ConfirmButton() const;
    ui::Button* CancelButton() const;
    engine::GameObject* CostTile() const;
    engine::GameObject* CostCurrencyBG() const;
    engine::GameObject* CostCountText() const;

    // The object being placed, which the accept hands to the tutorial.
    void SetTarget(MapObjectView* view);
    MapObjectView* Target() const { return m_constructedObjectView.Get(); }
    // The price of the placement: its amount shows in the cost tile's label and a copy of its icon
    // (from the rewards container) under kProductRoot, replacing the last one; none clears both.
    void SetPrice(const std::optional<Price>& price);
    // The icons' container; unset, the icon provider's.
    void SetRewardsContainer(const RewardsContainer* container) { m_rewardsContainer = container; }
    // The price icon shown; nullptr without one.
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }
    const std::optional<Price>& ShownPrice() const { return m_price; }
    // Run after every hide, when set.
    std::function<void()> ViewClear;

    void OnAcceptClicked();
    void OnCancelClicked();
    void Hide() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::GameObject* FindPart(std::string_view name) const;
    ui::Button* FindButton(std::string_view name) const;

    engine::ObjectRef<MapObjectView> m_constructedObjectView;
    std::optional<Price> m_price;
    const RewardsContainer* m_rewardsContainer = nullptr;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    rx::CompositeDisposable m_compositeDisposable;
    signals::ConnectionGroup m_clicks;
};

// Registers the panel's template (under the view's type name) unless the registry has one.
void RegisterConstractConfirmPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
