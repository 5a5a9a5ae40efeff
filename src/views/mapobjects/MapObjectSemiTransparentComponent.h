#pragma once

#include <map>

#include "views/mapobjects/MapObjectViewComponent.h"
#include "views/mapobjects/components/MaterialMode.h"

namespace fd {

// The material modes of a map object view ("ObjectSemiTransparentComponent"): features request and
// release modes, each mode counted, and the active mode of highest priority is shown. The view
// kinds' variants derive from it, and the view's accessor finds them. Main thread only.
class MapObjectSemiTransparentComponent : public MapObjectViewComponent {
public:
    // Requests (`on`) or releases one use of `mode`; releasing a mode that is not active does
    // nothing.
    virtual void SetModeState(MaterialMode mode, bool on);

    // The requested modes with their counts; a mode is listed only while its count is above 0.
    const std::map<MaterialMode, int>& ActiveMods() const { return m_activeModes; }
    // The mode whose look is shown.
    MaterialMode TransparencyCurrentMode() const { return m_currentMode; }

    // Whether Transparent is requested; setting it requests or releases it.
    bool IsSemiTransparentActive() const { return m_activeModes.contains(MaterialMode::Transparent); }
    void IsSemiTransparentActive(bool on) { SetModeState(MaterialMode::Transparent, on); }

protected:
    std::map<MaterialMode, int> m_activeModes;
    MaterialMode m_currentMode = MaterialMode::Default;
};

}  // namespace fd
