#pragma once

#include <optional>
#include <string>

#include "contracts/ui/hud/OnCityNameChangedOnServerSignal.h"
#include "contracts/ui/hud/SignalOnClickAdornmentItem.h"
#include "platform/signals/Signal.h"
#include "ui/framework/BackgroundMoveState.h"
#include "ui/hud/panels/HudType.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

// The signals of the HUD and its sub-panels, one shared instance each (BindHudPanels binds them).

// The building shop has rebuilt its categories: the HUD checks its new-item marker again.
class SignalEnableNewItemOnHudShopButton : public signals::Signal<> {};
// A HUD sub-panel clears the screen around itself (false) or gives it back (true): every HUD
// element but those of the type is hidden or shown.
class OnHudBottomPanelWithoutPanelVisibleSignal : public signals::Signal<HudType, bool> {};
// Shows or hides every HUD element of the type, whatever the HUD's state.
class SwitchHudPanelButtonVisibleStateSignal : public signals::Signal<HudType, bool> {};
// The road panels' road controls appeared or disappeared.
class SignalOnRoadControlsSetVisible : public signals::Signal<bool> {};
// The road panel goes back to the terrain panel.
class SignalOnShowTilesMenu : public signals::Signal<> {};
// The terrain panel's remove-tiles button was pressed.
class SignalOnRemoveTilesMode : public signals::Signal<> {};
// Moves the UI background to a look, or back to its resting look with none.
class BackgroundMoveSignal : public signals::Signal<std::optional<BackgroundMoveState>> {};
// The rename-city panel's new name.
class SignalOnNeedToRenameCity : public signals::Signal<std::string> {};
// Bound for the HUD's counters and tooltips; nothing sends or hears them yet.
class SignalOnHudViewSoftCurrencyUpdated : public signals::Signal<int> {};
class SignalOnHudViewHardCurrencyUpdated : public signals::Signal<int> {};
class OnPlayerTooltipClickSignal : public signals::Signal<> {};
class HighlightHudQuestButtonSignal : public signals::Signal<BusinessSectorsTypes, bool> {};

}  // namespace fd
