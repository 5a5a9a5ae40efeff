#pragma once

// Test view kinds and the templates made of them. The view kinds of the game come with their own
// issues; these stand in for them with the component lists of the game's dwelling, decoration and
// warehouse views, so that tests see the real name table at work. They are building views, so
// the game's factory makes building views of their templates. Header-only.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/kinds/CastleMapObjectView.h"
#include "views/mapobjects/kinds/DecorationMapObjectView.h"
#include "views/mapobjects/kinds/DwellingMapObjectView.h"

namespace fd::testing {

// A building view kind whose list of names is a constant of the name table.
template <const auto& Names>
class ListedComponentsView final
    : public engine::CloneableComponent<ListedComponentsView<Names>, AMapBuildingView> {
protected:
    std::span<const std::string_view> GetComponentsNames() const override { return Names; }
};

using TestDwellingView = ListedComponentsView<ViewComponentNames::kDwellingMapObjectView>;
using TestDecorationView = ListedComponentsView<ViewComponentNames::kDecorationMapObjectView>;
using TestWarehouseView = ListedComponentsView<ViewComponentNames::kAGlobalCityBuildingView>;

// A view kind with the names the test gives (given at construction: the view makes its components
// at its first injection, which may come as it wakes).
class NamedComponentsView final : public engine::CloneableComponent<NamedComponentsView, MapObjectView> {
public:
    NamedComponentsView() = default;
    NamedComponentsView(std::initializer_list<std::string_view> names) : m_names(names) {}
    explicit NamedComponentsView(std::vector<std::string_view> names) : m_names(std::move(names)) {}

protected:
    std::span<const std::string_view> GetComponentsNames() const override { return m_names; }

private:
    std::vector<std::string_view> m_names;  // string literals: the table's or the test's
};

inline constexpr std::string_view kDwellingViewTemplate = "Buildings/TestDwellingView";
inline constexpr std::string_view kDecorationViewTemplate = "Buildings/TestDecorationView";
inline constexpr std::string_view kWarehouseViewTemplate = "Buildings/TestWarehouseView";

// A template of the view kind: the view at the root with its main sprite renderer beside it.
template <typename View>
void BuildViewTemplate(engine::GameObject& root, int typeId) {
    auto& sprite = root.AddComponent<ui::SpriteRenderer>();
    auto& view = root.AddComponent<View>();
    view.SpriteRenderer(&sprite);
    view.Root(&root.GetTransform());
    view.ObjectTypeId = typeId;
}

inline void RegisterLevelTemplates(assets::TemplateRegistry& registry);

// Registers the three test templates by their addresses, and the templates per level below
// (names already taken stay as they are).
inline void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry) {
    RegisterLevelTemplates(registry);
    if (!registry.Has(kDwellingViewTemplate)) {
        registry.Register(std::string(kDwellingViewTemplate),
                          [](engine::GameObject& root) { BuildViewTemplate<TestDwellingView>(root, 3); });
    }
    if (!registry.Has(kDecorationViewTemplate)) {
        registry.Register(std::string(kDecorationViewTemplate),
                          [](engine::GameObject& root) { BuildViewTemplate<TestDecorationView>(root, 20); });
    }
    if (!registry.Has(kWarehouseViewTemplate)) {
        registry.Register(std::string(kWarehouseViewTemplate),
                          [](engine::GameObject& root) { BuildViewTemplate<TestWarehouseView>(root, 14); });
    }
}

// --- Templates per level ---
//
// A dwelling, a decoration with a front and a back sprite, and a castle (the game's view kinds),
// each with one template per level. In each the sprite renderer sits on a child "Sprite" at an offset of its
// own level (LevelSpriteOffset), so that a building's rest offset changes when it levels up; each level draws
// its own sprite (LevelSprite; the decoration's back is LevelBackSprite).

enum class LevelledKind { Dwelling, Decoration, Castle };

inline constexpr int kLevelledTemplateLevels = 3;

// The building type ids the templates carry.
constexpr int LevelledTypeId(LevelledKind kind) {
    switch (kind) {
        case LevelledKind::Dwelling: return 3;
        case LevelledKind::Decoration: return 20;
        case LevelledKind::Castle: return 16;
    }
    return 0;
}

// "Buildings/TestDwellingLevel2" and the like.
inline std::string LevelTemplateName(LevelledKind kind, int level) {
    const char* kinds[] = {"Dwelling", "Decoration", "Castle"};
    return "Buildings/Test" + std::string(kinds[static_cast<int>(kind)]) + "Level" + std::to_string(level);
}

// The sprite's local position in the template of that level: higher and further right with
// every level, and apart between the kinds (x is positive, so a mirrored offset shows).
inline engine::Vector3 LevelSpriteOffset(LevelledKind kind, int level) {
    const float kindShift = 0.01f * static_cast<float>(static_cast<int>(kind));
    return {0.1f * static_cast<float>(level) + kindShift, 0.25f * static_cast<float>(level), 0.0f};
}

// The sprite a level's template draws (for the decoration: its front).
inline ui::Sprite LevelSprite(LevelledKind kind, int level) {
    return {LevelTemplateName(kind, level) + " sprite", 200.0f, 200.0f, {100.0f, 0.0f}};
}
// The decoration's back sprite of that level.
inline ui::Sprite LevelBackSprite(int level) {
    return {
        LevelTemplateName(LevelledKind::Decoration, level) + " back sprite", 200.0f, 200.0f, {100.0f, 0.0f}};
}

// Gives a template root that carries its view (a MapObjectView) the sprite child of that level.
inline void DressLevelTemplate(engine::GameObject& root, LevelledKind kind, int level) {
    auto* view = root.GetComponent<MapObjectView>();
    engine::GameObject& spriteObject = root.CreateChild("Sprite");
    spriteObject.GetTransform().SetLocalPosition(LevelSpriteOffset(kind, level));
    auto& sprite = spriteObject.AddComponent<ui::SpriteRenderer>();
    sprite.SetSprite(LevelSprite(kind, level));
    if (view != nullptr) {
        view->SpriteRenderer(&sprite);
        view->Root(&root.GetTransform());
        view->ObjectTypeId = LevelledTypeId(kind);
    }
    if (auto* decoration = root.GetComponent<DecorationMapObjectView>()) {
        decoration->_first = LevelSprite(kind, level);
        decoration->_second = LevelBackSprite(level);
    }
}

// The view kind each template is made of.
template <LevelledKind Kind>
struct LevelledView;
template <>
struct LevelledView<LevelledKind::Dwelling> {
    using Type = DwellingMapObjectView;
};
template <>
struct LevelledView<LevelledKind::Decoration> {
    using Type = DecorationMapObjectView;
};
template <>
struct LevelledView<LevelledKind::Castle> {
    using Type = CastleMapObjectView;
};

// The whole template of a level: the kind's view at the root, dressed.
template <LevelledKind Kind>
void BuildLevelTemplate(engine::GameObject& root, int level) {
    root.AddComponent<typename LevelledView<Kind>::Type>();
    DressLevelTemplate(root, Kind, level);
}

// Registers the templates of levels 1 to kLevelledTemplateLevels of the three kinds by their
// names (names already taken stay as they are).
inline void RegisterLevelTemplates(assets::TemplateRegistry& registry) {
    auto registerKind = [&registry]<LevelledKind Kind>() {
        for (int level = 1; level <= kLevelledTemplateLevels; ++level) {
            const std::string name = LevelTemplateName(Kind, level);
            if (!registry.Has(name)) {
                registry.Register(
                    name, [level](engine::GameObject& root) { BuildLevelTemplate<Kind>(root, level); });
            }
        }
    };
    registerKind.template operator()<LevelledKind::Dwelling>();
    registerKind.template operator()<LevelledKind::Decoration>();
    registerKind.template operator()<LevelledKind::Castle>();
}

}  // namespace fd::testing
