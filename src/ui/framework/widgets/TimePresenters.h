#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd::ui {
class Label;
}

namespace fd {

class ITimer;

// Shows the time left of a timer in one of three formats, refreshed on each of the timer's ticks.
// Listens to one timer at a time: a new timer, or the presenter's end, drops the listener. Main
// thread only.
class TimerPresenter final : public engine::CloneableComponent<TimerPresenter, ioc::View> {
public:
    enum class TimeSpanFormat {
        TimeFromSeconds = 0,
        TimeFromSecondsShorted = 1,
        TimeFromSecondsLetterless = 2,
    };

    TimerPresenter() = default;
    // A clone shows no timer: the listener belongs to the original.
    TimerPresenter(const TimerPresenter& other);
    TimerPresenter& operator=(const TimerPresenter&) = delete;
    ~TimerPresenter() override;

    void Initialize(const std::shared_ptr<ITimer>& timer);
    void OnTick(float passed);

    // Any value other than the two long formats shows the short one.
    void SetTextFormat(TimeSpanFormat format) { m_textFormat = format; }
    void SetTimerText(ui::Label* label) { m_timerText = label; }
    const std::shared_ptr<ITimer>& Timer() const { return m_timer; }

    // The text of `seconds` (cut toward zero; below 0, or not finite, as 0) in `format`.
    static std::string Format(float seconds, TimeSpanFormat format);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void UpdateText();

    TimeSpanFormat m_textFormat = TimeSpanFormat::TimeFromSecondsShorted;
    ui::Label* m_timerText = nullptr;
    std::shared_ptr<ITimer> m_timer;
    signals::ScopedConnection m_tick;
};

// Shows a time span through custom time-span patterns chosen by its size, refreshed every
// `TimeoutSeconds` while active; subclasses give the time and take the text. The pattern in use
// stays until the span crosses one of the day, hour, minute or second thresholds, so 10 days going
// down to 9 keeps two day digits. Main thread only.
class BaseTimePresenter : public ioc::View {
public:
    // Patterns: d (whole days), dd (days, at least two digits), hh, mm, ss (two digits each); a
    // backslash makes the next character literal.
    std::string TextFormat = "{0}";
    std::string MultiDaysTimeFormat = "dd\\d\\ hh\\h";
    std::string DaysTimeFormat = "d\\d\\ hh\\h";
    std::string HoursTimeFormat = "hh\\:mm\\:ss";
    std::string MinutesTimeFormat = "mm\\:ss";
    std::string SecondsTimeFormat = "mm\\:ss";
    bool CombineFormats = false;
    float TimeoutSeconds = 1.0f;

    // The next pass writes the text whatever was shown.
    void ResetPreviousDisplayTime() { m_previousDisplayTime = -1; }
    // Writes the text of DisplayTime now.
    void UpdateText();

    // `pattern` applied to `seconds` (whole seconds, 0 and more).
    static std::string FormatSpan(const std::string& pattern, long long seconds);

protected:
    // The span to show, in whole seconds.
    virtual long long DisplayTime() const = 0;
    virtual void OnTimerTextUpdated(const std::string& text) = 0;

    void OnEnable() override;

private:
    engine::Routine Refresh();
    const std::string& ChoosePattern(long long display);

    long long m_previousDisplayTime = 0;
    std::string m_cachedTimeFormat;
    bool m_hasCachedFormat = false;
    long long m_cachedFor = 0;
};

}  // namespace fd
