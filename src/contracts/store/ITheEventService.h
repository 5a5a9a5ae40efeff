#pragma once

#include <memory>
#include <vector>

#include "vocabulary/IGameService.h"
#include "vocabulary/WorthData.h"

namespace fd {

struct BaseEventData;
class MapObjectView;

// The timed live event: its record, its phase by the device's clock, the HUD countdown, the day
// timer, the rewards the event panel claims and, after the end, the final store product.
class ITheEventService : public IGameService {
public:
    // The event's record, null when no event was loaded. The event panel changes it in place.
    virtual std::shared_ptr<BaseEventData> EventDataBase() const = 0;
    // Asks the event panel to open on its timeline tab; the panel clears it after use.
    virtual bool OpenTimelineTab() const = 0;
    virtual void OpenTimelineTab(bool value) = 0;
    // The view of the event building (the sector maps searched before the global map); null
    // without one.
    virtual MapObjectView* GetEventBuildingView() const = 0;
    // The last stage was claimed: the HUD button goes and the building catalogue is reloaded.
    virtual void OnGettingEventRewardBuilding() = 0;
    // Grants claimed rewards, then shows one reward box of `lootBoxType`.
    virtual void AddReward(const std::vector<WorthData>& rewards, int lootBoxType) = 0;
    // The purchase or congratulation popup has finished its disappear animation.
    virtual void OnDisappearAnimEnds() = 0;
    virtual void OpenEventPanel() = 0;
    // The record exists, the event has started and has not ended.
    virtual bool MainStateOfEvent() const = 0;
};

// The live event's panel, opened through ShowWindowSignal under this view type without argument.
class ITheEventPanelView {
public:
    ITheEventPanelView() = default;
    ITheEventPanelView(const ITheEventPanelView&) = delete;
    ITheEventPanelView& operator=(const ITheEventPanelView&) = delete;
    virtual ~ITheEventPanelView() = default;
};

}  // namespace fd
