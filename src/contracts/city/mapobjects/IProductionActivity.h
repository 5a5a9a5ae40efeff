#pragma once

#include <memory>

#include "platform/signals/Signal.h"

namespace fd {

class IProduceSlot;
class IProducingItemData;

// What a production building's slots are doing, as the views follow it: the slot events and
// whether anything is produced or waits to be collected. Main thread only.
class IProductionActivity {
public:
    using SlotEvent = signals::Signal<std::shared_ptr<IProduceSlot>, std::shared_ptr<IProducingItemData>>;

    IProductionActivity() = default;
    IProductionActivity(const IProductionActivity&) = default;
    IProductionActivity& operator=(const IProductionActivity&) = delete;
    virtual ~IProductionActivity() = default;

    // A slot started a recipe (also when a loaded run resumes); its timer ran out; the server
    // confirmed it finished; its product was shipped or skipped.
    virtual SlotEvent& StartedProduction() = 0;
    virtual SlotEvent& OnFinishProduction() = 0;
    virtual SlotEvent& OnConfirmFinishProduction() = 0;
    virtual SlotEvent& OnSlotShipped() = 0;
    // Some slot is finished and its product can be shipped.
    virtual bool HasProductsToCollect() const = 0;
    // Some slot has time left.
    virtual bool IsProduced() const = 0;
};

}  // namespace fd
