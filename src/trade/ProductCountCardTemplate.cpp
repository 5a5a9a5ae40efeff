/*
 * Builds the object tree that ProductCountCard expects, using the card's own path constants for
 * the direct children so that its lookups find them. Only the root image takes pointer rays.
 * Sprites and texts are left to the card, which sets them when it is initialized.
 */
#include "trade/ProductCountCardTemplate.h"

#include <string>
#include <string_view>

#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "trade/ProductCountCard.h"

namespace fd {

namespace {

// Adds one named child; `image` is false for a part that only marks a place.
engine::GameObject& CardPart(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                             engine::Vector2 size, bool image) {
    engine::GameObject& child = parent.CreateChild(std::string(name));
    auto& rect = child.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    if (image) {
        auto& picture = child.AddComponent<ui::Image>();
        picture.SetColor(ui_colors::kToggle);
        // Otherwise the part would catch the rays meant for the card's root image.
        picture.SetRaycastTarget(false);
    }
    return child;
}

}  // namespace

// Call it once per object: only the RectTransform is looked up before being added, so a second
// call would add the other components and children again.
void BuildProductCountCard(engine::GameObject& card) {
    using Card = ProductCountCard;
    constexpr engine::Vector2 size = kProductCountCardSize;
    auto* rect = card.GetComponent<ui::RectTransform>();
    (rect != nullptr ? *rect : card.AddComponent<ui::RectTransform>()).SetSizeDelta(size);
    card.AddComponent<ui::Image>().SetColor(ui_colors::kPanel);  // takes the pointer rays of the whole card
    card.AddComponent<Card>();
    engine::GameObject& background = CardPart(card, Card::kBackground, {0.0f, 0.0f}, size, true);
    // Nested under the background to match the path "Background/Inner"; for a card of 200 by 240
    // it measures 180 by 200.
    CardPart(background, "Inner", {0.0f, 10.0f}, {size.x - 20.0f, size.y - 40.0f}, true);
    CardPart(card, Card::kProductRoot, {0.0f, 20.0f}, {120.0f, 120.0f}, false);
    engine::GameObject& counterBack =
        CardPart(card, Card::kCounterBack, {0.0f, -90.0f}, {size.x, 50.0f}, true);
    engine::GameObject& counter = counterBack.CreateChild("Counter");
    auto& counterRect = counter.AddComponent<ui::RectTransform>();
    // Anchored to the parent's corners with no extra size, the label fills the whole counter
    // background.
    counterRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    counterRect.SetSizeDelta({0.0f, 0.0f});
    counter.AddComponent<ui::RichTextLabel>().SetRaycastTarget(false);
    // Hidden until the card finds that enough is held. The badge below stays active, because the
    // card switches its image instead.
    CardPart(card, Card::kReadyMark, {70.0f, 90.0f}, {50.0f, 50.0f}, true).SetActive(false);
    CardPart(card, Card::kSpecialOrder, {-70.0f, 90.0f}, {50.0f, 50.0f}, true);
}

}  // namespace fd
