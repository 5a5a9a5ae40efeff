#include "ui/framework/widgets/RequirementPanels.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "core/logging/Logging.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

void ShowObject(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

}  // namespace

// --- Rows ------------------------------------------------------------------------------------------

void RequirementMapObjectView::SetCount(int currentCount, int maxCount) {
    const std::string total = "/" + std::to_string(maxCount);
    if (TextCount != nullptr) {
        TextCount->SetText("<color=red>" + std::to_string(currentCount) + "</color>" + total);
    }
    if (TextGreenCount != nullptr) {
        TextGreenCount->SetText(std::to_string(currentCount) + total);
    }
    ShowObject(TextCountGo, currentCount < maxCount);
    ShowObject(TextGreenCountGo, currentCount >= maxCount);
}

void RequirementMapObjectView::SetIsRequired(bool required) {
    ShowObject(Checkbox, !required);
}

void RequirementMapObjectView::ActiveNotification(bool active) {
    ShowObject(Notification, active);
}

void RequirementMapObjectView::ActiveCheckMark(bool active) {
    ShowObject(CheckMark, active);
}

void RequirementMapObjectView::ShowMainButton(ClickHandler callback) {
    OnMainButtonClicked = std::move(callback);
    ShowObject(MainButtonGo, true);
    ShowObject(FakeInactiveButton, false);
}

void RequirementMapObjectView::ShowFakeInactiveButton() {
    ShowObject(MainButtonGo, false);
    ShowObject(FakeInactiveButton, true);
}

void RequirementMapObjectView::HideMainButton() {
    OnMainButtonClicked = nullptr;
    ShowObject(MainButtonGo, false);
}

void RequirementMapObjectView::OnClick() {
    if (OnIconButtonClicked) {
        OnIconButtonClicked(Model);
    }
}

void RequirementMapObjectView::OnMainButtonClick() {
    if (OnMainButtonClicked) {
        OnMainButtonClicked(Model);
    }
}

void RequirementMapObjectView::SetActive() {
    ShowObject(Selection, true);
}

void RequirementMapObjectView::Restore() {
    ShowObject(Selection, false);
    ShowObject(Checkbox, false);
}

// --- Panels ----------------------------------------------------------------------------------------

void IRequirementsPanel::SetActiveRequirement(
    const std::function<bool(const RequirementMapObjectView&)>& predicate) const {
    for (RequirementMapObjectView* item : SpawnedItems()) {
        if (item != nullptr && predicate(*item)) {
            item->SetActive();
        }
    }
}

RequirementsPanel::RequirementsPanel(const RequirementsPanel& other)
    : CloneableComponent(other), Preview(other.Preview) {}

RequirementsPanel::~RequirementsPanel() = default;

RequirementMapObjectView* RequirementsPanel::Take() {
    if (!m_pool.empty()) {
        RequirementMapObjectView* item = m_pool.back();
        m_pool.pop_back();
        return item;
    }
    if (Preview == nullptr) {
        return nullptr;
    }
    engine::GameObject* made = engine::Instantiate(*Preview, &GetGameObject());
    return made != nullptr ? made->GetComponent<RequirementMapObjectView>() : nullptr;
}

void RequirementsPanel::ClearItems() {
    for (RequirementMapObjectView* item : m_items) {
        item->Restore();
        item->GetGameObject().SetActive(false);
        m_pool.push_back(item);
    }
    m_items.clear();
}

void RequirementsPanel::SetItems(int count,
                                 const std::function<void(RequirementMapObjectView&, int)>& onSpawn) {
    ClearItems();
    for (int i = 0; i < count; ++i) {
        RequirementMapObjectView* item = Take();
        if (item == nullptr) {
            return;
        }
        if (onSpawn) {
            onSpawn(*item, i);
        }
        item->GetGameObject().SetActive(true);
        m_items.push_back(item);
    }
}

void PlatformRequirementsPanel::OnCloned(const engine::CloneMap& clones) {
    View::OnCloned(clones);
    for (RequirementMapObjectView*& item : Items) {
        item = clones.Remap(item);
    }
}

void PlatformRequirementsPanel::ClearItems() {
    for (RequirementMapObjectView* item : Items) {
        if (item != nullptr) {
            item->GetGameObject().SetActive(false);
        }
    }
}

void PlatformRequirementsPanel::SetItems(int count,
                                         const std::function<void(RequirementMapObjectView&, int)>& onSpawn) {
    ClearItems();
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(Items.size()) && Items[static_cast<std::size_t>(i)] != nullptr) {
            RequirementMapObjectView& item = *Items[static_cast<std::size_t>(i)];
            if (onSpawn) {
                onSpawn(item, i);
            }
            item.GetGameObject().SetActive(true);
            continue;
        }
        const std::shared_ptr<IMapObject> model = m_model.lock();
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "Too many requirements Maximum 4 items. Requirement " + std::to_string(i) +
                           ". Platform " +
                           (model != nullptr ? std::to_string(model->MapID().Value()) : "none") + ". Group " +
                           std::to_string(i));
    }
}

}  // namespace fd
