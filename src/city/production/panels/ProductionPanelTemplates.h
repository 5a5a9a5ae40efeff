#pragma once

namespace fd::assets {
class TemplateRegistry;
}

namespace fd::engine {
class GameObject;
}

namespace fd {

// The templates of the production panels, built in code: each builder fills `root` (a fresh
// template object) with the parts its view finds by name.

// A requirement panel (RequirmentPanel) with its ingredient card template.
void BuildRequirmentPanel(engine::GameObject& root);
// A good card of a production panel (DraggableProductItem) or of the factory's wheel
// (DraggableFactoryProductItem).
void BuildProductCard(engine::GameObject& root);
void BuildFactoryProductCard(engine::GameObject& root);
// A slot of a booster carousel (BackgroundCarousel) holding its card (DraggableCropItem, the child
// "Card" with its Animator).
void BuildCropCardSlot(engine::GameObject& root);
// A card of the products a recipe needs (ProductCountCard), kept switched off.
void BuildIngredientCountCard(engine::GameObject& root);
// The slot view of the factory and animals panels (FactoryProduceSlotView) with its animator, and
// the mine panel's (ProduceSlotView).
void BuildFactoryProduceSlotView(engine::GameObject& root);
void BuildProduceSlotView(engine::GameObject& root);
// The ingredients panel of a factory (IngredientsPanel), with the animals' food when `withFood`.
void BuildIngredientsPanel(engine::GameObject& root, bool withFood);
// The factory panel (FactoryPanelView) and the animals panel (AnimalsPanelView): a wheel of six
// slots, the ingredients panel, the slot row with its slot template, the drop area over the
// building and the production lane.
void BuildFactoryPanel(engine::GameObject& root);
void BuildAnimalsPanel(engine::GameObject& root);

// The mine panel (MinePanelView): a row of product cards, the slot row with its slot template
// (ProduceSlotView) and the drop area over the building.
void BuildMinePanel(engine::GameObject& root);
// Registers the factory, animals and mine panels under their keys' names (IFactoryPanelView,
// IAnimalsPanelView, IMinePanelView), once.
void RegisterProductionPanelTemplates(assets::TemplateRegistry& registry);

}  // namespace fd
