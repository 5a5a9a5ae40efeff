#pragma once

#include <optional>
#include <string>

#include "platform/engine/Vector2.h"
#include "platform/ui/InputModule.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd::input {
class PointerInput;
}

namespace fd::ui {
class EventSystem;
}

namespace fd {

// The UI's input module: once per frame it turns the pointer state into the event system's
// events. Navigation comes first (update-selected to the selected object; when that is unused, a
// move from the named axes, then submit and cancel), then the touches, of which only finger 0
// reaches the UI: every other finger is the game's own (a pinch never presses, drags or clicks with
// its second finger, and only finger 0 can lie over the UI for the input layer). The mouse is read
// only while no finger is down. It installs itself into the event system and leaves it when
// destroyed, so it must not outlive the event system or the input. Main thread only.
class UIStandaloneInputModule final : public ui::IInputModule {
public:
    enum class InputMode { Mouse = 0, Buttons = 1 };

    // The navigation axes' dead zone: a weaker push gives no direction.
    static constexpr float kMoveDeadZone = 0.6f;

    UIStandaloneInputModule(ui::EventSystem& events, input::PointerInput& input, engine::IFrameHooks* hooks);
    ~UIStandaloneInputModule() override;
    UIStandaloneInputModule(const UIStandaloneInputModule&) = delete;
    UIStandaloneInputModule& operator=(const UIStandaloneInputModule&) = delete;

    void Process() override;
    bool ShouldActivateModule() const override;
    void DeactivateModule() override;
    void ActivateModule() override;
    void UpdateModule() override;
    bool IsModuleSupported() const override;
    // Finger 0 and the mouse.
    bool ServesPointer(int pointerId) const override;
    // The object under the mouse is never selected by hovering.
    bool ForceAutoSelect() const { return false; }

    InputMode inputMode() const { return InputMode::Mouse; }
    bool allowActivationOnMobileDevice() const { return m_ForceModuleActive; }
    void setAllowActivationOnMobileDevice(bool value) { m_ForceModuleActive = value; }
    bool forceModuleActive() const { return m_ForceModuleActive; }
    void setForceModuleActive(bool value) { m_ForceModuleActive = value; }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void setInputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    float repeatDelay() const { return m_RepeatDelay; }
    void setRepeatDelay(float value) { m_RepeatDelay = value; }
    const std::string& horizontalAxis() const { return m_HorizontalAxis; }
    void setHorizontalAxis(std::string value) { m_HorizontalAxis = std::move(value); }
    const std::string& verticalAxis() const { return m_VerticalAxis; }
    void setVerticalAxis(std::string value) { m_VerticalAxis = std::move(value); }
    const std::string& submitButton() const { return m_SubmitButton; }
    void setSubmitButton(std::string value) { m_SubmitButton = std::move(value); }
    const std::string& cancelButton() const { return m_CancelButton; }
    void setCancelButton(std::string value) { m_CancelButton = std::move(value); }

    // Move events sent in a row in similar directions.
    int ConsecutiveMoveCount() const { return m_ConsecutiveMoveCount; }

private:
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    engine::Vector2 GetRawMoveVector() const;
    // True when the input has any touch, finger 0's or not.
    bool ProcessTouchEvents();
    void ProcessMouseEvent();
    double UnscaledTime() const;

    ui::EventSystem& m_events;
    input::PointerInput& m_input;
    engine::IFrameHooks* m_hooks = nullptr;

    float m_PrevActionTime = 0.0f;
    engine::Vector2 m_LastMoveVector;
    int m_ConsecutiveMoveCount = 0;
    engine::Vector2 m_LastMousePosition;
    engine::Vector2 m_MousePosition;
    std::string m_HorizontalAxis = "Horizontal";
    std::string m_VerticalAxis = "Vertical";
    std::string m_SubmitButton = "Submit";
    std::string m_CancelButton = "Cancel";
    float m_InputActionsPerSecond = 10.0f;
    float m_RepeatDelay = 0.5f;
    bool m_ForceModuleActive = false;
    // Where the unpressed mouse last hovered: an unmoved mouse hovers nothing new, so a frame
    // without input walks no UI.
    std::optional<engine::Vector2> m_lastHover;
    bool m_loggedNoRepeat = false;
};

}  // namespace fd
