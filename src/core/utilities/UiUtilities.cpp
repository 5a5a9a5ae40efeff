/*
 * Formats durations as text and places building icons. The formatters cut seconds into days,
 * hours, minutes and seconds through one shared split, and several then pick a layout by the
 * largest unit reached; those taking a double first turn it into bounded whole seconds. Nothing
 * computed is kept between calls, and the icon scaling shares no code with the time texts.
 */
#include "core/utilities/UiUtilities.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
// Far beyond any timer of the game (about 31 million years) and well inside int64 milliseconds.
constexpr double kMaxSeconds = 1e15;

struct Parts {
    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

// Each remainder drops the larger units before the division: 90061 gives 1 day, 1 hour, 1 minute
// and 1 second. Expects a total of 0 or more, since a negative one would give negative parts.
Parts Split(std::int64_t total) {
    return Parts{total / kDay, total % kDay / kHour, total % kHour / kMinute, total % kMinute};
}

std::string Two(std::int64_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

std::string Plain(std::int64_t value) {
    return std::to_string(value);
}

// Rounding to milliseconds before the integer division absorbs tiny floating-point shortfalls:
// 59.9996 becomes 60000 ms and so 60, while 59.9994 gives 59. The bound comes first because
// `llround` has no reliable result for values beyond its type.
std::int64_t WholeSeconds(double seconds) {
    const double clamped = UiUtilities::Clamp(seconds);
    const double bounded = clamped > kMaxSeconds ? kMaxSeconds : clamped;
    return std::llround(bounded * 1000.0) / 1000;
}

}  // namespace

const std::array<std::string_view, 5>& UiUtilities::TimeSigns() {
    static constexpr std::array<std::string_view, 5> kSigns{"w", "d", "h", "m", "s"};
    return kSigns;
}

std::string UiUtilities::GetFormattedTimeFromSecondsShorted(int seconds) {
    const Parts p = Split(seconds < 0 ? 0 : seconds);
    // Exactly 7 days still falls to the next case; from 8 days on, weeks appear and the hours are
    // dropped.
    if (p.days > 7) {
        return Plain(p.days / 7) + "w " + Plain(p.days % 7) + "d";
    }
    if (p.days >= 1) {
        return Plain(p.days) + "d " + Two(p.hours) + "h";
    }
    if (p.hours >= 1) {
        return Two(p.hours) + "h " + Two(p.minutes) + "m";
    }
    if (p.minutes >= 1) {
        return Two(p.minutes) + "m " + Two(p.seconds) + "s";
    }
    return Two(p.seconds) + "s";
}

std::string UiUtilities::GetFormattedTimeFromSeconds(int seconds) {
    const Parts p = Split(seconds < 0 ? 0 : seconds);
    const std::string hms = Two(p.hours) + "h " + Two(p.minutes) + "m " + Two(p.seconds) + "s";
    if (p.days >= 1) {
        return Plain(p.days) + "d " + hms;
    }
    if (p.hours >= 1) {
        return hms;
    }
    if (p.minutes >= 1) {
        return Two(p.minutes) + "m " + Two(p.seconds) + "s";
    }
    return Two(p.seconds) + "s";
}

std::string UiUtilities::GetFormattedTimeFromSecondsLetterless(int seconds) {
    const std::int64_t total = seconds < 0 ? 0 : seconds;
    const Parts p = Split(total);
    if (total < kMinute) {
        return "00:" + Two(p.seconds);
    }
    if (total < kHour) {
        return Two(p.minutes) + ":" + Two(p.seconds);
    }
    if (total < kDay) {
        return Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
    }
    return Plain(p.days) + ":" + Two(p.hours) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
}

std::string UiUtilities::GetFormattedTimeFromSecondsShort(int seconds) {
    if (seconds < 0) {
        return {};
    }
    if (seconds == 0) {
        return "0";
    }
    const Parts p = Split(seconds);
    std::string text;
    // A space goes in only once `text` holds something, so 3605 gives "1h 5s", with the zero
    // minutes skipped.
    const auto add = [&text](std::int64_t value, const char* letter) {
        if (value > 0) {
            if (!text.empty()) {
                text += ' ';
            }
            text += Plain(value) + letter;
        }
    };
    add(p.days, "d");
    add(p.hours, "h");
    add(p.minutes, "m");
    add(p.seconds, "s");
    return text;
}

std::string UiUtilities::GetFormattedTimeFromSeconds_H_M_S(double seconds) {
    const std::int64_t total = WholeSeconds(seconds);
    const Parts p = Split(total);
    // Hours come from `total`, not from the split, so 90000 seconds read "25:00:00".
    return Two(total / kHour) + ":" + Two(p.minutes) + ":" + Two(p.seconds);
}

std::string UiUtilities::GetFormattedTimeFromSeconds_M_S(double seconds) {
    const std::int64_t total = WholeSeconds(seconds);
    // Tested after rounding: 3599.9996 counts as 3600 and takes the longer layout, "01:00:00".
    if (total < kHour) {
        const Parts p = Split(total);
        return Two(p.minutes) + ":" + Two(p.seconds);
    }
    return GetFormattedTimeFromSeconds_H_M_S(seconds);
}

std::string UiUtilities::GetFormattedTimeFromSeconds_H_M(double seconds) {
    const Parts p = Split(WholeSeconds(seconds));
    return Two(p.hours) + ":" + Two(p.minutes);
}

double UiUtilities::Clamp(double value) {
    // NaN fails this comparison too and so yields 0, which keeps it away from `llround`.
    return value > 0.0 ? value : 0.0;
}

void UiUtilities::ScaleUIBuilding(Vector2F buildingDimensions, ui::Image* image) {
    if (image == nullptr) {
        return;
    }
    ui::RectTransform* rect = image->GetComponent<ui::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const float scale = std::max(buildingDimensions.X, buildingDimensions.Y) / 3.0f;
    const float width = rect->Width();
    // A 6x4 footprint gives scale 2, so with width 100 the offset is 25 * (1 - 2) = -25; a larger
    // side of 3 gives 0.
    engine::Vector2 position(0.0f, width * 0.25f * (1.0f - scale));
    if (const std::optional<ui::Sprite>& sprite = image->GetSprite(); sprite && sprite->width > 0.0f) {
        // Reached only with a positive sprite width, so the division is defined. With scale 2,
        // pivot y -0.1 and a width ratio of 2, this adds 4 * 0.1 * 2 = 0.8.
        position.y += scale * scale * std::max(0.0f, -sprite->pivot.y) * (width / sprite->width);
    }
    rect->SetAnchoredPosition(position);
    image->GetTransform().SetLocalScale(engine::Vector3(scale, scale, scale));
}

}  // namespace fd
