#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "contracts/ui/hud/BalanceCounterSignals.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIView.h"
#include "ui/hud/IBalancePanelView.h"

namespace fd::ui {
class Button;
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace fd::ui
namespace fd::assets {
class TemplateRegistry;
}
namespace fd::engine {
class GameObject;
}

namespace fd {

class BalancePanelCounter;
class BalancePanelModel;
class HappinessViewStateChanger;
class TextCounterEffect;
class WarehouseViewStateChanger;

// The HUD's balance strip: level and experience, warehouse, population and happiness, the soft,
// hard, key and brick currencies, the resources slot, energy and workers, each with its label,
// buttons, highlight images and preview counter. Init binds it to the panel's model; a full-screen
// panel's copy of it is bound while that panel shows and released (UnsubscribeBalancePanel) when
// it hides. Its parts are found by name (the template of BuildBalancePanelView), so a copy finds
// its own. Main thread only.
class BalancePanelView final : public engine::CloneableComponent<BalancePanelView, UIView>,
                               public IBalancePanelView {
public:
    // The elements' objects, under the balance bar; the flying reward items fly to them.
    static constexpr std::string_view kBalanceBar = "BalanceBar";
    static constexpr std::string_view kSoftCurrency = "SoftCurrency";
    static constexpr std::string_view kHardCurrency = "HardCurrency";
    static constexpr std::string_view kKeyCurrency = "KeyCurrency";
    static constexpr std::string_view kBricks = "Bricks";
    static constexpr std::string_view kResourcesCurrency = "ResourcesCurrency";
    static constexpr std::string_view kLevelPanel = "LevelPanel";
    static constexpr std::string_view kWarehousePanel = "WarehousePanel";
    static constexpr std::string_view kPopulationPanel = "PopulationPanel";
    static constexpr std::string_view kEnergyCurrency = "EnergyCurrency";
    static constexpr std::string_view kWorkers = "Workers";
    // Parts inside the elements.
    static constexpr std::string_view kExperiencePanel = "ExperiencePanel";
    static constexpr std::string_view kText = "Text";
    static constexpr std::string_view kCapacityText = "CapacityText";
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kButton = "Button";
    static constexpr std::string_view kPlus = "Plus";
    static constexpr std::string_view kHighlight = "Highlight";
    static constexpr std::string_view kPreview = "Preview";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kOverlayButton = "OverlayButton";
    // The canvas order of a highlighted element, above the dimmed popup.
    static constexpr int HIGHLITING_SORTING_ORDER = 15;

    // The counters whose images shake together when their value changes.
    enum class HighlightGroup { Energy, Soft, Hard, Key, Bricks, Population, Warehouse, Experience, Workers };

    BalancePanelView() = default;
    // A copy binds nothing and finds its own parts.
    BalancePanelView(const BalancePanelView& other) : CloneableComponent(other) {}
    ~BalancePanelView() override;

    // The rectangle of the named element; nullptr when the view has none of that name.
    ui::RectTransform* Element(std::string_view name) const;

    // Follows `model` (its values, its switches' of the elements shown, its commands on the
    // buttons); the subscriptions of an earlier Init are released first.
    void Init(BalancePanelModel& model);
    // Stops following the model; the view keeps what it shows.
    void UnsubscribeBalancePanel();
    bool IsSubscribed() const { return m_subscriptions.Count() > 0; }

    // The object of the element; the balance bar for Tent, AllElements and any other value.
    engine::GameObject* GetPanelElement(BalancePanelElement element) const;
    // Switches the element's object, touching it only when its own state differs.
    void SetPanelElementActive(BalancePanelElement element, bool isActive);
    // The same for every element from Experience to ResourcesCurrency not in `exclusions`.
    void SetPanelElementActive(bool isActive, const std::vector<BalancePanelElement>& exclusions);
    // Lifts the element of the worth type (Soft, Hard, Products, Key, Bricks, Experience, Energy,
    // Workers, Population) above the popups, or puts it back; other kinds have no element.
    void SetPanelElementHighlite(WorthType worthType, bool on) override;

    // Every button of the view interactable or not.
    void SetButtonsClickable(bool isClickable);

    // Parts the mediator drives; nullptr when the template lacks them.
    engine::GameObject* BalanceBarObject() const;
    engine::GameObject* Part(std::string_view path) const;
    ui::Label* Label(std::string_view path) const;
    ui::Button* Button(std::string_view path) const;
    TextCounterEffect* Counter(std::string_view path) const;
    ui::CanvasGroup* CanvasGroup() const;
    ui::CanvasGroup* BalanceBarCanvasGroup() const;
    engine::GameObject* SoftPlusImage() const;
    engine::GameObject* HardPlusImage() const;
    engine::GameObject* EnergyPlusImage() const;
    engine::GameObject* WorkersPlusImage() const;
    engine::GameObject* LevelPanel() const;
    engine::GameObject* OverlayButton() const;
    ui::Button* ProfileTooltipButton() const;
    ui::Button* WarehouseTooltipButton() const;
    // The text labels that blink when their value changes.
    ui::Label* SoftCurrencyText() const;
    ui::Label* HardCurrencyText() const;
    ui::Label* GoldCurrencyText() const;
    ui::Label* BrickCurrencyText() const;
    ui::Label* EnergyCurrentText() const;
    ui::Label* EnergyCapacityText() const;
    ui::Label* WorkersCurrencyText() const;
    ui::Label* PopulationCounter() const;
    ui::Label* WarehouseCounter() const;
    ui::Label* UserLevelCounter() const;
    ui::Label* ExpCurrentAmount() const;
    // The highlight images of a group (the objects the shake moves).
    std::vector<engine::GameObject*> HighlightElements(HighlightGroup group) const;
    std::vector<BalancePanelCounter*> BalanceCounters() const;
    HappinessViewStateChanger* HappinessViewState() const;
    WarehouseViewStateChanger* WarehouseViewState() const;
    // The experience bar's value, 0 to 1.
    float ExperienceBarValue() const;
    // The icon the resources slot shows (instantiated under its product root), or nullptr.
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }
    // The colour the labels return to after a blink.
    engine::Color DefaultColor() const { return _defaultColor; }

    engine::Color _defaultColor{1.0f, 1.0f, 1.0f, 1.0f};

private:
    void BindButton(std::string_view path, class BalancePanelCommand& command);
    void SetResourcesIcon(const engine::GameObject* icon);

    rx::CompositeDisposable m_subscriptions;
    signals::ConnectionGroup m_buttons;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
};

// The mediator of the balance view, defined with the panel's behaviour (BalancePanelMediator.h).
class BalancePanelMediator;

// Builds the balance view's headless template on `root`: the view, the balance bar and its elements
// along the top edge (a panel that shows its own copy of the balance builds it so).
BalancePanelView& BuildBalancePanelView(engine::GameObject& root);
// Registers the balance view's headless template under the view's type name.
void RegisterBalancePanelView(assets::TemplateRegistry& registry);

}  // namespace fd
