#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "contracts/data/shop/BuildingItemData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

class BuildingItem;
class IIconProvider;
class IMapObjectsData;
class LocalizationHolder;
class ResetBalanceCountersSignal;
class SetBalanceCounterSignal;

// What a building brings, shown before it is bought: footprint, construction time, happiness and
// products here; the experience of placing it and its population on the HUD's balance counters.
// Its parts are the children named below; the product icons go into the children of kProductsRoot
// (one slot each, products beyond the slots are not shown). A touch outside (its full-screen close
// button) deselects the item and hides it; a touch that starts on the tooltip itself does not.
// Main thread only.
class BuildingPropertiesTooltip final
    : public engine::CloneableComponent<BuildingPropertiesTooltip, UIPanelView>,
      public ui::IPointerDownHandler {
public:
    static constexpr std::string_view kHappiness = "Happiness";
    static constexpr std::string_view kTimeRequierments = "TimeRequierments";
    static constexpr std::string_view kDimensions = "Dimensions";
    static constexpr std::string_view kProductsContainer = "ProductsContainer";
    static constexpr std::string_view kProductsRoot = "ProductsRoot";
    static constexpr std::string_view kCloseButton = "TooltipCloseButton";
    static constexpr double kFadeDuration = 0.25;

    BuildingPropertiesTooltip() = default;
    BuildingPropertiesTooltip(const BuildingPropertiesTooltip& other);
    ~BuildingPropertiesTooltip() override;

    void Inject(ioc::Injector& in) override;
    SetBalanceCounterSignal* jSetBalanceCounterSignal = nullptr;
    ResetBalanceCountersSignal* jResetBalanceCountersSignal = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    LocalizationHolder* jLocalizationHolder = nullptr;
    IIconProvider* jIconProvider = nullptr;  // may be null: no product icons

    bool CanHide = true;

    void Show() override;
    void Hide() override;
    // Fills the tooltip for a selected item, lines it up with it and fades it in.
    void SetMapObject(BuildingItem& item);
    // Fills the tooltip for item data without an item (no positioning, no fade).
    void UpdateData(std::shared_ptr<BuildingItemData> data);
    void RefreshProperties();
    void ShowProductsList();
    void SetPositionImmediately();
    void Deselect();
    // The close button: hides (and deselects) unless the touch started on the tooltip.
    void OnTouch();
    void OnPointerDown(const ui::PointerEventData& data) override;

    BuildingItem* TargetItem() const { return m_targetItem.Get(); }
    const std::vector<engine::ObjectRef<engine::GameObject>>& SpawnedProducts() const {
        return m_spawnedProducts;
    }

private:
    engine::GameObject* Part(std::string_view name) const;
    void SetText(std::string_view part, const std::string& text, bool shown) const;
    engine::Routine PositionAtEndOfFrame();

    engine::ObjectRef<BuildingItem> m_targetItem;
    std::shared_ptr<BuildingItemData> m_targetItemData;
    std::vector<engine::ObjectRef<engine::GameObject>> m_spawnedProducts;
    signals::ScopedConnection m_closeClick;
    bool m_ignoreTouch = false;
};

}  // namespace fd
