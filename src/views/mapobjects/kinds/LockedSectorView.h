#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/engine/Vector2Int.h"
#include "vocabulary/BusinessSectorsTypes.h"

namespace fd {

class ICityLockedSector;
class SignalLockedSectorChangedState;

// How far a locked sector is from being opened: under a cloud, under a veil (its cloud lies next
// to open ground with its conditions met), or open to unlocking.
enum class LockedSectorState : std::int32_t { None = 0, Cloud = 1, Veil = 2, Available = 3 };

// The view of one locked sector of a city map, as far as the map's services use it: its sector,
// its state and the announcement of a change of state. A sector no cloud covers is Available; what
// covers a sector is asked through the cover (set by the clouds' side) or decided by a subclass.
// Main thread only.
class LockedSectorView {
public:
    // The state of the view's sector as its cover sees it; without a cover the view chooses.
    using Cover = std::function<LockedSectorState(const LockedSectorView&)>;

    LockedSectorView(std::shared_ptr<ICityLockedSector> model, SignalLockedSectorChangedState* changedState);
    virtual ~LockedSectorView();
    LockedSectorView(const LockedSectorView&) = delete;
    LockedSectorView& operator=(const LockedSectorView&) = delete;

    const std::shared_ptr<ICityLockedSector>& Model() const { return m_model; }
    // The locked sector's id (0 without a sector record).
    int LockedSectorId() const;
    // The business sector whose map the sector lies on.
    BusinessSectorsTypes SectorId() const;
    engine::Vector2Int LeftBottomGridPos() const;
    engine::Vector2Int GridDimensions() const;

    LockedSectorState CurrentState() const { return m_currentState; }
    LockedSectorState PrevState() const { return m_prevState; }

    void SetCover(Cover cover) { m_cover = std::move(cover); }

    // Decides the state again; a change is announced (SignalLockedSectorChangedState).
    void UpdateView();
    // Keeps the previous state and decides the current one.
    void UpdateState();

protected:
    // The state when no cover decides: Available.
    virtual LockedSectorState ChooseState() const { return LockedSectorState::Available; }

private:
    std::shared_ptr<ICityLockedSector> m_model;
    SignalLockedSectorChangedState* m_changedState = nullptr;  // not owned; may be null
    Cover m_cover;
    LockedSectorState m_currentState = LockedSectorState::None;
    LockedSectorState m_prevState = LockedSectorState::None;
};

}  // namespace fd
