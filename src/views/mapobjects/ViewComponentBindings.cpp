/*
 * Fills a context's binder with two kinds of objects for the map object views: shared ones, one
 * per context, and components, made anew for each view that asks. The components all stand behind
 * one interface, so the name given to ToName is what tells them apart when a view goes through its
 * list of ViewComponentNames. Twelve names of kAll get no binding here: AiCharacterComponent,
 * whose class is awaited, and eleven others, such as BuildingAttentionComponent and
 * ReadyProductsComponent, which another binding group of the context has to supply.
 */
#include "views/mapobjects/ViewComponentBindings.h"

#include <memory>

#include "platform/ioc/InjectionBinder.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/BlockedStateRelay.h"
#include "views/mapobjects/FootprintQuads.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/ModeMaterialLoads.h"
#include "views/mapobjects/SharedArtSprites.h"
#include "views/mapobjects/components/AnimationWorkerTweetiComponent.h"
#include "views/mapobjects/components/BlockByPathComponent.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/BuildingPlacementLockerComponent.h"
#include "views/mapobjects/components/ColorFocusComponent.h"
#include "views/mapobjects/components/ColorHighlightComponent.h"
#include "views/mapobjects/components/ConstructionComponent.h"
#include "views/mapobjects/components/DefaultLongTapComponent.h"
#include "views/mapobjects/components/DwellingObjectAnimationComponent.h"
#include "views/mapobjects/components/DwellingSemiTransparentComponent.h"
#include "views/mapobjects/components/FootprintEffectFocusComponent.h"
#include "views/mapobjects/components/HighwayObjectAnimationComponent.h"
#include "views/mapobjects/components/LockedAreaDarkComponent.h"
#include "views/mapobjects/components/LockedAreaFocusComponent.h"
#include "views/mapobjects/components/LongTapMapObjectComponent.h"
#include "views/mapobjects/components/MapObjectDarkComponent.h"
#include "views/mapobjects/components/MapObjectDrag.h"
#include "views/mapobjects/components/MapObjectDrags.h"
#include "views/mapobjects/components/MapObjectProgressBarComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "views/mapobjects/components/MapObjectsVFXComponent.h"
#include "views/mapobjects/components/MergeblePlaceIndicatorComponent.h"
#include "views/mapobjects/components/NewConstructionComponent.h"
#include "views/mapobjects/components/OpenPanelLongTapComponent.h"
#include "views/mapobjects/components/PlacementIndicatorComponents.h"
#include "views/mapobjects/components/PlatformObjectSemiTransparentComponent.h"
#include "views/mapobjects/components/ProductionComponents.h"
#include "views/mapobjects/components/RewardBuildingAnimationsComponent.h"
#include "views/mapobjects/components/RuinObjectAnimationComponent.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/components/TileMapObjectModeComponent.h"
#include "views/mapobjects/kinds/MapCharacterViews.h"

namespace fd {

// A new component's name has to agree in three places: its line here, kAll and the list of each
// view kind that wants it; it also has to leave kAwaitingClass. The names here are plain literals,
// so the compiler does not notice one that differs from the table, and a view would then ask for a
// name with nothing bound to it.
void BindViewComponents(ioc::InjectionBinder& binder) {
    // Bound as a ready object, so that all who ask share one set of names. With an instance per
    // request each set would start empty, and FirstMiss would answer true again for a name already
    // reported.
    binder.Bind<MissingViewComponents>().ToValue(std::make_shared<MissingViewComponents>());
    binder.Bind<ModeMaterialLoads>().ToSingleton();
    binder.Bind<FootprintQuads>().ToSingleton();
    // Has to be one per context: the map from picture to shown value sits in the instance, so a
    // second instance would build its own value for the same picture.
    binder.Bind<SharedArtSprites>().ToSingleton();
    binder.Bind<MapCharacterViews>().ToSingleton();
    binder.Bind<BlockedStateRelay>().ToSingleton();
    // Not to be confused with MapObjectDrag, bound below per request: this class has one object
    // for the context. BuildingPlacementLockers, MapObjectSemiTransparentComponents and
    // ConstructPlaceIndicatorComponents stand beside a component class in the same way.
    binder.Bind<MapObjectDrags>().ToSingleton();
    binder.Bind<BuildingPlacementLockers>().ToSingleton();
    binder.Bind<LongTapMapObjectComponents>().ToSingleton();
    binder.Bind<MapObjectSemiTransparentComponents>().ToSingleton();
    binder.Bind<MapBuildingViews>().ToSingleton();
    binder.Bind<ConstructPlaceIndicatorComponents>().ToSingleton();
    // From here on the bindings have no ToSingleton, as two views must not share a component.
    // Views list the bound name, which may differ from the class: MapObjectSelect answers to
    // SelectComponent. Renaming a class therefore leaves the view lists alone, while a changed
    // name has to change in them too.
    binder.Bind<IMapObjectViewComponent>().To<MapObjectSelect>().ToName("SelectComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectDrag>().ToName("DragComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectSemiTransparentComponent>().ToName(
        "ObjectSemiTransparentComponent");
    binder.Bind<IMapObjectViewComponent>().To<BuildingAnimationsComponent>().ToName(
        "BuildingAnimationsComponent");
    binder.Bind<IMapObjectViewComponent>().To<BuildingPlacementLockerComponent>().ToName(
        "BuildingPlacementLockerComponent");
    // The dwelling list asks for this name and the platform list for the next one, each in place
    // of ObjectSemiTransparentComponent, so no view kind gets two of the three.
    binder.Bind<IMapObjectViewComponent>().To<DwellingSemiTransparentComponent>().ToName(
        "DwellingSemiTransparentComponent");
    binder.Bind<IMapObjectViewComponent>().To<PlatformObjectSemiTransparentComponent>().ToName(
        "PlatformObjectSemiTransparentComponent");
    binder.Bind<IMapObjectViewComponent>().To<TileMapObjectModeComponent>().ToName(
        "TileMapObjectModeComponent");
    // Every view kind's list has this name, even the two-entry kNonPlayableView, so a change to
    // this binding reaches all of them.
    binder.Bind<IMapObjectViewComponent>().To<MapObjectStaticAnimations>().ToName(
        "StaticAnimationsComponent");
    binder.Bind<IMapObjectViewComponent>().To<BlockByPathComponent>().ToName("BlockByPathComponent");
    binder.Bind<IMapObjectViewComponent>().To<DwellingObjectAnimationComponent>().ToName(
        "DwellingObjectAnimationComponent");
    // This name, the ruin one and RewardBuildingAnimationsComponent each stand in a single list:
    // the highway road, ruin and reward views.
    binder.Bind<IMapObjectViewComponent>().To<HighwayObjectAnimationComponent>().ToName(
        "HighwayObjectAnimationComponent");
    binder.Bind<IMapObjectViewComponent>().To<RuinObjectAnimationComponent>().ToName(
        "RuinObjectAnimationComponent");
    binder.Bind<IMapObjectViewComponent>().To<RewardBuildingAnimationsComponent>().ToName(
        "RewardBuildingAnimationsComponent");
    binder.Bind<IMapObjectViewComponent>().To<ColorHighlightComponent>().ToName("ColorHighlightComponent");
    binder.Bind<IMapObjectViewComponent>().To<DefaultLongTapComponent>().ToName("DefaultLongTapComponent");
    binder.Bind<IMapObjectViewComponent>().To<OpenPanelLongTapComponent>().ToName(
        "OpenPanelLongTapComponent");
    binder.Bind<IMapObjectViewComponent>().To<HintFocusComponent>().ToName("HintFocusComponent");
    binder.Bind<IMapObjectViewComponent>().To<PickFocusComponent>().ToName("PickFocusComponent");
    binder.Bind<IMapObjectViewComponent>().To<ColorFocusComponent>().ToName("ColorFocusComponent");
    binder.Bind<IMapObjectViewComponent>().To<LockedAreaFocusComponent>().ToName("LockedAreaFocusComponent");
    binder.Bind<IMapObjectViewComponent>().To<LockedAreaDarkComponent>().ToName("LockedAreaDarkComponent");
    binder.Bind<IMapObjectViewComponent>().To<AnimationWorkerTweetiComponent>().ToName(
        "AnimationWorkerTweetiComponent");
    binder.Bind<IMapObjectViewComponent>().To<MergeblePlaceIndicatorComponent>().ToName(
        "MergeblePlaceIndicatorComponent");
    // The castle, generator, seaport, flora and non-playable lists take this one, the map
    // character and car lists take MapObjectDarkComponent; no list has both.
    binder.Bind<IMapObjectViewComponent>().To<GlobalMapObjectDarkComponent>().ToName(
        "GlobalMapObjectDarkComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectDarkComponent>().ToName("MapObjectDarkComponent");
    binder.Bind<IMapObjectViewComponent>().To<SplitterComponent>().ToName("SplitterComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectProgressBarComponent>().ToName("ProgressBarComponent");
    binder.Bind<IMapObjectViewComponent>().To<MapObjectsVFXComponent>().ToName("VFXComponent");
    // The spelling of the name is part of the key: kAll and the view lists spell it the same way,
    // and a change here alone would leave those views without the component. The dwelling list
    // asks for NewConstructionComponent instead.
    binder.Bind<IMapObjectViewComponent>().To<ConstructionComponent>().ToName("ConstractAnimationsComponent");
    binder.Bind<IMapObjectViewComponent>().To<NewConstructionComponent>().ToName("NewConstructionComponent");
    // Reaches the production views through AppendNames, which puts three names after the 14 of
    // kMapObjectView to make 17; this and the next binding serve two of those three.
    binder.Bind<IMapObjectViewComponent>().To<ProductionBuildingAnimationComponent>().ToName(
        "ProductionBuildingAnimationComponent");
    binder.Bind<IMapObjectViewComponent>().To<ProductionInProgressComponent>().ToName(
        "ProductionInProgressComponent");
    binder.Bind<IMapObjectViewComponent>().To<ConstructPlaceIndicatorComponent>().ToName(
        "ConstructPlaceIndicatorComponent");
    binder.Bind<IMapObjectViewComponent>().To<MotionArrowsComponent>().ToName("MotionArrowsComponent");
    binder.Bind<IMapObjectViewComponent>().To<MergeInProgressViewComponent>().ToName(
        "MergeInProgressViewComponent");
}

}  // namespace fd
