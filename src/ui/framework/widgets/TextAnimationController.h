#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"

namespace fd::ui {
class RichTextLabel;
}

namespace fd {

// Types a rich-text label in whenever it is switched on: after `_delayInit` the label turns
// transparent and its laid-out characters fade in one after another, each after a pause by its
// kind (longer after punctuation, shorter at blanks) and its place in its word, the fades of
// several characters overlapping. It works on the label's vertex colours, so markup and layout stay
// as they are. Switched off while running, it puts the label's colour back, so the next switch-on
// starts from the real colour. Steps once per frame (Update, or Step by hand); allocates only when
// an animation starts.
class TextAnimationController final : public engine::CloneableComponent<TextAnimationController> {
public:
    enum class CharDelayID : std::uint8_t { None = 0, Fast = 1, Short = 2, Long = 3, VeryLong = 4 };
    using Pair = std::pair<float, float>;  // (pause after the character, its fade-in time)

    TextAnimationController() = default;
    TextAnimationController(const TextAnimationController& other);

    engine::ObjectRef<ui::RichTextLabel> _textHolder;
    std::optional<engine::AnimationCurve> _wordSpeedMultiplier;
    std::optional<engine::AnimationCurve> _wordShowSpeedMultiplier;
    float _timeCharShow = 0.07f;
    float _delayInit = 0.15f;
    float _delayCharShowFast = 0.07f;
    float _delayCharShowShort = 0.08f;
    float _delayCharShowLong = 0.15f;
    float _delayCharShowVeryLong = 0.25f;

    void StartAnimateText();
    // Stops a running animation and puts the label's colour back.
    void StopAnimateText();
    bool IsAnimating() const { return m_phase != Phase::Idle; }
    // The fades running now.
    std::size_t RunningFades() const { return m_fades.size(); }

    float GetDelayDuration(CharDelayID id);
    CharDelayID GetCharDelay(char32_t ch) const;
    std::vector<float> GetDelayes(const ui::RichTextLabel& text);
    std::vector<float> GetShowDelayes(const ui::RichTextLabel& text) const;
    std::vector<Pair> GetDelayesByWord(const ui::RichTextLabel& text, const std::vector<float>& delays,
                                       const std::vector<float>& showTimes) const;

    // One frame of `deltaTime` seconds of the running animation.
    void Step(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    enum class Phase { Idle, InitWait, Pause, WaitEnd };
    struct Fade {
        int vertexIndex = 0;
        int mesh = 0;
        float time = 0.0f;
        float duration = 0.0f;
        bool started = false;
    };

    static int LastCharacter(const ui::RichTextLabel& text);
    // Runs the animation from where it stands until it waits for a frame.
    void Run(float deltaTime);
    // Advances every fade one step; drops those that ended.
    void UpdateFades(float deltaTime);
    void UpdateCharView(ui::RichTextLabel& text, int mesh, int vertexIndex, std::uint8_t alpha);
    void ApplyColourToVertices(ui::RichTextLabel& text) const;
    void FinaizeAnimationText();

    engine::Color _colorTextCache{0.0f, 0.0f, 0.0f, 0.0f};
    std::optional<std::array<float, 5>> _delays;
    std::map<char32_t, CharDelayID> _charsDelays{{U'!', CharDelayID::VeryLong},
                                                 {U'?', CharDelayID::VeryLong},
                                                 {U'.', CharDelayID::VeryLong},
                                                 {U',', CharDelayID::Long},
                                                 {U' ', CharDelayID::Short}};

    Phase m_phase = Phase::Idle;
    std::vector<Pair> m_pairs;
    std::vector<Fade> m_fades;
    std::size_t m_next = 0;  // the pair whose pause runs (Pause), or the next one to start
    float m_waitTime = 0.0f;
    float m_waitDuration = 0.0f;
    bool m_waitStarted = false;
};

}  // namespace fd
