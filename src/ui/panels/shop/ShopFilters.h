#pragma once

#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "vocabulary/BuildingSubCategories.h"
#include "vocabulary/BuildingsCategories.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd::ui {
class EventSystem;
class Toggle;
class ToggleGroup;
}  // namespace fd::ui

namespace fd {

// The shop's row of category toggles. When it starts it follows its toggles: a toggle switched on
// raises BuildingFilterChanged with its category (one switched off raises nothing). Main thread
// only.
class BuildingsFilter final : public engine::CloneableComponent<BuildingsFilter> {
public:
    struct Filter {
        BuildingsCategories BuildingsCategory = BuildingsCategories::None;
        engine::ObjectRef<ui::Toggle> Toggle;
    };

    BuildingsFilter() = default;
    BuildingsFilter(const BuildingsFilter& other);
    ~BuildingsFilter() override;

    std::vector<Filter> Filters;
    signals::Signal<BuildingsCategories> BuildingFilterChanged;

    // The category of the first toggle that is on; None when none is.
    BuildingsCategories CurrentSelectedCategory() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    signals::ConnectionGroup m_toggles;
};

// Shows or hides the category toggles of a sector's filter.
class SectorDependencies final : public engine::CloneableComponent<SectorDependencies> {
public:
    BusinessSectorsTypes SectorType = BusinessSectorsTypes::Unsupported;
    engine::ObjectRef<BuildingsFilter> CategoriesFilter;

    // Each category toggle's object takes `state`, except the excluded category's (when it is not
    // None).
    void SetActiveFilters(bool state, BuildingsCategories excluded) const;
};

// The shop's sector toggles: while enabled, a toggle switched on reports its sector once
// (SignalOnFilterChanged with the filter) when it differs from the sector reported last.
class ShopSectorsFilter final : public engine::CloneableComponent<ShopSectorsFilter> {
public:
    struct ShopSectorsFilterToogle {
        engine::ObjectRef<ui::Toggle> Toggle;
        BusinessSectorsTypes SectorsFilterType = BusinessSectorsTypes::Unsupported;
    };

    ShopSectorsFilter() = default;
    ShopSectorsFilter(const ShopSectorsFilter& other);

    std::vector<ShopSectorsFilterToogle> SectorsFilterList;
    signals::Signal<ShopSectorsFilter*> SignalOnFilterChanged;

    // The sector of the first toggle that is on; Unsupported when none is.
    BusinessSectorsTypes CurrentSelectedCategory() const;
    // Switches on the first toggle of that sector that is off (toggles already on are passed over).
    void CurrentSelectedCategory(BusinessSectorsTypes sector);
    void DisableAllFilters();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSomeFilterValueChanged(bool state);

    BusinessSectorsTypes m_lastFilter = BusinessSectorsTypes::Unsupported;
    signals::ConnectionGroup m_toggles;
};

// The sub-category toggles of one category: at most one sub-category is current; switching the
// current one again (or off) makes none current. Every change raises SubCategoryChanged with the
// toggle's sub-category.
class SubCategoryFilterView final : public engine::CloneableComponent<SubCategoryFilterView> {
public:
    struct SubCategoryFilter {
        BuildingSubCategories SubCategory = BuildingSubCategories::None;
        engine::ObjectRef<ui::Toggle> Toggle;
        engine::ObjectRef<engine::GameObject> SelectedImage;
    };

    SubCategoryFilterView() = default;
    SubCategoryFilterView(const SubCategoryFilterView& other);

    std::vector<SubCategoryFilter> Filters;
    engine::ObjectRef<ui::ToggleGroup> Group;
    BuildingsCategories CategoryType = BuildingsCategories::None;
    // Receives the selected toggle of InitCategory, when set.
    ui::EventSystem* Events = nullptr;
    std::function<void(BuildingSubCategories)> SubCategoryChanged;

    BuildingsCategories Category() const { return CategoryType; }
    BuildingSubCategories CurrentSubCategory() const { return m_current; }
    void InitCategory(BuildingSubCategories subCategory);

protected:
    void Start() override;

private:
    void OnToggle(std::size_t index, bool isOn);
    void AllTogglesOff();
    void Raise(BuildingSubCategories subCategory) const;

    BuildingSubCategories m_current = BuildingSubCategories::None;
    signals::ConnectionGroup m_toggles;
};

}  // namespace fd
