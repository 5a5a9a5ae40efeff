/*
 * Builds the object trees for a ship and a buoy and finds the component that stands for a ship id.
 * RegisterSeaportTemplates hands both builders to the registry, which has to happen before the
 * mediator asks for them by the same names. The builders connect the components to their child
 * objects by pointer, so a change to a tree must keep those fields filled.
 */
#include "trade/seaport/SeaportShipsView.h"

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteRenderer.h"
#include "trade/seaport/ShipViews.h"

namespace fd {

namespace {

// How far above the ship its order marker floats, in world units.
constexpr float kMarkerHeight = 2.5f;

// Layer 0 is valid, so only a negative result means the layer is unknown; the object then keeps
// the layer it has.
void OnShipsLayer(engine::GameObject& object) {
    if (const int ships = input::LayerMask::NameToLayer("Ships"); ships >= 0) {
        object.SetLayer(ships);
    }
}

// The name serves twice, as the child's name and as the sprite's name, so renaming the child also
// changes its picture.
engine::GameObject& IconChild(engine::GameObject& parent, const char* name) {
    engine::GameObject& icon = parent.CreateChild(name);
    icon.AddComponent<ui::SpriteRenderer>().SetSprite(ui::Sprite{name, 64.0f, 64.0f, {32.0f, 0.0f}});
    return icon;
}

// A ship: its art's sprite (set when it is placed), a box on the ships layer, an animator, and its
// order marker over it, whose own box takes presses on the marker.
void BuildShip(engine::GameObject& root) {
    OnShipsLayer(root);
    root.AddComponent<ui::SpriteRenderer>();
    auto& box = root.AddComponent<input::BoxCollider>();
    box.size = {3.0f, 2.0f, 2.0f};
    auto& animator = root.AddComponent<engine::Animator>();
    engine::GameObject& icons = root.CreateChild("Icons");
    engine::GameObject& markerObject = icons.CreateChild("ShipOrderAttention");
    // The offset is relative to Icons, which is not moved here, so the marker sits 2.5 units above
    // the ship's own origin.
    markerObject.GetTransform().SetLocalPosition({0.0f, kMarkerHeight, 0.0f});
    // The marker has its own box and did not exist when the root was put on the layer, so it needs
    // its own call.
    OnShipsLayer(markerObject);
    markerObject.AddComponent<input::BoxCollider>();
    auto& marker = markerObject.AddComponent<ShipOrderAttentionView>();
    marker._readyIcon = &IconChild(markerObject, "ShipOrderReady");
    marker._notReadyIcon = &IconChild(markerObject, "ShipOrderNotReady");
    // The ready icon starts hidden, so a new marker does not show ready before UpdateIcons has
    // passed on the ship's ReadyToSend.
    marker._readyIcon->SetActive(false);
    auto& ship = root.AddComponent<ShipView>();
    ship._shipAttention = &marker;
    ship._icons = &icons;
    ship._animator = &animator;
}

// A buoy: the time left and a skip button with its text.
void BuildBuoy(engine::GameObject& root) {
    root.AddComponent<ui::SpriteRenderer>().SetSprite(ui::Sprite{"Buoy", 64.0f, 96.0f, {32.0f, 0.0f}});
    root.AddComponent<engine::Animator>();
    auto& time = root.CreateChild("TimerText").AddComponent<ui::RichTextLabel>();
    engine::GameObject& buttonObject = root.CreateChild("SkipButton");
    auto& button = buttonObject.AddComponent<ui::Button>();
    auto& buttonText = buttonObject.CreateChild("ButtonText").AddComponent<ui::RichTextLabel>();
    auto& buoy = root.AddComponent<BuoyView>();
    buoy._timerText = &time;
    buoy._buttonText = &buttonText;
    buoy._skipButton = &button;
    auto& timer = root.AddComponent<BuoyTimer>();
    // BuoyTimer gets the same label and button as BuoyView, so both components work on one set of
    // widgets and must be changed together.
    timer._textTime = &time;
    timer._buttonSkip = &button;
}

}  // namespace

// Null in three cases: no entry, an entry whose object is gone, or an object without a ShipView.
// ShowShip takes null as the sign to build a new ship.
ShipView* SeaportShipsView::ShipViewOf(int shipId) const {
    const auto found = Ships.find(shipId);
    engine::GameObject* object = found != Ships.end() ? found->second.Get() : nullptr;
    return object != nullptr ? object->GetComponent<ShipView>() : nullptr;
}

// Follows the same three null cases as ShipViewOf; ShowBuoy then builds the buoy anew.
BuoyView* SeaportShipsView::BuoyOf(int shipId) const {
    const auto found = Buoys.find(shipId);
    engine::GameObject* object = found != Buoys.end() ? found->second.Get() : nullptr;
    return object != nullptr ? object->GetComponent<BuoyView>() : nullptr;
}

void RegisterSeaportTemplates(assets::TemplateRegistry& registry) {
    // Each name is checked by itself, so a second call changes nothing, and a ship template
    // already registered does not keep the buoy from being added.
    if (!registry.Has(SeaportShipsView::kShipTemplate)) {
        registry.Register(std::string(SeaportShipsView::kShipTemplate), &BuildShip);
    }
    if (!registry.Has(SeaportShipsView::kBuoyTemplate)) {
        registry.Register(std::string(SeaportShipsView::kBuoyTemplate), &BuildBuoy);
    }
}

}  // namespace fd
