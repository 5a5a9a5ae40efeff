/*
 * Shows what a chest can give and which levels it has, and runs the claim of its rewards.
 * Initialize leads to Open, which fills the lists, connects the listeners and asks m_presenter
 * whether rewards can be received; the answer picks the open or the can-not-open button, or starts
 * an automatic claim. A claim hides the popup first and goes on after that. Late answers are
 * recognised by the opening number and m_life, and while m_processing is set no second claim
 * starts and a new opening waits.
 */
#include "ui/popups/ChestRewardsPopup.h"

#include <set>
#include <string>
#include <typeindex>
#include <utility>

#include "city/map/IContinuousLocationRetriever.h"
#include "city/mapobjects/rewards/RewardMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/citylife/attentions/IAttention.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/panels/IInfoMergeableItemView.h"
#include "contracts/ui/popups/ChestRewardsPopupSettings.h"
#include "contracts/ui/popups/ShowInfoPopupSignal.h"
#include "core/logging/Logging.h"
#include "core/utilities/FlyTargetExtensions.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "player/RewardSignals.h"
#include "ui/popups/PopupParts.h"
#include "ui/popups/PopupTemplateParts.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"
#include "vocabulary/WorthData.h"

namespace fd {

namespace {

std::string ChestIdText(const MapObjectId& id) {
    return "Id: " + std::to_string(id.Id) + ", Level: " + std::to_string(id.Level) +
           ", ArtId: " + std::to_string(id.ArtId);
}

// Empties a container of the items made from its template (the template stays, switched off).
engine::GameObject* ClearedContainer(engine::GameObject& root, std::string_view container,
                                     std::string_view itemTemplate, engine::GameObject*& made) {
    made = nullptr;
    engine::GameObject* list = ui::FindDescendant(root, container);
    if (list == nullptr) {
        return nullptr;
    }
    // The template is handed back through made and is the one child spared below. A container
    // without it is still emptied, and made stays null, which the callers test.
    made = list->FindChild(itemTemplate);
    // Counting down keeps the remaining indexes valid if a destroyed child leaves the list at
    // once. The test comes before the decrement, so an empty container runs no step.
    for (std::size_t i = list->ChildCount(); i-- > 0;) {
        engine::GameObject& child = list->GetChild(i);
        if (&child != made) {
            child.SetActive(false);
            engine::Destroy(&child);
        }
    }
    if (made != nullptr) {
        made->SetActive(false);
    }
    return list;
}

ChestRewardItem* NewChestItem(engine::GameObject& list, const engine::GameObject& itemTemplate,
                              std::string_view name) {
    engine::GameObject* item = engine::Instantiate(itemTemplate, &list);
    if (item == nullptr) {
        return nullptr;
    }
    item->SetName(std::string(name));
    // ClearedContainer has switched the template off, so a copy made from it is switched on
    // explicitly.
    item->SetActive(true);
    // Null here means a copy without a ChestRewardItem component; the callers treat it like a
    // failed copy and fill nothing in.
    return item->GetComponent<ChestRewardItem>();
}

}  // namespace

// --- ChestRewardItem ------------------------------------------------------------------------------

void ChestRewardItem::PutIcon(const engine::GameObject* icon) {
    engine::GameObject* place = GetGameObject().FindChild(kIcon);
    if (place == nullptr) {
        return;
    }
    // Old icons go first, so an item that is filled again shows one icon. A null icon leaves the
    // place empty.
    for (std::size_t i = place->ChildCount(); i-- > 0;) {
        engine::Destroy(&place->GetChild(i));
    }
    if (icon != nullptr) {
        engine::Instantiate(*icon, place);
    }
}

// Buildings are looked up by id and level, products by id alone. Other reward types, or a missing
// provider, give an item without an icon that still shows its amount.
void ChestRewardItem::InitWithItem(const WorthData& reward, const IIconProvider* icons) {
    m_id = reward.Id;
    m_level = reward.Level;
    const engine::GameObject* icon = nullptr;
    if (icons != nullptr) {
        if (reward.Type == WorthType::Building) {
            icon = icons->GetBuildingView(reward.Id, reward.Level);
        } else if (reward.Type == WorthType::Products) {
            icon = icons->GetProductView(reward.Id);
        }
    }
    PutIcon(icon);
    popup_parts::SetTextAt(GetGameObject(), kAmount, std::to_string(reward.Amount));
    // The mark and the arrow belong to the level list. Both lists use the same item layout, so
    // reward items switch these parts off.
    popup_parts::SetActiveAt(GetGameObject(), kSelected, false);
    popup_parts::SetActiveAt(GetGameObject(), kArrow, false);
}

void ChestRewardItem::InitWithLevel(int buildingId, int level, bool selected, bool arrow,
                                    const IIconProvider* icons) {
    m_id = buildingId;
    m_level = level;
    PutIcon(icons != nullptr ? icons->GetBuildingView(buildingId, level) : nullptr);
    popup_parts::SetTextAt(GetGameObject(), kAmount, "");
    popup_parts::SetActiveAt(GetGameObject(), kSelected, selected);
    popup_parts::SetActiveAt(GetGameObject(), kArrow, arrow);
}

// --- ChestRewardsPopup ----------------------------------------------------------------------------

ChestRewardsPopup::~ChestRewardsPopup() = default;

void ChestRewardsPopup::Inject(ioc::Injector& in) {
    BasePopupView::Inject(in);
    in(jRandomRewardService)(jMapObjectsData)(jGameManager)(jShowWindowSignal)(jPlayerResources);
    in(jSignalSwapBuilding)(jSignalClaimReward)(jAddRewardItemSignal)(jGameCamera);
    in(jSignalOnClaimRewardDispatcher)(jShowInfoPopupSignal)(jIconProvider);
    m_presenter.Inject(in);
}

void ChestRewardsPopup::Initialize(const std::shared_ptr<PopupSettings>& settings) {
    // Cleared first, because SetAvailable ignores a switch to unavailable while it is set, and a
    // waiting opening is dropped if it is set when the claim ends.
    m_isHiding = false;
    BasePopupView::Initialize(settings);
    if (m_processing) {
        // The claim of the last opening still runs: this one is made when it ends.
        m_waitingOpening = settings;
        // Holds the button without a matching release, since Open sets the counter back. The
        // running claim counts 1 and this makes 2; the claim's end brings it to 1 and Open then to
        // 0. A later Initialize during the same claim replaces the waiting settings.
        SetButtonEnabled(false);
        return;
    }
    Open(settings);
}

void ChestRewardsPopup::Open(const std::shared_ptr<PopupSettings>& settings) {
    // Makes answers to earlier openings stale. A check started under number 3 that answers when
    // the number is 4 finds the mismatch and changes nothing.
    ++m_opening;
    StopListening();
    // Reset by hand, because a stale answer returns before it lowers these counters. Without this
    // the open button could stay refused and later checks would only wait for one that no longer
    // counts.
    m_buttonCounter = 0;
    m_recalculateCounter = 0;
    m_recalculateAgain = false;
    m_noRewardsLogged = false;
    if (auto* open = popup_parts::PartAt<ui::Button>(GetGameObject(), kOpenButton)) {
        open->SetInteractable(true);
    }
    const auto chest = std::dynamic_pointer_cast<ChestRewardsPopupSettings>(settings);
    m_targetMapObject = chest != nullptr ? chest->MapObject : nullptr;
    m_mapObjectView =
        m_targetMapObject != nullptr ? jGameManager->GetMapObjectView(m_targetMapObject) : nullptr;
    m_mapObjectId = m_targetMapObject != nullptr ? m_targetMapObject->Id() : MapObjectId{};
    // The same map object seen through its reward interface. It is null when there is no chest or
    // the object has no such interface, and the reward listeners are then left out.
    m_rewardAttention = std::dynamic_pointer_cast<IRewardAttention>(m_targetMapObject);
    m_provider = RewardWorldButtonProvider{};
    m_provider.AttentionComponent = chest != nullptr ? chest->AttentionComponent : nullptr;
    m_presenter.Initialize(*this, m_provider);

    engine::GameObject& root = GetGameObject();
    if (m_rewardAttention != nullptr) {
        m_listening +=
            m_rewardAttention->OnRewardsChanged().AddListener([this] { SetAvailable(m_canReceiveRewards); });
    }
    if (auto* open = popup_parts::PartAt<ui::Button>(root, kOpenButton)) {
        m_listening += open->OnClick().AddListener([this] { OnOpenClicked(); });
    }
    if (auto* question = popup_parts::PartAt<ui::Button>(root, kQuestionMarkButton)) {
        m_listening += question->OnClick().AddListener([this] { OnQuestionMarkClicked(); });
    }
    SetAvailable(m_canReceiveRewards);

    FillRewards();
    popup_parts::SetTextAt(root, kTitle,
                           m_targetMapObject != nullptr ? Texts().Term(m_targetMapObject->GetName()) : "");
    FillLevels();

    BeginAvailability(m_opening);

    if (m_rewardAttention != nullptr) {
        // A second listener on the same event: the earlier one redraws the buttons from the last
        // answer, this one asks the presenter again.
        m_listening += m_rewardAttention->OnRewardsChanged().AddListener([this] { InvokeRecalculate(); });
        m_listening += m_rewardAttention->ClickOnRewardButton().AddListener([this] { OnClickHandler(); });
    }
    if (IContinuousLocationRetriever* retriever = m_presenter.jContinuousLocationRetriever) {
        m_listening += retriever->OnFreeLocationsChanged().AddListener([this] { InvokeRecalculate(); });
    }
    m_listening += jSignalSwapBuilding->AddListener([this] { SpawnNextRewardIcon(); });
    m_listening += jSignalClaimReward->AddListener([this](const std::shared_ptr<IMapObject>& mapObject) {
        // The signal carries a map object, so claims for other chests are passed over. The null
        // test matters too: without it a null signal would match a popup that has no target.
        if (mapObject != nullptr && mapObject == m_targetMapObject) {
            SpawnRewards({});
        }
    });
}

void ChestRewardsPopup::FillRewards() {
    engine::GameObject* itemTemplate = nullptr;
    // The list is emptied before the rewards are looked up, so a failed lookup leaves it empty and
    // not filled with the previous chest's rewards.
    engine::GameObject* list = ClearedContainer(GetGameObject(), kRewards, kRewardItem, itemTemplate);
    if (list == nullptr || itemTemplate == nullptr) {
        return;
    }
    const std::optional<RewardFromPoolData> pools =
        jRandomRewardService != nullptr
            ? jRandomRewardService->GetRandomRewards(m_mapObjectId.Id, m_mapObjectId.Level)
            : std::nullopt;
    if (!pools.has_value() || pools->PotentialRewards.empty()) {
        FD_LOG_WARNING(LoggingChannel::Ui,
                       "Could not retrieve potential rewards for " + ChestIdText(m_mapObjectId));
        return;
    }
    std::set<int> shown;
    for (const RewardPoolPick& pick : pools->PotentialRewards) {
        if (pick.Rewards == nullptr) {
            continue;
        }
        for (const std::shared_ptr<WorthData>& reward : *pick.Rewards) {
            // One item per id and level: id 57 at level 2 gives the key 20057, and a second reward
            // with that key is skipped whatever its amount. Keys stay distinct for ids from 0 to
            // 9999.
            if (reward == nullptr || !shown.insert(reward->Id + 10000 * reward->Level).second) {
                continue;
            }
            if (ChestRewardItem* item = NewChestItem(*list, *itemTemplate, "Reward")) {
                item->InitWithItem(*reward, jIconProvider);
            }
        }
    }
}

void ChestRewardsPopup::FillLevels() {
    engine::GameObject* itemTemplate = nullptr;
    engine::GameObject* list = ClearedContainer(GetGameObject(), kLevels, kLevelItem, itemTemplate);
    if (list == nullptr || itemTemplate == nullptr || m_targetMapObject == nullptr ||
        jMapObjectsData == nullptr) {
        return;
    }
    const int type = m_targetMapObject->ObjectTypeID().Value();
    // Collected before any item is made, since the arrow depends on how many entries match.
    // Entries of level 0 are left out, and the order is that of MapObjects().
    std::vector<MapObjectId> levels;
    for (const IMapObjectsData::Entry& entry : jMapObjectsData->MapObjects()) {
        if (entry != nullptr && entry->ObjectTypeID().Value() == type && entry->Level() != 0) {
            levels.push_back(entry->Id());
        }
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (ChestRewardItem* item = NewChestItem(*list, *itemTemplate, "Level")) {
            // The chest's own level is marked, and an arrow leads on from each item but the last:
            // with three levels the first two have one. Writing i + 1 < size avoids subtracting
            // from an unsigned size.
            item->InitWithLevel(levels[i].Id, levels[i].Level, levels[i] == m_mapObjectId,
                                i + 1 < levels.size(), jIconProvider);
        }
    }
}

// Decides what the popup does once the first check of an opening has ended. Until then the open
// button is switched on but the popup counts as not visible.
void ChestRewardsPopup::BeginAvailability(std::uint64_t opening) {
    SetAvailable(true);
    SetVisible(false);
    m_oneShots.DisconnectAll();
    // Must be connected before InvokeRecalculate below, which dispatches this signal during the
    // call itself when there are no rewards to spawn.
    m_oneShots += m_onButtonRecalculated.AddOnce([this, opening] {
        if (opening != m_opening) {
            return;
        }
        // If the attention's rule allows an automatic claim, the click handler runs as if the
        // button had been pressed, and the step that makes the popup visible is left out here.
        if (m_rewardAttention != nullptr &&
            m_rewardAttention->AutoClaimBehaviour().CanAutoClaim(m_rewardAttention->RewardsToSpawn())) {
            m_oneShots += m_onRewardClickProcessed.AddOnce([this, opening] {
                if (opening == m_opening) {
                    SetVisible(true);
                }
            });
            OnClickHandler();
            return;
        }
        SetVisible(true);
    });
    InvokeRecalculate();
}

void ChestRewardsPopup::InvokeRecalculate() {
    if (m_rewardAttention == nullptr || m_rewardAttention->RewardsToSpawn().empty()) {
        if (!m_noRewardsLogged) {
            // Logged once per opening; Open clears the flag.
            m_noRewardsLogged = true;
            FD_LOG_WARNING(LoggingChannel::Ui, "Can not recalculate. No Rewards To Spawn");
        }
        // Nothing to open: the opening ends here, with the open button refused.
        m_canReceiveRewards = false;
        if (m_recalculateCounter == 0) {
            SetAvailable(false);
            m_onButtonRecalculated.Dispatch();
        }
        return;
    }
    if (m_recalculateCounter > 0) {
        // A check is in flight: it runs once more when it ends, so a burst of changes costs one.
        m_recalculateAgain = true;
        return;
    }
    // The counter stays at 1 through repeated runs. Three changes during one check raise the same
    // flag and lead to one more run, so the button is held once here and released once, by the
    // last answer.
    ++m_recalculateCounter;
    SetButtonEnabled(false);
    RunRecalculation();
}

void ChestRewardsPopup::RunRecalculation() {
    ++m_recalculationsStarted;
    const std::uint64_t opening = m_opening;
    const std::shared_ptr<IRewardAttention> attention = m_rewardAttention;
    const std::weak_ptr<int> life = m_life;
    m_presenter.CanReceiveRewards([this, life, opening, attention](bool canReceive) {
        // The life test stands first because m_opening is itself a member: with the popup gone it
        // must not be read.
        if (life.expired() || opening != m_opening) {
            return;
        }
        // Something changed after this check began, so its answer is thrown away. The counter and
        // the button hold stay as they are, and the new run takes them over.
        if (m_recalculateAgain) {
            m_recalculateAgain = false;
            RunRecalculation();
            return;
        }
        m_canReceiveRewards = canReceive;
        SetButtonEnabled(true);
        // The answer is stored and the button hold released before the dispatch, because a
        // listener may start a claim at once and SpawnRewards reads m_canReceiveRewards.
        if (--m_recalculateCounter == 0) {
            SetAvailable(m_canReceiveRewards);
            m_onButtonRecalculated.Dispatch();
        }
        attention->RewardAvailable(true);
    });
}

void ChestRewardsPopup::OnClickHandler() {
    // Hides before the claim starts; if this showing has already been hidden, the call does
    // nothing and the claim goes ahead.
    Hide();
    const auto chest = std::dynamic_pointer_cast<RewardMapObject>(m_targetMapObject);
    if (chest != nullptr) {
        chest->SpawningRewards(true);
    }
    // The refusals in SpawnRewards call this function as well, so the chest does not stay marked
    // as spawning after one. It holds the chest itself and not the popup's target member, so it
    // clears the mark on the chest that was set.
    SpawnRewards([chest] {
        if (chest != nullptr) {
            chest->SpawningRewards(false);
        }
    });
}

void ChestRewardsPopup::SpawnRewards(std::function<void()> done) {
    // Wraps the caller's function so that an empty one, as the claim signal's listener passes, can
    // be called like any other.
    const auto finish = [done = std::move(done)] {
        if (done) {
            done();
        }
    };
    // The full warehouse is tested only when the presenter asks for it, and before the other
    // refusals, so the player is told about the space first.
    if (m_presenter.CheckWarehouseCapacityBeforeCollect() && jPlayerResources->IsWarehouseFull()) {
        ShowNotEnoughSpace();
        finish();
        return;
    }
    if (m_processing || !m_canReceiveRewards) {
        // While a claim runs, its own end reports the click as processed, so a refused second
        // click must not report it early. Without a running claim nothing else would report it, so
        // it is done here.
        if (!m_processing) {
            ClickProcessed();
        }
        FD_LOG_WARNING(LoggingChannel::Ui, "Can not receive rewards or is processing");
        finish();
        return;
    }
    ProcessSpawn([this, finish] {
        ClickProcessed();
        finish();
    });
}

void ChestRewardsPopup::ClickProcessed() {
    if (m_rewardAttention != nullptr) {
        m_rewardAttention->OnRewardClickProcessed();
    }
    m_onRewardClickProcessed.Dispatch();
}

void ChestRewardsPopup::ProcessSpawn(std::function<void()> done) {
    m_processing = true;
    SetButtonEnabled(false);
    // The attention and the chest are held by the callbacks themselves, so both last until the
    // claim has ended and the signal below names the chest it was made for.
    const std::shared_ptr<IRewardAttention> attention = m_rewardAttention;
    const std::shared_ptr<IMapObject> chest = m_targetMapObject;
    const std::weak_ptr<int> life = m_life;
    m_presenter.SpawnRewards(
        [this, life, attention, chest, done = std::move(done)](ReceivedData received) mutable {
            if (life.expired()) {
                return;
            }
            // Compared before OnRewardsClaimed is told, as the attention's list may be different
            // afterwards. Receiving 3 of 3 gives true, 2 of 3 gives false.
            const bool all = received.ReceivedRewards.size() == attention->RewardsToSpawn().size();
            // OnRewardsClaimed gets a plain pointer and reports back through a callback. That
            // callback shares ownership, so the data is still there when it is dispatched.
            auto kept = std::make_shared<ReceivedData>(std::move(received));
            attention->OnRewardsClaimed(
                kept.get(), [this, life, attention, chest, kept, all, done = std::move(done)] {
                    if (life.expired()) {
                        return;
                    }
                    jSignalOnClaimRewardDispatcher->Dispatch(chest, all);
                    m_onRewardsClaimed.Dispatch(*kept);
                    SetButtonEnabled(true);
                    // Cleared before done and before a waiting opening. Listeners that done
                    // reaches could otherwise not start another claim, because SpawnRewards
                    // refuses while this is set.
                    m_processing = false;
                    if (attention->IsRewardAttentionAvailable()) {
                        SetAvailable(false);
                    }
                    done();
                    if (m_waitingOpening != nullptr) {
                        // Taken out of the member before Open, so one waiting opening is made at
                        // most once. If the popup was hidden in the meantime, the settings are
                        // dropped.
                        std::shared_ptr<PopupSettings> waiting = std::move(m_waitingOpening);
                        m_waitingOpening = nullptr;
                        if (!m_isHiding) {
                            Open(waiting);
                        }
                    }
                });
        });
}

void ChestRewardsPopup::ShowNotEnoughSpace() {
    jShowInfoPopupSignal->Dispatch(InfoPopupRequest{kWarehouseFullTitle, kWarehouseFullMessage});
    // The attention component is optional and may be of another kind; only one that is also an
    // IAttention is switched off.
    if (auto* component = dynamic_cast<IAttention*>(m_provider.AttentionComponent)) {
        component->IsActive(false);
    }
    Hide();
}

void ChestRewardsPopup::OnQuestionMarkClicked() {
    Hide();
    if (m_targetMapObject != nullptr) {
        jShowWindowSignal->Dispatch(std::type_index(typeid(IInfoMergeableItemView)),
                                    std::any(m_targetMapObject));
    }
}

void ChestRewardsPopup::SetAvailable(bool canPushOpen) {
    // A hiding popup keeps its open button, so the can-not-open button does not replace it during
    // the hide effect. Outside that case one of the two shows and the other does not.
    if (m_isHiding && !canPushOpen) {
        return;
    }
    popup_parts::SetActiveAt(GetGameObject(), kOpenButton, canPushOpen);
    popup_parts::SetActiveAt(GetGameObject(), kCanNotOpenButton, !canPushOpen);
    FD_LOG_WARNING(LoggingChannel::Ui, std::string("Set Available = ") + (canPushOpen ? "True" : "False"));
}

// Holds are counted, because a check and a claim can refuse the button at the same time. Two holds
// make 2; the first release leaves 1 and the button refused, the second reaches 0 and allows it. A
// release at 0 is ignored.
void ChestRewardsPopup::SetButtonEnabled(bool enabled) {
    auto* open = popup_parts::PartAt<ui::Button>(GetGameObject(), kOpenButton);
    if (open == nullptr) {
        return;
    }
    if (!enabled) {
        ++m_buttonCounter;
        open->SetInteractable(false);
        return;
    }
    if (m_buttonCounter > 0 && --m_buttonCounter == 0) {
        open->SetInteractable(true);
    }
}

void ChestRewardsPopup::SetVisible(bool visible) {
    m_isVisible = visible;
    // The counter does not go below 0: hiding at 0 leaves 0, and showing after that gives 1.
    m_visibleCounter = visible ? m_visibleCounter + 1 : std::max(0, m_visibleCounter - 1);
}

void ChestRewardsPopup::StopListening() {
    m_listening.DisconnectAll();
    m_oneShots.DisconnectAll();
}

void ChestRewardsPopup::Hide() {
    if (!BeginHide()) {
        return;
    }
    // The flag and the listeners are dealt with before FinishHide, whose callback may open this
    // popup again. Done afterwards, these two steps would mark the new showing as hiding and cut
    // its fresh listeners.
    m_isHiding = true;
    StopListening();
    FinishHide();
}

void ChestRewardsPopup::SpawnBuildingFX(int /*sectorId*/, engine::Vector2Int /*cell*/,
                                        std::function<void()> done) {
    // No effect is played for a building here, so done runs at once; a caller that waits for it
    // would otherwise not go on.
    done();
}

const engine::GameObject* ChestRewardsPopup::SpawnAwardFX(const IAwardAction& award) {
    const engine::GameObject* icon = jIconProvider != nullptr ? jIconProvider->GetRewardView(award) : nullptr;
    // Without an icon there is nothing to fly: no item signal is sent and the caller gets null.
    if (icon == nullptr) {
        return nullptr;
    }
    // Viewport coordinates run from 0 to 1, so 0.5 and 0.5 are the middle of the screen. Without a
    // camera the flight starts at the world origin.
    const engine::Vector3 centre =
        jGameCamera != nullptr ? jGameCamera->ViewportToWorldPoint({0.5f, 0.5f, 0.0f}) : engine::Vector3{};
    jAddRewardItemSignal->Dispatch(AddItemSettings(
        FlyTargetExtensions::ToFlyDestinationType(award.AwardType()), Vector3F(centre.x, centre.y, centre.z),
        std::to_string(award.AwardCount()), icon, nullptr));
    return icon;
}

// Rewards fly from where the chest stands in the world. Without a view this gives the default
// vector, a case that IsActiveForFlight reports as false.
Vector3F ChestRewardsPopup::FlightStart() const {
    if (m_mapObjectView == nullptr) {
        return {};
    }
    const engine::Vector3 at = m_mapObjectView->GetTransform().Position();
    return {at.x, at.y, at.z};
}

bool ChestRewardsPopup::IsActiveForFlight() const {
    return m_mapObjectView != nullptr;
}

void RegisterChestRewardsPopupTemplate(assets::TemplateRegistry& registry) {
    const std::string name(ChestRewardsPopupSettings::kPopupKind);
    // A template already registered under this name is kept, so calling this again changes
    // nothing.
    if (registry.Has(name)) {
        return;
    }
    registry.Register(name, [](engine::GameObject& root) {
        using namespace popup_templates;
        PopupRoot<ChestRewardsPopup>(root);
        AddLabel(root, std::string(ChestRewardsPopup::kTitle), {0.0f, 420.0f});
        // Builds the item that both lists copy. The parts take their names from the constants
        // ChestRewardItem searches by, and the component must be on the item, because NewChestItem
        // looks for it on each copy.
        const auto addItemTemplate = [](engine::GameObject& list, std::string_view itemName) {
            engine::GameObject& item = AddGroup(list, std::string(itemName), {0.0f, 0.0f}, {140.0f, 140.0f});
            item.AddComponent<ChestRewardItem>();
            AddGroup(item, std::string(ChestRewardItem::kIcon), {0.0f, 0.0f}, {120.0f, 120.0f});
            AddLabel(item, std::string(ChestRewardItem::kAmount), {0.0f, -60.0f});
            AddGroup(item, std::string(ChestRewardItem::kSelected), {0.0f, 0.0f}, {140.0f, 140.0f});
            AddGroup(item, std::string(ChestRewardItem::kArrow), {85.0f, 0.0f}, {30.0f, 30.0f});
            // The template itself is not an entry in the list, so it starts switched off.
            item.SetActive(false);
        };
        addItemTemplate(
            AddGroup(root, std::string(ChestRewardsPopup::kLevels), {0.0f, 260.0f}, {900.0f, 160.0f}),
            ChestRewardsPopup::kLevelItem);
        addItemTemplate(
            AddGroup(root, std::string(ChestRewardsPopup::kRewards), {0.0f, 0.0f}, {900.0f, 300.0f}),
            ChestRewardsPopup::kRewardItem);
        AddButtonAt(root, std::string(ChestRewardsPopup::kQuestionMarkButton), {400.0f, 420.0f},
                    {80.0f, 80.0f});
        AddButton(root, std::string(ChestRewardsPopup::kOpenButton), 1);
        // Starts switched off beside an active open button, the same state that SetAvailable(true)
        // gives.
        AddButton(root, std::string(ChestRewardsPopup::kCanNotOpenButton), 1).SetActive(false);
    });
}

}  // namespace fd
