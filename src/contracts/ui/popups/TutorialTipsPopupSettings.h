#pragma once

#include <string_view>

#include "contracts/ui/popups/IPopupManager.h"

namespace fd {

// The tips the tutorial tips popup explains.
enum class TutorialTipType {
    Deco = 1,
    Cars = 2,
    Houses = 3,
    Rock = 4,
    Platform = 5,
    Keys = 6,
    HighwaysBricksCars = 7,
    PlatformsDeco = 8,
};

// The tutorial tips popup's settings: the tip it shows.
class TutorialTipsPopupSettings final : public PopupSettings {
public:
    static constexpr std::string_view kPopupKind = "TutorialTipsPopup";

    explicit TutorialTipsPopupSettings(TutorialTipType key) : Key(key) {}
    std::string_view PopupKind() const override { return kPopupKind; }
    TutorialTipType Key;
};

}  // namespace fd
