#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>

#include "vocabulary/AttentionsTypes.h"

namespace fd {

class BuildingAttentionPolicy;
class BuildingStatesAttentionView;

// Whose map id a bubble is kept under. The locked sectors' map objects take ids in the same number
// space as the server's buildings (the sector id shifted by 10000), and a car's map id is its
// server id (1, 2, ...), so an id alone does not say which object it is.
enum class AttentionTargetKind : std::uint8_t { MapObject, LockedArea, Car };

// The key of a held bubble: the kind of its object and the object's map id. An id given alone is
// a map object's (a building's, a character's, ...).
struct AttentionViewKey {
    AttentionTargetKind kind = AttentionTargetKind::MapObject;
    int mapId = 0;

    constexpr AttentionViewKey() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a plain id keeps naming a map object's bubble.
    constexpr AttentionViewKey(int objectMapId) : mapId(objectMapId) {}
    constexpr AttentionViewKey(AttentionTargetKind targetKind, int objectMapId)
        : kind(targetKind), mapId(objectMapId) {}

    constexpr bool operator==(const AttentionViewKey&) const = default;
};

struct AttentionViewKeyHash {
    std::size_t operator()(const AttentionViewKey& key) const noexcept {
        return std::hash<long long>{}((static_cast<long long>(key.kind) << 32) ^
                                      static_cast<long long>(static_cast<unsigned int>(key.mapId)));
    }
};

// The one owner of the attention bubbles over map objects: at most one pooled bubble per key,
// the attention layers, the bubbles' interactability and drawing order, and the policy of each
// model class. Main thread only.
class IBuildingAttentionsController {
public:
    IBuildingAttentionsController() = default;
    IBuildingAttentionsController(const IBuildingAttentionsController&) = delete;
    IBuildingAttentionsController& operator=(const IBuildingAttentionsController&) = delete;
    virtual ~IBuildingAttentionsController() = default;

    // The bubble held for that key, taken from the pool when there is none; null while the
    // bubble template is not loaded yet (a warning is logged).
    virtual BuildingStatesAttentionView* AddAttentionView(AttentionViewKey key) = 0;
    // The bubble held for that key, or null.
    virtual BuildingStatesAttentionView* GetAttentionView(AttentionViewKey key) const = 0;
    // Dispatches SignalOnHideAttention(the key's map id) in every case, then returns the bubble
    // held for that key, if any, to the pool.
    virtual void RemoveBuildingStatesAttentionView(AttentionViewKey key) = 0;
    // Returns every held bubble to the pool (no hide signal).
    virtual void RemoveAllStatesAttentionView() = 0;
    // Returns to the pool every held bubble whose shown kind shares a bit with `types`.
    virtual void RemoveAllStatesAttentionViewByTypes(AttentionsTypes types) = 0;
    // Puts the held bubbles in the depth order of their targets.
    virtual void OrderBuildingStatesAttentionViews() = 0;
    // The building layer stays on; the citizen-gift layer is on exactly when `isActive`.
    virtual void SetActiveAttentions(bool isActive) = 0;
    // Sets the button interactability of every held bubble.
    virtual void SetAttentionsInteractable(bool interactable) = 0;
    // A new, injected policy for models of that exact run-time class (the default policy for a
    // class the policy table does not list).
    virtual std::shared_ptr<BuildingAttentionPolicy> GetAttentionPolicy(std::type_index modelClass) = 0;
};

}  // namespace fd
