/*
 * Fills the optional widgets of a timer bar and runs two hooks that an animator calls as it
 * changes state. The collider hook pairs entering with leaving through one list: entering records
 * what it switches off, leaving switches those back on. The dwelling hook acts on entering alone
 * and reaches the model through a view above the animator.
 */
#include "views/map/overlays/MapObjectStateBehaviours.h"

#include <memory>

#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

namespace fd {

// Copies only the base: the part pointers are left out of the initializer list, so a copy starts
// with them null and its setters do nothing until they are assigned.
ProgressBarAndWorkerView::ProgressBarAndWorkerView(const ProgressBarAndWorkerView& other)
    : CloneableComponent(other) {}

void ProgressBarAndWorkerView::SetTimeLeft(int timeLeft) {
    if (_textTime != nullptr) {
        _textTime->SetText(UiUtilities::GetFormattedTimeFromSecondsShorted(timeLeft));
    }
}

void ProgressBarAndWorkerView::SetTimeRatio(float value) {
    if (_imageProgress != nullptr) {
        _imageProgress->SetFillAmount(value);
    }
}

void ProgressBarAndWorkerView::SetRequiresWorker(bool visible) {
    if (_imageWorkersTimer != nullptr) {
        _imageWorkersTimer->GetGameObject().SetActive(visible);
    }
}

void DisableMapObjectViewCollidersState::OnStateEnter(engine::Animator& animator,
                                                      const engine::AnimatorStateInfo& /*state*/,
                                                      int /*layer*/) {
    // Leaving restores only what the latest entry recorded.
    _colliders.clear();
    // The climb runs up to the topmost parent; siblings and children are not visited.
    for (engine::GameObject* object = &animator.GetGameObject(); object != nullptr;
         object = object->Parent()) {
        for (input::Collider* collider : object->GetComponents<input::Collider>()) {
            if (collider->IsEnabled()) {
                _colliders.emplace_back(collider);
                collider->SetEnabled(false);
            }
        }
    }
}

void DisableMapObjectViewCollidersState::OnStateExit(engine::Animator& /*animator*/,
                                                     const engine::AnimatorStateInfo& /*state*/,
                                                     int /*layer*/) {
    for (const engine::ObjectRef<input::Collider>& collider : _colliders) {
        // A collider destroyed during the state yields null here and is skipped.
        if (input::Collider* live = collider.Get()) {
            live->SetEnabled(true);
        }
    }
    _colliders.clear();
}

void SetDwellingPickUpAnimationEndedState::OnStateEnter(engine::Animator& animator,
                                                        const engine::AnimatorStateInfo& /*state*/,
                                                        int /*layer*/) {
    const auto* view = animator.GetGameObject().GetComponentInParent<DwellingMapObjectView>(true);
    if (view == nullptr) {
        return;
    }
    const std::shared_ptr<IDwellingHouseMapObject> model = view->TargetModel();
    // The cast gives null both for a missing model and for one that takes no part in merging.
    if (auto* consumer = dynamic_cast<IMergeConsumer*>(model.get())) {
        consumer->EndWaitingForPickUpAnimation();
    }
}

}  // namespace fd
