/*
 * Turns toggle changes of the shop's category, sector and sub-category rows into signals or a
 * callback that carry the choice. Each filter holds a list pairing a toggle with an enum value,
 * subscribes to the toggles in Start or OnEnable, and keeps the connections in a group. The
 * category filter passes on every switch-on, the sector filter drops repeats of the last reported
 * sector, and the sub-category filter keeps its own current value. Entries whose toggle reference
 * is empty are skipped throughout.
 */
#include "ui/panels/shop/ShopFilters.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"

namespace fd {

// Only the toggle list is copied; the clone begins without listeners or toggle connections and
// makes its own in Start.
BuildingsFilter::BuildingsFilter(const BuildingsFilter& other)
    : engine::CloneableComponent<BuildingsFilter>(other), Filters(other.Filters) {}

BuildingsFilter::~BuildingsFilter() = default;

BuildingsCategories BuildingsFilter::CurrentSelectedCategory() const {
    for (const Filter& filter : Filters) {
        if (const ui::Toggle* toggle = filter.Toggle.Get(); toggle != nullptr && toggle->IsOn()) {
            return filter.BuildingsCategory;
        }
    }
    return BuildingsCategories::None;
}

void BuildingsFilter::Start() {
    for (const Filter& filter : Filters) {
        if (ui::Toggle* toggle = filter.Toggle.Get()) {
            // The listener captures the category by value, so it does not depend on the list entry
            // after Start returns.
            const BuildingsCategories category = filter.BuildingsCategory;
            m_toggles += toggle->OnValueChanged().AddListener([this, category](bool isOn) {
                if (isOn) {
                    BuildingFilterChanged.Dispatch(category);
                }
            });
        }
    }
}

void BuildingsFilter::OnDestroy() {
    m_toggles.DisconnectAll();
    BuildingFilterChanged.RemoveAllListeners();
}

void SectorDependencies::SetActiveFilters(bool state, BuildingsCategories excluded) const {
    const BuildingsFilter* filter = CategoriesFilter.Get();
    if (filter == nullptr) {
        return;
    }
    for (const BuildingsFilter::Filter& entry : filter->Filters) {
        // With None as the excluded category no entry is skipped, not even one whose own category
        // is None.
        if (excluded != BuildingsCategories::None && excluded == entry.BuildingsCategory) {
            continue;
        }
        if (ui::Toggle* toggle = entry.Toggle.Get()) {
            toggle->GetGameObject().SetActive(state);
        }
    }
}

ShopSectorsFilter::ShopSectorsFilter(const ShopSectorsFilter& other)
    : engine::CloneableComponent<ShopSectorsFilter>(other), SectorsFilterList(other.SectorsFilterList) {}

BusinessSectorsTypes ShopSectorsFilter::CurrentSelectedCategory() const {
    for (const ShopSectorsFilterToogle& entry : SectorsFilterList) {
        if (const ui::Toggle* toggle = entry.Toggle.Get(); toggle != nullptr && toggle->IsOn()) {
            return entry.SectorsFilterType;
        }
    }
    return BusinessSectorsTypes::Unsupported;
}

// While the component is enabled, switching the toggle on here reaches OnSomeFilterValueChanged
// like a click, so a call from code can also raise SignalOnFilterChanged.
void ShopSectorsFilter::CurrentSelectedCategory(BusinessSectorsTypes sector) {
    for (const ShopSectorsFilterToogle& entry : SectorsFilterList) {
        ui::Toggle* toggle = entry.Toggle.Get();
        if (toggle != nullptr && entry.SectorsFilterType == sector && !toggle->IsOn()) {
            toggle->SetIsOn(true);
            return;
        }
    }
}

// Switch-off events are ignored by the listener and m_lastFilter is kept, so switching the same
// sector on again afterwards raises no signal.
void ShopSectorsFilter::DisableAllFilters() {
    for (const ShopSectorsFilterToogle& entry : SectorsFilterList) {
        if (ui::Toggle* toggle = entry.Toggle.Get()) {
            toggle->SetIsOn(false);
        }
    }
}

void ShopSectorsFilter::OnEnable() {
    for (const ShopSectorsFilterToogle& entry : SectorsFilterList) {
        if (ui::Toggle* toggle = entry.Toggle.Get()) {
            m_toggles +=
                toggle->OnValueChanged().AddListener([this](bool state) { OnSomeFilterValueChanged(state); });
        }
    }
}

// Dropping the connections here keeps the next OnEnable from subscribing to each toggle twice.
void ShopSectorsFilter::OnDisable() {
    m_toggles.DisconnectAll();
}

void ShopSectorsFilter::OnSomeFilterValueChanged(bool state) {
    if (!state) {
        return;
    }
    // The event does not say which toggle changed, so the sector is read back from the list; if
    // several toggles are on, the first one counts.
    const BusinessSectorsTypes current = CurrentSelectedCategory();
    if (m_lastFilter != current) {
        // Stored before the dispatch, so a listener that causes another change event for the same
        // sector does not start a second dispatch.
        m_lastFilter = current;
        SignalOnFilterChanged.Dispatch(this);
    }
}

// The clone does not take over SubCategoryChanged or the current sub-category; its owner has to
// set the callback again.
SubCategoryFilterView::SubCategoryFilterView(const SubCategoryFilterView& other)
    : engine::CloneableComponent<SubCategoryFilterView>(other),
      Filters(other.Filters),
      Group(other.Group),
      CategoryType(other.CategoryType),
      Events(other.Events) {}

void SubCategoryFilterView::AllTogglesOff() {
    if (ui::ToggleGroup* group = Group.Get()) {
        group->SetAllTogglesOff(true);
    }
}

void SubCategoryFilterView::Raise(BuildingSubCategories subCategory) const {
    if (SubCategoryChanged) {
        SubCategoryChanged(subCategory);
    }
}

void SubCategoryFilterView::Start() {
    // Clearing the group before subscribing keeps this initial reset from reaching OnToggle.
    AllTogglesOff();
    for (std::size_t i = 0; i < Filters.size(); ++i) {
        if (ui::Toggle* toggle = Filters[i].Toggle.Get()) {
            // The listener keeps an index into Filters, so the list must not be shortened or
            // reordered once Start has run.
            m_toggles += toggle->OnValueChanged().AddListener([this, i](bool isOn) { OnToggle(i, isOn); });
        }
    }
}

void SubCategoryFilterView::OnToggle(std::size_t index, bool isOn) {
    const SubCategoryFilter filter = Filters[index];
    if (engine::GameObject* image = filter.SelectedImage.Get()) {
        image->SetActive(false);
    }
    // Switching on a new sub-category makes it current and shows its image. Switching on the one
    // already current, as can happen after InitCategory has set it, clears the choice instead. A
    // switch-off clears m_current only if it still names this toggle, so a late switch-off of the
    // previous toggle does not erase the new choice.
    if (isOn && filter.SubCategory != m_current) {
        m_current = filter.SubCategory;
        if (engine::GameObject* image = filter.SelectedImage.Get()) {
            image->SetActive(true);
        }
    } else if (isOn) {
        // Cleared before the toggles go off, so a switch-off event caused by that call no longer
        // finds this sub-category current.
        m_current = BuildingSubCategories::None;
        AllTogglesOff();
    } else if (filter.SubCategory == m_current) {
        m_current = BuildingSubCategories::None;
    }
    // The toggle's own sub-category is passed even when it has just been cleared;
    // CurrentSubCategory tells a receiver which case it is.
    Raise(filter.SubCategory);
}

// Sets the current sub-category from code. A real value only hands the first matching toggle to
// the event system, without switching it on here; None hides the images and clears the group.
// Either way the callback is raised at the end, even if no toggle matched or Events is null.
void SubCategoryFilterView::InitCategory(BuildingSubCategories subCategory) {
    m_current = subCategory;
    if (subCategory != BuildingSubCategories::None) {
        for (const SubCategoryFilter& filter : Filters) {
            if (filter.SubCategory == subCategory) {
                if (ui::Toggle* toggle = filter.Toggle.Get(); toggle != nullptr && Events != nullptr) {
                    Events->SetSelected(&toggle->GetGameObject());
                }
                break;
            }
        }
    } else {
        for (const SubCategoryFilter& filter : Filters) {
            if (engine::GameObject* image = filter.SelectedImage.Get()) {
                image->SetActive(false);
            }
        }
        AllTogglesOff();
    }
    Raise(m_current);
}

}  // namespace fd
