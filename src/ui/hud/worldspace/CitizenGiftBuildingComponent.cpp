/*
 * Shows bubbles for the gifts the service lists for this building and turns a press on one into a
 * claim. OnGiftsUpdated only adds bubbles; a press moves one from m_giftsAttentions to m_hiding,
 * where it stays until it has shrunk and goes back to the canvas. The shrinking and the claim run
 * independently, and their callbacks are built to outlast the component. DisposeComponent returns
 * both groups of bubbles and cuts pending claims off from m_onGiftClaimed.
 */
#include "ui/hud/worldspace/CitizenGiftBuildingComponent.h"

#include <algorithm>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "player/IPlayerResources.h"
#include "ui/hud/worldspace/CitizenGiftAttentionView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Id.h"
#include "vocabulary/Rewards.h"

namespace fd {

namespace {

// Everything the gift's reward holds, to the player's wallet, warehouse and experience.
void GrantGiftReward(const IAwardItem& reward, IPlayerResources* resources, IPlayerProfile* profile) {
    // Currencies and products need resources, experience needs profile; with one of them null the
    // other part is still granted.
    if (resources != nullptr) {
        if (reward.HaveCoins()) {
            resources->AddSoftCurrency(reward.Coins);
        }
        if (reward.HaveQueltBucks()) {
            resources->AddHardCurrency(reward.QueltBucks);
        }
        if (reward.HaveGoldBars()) {
            resources->AddGoldCurrency(reward.GoldBars);
        }
        if (reward.HaveProduct() && reward.Product->Count > 0) {
            resources->AddProduct(fd::Id<Product>(reward.Product->ProductId), reward.Product->Count, true);
        }
    }
    if (profile != nullptr && reward.HaveExperience()) {
        profile->CurrentLevelData().AddExperience(reward.Experience, true, false);
    }
}

}  // namespace

CitizenGiftBuildingComponent::CitizenGiftBuildingComponent() = default;

CitizenGiftBuildingComponent::~CitizenGiftBuildingComponent() {
    *m_use = false;
}

// Analytics, resources and profile are checked for null before use; the gift service, the canvas
// and the edit mode service are not, so they must be bound before InitializeComponent.
void CitizenGiftBuildingComponent::Inject(ioc::Injector& in) {
    in(jCityGiftService)(jWorldSpaceCanvas)(jQueltAnalytics)(jEditModeService)(jPlayerResources)(jPlayerProfile);
}

void CitizenGiftBuildingComponent::InitializeComponent(MapObjectView& target) {
    MapObjectViewComponent::InitializeComponent(target);
    m_giftsUpdates = jCityGiftService->GiftsUpdates().AddListener([this] { OnGiftsUpdated(); });
}

void CitizenGiftBuildingComponent::OnGiftsUpdated() {
    // Edit mode adds no bubbles but leaves those already up; a later update reads the whole list
    // again and so picks up gifts skipped here.
    if (jEditModeService->IsEditModeEnable()) {
        return;
    }
    const std::shared_ptr<IMapBuilding> building = TargetModel();
    MapObjectView* view = Target();
    if (building == nullptr || view == nullptr) {
        return;
    }
    const int mapId = static_cast<int>(building->MapID().Value());
    if (!jCityGiftService->HasAvailableGifts(mapId) || !building->IsFunctional()) {
        return;
    }
    for (const std::shared_ptr<CitizenGift>& gift : jCityGiftService->GetGifts(mapId)) {
        // Keeps null gifts out of m_giftsAttentions, whose searches read entry.gift->Id unchecked.
        if (gift == nullptr) {
            continue;
        }
        // With gift 4 already up and the service listing 4 and 6, only 6 gets a bubble.
        const bool shown =
            std::any_of(m_giftsAttentions.begin(), m_giftsAttentions.end(),
                        [&gift](const GiftAttention& entry) { return entry.gift->Id == gift->Id; });
        if (shown) {
            continue;
        }
        const float x = random::Random::Range(-kMaxOffset, kMaxOffset);
        const float y = random::Random::Range(-kMaxOffset, kMaxOffset);
        CitizenGiftAttentionView* bubble = jWorldSpaceCanvas->PopCitizenGiftAttention();
        if (bubble == nullptr) {
            // The canvas has no bubbles (before its pools, or without the template): nothing shows.
            return;
        }
        bubble->Init(gift->Id, view, Vector3F{x, y, 0.0f});
        bubble->ClaimClicked().AddListener(this, &CitizenGiftBuildingComponent::OnClaimGiftClicked).Forget();
        // The bubble may be gone or serve another gift by the end of the growth: shown for gift 7
        // and since set up for 9, it is left alone.
        bubble->Show([ref = engine::ObjectRef<CitizenGiftAttentionView>(bubble), id = gift->Id] {
            // Interactable once grown in, unless it was claimed or given back meanwhile.
            if (CitizenGiftAttentionView* grown = ref.Get(); grown != nullptr && grown->GiftId() == id) {
                grown->Interactable(true);
            }
        });
        m_giftsAttentions.push_back(GiftAttention{bubble, gift});
    }
}

void CitizenGiftBuildingComponent::OnClaimGiftClicked(int giftId) {
    const auto found =
        std::find_if(m_giftsAttentions.begin(), m_giftsAttentions.end(),
                     [giftId](const GiftAttention& entry) { return entry.gift->Id == giftId; });
    if (found == m_giftsAttentions.end()) {
        return;
    }
    // Copied because the erase invalidates found; with the entry gone, a second press with this id
    // finds nothing and cannot claim again.
    const GiftAttention entry = *found;
    m_giftsAttentions.erase(found);
    CitizenGiftAttentionView* bubble = entry.attentionView;
    bubble->Interactable(false);
    bubble->ClaimClicked().RemoveListener(this, &CitizenGiftBuildingComponent::OnClaimGiftClicked);
    // Listed before Hide, because Hide runs its callback at once when there is no body or tweener.
    // Added afterwards, the bubble would stay listed after its return and DisposeComponent would
    // push it a second time.
    m_hiding->emplace_back(bubble);
    bubble->Hide([hiding = std::weak_ptr<HidingBubbles>(m_hiding), canvas = jWorldSpaceCanvas,
                  ref = engine::ObjectRef<CitizenGiftAttentionView>(bubble)] {
        if (CitizenGiftAttentionView* hidden = ref.Get()) {
            if (const std::shared_ptr<HidingBubbles> list = hiding.lock()) {
                std::erase_if(*list, [hidden](const auto& shrinking) { return shrinking.Get() == hidden; });
            }
            hidden->Dispose();
            canvas->PushCitizenGiftAttention(hidden);
        }
    });
    // The service grants nothing itself: the reward is the claimer's to grant, once, on the
    // server's confirmation.
    std::shared_ptr<IAwardItem> reward = entry.gift->Reward;
    // The confirmation may come after the component is gone. Reward and services are therefore
    // captured by copy and the grant goes ahead regardless, while the component itself is touched
    // only behind the m_use check.
    jCityGiftService->ClaimGift(
        entry.gift->BuildingId, giftId,
        [this, use = std::weak_ptr<bool>(m_use), reward = std::move(reward), giftId,
         resources = jPlayerResources, profile = jPlayerProfile, analytics = jQueltAnalytics] {
            if (reward != nullptr) {
                GrantGiftReward(*reward, resources, profile);
            }
            if (analytics != nullptr) {
                analytics->FoodSupplyGift(giftId);
            }
            if (const auto live = use.lock(); live && *live) {
                m_onGiftClaimed.Dispatch();
            }
        });
}

// The longest-shown bubble not yet pressed, or null; a shrinking one no longer counts, since the
// press removed its entry.
CitizenGiftAttentionView* CitizenGiftBuildingComponent::GetFirstGiftView() const {
    return m_giftsAttentions.empty() ? nullptr : m_giftsAttentions.front().attentionView;
}

// Gives the bubble back at once, without shrinking; removing the entry from m_giftsAttentions is
// the caller's part.
void CitizenGiftBuildingComponent::Free(const GiftAttention& entry) {
    CitizenGiftAttentionView* bubble = entry.attentionView;
    bubble->ClaimClicked().RemoveListener(this, &CitizenGiftBuildingComponent::OnClaimGiftClicked);
    bubble->Dispose();
    jWorldSpaceCanvas->PushCitizenGiftAttention(bubble);
}

void CitizenGiftBuildingComponent::DisposeAttentions() {
    // The list is emptied before any bubble is freed, so no entry points to a bubble already
    // returned.
    const std::vector<GiftAttention> entries = std::move(m_giftsAttentions);
    m_giftsAttentions.clear();
    for (const GiftAttention& entry : entries) {
        Free(entry);
    }
}

void CitizenGiftBuildingComponent::DisposeComponent() {
    MapObjectViewComponent::DisposeComponent();
    m_giftsUpdates.Disconnect();
    DisposeAttentions();
    // Bubbles still shrinking go back at once (their Dispose ends the shrinking without its end).
    const HidingBubbles hiding = std::move(*m_hiding);
    m_hiding->clear();
    for (const engine::ObjectRef<CitizenGiftAttentionView>& entry : hiding) {
        if (CitizenGiftAttentionView* bubble = entry.Get()) {
            bubble->Dispose();
            jWorldSpaceCanvas->PushCitizenGiftAttention(bubble);
        }
    }
    *m_use = false;
    // Claims still pending hold weak pointers to the old flag, now false, so they grant their
    // reward without raising m_onGiftClaimed. The fresh flag serves claims made after the
    // component is initialized again.
    m_use = std::make_shared<bool>(true);
}

}  // namespace fd
