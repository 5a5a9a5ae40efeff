#pragma once

#include <any>
#include <typeindex>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
class GameObject;
}
namespace ui {
class Button;
}

class IBuildingAttentionsController;
class IGameManager;
class IGeneralTutorial;
class MapObjectView;
class ShowWindowSignal;

// The HUD's toggle that makes the Town's houses see-through, so that the player sees the ground:
// its first image shows while the buildings are shown, its second while they are hidden.
class HideBuildingsButtonView final : public engine::CloneableComponent<HideBuildingsButtonView, ioc::View> {
public:
    static constexpr const char* kShownImage = "BuildingsShown";
    static constexpr const char* kHiddenImage = "BuildingsHidden";

    HideBuildingsButtonView() = default;
    // A clone finds its images and button again.
    HideBuildingsButtonView(const HideBuildingsButtonView& other) : CloneableComponent(other) {}

    void SetImages(bool hiddenMode);
    // The button on this object; null without one.
    ui::Button* Button() const;

private:
    engine::GameObject* Image(const char* name) const;
};

// Hides and shows the Town's dwellings, ruins, platforms and mines that have partitions: hidden,
// each goes into the HideEye material mode and its attention bubble is hidden and locked; shown,
// the mode goes and the bubble is unlocked and shown. A tap toggles (while the general tutorial
// runs it only shows them again); any window opened shows them again. Main thread only.
class HideBuildingsButtonMediator final : public ioc::Mediator {
public:
    void Inject(ioc::Injector& in) override;
    void OnRegister() override;
    void OnRemove() override;

    void OnClick();
    void OnShowWindow(std::type_index viewType, const std::any& parameter);
    // A state change of the city's look: hidden buildings are hidden again when it ends (`state`
    // false).
    void OnChangeState(bool state);
    bool BuildingsAreHidden() const { return m_buildingsAreHidden; }

    IGameManager* jGameManager = nullptr;
    IBuildingAttentionsController* jBuildingAttentionsController = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    IGeneralTutorial* jGeneralTutorial = nullptr;  // when bound

private:
    HideBuildingsButtonView* View() const;
    void Apply(bool hidden);
    // What the button does to one view for the kind (the kinds' numbers of IsHiddenKind).
    void ApplyTo(MapObjectView& view, int kind, bool hidden);

    bool m_buildingsAreHidden = false;
    signals::ConnectionGroup m_connections;
    signals::ScopedConnection m_lateViews;
};

}  // namespace fd
