/*
 * Runs a family of buttons that stand over world points. WorldButtonView is the shared base:
 * ShowAt stores target, point and action, hooks up the press and enters the visible view service
 * if there is one, Follow projects the point to the screen, and HideButton ends the showing. The
 * derived buttons fill their own parts and go through ShowAt; listeners they add themselves are
 * theirs to drop. A press runs a copy of the stored action, because that action may hide the very
 * button that holds it. The templates at the end create the children that the views find by name.
 */
#include "ui/hud/worldbuttons/WorldButtonViews.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "city/mapobjects/rewards/ICollectable.h"
#include "contracts/camera/IGameCamera.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IRewardAttention.h"
#include "contracts/city/mapobjects/IRockBuilding.h"
#include "contracts/city/merge/ICommonDepositProvider.h"
#include "contracts/city/merge/IMapObjectProvider.h"
#include "contracts/citylife/attentions/ITimerAttention.h"
#include "contracts/ui/framework/UiColors.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/ui/hud/IVisibleViewService.h"
#include "contracts/ui/hud/WorldButtonSignals.h"
#include "core/clock/ISkipTimerHelper.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/widgets/RewardsContainer.h"
#include "ui/hud/worldbuttons/RewardWorldButtonView.h"
#include "ui/hud/worldbuttons/WorldObjectLooker.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/Price.h"
#include "vocabulary/WorthData.h"

namespace fd {

// --- WorldButtonView ---------------------------------------------------------------------------

void WorldButtonView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jGameCamera);
    in.IfBound(jVisibleViewService);
}

void WorldButtonView::OnDestroy() {
    if (jVisibleViewService != nullptr) {
        jVisibleViewService->Remove(*this);
    }
    ioc::View::OnDestroy();
}

ui::Button* WorldButtonView::Button() const {
    return GetGameObject().GetComponent<ui::Button>();
}

// Common way in for the derived buttons. With a target the button follows that view; with nullptr
// it stands at world, which is also the fallback when the target can't be resolved. An empty
// action is allowed, and a press then does nothing. Called again while shown, it replaces the
// earlier target, point and action.
void WorldButtonView::ShowAt(Vector3F world, MapObjectView* target, const std::string& title,
                             std::function<void()> action) {
    m_world = world;
    m_target = target;
    m_action = std::move(action);
    m_shown = true;
    GetGameObject().SetName(ShownName());
    SetLabel(kTitle, title);
    // Dropping the old connection first keeps a second ShowAt without a hide from leaving two
    // listeners, which would run the action twice on one press.
    m_click.Disconnect();
    if (ui::Button* button = Button()) {
        m_click = button->OnClick().AddListener([this] { OnClick(); });
    }
    if (auto* looker = GetGameObject().GetComponent<WorldObjectLooker>()) {
        // Every world button follows its target without adapting to the camera's zoom.
        if (target != nullptr) {
            looker->SetProvider(std::make_shared<TransformLookerProvider>(target->GetGameObject(), false));
        } else {
            looker->SetProvider(
                std::make_shared<PositionLookerProvider>(engine::Vector3{world.X, world.Y, world.Z}, false));
        }
    }
    GetGameObject().SetActive(true);
    if (jVisibleViewService != nullptr) {
        jVisibleViewService->Add(*this);
    }
    Follow();
}

// Clears target and action as well as the flag, so whatever the stored action captured is let go.
// A running press is not disturbed, since OnClick works on its own copy. Keeps m_world, which
// Restore resets.
void WorldButtonView::HideButton() {
    if (jVisibleViewService != nullptr) {
        jVisibleViewService->Remove(*this);
    }
    m_shown = false;
    m_click.Disconnect();
    m_target = nullptr;
    m_action = nullptr;
    GetGameObject().SetActive(false);
}

// The count starts from the template's own visibility, not from the last use: a template set
// invisible gives 0 and alpha 0, and one SetVisible(true) then makes it opaque.
void WorldButtonView::Retain() {
    m_retained = true;
    m_isVisible = m_templateVisible;
    m_visibleCounter = m_templateVisible ? 1 : 0;
    ApplyAlpha();
}

void WorldButtonView::TemplateVisible(bool visible) {
    m_templateVisible = visible;
    m_isVisible = visible;
    m_visibleCounter = visible ? 1 : 0;
    ApplyAlpha();
}

// The count stops at 0: from 1, two calls with false give 0 and 0, and a single true brings back 1
// and full alpha. m_isVisible holds just the last request, while the alpha goes by the count.
void WorldButtonView::SetVisible(bool visible) {
    m_isVisible = visible;
    m_visibleCounter = visible ? m_visibleCounter + 1 : std::max(0, m_visibleCounter - 1);
    ApplyAlpha();
}

bool WorldButtonView::IsOpaque() const {
    const auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    return group == nullptr || group->Alpha() >= 1.0f;
}

void WorldButtonView::ApplyAlpha() const {
    if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
        group->SetAlpha(m_visibleCounter >= 1 ? 1.0f : 0.0f);
    }
}

void WorldButtonView::Restore() {
    HideButton();
    m_world = Vector3F();
}

void WorldButtonView::OnClick() const {
    if (!m_shown || !m_action) {
        return;
    }
    // A copy: the action may hide the button and give it back to its pool.
    const std::function<void()> action = m_action;
    action();
}

std::string WorldButtonView::LabelText(std::string_view part) const {
    engine::GameObject* child = GetGameObject().FindChild(part);
    const auto* label = child != nullptr ? child->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string();
}

void WorldButtonView::SetLabel(std::string_view part, const std::string& text) const {
    if (engine::GameObject* child = GetGameObject().FindChild(part)) {
        if (auto* label = child->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

void WorldButtonView::SetPartActive(std::string_view part, bool active) const {
    if (engine::GameObject* child = GetGameObject().FindChild(part)) {
        child->SetActive(active);
    }
}

// The returned check captures the token and not this, so calling it doesn't read the button, which
// may be gone by then.
std::function<bool()> WorldButtonView::LifeCheck() const {
    return [token = AliveToken()] { return token != nullptr && token->alive; };
}

// Reads the target's place anew on each call, so a moving target is followed. Without a target, or
// when the handle yields none, the point given to ShowAt is used.
Vector3F WorldButtonView::WorldPoint() const {
    if (const MapObjectView* target = m_target.Get()) {
        const engine::Vector3 at = target->GetTransform().Position();
        return Vector3F(at.x, at.y, at.z);
    }
    return m_world;
}

// Takes the point from the looker if the object has one and its Place succeeds, otherwise from
// WorldPoint. m_placed keeps that world point as it was before projection. The template's anchors
// at (0, 0) let screen x and y go in directly as the anchored position.
void WorldButtonView::Follow() {
    if (!m_shown || jGameCamera == nullptr) {
        return;
    }
    auto* rect = GetGameObject().GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    engine::Vector3 at;
    auto* looker = GetGameObject().GetComponent<WorldObjectLooker>();
    if (looker == nullptr || !looker->Place(at)) {
        const Vector3F world = WorldPoint();
        at = engine::Vector3{world.X, world.Y, world.Z};
    }
    m_placed = Vector3F(at.x, at.y, at.z);
    const engine::Vector3 screen = jGameCamera->WorldToScreenPoint(at);
    rect->SetAnchoredPosition(engine::Vector2{screen.x, screen.y});
}

// --- The buttons over map objects ----------------------------------------------------------------

void MapObjectWorldButtonView::Show(const MapObjectWorldButtonData& data) {
    m_data = data;
    SetPartActive(kWorker, data.Worker);
    SetPartActive(kAttentions, data.OtherAttentions);
    // Position and offset are summed once and no target is passed, so the button keeps this point
    // even if its object moves: (10, 0, 4) with offset (0, 2, 0) gives (10, 2, 4).
    const Vector3F at(data.Position.X + data.Offset.X, data.Position.Y + data.Offset.Y,
                      data.Position.Z + data.Offset.Z);
    ShowAt(at, nullptr, data.Title, data.Action);
}

void MapObjectWorldButtonView::Hide() {
    HideButton();
}

// Hide leaves m_data filled, so the record, with its own copy of the action, is emptied here.
void MapObjectWorldButtonView::Restore() {
    WorldButtonView::Restore();
    m_data = MapObjectWorldButtonData();
}

void TimerWorldButtonView::Inject(ioc::Injector& in) {
    MapObjectWorldButtonView::Inject(in);
    in(jSkipTimerHelper);
}

// Ties the button to one attention. Presses reach Clicked in two ways, from the root button
// through ShowAt's action and from the attention's OnTimerClicked; each timer tick reaches
// UpdateView. A null attention still shows the button, but without ticks and with presses that do
// nothing.
void TimerWorldButtonView::ShowTimer(MapObjectView& target, std::shared_ptr<ITimerAttention> attention) {
    m_tick.Disconnect();
    m_timerClicked.Disconnect();
    m_attention = std::move(attention);
    // Starts hidden so that a reused button doesn't show the skip part of its last timer;
    // UpdateView turns it on when the price allows.
    SetPartActive(kSkipButton, false);
    ShowAt(Vector3F(), &target, std::string(), [this] { Clicked(); });
    if (m_attention == nullptr) {
        return;
    }
    m_timerClicked = m_attention->OnTimerClicked().AddListener([this] { Clicked(); });
    if (const std::shared_ptr<ITimer> timer = m_attention->RewardTimer()) {
        m_tick = timer->OnTickAction().AddListener([this](float) { UpdateView(); });
    }
    UpdateView();
}

void TimerWorldButtonView::UpdateView() {
    const std::shared_ptr<ITimer> timer = m_attention != nullptr ? m_attention->RewardTimer() : nullptr;
    // Written as a negated >= so that a NaN time returns as well as a negative one; the label then
    // keeps its last text.
    if (timer == nullptr || !(timer->TimeLeft() >= 0.0f)) {
        return;
    }
    // The cast below drops the fraction, so 59.9 is shown as 59 seconds, while the price lookup
    // gets the uncut value.
    const float left = timer->TimeLeft();
    // An endless time left reads as none.
    const int seconds = std::isfinite(left) ? static_cast<int>(left) : 0;
    SetLabel(kTime, UiUtilities::GetFormattedTimeFromSecondsShorted(seconds));
    const std::shared_ptr<WorthData> price =
        jSkipTimerHelper != nullptr ? jSkipTimerHelper->GetWorthDataForTime(left) : nullptr;
    // Shown only when a price came back and it is 0, that is, when skipping is free; with an
    // amount of 5, or no price at all, it stays hidden.
    SetPartActive(kSkipButton, price != nullptr && price->Amount == 0);
}

void TimerWorldButtonView::Clicked() {
    if (!IsShown() || m_attention == nullptr) {
        return;
    }
    // A copy: the press may end the timer and take the button away.
    const std::shared_ptr<ITimerAttention> attention = m_attention;
    attention->OnTimerButtonClicked();
}

bool TimerWorldButtonView::SkipShown() const {
    const engine::GameObject* skip = GetGameObject().FindChild(kSkipButton);
    return skip != nullptr && skip->ActiveSelf();
}

void TimerWorldButtonView::Hide() {
    m_tick.Disconnect();
    m_timerClicked.Disconnect();
    m_attention = nullptr;
    MapObjectWorldButtonView::Hide();
}

// Repeats Hide's cleanup because the inherited Restore goes straight to HideButton and not through
// Hide; otherwise the tick listener and the attention would stay with the button.
void TimerWorldButtonView::Restore() {
    m_tick.Disconnect();
    m_timerClicked.Disconnect();
    m_attention = nullptr;
    MapObjectWorldButtonView::Restore();
}

void HighwayUpgradeWorldButtonView::Show(const HighwayUpgradeOffer& offer) {
    SetLabel(kLevels, std::to_string(offer.FromLevel) + " \xe2\x86\x92 " + std::to_string(offer.ToLevel));
    std::string price;
    // The hard price wins: 5 hard and 100 soft reads "5", 0 hard and 100 soft reads "100". With
    // neither, the empty text clears what an earlier offer left.
    if (offer.NextPrice.HardPrice > 0) {
        price = std::to_string(offer.NextPrice.HardPrice);
    } else if (offer.NextPrice.SoftPrice > 0) {
        price = std::to_string(offer.NextPrice.SoftPrice);
    }
    SetLabel(kPrice, price);
    ShowAt(offer.Position, nullptr, offer.Title, offer.Action);
}

void HighwayUpgradeWorldButtonView::Inject(ioc::Injector& in) {
    WorldButtonView::Inject(in);
    in.IfBound(jSignalHideInfoButtonDispatch).IfBound(jSignalHideUpgradeHighlightButtonDispatch);
}

// IsShown is read before HideButton clears the flag. The signals go out only for a real change
// from shown to hidden, and after it, so a listener that calls Hide again finds the button hidden
// and sends nothing more.
void HighwayUpgradeWorldButtonView::Hide() {
    const bool wasShown = IsShown();
    HideButton();
    if (!wasShown) {
        return;
    }
    if (jSignalHideInfoButtonDispatch != nullptr) {
        jSignalHideInfoButtonDispatch->Dispatch();
    }
    if (jSignalHideUpgradeHighlightButtonDispatch != nullptr) {
        jSignalHideUpgradeHighlightButtonDispatch->Dispatch();
    }
}

// --- The mergeable info button -------------------------------------------------------------------

void MergeableWorldButtonView::Inject(ioc::Injector& in) {
    MapObjectWorldButtonView::Inject(in);
    in.IfBound(jIconProvider).IfBound(jSignalHideInfoButtonDispatch);
}

void MergeableWorldButtonView::Show(const MapObjectWorldButtonData& data) {
    m_reassignedClick.Disconnect();
    MapObjectWorldButtonView::Show(data);
    SetPartActive(kArrowDown, !data.OtherAttentions);
    SetPartActive(kArrowLeft, data.OtherAttentions);
    if (engine::GameObject* image = GetGameObject().FindChild(kBuildingImage)) {
        if (auto* picture = image->GetComponent<ui::Image>()) {
            const ui::Sprite* sprite = jIconProvider != nullptr && data.Building.has_value()
                                           ? jIconProvider->GetBuildingSprite(*data.Building)
                                           : nullptr;
            // A missing icon provider, building or sprite clears the picture, so a reused button
            // doesn't keep the last building's image.
            picture->SetSprite(sprite != nullptr ? std::optional<ui::Sprite>(*sprite) : std::nullopt);
        }
    }
    m_infoClick.Disconnect();
    // The info button is a child with a Button of its own, so it needs its own listener; it runs
    // the same action as the root.
    if (engine::GameObject* info = GetGameObject().FindChild(kInfoButton)) {
        if (auto* button = info->GetComponent<ui::Button>()) {
            m_infoClick = button->OnClick().AddListener([this] { OnClick(); });
        }
    }
}

void MergeableWorldButtonView::ReAssignButtonListener() {
    ui::Button* button = Button();
    if (button == nullptr) {
        return;
    }
    m_reassignedClick = button->OnClick().AddListener([this] { OnClick(); });
    m_infoClick.Disconnect();
    if (engine::GameObject* info = GetGameObject().FindChild(kInfoButton)) {
        if (auto* infoButton = info->GetComponent<ui::Button>()) {
            m_infoClick = infoButton->OnClick().AddListener([this] { OnClick(); });
        }
    }
}

// Drops the two connections that HideButton doesn't know of. The signal goes last and only if the
// button was shown, so repeated hiding sends it once.
void MergeableWorldButtonView::Hide() {
    const bool wasShown = IsShown();
    m_infoClick.Disconnect();
    m_reassignedClick.Disconnect();
    MapObjectWorldButtonView::Hide();
    if (wasShown && jSignalHideInfoButtonDispatch != nullptr) {
        jSignalHideInfoButtonDispatch->Dispatch();
    }
}

void PickButtonView::ShowBubble(MapObjectView& target, const std::string& title, std::function<void()> pick) {
    ShowAt(Vector3F(), &target, title, std::move(pick));
}

// Returns true only when the bubble was shown. It refuses when DontShowButton is set, when the
// target has no model, when a provider has consumers available, and when the model is removed,
// which is logged as well. A refusal leaves a bubble shown earlier as it was.
bool PickButtonView::ShowBubble(MapObjectView& target) {
    const std::shared_ptr<IMapObject> model = target.MapObjectModel();
    if (DontShowButton || model == nullptr) {
        return false;
    }
    if (const auto* provider = dynamic_cast<const IMapObjectProvider*>(model.get());
        provider != nullptr && provider->HasAvailableMapObjectConsumers()) {
        return false;
    }
    if (model->Removed()) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[PickButtonView] The target's model " +
                                                std::to_string(model->MapID().Value()) +
                                                " is removed: no pick button");
        return false;
    }
    // The action holds the model weakly, so a waiting button doesn't keep it alive. If the model
    // is gone by the time of the press, held is null, the cast gives null and nothing is
    // collected. The position is read now, so the collect call gets the place where the target
    // stood when the bubble appeared.
    const std::weak_ptr<IMapObject> weak = model;
    const engine::Vector3 at = target.WorldPosition();
    ShowAt(Vector3F(), &target, model->GetName(), [this, weak, at] {
        const std::shared_ptr<IMapObject> held = weak.lock();
        // Empties m_action, the function this code was copied from; the captures stay valid
        // because OnClick runs the copy. Hiding comes first, so the button is already down when
        // the collecting starts.
        HideBubble();
        if (auto* collectable = dynamic_cast<ICollectable*>(held.get())) {
            collectable->CollectMapBuilding(Vector3F(at.x, at.y, at.z));
        }
    });
    return true;
}

void PickButtonView::HideBubble() {
    HideButton();
}

// Empties icon and count before looking for a reward, so an early return leaves no trace of the
// last target. Only the first reward is shown: an amount of 25 reads "x25", and it stays even when
// no icon is found.
void PickButtonView::UpdateContent(const IIconProvider* iconProvider, const MapObjectView& target) {
    engine::GameObject* iconObject = GetGameObject().FindChild(kIconItem);
    auto* icon = iconObject != nullptr ? iconObject->GetComponent<ui::Image>() : nullptr;
    if (icon != nullptr) {
        icon->SetSprite(std::nullopt);
    }
    SetLabel(kCountItem, std::string());
    const auto* rewards = dynamic_cast<const IRewardAttention*>(target.MapObjectModel().get());
    if (rewards == nullptr || rewards->RewardsToSpawn().empty() ||
        rewards->RewardsToSpawn().front() == nullptr) {
        return;
    }
    const WorthData& first = *rewards->RewardsToSpawn().front();
    SetLabel(kCountItem, "x" + std::to_string(first.Amount));
    const RewardsContainer* container = iconProvider != nullptr ? iconProvider->Rewards() : nullptr;
    const engine::GameObject* iconTemplate = container != nullptr ? container->GetView(first) : nullptr;
    const auto* picture =
        iconTemplate != nullptr ? iconTemplate->GetComponentInChildren<ui::Image>(true) : nullptr;
    if (picture == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Debug, "[PickButtonView] No icon for the reward " + first.ToString() +
                                                  ": the icon stays empty");
        return;
    }
    if (icon != nullptr) {
        icon->SetSprite(picture->GetSprite());
    }
}

// --- The use-deposit button --------------------------------------------------------------------

void UseDepositButtonView::Show(MapObjectView& view) {
    // Returns before Hide, so a button that is already shown stays as it is.
    if (DontShowButton) {
        return;
    }
    // Lets go of the former model first: Hide finds the provider through m_model, so the old link
    // must be cleared before m_model changes.
    Hide();
    m_model = view.MapObjectModel();
    if (auto* provider = dynamic_cast<ICommonDepositProvider*>(m_model.get())) {
        provider->UseDepositButtonView(this);
    }
    ShowAt(Vector3F(), &view, std::string(), [this] { OnUse(); });
}

// Clears the provider's link only while it still names this button, so a link that another button
// has taken over since is left alone. With no model the cast gives null and only the hiding is
// done.
void UseDepositButtonView::Hide() {
    if (auto* provider = dynamic_cast<ICommonDepositProvider*>(m_model.get());
        provider != nullptr && provider->UseDepositButtonView() == this) {
        provider->UseDepositButtonView(nullptr);
    }
    m_model = nullptr;
    HideButton();
}

// Hide resets m_model, so a copy is kept to send from. Hiding first also means that the provider
// no longer links to this button when the send begins.
void UseDepositButtonView::OnUse() {
    const std::shared_ptr<IMapObject> model = m_model;
    Hide();
    if (auto* provider = dynamic_cast<IMapObjectProvider*>(model.get())) {
        provider->SendToMapObjectConsumer();
    }
}

// The base Restore knows nothing of the provider's link, so Hide must run while m_model still
// leads to the provider.
void UseDepositButtonView::Restore() {
    Hide();
    WorldButtonView::Restore();
}

// --- The partition button ------------------------------------------------------------------------

void PartitionWorldButtonView::ShowPartitions(MapObjectView& target, std::shared_ptr<IRockBuilding> rock) {
    m_partitionChanged.Disconnect();
    m_rock = std::move(rock);
    // The empty action makes this button a mere display: a press ends at OnClick's first test.
    ShowAt(Vector3F(), &target, std::string(), nullptr);
    if (m_rock == nullptr) {
        return;
    }
    // Drawn once now, then again at each partition change, with count and index read afresh from
    // the rock.
    InitCounter();
    m_partitionChanged = m_rock->OnPartitionChanged().AddListener([this] { InitCounter(); });
}

void PartitionWorldButtonView::InitCounter() {
    if (m_rock == nullptr) {
        return;
    }
    if (engine::GameObject* holder = GetGameObject().FindChild(kPartitions)) {
        m_counter.InitCounter(*holder, m_rock->PartitionCount(), m_rock->IndexPartition());
    }
}

void PartitionWorldButtonView::Hide() {
    m_partitionChanged.Disconnect();
    m_rock = nullptr;
    MapObjectWorldButtonView::Hide();
}

// As with the timer button, the inherited Restore doesn't pass through Hide, so the rock and its
// listener are dropped here too.
void PartitionWorldButtonView::Restore() {
    m_partitionChanged.Disconnect();
    m_rock = nullptr;
    MapObjectWorldButtonView::Restore();
}

// --- Templates -----------------------------------------------------------------------------------

namespace {

// Gives the world button templates one common build: the root's components with the View and its
// looker, then a text child per label and an image child per part. Parts start inactive and wait
// for SetPartActive. The function more runs last, so it can rely on the root's components and
// these children being there. A name already registered is left alone.
template <typename View>
void RegisterWorldButton(assets::TemplateRegistry& registry, const char* name,
                         std::initializer_list<std::string_view> labels,
                         std::initializer_list<std::string_view> parts,
                         std::function<void(engine::GameObject&)> more = nullptr) {
    if (registry.Has(name)) {
        return;
    }
    // Copied into strings, because the registered function can run after this call has returned,
    // when the arrays behind the initializer lists are gone.
    std::vector<std::string> labelNames(labels.begin(), labels.end());
    std::vector<std::string> partNames(parts.begin(), parts.end());
    registry.Register(name, [labelNames, partNames, more](engine::GameObject& root) {
        auto& rect = root.AddComponent<ui::RectTransform>();
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetSizeDelta({200.0f, 120.0f});
        root.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
        root.AddComponent<ui::Button>();
        root.AddComponent<ui::CanvasGroup>();
        root.AddComponent<View>();
        root.AddComponent<WorldObjectLooker>();
        for (const std::string& part : labelNames) {
            engine::GameObject& child = root.CreateChild(part);
            child.AddComponent<ui::RectTransform>();
            // Without raycasts on labels and parts, a press on them goes on to the root's button.
            child.AddComponent<ui::TextLabel>().SetRaycastTarget(false);
        }
        for (const std::string& part : partNames) {
            engine::GameObject& child = root.CreateChild(part);
            child.AddComponent<ui::RectTransform>();
            child.AddComponent<ui::Image>().SetRaycastTarget(false);
            child.SetActive(false);
        }
        if (more) {
            more(root);
        }
    });
}

}  // namespace

void RegisterWorldButtonTemplates(assets::TemplateRegistry& registry) {
    constexpr std::string_view title = WorldButtonView::kTitle;
    constexpr std::string_view worker = MapObjectWorldButtonView::kWorker;
    constexpr std::string_view attentions = MapObjectWorldButtonView::kAttentions;
    RegisterWorldButton<RewardBoxButtonView>(registry, RewardBoxButtonView::kTemplateName, {title},
                                             {worker, attentions});
    RegisterWorldButton<MergeableWorldButtonView>(
        registry, MergeableWorldButtonView::kTemplateName, {title},
        {worker, attentions, MergeableWorldButtonView::kArrowDown, MergeableWorldButtonView::kArrowLeft},
        [](engine::GameObject& root) {
            engine::GameObject& image =
                root.CreateChild(std::string(MergeableWorldButtonView::kBuildingImage));
            image.AddComponent<ui::RectTransform>().SetSizeDelta({60.0f, 60.0f});
            image.AddComponent<ui::Image>().SetRaycastTarget(false);
            engine::GameObject& info = root.CreateChild(std::string(MergeableWorldButtonView::kInfoButton));
            // In the top right corner, off the middle that a press of the button aims at.
            auto& rect = info.AddComponent<ui::RectTransform>();
            rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            rect.SetPivot({1.0f, 1.0f});
            rect.SetSizeDelta({40.0f, 40.0f});
            info.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
            info.AddComponent<ui::Button>();
        });
    for (const char* name :
         {RewardWorldButtonView::kTemplateName, RewardWorldButtonView::kPlatformTemplateName}) {
        RegisterWorldButton<RewardWorldButtonView>(
            registry, name, {title},
            {worker, attentions, RewardWorldButtonView::kAvailableBackground,
             RewardWorldButtonView::kUnavailableBackground, RewardWorldButtonView::kProductRoot},
            [](engine::GameObject& root) {
                // Lifted off the middle of its object, which stays free for a tap or a grab.
                root.GetComponent<WorldObjectLooker>()->_offSet = RewardWorldButtonView::kLift;
            });
    }
    RegisterWorldButton<PartitionWorldButtonView>(
        registry, PartitionWorldButtonView::kTemplateName, {title}, {worker, attentions},
        [](engine::GameObject& root) {
            // Only an empty holder: InitCounter looks it up by this name and hands it to
            // m_counter, which gets the partition count and index with it.
            root.CreateChild(std::string(PartitionWorldButtonView::kPartitions))
                .AddComponent<ui::RectTransform>();
        });
    RegisterWorldButton<TimerWorldButtonView>(registry, TimerWorldButtonView::kTemplateName,
                                              {title, TimerWorldButtonView::kTime},
                                              {worker, attentions, TimerWorldButtonView::kSkipButton});
    RegisterWorldButton<HighwayUpgradeWorldButtonView>(
        registry, HighwayUpgradeWorldButtonView::kTemplateName,
        {title, HighwayUpgradeWorldButtonView::kLevels, HighwayUpgradeWorldButtonView::kPrice}, {});
    RegisterWorldButton<PickButtonView>(
        registry, PickButtonView::kTemplateName, {title, PickButtonView::kCountItem}, {},
        [](engine::GameObject& root) {
            engine::GameObject& iconItem = root.CreateChild(std::string(PickButtonView::kIconItem));
            iconItem.AddComponent<ui::RectTransform>().SetSizeDelta({40.0f, 40.0f});
            iconItem.AddComponent<ui::Image>().SetRaycastTarget(false);
            engine::GameObject& info = root.CreateChild(PickButtonView::kInfoButton);
            // In the top right corner, off the middle that a press of the button aims at.
            auto& rect = info.AddComponent<ui::RectTransform>();
            rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
            rect.SetPivot({1.0f, 1.0f});
            rect.SetSizeDelta({40.0f, 40.0f});
            info.AddComponent<ui::Image>().SetColor(ui_colors::kButton);
            info.AddComponent<ui::Button>();
        });
    RegisterWorldButton<UseDepositButtonView>(registry, UseDepositButtonView::kTemplateName, {title}, {});
}

}  // namespace fd
