/*
 * Keeps a panel's scene objects and its list of cards in step with showing and hiding, and builds
 * the template they come from. Initialize has to run before Show, since Show writes the name of
 * the object stored there. Cards arrive through AddBuildingItem, which clones a hidden prototype
 * and records the copy in m_cards; Hide destroys them through ClearItem. Parts are looked up by
 * path at each access, so the names given in BuildInfoMergeableItemPanel must match the path
 * constants.
 */
#include "ui/panels/buildings/InfoMergeableItemView.h"

#include <utility>

#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/ui/framework/UiColors.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiQueries.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/framework/widgets/ListItemWidgets.h"

namespace fd {
namespace {

constexpr engine::Vector2 kMergeCardSize{220.0f, 260.0f};

template <typename T>
T* MergePartOf(const engine::GameObject& root, const char* path) {
    // The cast lets the const getters hand out changeable components; a missing path and a missing
    // component both come back as null.
    engine::GameObject* part = ui::FindDescendant(const_cast<engine::GameObject&>(root), path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

ui::Label& MergeAddLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                         engine::Vector2 size) {
    auto& label = PanelRect(parent, name, position, size).AddComponent<ui::TextLabel>();
    label.SetRaycastTarget(false);
    return label;
}

void BuildCard(engine::GameObject& card) {
    auto& item = card.AddComponent<MergeableItem>();
    auto& back = card.AddComponent<ui::Image>();
    back.SetRaycastTarget(false);
    item.parts.itemBackImage = &back;
    item.parts.itemIcon = PanelImage(card, "Icon", {0.0f, 20.0f}, {160.0f, 160.0f}).GetComponent<ui::Image>();
    // The frame and both arrows start switched off. The two counters share one position, as do the
    // two arrows, so showing both of a pair would overlap them.
    engine::GameObject& frame = PanelImage(card, "ActiveFrame", {0.0f, 0.0f}, kMergeCardSize);
    frame.SetActive(false);
    item.parts.activeFrame = &frame;
    item.parts.mapCounterActive = &MergeAddLabel(card, "CounterActive", {0.0f, -100.0f}, {120.0f, 40.0f});
    item.parts.mapCounterInactive = &MergeAddLabel(card, "CounterInactive", {0.0f, -100.0f}, {120.0f, 40.0f});
    engine::GameObject& arrow = PanelImage(card, "ArrowActive", {0.0f, -150.0f}, {40.0f, 40.0f});
    arrow.SetActive(false);
    item.parts.specialArrowActiveImage = &arrow;
    engine::GameObject& inactiveArrow = PanelImage(card, "ArrowInactive", {0.0f, -150.0f}, {40.0f, 40.0f});
    inactiveArrow.SetActive(false);
    item.parts.specialArrowInactiveImage = &inactiveArrow;
}

}  // namespace

// Copies the base parts alone: a clone starts without object, cards, current card or close
// listener, so it holds no pointers to another panel's cards.
InfoMergeableItemView::InfoMergeableItemView(const InfoMergeableItemView& other)
    : CloneableComponent(other), IInfoMergeableItemView(other) {}

InfoMergeableItemView::~InfoMergeableItemView() = default;

void InfoMergeableItemView::Initialize(const std::any& param) {
    UIPanelView::Initialize(param);
    const auto* object = std::any_cast<std::shared_ptr<IMapObject>>(&param);
    m_mapObject = object != nullptr ? *object : nullptr;
}

void InfoMergeableItemView::Show() {
    UIPanelView::Show();
    if (ui::Button* close = CloseButton()) {
        m_close = close->OnClick().AddListener([this] { Hide(); });
    }
    if (auto* name = MergePartOf<ui::Label>(GetGameObject(), kName)) {
        name->SetText(m_mapObject != nullptr ? m_mapObject->GetName() : std::string());
    }
}

void InfoMergeableItemView::Hide() {
    // The panel's own cleanup runs before the base class hides it: first the listener, then the
    // scroll position, where 1 is the top, and last the cards.
    m_close = signals::ScopedConnection();
    if (ui::ScrollRect* scroll = ScrollRect()) {
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
    ClearItem();
    UIPanelView::Hide();
}

MergeableItem* InfoMergeableItemView::AddBuildingItem() {
    const engine::GameObject* prototype = ui::FindDescendant(GetGameObject(), kCardTemplate);
    engine::GameObject* parent = ui::FindDescendant(GetGameObject(), kCards);
    if (prototype == nullptr || parent == nullptr) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*prototype, parent);
    // The prototype is kept inactive, so its copy has to be switched on to be seen.
    copy->SetActive(true);
    auto* card = copy->GetComponent<MergeableItem>();
    if (card != nullptr) {
        m_cards.push_back(card);
    }
    return card;
}

void InfoMergeableItemView::ClearItem() {
    for (MergeableItem* card : m_cards) {
        engine::GameObject& object = card->GetGameObject();
        // Switched off first, so the card is out of sight no matter when the engine removes the
        // object.
        object.SetActive(false);
        engine::Destroy(&object);
    }
    m_cards.clear();
    m_current = nullptr;
}

MergeableItem* InfoMergeableItemView::CurrentMergeableItem() const {
    return m_current;
}

void InfoMergeableItemView::CurrentMergeableItem(MergeableItem* item) {
    // The pointer is taken as given; it should come from AddBuildingItem, since ClearItem resets
    // it together with those cards.
    m_current = item;
}

ui::Button* InfoMergeableItemView::CloseButton() const {
    return MergePartOf<ui::Button>(GetGameObject(), kCloseButton);
}

ui::Button* InfoMergeableItemView::BtnQuestionMark() const {
    return MergePartOf<ui::Button>(GetGameObject(), kQuestionMark);
}

ui::ScrollRect* InfoMergeableItemView::ScrollRect() const {
    return MergePartOf<ui::ScrollRect>(GetGameObject(), kScroll);
}

std::string InfoMergeableItemView::NameText() const {
    const auto* name = MergePartOf<ui::Label>(GetGameObject(), kName);
    return name != nullptr ? name->Text() : std::string();
}

void BuildInfoMergeableItemPanel(engine::GameObject& root) {
    using View = InfoMergeableItemView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors from 0 to 1 with a zero size delta stretch the panel over its whole parent.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& back = root.AddComponent<ui::Image>();
    back.SetRaycastTarget(true);
    back.SetColor(ui_colors::kPanel);
    root.AddComponent<View>();
    MergeAddLabel(root, View::kName, {0.0f, 760.0f}, {800.0f, 80.0f});
    PanelButton(root, View::kCloseButton, {440.0f, 800.0f}, {100.0f, 100.0f});
    PanelButton(root, View::kQuestionMark, {-440.0f, 800.0f}, {100.0f, 100.0f});
    engine::GameObject& scroll = PanelImage(root, View::kScroll, {0.0f, 0.0f}, {900.0f, 1300.0f});
    auto& scrollRect = scroll.AddComponent<ui::ScrollRect>();
    scrollRect.SetHorizontal(false);
    scrollRect.SetViewport(scroll.GetComponent<ui::RectTransform>());
    // Taller than the view, so that a long chain scrolls.
    engine::GameObject& cards = PanelRect(scroll, "Cards", {0.0f, 0.0f}, {900.0f, 2600.0f});
    auto& grid = cards.AddComponent<ui::GridLayoutGroup>();
    // Three cards fit a row: 3 x 220 plus 2 x 20 is 700 of the 900 width, while a fourth needs
    // 940. The height of 2600 takes nine rows (2500), so 27 cards, and the 1300 high view has room
    // for four whole rows.
    grid.SetCellSize(kMergeCardSize);
    grid.SetSpacing({20.0f, 20.0f});
    scrollRect.SetContent(cards.GetComponent<ui::RectTransform>());
    // Placed under the root and not under Cards, so the grid gives it no cell and ClearItem, which
    // goes by m_cards, leaves it alone.
    engine::GameObject& card = PanelRect(root, View::kCardTemplate, {0.0f, 0.0f}, kMergeCardSize);
    BuildCard(card);
    card.SetActive(false);
}

}  // namespace fd
