/*
 * Toggles a see-through look on certain buildings of the Town and keeps the button's two images in
 * step with it. A tap, or a window opening while the buildings are hidden, goes through OnClick,
 * which flips one flag, swaps the images and passes the flag to Apply. Apply walks the town's
 * views once per kind and lets ApplyTo switch the material mode and the attention bubble. While
 * hidden, it also listens for views made later. OnRemove only drops the listeners and does not
 * show hidden buildings again.
 */
#include "ui/hud/panels/HideBuildingsButtonView.h"

#include <memory>

#include "city/mapobjects/IPlatformMapObject.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/citylife/IBuildingAttentionsController.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "ui/hud/worldspace/BuildingStatesAttentionView.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {

namespace {

// The kinds the button makes see-through, in the order they are switched.
bool IsHiddenKind(const IMapObject& model, int kind) {
    switch (kind) {
        case 0: return dynamic_cast<const IDwellingHouseMapObject*>(&model) != nullptr;
        case 1: return dynamic_cast<const IRuinMapObject*>(&model) != nullptr;
        case 2: return dynamic_cast<const IPlatformMapObject*>(&model) != nullptr;
        // Every number other than 0 to 2 lands here, so raising kHiddenKinds without adding a case
        // would only test for rocks again.
        default: {
            const auto* rock = dynamic_cast<const IRockBuilding*>(&model);
            return rock != nullptr && rock->HasPartitions();
        }
    }
}

// Kinds 0 to 3: the three cases above and the default branch.
constexpr int kHiddenKinds = 4;

}  // namespace

engine::GameObject* HideBuildingsButtonView::Image(const char* name) const {
    const engine::GameObject& object = GetGameObject();
    // Searches direct children only and takes the first with the name; a deeper image is not
    // found.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (object.GetChild(i).Name() == name) {
            return &object.GetChild(i);
        }
    }
    return nullptr;
}

void HideBuildingsButtonView::SetImages(bool hiddenMode) {
    if (engine::GameObject* shown = Image(kShownImage)) {
        shown->SetActive(!hiddenMode);
    }
    if (engine::GameObject* hidden = Image(kHiddenImage)) {
        hidden->SetActive(hiddenMode);
    }
}

ui::Button* HideBuildingsButtonView::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

void HideBuildingsButtonMediator::Inject(ioc::Injector& in) {
    ioc::Mediator::Inject(in);
    // The tutorial may stay null and is tested before use; the other three are dereferenced
    // without a test.
    in(jGameManager)(jBuildingAttentionsController)(jShowWindowSignal).IfBound(jGeneralTutorial);
}

HideBuildingsButtonView* HideBuildingsButtonMediator::View() const {
    return dynamic_cast<HideBuildingsButtonView*>(GetView());
}

void HideBuildingsButtonMediator::OnRegister() {
    if (HideBuildingsButtonView* view = View()) {
        view->SetImages(false);
        if (ui::Button* button = view->Button()) {
            m_connections += button->OnClick().AddListener([this] { OnClick(); });
        }
    }
    m_connections += jShowWindowSignal->AddListener(
        [this](std::type_index type, const std::any& parameter) { OnShowWindow(type, parameter); });
}

void HideBuildingsButtonMediator::OnRemove() {
    m_connections.DisconnectAll();
    m_lateViews.Disconnect();
}

void HideBuildingsButtonMediator::OnClick() {
    // Only hiding is refused during the tutorial. Testing the flag first keeps the way back open,
    // which OnShowWindow relies on.
    if (!m_buildingsAreHidden && jGeneralTutorial != nullptr && jGeneralTutorial->IsGeneralTutorialActive()) {
        return;
    }
    m_buildingsAreHidden = !m_buildingsAreHidden;
    if (HideBuildingsButtonView* view = View()) {
        view->SetImages(m_buildingsAreHidden);
    }
    Apply(m_buildingsAreHidden);
}

void HideBuildingsButtonMediator::OnShowWindow(std::type_index /*viewType*/, const std::any& /*parameter*/) {
    if (m_buildingsAreHidden) {
        OnClick();
    }
}

void HideBuildingsButtonMediator::OnChangeState(bool state) {
    // Applies the hidden look again without flipping the flag or touching the images. With the
    // flag set, a `state` of true does nothing and the later false hides everything anew.
    if (m_buildingsAreHidden && !state) {
        Apply(true);
    }
}

void HideBuildingsButtonMediator::Apply(bool hidden) {
    CityMapView* town = jGameManager->GetMapView(BusinessSectorsTypes::Town);
    // Dropped before the town is looked up, so that showing, or having no town, never leaves a
    // listener that goes on hiding new views.
    m_lateViews.Disconnect();
    if (town == nullptr) {
        return;
    }
    // A copy of the list, so all four passes go over the same views.
    const std::vector<MapObjectView*> views = town->Objects();
    for (int kind = 0; kind < kHiddenKinds; ++kind) {
        for (MapObjectView* view : views) {
            ApplyTo(*view, kind, hidden);
        }
    }
    if (hidden) {
        // Views the town makes as the camera reaches their objects are hidden too.
        m_lateViews = town->OnViewMadeLate().AddListener([this](MapObjectView* view) {
            for (int kind = 0; view != nullptr && kind < kHiddenKinds; ++kind) {
                ApplyTo(*view, kind, true);
            }
        });
    }
}

void HideBuildingsButtonMediator::ApplyTo(MapObjectView& view, int kind, bool hidden) {
    // A model that fits two kinds is switched twice with the same value, which changes nothing
    // more.
    const std::shared_ptr<IMapObject> model = view.MapObjectModel();
    if (model == nullptr || !IsHiddenKind(*model, kind)) {
        return;
    }
    if (MapObjectSemiTransparentComponent* modes = view.SemiTransparentComponent()) {
        modes->SetModeState(MaterialMode::HideEye, hidden);
    }
    BuildingStatesAttentionView* bubble =
        jBuildingAttentionsController->GetAttentionView(model->MapID().Value());
    // A building without a bubble still gets its material mode, set above.
    if (bubble == nullptr) {
        return;
    }
    // The two branches mirror each other: visibility changes before the lock is set and after it
    // is released.
    if (hidden) {
        bubble->SetVisible(false);
        bubble->Lock(true);
    } else {
        bubble->Lock(false);
        bubble->SetVisible(true);
    }
}

}  // namespace fd
