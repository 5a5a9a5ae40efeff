/*
 * Fills and places the panel that shows what a product card's recipe needs. Initialize takes the
 * card out of its parameter, InitRequirements writes the texts and adds one card per ingredient,
 * and InitLayout sizes the panel and sets it left or right of the product card. The size must come
 * before the offsets, which are computed from the panel's new width. Parts are looked up by name
 * at each use, and a missing text or marker is passed over. RequirementPanelOptimized shows such a
 * panel by way of a canvas, and LevelStars sets a numbered row of star images.
 */
#include "city/production/panels/RequirmentPanel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "city/mapobjects/IProducingItemData.h"
#include "city/mapobjects/Product.h"
#include "city/production/panels/DraggableProductItems.h"
#include "contracts/city/mapobjects/IProductsData.h"
#include "contracts/city/production/IProductionService.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "core/utilities/UiUtilities.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "trade/ProductCountCard.h"
#include "ui/framework/ItemContainer.h"

namespace fd {

namespace {

// Works byte by byte with the current C locale. In the default locale only ASCII letters change,
// and the bytes of a multibyte UTF-8 letter stay as they are. The parameter is an unsigned char
// because toupper is undefined for negative values other than EOF.
std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void RequirmentPanel::Inject(ioc::Injector& in) {
    UIPanelView::Inject(in);
    // The icon provider is the optional one. Without it the ingredient cards get neither a product
    // view nor a special order badge.
    in(jPlayerProfile)(jProductsData)(jProductionService)(jTranslationTable).IfBound(jIconProvider);
}

void RequirmentPanel::Awake() {
    UIPanelView::Awake();
    // Taken before any trimming, as the height of one row. TrimPanelSize starts from this value
    // each time, so the second row of an earlier recipe doesn't carry over to the next.
    if (const ui::RectTransform* area = PartRect(kRequirements)) {
        _defaultHeight = area->Size().y;
    }
    if (ItemContainer* container = Requirements()) {
        container->SetContainer(&container->GetGameObject());
        if (ProductCountCard* card = CardTemplate()) {
            // Hands over the template with a count of 0; the cards are asked for one at a time in
            // InitRequirements.
            container->InstaniteContainer(card, 0);
        }
    }
}

ui::RectTransform* RequirmentPanel::PanelRect() const {
    return GetGameObject().GetComponent<ui::RectTransform>();
}

ui::RectTransform* RequirmentPanel::PartRect(std::string_view path) const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    return object != nullptr ? object->GetComponent<ui::RectTransform>() : nullptr;
}

ItemContainer* RequirmentPanel::Requirements() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kRequirements);
    return object != nullptr ? object->GetComponent<ItemContainer>() : nullptr;
}

ui::FlowLayoutGroup* RequirmentPanel::Flow() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kRequirements);
    // Inactive children are searched too, because the row may just have been hidden when
    // TrimPanelSize reads the spacing.
    return object != nullptr ? object->GetComponentInChildren<ui::FlowLayoutGroup>(true) : nullptr;
}

ProductCountCard* RequirmentPanel::CardTemplate() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kCardTemplate);
    return object != nullptr ? object->GetComponent<ProductCountCard>() : nullptr;
}

// The number of cards returned here decides the panel's width, whether a second row is needed and
// which markers are used. Items of another type are left out.
std::vector<ProductCountCard*> RequirmentPanel::Cards() const {
    std::vector<ProductCountCard*> cards;
    if (const ItemContainer* container = Requirements()) {
        for (IPullableObject* item : container->CurrentItems()) {
            if (auto* card = dynamic_cast<ProductCountCard*>(item)) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

void RequirmentPanel::SetText(std::string_view path, const std::string& text) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        if (auto* label = object->GetComponent<ui::Label>()) {
            label->SetText(text);
        }
    }
}

std::string RequirmentPanel::Text(std::string_view path) const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    const auto* label = object != nullptr ? object->GetComponent<ui::Label>() : nullptr;
    return label != nullptr ? label->Text() : std::string();
}

void RequirmentPanel::SetShown(std::string_view path, bool shown) const {
    if (engine::GameObject* object = ui::FindDescendant(GetGameObject(), path)) {
        object->SetActive(shown);
    }
}

bool RequirmentPanel::PartShown(std::string_view path) const {
    const engine::GameObject* object = ui::FindDescendant(GetGameObject(), path);
    // Looks at the object's own flag, so a part counts as shown even while one of its parents is
    // hidden.
    return object != nullptr && object->ActiveSelf();
}

float RequirmentPanel::Width() const {
    const ui::RectTransform* rect = PanelRect();
    return rect != nullptr ? rect->Size().x : 0.0f;
}

float RequirmentPanel::ProductsHeight() const {
    const ui::RectTransform* rect = PartRect(kRequirements);
    return rect != nullptr ? rect->Size().y : 0.0f;
}

void RequirmentPanel::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    // The pointer form of any_cast gives null for another type instead of throwing. The stored
    // type must be exactly DraggableProductItem*: a pointer to a derived card has to be converted
    // before it goes into the std::any. Anything else, or a null card, leaves the panel as it was.
    if (const auto* card = std::any_cast<DraggableProductItem*>(&param);
        card != nullptr && *card != nullptr) {
        InitRequirements(**card);
    }
}

void RequirmentPanel::InitRequirements(const DraggableProductItem& card) {
    const std::shared_ptr<IProducingItemData>& recipe = card.ProducingItemData();
    ItemContainer* container = Requirements();
    if (container != nullptr) {
        // The cards of the previous recipe go even when the new card has no recipe; in that case
        // the texts and the position stay unchanged.
        container->ClearCurrentItems();
    }
    if (recipe == nullptr) {
        return;
    }
    const std::shared_ptr<Product> product =
        jProductsData != nullptr ? jProductsData->GetProduct(recipe->OutcomingProducts()) : nullptr;
    // The service's result is used as the whole time in seconds and isn't multiplied by the
    // recipe's own time, which serves only when there is no service. Fractions are cut off, so
    // 90.9 is shown as 90 seconds.
    const int seconds =
        jProductionService != nullptr
            ? static_cast<int>(std::trunc(jProductionService->GetProductionTimeMultiplier(*recipe)))
            : static_cast<int>(std::trunc(recipe->ProducingTime()));
    SetText(kProductionTimeText, UiUtilities::GetFormattedTimeFromSecondsShorted(seconds));
    if (jTranslationTable != nullptr) {
        SetText(kProductName, UpperCase(LocalizationUtils::GetProductText(*jTranslationTable,
                                                                          recipe->OutcomingProducts())));
    }
    // Levels are compared as stored but printed one higher: an UnlockLevel of 4 is reached at
    // CurrentLevel 4 and reads as 5 in the text. A product that isn't found counts as level 0.
    const int unlockLevel = product != nullptr ? product->UnlockLevel : 0;
    const std::string unlockFormat =
        jTranslationTable != nullptr
            ? LocalizationUtils::LocalizeL2(*jTranslationTable, "Localization/TOOLTIP_UNLOCK_LABEL")
            : std::string("{0}");
    const std::array<FormatArg, 1> unlockArgs{FormatArg(unlockLevel + 1)};
    SetText(kUnlockLevelText, LocalizationUtils::SafeFormat(unlockFormat, unlockArgs));
    const IPlayerResources* resources =
        jPlayerProfile != nullptr ? &jPlayerProfile->PlayerResources() : nullptr;
    const int stock =
        resources != nullptr ? resources->GetProductCount(Id<Product>(recipe->OutcomingProducts())) : 0;
    SetText(kWarehouseCounter, std::to_string(stock));
    const int level = jPlayerProfile != nullptr ? jPlayerProfile->CurrentLevel() : 0;
    const bool unlocked = level >= unlockLevel;
    SetShown(kProductionTime, unlocked);
    SetShown(kUnlockLevel, !unlocked);
    // Ingredients are listed only for an unlocked product that has some; otherwise the row is
    // hidden, and with no cards the panel shrinks towards its minimum width.
    if (!recipe->IncomingProducts().empty() && unlocked) {
        _isNeedToShowProducts = true;
        SetShown(kRequirements, true);
        for (const auto& [productId, amount] : recipe->IncomingProducts()) {
            auto* ingredient =
                container != nullptr ? dynamic_cast<ProductCountCard*>(container->AddItem()) : nullptr;
            if (ingredient == nullptr) {
                // Reached when the container is missing or hands out something other than a
                // ProductCountCard. Returning here skips the layout as well, so the panel keeps
                // its former size and place.
                engine::Log::Error(kWrongCardTemplate, this);
                return;
            }
            ProductCountCardInitData data;
            data.ProductObject = jProductsData != nullptr ? jProductsData->GetProduct(productId) : nullptr;
            data.ProductTemplate =
                jIconProvider != nullptr ? jIconProvider->GetProductView(productId) : nullptr;
            // The badge is set only when the provider has an icon for the product's special order
            // value; otherwise the field keeps its default.
            if (jIconProvider != nullptr && data.ProductObject != nullptr) {
                if (const ui::Sprite* badge = jIconProvider->GetSpecialOrderIcon(
                        static_cast<int>(data.ProductObject->SpecialOrder))) {
                    data.SpecialOrderSprite = *badge;
                }
            }
            data.ShowOnlySimpleTools = false;
            data.CurrentProductsCount =
                resources != nullptr ? resources->GetProductCount(Id<Product>(productId)) : 0;
            data.NeedProductsCount = amount;
            data.IsCountNeed = true;
            data.Type = TooltipProductType::Product;
            ingredient->Initialize(std::move(data));
        }
    } else {
        _isNeedToShowProducts = false;
        SetShown(kRequirements, false);
    }
    // The panel is positioned by the card's highlight, or by the card itself if it has none.
    _productPlane = engine::ObjectRef<engine::GameObject>(card.BackGroundHighLight());
    if (_productPlane.Get() == nullptr) {
        _productPlane = engine::ObjectRef<engine::GameObject>(&card.GetGameObject());
    }
    InitLayout(card.ShowRequirementsOnLeft);
}

void RequirmentPanel::Show() {
    Logging::Log(LoggingChannel::Debug, "Show RequirmentPanel", this);
    // The base class's Show is skipped for a panel that is already visible, but the object is
    // switched on in either case, since Hide switches it off.
    if (!Visible()) {
        UIPanelView::Show();
    }
    GetGameObject().SetActive(true);
}

void RequirmentPanel::Hide() {
    UIPanelView::Hide();
    GetGameObject().SetActive(false);
}

void RequirmentPanel::InitLayout(bool showRequirementsOnLeft) {
    TrimPanelSize();
    SetOffsets(showRequirementsOnLeft);
}

void RequirmentPanel::TrimPanelSize() {
    // Sizes come from the template and not from the cards in the row, so they are known even when
    // the row is empty.
    const ProductCountCard* cardTemplate = CardTemplate();
    const ui::RectTransform* cardRect =
        cardTemplate != nullptr ? cardTemplate->GetGameObject().GetComponent<ui::RectTransform>() : nullptr;
    const ui::FlowLayoutGroup* flow = Flow();
    const float spacingX = flow != nullptr ? flow->SpacingX() : 0.0f;
    const float spacingY = flow != nullptr ? flow->SpacingY() : 0.0f;
    const float cardWidth = cardRect != nullptr ? cardRect->SizeDelta().x : 0.0f;
    const float cardHeight = cardRect != nullptr ? cardRect->SizeDelta().y : 0.0f;
    const int k = static_cast<int>(Cards().size());
    const float c = cardWidth + spacingX;
    if (ui::RectTransform* area = PartRect(kRequirements)) {
        // Beyond kCardsPerRow exactly one more row is allowed for. With the template's sizes the
        // height goes from 96 to 96 + 96 + 8 = 200.
        float height = _defaultHeight;
        if (k > kCardsPerRow) {
            height += cardHeight + spacingY;
        }
        area->SetSize({area->Size().x, height});
    }
    // Counts the cards of one full row at most. With the template's 80 wide cards and gaps of 8,
    // three cards in a row give 3 * 88 = 264 plus _borders, and _minPanelSize is the lower limit.
    if (ui::RectTransform* panel = PanelRect()) {
        const float width =
            std::max(static_cast<float>(std::min(k, kCardsPerRow)) * c + _borders, _minPanelSize);
        panel->SetSize({width, panel->Size().y});
    }
}

void RequirmentPanel::SetOffsets(bool isLeft) {
    ui::RectTransform* panel = PanelRect();
    engine::GameObject* plane = _productPlane.Get();
    if (panel == nullptr) {
        return;
    }
    // The panel's pivot is first put on the card in screen space, and the anchored position is
    // read back after that. The rest can then be computed in the panel's own coordinates, wherever
    // the card sits in the hierarchy.
    if (plane != nullptr) {
        if (const auto* planeRect = plane->GetComponent<ui::RectTransform>()) {
            panel->SetPivotScreenPoint(planeRect->PivotScreenPoint());
        }
    }
    const engine::Vector2 position = panel->AnchoredPosition();
    const float w = panel->Size().x;
    const ui::RectTransform* corner = PartRect(kLeftCorner);
    const float g = corner != nullptr ? corner->Size().x : 0.0f;
    // The distance from the card's pivot to the panel's: half the panel plus three marker widths.
    // A 260 wide panel with a 20 wide marker moves 130 + 60 = 190, which leaves 60 between the
    // card's pivot and the panel's near edge.
    const float h = w * 0.5f + g * 3.0f;
    const float right = position.x + h;
    const float left = position.x - h;
    // Right is the default. The panel goes left if its right edge would pass _maxXPosition,
    // whether or not it fits there, or if left is asked for and its left edge stays within
    // _minXPosition. For a card at 0 and a width of 260 the right edge is at 190 + 130 = 320, so a
    // limit of 300 sends it left.
    const bool goLeft = right + w * 0.5f > _maxXPosition || (isLeft && !(left - w * 0.5f < _minXPosition));
    const float x = goLeft ? left : right;
    // Must run before the branch below: it switches on both markers of the chosen side, and the
    // branch then hides the side pair or the top pair.
    SetCornersActive(goLeft);
    // A panel with two rows that would stand above _maxPositionY is pulled down to it. It is then
    // no longer level with the card, so a top marker is used in place of a side one.
    if (static_cast<int>(Cards().size()) > kCardsPerRow && position.y > _maxPositionY) {
        SetShown(kLeftCorner, false);
        SetShown(kRightCorner, false);
        panel->SetAnchoredPosition({x, _maxPositionY});
    } else {
        SetShown(kTopLeftCorner, false);
        SetShown(kTopRightCorner, false);
        panel->SetAnchoredPosition({x, position.y});
    }
}

void RequirmentPanel::SetCornersActive(bool showRequirementsOnLeft) {
    // The corners point at the card: from the panel's left edge when it stands right of the card.
    SetShown(kLeftCorner, !showRequirementsOnLeft);
    SetShown(kTopLeftCorner, !showRequirementsOnLeft);
    SetShown(kRightCorner, showRequirementsOnLeft);
    SetShown(kTopRightCorner, showRequirementsOnLeft);
}

// ---- RequirementPanelOptimized ----

RequirmentPanel* RequirementPanelOptimized::Panel() const {
    // Inactive children are included, so Show can find a panel that is still switched off.
    return GetGameObject().GetComponentInChildren<RequirmentPanel>(true);
}

void RequirementPanelOptimized::Show(DraggableProductItem& card) {
    if (RequirmentPanel* panel = Panel()) {
        panel->GetGameObject().SetActive(true);
        // `&card` has exactly the type that RequirmentPanel::Initialize looks for in the std::any.
        panel->Initialize(std::any(&card));
    }
    if (auto* canvas = GetGameObject().GetComponent<ui::Canvas>()) {
        canvas->SetEnabled(true);
    }
}

// Only the canvas is disabled. The panel object stays active with its last contents, which the
// next Show replaces.
void RequirementPanelOptimized::Hide() {
    if (auto* canvas = GetGameObject().GetComponent<ui::Canvas>()) {
        canvas->SetEnabled(false);
    }
}

bool RequirementPanelOptimized::IsShown() const {
    const auto* canvas = GetGameObject().GetComponent<ui::Canvas>();
    // Without a canvas this is false even after Show has switched the panel on.
    return canvas != nullptr && canvas->IsEnabled();
}

// ---- LevelStars ----

std::vector<ui::Image*> LevelStars::Stars() const {
    std::vector<ui::Image*> stars;
    // Collects Star0, Star1 and so on, and stops at the first number that has no object or no
    // image, so a gap in the numbering ends the row.
    for (int i = 0;; ++i) {
        engine::GameObject* star = ui::FindDescendant(GetGameObject(), "Star" + std::to_string(i));
        ui::Image* image = star != nullptr ? star->GetComponent<ui::Image>() : nullptr;
        if (image == nullptr) {
            return stars;
        }
        stars.push_back(image);
    }
}

void LevelStars::Init(int currentLevel, int maxLevel) {
    const std::vector<ui::Image*> stars = Stars();
    // Both levels count from 0 and are inclusive. With currentLevel 2 and maxLevel 4, stars 0 to 4
    // are visible and 0 to 2 carry the enabled sprite: five shown, three lit. Levels beyond the
    // last star have no further effect, and a currentLevel of -1 lights none.
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        ui::Image& star = *stars[static_cast<std::size_t>(i)];
        star.GetGameObject().SetActive(i <= maxLevel);
        star.SetSprite(i <= currentLevel ? StarEnabledSprite : StarDisabledSprite);
    }
}

}  // namespace fd
