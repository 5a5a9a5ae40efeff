/*
 * Runs a fold-out of shop buttons on the HUD, animating the pane's height and keeping the sector
 * badges and the farm button's look current. OnRegister wires taps and signals. A tap on the panel
 * button takes the click lock, tells the HUD by signal and starts the height tween, whose
 * completion releases the lock. Folding always ends in FoldNow, which also serves the paths that
 * must close the pane without animation. Parts are looked up by name at each use, and one that is
 * missing is skipped.
 */
#include "ui/hud/panels/HudBuildingsPanelView.h"

#include <algorithm>
#include <any>
#include <memory>
#include <utility>

#include "city/mapobjects/FarmState.h"
#include "city/mapobjects/MapObjectExtensions.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/IMapObjectsData.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/PlayerOpenedPanelSignal.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/IBuildingShopService.h"
#include "contracts/ui/panels/IBuildingsShopPanelView.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "quests/QuestSignals.h"
#include "quests/achievements/AchievementSignals.h"
#include "ui/hud/panels/HudNotificationButton.h"
#include "ui/hud/panels/HudSignals.h"
#include "ui/hud/panels/HudViewTooltip.h"

namespace fd {

// Only the lock state and the ease carry over. Tweens, connections, the click lock, m_started and
// the injected pointers begin at their defaults, so a clone has to be injected and registered
// itself.
HudBuildingsPanelView::HudBuildingsPanelView(const HudBuildingsPanelView& other)
    : CloneableComponent(other), m_farmLocked(other.m_farmLocked), m_animationEase(other.m_animationEase) {}

HudBuildingsPanelView::~HudBuildingsPanelView() = default;

void HudBuildingsPanelView::Inject(ioc::Injector& in) {
    AViewMediator::Inject(in);
    in(jMapObjectsData)(jRoadConstructSetActiveSignal)(JSignalPlayerOpenedPanel)(jShowWindowSignal)(jOnHudBottomPanelWithoutPanelVisibleSignal)(jUiPanelOpenedSignal)(jSwitchHudPanelButtonVisibleStateSignal)(jIBuildingShopService)(jTweener);
    // Whatever is bound optionally from here on can stay null, so it is tested before each use;
    // the pointers injected above are used without a test.
    in.IfBound(jHintTutorial).IfBound(jHardTutorial).IfBound(jFarmState);
    in.IfBound(jOnMapBuildFinishedSignal)
        .IfBound(jBuildingConstructionStartedBuildingConstructionStartedSignal)
        .IfBound(jOnBuildingUnlockedSignal)
        .IfBound(jSignalOnBuildingRepaired)
        .IfBound(jSignalOnUserAchievmentsInit)
        .IfBound(jAchievementCompletedSignal)
        .IfBound(jSignalOnUserAchievementUnlocked)
        .IfBound(jSignalOnQuestAchive)
        .IfBound(jSignalOnQuestCompleted)
        .IfBound(jUserLevelUpSignal)
        .IfBound(jOnUpdateBuildingShopDataSignal);
}

void HudBuildingsPanelView::OnRegister() {
    // Lets OnDisable fold the pane. Before this point the tweener that Fold needs may not be
    // injected yet.
    m_started = true;
    const auto wire = [this](std::string_view name, std::function<void()> action) {
        if (ui::Button* button = FindButton(name)) {
            m_clicks += button->OnClick().AddListener(std::move(action));
        }
    };
    wire(kBuildingsPanelButton, [this] { FoldOrUnfold(); });
    wire(kOverlayHideButton, [this] { FoldOrUnfold(); });
    wire(kCityBuildingsButton, [this] { OpenSectorShop(BusinessSectorsTypes::Town); });
    wire(kFarmBuildingsButton, [this] { OnFarmTap(); });
    wire(kIndustryBuildingsButton, [this] { OpenSectorShop(BusinessSectorsTypes::HeavyIndustry); });

    m_listeners += jUiPanelOpenedSignal->AddListener([this](UIPanelView*) { ForceHide(); });
    m_listeners += jSwitchHudPanelButtonVisibleStateSignal->AddListener(
        [this](HudType type, bool visible) { OnGroupSwitched(type, visible); });
    // Subscribes UpdateNotifications to each signal given. The signals differ in type and
    // arguments, so the fold expression handles them one by one, the generic listener accepts and
    // ignores any arguments, and unbound signals are skipped.
    const auto update = [this](auto*... signals) {
        (
            [this](auto* signal) {
                if (signal != nullptr) {
                    m_listeners += signal->AddListener([this](const auto&...) { UpdateNotifications(); });
                }
            }(signals),
            ...);
    };
    update(jUserLevelUpSignal, jOnMapBuildFinishedSignal, jOnBuildingUnlockedSignal,
           jBuildingConstructionStartedBuildingConstructionStartedSignal, jSignalOnBuildingRepaired,
           jSignalOnUserAchievmentsInit, jAchievementCompletedSignal, jSignalOnUserAchievementUnlocked,
           jSignalOnQuestAchive, jSignalOnQuestCompleted, jOnUpdateBuildingShopDataSignal);
    // The farm button follows the farm's lock, which the city map's loads work out.
    if (jFarmState != nullptr) {
        m_farm += jFarmState->FarmLocked.AsObservable().Subscribe(
            [this](const bool& locked) { FarmLocked(locked); });
        // A level of 0 or less gives an empty text, while 7 gives "7".
        m_farm += jFarmState->UnlockLevel.AsObservable().Subscribe(
            [this](const int& level) { SetUnlockGetter(level > 0 ? std::to_string(level) : std::string()); });
    }
    // Fills the badges once now, without waiting for one of the signals above.
    UpdateNotifications();
}

void HudBuildingsPanelView::OnDisable() {
    if (m_started && IsOpen()) {
        Fold();
    }
    AViewMediator::OnDisable();
}

void HudBuildingsPanelView::OnRemove() {
    m_clicks.DisconnectAll();
    m_listeners.DisconnectAll();
    m_farm.Dispose();
    // The door tween's callbacks hold this view and the pane's rect as raw pointers, so it must
    // not run on after removal.
    for (tween::Tween* tween :
         {&m_cityButtonTween, &m_agroButtonTween, &m_industryButtonTween, &m_doorAnimationTween}) {
        tween->Kill();
    }
}

engine::GameObject* HudBuildingsPanelView::FindPart(std::string_view name) const {
    return GetGameObject().FindInChildren(name);
}

ui::Button* HudBuildingsPanelView::FindButton(std::string_view name) const {
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

ui::Button* HudBuildingsPanelView::CityBuildingsButton() const {
    return FindButton(kCityBuildingsButton);
}
ui::Button* HudBuildingsPanelView::FarmBuildingsButton() const {
    return FindButton(kFarmBuildingsButton);
}
ui::Button* HudBuildingsPanelView::IndustryBuildingsButton() const {
    return FindButton(kIndustryBuildingsButton);
}
ui::Button* HudBuildingsPanelView::BuildingsPanelButton() const {
    return FindButton(kBuildingsPanelButton);
}
engine::GameObject* HudBuildingsPanelView::Pane() const {
    return FindPart(kPane);
}

ui::RectTransform* HudBuildingsPanelView::PaneRect() const {
    engine::GameObject* pane = Pane();
    return pane != nullptr ? pane->GetComponent<ui::RectTransform>() : nullptr;
}

HudNotificationButton* HudBuildingsPanelView::Badge(BusinessSectorsTypes sector) const {
    std::string_view name;
    switch (sector) {
        case BusinessSectorsTypes::Town: name = kCityShopNotification; break;
        case BusinessSectorsTypes::Farm: name = kFarmShopNotification; break;
        case BusinessSectorsTypes::HeavyIndustry: name = kHeavyShopNotification; break;
        // Sectors without a badge give null, which callers have to test for.
        default: return nullptr;
    }
    engine::GameObject* part = FindPart(name);
    return part != nullptr ? part->GetComponent<HudNotificationButton>() : nullptr;
}

HudViewTooltip* HudBuildingsPanelView::Tooltip() const {
    // Takes only the first tooltip found; with none, the loop body never runs and null is
    // returned.
    for (HudViewTooltip* tooltip : GetGameObject().GetComponentsInChildren<HudViewTooltip>(true)) {
        return tooltip;
    }
    return nullptr;
}

bool HudBuildingsPanelView::IsOpen() const {
    engine::GameObject* pane = Pane();
    // False also when a parent is inactive, even if the pane's own flag is still set.
    // OpenSectorShop tests that own flag instead.
    return pane != nullptr && pane->ActiveInHierarchy();
}

void HudBuildingsPanelView::FarmLocked(bool locked) {
    // The flag is stored even if the images are missing, because OnFarmTap decides by it alone.
    m_farmLocked = locked;
    if (engine::GameObject* normal = FindPart(kFarmNormalImage)) {
        normal->SetActive(!locked);
    }
    if (engine::GameObject* lockedLook = FindPart(kFarmLockedImage)) {
        lockedLook->SetActive(locked);
    }
}

void HudBuildingsPanelView::SetUnlockGetter(const std::string& unlockLevel) {
    if (HudViewTooltip* tooltip = Tooltip()) {
        tooltip->SetUnlockLevel(unlockLevel);
    }
}

void HudBuildingsPanelView::Pulse(tween::Tween& tween, std::string_view button, bool isPlay) {
    // Ends the earlier pulse first, so that repeated calls with true do not stack two tweens on
    // one button's scale.
    tween.Kill();
    engine::GameObject* part = FindPart(button);
    if (!isPlay || part == nullptr) {
        return;
    }
    tween = tween::PunchScale(*jTweener, part->GetTransform(), {0.1f, 0.1f, 0.0f}, 2.0, 1, 0.5f);
    tween.SetLoops(-1).SetLink(*part);
}

void HudBuildingsPanelView::DoCityAnimation(bool isPlay) {
    Pulse(m_cityButtonTween, kCityBuildingsButton, isPlay);
}
void HudBuildingsPanelView::DoAgroAnimation(bool isPlay) {
    Pulse(m_agroButtonTween, kFarmBuildingsButton, isPlay);
}
void HudBuildingsPanelView::DoIndustryAnimation(bool isPlay) {
    Pulse(m_industryButtonTween, kIndustryBuildingsButton, isPlay);
}

std::vector<int> HudBuildingsPanelView::GetMapObjectTypes(int sectorId) const {
    std::vector<int> types;
    const IMapObjectsData::EntryList* records = jMapObjectsData->GetAllMapObjectsForSector(sectorId);
    // A sector without a record list gives an empty result, not an error.
    if (records == nullptr) {
        return types;
    }
    for (const IMapObjectsData::Entry& record : *records) {
        if (record == nullptr || record->Level() != 0 ||
            !MapObjectExtensions::IsAvailableBuildingType(record->MapObjectType())) {
            continue;
        }
        const int type = record->ObjectTypeID().Value();
        // A linear search keeps the order of first appearance: records of types 12, 7 and 12 give
        // {12, 7}.
        if (std::find(types.begin(), types.end(), type) == types.end()) {
            types.push_back(type);
        }
    }
    return types;
}

bool HudBuildingsPanelView::SectorHasAvailable(BusinessSectorsTypes sector) const {
    for (const BuildingSectorData& data : jIBuildingShopService->CurrentBuildingSectorData()) {
        if (data.SectorType != sector) {
            continue;
        }
        for (const BuildingCategoryData& category : data.CategoryData) {
            for (const BuildingSubCategoryData& sub : category.SubCategoryData) {
                for (const std::shared_ptr<BuildingItemData>& item : sub.BuildingItemsData) {
                    if (item != nullptr && item->IsAvailable) {
                        return true;
                    }
                }
            }
        }
        // Only the first entry for the sector counts; a later entry with the same sector would not
        // be examined.
        return false;
    }
    return false;
}

void HudBuildingsPanelView::UpdateNotifications() {
    for (const BusinessSectorsTypes sector :
         {BusinessSectorsTypes::Town, BusinessSectorsTypes::HeavyIndustry, BusinessSectorsTypes::Farm}) {
        if (HudNotificationButton* badge = Badge(sector)) {
            // A flag rather than a count: three available buildings still give 1.
            badge->Value(SectorHasAvailable(sector) ? 1 : 0);
        }
    }
}

void HudBuildingsPanelView::FoldOrUnfold() {
    // Drops taps while an animation runs, which would otherwise restart it halfway and send the
    // HUD signal again.
    if (m_isClickLock) {
        return;
    }
    engine::GameObject* pane = Pane();
    // Has to come before the lock is taken, since without a pane nothing would release it.
    if (pane == nullptr) {
        return;
    }
    m_isClickLock = true;
    // Read before anything changes, because it is both the signal's value and the choice of
    // direction. From a closed pane it sends false, which clears the HUD around the fold-out; from
    // an open one it sends true, which brings it back.
    const bool open = IsOpen();
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Buildings, open);
    if (open) {
        Fold();
        return;
    }
    // The pane is switched on before its height is animated, and AnimateSize puts it at the folded
    // height first, so it does not appear at full size.
    pane->SetActive(true);
    if (engine::GameObject* overlay = FindPart(kOverlayHideButton)) {
        overlay->SetActive(true);
    }
    AnimateSize(kFoldedHeight, kUnfoldedHeight, [this] { m_isClickLock = false; });
}

void HudBuildingsPanelView::Fold() {
    // Does not take the click lock itself: FoldOrUnfold and ForceHide set it beforehand, while
    // OnDisable folds without it. The pane stays active until the tween completes and FoldNow
    // switches it off.
    AnimateSize(kUnfoldedHeight, kFoldedHeight, [this] { FoldNow(); });
}

void HudBuildingsPanelView::FoldNow() {
    // Stops a running fold or unfold first, as it would otherwise go on writing heights over the
    // folded one set below. When this call comes from the fold's own completion, the tween is
    // already at its end.
    m_doorAnimationTween.Kill();
    if (ui::RectTransform* rect = PaneRect()) {
        rect->SetSizeDelta({rect->SizeDelta().x, kFoldedHeight});
    }
    if (engine::GameObject* pane = Pane()) {
        pane->SetActive(false);
    }
    if (engine::GameObject* overlay = FindPart(kOverlayHideButton)) {
        overlay->SetActive(false);
    }
    // Released here as well as when an unfold completes, because an unfold killed above may never
    // reach its own completion.
    m_isClickLock = false;
}

void HudBuildingsPanelView::AnimateSize(float from, float to, std::function<void()> onComplete) {
    ui::RectTransform* rect = PaneRect();
    if (rect == nullptr) {
        // Without a rect there is nothing to animate, but the completion must still run, or the
        // click lock would stay set. It runs before this method returns.
        onComplete();
        return;
    }
    m_doorAnimationTween.Kill();
    const float width = rect->SizeDelta().x;
    // The height jumps to `from` wherever the pane stands. If ForceHide interrupts an unfold at
    // 200, the pane goes to 500 and then down to 50. The width is read once and kept through the
    // tween.
    rect->SetSizeDelta({width, from});
    m_doorAnimationTween = jTweener->To([rect] { return rect->SizeDelta(); },
                                        [rect](const engine::Vector2& size) { rect->SetSizeDelta(size); },
                                        engine::Vector2{width, to}, kAnimationDuration);
    // The link ties the tween to the pane's object, whose rect the getter and setter above use by
    // raw pointer.
    m_doorAnimationTween.SetEase(m_animationEase)
        .SetLink(rect->GetGameObject())
        .OnComplete(std::move(onComplete));
}

void HudBuildingsPanelView::ForceHide() {
    // Only a pane still shown: a panel that covered the HUD took the pane with it and brings it
    // back as it was when it closes.
    engine::GameObject* pane = Pane();
    if (pane == nullptr || !pane->ActiveInHierarchy()) {
        return;
    }
    // Panels opened during an unfinished hard tutorial or an active hint leave the pane open. An
    // unbound hard tutorial counts as completed, an unbound hint tutorial as inactive.
    if ((jHardTutorial != nullptr && !jHardTutorial->IsTutorialCompleted()) ||
        (jHintTutorial != nullptr && jHintTutorial->IsHintTutorialActive())) {
        return;
    }
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Buildings, true);
    // An idle open pane has its lock released, so it is taken here to keep taps out until FoldNow
    // ends the fold.
    m_isClickLock = true;
    Fold();
}

void HudBuildingsPanelView::OnGroupSwitched(HudType type, bool visible) {
    // The HUD's own re-application of its groups (on each of its notifications) switches the
    // Buildings group off: an open pane goes with it and the HUD around it comes back, so that no
    // overlay, lock or cleared HUD is left behind a pane that is gone.
    engine::GameObject* pane = Pane();
    if (type != HudType::Buildings || visible || pane == nullptr || !pane->ActiveInHierarchy()) {
        return;
    }
    // Folds before the dispatch: should the signal lead back into this method, the pane is already
    // inactive and the guard above returns.
    FoldNow();
    jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Buildings, true);
}

void HudBuildingsPanelView::OpenSectorShop(BusinessSectorsTypes sector) {
    // The pane goes at once: a shop covering the HUD while the pane still folded would take the
    // pane along and bring it back, half folded, when it closes.
    if (engine::GameObject* pane = Pane(); pane != nullptr && pane->ActiveSelf()) {
        // The pane's own active flag decides here, so one hidden only through a parent is folded
        // too and cannot reappear open later.
        jOnHudBottomPanelWithoutPanelVisibleSignal->Dispatch(HudType::Buildings, true);
        FoldNow();
    }
    jRoadConstructSetActiveSignal->Dispatch(false);
    // The window is chosen by the view's type, and the sector travels inside std::any. The
    // receiver must cast to exactly BuildingShopData, so changing the type here means changing it
    // there.
    jShowWindowSignal->Dispatch(typeid(IBuildingsShopPanelView), std::any(BuildingShopData(sector)));
    JSignalPlayerOpenedPanel->Dispatch();
}

void HudBuildingsPanelView::OnFarmTap() {
    // The lock starts out true, so until FarmLocked(false) is called a tap leads to the tooltip
    // and not to the shop.
    if (!m_farmLocked) {
        OpenSectorShop(BusinessSectorsTypes::Farm);
        return;
    }
    HudViewTooltip* tooltip = Tooltip();
    engine::GameObject* farm = FindPart(kFarmBuildingsButton);
    if (tooltip == nullptr || farm == nullptr) {
        return;
    }
    // At the farm button's height, its own horizontal place kept.
    auto* tooltipRect = tooltip->GetGameObject().GetComponent<ui::RectTransform>();
    const auto* farmRect = farm->GetComponent<ui::RectTransform>();
    // Anchored positions are compared only under a common parent, and the tooltip is not moved
    // while it is animating. With the tooltip at (40, -10) and the button at (-120, -85), it goes
    // to (40, -85).
    if (!tooltip->IsAnimating() && tooltipRect != nullptr && farmRect != nullptr &&
        tooltip->GetGameObject().Parent() == farm->Parent()) {
        tooltipRect->SetAnchoredPosition({tooltipRect->AnchoredPosition().x, farmRect->AnchoredPosition().y});
    }
    // Runs even when the placement above was skipped; the tooltip then shows from where it already
    // is.
    tooltip->AnimationIn();
}

}  // namespace fd
