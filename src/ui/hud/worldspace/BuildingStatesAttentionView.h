#pragma once

#include "core/pools/IPoolable.h"
#include "platform/ioc/View.h"
#include "vocabulary/AttentionData.h"

namespace fd {

class MapObjectView;

namespace ioc {
class Injector;
}

// The bubble over one map object that shows the one attention that matters most for it, and turns
// a tap on it into the matching tap signal. Pooled by the attentions controller; the attention
// component of the object's view hands it the object's data and decides its visibility.
//
// Headless: the bubble keeps what it was told (the data, the shown kind, visibility, button
// interactability and the requirements panel's state) for tests and for the code that reads it;
// its icons and in-place controls are not drawn.
class BuildingStatesAttentionView : public ioc::View, public IPoolable {
public:
    void Inject(ioc::Injector& injector) override;

    // Applies new data for `target` (see the source for the kinds it ignores and the refresh of
    // equal data).
    void UpdateState(const AttentionData& data, MapObjectView* target);
    // Shows or hides the bubble (nothing while locked).
    void SetVisible(bool isVisible);
    bool IsVisible() const;
    void Lock(bool locked);
    void SetButtonInteractability(bool interactable);
    bool IsButtonInteractable() const { return m_buttonInteractable; }

    MapObjectView* CurrentTarget() const { return m_currentTarget; }
    // The single kind shown (GetOnlyHighest of the data's kinds); None when nothing.
    AttentionsTypes CurrentAttentionsType() const { return m_currentAttentionType; }
    const AttentionData& Data() const { return m_attentionData; }
    // How often UpdateState applied new data (equal data only refreshes and is not counted).
    int AppliedUpdates() const { return m_appliedUpdates; }

    // The requirements list: whether it is active and enabled, and whether its hiding animation
    // runs. HideRequirements starts that animation; when it ends the bubble asks its target's
    // attention component to free it (FreeView(false)) and then to update.
    bool IsRequirementsPanelActive() const { return m_requirementsPanelActive; }
    bool IsRequirementsHiding() const { return m_requirementsHiding; }
    void HideRequirements();

    // Registers the bubble with the context when it is not registered yet (the controller calls it
    // after taking the bubble from the pool).
    void RegisterWithContext();

    // The tap on the bubble's button.
    void OnShowFullPopupButtonClick();

    // IPoolable.
    void Retain() override;
    void Release() override;
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

protected:
    bool m_retained = false;
    bool m_locked = false;
    bool m_buttonInteractable = true;
    bool m_requirementsPanelActive = false;
    bool m_requirementsHiding = false;
    int m_appliedUpdates = 0;
    AttentionsTypes m_currentAttentionType = AttentionsTypes::None;
    AttentionData m_attentionData;
    MapObjectView* m_currentTarget = nullptr;  // not owned; cleared on Release
};

}  // namespace fd
