#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "contracts/city/mapobjects/IRewardAttention.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldbuttons/RewardWorldButtonPresenter.h"
#include "ui/hud/worldbuttons/RewardWorldButtonProvider.h"
#include "ui/popups/BasePopupView.h"
#include "vocabulary/MapObjectId.h"

namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class AddRewardItemSignal;
class IGameCamera;
class IGameManager;
class IIconProvider;
class IMapObject;
class IMapObjectsData;
class IPlayerResources;
class IRandomRewardService;
class MapObjectView;
class ShowInfoPopupSignal;
class ShowWindowSignal;
class SignalClaimReward;
class SignalOnClaimReward;
class SignalSwapBuilding;
class WorthData;

// One row of the chest popup: a reward the chest can give (its icon and "Amount"), or one level of
// the chest kind (its icon, "Selected" on the chest's own level and "Arrow" towards the next).
class ChestRewardItem final : public engine::CloneableComponent<ChestRewardItem, engine::Component> {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kAmount = "Amount";
    static constexpr std::string_view kSelected = "Selected";
    static constexpr std::string_view kArrow = "Arrow";

    ChestRewardItem() = default;
    ChestRewardItem(const ChestRewardItem& other) : CloneableComponent(other) {}

    void InitWithItem(const WorthData& reward, const IIconProvider* icons);
    void InitWithLevel(int buildingId, int level, bool selected, bool arrow, const IIconProvider* icons);

    int ShownId() const { return m_id; }
    int ShownLevel() const { return m_level; }

private:
    void PutIcon(const engine::GameObject* icon);

    int m_id = 0;
    int m_level = 0;
};

// What a reward box holds, shown before it is opened: its name ("Title"), every level of its kind
// ("Levels", the box's own marked), each reward it can give once ("Rewards"), and "OpenButton" or,
// while there is no room for the rewards, "CanNotOpenButton". It is the claim's view: opening hides
// it and hands the claim to its reward presenter, which grants the plain rewards (flown to the HUD
// from here) and places the reward buildings; then the box hears what was received and
// SignalOnClaimReward is dispatched. Room is checked again whenever the box's rewards or the map's
// free cells change; the open button is usable only while no check or claim is in flight, and only
// the last check to end sets which button shows. Changes that come while a check is in flight are
// coalesced into one more check when it ends. A box with nothing to spawn shows the cannot-open
// button. One instance serves every box: a claim still running when the next box opens keeps that
// opening waiting until it ends. Main thread only.
class ChestRewardsPopup final : public engine::CloneableComponent<ChestRewardsPopup, BasePopupView>,
                                public IRewardWorldButtonView {
public:
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kRewards = "Rewards";
    static constexpr std::string_view kRewardItem = "ChestRewardItem";
    static constexpr std::string_view kLevels = "Levels";
    static constexpr std::string_view kLevelItem = "ChestLevelItem";
    static constexpr std::string_view kOpenButton = "OpenButton";
    static constexpr std::string_view kCanNotOpenButton = "CanNotOpenButton";
    static constexpr std::string_view kQuestionMarkButton = "QuestionMarkButton";
    static constexpr const char* kWarehouseFullTitle = "Localization/FULLWHPOPUP_LABEL_FULL_WAREHOUSE";
    static constexpr const char* kWarehouseFullMessage = "Localization/BUILDING_HINT_WAREHOUSE_FULL";

    ChestRewardsPopup() = default;
    ChestRewardsPopup(const ChestRewardsPopup& other) : CloneableComponent(other) {}
    ~ChestRewardsPopup() override;

    void Inject(ioc::Injector& in) override;
    IRandomRewardService* jRandomRewardService = nullptr;           // not owned
    IMapObjectsData* jMapObjectsData = nullptr;                     // not owned
    IGameManager* jGameManager = nullptr;                           // not owned
    ShowWindowSignal* jShowWindowSignal = nullptr;                  // not owned
    IPlayerResources* jPlayerResources = nullptr;                   // not owned
    SignalSwapBuilding* jSignalSwapBuilding = nullptr;              // not owned
    SignalClaimReward* jSignalClaimReward = nullptr;                // not owned
    AddRewardItemSignal* jAddRewardItemSignal = nullptr;            // not owned
    IGameCamera* jGameCamera = nullptr;                             // not owned
    SignalOnClaimReward* jSignalOnClaimRewardDispatcher = nullptr;  // not owned
    ShowInfoPopupSignal* jShowInfoPopupSignal = nullptr;            // not owned
    IIconProvider* jIconProvider = nullptr;                         // not owned

    using BasePopupView::Initialize;
    void Initialize(const std::shared_ptr<PopupSettings>& settings) override;
    void Hide() override;

    void OnOpenClicked() { OnClickHandler(); }
    void OnQuestionMarkClicked();

    // IRewardWorldButtonView.
    void SpawnBuildingFX(int sectorId, engine::Vector2Int cell, std::function<void()> done) override;
    const engine::GameObject* SpawnAwardFX(const IAwardAction& award) override;
    void SpawnNextRewardIcon() override {}
    Vector3F FlightStart() const override;
    bool IsActiveForFlight() const override;

    signals::Signal<>& OnButtonRecalculated() { return m_onButtonRecalculated; }
    signals::Signal<>& OnRewardClickProcessed() { return m_onRewardClickProcessed; }
    signals::Signal<const ReceivedData&>& OnRewardsClaimed() { return m_onRewardsClaimed; }

    bool IsVisible() const { return m_isVisible; }
    bool IsProcessing() const { return m_processing; }
    bool CanReceiveRewards() const { return m_canReceiveRewards; }
    int ButtonCounter() const { return m_buttonCounter; }
    int RecalculateCounter() const { return m_recalculateCounter; }
    // The room checks asked of the presenter since the popup was made.
    int RecalculationsStarted() const { return m_recalculationsStarted; }
    // Starts a room check (what a change of the box's rewards or of the map's free cells does).
    void Recalculate() { InvokeRecalculate(); }

private:
    void Open(const std::shared_ptr<PopupSettings>& settings);
    void FillRewards();
    void FillLevels();
    void BeginAvailability(std::uint64_t opening);
    void InvokeRecalculate();
    void RunRecalculation();
    void OnClickHandler();
    void SpawnRewards(std::function<void()> done);
    void ProcessSpawn(std::function<void()> done);
    void ClickProcessed();
    void ShowNotEnoughSpace();
    void SetAvailable(bool canPushOpen);
    void SetButtonEnabled(bool enabled);
    void SetVisible(bool visible);
    void StopListening();

    RewardWorldButtonPresenter m_presenter;
    std::shared_ptr<IMapObject> m_targetMapObject;
    MapObjectId m_mapObjectId;
    std::shared_ptr<IRewardAttention> m_rewardAttention;
    RewardWorldButtonProvider m_provider;
    MapObjectView* m_mapObjectView = nullptr;  // not owned
    bool m_isVisible = false;
    int m_visibleCounter = 0;
    bool m_isHiding = false;
    bool m_processing = false;
    bool m_canReceiveRewards = false;
    int m_buttonCounter = 0;
    int m_recalculateCounter = 0;
    // Set when a change came while a check was in flight: that check runs once more.
    bool m_recalculateAgain = false;
    int m_recalculationsStarted = 0;
    bool m_noRewardsLogged = false;
    // Counts the openings, so that a late answer of an earlier one changes nothing of this one.
    std::uint64_t m_opening = 0;
    // An opening asked for while a claim still runs; made when the claim ends.
    std::shared_ptr<PopupSettings> m_waitingOpening;
    signals::ConnectionGroup m_listening;
    signals::ConnectionGroup m_oneShots;
    signals::Signal<> m_onButtonRecalculated;
    signals::Signal<> m_onRewardClickProcessed;
    signals::Signal<const ReceivedData&> m_onRewardsClaimed;
    // Watched by the asynchronous steps: once the popup goes, they do nothing.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

// Registers the popup's template unless one is registered.
void RegisterChestRewardsPopupTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
