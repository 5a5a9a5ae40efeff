#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "contracts/ui/hud/IUseDepositButton.h"
#include "contracts/ui/hud/IVisibleView.h"
#include "contracts/views/map/IHighwayUpgradeWorldButton.h"
#include "contracts/views/map/IMapObjectWorldButton.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "ui/hud/worldbuttons/MinePartitionCounter.h"
#include "vocabulary/Vector3F.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}
namespace ui {
class Button;
}

class IGameCamera;
class IVisibleViewService;
class IIconProvider;
class IMapObject;
class IRockBuilding;
class ISkipTimerHelper;
class SignalHideInfoButton;
class SignalHideUpgradeHighlightButton;
class ITimerAttention;
class MapObjectView;

// The common part of the pooled buttons over the city map that the world-space canvas hands out:
// a button on the root whose press runs the action of the current show, a "Title" label, and a
// place on the screen at the screen point of a world point (or of a followed map object view),
// placed again after each frame's moves: by the template's WorldObjectLooker (its pivot, offset
// and turn) when it has one, else right at the point. Shown, its object is named after its kind (ShownName:
// "RewardBoxButton", "MergeableButton", "RewardButton", "PartitionButton", "TimerButton",
// "HighwayUpgradeButton", "PickButton", "UseDepositButton"), which input scripts press. Given back
// to its pool it is switched off and forgets what it showed. Main thread only.
class WorldButtonView : public ioc::View, public IPoolable, public IVisibleView {
public:
    static constexpr std::string_view kTitle = "Title";

    WorldButtonView() = default;
    WorldButtonView(const WorldButtonView& other)
        : ioc::View(other),
          IVisibleView(other),
          m_templateVisible(other.m_templateVisible),
          m_isVisible(other.m_templateVisible),
          m_visibleCounter(other.m_templateVisible ? 1 : 0) {}

    void Inject(ioc::Injector& in) override;
    IGameCamera* jGameCamera = nullptr;  // not owned
    // While shown the button is registered with it, so that it vanishes while a building or road
    // is placed; it leaves when hidden or destroyed. Held shared, as the button may outlive the
    // context's other services at the end of the game.
    std::shared_ptr<IVisibleViewService> jVisibleViewService;  // when bound

    // IPoolable. Taken from its pool the button starts again from its template's visibility
    // count, whatever its last use left.
    void Retain() override;
    void Release() override { m_retained = false; }
    void Restore() override;
    bool IsRetained() const override { return m_retained; }

    // The visibility count: each SetVisible(true) must be balanced by a SetVisible(false) before the
    // button turns transparent; a SetVisible(false) at 0 is lost. Only the alpha follows it: the
    // button is seen while it is shown and its count is 1 or more.
    bool Visible() const override { return m_isVisible; }
    void SetVisible(bool visible) override;
    int VisibleCounter() const { return m_visibleCounter; }
    // Whether the template starts the count at 1 (true) or 0.
    void TemplateVisible(bool visible);
    bool IsOpaque() const;

    // The press: runs the shown action (nothing while hidden).
    void OnClick() const;
    bool IsShown() const { return m_shown; }
    // The text of one of the labels ("" without it).
    std::string LabelText(std::string_view part) const;
    ui::Button* Button() const;
    // The world point of the target (or the shown point) the button stands over now.
    Vector3F WorldPoint() const;
    // Where the last placement put the button: its looker's point (the target's pivot plus the
    // offset), or the target's point on a template without a looker.
    Vector3F PlacedPoint() const { return m_placed; }
    // True while the button's scene object lives.
    std::function<bool()> LifeCheck() const;

protected:
    // The name of the button's object while it is shown.
    virtual const char* ShownName() const = 0;
    // Shows the button at a world point, or over `target` when set, with a title and an action.
    void ShowAt(Vector3F world, MapObjectView* target, const std::string& title,
                std::function<void()> action);
    void HideButton();
    void SetLabel(std::string_view part, const std::string& text) const;
    void SetPartActive(std::string_view part, bool active) const;
    MapObjectView* Target() const { return m_target.Get(); }

    void LateUpdate() override { Follow(); }
    void OnDestroy() override;

private:
    void Follow();

    Vector3F m_world;
    Vector3F m_placed;
    engine::ObjectRef<MapObjectView> m_target;
    std::function<void()> m_action;
    void ApplyAlpha() const;

    bool m_retained = false;
    bool m_shown = false;
    bool m_templateVisible = true;
    bool m_isVisible = true;
    int m_visibleCounter = 1;
    signals::ScopedConnection m_click;
};

// A world button over a map object shown from MapObjectWorldButtonData: at the data's position
// plus its offset, with its title, the "Worker" part shown for a worker's button and the
// "Attentions" part when other attentions wait. Main thread only.
class MapObjectWorldButtonView : public WorldButtonView, public IMapObjectWorldButton {
public:
    static constexpr std::string_view kWorker = "Worker";
    static constexpr std::string_view kAttentions = "Attentions";

    MapObjectWorldButtonView() = default;
    MapObjectWorldButtonView(const MapObjectWorldButtonView& other) : WorldButtonView(other) {}

    // IMapObjectWorldButton.
    void Show(const MapObjectWorldButtonData& data) override;
    void Hide() override;
    std::function<bool()> AliveCheck() const override { return LifeCheck(); }

    // IPoolable.
    void Restore() override;

    const MapObjectWorldButtonData& Data() const { return m_data; }

private:
    MapObjectWorldButtonData m_data;
};

// The open button of a reward box.
class RewardBoxButtonView final
    : public engine::CloneableComponent<RewardBoxButtonView, MapObjectWorldButtonView> {
public:
    static constexpr const char* kTemplateName = "RewardBoxButtonView";
    RewardBoxButtonView() = default;
    RewardBoxButtonView(const RewardBoxButtonView& other) : CloneableComponent(other) {}

protected:
    const char* ShownName() const override { return "RewardBoxButton"; }
};

// The info button of a mergeable object: the object's shop picture ("BuildingImage"), its name, and
// the arrow toward it, down ("ArrowDown") or, beside another button (OtherAttentions), left
// ("ArrowLeft"). A press of the button or of its "InfoButton" runs the show's action; hidden, it
// tells SignalHideInfoButton. Main thread only.
class MergeableWorldButtonView final
    : public engine::CloneableComponent<MergeableWorldButtonView, MapObjectWorldButtonView> {
public:
    static constexpr const char* kTemplateName = "MergeableWorldButtonView";
    static constexpr std::string_view kBuildingImage = "BuildingImage";
    static constexpr std::string_view kArrowDown = "ArrowDown";
    static constexpr std::string_view kArrowLeft = "ArrowLeft";
    static constexpr std::string_view kInfoButton = "InfoButton";

    MergeableWorldButtonView() = default;
    MergeableWorldButtonView(const MergeableWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    IIconProvider* jIconProvider = nullptr;                         // when bound
    SignalHideInfoButton* jSignalHideInfoButtonDispatch = nullptr;  // when bound

    void Show(const MapObjectWorldButtonData& data) override;
    void Hide() override;
    // Wires the presses of the button and of its info button to the show's action again (after
    // something else took the button's listeners over).
    void ReAssignButtonListener();

protected:
    const char* ShownName() const override { return "MergeableButton"; }

private:
    signals::ScopedConnection m_infoClick;
    signals::ScopedConnection m_reassignedClick;
};

// How many partitions of a rock are left to mine (a partition attention's button): the row of
// the rock's partition icons under "Partitions", those already mined transparent, made again on
// each OnPartitionChanged of the rock while shown. A press does nothing. Main thread only.
class PartitionWorldButtonView final
    : public engine::CloneableComponent<PartitionWorldButtonView, MapObjectWorldButtonView> {
public:
    static constexpr const char* kTemplateName = "PartitionWorldButtonView";
    static constexpr std::string_view kPartitions = "Partitions";

    PartitionWorldButtonView() = default;
    PartitionWorldButtonView(const PartitionWorldButtonView& other) : CloneableComponent(other) {}

    // Shows the partitions of `rock` over `target`.
    void ShowPartitions(MapObjectView& target, std::shared_ptr<IRockBuilding> rock);
    void Hide() override;
    void Restore() override;

    const MinePartitionCounter& Counter() const { return m_counter; }

protected:
    const char* ShownName() const override { return "PartitionButton"; }

private:
    void InitCounter();

    std::shared_ptr<IRockBuilding> m_rock;
    MinePartitionCounter m_counter;
    signals::ScopedConnection m_partitionChanged;
};

// The countdown over a map object with a timer of its own (a timer attention): the time left in
// its two largest units ("Time"), written again on each tick of the object's timer, and the skip
// mark ("SkipButton") while skipping the time left costs nothing. A press, or the object's
// OnTimerClicked, hands the press to the object. Main thread only.
class TimerWorldButtonView final
    : public engine::CloneableComponent<TimerWorldButtonView, MapObjectWorldButtonView> {
public:
    static constexpr const char* kTemplateName = "TimerWorldButtonView";
    static constexpr std::string_view kTime = "Time";
    static constexpr std::string_view kSkipButton = "SkipButton";

    TimerWorldButtonView() = default;
    TimerWorldButtonView(const TimerWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    ISkipTimerHelper* jSkipTimerHelper = nullptr;  // not owned

    // Shows the countdown of `attention`'s timer over `target`.
    void ShowTimer(MapObjectView& target, std::shared_ptr<ITimerAttention> attention);
    void Hide() override;
    void Restore() override;
    bool SkipShown() const;

protected:
    const char* ShownName() const override { return "TimerButton"; }

private:
    void UpdateView();
    void Clicked();

    std::shared_ptr<ITimerAttention> m_attention;
    signals::ScopedConnection m_tick;
    signals::ScopedConnection m_timerClicked;
};

// The upgrade button over a highway: its name, "from → to" levels ("Levels") and the next level's
// hard and soft price ("Price"); a press buys the upgrade.
class HighwayUpgradeWorldButtonView final
    : public engine::CloneableComponent<HighwayUpgradeWorldButtonView, WorldButtonView>,
      public IHighwayUpgradeWorldButton {
public:
    static constexpr const char* kTemplateName = "HighwayUpgradeWorldButtonView";
    static constexpr std::string_view kLevels = "Levels";
    static constexpr std::string_view kPrice = "Price";

    HighwayUpgradeWorldButtonView() = default;
    HighwayUpgradeWorldButtonView(const HighwayUpgradeWorldButtonView& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    SignalHideInfoButton* jSignalHideInfoButtonDispatch = nullptr;                          // when bound
    SignalHideUpgradeHighlightButton* jSignalHideUpgradeHighlightButtonDispatch = nullptr;  // when bound

    // IHighwayUpgradeWorldButton. Hidden, it tells SignalHideInfoButton, then
    // SignalHideUpgradeHighlightButton.
    void Show(const HighwayUpgradeOffer& offer) override;
    void Hide() override;
    std::function<bool()> AliveCheck() const override { return LifeCheck(); }

protected:
    const char* ShownName() const override { return "HighwayUpgradeButton"; }
};

// The pick button over a collectable object that asks before it is collected: the object's name
// over its view. Shown with ShowBubble, hidden with HideBubble.
class PickButtonView final : public engine::CloneableComponent<PickButtonView, WorldButtonView> {
public:
    static constexpr const char* kTemplateName = "PickButtonView";
    // The child whose button opens the merge-info panel of the target.
    static constexpr const char* kInfoButton = "InfoButton";
    // The first reward's icon and its amount ("x3").
    static constexpr std::string_view kIconItem = "IconItem";
    static constexpr std::string_view kCountItem = "CountItem";

    PickButtonView() = default;
    PickButtonView(const PickButtonView& other) : CloneableComponent(other) {}

    void ShowBubble(MapObjectView& target, const std::string& title, std::function<void()> pick);
    // Over `target`, titled with its model's name; its press collects the model
    // (ICollectable::CollectMapBuilding at the target's position) and hides the button. Shows nothing
    // (false) while DontShowButton is set, for a view without a model, for an object a consumer waits
    // for (the use-deposit button's) or for a removed model (logged).
    bool ShowBubble(MapObjectView& target);
    void HideBubble();
    // The first reward `target`'s model will give: the picture of its icon template (the first
    // image in it) and "x" + its amount. A model without rewards leaves both empty; a reward without
    // an icon template leaves the icon empty (logged).
    void UpdateContent(const IIconProvider* iconProvider, const MapObjectView& target);
    bool IsVisible() const { return IsShown(); }
    MapObjectView* CurrentTarget() const { return Target(); }

    // Set while the city is in build mode.
    bool DontShowButton = false;

protected:
    const char* ShownName() const override { return "PickButton"; }
};

// The use-deposit button over a map object a consumer on the map waits for. Shown over a view, it
// is the button its model (the deposit provider) keeps; its press hands the model to that consumer
// and hides it.
class UseDepositButtonView final : public engine::CloneableComponent<UseDepositButtonView, WorldButtonView>,
                                   public IUseDepositButton {
public:
    static constexpr const char* kTemplateName = "UseDepositButtonView";

    UseDepositButtonView() = default;
    UseDepositButtonView(const UseDepositButtonView& other) : CloneableComponent(other) {}

    // IUseDepositButton.
    void Show(MapObjectView& view) override;
    void Hide() override;
    void OnUse() override;
    bool IsVisible() const { return IsShown(); }
    MapObjectView* CurrentTarget() const { return Target(); }

    // Set while the city is in build mode: Show shows nothing.
    bool DontShowButton = false;

    // IPoolable.
    void Restore() override;

    const std::shared_ptr<IMapObject>& Model() const { return m_model; }

protected:
    const char* ShownName() const override { return "UseDepositButton"; }

private:
    std::shared_ptr<IMapObject> m_model;
};

// Registers the templates of the world buttons, one per view above (named as the view's
// kTemplateName, and "PlatformRewardWorldButtonView" for the platforms' reward button): a button on
// the root and the labels each view writes. A name already taken is left as it is.
void RegisterWorldButtonTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
