/*
 * Runs a reward button from show to claim. Show hands the provider to the presenter, then
 * Initialization asks through Recalculate whether the rewards can be received; the button becomes
 * visible after the first answer, following an auto-claim if the model wants one. Claim checks the
 * warehouse, the running claim and the last answer before Spawn lets the presenter grant the
 * rewards, and the finishing callback passes the result to the button's listeners, the model and
 * the global signal. Asynchronous steps carry the value of m_show they started with and leave the
 * button alone once it has moved on.
 */
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "city/map/IContinuousLocationRetriever.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/IPlayerResources.h"
#include "player/RewardSignals.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/WorthData.h"

namespace fd {

RewardWorldButtonView::~RewardWorldButtonView() = default;

void RewardWorldButtonView::Inject(ioc::Injector& in) {
    MapObjectWorldButtonView::Inject(in);
    in(jSignalOnClaimRewardDispatcher);
    in(jSignalClaimReward);
    in(jShowInfoPopupSignal);
    in(jPlayerResources);
    in(jWorldSpaceCanvas);
    in(jSignalSwapBuilding);
    in(jAddRewardItemSignal);
    in(jIconProvider);
    // The presenter is a plain member, so its services are passed on by hand from the same
    // injector.
    m_presenter.Inject(in);
}

// Raising m_show cuts off callbacks of the earlier show, which hold the old number; if they still
// counted down, the zeroed counters would go wrong. The button is made pressable directly because
// a show ended in mid-claim leaves it disabled, and the enabling call that would have matched is
// then skipped.
void RewardWorldButtonView::ResetShowState() {
    ++m_show;
    m_processing = false;
    m_buttonCounter = 0;
    m_recalculateCounter = 0;
    m_canReceiveRewards = false;
    if (ui::Button* button = Button()) {
        button->SetInteractable(true);
    }
}

void RewardWorldButtonView::Retain() {
    MapObjectWorldButtonView::Retain();
    ResetShowState();
}

void RewardWorldButtonView::Show(const RewardWorldButtonProvider& provider) {
    // A button made under a switched-off parent has not met its context yet.
    if (!IsRegistered() && !RegisterWithOwnContext()) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "[RewardWorldButtonView] Shown without a context: nothing is claimed");
        return;
    }
    StopListening();
    ResetShowState();
    m_provider = provider;
    MapObjectView* target =
        provider.AttentionComponent != nullptr ? provider.AttentionComponent->Target() : nullptr;
    // A press claims, as the model's own request and SignalClaimReward do.
    ShowAt(Vector3F(), target, std::string(), [this] { Claim(); });
    m_presenter.Initialize(*this, provider);
    m_rewardAttention = m_presenter.RewardAttention();
    SetAvailable(true);
    // Without an attention nothing is recalculated or listened to; a press still reaches Claim,
    // which returns at once.
    if (m_rewardAttention == nullptr) {
        return;
    }
    const std::uint64_t show = m_show;
    Initialization(show);
    if (!IsCurrent(show)) {
        return;  // the first claim hid the button already
    }
    // Connected only after the first recalculation: had an auto-claim already hidden the button,
    // Hide's StopListening would have run before these connections existed, and a hidden button
    // would go on listening.
    m_listening += m_rewardAttention->OnRewardsChanged().AddListener([this] { Recalculate(); });
    m_listening += m_rewardAttention->ClickOnRewardButton().AddListener([this] { Claim(); });
    if (jContinuousLocationRetriever() != nullptr) {
        m_listening +=
            jContinuousLocationRetriever()->OnFreeLocationsChanged().AddListener([this] { Recalculate(); });
    }
    m_listening += jSignalSwapBuilding->AddListener([this] { SpawnNextRewardIcon(); });
    m_listening += jSignalClaimReward->AddListener([this](const std::shared_ptr<IMapObject>& mapObject) {
        // The attention is cast across to IMapObject and compared by address, so a signal for
        // another map object is ignored. The null test on mapObject matters: an attention that is
        // no IMapObject casts to null, and two nulls would otherwise match.
        if (mapObject != nullptr && mapObject.get() == dynamic_cast<IMapObject*>(m_rewardAttention.get())) {
            Claim();
        }
    });
}

void RewardWorldButtonView::Show(const MapObjectWorldButtonData& data) {
    StopListening();
    ResetShowState();
    m_pendingInitialization = nullptr;
    // With no attention, Claim and Recalculate return early and IsCurrent is false, so nothing of
    // the reward flow acts on this kind of show.
    m_rewardAttention = nullptr;
    m_provider = RewardWorldButtonProvider();
    SetAvailable(true);
    MapObjectWorldButtonView::Show(data);
}

IContinuousLocationRetriever* RewardWorldButtonView::jContinuousLocationRetriever() const {
    return m_presenter.jContinuousLocationRetriever;
}

void RewardWorldButtonView::StopListening() {
    m_listening.DisconnectAll();
}

// Clearing the attention makes IsCurrent false, while raising m_show stops the callbacks that
// compare the number alone. The processing flag and counters stay as they are until the next
// ResetShowState.
void RewardWorldButtonView::Hide() {
    StopListening();
    m_presenter.Dispose();
    m_rewardAttention = nullptr;
    m_provider = RewardWorldButtonProvider();
    m_pendingInitialization = nullptr;
    ++m_show;
    MapObjectWorldButtonView::Hide();
}

// Handles both a presenter that answers inside Recalculate and one that answers later. The button
// is invisible until then, so a reward list that is empty at first keeps it hidden until a
// recalculation with rewards completes.
void RewardWorldButtonView::Initialization(std::uint64_t show) {
    SetVisible(false);
    // The first recalculation shows the look; an auto-claim then claims before the button is seen.
    auto recalculated = std::make_shared<bool>(false);
    signals::ScopedConnection once =
        m_onButtonRecalculated.AddListener([recalculated] { *recalculated = true; });
    Recalculate();
    if (!*recalculated) {
        // An empty list, or an answer still on its way: the rest follows when it comes.
        auto pending = std::make_shared<signals::ScopedConnection>();
        *pending = m_onButtonRecalculated.AddListener([this, show, pending] {
            // Disconnected before anything else, so later recalculations do not run the first-show
            // step, and its auto-claim, again.
            pending->Disconnect();
            if (IsCurrent(show)) {
                AfterFirstRecalculation(show);
            }
        });
        m_pendingInitialization = pending;
        return;
    }
    once.Disconnect();
    AfterFirstRecalculation(show);
}

void RewardWorldButtonView::AfterFirstRecalculation(std::uint64_t show) {
    if (m_rewardAttention != nullptr &&
        m_rewardAttention->AutoClaimBehaviour().CanAutoClaim(m_rewardAttention->RewardsToSpawn())) {
        Claim();
        // The claim may have hidden the button; making it visible now would bring back one that
        // was already given up.
        if (!IsCurrent(show)) {
            return;
        }
    }
    SetVisible(true);
}

// Recalculations may overlap, and the look changes only when the last one in flight answers. With
// two running both counters stand at 2; the first answer lowers them to 1 and the button stays
// disabled, the second brings them to 0, enables it, sets the look and dispatches. An empty list
// returns before counting, so no dispatch follows.
void RewardWorldButtonView::Recalculate() {
    if (m_rewardAttention == nullptr || m_rewardAttention->RewardsToSpawn().empty()) {
        return;
    }
    // The icon is replaced before the answer arrives, because SetAvailable tints whichever icon
    // exists when it runs.
    SpawnNextRewardIcon();
    const std::uint64_t show = m_show;
    ++m_recalculateCounter;
    SetButtonEnabled(false);
    const std::shared_ptr<IRewardAttention> attention = m_rewardAttention;
    m_presenter.CanReceiveRewards([this, show, attention, life = LifeCheck()](bool canReceive) {
        if (!life() || show != m_show) {
            return;  // hidden or reused meanwhile: its counters started again
        }
        m_canReceiveRewards = canReceive;
        SetButtonEnabled(true);
        if (--m_recalculateCounter == 0) {
            SetAvailable(m_canReceiveRewards);
            m_onButtonRecalculated.Dispatch();
        }
        // Checked again because a listener of the dispatch above may have claimed and hidden the
        // button.
        if (IsCurrent(show)) {
            attention->RewardAvailable(true);
        }
    });
}

void RewardWorldButtonView::Claim() {
    if (m_rewardAttention == nullptr) {
        return;
    }
    if (m_presenter.CheckWarehouseCapacityBeforeCollect() && jPlayerResources->IsWarehouseFull()) {
        ShowNotEnoughSpacePopup();
        return;
    }
    // Disabling the button stops presses only; the model's request and the claim signal call this
    // method directly, so the flag is what keeps a second claim from starting.
    if (m_processing) {
        return;
    }
    const std::shared_ptr<IRewardAttention> attention = m_rewardAttention;
    // Also the case before the first answer, as the value starts false in each show. The model and
    // listeners are still told that the click was dealt with, though nothing is granted.
    if (!m_canReceiveRewards) {
        attention->OnRewardClickProcessed();
        m_onRewardClickProcessed.Dispatch();
        return;
    }
    Spawn();
}

void RewardWorldButtonView::Spawn() {
    const std::uint64_t show = m_show;
    const std::shared_ptr<IRewardAttention> attention = m_rewardAttention;
    // Set before the presenter is called, since its callback may run before SpawnRewards returns
    // and must find the flag and the disable count to undo.
    m_processing = true;
    SetButtonEnabled(false);
    // Whatever happens to the button meanwhile, the claim ends: the model hears of it and the
    // signal goes; only a button still in the same show has its flag and count put back.
    const auto finish = [this, show, attention, life = LifeCheck()](const ReceivedData& received, bool all) {
        // However this ends (a listener may throw), the flag and the disable count go back.
        const ClaimEnd end{this, show, life};
        const auto model = std::dynamic_pointer_cast<IMapObject>(attention);
        if (life() && show == m_show && !all) {
            // Changes the look alone: m_canReceiveRewards keeps its value, so the next
            // recalculation decides whether a further claim is possible.
            SetAvailable(false);
        }
        // The button tells what it received before the model hears: the model's answer may take
        // the attention away and hide the button.
        if (life() && show == m_show) {
            m_onRewardsClaimed.Dispatch(received);
        }
        // A claim that could place and grant nothing leaves the model's rewards waiting.
        if (!received.ReceivedRewards.empty()) {
            attention->OnRewardsClaimed(&received, [] {});
        }
        if (jSignalOnClaimRewardDispatcher != nullptr) {
            jSignalOnClaimRewardDispatcher->Dispatch(model, all);
        }
        if (life() && show == m_show) {
            SetButtonEnabled(true);
            m_processing = false;
        }
        attention->OnRewardClickProcessed();
        if (life() && show == m_show) {
            m_onRewardClickProcessed.Dispatch();
        }
    };
    // "All received" is read against the list as the claim starts: the model may change its list
    // while the claim runs.
    const std::size_t offered = attention->RewardsToSpawn().size();
    try {
        m_presenter.SpawnRewards([finish, offered](ReceivedData received) {
            // With 3 offered and 2 received this is false, and the button turns to the unavailable
            // look. With 0 offered it is false too, although the sizes match.
            finish(received, offered > 0 && received.ReceivedRewards.size() == offered);
        });
    } catch (const std::exception& error) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     std::string("[RewardWorldButtonView] The claim failed: ") + error.what());
        // Destroyed at the end of this block, which puts the button back. If the callback had
        // already done so, m_processing is false and the count is not lowered twice.
        const ClaimEnd end{this, show, LifeCheck()};
    }
}

RewardWorldButtonView::ClaimEnd::~ClaimEnd() {
    if (life() && show == view->m_show && view->m_processing) {
        view->m_processing = false;
        view->SetButtonEnabled(true);
    }
}

// Disables are counted, so overlapping reasons do not release each other. A claim makes the count
// 1 and a recalculation during it 2; when the recalculation ends the count is 1 and the button
// stays disabled until the claim ends. Extra enables stop at 0.
void RewardWorldButtonView::SetButtonEnabled(bool enabled) {
    ui::Button* button = Button();
    if (button == nullptr) {
        return;
    }
    if (enabled) {
        m_buttonCounter = m_buttonCounter > 0 ? m_buttonCounter - 1 : 0;
        button->SetInteractable(m_buttonCounter == 0);
    } else {
        ++m_buttonCounter;
        button->SetInteractable(false);
    }
}

void RewardWorldButtonView::SetAvailable(bool available) {
    m_availableLook = available;
    SetPartActive(kAvailableBackground, available);
    SetPartActive(kUnavailableBackground, !available);
    if (engine::GameObject* icon = m_spawnedProduct.Get()) {
        if (auto* image = icon->GetComponentInChildren<ui::Image>()) {
            image->SetColor(available ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                      : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
        }
    }
}

void RewardWorldButtonView::ShowNotEnoughSpacePopup() {
    jShowInfoPopupSignal->Dispatch(InfoPopupRequest{kWarehouseFullTitle, kWarehouseFullMessage});
    IAttention* component = dynamic_cast<IAttention*>(m_provider.AttentionComponent);
    // Switching the attention off releases this button through the attention service; a button
    // shown without one gives itself back.
    if (component != nullptr && component->IsActive()) {
        component->IsActive(false);
        // Hide clears the attention, so null here means the switch-off has already released the
        // button; going on would hide it and push it to the canvas a second time.
        if (m_rewardAttention == nullptr) {
            return;
        }
    }
    Hide();
    jWorldSpaceCanvas->PushRewardButton(this);
}

bool RewardWorldButtonView::IsActiveForFlight() const {
    return GetGameObject().ActiveInHierarchy();
}

// This button has no effect of its own for buildings, so `done` runs at once and the claim is not
// held up.
void RewardWorldButtonView::SpawnBuildingFX(int /*sectorId*/, engine::Vector2Int /*cell*/,
                                            std::function<void()> done) {
    done();
}

const engine::GameObject* RewardWorldButtonView::SpawnAwardFX(const IAwardAction& award) {
    const engine::GameObject* icon = jIconProvider != nullptr ? jIconProvider->GetRewardView(award) : nullptr;
    if (icon == nullptr) {
        return nullptr;
    }
    // The icon starts from the middle of the viewport, not from the button; without a camera it
    // starts from the world origin.
    const engine::Vector3 centre =
        jGameCamera != nullptr ? jGameCamera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}) : engine::Vector3{};
    jAddRewardItemSignal->Dispatch(AddItemSettings(
        FlyTargetExtensions::ToFlyDestinationType(award.AwardType()), Vector3F(centre.x, centre.y, centre.z),
        std::to_string(award.AwardCount()), icon, nullptr));
    return icon;
}

// The old icon goes first, so when the list is empty or the reward has no prefab the button shows
// no icon instead of one for a reward already claimed.
void RewardWorldButtonView::SpawnNextRewardIcon() {
    if (engine::GameObject* old = m_spawnedProduct.Get()) {
        engine::Destroy(old);
    }
    m_spawnedProduct = nullptr;
    const RewardList empty;
    const RewardList& rewards = m_rewardAttention != nullptr ? m_rewardAttention->RewardsToSpawn() : empty;
    if (rewards.empty() || rewards.front() == nullptr) {
        const MapObjectView* target = Target();
        const std::shared_ptr<IMapObject> model = target != nullptr ? target->MapObjectModel() : nullptr;
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "There is no reward to spawn for object with map id = " +
                           (model != nullptr ? model->GetMapIDString() : std::string()));
        return;
    }
    const WorthData& first = *rewards.front();
    const RewardsContainer* container = jIconProvider != nullptr ? jIconProvider->Rewards() : nullptr;
    const engine::GameObject* icon = container != nullptr ? container->GetView(first) : nullptr;
    if (icon == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "There is no prefab corresponding to this worth data: " + first.ToString());
        return;
    }
    engine::GameObject* root = GetGameObject().FindChild(kProductRoot);
    if (root == nullptr) {
        return;
    }
    // The root may be switched off, and an icon placed under an inactive parent would not be seen.
    root->SetActive(true);
    m_spawnedProduct = engine::Instantiate(*icon, root);
}

}  // namespace fd
