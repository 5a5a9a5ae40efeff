#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contracts/ui/hud/IVisibleView.h"
#include "contracts/views/map/IMineWorldButton.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldbuttons/MinePartitionCounter.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ui {
class Button;
}

class IGameCamera;
class IVisibleViewService;
namespace localization {
class TranslationTable;
}

// The mine button over a rock: the rock's name, what the press does ("Action": harvest for a tree
// of the farm, mine otherwise), the current partition's price (hidden for a price of 0), its place
// among the rock's partitions ("2/3" and the row of partition icons under "Partitions", the mined
// ones transparent), the partition's time in its two largest units when it is timed, the worker
// mark when buying takes a worker and the info button for a type of more than one level; a press
// runs the rock's buy action. It stands at the screen point of the rock's world point, placed
// again after each frame's moves. Shown, its object is named kObjectName. Template
// "RockWorldButtonView": a button on the root, the labels "Title", "Action", "Price", "Counter" and
// "Timer", the holder "Partitions" and the parts "Worker" and "Info". Like the other world buttons it
// is registered with the visible view service while shown, so it turns transparent while a building
// or road is placed and comes back after. Main thread only.
class RockWorldButtonView final : public engine::CloneableComponent<RockWorldButtonView, ioc::View>,
                                  public IMineWorldButton,
                                  public IPoolable,
                                  public IVisibleView {
public:
    static constexpr const char* kTemplateName = "RockWorldButtonView";
    static constexpr const char* kObjectName = "MineButton";
    static constexpr std::string_view kTitle = "Title";
    static constexpr std::string_view kPrice = "Price";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kTimer = "Timer";
    static constexpr std::string_view kAction = "Action";
    static constexpr std::string_view kPartitions = "Partitions";
    static constexpr std::string_view kWorker = "Worker";
    static constexpr std::string_view kInfo = "Info";
    static constexpr const char* kHarvestKey = "UICommon/TREE_HARVEST";
    static constexpr const char* kMineKey = "UICommon/Rock_Mine";

    RockWorldButtonView() = default;
    RockWorldButtonView(const RockWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jGameCamera = nullptr;                           // not owned
    localization::TranslationTable* jTranslationTable = nullptr;  // not owned
    // Held shared, as the button may outlive the context's other services at the end of the game.
    std::shared_ptr<IVisibleViewService> jVisibleViewService;  // when bound

    // IMineWorldButton.
    void Show(const MineButtonData& data) override;
    void Hide() override;

    // IPoolable. Taken from its pool the button starts visible, whatever its last use left.
    void Retain() override;
    void Release() override { m_retained = false; }
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    // IVisibleView: a count, as on the other world buttons; each SetVisible(true) balances a
    // SetVisible(false), one at 0 is lost. Only the alpha follows it.
    bool Visible() const override { return m_isVisible; }
    void SetVisible(bool visible) override;
    int VisibleCounter() const { return m_visibleCounter; }
    bool IsOpaque() const;

    // The press: runs the rock's buy action while shown.
    void OnClick() const;
    bool IsShown() const { return m_shown; }
    // The text of one of the labels ("" without it).
    std::string LabelText(std::string_view part) const;
    bool TimerShown() const;
    // Whether one of the parts ("Price", "Worker", "Info", ...) shows.
    bool PartShown(std::string_view part) const;
    ui::Button* Button() const;
    const MinePartitionCounter& Counter() const { return m_counter; }
    MinePartitionCounter& Counter() { return m_counter; }

protected:
    void LateUpdate() override { Follow(); }
    void OnDestroy() override;

private:
    void Follow();
    void ApplyAlpha() const;
    void LeaveVisibleViews();

    MineButtonData m_data;
    MinePartitionCounter m_counter;
    bool m_retained = false;
    bool m_shown = false;
    bool m_isVisible = true;
    int m_visibleCounter = 1;
    signals::ScopedConnection m_click;
};

// Registers the mine button's template "RockWorldButtonView" (see the view); a name already taken
// is left as it is.
void RegisterRockWorldButtonTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
