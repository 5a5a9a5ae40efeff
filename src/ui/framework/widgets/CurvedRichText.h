#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"

namespace fd::ui {
class RichTextLabel;
}

namespace fd {

// Bends a rich-text label along a curve, after the frame's updates (LateUpdate), once per layout:
// each drawn character is lifted to the curve's height over its place along the text's width
// (times _curveScale, plus _vertexOffset) and turned along the curve's slope. A label at zero scale
// is left alone; a label whose layout did not change since it was bent is not bent again. Switched
// on, it skips one frame (the fresh layout stays straight for that frame). The label is the one on
// its own object when none is given.
class CurvedRichText final : public engine::CloneableComponent<CurvedRichText> {
public:
    CurvedRichText() = default;
    CurvedRichText(const CurvedRichText& other)
        : CloneableComponent(other),
          _vertexCurve(other._vertexCurve),
          _vertexOffset(other._vertexOffset),
          _curveScale(other._curveScale),
          _textComponent(other._textComponent) {}

    // Flat by default: (0, 0) to (1, 0).
    engine::AnimationCurve _vertexCurve{{{0.0f, 0.0f}, {1.0f, 0.0f}}};
    engine::Vector3 _vertexOffset{};
    float _curveScale = 1.0f;
    engine::ObjectRef<ui::RichTextLabel> _textComponent;

    bool IsValidated() const { return _isValidated; }
    // The bending step of a frame (what LateUpdate runs).
    void UpdateCurveMesh();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    bool _isValidated = false;
    bool _skipOneFrame = false;
};

}  // namespace fd
