#pragma once

#include "contracts/player/PlayerRecords.h"
#include "platform/signals/Signal.h"
#include "vocabulary/IGameService.h"

namespace fd {

// The ad networks.
enum class AdsType : int { Vantor = 0, Google = 1 };

// A video was watched for that place.
class AdsWatchFinishedSignal : public signals::Signal<AdTypePanel> {};

// Rewarded videos in a fixed set of places: whether the player may still watch one for a place (the
// profile's counters), showing it through one of two networks, which take turns after every
// watched video, and lowering the place's counter when one was watched to the end. It grants
// nothing itself: whoever offered the video listens. Main thread only.
class IAdsService : public IGameService {
public:
    // The place of the video last started; None before the first.
    virtual AdTypePanel PlayingAdType() const = 0;
    // Whether the current network has a video ready.
    virtual bool IsVideoLoaded() const = 0;
    virtual signals::Signal<>& VideoStarted() = 0;
    virtual signals::Signal<>& VideoLoaded() = 0;
    virtual signals::Signal<>& VideoSkipped() = 0;
    // Raised after the place's counter was lowered.
    virtual signals::Signal<>& VideoWatched() = 0;
    // A place the profile does not list is never limited (logged).
    virtual bool HasAvailableAdsByPanelType(AdTypePanel place) const = 0;
    virtual void ShowVideo(AdTypePanel place) = 0;
    virtual void LoadVideo() = 0;
    // The network whose video shows next.
    virtual AdsType CurrentNetwork() const = 0;
};

}  // namespace fd
