#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "vocabulary/AttentionData.h"
#include "vocabulary/WishesTimerData.h"

namespace fd {

class ConstructionTimeBar;
class IGameLoadingModel;
class IGameManager;
class IIconProvider;
class RequirementsPanel;
class IGeneratorQueue;
class IMapObjectsData;
class ISkipTimerHelper;
class ITimer;
class ITimerService;
class ProgressBarWithSecondaryValue;
class IMapObject;
class IPlayerResources;
class ITimerManager;
class MapCharacterConnectSignal;
class MapObjectLooker;
class OnShipNotificationClickedSignal;
class ShipOrderAttentionView;
class SignalAttentionButtonClearActive;
class SignalGeneratorUpdateCost;
class SignalOnBoosterStateChange;
class SignalOnSeedWishesTimerChange;
class SignalOnMapObjectRemoved;
class ISeaportService;
class IUIManager;
class MapObjectView;
class ShowWindowSignal;
class SignalOnBuildingAttentionTap;
class SignalOnBuildingUpgradeAttentionTap;
class SignalOnCharacterAttentionTap;
class SignalOnCharacterQuestAttentionTap;
class SignalOnCharacterReadySeaportAttentionTap;
class SignalOnConstructControllerChangeState;
class SignalOnDialogBuildingAttentionTap;
class SignalOnDwellingHouseAttentionTap;
class SignalOnDwellingHouseCoinAttentionTap;
class SignalOnFoodSupplyAttentionTap;
class SignalOnTaxesAttentionTap;
class SignalRefreshWishNumber;

namespace assets {
class TemplateRegistry;
}
namespace engine {
class GameObject;
}
namespace localization {
class TranslationTable;
}

// The dialog art of a bubble: its text and the rectangle placed at the bubble's top or bottom
// anchor. The tutorial's dialogs fill it.
class IDialogArtSwitcher {
public:
    IDialogArtSwitcher() = default;
    IDialogArtSwitcher& operator=(const IDialogArtSwitcher&) = delete;
    virtual ~IDialogArtSwitcher() = default;
    virtual void Init(int art, const std::string& text) = 0;
    // The scene object of the current art; null while none is shown.
    virtual engine::GameObject* CurrentDialogArt() const = 0;

protected:
    IDialogArtSwitcher(const IDialogArtSwitcher&) = default;
};
namespace ioc {
class Injector;
}

// The name of the bubble's template, which the world-space canvas names for the attentions
// controller.
inline constexpr const char* kBuildingStatesAttentionViewTemplate = "BuildingStatesAttentionView";

// The bubble over one map object that shows the one attention that matters most for it, and turns
// a tap on it into the matching tap signal. Pooled by the attentions controller; the attention
// component of the object's view hands it the object's data and decides its visibility.
//
// Headless: the bubble keeps what it was told (the data, the shown kind, visibility, button
// interactability and raycast, the requirements panel's state) for tests and for the code that
// reads it; its icons and in-place controls are not drawn.
class BuildingStatesAttentionView : public engine::CloneableComponent<BuildingStatesAttentionView, ioc::View>,
                                    public IPoolable {
public:
    // The parts of the bubble's template (children of its object, made by its template).
    static constexpr const char* kRoadImage = "RoadImage";
    static constexpr const char* kAdImage = "AdImage";
    static constexpr const char* kCoinImage = "CoinImage";
    static constexpr const char* kMergeableImage = "MergeableImage";
    static constexpr const char* kCharacterReward = "CharacterReward";
    static constexpr const char* kReadyForServe = "CharacterReward/ReadyForServe";
    static constexpr const char* kNotReadyForServe = "CharacterReward/NotReadyForServe";
    static constexpr const char* kQuestAchieved = "ReadyQuestAchieved";
    static constexpr const char* kQuestNotAchieved = "NotReadyQuestAchieved";
    static constexpr const char* kBoosterCoffee = "BoosterCoffee";
    static constexpr const char* kBackground = "Background";
    static constexpr const char* kBackgroundProgressBar = "BackgroundProgressBar";
    static constexpr const char* kSeedTextPanel = "SeedTextPanel";
    static constexpr const char* kSeedText = "SeedTextPanel/SeedText";
    static constexpr const char* kFillSeedImage = "FillSeedImage";
    static constexpr const char* kOrderDeskImage = "OrderDeskImage";
    static constexpr const char* kKarmaItem = "KarmaItem";
    static constexpr const char* kCostKarma = "KarmaItem/CostKarma";
    static constexpr const char* kAttentionBack = "AttentionBack";
    static constexpr const char* kShipMarker = "ShipOrderAttention";
    // The deposit bar (a ProgressBarWithSecondaryValue) and its parts.
    static constexpr const char* kDepositBar = "DepositBar";
    // The requirements list (a RequirementsPanel), made when first shown.
    static constexpr const char* kRequirementsName = "RequirementsPanel";
    static constexpr const char* kAddTerm = "UICommon/INFO_BTN_ADD";
    // The largest fill of the seed image: it never shows full.
    static constexpr float MaxFill = 0.86f;
    // How long the requirements list takes to fade out before the bubble is freed.
    static constexpr double kHideRequirementsDuration = 0.25;
    // Kinds whose data the bubble ignores altogether (Crystals, Achievement, CustomProductToLoad,
    // TradeProductBought).
    static constexpr AttentionsTypes kIgnoredKinds =
        AttentionsTypes::Crystals | AttentionsTypes::Achievement | AttentionsTypes::CustomProductToLoad |
        AttentionsTypes::TradeProductBought;

    BuildingStatesAttentionView() = default;
    // A clone starts fresh: the bubble has no editor-set values, and its state and listeners belong
    // to the original.
    BuildingStatesAttentionView(const BuildingStatesAttentionView& other);
    BuildingStatesAttentionView& operator=(const BuildingStatesAttentionView&) = delete;
    ~BuildingStatesAttentionView() override = default;

    void Inject(ioc::Injector& injector) override;
    void PostConstruct();

    // Applies new data for `target`: data carrying an ignored kind does nothing; data equal to the
    // stored data (same kinds) only refreshes what depends on the target's state and keeps the stored
    // target; other data is stored with its target and the highest kind is shown.
    void UpdateState(const AttentionData& data, MapObjectView* target);
    // Shows or hides the bubble (nothing while locked).
    void SetVisible(bool isVisible);
    bool IsVisible() const;
    void Lock(bool locked);
    bool IsLocked() const { return m_locked; }
    void SetButtonInteractability(bool interactable);
    bool IsButtonInteractable() const { return m_buttonInteractable; }
    // Whether the bubble's button catches taps (off for some kinds and during build mode).
    bool IsButtonRaycastTarget() const { return m_buttonRaycast; }

    MapObjectView* CurrentTarget() const { return m_currentTarget; }
    // The single kind shown (GetOnlyHighest of the data's kinds); None when nothing.
    AttentionsTypes CurrentAttentionsType() const { return m_currentAttentionType; }
    const AttentionData& Data() const { return m_attentionData; }
    // How often UpdateState applied new data (equal data only refreshes and is not counted).
    int AppliedUpdates() const { return m_appliedUpdates; }

    // The requirements list: whether it is active and enabled, and whether its hiding animation
    // runs. HideRequirements starts that animation (on frame time; at once without a tweener);
    // when it ends the bubble asks its target's attention component to free it (FreeView(false))
    // and then to update.
    bool IsRequirementsPanelActive() const { return m_requirementsPanelActive; }
    bool IsRequirementsHiding() const { return m_requirementsHiding; }
    // The list's opacity while it hides (1 when shown).
    float RequirementsAlpha() const { return m_requirementsAlpha; }
    void HideRequirements();

    // Registers the bubble with the context when it is not registered yet (the controller calls it
    // after taking the bubble from the pool).
    void RegisterWithContext();

    // The timer strip under the bubble (the child kTimeBarName), made when it is first asked for:
    // few of a city's bubbles ever show one, and its parts are a score of scene objects. Once made
    // it stays with the bubble while the bubble serves its object and goes when the bubble returns
    // to its pool (so a pool holds no bars); it wakes, and registers with the bubble's context, with
    // the bubble.
    static constexpr const char* kTimeBarName = "ConstructionTimeBar";
    ConstructionTimeBar& TimeBar();
    // The strip when it is made, else nullptr.
    ConstructionTimeBar* FindTimeBar() const;

    // The tap on the bubble's button.
    void OnShowFullPopupButtonClick();

    // The full configured duration of the target's timer (not the time left), in seconds: 0
    // without a target, for a target without a timer kind or without a configuration.
    std::int64_t GetTimeLeft() const;
    // False (and no timer) for a target without a timer kind; otherwise true with the target's
    // running timer of that kind, which may be none.
    bool GetTimer(std::shared_ptr<ITimer>& timer) const;
    // The deposit bar, shown by the deposit states.
    ProgressBarWithSecondaryValue* DepositBar() const;
    // The requirements list with its rows, once made (the Requirements kind makes it), else null.
    RequirementsPanel* FindRequirementsList() const;
    // A row's icon: the info panel of the required building opens on a copy of its catalogue entry
    // placed in the target's sector (the shared entry is not changed), after the bubble's tap.
    void OnIconClicked(const std::shared_ptr<void>& item);
    // A row's Add: the first building on the map that fills the row's open requirement is delivered
    // to the target (and taken off its map unless the target is a platform).
    void OnAddRequirementValueClicked(const std::shared_ptr<void>& item);

    // Applies the stored data's kinds again to the stored target; nothing without data. Runs when
    // the map characters have been connected.
    void UpdateView();
    // The dialog art's text (through the switcher, when one is set) and its place.
    void SetDialogText(int art, const std::string& text);
    void SetDialogSwitcher(IDialogArtSwitcher* switcher) { m_dialogSwitcher = switcher; }

    // The part that stands for the bubble now (the road image by default); tutorials point at it.
    engine::GameObject* AttentionIcon() const;
    // A part of the template by its path (the k... names), or null.
    engine::GameObject* Part(const char* path) const;
    bool IsPartShown(const char* path) const;

    // The seed counter of a generator: a new timer of the target's wishes restarts the fill, which
    // counts the ready wishes and fills the seed image toward the next one, frame by frame, up to
    // MaxFill. Ignored without a target or for another object.
    void LaunchLoadingSeedTimer(const WishesTimerData& data);
    // A booster's frequency factor (0 or less: none): longer waits and a green tint while boosted.
    void UpdateBoosterFrequency(float frequency);
    void UpdateCostKarma(int cost);
    float BoosterFrequency() const { return m_boosterFrequency; }
    bool IsSeedFillRunning() const { return m_fill.running; }
    float SeedFillAmount() const;
    std::string SeedText() const;
    // The wait of the wish being filled toward, in seconds (0 when none).
    double SeedWaitSeconds() const { return m_fill.running ? m_fill.totalTime : 0.0; }

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalOnBuildingAttentionTap* jSignalOnBuildingAttentionTap = nullptr;
    SignalOnTaxesAttentionTap* jSignalOnTaxesAttentionTap = nullptr;
    SignalOnFoodSupplyAttentionTap* jSignalOnFoodSupplyAttentionTap = nullptr;
    SignalOnDwellingHouseCoinAttentionTap* jSignalOnDwellingHouseCoinAttentionTap = nullptr;
    SignalOnBuildingUpgradeAttentionTap* jSignalOnBuildingUpgradeAttentionTap = nullptr;
    SignalOnCharacterAttentionTap* jSignalOnCharacterAttentionTap = nullptr;
    SignalOnCharacterQuestAttentionTap* jSignalOnCharacterQuestAttentionTap = nullptr;
    SignalOnCharacterReadySeaportAttentionTap* jSignalOnCharacterReadySeaportAttentionTap = nullptr;
    SignalOnDwellingHouseAttentionTap* jSignalOnDwellingHouseAttentionTap = nullptr;
    SignalOnDialogBuildingAttentionTap* jSignalOnDialogBuildingAttentionTap = nullptr;
    SignalRefreshWishNumber* jSignalRefreshWishNumber = nullptr;
    SignalOnConstructControllerChangeState* jSignalOnConstructControllerChangeState = nullptr;
    IUIManager* jUIManager = nullptr;
    ISeaportService* jSeaportService = nullptr;  // when bound: the ready ship order
    tween::Tweener* jTweener = nullptr;
    // When bound (the whole game binds them all): the seed counter, the character reward's look,
    // the ship marker's tap and the characters' connection.
    SignalOnSeedWishesTimerChange* jSignalOnSeedWishesTimerChange = nullptr;
    SignalOnBoosterStateChange* jSignalOnBoosterStateChange = nullptr;
    SignalGeneratorUpdateCost* jSignalGeneratorUpdateCost = nullptr;
    SignalAttentionButtonClearActive* jSignalAttentionButtonClearActive = nullptr;
    MapCharacterConnectSignal* jMapCharacterConnectSignal = nullptr;
    OnShipNotificationClickedSignal* jOnShipNotificationClickedSignal = nullptr;
    ITimerManager* jTimerManager = nullptr;
    // When bound: the timer bar states (the timers, the loading stage, the skip price, the
    // catalogue's next level and the button titles).
    ITimerService* jTimerService = nullptr;
    IGameLoadingModel* jGameLoadingModel = nullptr;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;
    IMapObjectsData* jMapObjectsData = nullptr;
    localization::TranslationTable* jTranslationTable = nullptr;
    IGameManager* jGameManager = nullptr;
    // When bound: an object removed while its requirements fade frees its bubble at once.
    SignalOnMapObjectRemoved* jSignalOnMapObjectRemoved = nullptr;
    IIconProvider* jIconProvider = nullptr;
    IGeneratorQueue* jGeneratorQueue = nullptr;
    IPlayerResources* jPlayerResources = nullptr;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetAttentionIcon(AttentionsTypes types, MapObjectView* target);
    void UpdateChildImages(MapObjectView* target);
    void OnConstructModeChanged(bool isOn);
    // The in-place controls of the timer kinds (Clear, Timer, Take, HasConsumer) and of the deposit
    // kinds; any other kind hides them.
    void ApplyTimerBarState(AttentionsTypes shown, MapObjectView* target);
    void ApplyDepositState(AttentionsTypes shown, MapObjectView* target);
    void HideInPlaceControls();
    void ApplyRequirementsState(MapObjectView* target);
    RequirementsPanel& RequirementsList();
    std::string Term(const char* key) const;
    void FinishHideRequirements();
    void StopHideRequirements();
    // The routing of a tap on an unblocked, verified model.
    void RouteTap(const std::shared_ptr<IMapObject>& model);
    void RouteOtherKinds(const std::shared_ptr<IMapObject>& model);
    bool IsBoosterPanelVisible() const;
    MapObjectLooker* Looker() const;
    void SetPartShown(const char* path, bool shown) const;
    void ResetParts();
    void ShowShipAttention(bool visible);
    void PlaceDialogArt();
    // The seed fill: one step per frame while it runs.
    void StepSeedFill();
    bool NextSeedWait();
    void UpdateSeedsNumber(int ready);
    void StopSeedFill();
    std::int64_t Now() const;

    bool m_retained = false;
    bool m_locked = false;
    bool m_initialized = false;
    bool m_buttonInteractable = true;
    // Whether the HasConsumer state switched the button off (the next state switches it on again).
    bool m_interactableOffByState = false;
    bool m_buttonRaycast = true;
    bool m_constructMode = false;
    bool m_requirementsPanelActive = false;
    bool m_requirementsHiding = false;
    float m_requirementsAlpha = 1.0f;
    int m_appliedUpdates = 0;
    AttentionsTypes m_currentAttentionType = AttentionsTypes::None;
    bool m_hasData = false;
    AttentionData m_attentionData;
    MapObjectView* m_currentTarget = nullptr;  // not owned; cleared on Release
    tween::Tween m_hideRequirements;
    signals::ScopedConnection m_hidingRemoved;
    signals::ScopedConnection m_constructModeConnection;
    signals::ConnectionGroup m_listeners;
    signals::ConnectionGroup m_shipListeners;
    const char* m_attentionIcon = kRoadImage;
    IDialogArtSwitcher* m_dialogSwitcher = nullptr;  // not owned; none until the tutorial sets one

    // The seed fill's state: the data it counts, the wish it waits for and the count so far. It
    // belongs to the bubble: pooled or destroyed, the bubble stops it and nothing more is written.
    struct SeedFill {
        bool running = false;
        std::size_t next = 0;
        int ready = 0;
        std::int64_t doneAt = 0;
        double totalTime = 0.0;
    };
    WishesTimerData m_wishesTimerData;
    SeedFill m_fill;
    float m_boosterFrequency = 1.0f;
};

// Builds the bubble's template under `root`: its icons and images (all off), the seed counter and
// generator cost labels, the ship marker, the looker that keeps it over its target and the bubble.
void BuildBuildingStatesAttentionView(engine::GameObject& root);
// Registers the bubble's template (BuildBuildingStatesAttentionView), with no time bar yet (a name
// already registered stays as it is).
void RegisterBuildingStatesAttentionViewTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
