#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/signals/Signal.h"
#include "views/mapobjects/AMapBuildingView.h"

namespace fd {

class IMapObjectsData;
class IRockBuilding;

// The view of a rock or tree: a tap reaches the rock's mining (after closing the open panels
// softly); the rock's draws and timer starts play the tap animations, the mine button hiding
// first; a rock with no partition left cannot be moved; a rock or tree above level 1 at its final
// level, without a running partition timer and not blocked, is finished as it is shown. The debug
// console's fast claim does not exist in this game, so a tap always reaches the rock's own tap.
// Main thread only.
class RockBuildingView final : public engine::CloneableComponent<RockBuildingView, AMapBuildingView> {
public:
    RockBuildingView() = default;
    // A clone takes the template's fields; its rock and events are its own.
    RockBuildingView(const RockBuildingView& other)
        : CloneableComponent(other),
          _tapAnimation(other._tapAnimation),
          _tapAnimationLoop(other._tapAnimationLoop),
          OnCompleteFx(other.OnCompleteFx) {}
    RockBuildingView& operator=(const RockBuildingView&) = delete;
    ~RockBuildingView() override = default;

    void Inject(ioc::Injector& in) override;

    // Set in the template: the animations played once on a draw and while a partition timer runs
    // ("" plays none), and the mining-complete effect.
    std::string _tapAnimation;
    std::string _tapAnimationLoop;
    engine::GameObject* OnCompleteFx = nullptr;

    bool IsMovable() const override;
    void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) override;
    void DisposeView() override;

    // The rock's OnClaimAnimation: true after a draw (the one-shot animation), false when a timer
    // started (the loop).
    void TapAnimationOnClaim(bool noAnimLoop);
    // The rock's OnTimerChanged: the loop ends once no partition timer runs.
    void StopAnimationLoop();
    // Shows the mining-complete effect; a template without one logs it.
    void CompleteMineVfx();
    bool IsTapAnimation() const { return m_isTapAnimation; }
    bool IsAnimationLoop() const { return m_isLoop; }
    bool IsNextLevelExist() const { return m_isNextLevelExist; }

    IMapObjectsData* jMapObjectsData = nullptr;

protected:
    std::span<const std::string_view> GetComponentsNames() const override;
    void OnBuildingTap() override;

private:
    std::shared_ptr<IRockBuilding> Rock() const { return m_rock.lock(); }

    std::weak_ptr<IRockBuilding> m_rock;
    bool m_isTapAnimation = false;
    bool m_isLoop = false;
    bool m_isNextLevelExist = false;
    signals::ConnectionGroup m_rockEvents;
};

}  // namespace fd
