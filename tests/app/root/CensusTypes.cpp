// The key types of the bindings census, by the names its table gives them. A row whose key is
// not here names no known type; add the key here when its class lands.
#include <cstddef>
#include <string>
#include <vector>

#include "analytics/AppsFlyerInitializer.h"
#include "analytics/IAnalyticsManager.h"
#include "analytics/IAppsFlyerAnalyticsService.h"
#include "analytics/notifications/ILocalNotificationService.h"
#include "analytics/social/FacebookController.h"
#include "analytics/social/SocialNetworkService.h"
#include "analytics/social/SocialNetworkSignals.h"
#include "app/loader/LoaderPanelMediator.h"
#include "app/root/CensusProbes.h"
#include "app/startup/GameLoadingModel.h"
#include "app/startup/IMaintenanceModel.h"
#include "camera/CameraMediator.h"
#include "camera/CameraSignals.h"
#include "camera/CameraView.h"
#include "camera/GameCameraSettings.h"
#include "city/map/BlockService.h"
#include "city/map/BuildingConstructor.h"
#include "city/map/BusinessSectorSignals.h"
#include "city/map/CloudsService.h"
#include "city/map/EditModeSignals.h"
#include "city/map/GridBlockerService.h"
#include "city/map/IBusinessSector.h"
#include "city/map/ICitySectorService.h"
#include "city/map/IContinuousLocationRetriever.h"
#include "city/map/LockedAreaSignals.h"
#include "city/map/editmode/EditorPanelMediator.h"
#include "city/map/editmode/LayoutEditorPanelMediator.h"
#include "city/mapobjects/CityBuildings.h"
#include "city/mapobjects/CommonSignals.h"
#include "city/mapobjects/FarmState.h"
#include "city/mapobjects/IHouseUpgradeService.h"
#include "city/mapobjects/IMapBuildingsSkipData.h"
#include "city/mapobjects/IPlatformMapObject.h"
#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/IProductionBuilding.h"
#include "city/mapobjects/ISeaportBuilding.h"
#include "city/mapobjects/IServicesBuildingsService.h"
#include "city/mapobjects/MineSignals.h"
#include "city/mapobjects/OrderSignals.h"
#include "city/mapobjects/RoadPieces.h"
#include "city/mapobjects/production/CropSignals.h"
#include "city/mapobjects/production/IProduceSlot.h"
#include "city/mapobjects/production/SlotPack.h"
#include "city/mapobjects/rocks/RockService.h"
#include "city/merge/HintService.h"
#include "city/merge/IDragAndDropService.h"
#include "city/production/FoodSupplySignals.h"
#include "city/production/panels/FactoryPanelMediators.h"
#include "city/production/panels/FactoryPanelViews.h"
#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelMediator.h"
#include "city/production/panels/MinePanel.h"
#include "city/production/panels/ProduceSlotViews.h"
#include "city/production/panels/RequirmentPanel.h"
#include "citylife/ObtainProductSignals.h"
#include "citylife/attentions/AttentionService.h"
#include "citylife/dialogs/DialogSignals.h"
#include "citylife/dialogs/IDialogService.h"
#include "citylife/discovery/DiscoveryService.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/analytics/social/FriendSignals.h"
#include "contracts/analytics/social/ISocialNetworkCommunicator.h"
#include "contracts/app/startup/SignalOnCityMapLoaded.h"
#include "contracts/app/startup/SignalTheEventDataIsLoaded.h"
#include "contracts/camera/GetScreenshotSignal.h"
#include "contracts/camera/ICameraView.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/camera/IGameCameraModel.h"
#include "contracts/camera/InputLayerSignals.h"
#include "contracts/camera/InputSignals.h"
#include "contracts/camera/SignalDragRuinRequirement.h"
#include "contracts/camera/SignalOnCameraSwiped.h"
#include "contracts/camera/SignalOnLockedSubSectorTap.h"
#include "contracts/camera/SignalOnMapObjectChangedSelect.h"
#include "contracts/camera/SignalOnMapObjectViewTap.h"
#include "contracts/camera/SignalOnSwipeEnd.h"
#include "contracts/camera/SignalSimulateLongTap.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityGrid.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/map/ICitySectors.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/map/IDepositService.h"
#include "contracts/city/map/IEditModeService.h"
#include "contracts/city/map/IGlobalCityMap.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/map/IHighlightedForBuildingService.h"
#include "contracts/city/map/IMapObjectPlacementService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/map/ITimerService.h"
#include "contracts/city/map/IUnlockSectorService.h"
#include "contracts/city/map/IWorkersService.h"
#include "contracts/city/map/TimerSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/CollectMapBuildingSignal.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/mapobjects/IHighwayRoad.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IProductForUpgrade.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/mapobjects/IRewardMapObject.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/mapobjects/ProductionSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/city/merge/SignalDeactivateSplitService.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "contracts/city/production/ICityStatusEffectService.h"
#include "contracts/city/production/ICityTaxesService.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/city/production/IProductionService.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/DiscoverySignals.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/citylife/effects/IVfxManager.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/data/ILanguageData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/player/IRandomRewardService.h"
#include "contracts/player/IUserLevelsData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/quests/awards/IAwardActionKinds.h"
#include "contracts/quests/conditions/IAreaConditionKinds.h"
#include "contracts/quests/conditions/IBuildingConditionKinds.h"
#include "contracts/quests/conditions/ICityLifeConditionKinds.h"
#include "contracts/quests/conditions/ICondition.h"
#include "contracts/quests/conditions/IDiscoveryConditionKinds.h"
#include "contracts/quests/conditions/IMergeConditionKinds.h"
#include "contracts/quests/conditions/IProgressConditionKinds.h"
#include "contracts/quests/conditions/IQuestProgressConditionKinds.h"
#include "contracts/quests/conditions/IResourceConditionKinds.h"
#include "contracts/quests/conditions/ISocialConditionKinds.h"
#include "contracts/quests/conditions/ITradeConditionKinds.h"
#include "contracts/quests/conditions/IWorldObjectConditionKinds.h"
#include "contracts/server/IServerCommunicator.h"
#include "contracts/server/IServerRequest.h"
#include "contracts/store/EventBuildingSignals.h"
#include "contracts/store/PurchaseFinishedSignal.h"
#include "contracts/trade/orderdesk/IOrderDeskService.h"
#include "contracts/trade/seaport/ISeaportService.h"
#include "contracts/trade/seaport/SeaportSignals.h"
#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/CurrentTutorialStepFinishSignal.h"
#include "contracts/triggers/DarkModeRegionSignals.h"
#include "contracts/triggers/DarkModeStateChangedSignal.h"
#include "contracts/triggers/IDarkModeService.h"
#include "contracts/triggers/ITriggersService.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/OnTutorialInited.h"
#include "contracts/tutorial/TutorialRoadSignals.h"
#include "contracts/tutorial/TutorialSignals.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/tutorial/configurable/SignalOnCharacterSwitchState.h"
#include "contracts/tutorial/configurable/SimpleCutsceneSignals.h"
#include "contracts/ui/framework/HideWindowSignal.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "contracts/ui/hud/BalancePanelSignals.h"
#include "contracts/ui/hud/BubbleMessageSignals.h"
#include "contracts/ui/hud/ConstructConfirmSignals.h"
#include "contracts/ui/hud/FlyingRewardSignals.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/IProductService.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/hud/OnHudButtonsIsClickableSignal.h"
#include "contracts/ui/hud/ScheduleAfterFlyingObjectSignal.h"
#include "contracts/ui/hud/ShowPickButtonSignal.h"
#include "contracts/ui/hud/SignalCompletedRepairRuin.h"
#include "contracts/ui/hud/SignalExperienceUpdate.h"
#include "contracts/ui/hud/SignalOnCancelConstruct.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "contracts/ui/hud/SignalOnConfirmConstractInView.h"
#include "contracts/ui/hud/SignalWarehouseCapacityUpgrade.h"
#include "contracts/ui/hud/TooltipData.h"
#include "contracts/ui/panels/DiscoveryMapObject.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IConditionTaskRouter.h"
#include "contracts/ui/panels/IDialogPanelView.h"
#include "contracts/ui/panels/MarketplaceSignals.h"
#include "contracts/ui/panels/RepairSeaportPanelSignals.h"
#include "contracts/ui/panels/UpgradeProductItems.h"
#include "contracts/ui/panels/UpgradeProductSignals.h"
#include "contracts/ui/popups/BuyActionSignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/IPopupManagerExtensions.h"
#include "contracts/ui/popups/LanguageSignals.h"
#include "contracts/ui/popups/NotEnoughResourcesSignals.h"
#include "contracts/ui/popups/PopupSignals.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/clock/ServerTimeTickSignal.h"
#include "core/input/IInputController.h"
#include "core/pools/IObjectsPull.h"
#include "core/pools/IVantorPool.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/IStringSerializer.h"
#include "data/settings/TutorialFlowSettings.h"
#include "data/shop/IBuildingSlotsData.h"
#include "player/BoosterSignals.h"
#include "player/EnergySignals.h"
#include "player/ICliffsData.h"
#include "player/IEnergyService.h"
#include "player/IGeneratorBoosterService.h"
#include "player/IOrderDeskData.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "player/ISwapData.h"
#include "player/PlayerProfileSignals.h"
#include "player/RewardSignals.h"
#include "player/levelup/LevelUpContext.h"
#include "player/levelup/LevelUpPanelMediator.h"
#include "quests/IDailyQuestsData.h"
#include "quests/ILevelQuestsData.h"
#include "quests/IQuest.h"
#include "quests/IQuestBalanceData.h"
#include "quests/IUserAchievementsData.h"
#include "quests/IUserQuestData.h"
#include "quests/IWeeklyQuestsData.h"
#include "quests/QuestSignals.h"
#include "quests/QuestsService.h"
#include "quests/achievements/AchievementSignals.h"
#include "quests/achievements/IAchievementsData.h"
#include "roads/constructor/RoadConstructor.h"
#include "roads/constructor/RoadConstructorContext.h"
#include "store/OffersValidationController.h"
#include "store/StoreSignals.h"
#include "store/ads/IAdsService.h"
#include "store/panels/BankMediator.h"
#include "store/panels/ShopPanelMediators.h"
#include "store/purchases/BankContext.h"
#include "store/purchases/IIapService.h"
#include "store/purchases/SoftCurrencyBundlesModel.h"
#include "trade/bazaar/IBazaarService.h"
#include "trade/marketplace/IMarketplaceService.h"
#include "triggers/DarkModeViewSignals.h"
#include "triggers/TriggerSignals.h"
#include "triggers/prompts/CompletePromptSignal.h"
#include "triggers/prompts/IPromptService.h"
#include "triggers/prompts/SignalOnShowMergePrompt.h"
#include "triggers/views/IPromptController.h"
#include "tutorial/TutorialConstructSignals.h"
#include "tutorial/guide/actions/AttentionActions.h"
#include "tutorial/guide/actions/BuildingActions.h"
#include "tutorial/guide/actions/CutsceneActions.h"
#include "tutorial/guide/actions/DialogActions.h"
#include "tutorial/guide/actions/GeneralTutorialKinds.h"
#include "tutorial/guide/actions/GoodsActions.h"
#include "tutorial/guide/actions/MergeActions.h"
#include "tutorial/guide/actions/PressActions.h"
#include "tutorial/guide/actions/ProductionActions.h"
#include "tutorial/guide/actions/RoadAction.h"
#include "tutorial/guide/actions/TutorialAction.h"
#include "tutorial/guide/actions/WaitActions.h"
#include "tutorial/guide/core/TutorialGuideSignals.h"
#include "tutorial/guide/core/TutorialLookAtPanels.h"
#include "tutorial/guide/core/TutorialMapObjects.h"
#include "tutorial/guide/core/TutorialPanelsProvider.h"
#include "tutorial/guide/story/CutscenePanelMediator.h"
#include "tutorial/guide/story/CutsceneSignals.h"
#include "ui/framework/FullscreenCanvasView.h"
#include "ui/framework/PanelOpenedSignals.h"
#include "ui/framework/PanelProtocolSignals.h"
#include "ui/framework/RewardClaimedSignal.h"
#include "ui/framework/UIFilter.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/UIPiece.h"
#include "ui/hud/FarmSectorUnlock.h"
#include "ui/hud/InitFlyingPanelSignal.h"
#include "ui/hud/SignalBalancePanelViewChangeState.h"
#include "ui/hud/balance/BalancePanelContext.h"
#include "ui/hud/balance/BalancePanelMediator.h"
#include "ui/hud/balance/BalancePanelModel.h"
#include "ui/hud/balance/FlyingBalanceItemMediator.h"
#include "ui/hud/balance/IFlyingObjectExecutor.h"
#include "ui/hud/balance/IFlyingObjectListService.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelMediator.h"
#include "ui/hud/buildconfirm/BuildConfirmPanelModel.h"
#include "ui/hud/buildconfirm/ConstructConfirmPanelModel.h"
#include "ui/hud/panels/HideBuildingsButtonView.h"
#include "ui/hud/panels/HudPanelModel.h"
#include "ui/hud/panels/HudRoadPanelView.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudTerrainPanelView.h"
#include "ui/hud/panels/HudViewMediator.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"
#include "ui/hud/panels/OffersTimerGlobalView.h"
#include "ui/hud/panels/ShipNotificationButtonView.h"
#include "ui/hud/panels/TerrainRoadPanelView.h"
#include "ui/hud/worldbuttons/LongTapProgressMediator.h"
#include "ui/hud/worldbuttons/LongTapProgressView.h"
#include "ui/hud/worldbuttons/PickButtonMediator.h"
#include "ui/hud/worldbuttons/WorldButtonViews.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "ui/hud/worldspace/ReadyProductView.h"
#include "ui/panels/CastlePanelView.h"
#include "ui/panels/DwellingPanelView.h"
#include "ui/panels/EntertainmentPanelMediator.h"
#include "ui/panels/achievements/AchievementPanelMediator.h"
#include "ui/panels/achievements/AchievementPanelView.h"
#include "ui/panels/bubbles/BubblePanelMediator.h"
#include "ui/panels/buildings/GeneratorBoosterPanelMediator.h"
#include "ui/panels/buildings/InfoMergeableItemMediator.h"
#include "ui/panels/marketplace/MarketPlaceBubbleView.h"
#include "ui/panels/marketplace/MarketplaceOffersTimerGlobalMediator.h"
#include "ui/panels/marketplace/MarketplacePanelMediator.h"
#include "ui/panels/orderdesk/OrderDeskPanelMediator.h"
#include "ui/panels/orderdesk/ShipNotificationButtonMediator.h"
#include "ui/panels/quests/DailyQuestsTab.h"
#include "ui/panels/quests/LevelQuestsTab.h"
#include "ui/panels/quests/QuestsPanelMediator.h"
#include "ui/panels/quests/WeeklyQuestTab.h"
#include "ui/panels/quests/links/OpenBuildingsShopLink.h"
#include "ui/panels/repair/LockedSectorPanelMediator.h"
#include "ui/panels/seaport/SeaportOrdersPanelMediator.h"
#include "ui/panels/shop/BuildingShopSignals.h"
#include "ui/panels/shop/BuildingsShopPanelContext.h"
#include "ui/panels/shop/BuildingsShopPanelMediator.h"
#include "ui/panels/souk/SoukPanelMediator.h"
#include "ui/panels/upgrade/UpgradePanelMediator.h"
#include "ui/panels/upgrade/UpgradeWithProductsPanelMediator.h"
#include "ui/panels/warehouse/WarehousePanelMediator.h"
#include "ui/panels/warehouse/WarehouseUpgrade.h"
#include "ui/popups/ThereIsNoVideoPanel.h"
#include "ui/popups/UnlockAreaPopupMediator.h"
#include "views/map/CityMapMediator.h"
#include "views/map/CityMapView.h"
#include "views/map/CloudParent.h"
#include "views/map/HighlightController.h"
#include "views/map/MapObjectMediator.h"
#include "views/map/MapViewSignals.h"
#include "views/map/WorldSpaceCanvasSignals.h"
#include "views/map/overlays/SectorGridVew.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingSiteView.h"
#include "views/mapobjects/components/IBuildingSitesContainer.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"
#include "views/mapobjects/components/PlacementLockerSignals.h"
#include "vocabulary/Rewards.h"

namespace fd::test::census {

// Builds the entry for a key resolved through the injection binder. The argument is used twice: as
// text for the table lookup and as the type for the two templates, so the spelling here must match
// the table's key column exactly. IVantorPool<ReadyProductView> gives the key
// "IVantorPool<ReadyProductView>"; writing it with fd:: in front would change the key and its row
// would no longer be found. The variadic parameter lets a template type with a comma between its
// arguments through whole. The type must be complete, because ProbeKey applies typeid and
// is_polymorphic to it, so a forward declaration is not enough.
#define FD_CENSUS_KEY(...)                                              \
    CensusEntry {                                                       \
#__VA_ARGS__, &ProbeKey < __VA_ARGS__>, &IsBound < __VA_ARGS__> \
    }
// Builds the entry for a view, which is checked through its mediators and not through an injection
// binding. ProbeView puts the view on a temporary game object, registers it and expects exactly
// one mediator whose class is the row's target; with none, the problem text reads "the view gets 0
// " and the target. IsViewBound runs that same probe, so even a waiting row creates and destroys a
// view. Neither function reads the row's kind or name, so it is the macro chosen here, not the
// table's kind column, that decides how a key is checked.
#define FD_CENSUS_VIEW(...)                                                  \
    CensusEntry {                                                            \
#__VA_ARGS__, &ProbeView < __VA_ARGS__>, &IsViewBound < __VA_ARGS__> \
    }

// Links the table's text keys to C++ types. The census test looks up each row's key here by exact
// text. A row that waits for nothing must have an entry, and its probe must return an empty text.
// A row that still waits may have no entry at all; if it has one, its bound function must answer
// false. So once a feature binds a key listed here, the row's waits column has to be emptied, or
// the test reports that the key resolves while its row still waits. The test walks the rows, not
// this list, so an entry without a row is never probed.
const std::vector<CensusEntry>& CensusEntries() {
    // Built once, on the first call, and constant afterwards. Each element is three plain
    // pointers: the key's string literal and two functions instantiated for that type, which is
    // how unrelated classes, interfaces and signals share one vector. Building the list resolves
    // nothing; a probe touches the game only when the test calls it with a started one. Lookup is
    // a linear scan that stops at the first equal key, so the order of the entries has no effect
    // on the result, and a second entry with the same text would never be reached.
    static const std::vector<CensusEntry> entries{
        FD_CENSUS_KEY(IObjectsPull),
        FD_CENSUS_KEY(IObjectPullWithPeek),
        FD_CENSUS_KEY(IServiceBuildingMapObject),
        FD_CENSUS_KEY(IMapBuilding),
        FD_CENSUS_KEY(IConstructionController),
        FD_CENSUS_KEY(BuildingConstructor),
        FD_CENSUS_KEY(RoadConstructor),
        FD_CENSUS_KEY(RoadConstructorContext),
        FD_CENSUS_KEY(IBuildingsUnlockService),
        FD_CENSUS_KEY(ITriggersService),
        FD_CENSUS_KEY(IProductsToUnlockItem),
        FD_CENSUS_KEY(IProductsToUnlock),
        FD_CENSUS_KEY(SignalEntertainmentBuildingNeedToShipMoney),
        FD_CENSUS_KEY(SignalOnConstructControllerChangeState),
        FD_CENSUS_KEY(SignalOnHighlightChanged),
        FD_CENSUS_KEY(SignalOnBuildingShipAward),
        FD_CENSUS_KEY(SignalOnMovedMapObjectOnServer),
        FD_CENSUS_KEY(SignalOnMountObjects),
        FD_CENSUS_KEY(ShowBubbleMessageSignal),
        FD_CENSUS_KEY(HideBubbleMessageSignal),
        FD_CENSUS_KEY(SignalOnDeleteRoads),
        FD_CENSUS_KEY(SignalOnEditModeHappinessUpdate),
        FD_CENSUS_KEY(SignalOnEditModeStorageUpdate),
        FD_CENSUS_KEY(SignalOnMapBuildingsUpgradeStarted),
        FD_CENSUS_KEY(SignalOnMapBuildingUpgradeVerificated),
        FD_CENSUS_KEY(MapBuildingDroppedSignal),
        FD_CENSUS_KEY(MapBuildingSyncSignal),
        FD_CENSUS_KEY(CollectMapBuildingSignal),
        FD_CENSUS_KEY(CompletePromptSignal),
        FD_CENSUS_KEY(ISkipTimerHelper),
        FD_CENSUS_KEY(IMapObjectsGenerator),
        FD_CENSUS_KEY(IMapObjectsData),
        FD_CENSUS_KEY(IMapCharacterService),
        FD_CENSUS_KEY(IPlatformsService),
        FD_CENSUS_KEY(IUnlockSectorService),
        FD_CENSUS_KEY(IHighlightedForBuildingService),
        FD_CENSUS_KEY(IDialogService),
        FD_CENSUS_KEY(IMapBuildingsSkipData),
        FD_CENSUS_KEY(IFoodSupplyService),
        FD_CENSUS_KEY(IProductionService),
        FD_CENSUS_KEY(ICityGiftsService),
        FD_CENSUS_KEY(ICityAreaData),
        FD_CENSUS_KEY(IGeneratorQueue),
        FD_CENSUS_KEY(IMapObject),
        FD_CENSUS_KEY(IRoad),
        FD_CENSUS_KEY(MWall),
        FD_CENSUS_KEY(MTile),
        FD_CENSUS_KEY(IDwellingHouseMapObject),
        FD_CENSUS_KEY(IRuinMapObject),
        FD_CENSUS_KEY(IPlatformMapObject),
        FD_CENSUS_KEY(ICityHall),
        FD_CENSUS_KEY(IDecorationMapObject),
        FD_CENSUS_KEY(IAwardItem),
        FD_CENSUS_KEY(ProductRequirementItem),
        FD_CENSUS_KEY(IQuestsBuilding),
        FD_CENSUS_KEY(ITradingShopBuilding),
        FD_CENSUS_KEY(IIntercityRoad),
        FD_CENSUS_KEY(BuildingSiteView),
        FD_CENSUS_KEY(MapCharacterConnectSignal),
        FD_CENSUS_KEY(SignalOnDialogBuildingAttentionTap),
        FD_CENSUS_KEY(SignalShowBubble),
        FD_CENSUS_KEY(OnDialogFinishedSignal),
        FD_CENSUS_KEY(SignalOnBuildingRoadConnectionChanged),
        FD_CENSUS_KEY(SignalBuyMapObject),
        FD_CENSUS_KEY(SignalOnBuildingUnlocked),
        FD_CENSUS_KEY(SignalOnSubSectorUnlocked),
        FD_CENSUS_KEY(SignalOnSubSectorUnlockedFinal),
        FD_CENSUS_KEY(SignalOnSubSectorStartedUnlocking),
        FD_CENSUS_KEY(SignalOnSubSectorUnlockedVerified),
        FD_CENSUS_KEY(SignalOnSubSectorsUpdated),
        FD_CENSUS_KEY(SignalOnEditModeStateChange),
        FD_CENSUS_KEY(SignalOnEditModeEraseStateChange),
        FD_CENSUS_KEY(SignalOnEditModeRemoveBuild),
        FD_CENSUS_KEY(SignalOnRecaclutationExecuted),
        FD_CENSUS_KEY(SignalOnInitHidingMapElement),
        FD_CENSUS_KEY(SignalRoadMapReselect),
        FD_CENSUS_KEY(RoadConstructSetActiveSignal),
        FD_CENSUS_KEY(SignalWarehouseCapacityUpgrade),
        FD_CENSUS_KEY(FactoryShipSlotSignal),
        FD_CENSUS_KEY(SignalFactoryProduceSlotFinished),
        FD_CENSUS_KEY(SignalOnStartProduceGoodOnFactory),
        FD_CENSUS_KEY(OnChangeGrowingState),
        FD_CENSUS_KEY(AgriculturalPlantSelectedSignal),
        FD_CENSUS_KEY(OnProductProduceAndCollectSignal),
        FD_CENSUS_KEY(OnItemDragStartedSignal),
        FD_CENSUS_KEY(OnItemDragEndedSignal),
        FD_CENSUS_KEY(SignalMineShipSlot),
        FD_CENSUS_KEY(SignalOnMineProduceSlotFinished),
        FD_CENSUS_KEY(SignalOnOrderTruckTripFinished),
        FD_CENSUS_KEY(SignalOnOrderTruckSlotLoaded),
        FD_CENSUS_KEY(SignalOnNeedToGetNewOrder),
        FD_CENSUS_KEY(SignalOnCityOrderAwardTaken),
        FD_CENSUS_KEY(SignalOnHideOrderDeskPanelView),
        FD_CENSUS_KEY(SignalOnCityOrdersLoadedSignal),
        FD_CENSUS_KEY(SignalOnAchievementAttentionTap),
        FD_CENSUS_KEY(SignalOnTaxesAttentionTap),
        FD_CENSUS_KEY(SignalOnFoodSupplyAttentionTap),
        FD_CENSUS_KEY(SignalOnDwellingHouseCoinAttentionTap),
        FD_CENSUS_KEY(SignalOnBuildingUpgradeAttentionTap),
        FD_CENSUS_KEY(SignalOnQuestsBuildingQuestsAttentionTap),
        FD_CENSUS_KEY(SignalOnBuildingAttentionTap),
        FD_CENSUS_KEY(SignalOnCharacterAttentionTap),
        FD_CENSUS_KEY(SignalOnCharacterQuestAttentionTap),
        FD_CENSUS_KEY(SignalOnDwellingHouseAttentionTap),
        FD_CENSUS_KEY(SignalOnSeedWishesTimerChange),
        FD_CENSUS_KEY(SignalRefreshWishNumber),
        FD_CENSUS_KEY(SignalOnBoosterStateChange),
        FD_CENSUS_KEY(SignalOnSeedCollected),
        FD_CENSUS_KEY(SignalOnCharacterReadySeaportAttentionTap),
        FD_CENSUS_KEY(FoodSupplyChangedSignal),
        FD_CENSUS_KEY(LockedSectorAddedSignal),
        FD_CENSUS_KEY(OnUnlockedAllHutsSignal),
        FD_CENSUS_KEY(UnlockedHutsSignal),
        FD_CENSUS_KEY(SignalOnDepositAdded),
        FD_CENSUS_KEY(SignalCharacterOrderComplete),
        FD_CENSUS_KEY(SignalObtainProductFromSpecificSource),
        FD_CENSUS_KEY(SignalSwitchVisibleCharacter),
        FD_CENSUS_KEY(ICityMap),
        FD_CENSUS_KEY(ICityGrid),
        FD_CENSUS_KEY(CityGridCell),
        FD_CENSUS_KEY(HighlightController),
        FD_CENSUS_KEY(IGlobalCityMap),
        FD_CENSUS_KEY(IMapObjectViewComponent),
        FD_CENSUS_KEY(SignalOnCityMapLoaded),
        FD_CENSUS_KEY(StartCityMapInitializationSignal),
        FD_CENSUS_KEY(SignalOnFullClearMap),
        FD_CENSUS_KEY(FinishCityMapInitSignal),
        FD_CENSUS_KEY(MapObjectAddedSignal),
        FD_CENSUS_KEY(SignalMoveMapObjectView),
        FD_CENSUS_KEY(SignalOnMapObjectRemoved),
        FD_CENSUS_KEY(SignalMergeBuilding),
        FD_CENSUS_KEY(UpdateGraphStateSignal),
        FD_CENSUS_KEY(SignalOnBuildStared),
        FD_CENSUS_KEY(UpdateBuiuldingShopSignal),
        FD_CENSUS_KEY(DiscoveryMapObject),
        FD_CENSUS_KEY(SignalOnBuildStartedVerified),
        FD_CENSUS_KEY(SignalRemoveMapObjectView),
        FD_CENSUS_KEY(OnUpdateBuildingShopDataSignal),
        FD_CENSUS_KEY(SignalRemoveShopItem),
        FD_CENSUS_KEY(SignalEnableHidingBuildingMenuOnTapBackground),
        FD_CENSUS_KEY(SignalUpdateAdornmentsFreeBuildingsCount),
        FD_CENSUS_KEY(SignalUpdateFreeItemsCountView),
        FD_CENSUS_KEY(SignalChangeFreeBuildingCount),
        FD_CENSUS_KEY(SignalFreeItemsCountUpdateView),
        FD_CENSUS_KEY(SignalOnMapObjectUpgradedOnMap),
        FD_CENSUS_KEY(SignalOnStartRoadCreation),
        FD_CENSUS_KEY(BuildingConstructionStartedSignal),
        FD_CENSUS_KEY(SignalOnMapObjectBuildFinished),
        FD_CENSUS_KEY(SignalOnMapObjectBlockedStateChange),
        FD_CENSUS_KEY(SignalOnMapObjectLockedAreaIdChange),
        FD_CENSUS_KEY(SignalChangeBuildingMapId),
        FD_CENSUS_KEY(SignalOnBuildingAutoSelect),
        FD_CENSUS_KEY(TileOfRoadEditedSignal),
        FD_CENSUS_KEY(SignalRemoveAdornmentsCount),
        FD_CENSUS_KEY(SignalSwapBuilding),
        FD_CENSUS_KEY(SignalSwappedBuildingData),
        FD_CENSUS_KEY(SignalOnMapObjectChangedSelect),
        FD_CENSUS_KEY(SignalOnCancelConstractInView),
        FD_CENSUS_KEY(SignalOnConfirmConstractInView),
        FD_CENSUS_KEY(SignalOnCloseConstractInView),
        FD_CENSUS_KEY(SignalAddLockedBuildingLocation),
        FD_CENSUS_KEY(SignalRemoveLockedBuildingLocation),
        FD_CENSUS_KEY(SignalOnInitGlobalCityMap),
        FD_CENSUS_KEY(CityMapViewInitializedSignal),
        FD_CENSUS_KEY(IGameCamera),
        FD_CENSUS_KEY(IInputController),
        FD_CENSUS_KEY(SignalCameraIgnoreStartZoomOnce),
        FD_CENSUS_KEY(SignalOnCameraAutoSwipe),
        FD_CENSUS_KEY(SignalOnCameraAutoSwipeEnded),
        FD_CENSUS_KEY(SignalOnCameraAutoSwipeStarted),
        FD_CENSUS_KEY(OnCameraAutoZoomedSignal),
        FD_CENSUS_KEY(SignalOnCameraAutoZoomEnded),
        FD_CENSUS_KEY(GetScreenshotSignal),
        FD_CENSUS_KEY(IBuildingBuildCondition),
        FD_CENSUS_KEY(IBusinessSectorOpendCondition),
        FD_CENSUS_KEY(IPopulationAchivedCondition),
        FD_CENSUS_KEY(IUserLevelAchievedCondition),
        FD_CENSUS_KEY(IBuildBuildingsCondition),
        FD_CENSUS_KEY(IBuildBuildingByTypeCondition),
        FD_CENSUS_KEY(IProductsProducedCondition),
        FD_CENSUS_KEY(IProductsTotalProducedCondition),
        FD_CENSUS_KEY(IUniqueProductsAmountProducedCondition),
        FD_CENSUS_KEY(ICollectCoinsFormCommercialBuildingsCondition),
        FD_CENSUS_KEY(IResearchCondition),
        FD_CENSUS_KEY(IAmountFriendsCondition),
        FD_CENSUS_KEY(IInviteFriendsCondition),
        FD_CENSUS_KEY(IAuctionSalesCondition),
        FD_CENSUS_KEY(IAuctionPurchaseCondition),
        FD_CENSUS_KEY(IAuctionSpendCoinsCondition),
        FD_CENSUS_KEY(IAuctionGetCoinsCondition),
        FD_CENSUS_KEY(IPopulationSatisfactionCondition),
        FD_CENSUS_KEY(IUnlockSectorForConstruction),
        FD_CENSUS_KEY(IQuestsCompletedCondition),
        FD_CENSUS_KEY(IBuildingUnlockedCondition),
        FD_CENSUS_KEY(IGoldGainedCondition),
        FD_CENSUS_KEY(IPremiumGoldGainedCondition),
        FD_CENSUS_KEY(ICityRenamedCondition),
        FD_CENSUS_KEY(IRepairBuildingCondition),
        FD_CENSUS_KEY(ICollectTaxesCondition),
        FD_CENSUS_KEY(ICertainQuestDoneCondition),
        FD_CENSUS_KEY(ILoginSocialNetworkCondition),
        FD_CENSUS_KEY(IUpgradePowerStationCondition),
        FD_CENSUS_KEY(IUnknownCondition),
        FD_CENSUS_KEY(IConnectBuildingToRoadCondition),
        FD_CENSUS_KEY(IBazaarPurchaseLootBoxCondition),
        FD_CENSUS_KEY(IBazaarPurchaseProductCondition),
        FD_CENSUS_KEY(IBazaarSpendGoldBarCondition),
        FD_CENSUS_KEY(IFoodSupplyFillBarCondition),
        FD_CENSUS_KEY(IFoodSupplyCookMealsCondition),
        FD_CENSUS_KEY(IFoodSupplyFillingBarCondition),
        FD_CENSUS_KEY(IBuildingConstructByIdCondition),
        FD_CENSUS_KEY(IQuestCompletedByIdCondition),
        FD_CENSUS_KEY(IConstructAdornmentByIdCondition),
        FD_CENSUS_KEY(IConstructAdornmentByTypeCondition),
        FD_CENSUS_KEY(IBuyMapObjectByTypeCondition),
        FD_CENSUS_KEY(IBuyMapObjectByIdCondition),
        FD_CENSUS_KEY(IHaveAdornmentByTypeCondition),
        FD_CENSUS_KEY(IHaveAdornmentByIdCondition),
        FD_CENSUS_KEY(IBuildingHaveByIdCondition),
        FD_CENSUS_KEY(IHaveResourcesCondition),
        FD_CENSUS_KEY(ICatchOrbCondition),
        FD_CENSUS_KEY(IBuildingConstructByTypeCondition),
        FD_CENSUS_KEY(IMergedByTypeCondition),
        FD_CENSUS_KEY(IMergedByIdCondition),
        FD_CENSUS_KEY(IDiscoverBuildingByIdLevelCondition),
        FD_CENSUS_KEY(IDiscoveryByIdCondition),
        FD_CENSUS_KEY(IDiscoveryByTypeCondition),
        FD_CENSUS_KEY(IBuildingHaveByTypeCondition),
        FD_CENSUS_KEY(IAddRequirementToPlatformCondition),
        FD_CENSUS_KEY(IConstructBuildingWithSubCategoryCondition),
        FD_CENSUS_KEY(ISpendCurrencyCondition),
        FD_CENSUS_KEY(IObtainSpecificCurrencyCondition),
        FD_CENSUS_KEY(IBuildingHaveWithSubCategoryCondition),
        FD_CENSUS_KEY(IDateTimeCondition),
        FD_CENSUS_KEY(ICompleteOrdersCondition),
        FD_CENSUS_KEY(IGeneratorClickTimesCondition),
        FD_CENSUS_KEY(IGeneratorSpawnAmountCondition),
        FD_CENSUS_KEY(ICollectDebrisTimesCondition),
        FD_CENSUS_KEY(IUseCoffeeTimesCondition),
        FD_CENSUS_KEY(IUpgradeWarehouseTimesCondition),
        FD_CENSUS_KEY(IObtainSourceCondition),
        FD_CENSUS_KEY(ISpendProductCondition),
        FD_CENSUS_KEY(IObtainProductFromSourceCondition),
        FD_CENSUS_KEY(IRemoveAllHutsCondition),
        FD_CENSUS_KEY(IOnClickCharacterCondition),
        FD_CENSUS_KEY(ICompleteTutorialCondition),
        FD_CENSUS_KEY(IFindCharacterCondition),
        FD_CENSUS_KEY(IClickOnRocksCondition),
        FD_CENSUS_KEY(IRocksSpawnAmountCondition),
        FD_CENSUS_KEY(IClearRocksCondition),
        FD_CENSUS_KEY(IUnlockCloudCondition),
        FD_CENSUS_KEY(ISpendEnergyCondition),
        FD_CENSUS_KEY(IHaveEnergyCondition),
        FD_CENSUS_KEY(IAmountUnlockCloudsCondition),
        FD_CENSUS_KEY(IReachEnergyCapacityCondition),
        FD_CENSUS_KEY(IHaveAnyProductWarehouseCondition),
        FD_CENSUS_KEY(IDragLockedAreaRequirementsCondition),
        FD_CENSUS_KEY(IReachValueDepositsPointConditions),
        FD_CENSUS_KEY(IDragRuinRequirementsCondition),
        FD_CENSUS_KEY(ICompletelyRepairRuinsCondition),
        FD_CENSUS_KEY(IMergeBuildingBySubcategoryCondition),
        FD_CENSUS_KEY(IPlayNDaysCondition),
        FD_CENSUS_KEY(IOpenChestCondition),
        FD_CENSUS_KEY(IConsumeWorkerCondition),
        FD_CENSUS_KEY(IReachLevelMaxByCategoryCondition),
        FD_CENSUS_KEY(ICompleteSeaportOrderCondition),
        FD_CENSUS_KEY(ICollectBuildingRewardCondition),
        FD_CENSUS_KEY(IUpgradeBuildingByTypeCondition),
        FD_CENSUS_KEY(ICompleteQuestByTypeCondition),
        FD_CENSUS_KEY(ICompletePlatformCondition),
        FD_CENSUS_KEY(IFinishStartQuestAnimationCondition),
        FD_CENSUS_KEY(ICompleteOrderDeskOrdersCondition),
        FD_CENSUS_KEY(ICompleteOrderByDeskTypeCondition),
        FD_CENSUS_KEY(IConditionTaskRouter),
        FD_CENSUS_KEY(IOpenBuildingsShopLink),
        FD_CENSUS_KEY(IPlayerProfile),
        FD_CENSUS_KEY(IPlayerResources),
        FD_CENSUS_KEY(IUserLevelsData),
        FD_CENSUS_KEY(ISwapData),
        FD_CENSUS_KEY(ICliffsData),
        FD_CENSUS_KEY(IOrderDeskData),
        FD_CENSUS_KEY(UserLevelUpSignal),
        FD_CENSUS_KEY(SignalOnUserInvited),
        FD_CENSUS_KEY(SignalOnQueltGemsDropped),
        FD_CENSUS_KEY(IServerCommunicator),
        FD_CENSUS_KEY(IServerRequest),
        FD_CENSUS_KEY(IStringSerializer),
        FD_CENSUS_KEY(ServerTimeTickSignal),
        FD_CENSUS_KEY(SignalOnUserBusinessSectorsUpdate),
        FD_CENSUS_KEY(SignalOnSectorUpdate),
        FD_CENSUS_KEY(IBusinessSector),
        FD_CENSUS_KEY(IQueltAnalytics),
        FD_CENSUS_KEY(IAnalyticsManager),
        FD_CENSUS_KEY(IAppsFlyerAnalyticsService),
        FD_CENSUS_KEY(SignalOnActionWithCurrency),
        FD_CENSUS_KEY(SignalOnAchievementCompleted),
        FD_CENSUS_KEY(SignalOnSkipProduction),
        FD_CENSUS_KEY(SignalOnSkipBuilding),
        FD_CENSUS_KEY(SignalOnFirstPay),
        FD_CENSUS_KEY(SignalOnInviteSentAction),
        FD_CENSUS_KEY(SignalOnBuyMissingProductsAction),
        FD_CENSUS_KEY(SignalOnUIAction),
        FD_CENSUS_KEY(SignalOnTaxesCollection),
        FD_CENSUS_KEY(SignalOnRequestSendAction),
        FD_CENSUS_KEY(SignalOnRequestReceivedAction),
        FD_CENSUS_KEY(SignalOnUnlockSectorAction),
        FD_CENSUS_KEY(SignalOnSocialConnectAction),
        FD_CENSUS_KEY(SignalOnRepairBuildingAction),
        FD_CENSUS_KEY(SignalOnDailyBonusCollected),
        FD_CENSUS_KEY(SignalOnCityNameChanged),
        FD_CENSUS_KEY(SignalOnSettingsLanguageChanged),
        FD_CENSUS_KEY(ILocalNotificationService),
        FD_CENSUS_KEY(SignalDragObject),
        FD_CENSUS_KEY(SignalMoveDragObject),
        FD_CENSUS_KEY(SignalMoveObjectEnd),
        FD_CENSUS_KEY(MapObjectMovedSignal),
        FD_CENSUS_KEY(SignalOnMapObjectMoved),
        FD_CENSUS_KEY(SignalOnBeginTouch),
        FD_CENSUS_KEY(SignalOnTouchGround),
        FD_CENSUS_KEY(SignalOnSwipe),
        FD_CENSUS_KEY(SignalOnTouchNotSwipeEnd),
        FD_CENSUS_KEY(SignalOnSwipeEnd),
        FD_CENSUS_KEY(SignalOnPinch),
        FD_CENSUS_KEY(SignalOnPinchEnd),
        FD_CENSUS_KEY(BuildingDragBegin),
        FD_CENSUS_KEY(SignalDragRuinRequirement),
        FD_CENSUS_KEY(SignalMapObjectViewTouchDown),
        FD_CENSUS_KEY(SignalMapObjectViewDrag),
        FD_CENSUS_KEY(SignalOnLongTapMapObjectView),
        FD_CENSUS_KEY(SignalOnMapObjectViewTap),
        FD_CENSUS_KEY(SignalOnMapObjectViewHold),
        FD_CENSUS_KEY(SignalOnLockedSubSectorTap),
        FD_CENSUS_KEY(SignalOnNonPlayableBuildTap),
        FD_CENSUS_KEY(SignalOnInputEnable),
        FD_CENSUS_KEY(SignalOnGroundTap),
        FD_CENSUS_KEY(SignalOnTerrainTap),
        FD_CENSUS_KEY(SignalOnUiTap),
        FD_CENSUS_KEY(SignalSimulateLongTap),
        FD_CENSUS_KEY(SignalOnReleaseTouch),
        FD_CENSUS_KEY(SignalOnAfterReleaseTouch),
        FD_CENSUS_KEY(SignalOnManualZoom),
        FD_CENSUS_KEY(SignalOnManualSwipe),
        FD_CENSUS_KEY(SignalOnMapMovedUnderTouch),
        FD_CENSUS_KEY(SignalOnPlatformDropped),
        FD_CENSUS_KEY(SignalOnMapObjectViewDebugTap),
        FD_CENSUS_KEY(IObjectPullWithLevel),
        FD_CENSUS_KEY(IPlayerExperience),
        FD_CENSUS_KEY(IProductsData),
        FD_CENSUS_KEY(IProductForUpgrade),
        FD_CENSUS_KEY(StartEntertainmentProductionSignal),
        FD_CENSUS_KEY(EndEntertainmentProductionSignal),
        FD_CENSUS_KEY(ProductReadySignal),
        FD_CENSUS_KEY(ApplyFilterToReadyProducts),
        FD_CENSUS_KEY(StartProductionSignal),
        FD_CENSUS_KEY(RemoveProductSlotSignal),
        FD_CENSUS_KEY(CollectProductAboveBuildingStartSignal),
        FD_CENSUS_KEY(CollectProductAboveBuildingCompleteSignal),
        FD_CENSUS_KEY(SignalOnProductsStateChanged),
        FD_CENSUS_KEY(IIapService),
        FD_CENSUS_KEY(IAdsService),
        FD_CENSUS_KEY(IProductService),
        FD_CENSUS_KEY(ISocialNetworkService),
        FD_CENSUS_KEY(IBuildingService),
        FD_CENSUS_KEY(ITimerService),
        FD_CENSUS_KEY(IMergeService),
        FD_CENSUS_KEY(IDragAndDropService),
        FD_CENSUS_KEY(IDepositService),
        FD_CENSUS_KEY(ICameraRendererManager),
        FD_CENSUS_KEY(IFlyingObjectExecutor),
        FD_CENSUS_KEY(ICitySectorService),
        FD_CENSUS_KEY(ICityStatusEffectService),
        FD_CENSUS_KEY(IMapObjectPlacementService),
        FD_CENSUS_KEY(IContinuousLocationRetriever),
        FD_CENSUS_KEY(IBazaarService),
        FD_CENSUS_KEY(IEditModeService),
        FD_CENSUS_KEY(IBuildingShopService),
        FD_CENSUS_KEY(IGeneratorBoosterService),
        FD_CENSUS_KEY(IRewardService),
        FD_CENSUS_KEY(IPromptService),
        FD_CENSUS_KEY(IEnergyService),
        FD_CENSUS_KEY(ISeaportService),
        FD_CENSUS_KEY(IOrderDeskService),
        FD_CENSUS_KEY(IRandomRewardService),
        FD_CENSUS_KEY(IWorkersService),
        FD_CENSUS_KEY(ICityTaxesService),
        FD_CENSUS_KEY(IServicesBuildingsService),
        FD_CENSUS_KEY(IDarkModeService),
        FD_CENSUS_KEY(IHouseUpgradeService),
        FD_CENSUS_KEY(ITimer),
        FD_CENSUS_KEY(OffersValidationController),
        FD_CENSUS_KEY(IIconProvider),
        FD_CENSUS_KEY(HintService),
        FD_CENSUS_KEY(RockService),
        FD_CENSUS_KEY(CloudsService),
        FD_CENSUS_KEY(ICameraView),
        FD_CENSUS_KEY(BlockService),
        FD_CENSUS_KEY(GridBlockerService),
        FD_CENSUS_KEY(AttentionService),
        FD_CENSUS_KEY(DiscoveryService),
        FD_CENSUS_KEY(IFlyingObjectListService),
        FD_CENSUS_KEY(IPromptController),
        FD_CENSUS_KEY(SignalOffersUpdated),
        FD_CENSUS_KEY(SignalOnProductTexturesLoadEnd),
        FD_CENSUS_KEY(SignalOnBuildingRepaired),
        FD_CENSUS_KEY(DisableOffersButtonSignal),
        FD_CENSUS_KEY(SignalLoadingSpinner),
        FD_CENSUS_KEY(SignalOnChangeSemiTransparency),
        FD_CENSUS_KEY(PurchaseOfferFinishedSignal),
        FD_CENSUS_KEY(SignalOnBuildOrMoveAgroField),
        FD_CENSUS_KEY(SignalTryToContinueMerge),
        FD_CENSUS_KEY(SignalMergeCompleted),
        FD_CENSUS_KEY(SignalMergeStarted),
        FD_CENSUS_KEY(SignalMergeFinished),
        FD_CENSUS_KEY(SignalEnableGrid),
        FD_CENSUS_KEY(SignalDisableGrid),
        FD_CENSUS_KEY(SignalReceiveFullSeedCapacityTime),
        FD_CENSUS_KEY(SignalSetActiveConstructConfirmUI),
        FD_CENSUS_KEY(SignalOnMergePerform),
        FD_CENSUS_KEY(SignalMergeEnded),
        FD_CENSUS_KEY(SignalMergeStartedReturnMapObj),
        FD_CENSUS_KEY(SignalOnMergeCancel),
        FD_CENSUS_KEY(SignalOnSpawnOrbs),
        FD_CENSUS_KEY(SignalOnRotateBuilding),
        FD_CENSUS_KEY(SignalGeneratorReadyToCollect),
        FD_CENSUS_KEY(SignalGeneratorUpdateCost),
        FD_CENSUS_KEY(SignalOnSplitObject),
        FD_CENSUS_KEY(SignalOnClaimReward),
        FD_CENSUS_KEY(SignalClaimReward),
        FD_CENSUS_KEY(SignalOnHideAttention),
        FD_CENSUS_KEY(SignalDeselectRuinBehaviour),
        FD_CENSUS_KEY(SignalOnFillRuinRequirements),
        FD_CENSUS_KEY(SignalSeaportRepaired),
        FD_CENSUS_KEY(SignalSendShipOrder),
        FD_CENSUS_KEY(SignalSendOrder),
        FD_CENSUS_KEY(SignalSkipOrder),
        FD_CENSUS_KEY(SignalSkipShipOrder),
        FD_CENSUS_KEY(SignalOrderCompleted),
        FD_CENSUS_KEY(SignalAttentionButtonClearActive),
        FD_CENSUS_KEY(SignalInitializeDwellingView),
        FD_CENSUS_KEY(SignalAddRequirementToPlatform),
        FD_CENSUS_KEY(SignalOrderTriggered),
        FD_CENSUS_KEY(SignalAnyOrderReady),
        FD_CENSUS_KEY(SignalUpdateOrderDeskHudButton),
        FD_CENSUS_KEY(SignalDisplayOrderFirst),
        FD_CENSUS_KEY(SignalOrderTimerFinished),
        FD_CENSUS_KEY(SignalTheEventDataIsLoaded),
        FD_CENSUS_KEY(SignalOpenUpgradeWindowEventBuilding),
        FD_CENSUS_KEY(SignalCheckUnclaimedStageRewards),
        FD_CENSUS_KEY(SignalEnableEventButton),
        FD_CENSUS_KEY(SignalOpenTheEventPanel),
        FD_CENSUS_KEY(SignalClickOnTheEventBuildingWhenCannotUpgrade),
        FD_CENSUS_KEY(SignalSetEventTimerOnHud),
        FD_CENSUS_KEY(SignalDisableAttentionViewOnEventBuilding),
        FD_CENSUS_KEY(SignalOnMapObjectViewRemoved),
        FD_CENSUS_KEY(SignalCloudRemoved),
        FD_CENSUS_KEY(SignalMapObjectTypeDiscovered),
        FD_CENSUS_KEY(SignalMapObjectLevelDiscovered),
        FD_CENSUS_KEY(ScheduleAfterFlyingObjectSignal),
        FD_CENSUS_KEY(SignalOnEffectEndedProcessed),
        FD_CENSUS_KEY(SignalLocationLocked),
        FD_CENSUS_KEY(SignalLocationUnlocked),
        FD_CENSUS_KEY(OnShipNotificationClickedSignal),
        FD_CENSUS_KEY(SignalOnShowMergePrompt),
        FD_CENSUS_KEY(BazaarBuyProductSignal),
        FD_CENSUS_KEY(BazaarBuyLootBoxSignal),
        FD_CENSUS_KEY(SignalCloseBuildingConfirmPanel),
        FD_CENSUS_KEY(SignalCancelFlyingRewardAnimation),
        FD_CENSUS_KEY(SignalAddFlyingObject),
        FD_CENSUS_KEY(SignalEnableUiPieces),
        FD_CENSUS_KEY(SignalUpdateUiPieces),
        FD_CENSUS_KEY(SignalChangeMarketplaceCategory),
        FD_CENSUS_KEY(SignalUseCoffee),
        FD_CENSUS_KEY(SignalShowUIPiece),
        FD_CENSUS_KEY(DarkModeStateChangedSignal),
        FD_CENSUS_KEY(DarkModeRegionAddedSignal),
        FD_CENSUS_KEY(DarkModeRegionRemovedSignal),
        FD_CENSUS_KEY(DarkModeViewAddedSignal),
        FD_CENSUS_KEY(DarkModeViewRemovedSignal),
        FD_CENSUS_KEY(SignalDeactivateSplitService),
        FD_CENSUS_KEY(IBuildingSitesContainer),
        FD_CENSUS_KEY(IRewardBoxesContainer),
        FD_CENSUS_KEY(FBLoggedInSignal),
        FD_CENSUS_KEY(OnFriendInvitedSignal),
        FD_CENSUS_KEY(OnFriendsUpdatedSignal),
        FD_CENSUS_KEY(SocialNetworkLogout),
        FD_CENSUS_KEY(IGroundBlock),
        FD_CENSUS_KEY(ILockedSector),
        FD_CENSUS_KEY(IDebrisBuilding),
        FD_CENSUS_KEY(IFloraBuilding),
        FD_CENSUS_KEY(IGemBuilding),
        FD_CENSUS_KEY(IRockBuilding),
        FD_CENSUS_KEY(ICastleBuilding),
        FD_CENSUS_KEY(INonPlayableBuilding),
        FD_CENSUS_KEY(IHighwayRoad),
        FD_CENSUS_KEY(IWarehouseMapObject),
        FD_CENSUS_KEY(IEventBuilding),
        FD_CENSUS_KEY(IEventBuildingReward),
        FD_CENSUS_KEY(ISeaportBuilding),
        FD_CENSUS_KEY(IFactoryObject),
        FD_CENSUS_KEY(IAnimalBuilding),
        FD_CENSUS_KEY(IProduceSlot),
        FD_CENSUS_KEY(ISlotPack),
        FD_CENSUS_KEY(IProducingItemData),
        FD_CENSUS_KEY(ICropBuilding),
        FD_CENSUS_KEY(IMineObject),
        FD_CENSUS_KEY(IFoodSupplyBuilding),
        FD_CENSUS_KEY(ITradingMarketBuilding),
        FD_CENSUS_KEY(ISectorArea),
        FD_CENSUS_KEY(ICharacterMapObject),
        FD_CENSUS_KEY(IRewardMapObject),
        FD_CENSUS_KEY(IGeneratorHouseMapObject),
        FD_CENSUS_VIEW(SectorGridVew),
        FD_CENSUS_VIEW(DarkOverlayGridVew),
        FD_CENSUS_KEY(QuestsService),
        FD_CENSUS_KEY(IQuestBalanceData),
        FD_CENSUS_KEY(IDailyQuestsData),
        FD_CENSUS_KEY(IWeeklyQuestsData),
        FD_CENSUS_KEY(ILevelQuestsData),
        FD_CENSUS_KEY(IQuest),
        FD_CENSUS_KEY(IUserQuestData),
        FD_CENSUS_KEY(ICondition),
        FD_CENSUS_KEY(SignalOnQuestsLoaded),
        FD_CENSUS_KEY(SignalOnQuestAchive),
        FD_CENSUS_KEY(SignalOnQuestRewardReceived),
        FD_CENSUS_KEY(SignalOnQuestCompleted),
        FD_CENSUS_KEY(SignalOnQuestStart),
        FD_CENSUS_KEY(SignalOnQuestUnlock),
        FD_CENSUS_KEY(SignalOnQuestCompletedOnServer),
        FD_CENSUS_KEY(SignalOnQuestFailed),
        FD_CENSUS_KEY(SignalOnDailyQuestInit),
        FD_CENSUS_KEY(SignalOnQuestRewardClaimed),
        FD_CENSUS_KEY(SignalOnQuestStartAnimationEndeed),
        FD_CENSUS_KEY(IAwardAction),
        FD_CENSUS_KEY(IAwardActionDescription),
        FD_CENSUS_KEY(IExperienceAward),
        FD_CENSUS_KEY(ILevelUpAward),
        FD_CENSUS_KEY(IPremiumCurrencyAwardAction),
        FD_CENSUS_KEY(IEnergyCurrencyAwardAction),
        FD_CENSUS_KEY(ISoftCurrencyAward),
        FD_CENSUS_KEY(IGiveProductAward),
        FD_CENSUS_KEY(IBuildingAwardAction),
        FD_CENSUS_KEY(IUnlockBuildingLevelAwardAction),
        FD_CENSUS_KEY(IGiveRandomProductAward),
        FD_CENSUS_KEY(IQueltGemsAward),
        FD_CENSUS_KEY(IGoldBarAwardAction),
        FD_CENSUS_KEY(IBoosterAwardAction),
        FD_CENSUS_KEY(IBricksAwardAction),
        FD_CENSUS_KEY(IWeeklyPointsAwardAction),
        FD_CENSUS_KEY(IWorkersCurrencyAwardAction),
        FD_CENSUS_KEY(IEnergyBonusCapacityAwardAction),
        FD_CENSUS_KEY(IAchievementsData),
        FD_CENSUS_KEY(IUserAchievement),
        FD_CENSUS_KEY(IUserAchievementsData),
        FD_CENSUS_KEY(SignalOnUserAchievementsDataLoaded),
        FD_CENSUS_KEY(SignalOnUserAchievmentsInit),
        FD_CENSUS_KEY(SignalOnUserAchievementUnlocked),
        FD_CENSUS_KEY(AnalyticsAchievementUnlock),
        FD_CENSUS_KEY(SignalOnAwardTaken),
        FD_CENSUS_KEY(AchievementConditionUpdateSignal),
        FD_CENSUS_KEY(AchievementCompletedSignal),
        FD_CENSUS_KEY(UpdatePopulationSatisfactionSignal),
        FD_CENSUS_KEY(SignalOnPopulationSatisfactionStateChanged),
        FD_CENSUS_KEY(SignalOnCityPopulationUpdated),
        FD_CENSUS_KEY(ICityPopulation),
        FD_CENSUS_KEY(ISoftCurrencyBundlesModel),
        FD_CENSUS_KEY(SoftCurrencyBoughtSignal),
        FD_CENSUS_KEY(SignalOnSoftCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnHardCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnBricksCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnEnergyCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnHardCurrencyConsumed),
        FD_CENSUS_KEY(SignalOnQueltGemsStateChanged),
        FD_CENSUS_KEY(PurchaseFinishedSignal),
        FD_CENSUS_KEY(AdsWatchFinishedSignal),
        FD_CENSUS_KEY(SignalOnAvailableWorkersCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnMaxWorkersCurrencyStateChanged),
        FD_CENSUS_KEY(IFacebookController),
        FD_CENSUS_KEY(SignalOnAuthorizeSocialProfile),
        FD_CENSUS_KEY(ISocialNetworkCommunicator),
        FD_CENSUS_KEY(ILanguageData),
        FD_CENSUS_KEY(IHappinessData),
        FD_CENSUS_KEY(IGameConfigData),
        FD_CENSUS_KEY(IBuildingSlotsData),
        FD_CENSUS_KEY(GameCameraSettings),
        FD_CENSUS_KEY(IGameCameraModel),
        FD_CENSUS_KEY(SignalEnableCamera),
        FD_CENSUS_KEY(SignalDisableCamera),
        FD_CENSUS_KEY(SignalCameraSwipe),
        FD_CENSUS_KEY(ZoomCameraSignal),
        FD_CENSUS_KEY(SignalOnCameraSwiped),
        FD_CENSUS_KEY(InertiaCameraSignal),
        FD_CENSUS_KEY(SignalOnAutoSwipeCamera),
        FD_CENSUS_KEY(StartCameraAutoZoomSignal),
        FD_CENSUS_KEY(ShowPickButtonSignal),
        FD_CENSUS_KEY(HidePickButtonSignal),
        FD_CENSUS_KEY(ChangeTargetPickButtonSignal),
        FD_CENSUS_KEY(ShowUseDepositButtonSignal),
        FD_CENSUS_KEY(HideUseDepositButtonSignal),
        FD_CENSUS_KEY(ChangeTargetUseDepositButtonSignal),
        FD_CENSUS_KEY(ShowRepairSeaportPanelSignal),
        FD_CENSUS_KEY(ShowMineButtonSignal),
        FD_CENSUS_KEY(HideMineButtonSignal),
        FD_CENSUS_KEY(ChangeTargetMineButtonSignal),
        FD_CENSUS_KEY(OnDigMineSignal),
        FD_CENSUS_KEY(OnExtractRocksSignal),
        FD_CENSUS_KEY(OnDigBuildingsCountSignal),
        FD_CENSUS_KEY(ClearMineRockSignal),
        FD_CENSUS_KEY(ClearMineRockReturnObjSignal),
        FD_CENSUS_KEY(SignalHighlightDebrisNeededForLockedSector),
        FD_CENSUS_KEY(SignalLockedSectorChangedState),
        FD_CENSUS_KEY(SignalHighlightDebrisForQuest),
        FD_CENSUS_KEY(SignalOnStartLongTapMapObjectView),
        FD_CENSUS_KEY(SignalOnEndLongTapMapObjectView),
        FD_CENSUS_KEY(AppsFlyerInitializer),
        FD_CENSUS_KEY(SignalStartWaitServerMapObjectView),
        FD_CENSUS_KEY(SignalStopWaitServerMapObjectView),
        FD_CENSUS_KEY(BuyProductsActionSignal),
        FD_CENSUS_KEY(BuyResoursesActionSignal),
        FD_CENSUS_KEY(IVfxManager),
        FD_CENSUS_KEY(IMarketplaceService),
        FD_CENSUS_VIEW(CityMapView),
        FD_CENSUS_VIEW(MapObjectView),
        FD_CENSUS_VIEW(ThereIsNoVideoPanelView),
        FD_CENSUS_VIEW(CameraView),
        FD_CENSUS_VIEW(PickButtonView),
        FD_CENSUS_VIEW(UseDepositButtonView),
        FD_CENSUS_VIEW(LongTapProgressView),
        FD_CENSUS_VIEW(CloudParent),
        FD_CENSUS_KEY(IMaintenanceModel),
        FD_CENSUS_KEY(IPopupManagerExtensions),
        FD_CENSUS_KEY(IVantorPool<ReadyProductView>),
        FD_CENSUS_KEY(IVantorPool<ProduceSlotView>),
        FD_CENSUS_KEY(IVantorPool<FactoryProduceSlotView>),
        FD_CENSUS_KEY(IBuildingAttentionsController),
        FD_CENSUS_KEY(IVantorPool<BuildingStatesAttentionView>),
        FD_CENSUS_KEY(UIFilter),
        FD_CENSUS_KEY(FoodSupplyPanelContext),
        FD_CENSUS_KEY(BankContext),
        FD_CENSUS_KEY(BalancePanelModel),
        FD_CENSUS_KEY(BalancePanelContext),
        FD_CENSUS_KEY(LevelUpContext),
        FD_CENSUS_KEY(GameLoadingModel),
        FD_CENSUS_KEY(AchievementPanelContext),
        FD_CENSUS_KEY(BuildingsShopPanelContext),
        FD_CENSUS_KEY(ConstructConfirmPanelModel),
        FD_CENSUS_KEY(BuildConfirmPanelModel),
        FD_CENSUS_KEY(WarehouseUpgradeContext),
        FD_CENSUS_KEY(HudPanelModel),
        FD_CENSUS_KEY(FarmState),
        FD_CENSUS_KEY(IWorldSpaceCanvas),
        FD_CENSUS_KEY(IUIManager),
        FD_CENSUS_KEY(IFullscreenCanvas),
        FD_CENSUS_KEY(IPopupManager),
        FD_CENSUS_KEY(SignalOnShownPanel),
        FD_CENSUS_KEY(SignalOnHidePanel),
        FD_CENSUS_KEY(OnHudBottomPanelIsVisibleSignal),
        FD_CENSUS_KEY(OnHudBottomPanelWithoutPanelVisibleSignal),
        FD_CENSUS_KEY(SwitchHudPanelButtonVisibleStateSignal),
        FD_CENSUS_KEY(OnHudButtonsIsClickableSignal),
        FD_CENSUS_KEY(SignalOnRoadControlsSetVisible),
        FD_CENSUS_KEY(SignalOnClickAdornmentItem),
        FD_CENSUS_KEY(SignalOnRemoveTilesMode),
        FD_CENSUS_KEY(SignalOnShowTilesMenu),
        FD_CENSUS_KEY(BackgroundMoveSignal),
        FD_CENSUS_KEY(OnShownBuildConfirmPanelSignal),
        FD_CENSUS_KEY(OnPlayerTooltipClickSignal),
        FD_CENSUS_KEY(PlayerOpenedPanelSignal),
        FD_CENSUS_KEY(RewardPanelOpenedSignal),
        FD_CENSUS_KEY(SignalDisableStandardUICanvas),
        FD_CENSUS_KEY(SignalBlockExitGamePopup),
        FD_CENSUS_KEY(SignalUnBlockExitGamePopup),
        FD_CENSUS_KEY(HideBalancePanelTooltipSignal),
        FD_CENSUS_KEY(SignalHardCurrencyUpdate),
        FD_CENSUS_KEY(SignalSoftCurrencyUpdate),
        FD_CENSUS_KEY(SignalInfoQueltGemsCurrencyUpdate),
        FD_CENSUS_KEY(SignalWarehouseProductsAmountChanged),
        FD_CENSUS_KEY(SignalOnUpdatedHappiness),
        FD_CENSUS_KEY(AddRewardItemSignal),
        FD_CENSUS_KEY(SignalQueltgemsIntro),
        FD_CENSUS_KEY(SignalPopulationUpdate),
        FD_CENSUS_KEY(SignalOnGoldCurrencyStateChanged),
        FD_CENSUS_KEY(SignalOnCurrencyStateChanged),
        FD_CENSUS_KEY(SignalGoldCurrencyUpdate),
        FD_CENSUS_KEY(SignalBrickCurrencyUpdate),
        FD_CENSUS_KEY(SignalEnergyCurrencyUpdate),
        FD_CENSUS_KEY(SignalEnergyCapacityUpdate),
        FD_CENSUS_KEY(SignalAnalyticBuildStared),
        FD_CENSUS_KEY(SignalHudIsInitialized),
        FD_CENSUS_KEY(SignalUpdateDataHappiness),
        FD_CENSUS_KEY(SignalUpdateLockedSectorHighlight),
        FD_CENSUS_KEY(SignalCompletedRepairRuin),
        FD_CENSUS_KEY(SignalRuinLevelUp),
        FD_CENSUS_KEY(SignalWorksUpdate),
        FD_CENSUS_KEY(SignalOnDwellingUpgrade),
        FD_CENSUS_KEY(SignalOnHudViewSoftCurrencyUpdated),
        FD_CENSUS_KEY(SignalOnHudViewHardCurrencyUpdated),
        FD_CENSUS_KEY(SetWindowLastSiblingSignal),
        FD_CENSUS_KEY(ShowWindowSignal),
        FD_CENSUS_KEY(HideWindowSignal),
        FD_CENSUS_KEY(WindowClosedSignal),
        FD_CENSUS_KEY(SignalEnableNewItemOnHudShopButton),
        FD_CENSUS_KEY(WindowOpenedSignal),
        FD_CENSUS_KEY(SignalOnUpdateLanguage),
        FD_CENSUS_KEY(InitFlyingPanelSignal),
        FD_CENSUS_KEY(SignalHideDialogPanel),
        FD_CENSUS_KEY(SignalDisableButtonsInBuildingMode),
        FD_CENSUS_KEY(SignalEnableFullscreenBackground),
        FD_CENSUS_KEY(SignalDisableFullscreenBackground),
        FD_CENSUS_KEY(SignalOnNeedToHideTooltip),
        FD_CENSUS_KEY(SignalOnNeedToShowTooltip),
        FD_CENSUS_KEY(SignalOnNeedToDisableTooltip),
        FD_CENSUS_KEY(SignalOnEnergyTimerTick),
        FD_CENSUS_KEY(SignalUpdateEnergyTimerVisibility),
        FD_CENSUS_KEY(SwitchBuildingAttentionsSignal),
        FD_CENSUS_KEY(InteractBuildingAttentionsSignal),
        FD_CENSUS_KEY(UpdateWorldSpaceDepth),
        FD_CENSUS_KEY(SignalOnUpgradeProductPushed),
        FD_CENSUS_KEY(SignalOnUpgradeProductPushedReturnObj),
        FD_CENSUS_KEY(StartSpentProductsAnimationSignal),
        FD_CENSUS_KEY(SignalWarehouseChangeState),
        FD_CENSUS_KEY(SignalCityOrderDeskChangeState),
        FD_CENSUS_KEY(SignalBalancePanelViewChangeState),
        FD_CENSUS_KEY(SignalUpdateBalancePanelCounters),
        FD_CENSUS_KEY(SetBalancePanelElementActiveSignal),
        FD_CENSUS_KEY(SetBalanceCounterSignal),
        FD_CENSUS_KEY(SetBalanceCounterInfoSignal),
        FD_CENSUS_KEY(ResetBalanceCountersSignal),
        FD_CENSUS_KEY(SignalOnConfirmConstructSucceed),
        FD_CENSUS_KEY(SignalOnCancelConstruct),
        FD_CENSUS_KEY(SignalSkipFocusMapObj),
        FD_CENSUS_KEY(SignalOnCancelConstractWithoutExit),
        FD_CENSUS_KEY(SignalExperienceUpdate),
        FD_CENSUS_KEY(SignalOnTimerRemoved),
        FD_CENSUS_KEY(PopupOpenedSignal),
        FD_CENSUS_KEY(PopupClosedSignal),
        FD_CENSUS_KEY(SignalRegisterUIPiece),
        FD_CENSUS_KEY(SignalOnQuestsShowedByUser),
        FD_CENSUS_KEY(HighlightHudQuestButtonSignal),
        FD_CENSUS_KEY(ShowAchievementsPanelSignal),
        FD_CENSUS_KEY(SignalShowNotEnoughtResourcesPanel),
        FD_CENSUS_KEY(SignalShowThereIsNoVideoPanel),
        FD_CENSUS_KEY(TutorialFlowSettings),
        FD_CENSUS_KEY(IHardTutorial),
        FD_CENSUS_KEY(IHintTutorial),
        FD_CENSUS_KEY(IGeneralTutorial),
        FD_CENSUS_KEY(ConditionTriggeredSignal),
        FD_CENSUS_KEY(SignalOnTriggerSystemInitialized),
        FD_CENSUS_KEY(CurrentTutorialStepFinishSignal),
        FD_CENSUS_KEY(TutorialPanelsProvider),
        FD_CENSUS_KEY(TutorialMapObjects),
        FD_CENSUS_KEY(TutorialAction),
        FD_CENSUS_KEY(HighlightPressButtonTutorialAction),
        FD_CENSUS_KEY(HighlightPressItemProductTutorialAction),
        FD_CENSUS_KEY(HighlightToggleTutorialAction),
        FD_CENSUS_KEY(HighlightBuildingInShopTutorialAction),
        FD_CENSUS_KEY(TutorialActionBuildRoad),
        FD_CENSUS_KEY(TutorialActionMoveCamera),
        FD_CENSUS_KEY(TutorialActionPlaceBuilding),
        FD_CENSUS_KEY(TutorialActionStartBuildBuilding),
        FD_CENSUS_KEY(TutorialActionWaitForPanelClose),
        FD_CENSUS_KEY(TutorialActionWaitForPopupClose),
        FD_CENSUS_KEY(TutorialActionSimpleCutscene),
        FD_CENSUS_KEY(TutorialActionMessage),
        FD_CENSUS_KEY(TutorialActionBubble),
        FD_CENSUS_KEY(TutorialActionCutscene),
        FD_CENSUS_KEY(TutorialActionShowPanel),
        FD_CENSUS_KEY(TutorialActionWaitForPopupShow),
        FD_CENSUS_KEY(TutorialActionUpgradeBuilding),
        FD_CENSUS_KEY(TutorialActionHarvestItemFromMine),
        FD_CENSUS_KEY(TutorialActionWaitForFoodSupplyGifts),
        FD_CENSUS_KEY(TutorialActionWaitForFoodSupplyLoaded),
        FD_CENSUS_KEY(StartIndustryProductionTutorialAction),
        FD_CENSUS_KEY(TutorialActionFinishFactoryOrMineProduction),
        FD_CENSUS_KEY(TutorialActionShipProductFromFactory),
        FD_CENSUS_KEY(TutorialActionVideoWatched),
        FD_CENSUS_KEY(TutorialActionWaitForClouds),
        FD_CENSUS_KEY(TutorialActionWaitForSecond),
        FD_CENSUS_KEY(TutorialActionStartHarvestCrops),
        FD_CENSUS_KEY(TutorialActionFillUpgradeProduct),
        FD_CENSUS_KEY(TutorialActionStartPlaceBuilding),
        FD_CENSUS_KEY(RepairBuildingTutorialAction),
        FD_CENSUS_KEY(TutorialActionPlantCrops),
        FD_CENSUS_KEY(StartFarmProductionTutorialAction),
        FD_CENSUS_KEY(TutorialActionCropsReadyToHarvest),
        FD_CENSUS_KEY(TutorialActionCropsHarvested),
        FD_CENSUS_KEY(TutorialActionWaitForOrderTruck),
        FD_CENSUS_KEY(TutorialActionWaitForQuestsPanelShown),
        FD_CENSUS_KEY(WaitFinishConstructionTutorialAction),
        FD_CENSUS_KEY(ClickToCollectTutorialAction),
        FD_CENSUS_KEY(TutorialActionDelayToBuildBuildingWithoutHint),
        FD_CENSUS_KEY(TutorialActionCollectProducedProducts),
        FD_CENSUS_KEY(TutorialActionCollectCityOrderReward),
        FD_CENSUS_KEY(TutorialActionSkipConstructionTime),
        FD_CENSUS_KEY(PlaceAndConstructBuildingTutorialAction),
        FD_CENSUS_KEY(ReplaceBuildingTutorialAction),
        FD_CENSUS_KEY(TutorialActionWaitForCondition),
        FD_CENSUS_KEY(CollectProductionPanelProductTutorialAction),
        FD_CENSUS_KEY(TutorialActionWaitForUpgradeHighwayWorldButton),
        FD_CENSUS_KEY(TutorialActionBuildingAttention),
        FD_CENSUS_KEY(TutorialActionWaitForLevelUp),
        FD_CENSUS_KEY(HoldDragItemTutorialAction),
        FD_CENSUS_KEY(TutorialActionClickOnMapObject),
        FD_CENSUS_KEY(TutorialActionWaitMapObject),
        FD_CENSUS_KEY(TutorialActionWaitCharactersDataLoaded),
        FD_CENSUS_KEY(HoldMapObjectTutorialAction),
        FD_CENSUS_KEY(MergeMapObjectsTutorialAction),
        FD_CENSUS_KEY(MergeFromMinishopTutorialAction),
        FD_CENSUS_KEY(HighlightPressShipTutorialAction),
        FD_CENSUS_KEY(TutorialActionActivateBooster),
        FD_CENSUS_KEY(TutorialActionWaitShowPanel),
        FD_CENSUS_KEY(RestoreIAPRequestAction),
        FD_CENSUS_KEY(WaitTimerFinishAction),
        FD_CENSUS_KEY(DragAndDropMapObjectViewTutorialAction),
        FD_CENSUS_KEY(TutorialActionRequirementAttention),
        FD_CENSUS_KEY(SignalOnFinishTutorial),
        FD_CENSUS_KEY(OnTutorialInited),
        FD_CENSUS_KEY(StartTutorialSignal),
        FD_CENSUS_KEY(SignalGeneralTutorialActionStarted),
        FD_CENSUS_KEY(SignalOnTutorialStepStarted),
        FD_CENSUS_KEY(SignalOnFastFinishButtonActivated),
        FD_CENSUS_KEY(SignalOnRewardClaimed),
        FD_CENSUS_KEY(SignalOnSkipPriceChanged),
        FD_CENSUS_KEY(SignalTutorialRoadCreate),
        FD_CENSUS_KEY(SignalTutorialRoadRemove),
        FD_CENSUS_KEY(SignalTutorialOnConfirmConstruct),
        FD_CENSUS_KEY(SignalOnTutorialStepChanged),
        FD_CENSUS_KEY(SignalTutorialHowToAnimationEnded),
        FD_CENSUS_KEY(SignalOnMapObjectChangeSelect),
        FD_CENSUS_KEY(TutorialStepCompleteSignal),
        FD_CENSUS_KEY(TutorialActionCompleteSignal),
        FD_CENSUS_KEY(SignalLaunchSoftTutorial),
        FD_CENSUS_KEY(SignalSoftTutorialCompleted),
        FD_CENSUS_KEY(SignalSoftTutorialStarted),
        FD_CENSUS_KEY(AnaliticsTutorialStepCompletedSignal),
        FD_CENSUS_KEY(SignalEnableTutorialPointerImage),
        FD_CENSUS_KEY(SignalChangeConfirmButtonTutorial),
        FD_CENSUS_KEY(SignalStateMultiSector),
        FD_CENSUS_KEY(SignalOnCutsceneStarted),
        FD_CENSUS_KEY(SignalOnCutsceneCompleted),
        FD_CENSUS_KEY(SignalOnCutsceneSkipped),
        FD_CENSUS_KEY(SignalOnSimpleCutsceneStarted),
        FD_CENSUS_KEY(SignalOnSimpleCutsceneEnded),
        FD_CENSUS_KEY(SignalOnCharacterSwitchState),
        FD_CENSUS_KEY(SignalStartSimpleCutscene),
        FD_CENSUS_KEY(SignalOnResetMergeFromMinishop),
        FD_CENSUS_VIEW(DailyQuestsTab),
        FD_CENSUS_VIEW(WeeklyQuestTab),
        FD_CENSUS_VIEW(LevelQuestsTab),
        FD_CENSUS_VIEW(HudRoadPanelView),
        FD_CENSUS_VIEW(TerrainRoadPanelView),
        FD_CENSUS_VIEW(OffersTimerGlobalView),
        FD_CENSUS_VIEW(HideBuildingsButtonView),
        FD_CENSUS_VIEW(ShipNotificationButtonView),
        FD_CENSUS_VIEW(UIMediatorContainer),
        FD_CENSUS_VIEW(MarketplaceOffersTimerGlobalView),
        FD_CENSUS_VIEW(MarketPlaceBubbleView),
    };
    // Handed out by reference to the static vector, because FindEntry returns the address of an
    // element and the test goes on using it after the scan has ended. A vector returned by value
    // would be destroyed at the end of that scan and leave the pointer dangling.
    return entries;
}

#undef FD_CENSUS_KEY
#undef FD_CENSUS_VIEW

}  // namespace fd::test::census
