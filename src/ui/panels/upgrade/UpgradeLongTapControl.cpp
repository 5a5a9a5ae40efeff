/*
 * Gives a benefit icon its name and turns presses on it into signals. Injection looks the type's
 * key up in the translation table when one is bound, and Awake ties the sibling long-press trigger
 * to the control. From then on the two signals carry presses out to whoever listens.
 */
#include "ui/panels/upgrade/UpgradeLongTapControl.h"

#include "core/input/LongPressTriggerBase.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"

namespace fd {

std::string_view UpgradeLongTapControl::KeyOf(UpgradeControlType type) {
    switch (type) {
        case UpgradeControlType::Slot: return "UPGRADEPANEL_TOOLTIP_SLOT";
        case UpgradeControlType::Speed: return "UPGRADEPANEL_TOOLTIP_SPEED";
        case UpgradeControlType::Crystal: return "UPGRADEPANEL_TOOLTIP_CRYSTAL";
        case UpgradeControlType::Experience: return "UPGRADEPANEL_TOOLTIP_EXP";
        case UpgradeControlType::IncreaseCityHallMoneyPool: return "UPGRADEPANEL_TOOLTIP_INCREASE_MONEY_POOL";
        case UpgradeControlType::DwellingHousesMaxCount:
            return "UPGRADEPANEL_TOOLTIP_INCREASE_DWELLING_HOUSES";
    }
    // Reached just by a value that is no enumerator, such as a 6 cast to the type; InitControl
    // then returns before it touches ControlName.
    return {};
}

void UpgradeLongTapControl::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in.IfBound(jTranslationTable);
    // Has to follow the lookup of the table: run earlier, it would find a null table and name the
    // control by its raw key.
    InitControl();
}

void UpgradeLongTapControl::Awake() {
    ioc::View::Awake();
    if (auto* trigger = GetGameObject().GetComponent<LongPressEventTrigger>()) {
        m_longPress = trigger->onLongPress.AddListener([this] { OnLongPressCallback(); });
    }
}

void UpgradeLongTapControl::InitControl() {
    const std::string_view key = KeyOf(_upgradeControlType);
    if (key.empty()) {
        return;
    }
    std::string text =
        jTranslationTable != nullptr ? LocalizationUtils::Localize(*jTranslationTable, key) : std::string();
    // An empty translation falls back to the key too, so a Slot icon would read
    // UPGRADEPANEL_TOOLTIP_SLOT rather than nothing.
    ControlName = text.empty() ? std::string(key) : text;
}

void UpgradeLongTapControl::OnLongPressCallback() {
    SignalOnLongPress.Dispatch(this);
}

void UpgradeLongTapControl::OnPointerUp(const ui::PointerEventData& /*data*/) {
    SignalOnPointerUp.Dispatch();
}

}  // namespace fd
