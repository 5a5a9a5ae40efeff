#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Button;
class CanvasGroup;
class Image;
class Label;
}  // namespace fd::ui
namespace fd::input {
class PointerInput;
}
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::ioc {
class Injector;
}

namespace fd {

class IMapObject;
class IPopupManager;

// One row of a requirement list: the required building's icon, its count (red while short, green
// once met), its check mark, notification and buttons. What it shows is written by whoever fills
// the list. A copy points its parts at its own tree. Its icon and main buttons call the handlers
// while the row is enabled. Main thread only.
class RequirementMapObjectView final
    : public engine::CloneableComponent<RequirementMapObjectView, ioc::View> {
public:
    using ClickHandler = std::function<void(const std::shared_ptr<void>& model)>;

    // The names of the parts BuildRequirementRow makes.
    static constexpr std::string_view kIconButton = "IconButton";
    static constexpr std::string_view kIconParent = "IconButton/Icon";
    static constexpr std::string_view kCount = "Count";
    static constexpr std::string_view kGreenCount = "GreenCount";
    static constexpr std::string_view kCheckMark = "CheckMark";
    static constexpr std::string_view kNotification = "Notification";
    static constexpr std::string_view kMainButton = "MainButton";
    static constexpr std::string_view kFakeButton = "FakeInactiveButton";
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kTooltip = "Tooltip";
    // The icon materials.
    static constexpr std::string_view kMaterialDefault = "RequirementIconDefault";
    static constexpr std::string_view kMaterialInactive = "RequirementIconInactive";

    RequirementMapObjectView() = default;
    // A copy takes the parts and handlers, not the listeners of the original.
    RequirementMapObjectView(const RequirementMapObjectView& other);
    RequirementMapObjectView& operator=(const RequirementMapObjectView&) = delete;
    ~RequirementMapObjectView() override = default;

    // The parts set by the template; each may be missing.
    ui::Image* Image = nullptr;
    engine::GameObject* IconParent = nullptr;
    ui::CanvasGroup* ProductCanvasGroup = nullptr;
    ui::Button* IconButton = nullptr;
    ui::Button* MainButton = nullptr;
    ui::Label* MainButtonText = nullptr;
    ui::Label* FakeButtonText = nullptr;
    std::vector<engine::GameObject*> LockObjects;
    engine::GameObject* Tooltip = nullptr;
    ui::Label* TooltipText = nullptr;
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
    // The same with `label` on the button.
    void ShowMainButton(std::string_view label, ClickHandler callback);
    void ShowFakeInactiveButton();
    void ShowFakeInactiveButton(std::string_view label);
    void HideFakeInactiveButton();
    void HideMainButton();
    void SetIconClickHandler(ClickHandler callback) { OnIconButtonClicked = std::move(callback); }
    // The icon's click: the handler, when one is set.
    void OnClick();
    void OnMainButtonClick();
    void SetActive();
    void Restore();
    // Shows a copy of `icon` under the icon's parent in place of the image (none: the image).
    void SetIcon(const engine::GameObject* icon);
    const engine::GameObject* SpawnedIcon() const { return m_spawnedIcon; }
    // The icon's material: the default one, or the inactive one when the template has it.
    void UpdateIconMaterial(bool isDefault);
    void SetIsLocked(bool locked);
    void SetProductOpacity(float alpha);
    // Shows the tooltip with `text`; from the next frame on, the first press of `pointer` (none:
    // never) hides it again.
    void ShowTooltip(std::string_view text, const input::PointerInput* pointer);

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::GameObject* m_spawnedIcon = nullptr;
    const input::PointerInput* m_tooltipPointer = nullptr;
    int m_tooltipFrames = 0;
    signals::ConnectionGroup m_buttons;
};

// Builds a requirement row under `root` (which becomes the row): every part above, named as the
// constants say, with its main and fake buttons, check mark, notification, lock and tooltip off.
RequirementMapObjectView& BuildRequirementRow(engine::GameObject& root);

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
// Its info button, while the panel is shown, opens the platforms tutorial tip.
class PlatformRequirementsPanel final
    : public engine::CloneableComponent<PlatformRequirementsPanel, ioc::View>,
      public IRequirementsPanel {
public:
    static constexpr std::string_view kTemplateName = "PlatformRequirementsPanel";
    static constexpr std::string_view kInfoButton = "InfoButton";
    static constexpr int kFixedRows = 4;

    PlatformRequirementsPanel() = default;
    PlatformRequirementsPanel(const PlatformRequirementsPanel& other);
    PlatformRequirementsPanel& operator=(const PlatformRequirementsPanel&) = delete;
    ~PlatformRequirementsPanel() override = default;

    void Inject(ioc::Injector& in) override;
    IPopupManager* jPopupManager = nullptr;

    std::vector<RequirementMapObjectView*> Items;
    // May be missing.
    ui::Button* InfoButton = nullptr;

    const std::vector<RequirementMapObjectView*>& SpawnedItems() const override { return Items; }
    void SetItems(int count, const std::function<void(RequirementMapObjectView&, int)>& onSpawn) override;
    void SetModel(const std::shared_ptr<IMapObject>& building) override { m_model = building; }
    void ClearItems();
    // Switches the panel on and binds its info button to ShowInfoPopup (its earlier listeners go).
    void Show();
    // Switches the panel off.
    void Hide();
    void ShowInfoPopup();

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    std::weak_ptr<IMapObject> m_model;
    signals::ScopedConnection m_info;
};

// Registers the platform panel's template (four rows and the info button) unless one is.
void RegisterPlatformRequirementsPanelTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
