/*
 * Ties a rock view to its model in both directions: taps go to the rock, and the rock's claim and
 * timer signals come back to set the animation flags. InitializeView stores the rock weakly and
 * subscribes, and DisposeView drops both. Methods that need the rock later fetch it through Rock()
 * and handle its being gone.
 */
#include "views/mapobjects/kinds/RockBuildingView.h"

#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/ui/framework/IUIManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"

namespace fd {

void RockBuildingView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    in(jMapObjectsData);
}

std::span<const std::string_view> RockBuildingView::GetComponentsNames() const {
    return ViewComponentNames::kRockBuildingView;
}

bool RockBuildingView::IsMovable() const {
    const std::shared_ptr<IRockBuilding> rock = Rock();
    // With 5 partitions, indexes 0 to 4 allow a move and index 5 does not. A view whose rock is
    // gone cannot be moved either.
    return AMapBuildingView::IsMovable() && rock != nullptr &&
           rock->IndexPartition() < rock->PartitionCount();
}

void RockBuildingView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    const auto rock = std::dynamic_pointer_cast<IRockBuilding>(MapObjectModel());
    if (rock == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Invalid object provided to rock building view!");
        return;
    }
    m_rock = rock;
    // Drops earlier subscriptions, so a repeated initialisation does not run each handler twice
    // per signal.
    m_rockEvents.DisconnectAll();
    // The handlers capture this, so the connections must end before the view does; DisposeView
    // drops them.
    m_rockEvents +=
        rock->OnClaimAnimation().AddListener([this](bool noLoop) { TapAnimationOnClaim(noLoop); });
    m_rockEvents += rock->OnTimerChanged().AddListener([this] { StopAnimationLoop(); });
    if (rock->Level() > 1 && !rock->IsTimerActive() && !rock->IsBlocked()) {
        m_isNextLevelExist = jMapObjectsData != nullptr && jMapObjectsData->HasNextLevel(*rock);
        if (!m_isNextLevelExist) {
            rock->OnBuildFinalLevel();
        }
    }
    // This timer may have started before the view subscribed, so the loop is started here without
    // waiting for a signal.
    if (rock->IsTimerActive() && !rock->IsTimerPartitionFinished()) {
        TapAnimationOnClaim(false);
    }
}

void RockBuildingView::DisposeView() {
    AMapBuildingView::DisposeView();
    m_rockEvents.DisconnectAll();
    m_rock.reset();
    // Clears both flags so the next rock shown does not inherit a running animation.
    m_isTapAnimation = false;
    m_isLoop = false;
}

void RockBuildingView::OnBuildingTap() {
    const std::shared_ptr<IRockBuilding> rock = Rock();
    if (rock == nullptr) {
        return;
    }
    const fd::BuildingAnimationsComponent* animations = BuildingAnimationsComponent();
    // The tap is dropped only when both hold; a landing view with no tap animation still passes it
    // on.
    if (m_isTapAnimation && animations != nullptr && animations->IsLanding()) {
        return;
    }
    if (jServices->jUIManager != nullptr) {
        // Comes before the rock's tap, so a panel which that tap opens is not closed again.
        jServices->jUIManager->HideAll(false);
    }
    rock->OnBuildingTap(rock->MapID().Value());
}

void RockBuildingView::TapAnimationOnClaim(bool noAnimLoop) {
    const std::shared_ptr<IRockBuilding> rock = Rock();
    if (rock == nullptr) {
        return;
    }
    rock->HideButton();
    // The scene's clips play through the view's animation player; without one (or a name) the
    // routine ends at once.
    m_isTapAnimation = true;
    // With noAnimLoop false and a loop name set, both flags end up true; with noAnimLoop true or
    // an empty name, both end up false.
    m_isLoop = !noAnimLoop && !_tapAnimationLoop.empty();
    if (noAnimLoop || _tapAnimationLoop.empty()) {
        m_isTapAnimation = false;
    }
}

void RockBuildingView::StopAnimationLoop() {
    const std::shared_ptr<IRockBuilding> rock = Rock();
    // A timer change during a running timer leaves the loop alone. A rock that is gone counts as
    // having no timer, so the flags are cleared.
    if (rock != nullptr && rock->IsTimerActive()) {
        return;
    }
    m_isLoop = false;
    m_isTapAnimation = false;
}

void RockBuildingView::CompleteMineVfx() {
    if (OnCompleteFx != nullptr) {
        OnCompleteFx->SetActive(true);
        return;
    }
    const std::shared_ptr<IRockBuilding> rock = Rock();
    // If the rock is gone, art and level are logged as 0.
    FD_LOG_ERROR(LoggingChannel::Debug, "[RockBuildingView] The mining-complete effect of art " +
                                            std::to_string(rock != nullptr ? rock->ArtId() : 0) + " level " +
                                            std::to_string(rock != nullptr ? rock->Level() : 0) +
                                            " is not linked.");
}

}  // namespace fd
