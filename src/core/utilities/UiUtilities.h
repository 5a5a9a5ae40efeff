#pragma once

#include <array>
#include <string>
#include <string_view>

#include "vocabulary/Vector2F.h"

namespace fd::ui {
class Image;
}  // namespace fd::ui

namespace fd {

// Duration texts in the game's fixed styles. Inputs are seconds; the styles split them into
// days, hours 0-23, minutes 0-59 and seconds 0-59; "2 digits" means a leading zero below 10.
// The unit letters are fixed, not translated. Negative, NaN and absurdly large inputs never
// fail: each operation names what it does with them.
class UiUtilities final {
public:
    // "w", "d", "h", "m", "s".
    static const std::array<std::string_view, 5>& TimeSigns();

    // Negative as 0. More than 7 days: "1w 1d"; 1 to 7 days: "7d 00h"; under a day: "01h 05m";
    // under an hour: "01m 01s"; under a minute: "59s".
    static std::string GetFormattedTimeFromSecondsShorted(int seconds);
    // Negative as 0. "1d 01h 01m 01s", "01h 00m 00s", "02m 05s", "09s".
    static std::string GetFormattedTimeFromSeconds(int seconds);
    // Negative as 0. "00:05", "01:05", "01:01:01", "1:01:01:01".
    static std::string GetFormattedTimeFromSecondsLetterless(int seconds);
    // The non-zero parts "1d 2h 3m 4s" without leading zeros; 0 gives "0", negative the empty text.
    static std::string GetFormattedTimeFromSecondsShort(int seconds);
    // 0, negative or NaN as 0; fractions are rounded to whole milliseconds, then dropped.
    // Total hours (days included), minutes, seconds: "24:05:00".
    static std::string GetFormattedTimeFromSeconds_H_M_S(double seconds);
    // Under an hour "59:59", otherwise as GetFormattedTimeFromSeconds_H_M_S.
    static std::string GetFormattedTimeFromSeconds_M_S(double seconds);
    // Hours of the day (days dropped) and minutes: "01:00" for 25 hours.
    static std::string GetFormattedTimeFromSeconds_H_M(double seconds);
    // The value, or 0 when it is 0 or less (or NaN).
    static double Clamp(double value);

    // Fits a building's icon to its footprint (level-up and shop panels), taking a 3x3 footprint
    // as the icon's natural size: with s = the larger footprint side / 3, the object's local
    // scale becomes (s, s, s) and its anchored position (0, w * 0.25 * (1 - s)), w being the
    // width of the image's rectangle, so bigger buildings grow upward from the same ground line.
    // A sprite whose pivot lies below its rectangle (pivot y < 0) is lifted further by
    // s * s * -pivot.y * (w / sprite width); a sprite with no width adds nothing.
    // Does nothing when `image` is null or its object has no RectTransform. `image` must belong
    // to an object (every component in use does).
    static void ScaleUIBuilding(Vector2F buildingDimensions, ui::Image* image);
};

}  // namespace fd
