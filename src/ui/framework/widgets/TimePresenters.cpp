/*
 * Turns remaining seconds into label text in two independent ways. The first presenter redraws
 * when its timer ticks and leaves the wording to shared formatters. The second polls from a
 * coroutine started on enable: it reads the span, picks a pattern by which of its parts are
 * non-zero, fills in the digits and hands the finished text to the subclass. It remembers the last
 * pattern and the last displayed value, so an unchanged span costs no rewrite.
 */
#include "ui/framework/widgets/TimePresenters.h"

#include <cmath>
#include <cstdio>

#include "core/clock/ITimer.h"
#include "core/utilities/UiUtilities.h"
#include "platform/ui/Label.h"

namespace fd {

// --- TimerPresenter --------------------------------------------------------------------------------

TimerPresenter::TimerPresenter(const TimerPresenter& other)
    : CloneableComponent(other), m_textFormat(other.m_textFormat), m_timerText(other.m_timerText) {}

TimerPresenter::~TimerPresenter() = default;

void TimerPresenter::Initialize(const std::shared_ptr<ITimer>& timer) {
    m_tick.Disconnect();
    m_timer = timer;
    if (m_timer == nullptr) {
        return;
    }
    m_tick = m_timer->OnTickAction().AddListener([this](float passed) { OnTick(passed); });
    // With a timer that has already finished, the label keeps the text it had until a tick comes.
    if (!m_timer->IsFinished()) {
        UpdateText();
    }
}

void TimerPresenter::OnTick(float /*passed*/) {
    UpdateText();
}

void TimerPresenter::OnEnable() {
    View::OnEnable();
    if (m_timer != nullptr && !m_timer->IsFinished()) {
        UpdateText();
    }
}

void TimerPresenter::OnDestroy() {
    // The listener captures this object, so it must not outlive it.
    m_tick.Disconnect();
    m_timer.reset();
    View::OnDestroy();
}

std::string TimerPresenter::Format(float seconds, TimeSpanFormat format) {
    // Finiteness is tested before the cast, because converting NaN or infinity to int is
    // undefined. 59.9 gives 59.
    const int whole = std::isfinite(seconds) && seconds > 0 ? static_cast<int>(seconds) : 0;
    switch (format) {
        case TimeSpanFormat::TimeFromSeconds: return UiUtilities::GetFormattedTimeFromSeconds(whole);
        case TimeSpanFormat::TimeFromSecondsLetterless:
            return UiUtilities::GetFormattedTimeFromSecondsLetterless(whole);
        case TimeSpanFormat::TimeFromSecondsShorted:
        default: return UiUtilities::GetFormattedTimeFromSecondsShorted(whole);
    }
}

void TimerPresenter::UpdateText() {
    if (m_timerText != nullptr && m_timer != nullptr) {
        m_timerText->SetText(Format(m_timer->TimeLeft(), m_textFormat));
    }
}

// --- BaseTimePresenter -----------------------------------------------------------------------------

namespace {

struct SpanParts {
    long long days = 0;
    long long hours = 0;
    long long minutes = 0;
    long long seconds = 0;
};

SpanParts PartsOf(long long total) {
    if (total < 0) {
        total = 0;
    }
    // Each part is the remainder within the next larger unit; days are unbounded. 93784 gives 1
    // day, 2 hours, 3 minutes, 4 seconds.
    return {total / 86400, total / 3600 % 24, total / 60 % 60, total % 60};
}

std::string Digits(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%0*lld", width, value);
    return buffer;
}

}  // namespace

// Reads the pattern once from left to right. With 3725 seconds, "hh\:mm\:ss" gives "01:02:05".
std::string BaseTimePresenter::FormatSpan(const std::string& pattern, long long seconds) {
    const SpanParts parts = PartsOf(seconds);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A backslash at the very end has nothing to escape and is dropped.
        if (c == '\\') {
            if (i + 1 < pattern.size()) {
                text += pattern[++i];
            }
            continue;
        }
        // A run of one letter is a single field, so "dd" is one number and not two.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) {
            ++run;
        }
        long long value = 0;
        switch (c) {
            case 'd': value = parts.days; break;
            case 'h': value = parts.hours; break;
            case 'm': value = parts.minutes; break;
            case 's': value = parts.seconds; break;
            default:
                text.append(run, c);
                i += run - 1;
                continue;
        }
        // Only the day field takes its width from the run; the width is a minimum, so 123 days
        // under "dd" still shows 123.
        text += Digits(value, c == 'd' ? static_cast<int>(run) : 2);
        i += run - 1;
    }
    return text;
}

const std::string& BaseTimePresenter::ChoosePattern(long long display) {
    const SpanParts now = PartsOf(display);
    const SpanParts before = PartsOf(m_cachedFor);
    // Compares the parts, not the totals. Going from 60 to 59 flips both minutes and seconds, so a
    // pattern is chosen anew; from 59 to 58 nothing flips and the cached one stays.
    const bool same = (now.days < 1) == (before.days < 1) && (now.hours < 1) == (before.hours < 1) &&
                      (now.minutes < 1) == (before.minutes < 1) && (now.seconds < 1) == (before.seconds < 1);
    if (m_hasCachedFormat && same) {
        m_cachedFor = display;
        return m_cachedTimeFormat;
    }
    const std::string& dayPattern = now.days >= 10 ? MultiDaysTimeFormat : DaysTimeFormat;
    std::string pattern;
    if (!CombineFormats) {
        if (now.days >= 1) {
            pattern = dayPattern;
        } else if (now.hours >= 1) {
            pattern = HoursTimeFormat;
        } else if (now.minutes >= 1) {
            pattern = MinutesTimeFormat;
        } else {
            pattern = SecondsTimeFormat;
        }
    } else {
        const auto append = [&pattern](const std::string& part) {
            // Skips a part the pattern already contains. With the default formats, 1 hour 2
            // minutes 5 seconds appends the hours pattern alone, since "mm\:ss" already occurs
            // inside it.
            if (pattern.find(part) == std::string::npos) {
                pattern += part;
            }
        };
        if (now.days >= 1) {
            append(dayPattern);
        }
        if (now.hours >= 1) {
            append(HoursTimeFormat);
        }
        if (now.minutes >= 1) {
            append(MinutesTimeFormat);
        }
        if (now.seconds >= 1) {
            append(SecondsTimeFormat);
        }
    }
    m_cachedTimeFormat = std::move(pattern);
    m_hasCachedFormat = true;
    m_cachedFor = display;
    return m_cachedTimeFormat;
}

void BaseTimePresenter::UpdateText() {
    const long long display = DisplayTime();
    const std::string span = FormatSpan(ChoosePattern(display), display);
    std::string text = TextFormat;
    // Only the first placeholder is filled; a format without one is shown as it stands.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, span);
    }
    OnTimerTextUpdated(text);
}

void BaseTimePresenter::OnEnable() {
    View::OnEnable();
    // Zero counts as already shown, so a span of 0 is written by the routine only after
    // ResetPreviousDisplayTime or a different value.
    m_previousDisplayTime = 0;
    StartRoutine(Refresh());
}

engine::Routine BaseTimePresenter::Refresh() {
    while (IsActiveAndEnabled()) {
        const long long display = DisplayTime();
        if (display != m_previousDisplayTime) {
            UpdateText();
            m_previousDisplayTime = display;
        }
        co_await engine::WaitForSeconds(TimeoutSeconds);
    }
}

}  // namespace fd
