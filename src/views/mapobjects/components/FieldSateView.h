#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"

namespace fd {

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// The growth phase a crop field's scene object stands for.
enum class AgriculturalFieldState : std::int32_t {
    Empty = 0,
    FirstGrowthPhase = 1,
    SecondGrowthPhase = 2,
    Completed = 3,
};

std::string_view AgriculturalFieldStateName(AgriculturalFieldState state);

// One crop sprite of a field: the renderer that shows product `ProductId`. Set in the template.
class AgroFieldState final : public engine::CloneableComponent<AgroFieldState> {
public:
    engine::Renderer* Renderer = nullptr;
    int ProductId = 0;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// A crop field's scene object of one growth phase: it shows the crop sprites of one product over
// the field and hides the others, or the bare field alone. Its members are set in the template;
// a list missing or holding an empty entry when the object is created is filled from the
// AgroFieldState components of its active children. Main thread only.
class FieldSateView final : public engine::CloneableComponent<FieldSateView> {
public:
    AgriculturalFieldState _state = AgriculturalFieldState::Empty;
    engine::GameObject* _agricultura = nullptr;
    // Missing (no list at all) is not the same as empty: only a missing list refuses
    // SetRenderersActive.
    std::optional<std::vector<AgroFieldState*>> _newCropsRenderers;

    AgriculturalFieldState State() const { return _state; }

    // Hides the bare field and shows exactly the crop sprites of `productId`; a product that no
    // entry shows leaves every crop off (logged once per product).
    void ShowState(int productId);
    // The bare field alone: every crop sprite off.
    void Hide();
    // Every entry's renderer on or off; an entry without renderer is logged with its index and
    // skipped.
    void SetRenderersActive(bool isActive);

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    std::vector<int> m_productsLoggedMissing;
};

}  // namespace fd
