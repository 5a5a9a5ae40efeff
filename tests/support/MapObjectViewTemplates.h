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
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/AMapBuildingView.h"
#include "views/mapobjects/MapObjectView.h"
#include "views/mapobjects/ViewComponentNames.h"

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

// Registers the three test templates by their addresses (names already taken stay as they are).
inline void RegisterMapObjectViewTemplates(assets::TemplateRegistry& registry) {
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

}  // namespace fd::testing
