/*
 * Lets the player drag booster cards from a carousel onto the generator the panel is about.
 * SetBoosters clones the hidden card template for the boosters of the generator's character, and
 * AddListeners wires the clones. Each drag step casts a ray into the city and stores the building
 * hit, if any, in m_dropTarget. When the drag ends, the card returns to its slot and DropOver
 * decides from the stored target whether to raise OnActivateBooster. BuildGeneratorBoosterPanel
 * lays out the parts that the view finds by path.
 */
#include "ui/panels/buildings/GeneratorBoosterPanelView.h"

#include <string>
#include <utility>

#include "contracts/city/mapobjects/IGeneratorQueue.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Camera.h"
#include "platform/input/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiQueries.h"
#include "player/BoosterData.h"
#include "ui/framework/PanelTemplateParts.h"
#include "ui/panels/BoosterTooltipView.h"
#include "views/mapobjects/MapObjectView.h"

namespace fd {
namespace {

constexpr engine::Vector2 kCardSize{140.0f, 140.0f};
// The rays of a dragged booster reach this far into the city.
constexpr float kRayDistance = 10000.0f;

// Null both when the path leads nowhere and when the object there has no T, so callers need one
// check. The cast is there because FindDescendant takes a mutable root.
template <typename T>
T* PartOf(const engine::GameObject& root, const char* path) {
    engine::GameObject* part = ui::FindDescendant(const_cast<engine::GameObject&>(root), path);
    return part != nullptr ? part->GetComponent<T>() : nullptr;
}

ui::Label& AddLabel(engine::GameObject& parent, std::string_view name, engine::Vector2 position,
                    engine::Vector2 size) {
    auto& label = PanelRect(parent, name, position, size).AddComponent<ui::TextLabel>();
    // Labels sit on top of cards and buttons; without this they could take the pointer hits meant
    // for those.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

// IGenerator is asked first, so its CharacterID wins over the building's own CharacterId. Card
// filtering, drop matching and the mediator's ApplyBooster call share this rule and so agree on
// the character.
int GeneratorCharacterOf(const IMapBuilding& generator) {
    if (const auto* wishes = dynamic_cast<const IGenerator*>(&generator)) {
        return wishes->CharacterID();
    }
    return generator.CharacterId();
}

// --- DraggableBoosterItem ------------------------------------------------------------------------

engine::Transform& DraggableBoosterItem::Transform() {
    return GetGameObject().GetTransform();
}

engine::Transform& DraggableBoosterItem::Root() {
    return GetGameObject().GetTransform();
}

void DraggableBoosterItem::Carousel(BackgroundCarousel* carousel) {
    m_carousel = carousel;
    // The parent at this moment is what ResetToParent goes back to, so the card has to be under
    // its intended parent when the carousel is set.
    m_parent = GetGameObject().Parent();
}

void DraggableBoosterItem::Show() {
    GetGameObject().SetActive(true);
}

void DraggableBoosterItem::Hide() {
    GetGameObject().SetActive(false);
}

void DraggableBoosterItem::ResetToParent() {
    // The remembered parent may be unset or destroyed by now; the card then stays where it is.
    if (engine::GameObject* parent = m_parent.Get()) {
        GetGameObject().SetParent(parent);
    }
}

// Copies the id and stock into the card. A later change to the shared data does not show, nor
// change whether the card can be dragged, until this is called again. Null leaves the card as it
// was.
void DraggableBoosterItem::SetBooster(const std::shared_ptr<BoosterData>& booster) {
    if (booster == nullptr) {
        return;
    }
    m_boosterId = booster->BoosterId;
    // Set before the colour is chosen below, since IsAvailable reads m_amount.
    m_amount = booster->Amount;
    if (auto* label = PartOf<ui::Label>(GetGameObject(), kCounter)) {
        label->SetText(std::to_string(booster->Amount));
    }
    if (auto* image = GetGameObject().GetComponent<ui::Image>()) {
        if (booster->BoosterSprite != nullptr) {
            image->SetSprite(*booster->BoosterSprite);
        }
        // Greyed while the player has none.
        image->SetColor(IsAvailable() ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                      : engine::Color{0.5f, 0.5f, 0.5f, 1.0f});
    }
}

std::string DraggableBoosterItem::CounterText() const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), kCounter);
    return label != nullptr ? label->Text() : std::string();
}

void DraggableBoosterItem::SetHighlight(bool shown) {
    if (engine::GameObject* highlight = ui::FindDescendant(GetGameObject(), kHighlight)) {
        highlight->SetActive(shown);
    }
}

bool DraggableBoosterItem::IsHighlighted() const {
    const engine::GameObject* highlight =
        ui::FindDescendant(const_cast<engine::GameObject&>(GetGameObject()), kHighlight);
    return highlight != nullptr && highlight->ActiveSelf();
}

void DraggableBoosterItem::CancelDrag() {
    if (!m_dragged) {
        return;
    }
    // Cleared before DragEnded is raised: a listener may hide the panel, which calls CancelDrag
    // again, and that nested call must return at once rather than raise a second DragEnded.
    m_dragged = false;
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        rect->SetAnchoredPosition(m_slot);
    }
    DragEnded.Dispatch(this);
}

void DraggableBoosterItem::OnPointerClick(const ui::PointerEventData& /*data*/) {
    // A click that arrives during a drag is not a tap and must not change the tooltip.
    if (!m_dragged) {
        OnItemClick.Dispatch(this);
    }
}

void DraggableBoosterItem::OnBeginDrag(const ui::PointerEventData& data) {
    // With no stock m_dragged stays false, so the later OnDrag and OnEndDrag calls of the same
    // gesture are ignored too.
    if (!IsAvailable()) {
        return;
    }
    m_dragged = true;
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        // Saved before the first move, as CancelDrag puts the card back here.
        m_slot = rect->AnchoredPosition();
    }
    DragStarted.Dispatch(this);
    OnDragStep.Dispatch(this, data.position);
}

void DraggableBoosterItem::OnDrag(const ui::PointerEventData& data) {
    if (!m_dragged) {
        return;
    }
    if (auto* rect = GetGameObject().GetComponent<ui::RectTransform>()) {
        // Moves by the delta, so the card keeps its offset from the finger. From slot (10, 0), two
        // steps of (5, 3) give (20, 6), and the end of the drag restores (10, 0).
        rect->SetAnchoredPosition(rect->AnchoredPosition() + data.delta);
    }
    OnDragStep.Dispatch(this, data.position);
}

void DraggableBoosterItem::OnEndDrag(const ui::PointerEventData& data) {
    if (!m_dragged) {
        return;
    }
    // One last step at the release point brings the drop target up to date before CancelDrag
    // raises DragEnded, which uses it.
    OnDragStep.Dispatch(this, data.position);
    CancelDrag();
}

// --- GeneratorBoosterPanelView -------------------------------------------------------------------

GeneratorBoosterPanelView::GeneratorBoosterPanelView(const GeneratorBoosterPanelView& other)
    : CloneableComponent(other), IGeneratorBoosterPanelView(other) {}

GeneratorBoosterPanelView::~GeneratorBoosterPanelView() = default;

void GeneratorBoosterPanelView::Initialize(const std::any& param) {
    // The base takes the parameter first; the target is read after that. Without a generator the
    // header is emptied.
    BuildingPanelView<IMapBuilding>::Initialize(param);
    const std::shared_ptr<IMapBuilding> generator = GetTarget();
    if (auto* header = PartOf<ui::Label>(GetGameObject(), kHeader)) {
        header->SetText(generator != nullptr ? generator->GetName() : std::string());
    }
    if (engine::GameObject* panel = ui::FindDescendant(GetGameObject(), kProductionPanel)) {
        panel->SetActive(true);
    }
}

void GeneratorBoosterPanelView::Show() {
    BuildingPanelView<IMapBuilding>::Show();
    if (auto* overlay = PartOf<ui::Button>(GetGameObject(), kOverlayButton)) {
        // Assigning to m_overlay replaces the connection of an earlier Show, so one tap does not
        // hide the panel twice.
        m_overlay = overlay->OnClick().AddListener([this] { Hide(); });
    }
    // Wires cards that already exist; when there are none yet, SetBoosters does the wiring itself.
    AddListeners();
    OnItemSelectionChanged();
}

void GeneratorBoosterPanelView::Hide() {
    m_overlay = signals::ScopedConnection();
    // A drag under way ends here: the card goes back and nothing is applied.
    m_dropTarget = nullptr;
    // Has to come before CancelDrag, whose DragEnded would otherwise reach DropOver and run the
    // drop logic while the panel is closing.
    RemoveListeners();
    for (DraggableBoosterItem* item : m_items) {
        item->CancelDrag();
    }
    if (engine::GameObject* panel = ui::FindDescendant(GetGameObject(), kProductionPanel)) {
        panel->SetActive(false);
    }
    BuildingPanelView<IMapBuilding>::Hide();
}

BackgroundCarousel* GeneratorBoosterPanelView::Carousel() const {
    return PartOf<BackgroundCarousel>(GetGameObject(), kCarousel);
}

BoosterTooltipView* GeneratorBoosterPanelView::Tooltip() const {
    return PartOf<BoosterTooltipView>(GetGameObject(), kTooltip);
}

std::string GeneratorBoosterPanelView::HeaderText() const {
    const auto* header = PartOf<ui::Label>(GetGameObject(), kHeader);
    return header != nullptr ? header->Text() : std::string();
}

void GeneratorBoosterPanelView::SetBoosters(const std::vector<std::shared_ptr<BoosterData>>& boosters) {
    RemoveListeners();
    BackgroundCarousel* carousel = Carousel();
    if (carousel != nullptr) {
        // The carousel lets go of the cards before they are destroyed below.
        carousel->ClearItems();
    }
    for (DraggableBoosterItem* item : m_items) {
        engine::Destroy(&item->GetGameObject());
    }
    m_items.clear();
    m_boosters.clear();
    const std::shared_ptr<IMapBuilding> generator = GetTarget();
    const engine::GameObject* prototype = ui::FindDescendant(GetGameObject(), kCardTemplate);
    engine::GameObject* parent = ui::FindDescendant(GetGameObject(), kCarousel);
    // The old cards are already gone here, so a panel without a target or template parts ends up
    // empty.
    if (generator == nullptr || prototype == nullptr || parent == nullptr) {
        return;
    }
    for (const std::shared_ptr<BoosterData>& booster : boosters) {
        if (booster == nullptr || booster->CharacterId != GeneratorCharacterOf(*generator)) {
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*prototype, parent);
        // The template is kept inactive, so each copy has to be switched on.
        copy->SetActive(true);
        auto* item = copy->GetComponent<DraggableBoosterItem>();
        if (item == nullptr) {
            continue;
        }
        item->SetBooster(booster);
        // A card and its booster are added together, so both vectors share indexes; m_boosters
        // also keeps the shared data alive while its card is shown.
        m_items.push_back(item);
        m_boosters.push_back(booster);
        if (carousel != nullptr) {
            carousel->RegisterItem(*item);
        }
    }
    AddListeners();
    OnItemSelectionChanged();
}

void GeneratorBoosterPanelView::UpdateBooster(const std::shared_ptr<BoosterData>& booster) {
    if (booster == nullptr) {
        return;
    }
    for (DraggableBoosterItem* item : m_items) {
        if (item->BoosterId() == booster->BoosterId) {
            item->SetBooster(booster);
        }
    }
    if (BoosterTooltipView* tooltip = Tooltip()) {
        // The tooltip switches to this booster, whichever one it showed before.
        tooltip->Set(booster.get());
    }
}

void GeneratorBoosterPanelView::OnItemSelectionChanged() {
    const BackgroundCarousel* carousel = Carousel();
    // Without a carousel the first card counts as selected. The range check covers an empty list
    // and a negative index: with three cards, 0 to 2 pass.
    const int selected = carousel != nullptr ? carousel->SelectedItemIndex() : 0;
    if (selected < 0 || selected >= static_cast<int>(m_items.size())) {
        return;
    }
    DraggableBoosterItem* item = m_items[static_cast<std::size_t>(selected)];
    OnBoosterTap.Dispatch(item->BoosterId());
    item->SetHighlight(true);
}

void GeneratorBoosterPanelView::AddListeners() {
    // Starts from an empty group because both Show and SetBoosters call this; otherwise a card
    // wired by both would report each tap twice.
    m_itemListeners = signals::ConnectionGroup();
    for (DraggableBoosterItem* item : m_items) {
        m_itemListeners += item->OnItemClick.AddListener(
            [this](DraggableBoosterItem* clicked) { OnBoosterTap.Dispatch(clicked->BoosterId()); });
        m_itemListeners +=
            item->OnDragStep.AddListener([this](DraggableBoosterItem* /*dragged*/, engine::Vector2 at) {
                // Overwritten at each step, including with null, so leaving a building for open
                // ground forgets it.
                m_dropTarget = BuildingUnder(at);
            });
        m_itemListeners += item->DragEnded.AddListener([this](DraggableBoosterItem* dragged) {
            MapObjectView* target = m_dropTarget;
            // Taken and cleared before DropOver, so no target is left over for the next drag.
            m_dropTarget = nullptr;
            DropOver(*dragged, target);
        });
    }
}

void GeneratorBoosterPanelView::RemoveListeners() {
    m_itemListeners = signals::ConnectionGroup();
}

MapObjectView* GeneratorBoosterPanelView::BuildingUnder(engine::Vector2 screenPosition) {
    const input::Camera* camera = input::Camera::Main();
    if (camera == nullptr) {
        return nullptr;
    }
    const input::Ray ray = camera->ScreenPointToRay({screenPosition.x, screenPosition.y, 0.0f});
    input::RaycastHit hit;
    // Other layers are masked out, so objects on them do not block the ray.
    if (!input::Physics::Raycast(ray, hit, kRayDistance, input::LayerMask::GetMask({"Buildings"})) ||
        hit.collider == nullptr) {
        return nullptr;
    }
    engine::GameObject& object = hit.collider->GetGameObject();
    if (auto* view = object.GetComponent<MapObjectView>()) {
        return view;
    }
    // The collider may sit on a child of the object that carries the view.
    return object.GetComponentInParent<MapObjectView>();
}

bool GeneratorBoosterPanelView::IsOwnGenerator(const MapObjectView* view) const {
    const std::shared_ptr<IMapBuilding> generator = GetTarget();
    if (view == nullptr || generator == nullptr) {
        return false;
    }
    const std::shared_ptr<IMapObject> model = view->MapObjectModel();
    if (model == nullptr) {
        return false;
    }
    // Both sides are compared as IMapObject pointers, since the same object can have different
    // addresses through different interfaces.
    if (model.get() == static_cast<const IMapObject*>(generator.get())) {
        return true;
    }
    // The character the panel is about, standing on the map or carried by another view.
    const auto* building = dynamic_cast<const IMapBuilding*>(model.get());
    // Character 0 matches nothing, or two buildings without a character would pass as the same
    // one. With character 7 on the panel, another building with 7 is accepted.
    const int character = GeneratorCharacterOf(*generator);
    return building != nullptr && character != 0 && GeneratorCharacterOf(*building) == character;
}

void GeneratorBoosterPanelView::DropOver(const DraggableBoosterItem& item, MapObjectView* target) {
    if (target == nullptr) {
        return;  // released over the panel or the ground: the card went back
    }
    // Dropped on a building: only the panel's own generator takes the booster; the panel closes
    // either way.
    if (IsOwnGenerator(target)) {
        // Raised before Hide, while the panel is still open and the mediator, which drops its
        // listeners on hiding, can still hear it.
        OnActivateBooster.Dispatch(item.BoosterId());
    }
    Hide();
}

void BuildGeneratorBoosterPanel(engine::GameObject& root) {
    using View = GeneratorBoosterPanelView;
    auto& rect = root.AddComponent<ui::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the root fill its parent.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    root.AddComponent<View>();
    // Behind the panel, over the top of the screen: a tap there closes it. The city below the
    // panel stays visible for the drop.
    engine::GameObject& overlay = PanelButton(root, View::kOverlayButton, {0.0f, 760.0f}, {1080.0f, 400.0f});
    overlay.GetComponent<ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.2f});
    engine::GameObject& panel = PanelImage(root, View::kProductionPanel, {0.0f, -700.0f}, {1080.0f, 520.0f});
    panel.GetComponent<ui::Image>()->SetRaycastTarget(true);
    AddLabel(root, View::kHeader, {0.0f, -420.0f}, {800.0f, 60.0f});
    // Named by the last part of kCarousel, as the panel above supplies the "ProductionPanel" step
    // of the path. The tooltip below follows the same rule, so renaming either part breaks its
    // lookup.
    engine::GameObject& carousel = PanelRect(panel, "Carousel", {0.0f, 60.0f}, {900.0f, 200.0f});
    auto& wheel = carousel.AddComponent<BackgroundCarousel>();
    wheel.radius = 300.0f;
    wheel.minAngle = 60.0f;
    wheel.maxAngle = 120.0f;
    engine::GameObject& tooltip = PanelImage(panel, "BoosterTooltip", {0.0f, -150.0f}, {700.0f, 180.0f});
    AddLabel(tooltip, BoosterTooltipView::kLabel, {-150.0f, 40.0f}, {360.0f, 50.0f});
    AddLabel(tooltip, BoosterTooltipView::kAmount, {-150.0f, -30.0f}, {360.0f, 50.0f});
    engine::GameObject& buy =
        PanelButton(tooltip, BoosterTooltipView::kBuyButton, {220.0f, 0.0f}, {200.0f, 90.0f});
    AddLabel(buy, BoosterTooltipView::kPriceAmount, {0.0f, 0.0f}, {180.0f, 60.0f});
    tooltip.AddComponent<BoosterTooltipView>();
    // Placed under the root rather than the carousel, so it is not among the carousel's children;
    // SetBoosters gives the copies their parent.
    engine::GameObject& card = PanelImage(root, View::kCardTemplate, {0.0f, 0.0f}, kCardSize);
    card.GetComponent<ui::Image>()->SetRaycastTarget(true);
    // Measures 156 by 156 against the card's 140 by 140, so it shows as a rim, and starts hidden
    // until SetHighlight.
    PanelImage(card, DraggableBoosterItem::kHighlight, {0.0f, 0.0f},
               kCardSize + engine::Vector2{16.0f, 16.0f})
        .SetActive(false);
    AddLabel(card, DraggableBoosterItem::kCounter, {40.0f, -50.0f}, {60.0f, 36.0f});
    card.AddComponent<DraggableBoosterItem>();
    // Switched off last: the card serves as a pattern for cloning and is not itself shown.
    card.SetActive(false);
}

}  // namespace fd
