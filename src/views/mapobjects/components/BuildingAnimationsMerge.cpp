// The merge cues of BuildingAnimationsComponent: the twins' lifts, the preview of the merged
// building on the target, and the landings that end a merge round.

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IConstructionController.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/IMergeable.h"
#include "contracts/city/mapobjects/MergeSignals.h"
#include "contracts/city/merge/IMergeService.h"
#include "contracts/city/merge/IMergeStateInfo.h"
#include "contracts/citylife/effects/IVfxManager.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/components/MapObjectSelect.h"
#include "views/mapobjects/components/MapObjectStaticAnimations.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectintTypes.h"
#include "vocabulary/Vector2F.h"

namespace fd {

namespace {

// A null view and a view without the static animations component are both passed over, so the
// preview code can call this for either building without testing first.
void SwitchStaticAnimations(MapObjectView* view, bool on) {
    if (view == nullptr) {
        return;
    }
    if (auto* statics = view->GetViewComponent<MapObjectStaticAnimations>()) {
        statics->SwitchAnimationsRenders(on);
    }
}

}  // namespace

// Repeated calls with the same value do nothing, which keeps one component from being connected
// twice and so reacting twice to one signal. A signal may be absent from the services; the others
// are still connected. Removing drops the whole set at once.
void BuildingAnimationsComponent::AddMergeListeners(bool add) {
    if (add == m_mergeListenersAdded) {
        return;
    }
    m_mergeListenersAdded = add;
    if (!add) {
        m_mergeListeners.DisconnectAll();
        return;
    }
    if (jServices->jSignalMergeBuilding != nullptr) {
        m_mergeListeners += jServices->jSignalMergeBuilding->AddListener(
            this, &BuildingAnimationsComponent::OnMergeStateChanged);
    }
    if (jServices->jSignalMergeEnded != nullptr) {
        m_mergeListeners +=
            jServices->jSignalMergeEnded->AddListener(this, &BuildingAnimationsComponent::OnMergeEnded);
    }
    if (jServices->jSignalOnMergePerform != nullptr) {
        m_mergeListeners +=
            jServices->jSignalOnMergePerform->AddListener(this, &BuildingAnimationsComponent::OnMergePerform);
    }
}

// Prepares this view for a round in which `dragged` is the building being moved; the dragged view
// itself takes no part. The view nearest to the dragged one is recorded in the merge state, and
// only that view lifts here or leaves a request to lift later. Without an active merge service the
// state is still cleared, but nothing lifts.
void BuildingAnimationsComponent::OnMergeStarted(MapObjectView* dragged,
                                                 const std::vector<MapObjectView*>& others) {
    MapObjectView* view = Target();
    if (view == nullptr || dragged == view) {
        return;
    }
    // Forgetting the last answer makes the first positive merge signal of the round count as a
    // change in OnMergeStateChanged.
    m_oldCanMerge = false;
    IMergeStateInfo* state = StateInfo();
    if (state != nullptr) {
        state->Clear();
    }
    if (!MergeServiceActive()) {
        return;
    }
    // The search runs only while the state names no closest view. Distances are straight lines
    // between grid cells: from (2, 3) to (5, 7) gives dx 3, dy 4 and a distance of 5.
    if (state != nullptr && state->GetClosestMergeable() == nullptr && dragged != nullptr) {
        MapObjectView* closest = nullptr;
        float best = 0.0f;
        const engine::Vector2Int from = dragged->GridPosition();
        for (MapObjectView* other : others) {
            if (other == nullptr) {
                continue;
            }
            const float dx = static_cast<float>(other->GridPosition().x - from.x);
            const float dy = static_cast<float>(other->GridPosition().y - from.y);
            const float distance = std::sqrt(dx * dx + dy * dy);
            // The null test admits the first candidate whatever its distance, since `best` starts
            // at 0 and nothing could be less. The strict comparison keeps the earlier view on a
            // tie. Without a candidate, null is recorded as the closest.
            if (closest == nullptr || distance < best) {
                closest = other;
                best = distance;
            }
        }
        state->SetClosestMergeable(closest);
    }
    // Set also for views that are not the closest, and before any lift: MergeStateReaction and
    // OnMergePerform ignore a view without this flag, so a farther twin could not become the
    // target later in the round.
    m_didLiftAsMergeble = true;
    if (state != nullptr && state->IsClosestMergeable(view) && MergeServiceActive()) {
        // A lift starts only from the default status. In any other status the request is kept in a
        // flag, which LiftMergeable clears once it runs.
        if (m_status == BuildingStatus::Default) {
            LiftMergeable();
        } else {
            Log("Can not Lift when not in default state!");
            m_scheduledLiftMergebleOnLand = true;
        }
    }
}

// Raises the view as a possible merge partner, both at the start of a round and when it stops
// being the target. Only the closest view gets height: if kYLyftOffsetMin() were 0.4, it would
// pass 0.2 and 0.1 to Lift, and any other view 0 and 0.
void BuildingAnimationsComponent::LiftMergeable() {
    // Read before the status is set, because the duration depends on where the lift starts: a view
    // already lifting as mergeable is put in place with duration 0, others take the full tween
    // time.
    const BuildingStatus previous = m_status;
    Log("Lift Mergeable From [" + ToString(previous) + "]");
    m_scheduledLiftMergebleOnLand = false;
    Status(BuildingStatus::LiftingAsMergeable);
    DidLiftAsMergeble(true);
    const IMergeStateInfo* state = StateInfo();
    const float c = state != nullptr && state->IsClosestMergeable(Target()) ? 1.0f : 0.0f;
    const float duration = previous == BuildingStatus::LiftingAsMergeable ? 0.0f : kTweenDuration();
    Lift(duration, c * 0.5f * kYLyftOffsetMin(), c * 0.25f * kYLyftOffsetMin(), kAlphaMax(), kAlphaMin(),
         false, nullptr);
}

// Raises the view as the building to merge into, with half the alpha values of LiftMergeable. A
// call while it is already lifting as target returns at once and drops the new callback without
// calling it, so the first lift's callback is the one that counts.
void BuildingAnimationsComponent::LiftTarget(std::function<void()> onFinishedLifting) {
    if (m_status == BuildingStatus::LiftingAsTarget) {
        return;
    }
    const BuildingStatus previous = m_status;
    Status(BuildingStatus::LiftingAsTarget);
    Log("Lift Target From [" + ToString(previous) + "]");
    Lift(kTweenDuration(), kYLiftHeightMax(), kYLyftOffsetMin(), 0.5f * kAlphaMax(), 0.5f * kAlphaMin(),
         false, std::move(onFinishedLifting));
}

// Runs when the target lift ends and looks for the building to preview with: first a selected one
// already on the map, then the one held by the construction controller. If neither is found, the
// view stays lifted without a preview.
void BuildingAnimationsComponent::OnFinishedLiftingUpAsPreview() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    MapObjectView* dragged = GetSelectedMapObjectView();
    if (dragged == nullptr && jServices->jConstructionController != nullptr) {
        dragged = jServices->jConstructionController->SelectedObjectView();
    }
    if (dragged != nullptr) {
        ShowMergePreview(dragged, view);
    }
}

// Searches only objects of this view's own sector and type, so a selected building of another type
// is not found. The first selected one wins; null means no model, no game manager, no list or no
// selection.
MapObjectView* BuildingAnimationsComponent::GetSelectedMapObjectView() const {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (model == nullptr || jServices->jGameManager == nullptr) {
        return nullptr;
    }
    const auto* list = jServices->jGameManager->FindAllMapObjectsOnMapByType(
        static_cast<BusinessSectorsTypes>(model->SectorId().Value()), model->ObjectTypeID().Value());
    if (list == nullptr) {
        return nullptr;
    }
    // A selected object has its view: the others are not given one to ask.
    for (const std::shared_ptr<IMapObject>& each : *list) {
        MapObjectView* other = jServices->jGameManager->GetShownMapObjectView(each);
        const MapObjectSelect* select = other != nullptr ? other->SelectComponent() : nullptr;
        if (select != nullptr && select->IsSelected()) {
            return other;
        }
    }
    return nullptr;
}

// Keeps one target at a time among the twins, though each hears the signal for every building. Say
// A gets true and lifts as target. When B then gets true, A clears its flag and falls back to the
// mergeable lift, while B becomes the target. A later false for B lowers B alone, because A's flag
// is already clear.
void BuildingAnimationsComponent::OnMergeStateChanged(std::shared_ptr<IMapObject> mapObject, bool canMerge) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        return;
    }
    const std::shared_ptr<IMapObject> own = view->MapObjectModel();
    if (mapObject == own) {
        // Repeated signals with the same answer are ignored here, so a drag that stays over the
        // target does not restart its lift.
        if (canMerge != m_oldCanMerge) {
            m_oldCanMerge = canMerge;
            MergeStateReaction(canMerge);
        }
        return;
    }
    if (canMerge) {
        m_oldCanMerge = false;
        // A view that is not lifted has nothing to take back. One already lifting as mergeable is
        // lifted again with duration 0, which leaves it at that height.
        if (m_status == BuildingStatus::LiftingAsMergeable || m_status == BuildingStatus::LiftingAsTarget ||
            m_status == BuildingStatus::LiftingAsSelected) {
            MergeStateReaction(false);
        }
        return;
    }
    if (m_oldCanMerge) {
        m_oldCanMerge = false;
        MergeStateReaction(false);
    }
}

// Turns the view into the target or back into a mere candidate. Views that did not join the round
// are stopped by the first test, and running local animations are ended before either lift begins.
void BuildingAnimationsComponent::MergeStateReaction(bool canMerge) {
    if (!m_didLiftAsMergeble) {
        return;
    }
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    Log(std::string("OnMergeStateChanged => ") + (canMerge ? "True" : "False") + " (" +
        (model != nullptr ? std::to_string(model->InstanceIndex()) : "") + ")");
    KillLocalAnimations();
    if (canMerge) {
        if (IMergeStateInfo* state = StateInfo()) {
            // Records the pair that OnMergeEnded reads later: it performs the merge only on the
            // view whose model is stored here as the one to upgrade.
            state->Update(model, jServices->jMergeService->BuildingToRemove());
        }
        // The callback holds a bare `this` and may run after the component is gone. The weak token
        // is tested before any member is touched.
        std::weak_ptr<bool> alive = m_alive;
        LiftTarget([this, alive] {
            if (!alive.expired()) {
                OnFinishedLiftingUpAsPreview();
            }
        });
        return;
    }
    // The preview goes first, so that the building sinks back with its own sprite and not with
    // that of the next level.
    HideMergePreview();
    LiftMergeable();
    // ShowMergePreview pointed the grid at the target's model when the two footprints differed;
    // the grid is now handed back to the selected building.
    if (m_isDimensionPreviewFlipped) {
        m_isDimensionPreviewFlipped = false;
        MapObjectView* selected = GetSelectedMapObjectView();
        if (selected != nullptr && jServices->jSignalEnableGrid != nullptr) {
            jServices->jSignalEnableGrid->Dispatch(selected->MapObjectModel());
        }
    }
}

// Shows on the target how the merged building would look and hides the other building meanwhile.
// The sprite is looked up before either building's rendering is changed, so a failed lookup leaves
// both drawn as they were. HideMergePreview is the counterpart and relies on the other view and
// the flag stored here.
void BuildingAnimationsComponent::ShowMergePreview(MapObjectView* other, MapObjectView* target) {
    // The lifted building hears it too, though it becomes this preview's other view only below.
    AnnouncePreviewVisibility(true, other);
    if (m_didShowPreview || other == nullptr || target == nullptr) {
        Log(std::string("Cancelled! didShowPreview=") + (m_didShowPreview ? "True" : "False"));
        return;
    }
    const std::shared_ptr<IMapObject> targetModel = target->MapObjectModel();
    if (targetModel == nullptr || jServices->jMapObjectsData == nullptr) {
        return;
    }
    // The merged building is the target's type one level up: a level 3 target previews level 4.
    // Without such an entry no sprite is looked up, and the error names ArtId 0 and Level 4.
    const std::shared_ptr<IMapObject> next = jServices->jMapObjectsData->GetByBuildingIdAndLevel(
        targetModel->ObjectTypeID().Value(), targetModel->Level() + 1);
    engine::Vector3 offset;
    std::optional<ui::Sprite> sprite;
    if (next != nullptr) {
        sprite = GetSpriteForMapObjectId(
            MapObjectId::Make(next->ObjectTypeID().Value(), next->ArtId(), next->Level()), offset);
    }
    if (!sprite.has_value()) {
        LogError("New Sprite Is Null! [ArtId: " + std::to_string(next != nullptr ? next->ArtId() : 0) +
                 " Level: " + std::to_string(next != nullptr ? next->Level() : targetModel->Level() + 1) +
                 "]");
        return;
    }
    const std::shared_ptr<IMapObject> otherModel = other->MapObjectModel();
    Log("ShowMergePreview [" + (otherModel != nullptr ? std::to_string(otherModel->InstanceIndex()) : "") +
        "]");
    m_otherMapObjectView = other;
    // The preview stands for both buildings, so the other one must not be drawn beside it.
    if (fd::BuildingAnimationsComponent* otherAnimations = other->BuildingAnimationsComponent()) {
        otherAnimations->SetSpriteRendererEnabled(false);
    }
    SwitchStaticAnimations(other, false);
    SwitchStaticAnimations(target, false);
    // Decorations of one type can lie differently, for example 1x2 against 2x1. The grid then has
    // to follow the target's footprint, and the flag tells MergeStateReaction to switch it back.
    if (otherModel != nullptr && otherModel->MapObjectType() == MapObjectintTypes::Decoration &&
        other->GridDimensions() != target->GridDimensions()) {
        m_isDimensionPreviewFlipped = true;
        if (jServices->jSignalEnableGrid != nullptr) {
            jServices->jSignalEnableGrid->Dispatch(targetModel);
        }
    }
    SetTargetSprite(sprite, offset);
    DoPunchAnimation(*target);
    SpawnMergeVfx(target);
    // Besides guarding against a second preview, this tells OnMergePerform and OnMergeEnded that
    // the punch and the effect have already played.
    m_didShowPreview = true;
}

// Does nothing unless a preview is showing, so callers need not check. It restores the sprites and
// static animations of both buildings; the sprite offsets are left to others, since
// ResetTargetSprite is called without its offset part.
void BuildingAnimationsComponent::HideMergePreview() {
    MapObjectView* view = Target();
    if (view == nullptr || !m_didShowPreview) {
        return;
    }
    if (MapObjectView* other = m_otherMapObjectView) {
        const std::shared_ptr<IMapObject> otherModel = other->MapObjectModel();
        Log("HideMergePreview [" +
            (otherModel != nullptr ? std::to_string(otherModel->InstanceIndex()) : "") + "]");
        if (fd::BuildingAnimationsComponent* otherAnimations = other->BuildingAnimationsComponent()) {
            otherAnimations->SetSpriteRendererEnabled(true);
            otherAnimations->ResetTargetSprite(false, true);
        }
        SwitchStaticAnimations(other, true);
        SwitchStaticAnimations(view, true);
    }
    ResetTargetSprite(false, true);
    // The announcement still needs the other view, so the pointer is cleared only afterwards.
    AnnouncePreviewVisibility(false, m_otherMapObjectView);
    m_otherMapObjectView = nullptr;
    m_didShowPreview = false;
}

// Sends this view's model, not the other's, through the signals of both components, so listeners
// on either building learn which target the preview belongs to. The comparison with `this`
// prevents a double dispatch when both are the same.
void BuildingAnimationsComponent::AnnouncePreviewVisibility(bool visible, MapObjectView* other) {
    const MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    OnChangedPreviewVisibility.Dispatch(visible, model);
    if (other != nullptr) {
        if (fd::BuildingAnimationsComponent* animations = other->BuildingAnimationsComponent()) {
            if (animations != this) {
                animations->OnChangedPreviewVisibility.Dispatch(visible, model);
            }
        }
    }
}

// Gives the renderer and the shadow the same sprite. Without an offset the present one stays. The
// renderer is switched on at the end, so a building hidden by ShowMergePreview becomes visible
// again through this call.
void BuildingAnimationsComponent::SetTargetSprite(const std::optional<ui::Sprite>& sprite,
                                                  std::optional<engine::Vector3> offset) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        Log("Can not set sprite: Target is Null");
        return;
    }
    ui::SpriteRenderer* renderer = view->SpriteRenderer();
    if (renderer == nullptr) {
        Log("Can not set sprite: SpriteRenderer is Null");
        return;
    }
    // Copied before the sprite is replaced, because the log line below names both the old and the
    // new one.
    const std::string oldName = renderer->GetSprite().has_value() ? renderer->GetSprite()->name : "";
    renderer->SetSprite(sprite);
    if (offset.has_value()) {
        SetTargetSpriteOffset(*offset);
    }
    Log("SetTargetSprite to [" + (sprite.has_value() ? sprite->name : std::string()) + "] from [" + oldName +
        "]");
    if (ui::SpriteRenderer* shadow = ShadowRenderer()) {
        shadow->SetSprite(sprite);
    }
    SetSpriteRendererEnabled(true);
}

// Goes back to the sprite that belongs to the model's own type, art and level. With `setSprite`
// false the renderer keeps its sprite and only the shadow is matched to it. With `setSprite` true
// and no sprite found, the method ends without touching the offset either.
void BuildingAnimationsComponent::ResetTargetSprite(bool setOffset, bool setSprite) {
    MapObjectView* view = Target();
    if (view == nullptr) {
        Log("Can not Reset Target Sprite: Target is Null");
        return;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr) {
        Log("Can not Reset Target Sprite: MapObjectModel is Null");
        return;
    }
    engine::Vector3 offset;
    const std::optional<ui::Sprite> sprite = GetSpriteForMapObjectId(
        MapObjectId::Make(model->ObjectTypeID().Value(), model->ArtId(), model->Level()), offset);
    if (setSprite) {
        if (!sprite.has_value()) {
            Log("Can not Reset Target Sprite: Sprite is Null");
            return;
        }
        SetTargetSprite(sprite, std::nullopt);
    } else if (ui::SpriteRenderer* shadow = ShadowRenderer()) {
        if (const ui::SpriteRenderer* renderer = view->SpriteRenderer()) {
            shadow->SetSprite(renderer->GetSprite());
        }
    }
    // The lookup fills in `offset` along with the sprite, so it is used only when a sprite was
    // found.
    if (setOffset && sprite.has_value()) {
        SetTargetSpriteOffset(offset);
    }
}

// Plays a short scale punch on the target, one at a time for each component. Without a tweener a
// running punch is still ended, but no new one starts.
void BuildingAnimationsComponent::DoPunchAnimation(MapObjectView& target) {
    if (m_punchTweener.IsActive()) {
        // The member is emptied first and the kill goes through a copy, so the completion
        // callback, which also resets the member, cannot disturb the handle in use.
        tween::Tween running = m_punchTweener;
        m_punchTweener = tween::Tween();
        running.Kill(true);
    }
    if (jServices->jTweener == nullptr) {
        return;
    }
    engine::Transform& transform = target.Transform();
    // Read only after an old punch has been killed, so the new one is not measured from a scale
    // that is still being moved. With scale (2, 2, 2) and an amount of 0.1 the punch is (0.2, 0.2,
    // 0.2).
    const engine::Vector3 scale = transform.LocalScale();
    const float amount = Settings().PunchScaleAmount;
    m_punchTweener =
        jServices->jTweener->Punch([&transform] { return transform.LocalScale(); },
                                   [&transform](const engine::Vector3& s) { transform.SetLocalScale(s); },
                                   scale * amount, Settings().PunchScaleTime, 10, 1.0f);
    // The tween's functions hold a reference to the view's transform, so its life is tied to the
    // view.
    m_punchTweener.SetLink(target);
    std::weak_ptr<bool> alive = m_alive;
    m_punchTweener.OnComplete([this, alive] {
        if (!alive.expired()) {
            m_punchTweener = tween::Tween();
        }
    });
}

void BuildingAnimationsComponent::SpawnMergeVfx(MapObjectView* target) {
    if (target == nullptr || jServices->jVfxManager == nullptr) {
        return;
    }
    const engine::Vector2Int size = target->GridDimensions();
    // The effect is chosen by the longer side of the footprint: 2x3 gives "buildings/merge3", 1x1
    // gives "buildings/merge1".
    jServices->jVfxManager->Spawn("buildings/merge" + std::to_string(size.x > size.y ? size.x : size.y),
                                  GetSpriteCenter(*target));
}

// Lands the upgraded building when the merge is carried out; other views ignore the signal. Punch
// and effect play here only if no preview has played them already.
void BuildingAnimationsComponent::OnMergePerform(MapObjectView* toUpgrade, MapObjectView* /*toRemove*/) {
    MapObjectView* view = Target();
    if (view == nullptr || toUpgrade != view || !m_didLiftAsMergeble) {
        return;
    }
    const bool previewShown = m_didShowPreview;
    if (!previewShown) {
        DoPunchAnimation(*view);
        SpawnMergeVfx(view);
    }
    Land(kTweenDuration(), !previewShown);
    DidLiftAsMergeble(false);
    Log("OnMergePerform");
}

// Swaps in the upgraded view. If the old view is still landing, the landing is handed over to the
// view that replaces it, so the movement does not break off; otherwise the swap is all there is to
// do.
void BuildingAnimationsComponent::OnMergeCompletedLocal() {
    MapObjectView* view = Target();
    if (view == nullptr) {
        Log("OnMergeCompletedLocal::Cancel Target is Null");
        return;
    }
    if (m_status != BuildingStatus::Landing) {
        UpgradeView();
        return;
    }
    // Positions, kind, map and landing speed are taken before UpgradeView, because afterwards the
    // view and model may no longer stand for the building on the map.
    const engine::Vector3 viewPosition = view->Transform().Position();
    const engine::Vector3 spritePosition = SpriteLocalPosition();
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr) {
        UpgradeView();
        return;
    }
    const MapObjectintTypes kind = model->MapObjectType();
    const Vector2F mapPosition = model->MapPosition();
    ICityMap* map = MapOf(*model);
    const bool fast = m_isLastLandingFast;
    UpgradeView();
    if (map == nullptr || jServices->jGameManager == nullptr) {
        return;
    }
    const ICityMap::MapObjects* kindList = map->FindAllMapObjects(kind);
    if (kindList == nullptr) {
        return;
    }
    for (const std::shared_ptr<IMapObject>& each : *kindList) {
        // The replacement is recognised by kind and map position. The first match ends the search,
        // even if it has no animations to continue.
        if (each == nullptr || !(each->MapPosition() == mapPosition)) {
            continue;
        }
        MapObjectView* replacing = jServices->jGameManager->GetMapObjectView(each);
        fd::BuildingAnimationsComponent* animations =
            replacing != nullptr ? replacing->BuildingAnimationsComponent() : nullptr;
        if (animations != nullptr) {
            animations->IdleToLanding(viewPosition, spritePosition, fast, false, std::nullopt, std::nullopt);
        }
        return;
    }
}

// The map is upgraded before the completion signal goes out, so its listeners find the new state.
// The local shared pointer keeps the old model alive through both steps. A model that is not
// mergeable sends no signal.
void BuildingAnimationsComponent::UpgradeView() {
    MapObjectView* view = Target();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    Log("OnMergeCompleted::Upgrade Start");
    if (model != nullptr) {
        if (ICityMap* map = MapOf(*model)) {
            map->UpgradeMapObjectView(model->MapID(), false);
        }
        if (auto* mergeable = engine::CachedDynamicCast<IMergeable>(model.get());
            mergeable != nullptr && jServices->jSignalMergeCompleted != nullptr) {
            mergeable->DispatchMergeCompleted(*jServices->jSignalMergeCompleted);
        }
    }
    if (m_didLiftAsMergeble) {
        DidLiftAsMergeble(false);
    }
    HideMergePreview();
    Log("OnMergeCompleted::Upgrade End");
}

// Ends the round for this view. If the state names its model as the one to upgrade, the merge is
// performed now; otherwise the view disconnects and lands if it was lifted for the round.
void BuildingAnimationsComponent::OnMergeEnded() {
    MapObjectView* view = Target();
    IMergeStateInfo* state = StateInfo();
    const std::shared_ptr<IMapObject> model = view != nullptr ? view->MapObjectModel() : nullptr;
    if (view != nullptr && state != nullptr && state->HasObjectToMerge() && model != nullptr &&
        state->BuildingToUpgrade() == model) {
        Log("OnMergeEnded - PerformMerge with last object to merge");
        if (!m_mergeListenersAdded) {
            Log("OnMergeEnded - Trying to execute merge with no listeners!");
        }
        if (!m_didShowPreview) {
            DoPunchAnimation(*view);
            SpawnMergeVfx(view);
        }
        const std::shared_ptr<IMapObject> toUpgrade = state->BuildingToUpgrade();
        const std::shared_ptr<IMapObject> toRemove = state->BuildingToRemove();
        // Both models are held locally, so the state can be cleared before the merge runs and the
        // pair is not left there to be used again. The listeners stay connected in this branch,
        // since OnMergePerform is reached through them.
        state->Clear();
        jServices->jMergeService->TryPerformMerge(toUpgrade, toRemove);
        EndMerge();
        return;
    }
    AddMergeListeners(false);
    if (view == nullptr) {
        return;
    }
    // Only the two merge lifts are landed here. A target must also drop its preview first, or it
    // would land with the next level's sprite.
    switch (m_status) {
        case BuildingStatus::LiftingAsMergeable: EndMerge(); break;
        case BuildingStatus::LiftingAsTarget:
            HideMergePreview();
            EndMerge();
            break;
        default: Log("OnMergeEnded - status is " + ToString(m_status)); break;
    }
}

void BuildingAnimationsComponent::EndMerge() {
    Log("OnMergeEnded");
    Land(kTweenDuration(), false);
    if (m_didLiftAsMergeble) {
        DidLiftAsMergeble(false);
    }
}

// Only the component previewing with `model` reacts, because the other view is stored only while a
// preview is showing.
void BuildingAnimationsComponent::OnMergeCancel(std::shared_ptr<IMapObject> model) {
    if (m_otherMapObjectView == nullptr || model == nullptr ||
        model != m_otherMapObjectView->MapObjectModel()) {
        return;
    }
    Log("OnMergeCancel");
    HideMergePreview();
    Land(kTweenDuration(), false);
    if (m_didLiftAsMergeble) {
        DidLiftAsMergeble(false);
    }
}

// Takes back the preview when the building returns to its origin. Unlike OnMergeCancel it leaves
// the merge flag set, so the view can still become the target again in the same round.
void BuildingAnimationsComponent::OnRestartToOriginPos() {
    if (m_didShowPreview) {
        HideMergePreview();
        Land(kTweenDuration(), false);
    }
}

}  // namespace fd
