#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fd {

namespace engine {
class GameObject;
}

class ILockedSectorSprites;

// How far a locked sector is from being opened: under a cloud, under a veil (its cloud lies next
// to open ground with its conditions met), or open to unlocking.
enum class LockedSectorState : std::int32_t { None = 0, Cloud = 1, Veil = 2, Available = 3 };

// The layered art of a locked sector as its view drives it (the art's layers component, found on
// the inserted copy of the area template).
class ILockedSectorArt {
public:
    ILockedSectorArt() = default;
    ILockedSectorArt(const ILockedSectorArt&) = default;
    ILockedSectorArt& operator=(const ILockedSectorArt&) = default;
    virtual ~ILockedSectorArt() = default;

    // Shows the layer of that state (with its transition from the shown one, when it has one).
    virtual void SetActiveLayer(LockedSectorState state) = 0;
    // Drops the front state of a stacked area; false when fewer than two states are left.
    virtual bool DecreaseState() = 0;
    // Keeps `count` states (nothing when fewer are left).
    virtual void DecreaseStateCount(int count) = 0;
    virtual int GetStatesNumber() const = 0;
    // The parts of the layers whose state is one of `states`, layer by layer in order; a part of
    // several such layers comes once for each.
    virtual std::vector<engine::GameObject*> PartsOfStates(
        std::span<const LockedSectorState> states) const = 0;
    // The art's sprites with their stacked states; null when the art has none.
    virtual ILockedSectorSprites* Sprites() const = 0;
};

}  // namespace fd
