/*
 * Builds the HUD's object tree in code and registers it as a template, together with the mediators
 * of the HUD and some of its parts. BuildHud makes the root, the HudView and one holder, hangs the
 * buttons on that holder and lets two builders fill the slots of the buildings fold-out and the
 * terrain road panel. The helpers build on each other: Group places an object, Button adds press
 * feedback, and the lambdas in BuildHud tag the result with its HudType. Object names come almost
 * entirely from constants of the view classes, so a part has to be created under the constant its
 * view looks up.
 */
#include "ui/hud/panels/HudViewTemplate.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "contracts/player/OrderDeskRecords.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/MediationBinder.h"
#include "platform/ioc/TypeName.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/framework/effects/FadeEffects.h"
#include "ui/framework/effects/TextCounterEffect.h"
#include "ui/framework/widgets/ButtonFeedback.h"
#include "ui/hud/panels/HideBuildingsButtonView.h"
#include "ui/hud/panels/HudBuildingsPanelView.h"
#include "ui/hud/panels/HudNotificationButton.h"
#include "ui/hud/panels/HudView.h"
#include "ui/hud/panels/HudViewMediator.h"
#include "ui/hud/panels/HudViewTooltip.h"
#include "ui/hud/panels/MarketplaceOffersTimerGlobalView.h"
#include "ui/hud/panels/OffersTimerGlobalView.h"
#include "ui/hud/panels/QuestsButtonView.h"
#include "ui/hud/panels/ShipNotificationButtonView.h"
#include "ui/hud/panels/TerrainRoadPanelView.h"

namespace fd {
namespace {

// The default size of whatever Group and Button make; larger or smaller parts override it through
// SetSizeDelta.
constexpr engine::Vector2 kButtonSize{90.0f, 90.0f};

// Anchors on the parent's opposite corners with a zero size delta give the child exactly the
// parent's rectangle, also after the parent is resized. In a 90 by 90 button the child is 90 by
// 90.
engine::GameObject& Stretched(engine::GameObject& parent, std::string_view name) {
    engine::GameObject& child = parent.CreateChild(std::string(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return child;
}

// Plain containers get the button size too. Callers rely on the RectTransform being there and
// fetch it without a null check.
engine::GameObject& Group(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    return PanelRect(parent, name, position, kButtonSize);
}

// The full-screen catchers don't use this helper: they add a bare ui::Button, so tapping them
// neither scales nor sounds.
engine::GameObject& Button(engine::GameObject& parent, std::string_view name, engine::Vector2 position) {
    engine::GameObject& child = PanelButton(parent, name, position, kButtonSize);
    // Pressed, the button grows and, clicked, it taps.
    child.AddComponent<UIButtonScale>();
    child.AddComponent<UiButtonSounds>();
    return child;
}

// The terrain road panel in the HUD's road panel slot: a full-screen catcher, the bar (hidden until
// a terrain item is chosen) with the item's picture, its free counter and its buttons.
void BuildTerrainRoadPanel(engine::GameObject& slot) {
    slot.AddComponent<TerrainRoadPanelView>();
    // The slot itself stands at y -320 in the holder, so the offset of 320 cancels it: -320 + 320
    // = 0. Moving the slot means changing this offset as well.
    engine::GameObject& overlay = Group(slot, TerrainRoadPanelView::kOverlayHideButton, {0.0f, 320.0f});
    overlay.GetComponent<ui::RectTransform>()->SetSizeDelta({2400.0f, 4000.0f});
    auto& overlayImage = overlay.AddComponent<ui::Image>();
    // Alpha 0 keeps the catcher unseen, but unlike the decorative pictures below, its image is
    // left as a raycast target so that it can receive taps.
    overlayImage.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    overlay.AddComponent<ui::Button>().SetTargetGraphic(&overlayImage);
    // The catcher starts inactive, since at this size it would otherwise lie in the way of taps
    // meant for the rest of the screen.
    overlay.SetActive(false);
    Group(slot, TerrainRoadPanelView::kHiddingButtonForRoad, {0.0f, -100.0f}).SetActive(false);
    engine::GameObject& bar = Group(slot, TerrainRoadPanelView::kRoadContainer, {0.0f, -100.0f});
    // The width leaves room for the outermost button: it is centred at x 400 and is 90 wide, so it
    // ends at 445, inside the bar's half width of 500.
    bar.GetComponent<ui::RectTransform>()->SetSizeDelta({1000.0f, 160.0f});
    bar.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    bar.SetActive(false);
    Group(bar, TerrainRoadPanelView::kConstructItemImage, {-380.0f, 0.0f})
        .AddComponent<ui::Image>()
        .SetRaycastTarget(false);
    engine::GameObject& counter = Group(bar, TerrainRoadPanelView::kCounterGroup, {-320.0f, 50.0f});
    // The canvas group has to exist before the fade effect, which is given its address. Both sit
    // on the same object.
    auto& counterFade = counter.AddComponent<ui::CanvasGroup>();
    counter.AddComponent<FadeCanvasGroupEffect>().SetTarget(&counterFade);
    counter.SetActive(false);
    engine::GameObject& count = Stretched(counter, TerrainRoadPanelView::kCounter);
    auto& countLabel = count.AddComponent<ui::TextLabel>();
    countLabel.SetRaycastTarget(false);
    // The counting effect writes into this label, so the label is added first and handed over by
    // pointer.
    count.AddComponent<TextCounterEffect>().TextComponent(&countLabel);
    engine::GameObject& toggle = Button(bar, TerrainRoadPanelView::kToggleButton, {-120.0f, 0.0f});
    // The add and remove pictures both fill the toggle, and neither takes raycasts, so a tap
    // reaches the toggle whichever picture is showing.
    Stretched(toggle, TerrainRoadPanelView::kAddRoadImage).AddComponent<ui::Image>().SetRaycastTarget(false);
    Stretched(toggle, TerrainRoadPanelView::kRemoveRoadImage)
        .AddComponent<ui::Image>()
        .SetRaycastTarget(false);
    // The construct and destroy buttons start hidden even when the bar opens, while the toggle,
    // return and close buttons appear together with it.
    Button(bar, TerrainRoadPanelView::kConstuctRoadButton, {0.0f, 0.0f}).SetActive(false);
    Button(bar, TerrainRoadPanelView::kDestoryRoadButton, {120.0f, 0.0f}).SetActive(false);
    Button(bar, TerrainRoadPanelView::kReturnToTerrainPanelButton, {260.0f, 0.0f});
    Button(bar, TerrainRoadPanelView::kCloseConstructRoadPanelButton, {400.0f, 0.0f});
}

// A sector button's badge: its number over a coloured dot at the button's corner.
void BuildBadge(engine::GameObject& button, std::string_view name) {
    engine::GameObject& badge = Group(button, name, {30.0f, 30.0f});
    // Smaller than the default so that it sits on the corner: centred at 30 with a half size of 18
    // it reaches 48, just past the button's own edge at 45.
    badge.GetComponent<ui::RectTransform>()->SetSizeDelta({36.0f, 36.0f});
    auto& image = badge.AddComponent<ui::Image>();
    image.SetColor(ui_colors::kBadge);
    // Neither the dot nor its number takes raycasts; otherwise the badge would cover a corner of
    // the button and catch its taps.
    image.SetRaycastTarget(false);
    Stretched(badge, HudNotificationButton::kValue).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    badge.AddComponent<HudNotificationButton>();
}

// The buildings fold-out in the HUD's buildings slot: its button, the full-screen catcher behind
// the pane, and the pane (growing upwards from the button, hidden folded) with the three sector
// buttons, their badges, the farm's two looks and the farm's tooltip. Only the pane carries the
// Buildings tag: the HUD hides the group as it shows, and the fold-out opens the pane itself.
void BuildHudBuildingsPanel(engine::GameObject& slot, HudView& hud) {
    slot.AddComponent<HudBuildingsPanelView>();
    engine::GameObject& overlay = Group(slot, HudBuildingsPanelView::kOverlayHideButton, {300.0f, 420.0f});
    overlay.GetComponent<ui::RectTransform>()->SetSizeDelta({2400.0f, 4000.0f});
    auto& overlayImage = overlay.AddComponent<ui::Image>();
    overlayImage.SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    overlay.AddComponent<ui::Button>().SetTargetGraphic(&overlayImage);
    overlay.SetActive(false);
    // The pane's bottom edge is at y 50, which is 5 above the top of the 90-high opening button
    // centred at 0 in the same slot.
    engine::GameObject& pane = Group(slot, HudBuildingsPanelView::kPane, {0.0f, 50.0f});
    auto& paneRect = *pane.GetComponent<ui::RectTransform>();
    // With the pivot on the bottom edge, a change of height moves only the top edge, and this is
    // what makes the pane unfold upwards.
    paneRect.SetPivot({0.5f, 0.0f});
    paneRect.SetSizeDelta({110.0f, HudBuildingsPanelView::kFoldedHeight});
    pane.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);
    const auto sectorButton = [&pane](std::string_view name, float height,
                                      std::string_view badge) -> engine::GameObject& {
        engine::GameObject& button = Button(pane, name, {0.0f, height});
        auto& rect = *button.GetComponent<ui::RectTransform>();
        // Anchored to the pane's bottom centre, a sector button keeps its place while the pane's
        // height changes. The heights 80, 200 and 320 are 120 apart, which leaves gaps of 30
        // between buttons 90 high.
        rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        BuildBadge(button, badge);
        return button;
    };
    sectorButton(HudBuildingsPanelView::kCityBuildingsButton, 80.0f,
                 HudBuildingsPanelView::kCityShopNotification);
    engine::GameObject& farm = sectorButton(HudBuildingsPanelView::kFarmBuildingsButton, 200.0f,
                                            HudBuildingsPanelView::kFarmShopNotification);
    // Both looks fill the farm button, and the flag gives the starting state: the locked look is
    // on and the normal one off.
    for (const auto& [look, color, active] :
         {std::tuple{HudBuildingsPanelView::kFarmNormalImage, ui_colors::kCheckmark, false},
          std::tuple{HudBuildingsPanelView::kFarmLockedImage, ui_colors::kButtonDisabled, true}}) {
        engine::GameObject& image = Stretched(farm, look);
        auto& picture = image.AddComponent<ui::Image>();
        picture.SetColor(color);
        picture.SetRaycastTarget(false);
        image.SetActive(active);
    }
    sectorButton(HudBuildingsPanelView::kIndustryBuildingsButton, 320.0f,
                 HudBuildingsPanelView::kHeavyShopNotification);
    // The farm's tooltip beside the farm button, invisible until a locked farm is tapped.
    engine::GameObject& tooltip = Group(pane, "HudViewTooltip", {180.0f, 200.0f});
    auto& tooltipRect = *tooltip.GetComponent<ui::RectTransform>();
    // The same bottom anchor as the sector buttons puts the tooltip level with the farm button at
    // height 200. Centred at x 180 and 240 wide, it starts at 60, just beyond the pane's right
    // edge at 55.
    tooltipRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    tooltipRect.SetSizeDelta({240.0f, 60.0f});
    auto& group = tooltip.AddComponent<ui::CanvasGroup>();
    // The tooltip is hidden by alpha and its object stays active, because AnimationIn shows it by
    // setting this group's alpha to 1. Since the group is still there while unseen, it must not
    // block raycasts.
    group.SetAlpha(0.0f);
    group.SetBlocksRaycasts(false);
    auto& tooltipImage = tooltip.AddComponent<ui::Image>();
    tooltipImage.SetColor(ui_colors::kPanel);
    tooltipImage.SetRaycastTarget(false);
    // HudViewTooltip finds its label by this name, so another name would leave the tooltip without
    // text.
    Stretched(tooltip, HudViewTooltip::kText).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    tooltip.AddComponent<HudViewTooltip>();
    pane.SetActive(false);
    hud.AddHidingElement(pane, HudType::Buildings);
    // The opening button belongs to the slot and not to the pane; inside the pane it would vanish
    // whenever the pane is inactive.
    Button(slot, HudBuildingsPanelView::kBuildingsPanelButton, {0.0f, 0.0f});
}

// The HUD: the buttons along the bottom and the sides of the screen, each tagged with its group,
// and the two sub-panels (buildings fold-out, road panel) as places the later panels fill.
void BuildHud(engine::GameObject& root) {
    auto& rootRect = root.AddComponent<ui::RectTransform>();
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<ui::CanvasGroup>();
    // The view is created before any of its content, because the lambdas and the buildings builder
    // below register objects with it as they go.
    HudView& view = root.AddComponent<HudView>();
    engine::GameObject& holder = Stretched(root, HudView::kHidingUIHolder);

    // Tags an object with its group and returns the same object, so that the call can be wrapped
    // around a Group or Button expression.
    const auto element = [&view](engine::GameObject& object, HudType type) -> engine::GameObject& {
        view.AddHidingElement(object, type);
        return object;
    };
    // Registers a button twice with the view: as a hiding element under its type, and as a hiding
    // button.
    const auto button = [&](std::string_view name, engine::Vector2 position,
                            HudType type) -> engine::GameObject& {
        engine::GameObject& object = element(Button(holder, name, position), type);
        view.AddHidingButton(object);
        return object;
    };

    BuildHudBuildingsPanel(Group(holder, HudView::kHudBuildingsPanel, {0.0f, -420.0f}), view);
    // The road slot is tagged as a whole, unlike the buildings slot, so switching Roads covers the
    // catcher and the bar together.
    BuildTerrainRoadPanel(element(Group(holder, HudView::kHudRoadPanel, {0.0f, -320.0f}), HudType::Roads));
    button(HudView::kSettingsButton, {-460.0f, 420.0f}, HudType::Settings);
    engine::GameObject& achievements =
        element(Group(holder, HudView::kAchievementsButtons, {-460.0f, 300.0f}), HudType::Achivements);
    // The tag is on the surrounding group, so this inner button is made with the plain helper and
    // isn't registered as a hiding button.
    engine::GameObject& achievementsButton = Button(achievements, HudView::kAchievementsButton, {0.0f, 0.0f});
    // The badge of the achievements waiting for their claim, shown by the HUD when there are some.
    engine::GameObject& badge = Group(achievementsButton, HudView::kAchievementsBadge, {30.0f, 30.0f});
    auto& badgeImage = badge.AddComponent<ui::Image>();
    badgeImage.SetColor(ui_colors::kBadge);
    badgeImage.SetRaycastTarget(false);
    Stretched(badge, HudView::kAchievementsBadgeCount).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    badge.SetActive(false);
    // The quests button: its counter of the day's quests and the dot of rewards to claim; it stays
    // see-through and dead until quests unlock.
    engine::GameObject& quests = button(HudView::kQuestButton, {-460.0f, 180.0f}, HudType::Quests);
    // The group's alpha and input settings act on the button and on everything below it, counter
    // and dot included.
    quests.AddComponent<ui::CanvasGroup>();
    quests.AddComponent<engine::Animator>();
    engine::GameObject& questsCounter = Group(quests, QuestsButtonView::kCounterBackground, {0.0f, -50.0f});
    Stretched(questsCounter, QuestsButtonView::kCounter)
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);
    engine::GameObject& questsIndicator = Group(quests, QuestsButtonView::kIndicator, {30.0f, 30.0f});
    auto& questsIndicatorImage = questsIndicator.AddComponent<ui::Image>();
    questsIndicatorImage.SetColor(ui_colors::kBadge);
    questsIndicatorImage.SetRaycastTarget(false);
    questsIndicator.SetActive(false);
    quests.AddComponent<QuestsButtonView>();
    // A tagged place with no content of its own here; the StoryQuest switch acts on whatever is
    // put inside it.
    element(Group(holder, HudView::kStoryQuestsButtons, {-460.0f, 60.0f}), HudType::StoryQuest);
    // HudViewMediator sends no signal for HudType::None, so its pass over the groups leaves this
    // button and the building shop button alone.
    button(HudView::kEditButton, {-460.0f, -60.0f}, HudType::None);
    // The live event shows its button when it runs.
    engine::GameObject& theEvent = button(HudView::kTheEventButton, {460.0f, 420.0f}, HudType::TheEvent);
    theEvent.SetActive(false);
    Stretched(theEvent, HudView::kTheEventTimer).AddComponent<ui::TextLabel>().SetRaycastTarget(false);
    // The running special offer's countdown on the offers button.
    engine::GameObject& offers = button(HudView::kOffersButton, {460.0f, 300.0f}, HudType::Offers);
    engine::GameObject& offersTimer = Group(offers, OffersTimerGlobalView::kTimerObject, {0.0f, -50.0f});
    // The countdown starts hidden, so the offers button shows no empty timer before an offer runs.
    offersTimer.SetActive(false);
    Stretched(offersTimer, OffersTimerGlobalView::kTimerText)
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);
    Group(offers, OffersTimerGlobalView::kContent, {0.0f, 0.0f}).SetActive(false);
    offers.AddComponent<OffersTimerGlobalView>();
    // The marketplace's countdown and its dot of free offers.
    engine::GameObject& market = button(HudView::kMarketButton, {460.0f, 180.0f}, HudType::Marketplace);
    Stretched(market, MarketplaceOffersTimerGlobalView::kTimerText)
        .AddComponent<ui::TextLabel>()
        .SetRaycastTarget(false);
    Group(market, MarketplaceOffersTimerGlobalView::kNotification, {30.0f, 30.0f}).SetActive(false);
    market.AddComponent<MarketplaceOffersTimerGlobalView>();
    // The order desks' buttons: a content part shown while the desk has orders, its timer label,
    // and an animator whose parameters follow what the desk has to send or claim.
    const auto orderButton = [&](std::string_view name, engine::Vector2 position, OrderDeskType desk) {
        // Both desks share the Orders group, so one signal switches the two buttons together; the
        // desk type set below tells them apart.
        engine::GameObject& object = button(name, position, HudType::Orders);
        engine::GameObject& content = Stretched(object, ShipNotificationButtonView::kContent);
        // Only the content starts hidden, not the button, so a desk without orders still keeps its
        // button on the screen.
        content.SetActive(false);
        Stretched(content, ShipNotificationButtonView::kTimerText)
            .AddComponent<ui::TextLabel>()
            .SetRaycastTarget(false);
        object.AddComponent<engine::Animator>();
        object.AddComponent<ShipNotificationButtonView>().DeskType(desk);
    };
    orderButton(HudView::kCityOrderButton, {460.0f, 60.0f}, OrderDeskType::City);
    orderButton(HudView::kFarmOrderButton, {460.0f, -60.0f}, OrderDeskType::Farm);
    // The toggle that makes the Town's houses see-through: one image a state.
    engine::GameObject& hide =
        button(HudView::kHideMapObjectsButton, {-300.0f, -420.0f}, HudType::HideMapObjects);
    for (const auto& [state, color] :
         {std::pair{HideBuildingsButtonView::kShownImage, ui_colors::kCheckmark},
          std::pair{HideBuildingsButtonView::kHiddenImage, ui_colors::kButtonDisabled}}) {
        auto& image = Stretched(hide, state).AddComponent<ui::Image>();
        image.SetColor(color);
        image.SetRaycastTarget(false);
    }
    hide.AddComponent<HideBuildingsButtonView>();
    button(HudView::kTerrainButton, {-180.0f, -420.0f}, HudType::Terrain);
    engine::GameObject& shop = button(HudView::kBuildingShopButton, {180.0f, -420.0f}, HudType::None);
    engine::GameObject& marker = Group(shop, HudView::kNewItemMarker, {30.0f, 30.0f});
    // The marker stays off until a new-item check finds an allowed category with something new.
    marker.SetActive(false);
    // The mediator sends false for the EnergyShop and WorkersShop groups on each pass, whatever
    // these two buttons' state was before.
    button(HudView::kEnergyShopButton, {300.0f, -420.0f}, HudType::EnergyShop);
    button(HudView::kWorkersShopButton, {420.0f, -420.0f}, HudType::WorkersShop);
}

}  // namespace

void RegisterHudView(assets::TemplateRegistry& registry, ioc::MediationBinder& mediationBinder) {
    // The key is derived from the view's type, so renaming the class renames the template too.
    const std::string name = ioc::ShortTypeName(typeid(HudView));
    // A template already registered under this name is kept, and BuildHud is then not used. The
    // bindings below are made in either case.
    if (!registry.Has(name)) {
        registry.Register(name, &BuildHud);
    }
    // The HUD mediator is bound to the container type, whereas the three bindings after it use the
    // part's own view class as their key.
    mediationBinder.Bind<UIMediatorContainer>().To<HudViewMediator>();
    mediationBinder.Bind<HideBuildingsButtonView>().To<HideBuildingsButtonMediator>();
    mediationBinder.Bind<TerrainRoadPanelView>().To<TerrainRoadPanelMediator>();
    mediationBinder.Bind<OffersTimerGlobalView>().To<OfferTimerGlobalMediator>();
}

}  // namespace fd
