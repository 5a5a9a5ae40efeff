#include "ui/hud/worldspace/BuildingStatesAttentionView.h"

#include "platform/engine/GameObject.h"

namespace fd {

void BuildingStatesAttentionView::Inject(ioc::Injector& /*injector*/) {}

void BuildingStatesAttentionView::UpdateState(const AttentionData& data, MapObjectView* target) {
    if (data == m_attentionData && m_currentTarget != nullptr) {
        return;
    }
    m_attentionData = data;
    m_currentTarget = target;
    m_currentAttentionType = GetOnlyHighest(data.AttentionType);
    m_requirementsPanelActive = m_currentAttentionType == AttentionsTypes::Requirements;
    ++m_appliedUpdates;
}

void BuildingStatesAttentionView::SetVisible(bool isVisible) {
    if (!m_locked) {
        GetGameObject().SetActive(isVisible);
    }
}

bool BuildingStatesAttentionView::IsVisible() const {
    return GetGameObject().ActiveSelf();
}

void BuildingStatesAttentionView::Lock(bool locked) {
    m_locked = locked;
}

void BuildingStatesAttentionView::SetButtonInteractability(bool interactable) {
    m_buttonInteractable = interactable;
}

void BuildingStatesAttentionView::HideRequirements() {
    m_requirementsHiding = true;
}

void BuildingStatesAttentionView::RegisterWithContext() {}

void BuildingStatesAttentionView::OnShowFullPopupButtonClick() {}

void BuildingStatesAttentionView::Retain() {
    m_retained = true;
    GetGameObject().SetActive(true);
}

void BuildingStatesAttentionView::Release() {
    m_retained = false;
    m_currentTarget = nullptr;
    m_attentionData = AttentionData();
    m_currentAttentionType = AttentionsTypes::None;
    m_requirementsPanelActive = false;
    m_requirementsHiding = false;
    GetGameObject().SetActive(false);
}

void BuildingStatesAttentionView::Restore() {}

}  // namespace fd
