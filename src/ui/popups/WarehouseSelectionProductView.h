#pragma once

#include <memory>
#include <string_view>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"

namespace fd {

// What one card of the warehouse selection shows: the product, its stock, its icon's template and
// whether it is selected. Clicked is raised by the card's select button.
struct WarehouseSelectionProductModel {
    rx::ReactiveProperty<int> ProductId{0};
    rx::ReactiveProperty<int> ProductCount{0};
    // The product's icon, copied under the card; may be null.
    rx::ReactiveProperty<const engine::GameObject*> ProductTemplate{nullptr};
    rx::ReactiveProperty<bool> Selected{false};
    signals::Signal<> Clicked;
};

// A pooled card of the warehouse selection: the stock as a decimal number, a copy of the icon
// template, and a select button that raises its model's Clicked. While selected it shows its
// selected background and mark and hides the count. The card owns its model; given back to its
// pool it is switched off and deselected. Its parts, found by name: the button "SelectButton", the
// label "Count", "ProductRoot" (the icon goes under it), "SelectedBackground" and "SelectedMark".
// Main thread only.
class WarehouseSelectionProductView final
    : public engine::CloneableComponent<WarehouseSelectionProductView, GameObjectPullable> {
public:
    static constexpr std::string_view kSelectButton = "SelectButton";
    static constexpr std::string_view kCount = "Count";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kSelectedBackground = "SelectedBackground";
    static constexpr std::string_view kSelectedMark = "SelectedMark";

    WarehouseSelectionProductView();
    // A copy has a model of its own, unselected; it keeps no icon copy or listeners.
    WarehouseSelectionProductView(const WarehouseSelectionProductView& other);
    ~WarehouseSelectionProductView() override;

    WarehouseSelectionProductModel& Model() const { return *m_model; }
    // The copy of the icon template shown now; null without one.
    engine::GameObject* Icon() const { return m_icon.Get(); }

    void OnPush() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCount(int count);
    void ShowIcon(const engine::GameObject* iconTemplate);
    void ShowSelected(bool selected);
    void DestroyIcon();

    std::unique_ptr<WarehouseSelectionProductModel> m_model;
    engine::ObjectRef<engine::GameObject> m_icon;
    signals::ScopedConnection m_button;
    rx::CompositeDisposable m_subscriptions;
};

}  // namespace fd
