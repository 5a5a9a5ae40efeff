#pragma once

#include <memory>

#include "data/shop/BuildingItemData.h"

namespace fd {

// One pooled item of the building shop panel: an entry of the catalogue, shown and turned into
// purchase and selection requests. The purchase flow reads the entry, the drag flag and whether
// the entry's sector has room.
class BuildingItem {
public:
    BuildingItem() = default;
    BuildingItem(const BuildingItem&) = delete;
    BuildingItem& operator=(const BuildingItem&) = delete;
    virtual ~BuildingItem() = default;

    const std::shared_ptr<BuildingItemData>& CurrentBuildingItemData() const { return m_data; }
    void CurrentBuildingItemData(std::shared_ptr<BuildingItemData> data) { m_data = std::move(data); }
    // A drag started on the item (or was forced): the building follows the finger.
    bool IsDragNow() const { return m_isDragNow; }
    void ForceDrag() { m_isDragNow = true; }
    bool HasEnoughSpace() const { return m_hasEnoughSpace; }
    void HasEnoughSpace(bool value) { m_hasEnoughSpace = value; }
    // The shop reports a purchase that went through.
    virtual void OnBuyBuildingSuccess() {}

private:
    std::shared_ptr<BuildingItemData> m_data;
    bool m_isDragNow = false;
    bool m_hasEnoughSpace = true;
};

}  // namespace fd
