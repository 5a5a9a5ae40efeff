/*
 * Turns a decoration's direction into a sprite and a mirror flag, and sorts a tap by the state of
 * the model and the panels. InitializeView reads the direction from the model and passes it to
 * SetRotation, which also has the shadow follow. A tap runs through its cases in a fixed order,
 * construction first and the panel last, and at most one of them acts.
 */
#include "views/mapobjects/kinds/DecorationMapObjectView.h"

#include <string>
#include <typeinfo>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/SkipTimerPopupSettings.h"
#include "contracts/views/map/IHighlightController.h"
#include "core/logging/Logging.h"
#include "platform/engine/CachedCast.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/BuildingAnimationsComponent.h"
#include "views/mapobjects/kinds/KindTaps.h"

namespace fd {

void DecorationMapObjectView::Inject(ioc::Injector& in) {
    AMapBuildingView::Inject(in);
    // The highlight controller may stay null and is checked before use; the popup manager is
    // required.
    in(jPopupManager).IfBound(jHighlightController);
}

std::span<const std::string_view> DecorationMapObjectView::GetComponentsNames() const {
    return ViewComponentNames::kDecorationMapObjectView;
}

void DecorationMapObjectView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    AMapBuildingView::InitializeView(model);
    const auto* decoration = engine::CachedDynamicCast<const IDecorationMapObject>(model.get());
    if (decoration == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[DecorationMapObjectView] " + GetGameObject().Name() +
                                                " shows no decoration: its direction stays as it is.");
        return;
    }
    SetRotation(decoration->Direction());
}

void DecorationMapObjectView::SetRotation(int direction) {
    ui::SpriteRenderer* renderer = SpriteRenderer();
    if (renderer == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[DecorationMapObjectView] " + GetGameObject().Name() +
                                                " has no sprite renderer to turn.");
        return;
    }
    if (direction < 0 || direction > 3) {
        return;
    }
    const bool back = direction >= 2;
    // A single-sprite decoration keeps the front sprite it shows.
    if (back || !SingleSprite()) {
        // A single-sprite decoration given direction 2 or 3 arrives here with `_second` empty: the
        // lack is logged, and the mirroring below still takes place.
        const std::optional<ui::Sprite>& sprite = back ? _second : _first;
        if (sprite.has_value()) {
            renderer->SetSprite(sprite);
        } else {
            FD_LOG_ERROR(LoggingChannel::Debug, "[DecorationMapObjectView] " + GetGameObject().Name() +
                                                    " has no " + (back ? "back" : "front") +
                                                    " sprite for direction " + std::to_string(direction) +
                                                    ".");
        }
    }
    // Odd directions are mirrored: 3 shows the back sprite flipped, 2 the same sprite unflipped,
    // and 1 the front sprite flipped.
    renderer->SetFlipX(direction % 2 == 1);
    // The type needs its namespace here, because inside the class the plain name finds the
    // accessor called on the same line.
    if (fd::BuildingAnimationsComponent* animations = BuildingAnimationsComponent()) {
        animations->RotateShadow();
    }
}

void DecorationMapObjectView::RefreshAfterRotate() {
    if (fd::BuildingAnimationsComponent* animations = BuildingAnimationsComponent()) {
        animations->RefreshAfterRotate();
    }
}

void DecorationMapObjectView::OnBuildingTap() {
    const std::shared_ptr<IMapObject> model = MapObjectModel();
    if (model == nullptr || kinds::IsUnconfirmedConstruction(*model)) {
        return;
    }
    // A model that is not a consumer has no timer to skip or unlock and goes straight on to the
    // panel cases.
    if (auto* consumer = engine::CachedDynamicCast<IBaseConsumer>(model.get())) {
        if (consumer->IsConstructionInProgress()) {
            // While the skip popup is already up the tap is swallowed, so no second request is
            // made. The return below applies either way, so a decoration under construction does
            // not reach the panel.
            if (!jPopupManager->IsPopupActive<SkipTimerPopupSettings>()) {
                consumer->SkipTimer({});
            }
            return;
        }
        if (consumer->ReadyToPickUp()) {
            consumer->Unlock();
            return;
        }
    }
    if (kinds::IsBuildConfirmActive(*jServices->jUIManager)) {
        return;
    }
    if (!kinds::IsPanelVisible(*jServices->jUIManager, typeid(IDecorationsPanelView))) {
        ShowWindow(typeid(IDecorationsPanelView), MapBuildingModel());
        return;
    }
    // Reached only with the decorations panel already visible: the last highlight is removed
    // before the panel's piece is updated to this decoration.
    if (jHighlightController != nullptr) {
        jHighlightController->RemoveLastHighlight();
    }
    if (auto* decoration = engine::CachedDynamicCast<IDecorationMapObject>(model.get())) {
        decoration->UpdateUiPiece();
    }
}

}  // namespace fd
