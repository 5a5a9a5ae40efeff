#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Label;
}

namespace fd {

class IMapObject;

// One row of a requirement list: the required building's icon, its count (red while short, green
// once met), its check mark, notification and buttons. What it shows is written by whoever fills
// the list. Main thread only.
class RequirementMapObjectView final
    : public engine::CloneableComponent<RequirementMapObjectView, ioc::View> {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<void>& model)>;

    // The parts set by the template; each may be missing.
    engine::GameObject* TextCountGo = nullptr;
    ui::Label* TextCount = nullptr;
    engine::GameObject* TextGreenCountGo = nullptr;
    ui::Label* TextGreenCount = nullptr;
    engine::GameObject* Selection = nullptr;
    engine::GameObject* Checkbox = nullptr;
    engine::GameObject* CheckMark = nullptr;
    engine::GameObject* Notification = nullptr;
    engine::GameObject* MainButtonGo = nullptr;
    engine::GameObject* FakeInactiveButton = nullptr;

    std::shared_ptr<void> Model;
    ClickHandler OnIconButtonClicked;
    ClickHandler OnMainButtonClicked;

    // The current count in red over the total while short, in green once met.
    void SetCount(int currentCount, int maxCount);
    void SetIsRequired(bool required);
    void ActiveNotification(bool active);
    void ActiveCheckMark(bool active);
    void ShowMainButton(ClickHandler callback);
    void ShowFakeInactiveButton();
    void HideMainButton();
    void SetIconClickHandler(ClickHandler callback) { OnIconButtonClicked = std::move(callback); }
    // The icon's click: the handler, when one is set.
    void OnClick();
    void OnMainButtonClick();
    void SetActive();
    void Restore();
};

// A list of requirement rows above a building. Main thread only.
class IRequirementsPanel {
public:
    IRequirementsPanel() = default;
    IRequirementsPanel& operator=(const IRequirementsPanel&) = delete;
    virtual ~IRequirementsPanel() = default;

    virtual const std::vector<RequirementMapObjectView*>& SpawnedItems() const = 0;
    // Lists `count` requirements; `onSpawn` fills the row of each (its index).
    virtual void SetItems(int count, const std::function<void(RequirementMapObjectView&, int)>& onSpawn) = 0;
    virtual void SetModel(const std::shared_ptr<IMapObject>& building) = 0;
    // Marks the rows that match.
    void SetActiveRequirement(const std::function<bool(const RequirementMapObjectView&)>& predicate) const;

protected:
    // For the panels' clones (the interface holds nothing).
    IRequirementsPanel(const IRequirementsPanel&) = default;
};

// Rows made from one template, taken from and given back to a pool: any number of requirements.
class RequirementsPanel final : public engine::CloneableComponent<RequirementsPanel, ioc::View>,
                                public IRequirementsPanel {
public:
    RequirementsPanel() = default;
    RequirementsPanel(const RequirementsPanel& other);
    RequirementsPanel& operator=(const RequirementsPanel&) = delete;
    ~RequirementsPanel() override;

    // The row template.
    const engine::GameObject* Preview = nullptr;

    const std::vector<RequirementMapObjectView*>& SpawnedItems() const override { return m_items; }
    void SetItems(int count, const std::function<void(RequirementMapObjectView&, int)>& onSpawn) override;
    void SetModel(const std::shared_ptr<IMapObject>& building) override { m_model = building; }
    void ClearItems();
    // The rows given back and waiting to be taken again.
    std::size_t PooledCount() const { return m_pool.size(); }

private:
    RequirementMapObjectView* Take();

    std::vector<RequirementMapObjectView*> m_items;
    std::vector<RequirementMapObjectView*> m_pool;
    std::weak_ptr<IMapObject> m_model;
};

// The fixed rows of a platform, filled by index; requirements beyond them are logged and not shown.
class PlatformRequirementsPanel final
    : public engine::CloneableComponent<PlatformRequirementsPanel, ioc::View>,
      public IRequirementsPanel {
public:
    std::vector<RequirementMapObjectView*> Items;

    const std::vector<RequirementMapObjectView*>& SpawnedItems() const override { return Items; }
    void SetItems(int count, const std::function<void(RequirementMapObjectView&, int)>& onSpawn) override;
    void SetModel(const std::shared_ptr<IMapObject>& building) override { m_model = building; }
    void ClearItems();

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    std::weak_ptr<IMapObject> m_model;
};

}  // namespace fd
