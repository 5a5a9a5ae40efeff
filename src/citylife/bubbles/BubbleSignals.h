#pragma once

#include <functional>
#include <optional>

#include "citylife/bubbles/BubbleData.h"
#include "platform/signals/Signal.h"
#include "vocabulary/Vector3F.h"

namespace fd {

class BubbleView;

// The signals between the bubble service, the spawner and the bubble views.

// The spawner is to make its bubble generator (once the start-up has finished).
class SignalInitBubbleSpawner : public signals::Signal<> {};
// Make this bubble's view, at the world position when given, visible or not; the callback gets the
// view at once.
class SignalStartSpawnBubble
    : public signals::Signal<BubbleData, std::optional<Vector3F>, bool, std::function<void(BubbleView*)>> {};
// The bubble of that id holds new data.
class SignalRefreshBubbleData : public signals::Signal<BubbleData> {};
// The view goes back to its pool.
class BubblePushSignal : public signals::Signal<BubbleView*> {};
// Show (true) or hide every bubble.
class SignalOnSetVisibleBubble : public signals::Signal<bool> {};

}  // namespace fd
