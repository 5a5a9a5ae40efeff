#pragma once

#include <string_view>

#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

// Drives a ruin's animator through its repair ("RuinObjectAnimationComponent"): a ruin waiting for
// its requirements reacts to drops on it and to the start of its repair timer, a ruin under repair
// shows the worker's hammering when it needs one, and a repaired ruin hides. A view without an
// animator or a model that takes no drops is logged and left alone. Main thread only.
class RuinObjectAnimationComponent final : public MapObjectViewComponent {
public:
    // The animator's triggers and its bool.
    static constexpr std::string_view kIdleHummer = "IdleHummer";
    static constexpr std::string_view kReactionSmokeAndSparcle = "ReactionSmokeAndSparcle";
    static constexpr std::string_view kHide = "Hide";
    static constexpr std::string_view kReactionSmoke = "ReactionSmoke";
    static constexpr std::string_view kIsFulfilled = "IsFulfilled";

    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

private:
    void OnTimerStarted();
    void OnDroppedProvider();
    void OnTimerEnded();

    MapObjectView* m_view = nullptr;  // not owned: the view owns its components
    signals::ConnectionGroup m_consumerEvents;
};

}  // namespace fd
