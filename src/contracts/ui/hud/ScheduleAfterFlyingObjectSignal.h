#pragma once

#include <any>
#include <cstdint>

#include "platform/signals/Signal.h"

namespace fd {

// What waits for the reward icon in flight: the new-item panel of a discovery (the payload is the
// discovered MapObjectView*), a story quest that was unlocked or achieved (the payload is its
// std::shared_ptr<IQuest>), or a dialog (the payload is its dialog data).
enum class FlyingObjectAttachmentType : std::int32_t {
    Discovery = 0,
    QuestStarted = 1,
    QuestAchieved = 2,
    Dialog = 3
};

// Runs the action once the reward icon launched last has landed, or at once when nothing flies.
class ScheduleAfterFlyingObjectSignal : public signals::Signal<FlyingObjectAttachmentType, std::any> {};

}  // namespace fd
