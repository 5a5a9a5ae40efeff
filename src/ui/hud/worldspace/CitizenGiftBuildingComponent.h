#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectViewComponent.h"

namespace fd {

namespace ioc {
class Injector;
}

class CitizenGift;
class CitizenGiftAttentionView;
class ICityGiftsService;
class IEditModeService;
class IPlayerProfile;
class IPlayerResources;
class IQueltAnalytics;
class IWorldSpaceCanvas;

// The bubbles of the citizens' gifts waiting at a building ("CitizenGiftBuildingComponent"): at each
// update of the gift service (none in edit mode, none for a building that does not work), every
// listed gift without a bubble gets one from the world-space canvas, scattered within kMaxOffset of
// the building's anchor. A tap takes the bubble out of the list at once (a second tap claims
// nothing), shrinks it back to the canvas and claims the gift; once the server confirms, the gift's
// reward is granted to the player, OnGiftClaimed is raised and the analytics hear FoodSupplyGift.
// A confirmation that comes after the view moved on still grants, but raises nothing; disposal gives
// every bubble back at once, the shrinking ones too. Main thread only.
class CitizenGiftBuildingComponent final : public MapObjectViewComponent {
public:
    static constexpr float kMaxOffset = 0.8f;

    CitizenGiftBuildingComponent();
    ~CitizenGiftBuildingComponent() override;

    void Inject(ioc::Injector& in);
    void InitializeComponent(MapObjectView& target) override;
    void DisposeComponent() override;

    signals::Signal<>& OnGiftClaimed() { return m_onGiftClaimed; }
    // The bubble of the first gift shown; null when none is.
    CitizenGiftAttentionView* GetFirstGiftView() const;
    void OnGiftsUpdated();
    void OnClaimGiftClicked(int giftId);
    void DisposeAttentions();
    // The bubbles shown, in the order they were made.
    std::size_t GiftViewCount() const { return m_giftsAttentions.size(); }

    ICityGiftsService* jCityGiftService = nullptr;   // not owned
    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;  // not owned
    IQueltAnalytics* jQueltAnalytics = nullptr;      // not owned
    IEditModeService* jEditModeService = nullptr;    // not owned
    IPlayerResources* jPlayerResources = nullptr;    // not owned: the reward's currencies and products
    IPlayerProfile* jPlayerProfile = nullptr;        // not owned: the reward's experience

private:
    struct GiftAttention {
        CitizenGiftAttentionView* attentionView = nullptr;
        std::shared_ptr<CitizenGift> gift;
    };

    void Free(const GiftAttention& entry);

    std::vector<GiftAttention> m_giftsAttentions;
    // Claimed bubbles shrinking out, until they are back in the canvas's pool; the shrinking's end
    // finds the list only while the component lives.
    using HidingBubbles = std::vector<engine::ObjectRef<CitizenGiftAttentionView>>;
    std::shared_ptr<HidingBubbles> m_hiding = std::make_shared<HidingBubbles>();
    signals::Signal<> m_onGiftClaimed;
    signals::ScopedConnection m_giftsUpdates;
    // Replaced at each disposal: a confirmation for an earlier use raises nothing.
    std::shared_ptr<bool> m_use = std::make_shared<bool>(true);
};

}  // namespace fd
