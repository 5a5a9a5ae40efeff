#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"

namespace fd::localization {
class TranslationTable;
}

namespace fd {

// The benefit an upgrade panel's icon stands for.
enum class UpgradeControlType {
    Slot = 0,
    Speed = 1,
    Crystal = 2,
    Experience = 3,
    IncreaseCityHallMoneyPool = 4,
    DwellingHousesMaxCount = 5
};

// A benefit icon of the upgrade panels: its name is the translation of its type's key (a type
// without a key keeps the name it has), a long press of the LongPressEventTrigger on the same
// object (when it has one) raises SignalOnLongPress with the control once per press, and lifting
// the pointer that was pressed on it raises SignalOnPointerUp. The name is computed once, when
// the control is injected. Main thread only.
class UpgradeLongTapControl final : public engine::CloneableComponent<UpgradeLongTapControl, ioc::View>,
                                    public ui::IPointerUpHandler {
public:
    UpgradeLongTapControl() = default;
    UpgradeLongTapControl(const UpgradeLongTapControl& other)
        : CloneableComponent(other),
          _upgradeControlType(other._upgradeControlType),
          ControlName(other.ControlName) {}

    void Inject(ioc::Injector& in) override;
    // When bound; without it the name is the key itself.
    localization::TranslationTable* jTranslationTable = nullptr;

    UpgradeControlType _upgradeControlType = UpgradeControlType::Slot;
    std::string ControlName;

    signals::Signal<UpgradeLongTapControl*> SignalOnLongPress;
    signals::Signal<> SignalOnPointerUp;

    // The key of a type's name; empty for a value without one.
    static std::string_view KeyOf(UpgradeControlType type);

    void InitControl();
    void OnLongPressCallback();
    void OnPointerUp(const ui::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    signals::ScopedConnection m_longPress;
};

}  // namespace fd
