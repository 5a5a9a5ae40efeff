/*
 * Bends a label's characters by rewriting the vertices of its laid-out text mesh in place.
 * LateUpdate runs the step each frame, but the work is done only when the label reports a change
 * or _isValidated is false. Each pass rebuilds the straight mesh first, then moves and turns each
 * visible character's four vertices, and finally hands the vertices back to the label.
 */
#include "ui/framework/widgets/CurvedRichText.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/CloneMap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Label.h"

namespace fd {

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

void CurvedRichText::Awake() {
    // A label that is already set is kept; the lookup is only a fallback.
    if (!_textComponent) {
        _textComponent = GetGameObject().GetComponent<ui::RichTextLabel>();
    }
}

void CurvedRichText::OnEnable() {
    _isValidated = false;
    _skipOneFrame = true;
}

void CurvedRichText::Start() {
    _isValidated = false;
}

void CurvedRichText::LateUpdate() {
    UpdateCurveMesh();
}

void CurvedRichText::OnCloned(const engine::CloneMap& clones) {
    _textComponent = clones.Remap(_textComponent);
}

void CurvedRichText::UpdateCurveMesh() {
    ui::RichTextLabel* label = _textComponent.Get();
    if (label == nullptr) {
        return;
    }
    const engine::Vector3 scale = label->GetTransform().LocalScale();
    // Compares the squared length, so a scale shorter than about 0.00001 counts as zero.
    // _isValidated is untouched, so a pending bend waits until the label grows.
    if (scale.x * scale.x + scale.y * scale.y + scale.z * scale.z < 1e-10f) {
        return;
    }
    if (!label->HavePropertiesChanged() && _isValidated) {
        return;
    }
    // The bend is added to the current vertices, so it must start from a fresh straight mesh or it
    // would pile up.
    label->ForceMeshUpdate();
    // Returns before _isValidated is set, so the next frame comes back and does the bend.
    if (_skipOneFrame) {
        _skipOneFrame = false;
        return;
    }
    // Set before the empty check, so an empty text is not rebuilt every frame.
    _isValidated = true;
    ui::TextInfo& info = label->GetTextInfo();
    if (info.characterCount == 0) {
        return;
    }
    const engine::Bounds& bounds = label->TextBounds();
    const float minX = bounds.Min().x;
    const float width = bounds.Max().x - minX;
    bool bent = false;
    for (const ui::TextCharacterInfo& character : info.characterInfo) {
        if (!character.isVisible) {
            continue;
        }
        const auto meshIndex = static_cast<std::size_t>(character.materialReferenceIndex);
        if (meshIndex >= info.meshInfo.size()) {
            continue;
        }
        std::vector<engine::Vector3>& vertices = info.meshInfo[meshIndex].vertices;
        const auto first = static_cast<std::size_t>(character.vertexIndex);
        if (first + 4 > vertices.size()) {
            continue;
        }
        const float midX = (vertices[first].x + vertices[first + 2].x) / 2.0f;
        const float midY = character.baseLine;
        // A text whose drawn part has no width (one blank-wide glyph) stays at the curve's start.
        const float x0 = width > 0.0f ? (midX - minX) / width : 0.0f;
        // A second point just ahead on the curve gives the slope. With a width of 100, a curve
        // from (0, 0) to (1, 1) and a scale of 10, the step is 0.01 across and 0.001 up, a turn of
        // about 5.7 degrees.
        const float x1 = x0 + 0.0001f;
        const float y0 = _vertexCurve.Evaluate(x0) * _curveScale;
        const float y1 = _vertexCurve.Evaluate(x1) * _curveScale;
        float tx = minX + width * x1 - midX;
        float ty = y1 - y0;
        const float length = std::sqrt(tx * tx + ty * ty);
        if (length > 0.00001f) {
            tx /= length;
            ty /= length;
        } else {
            tx = 0.0f;
            ty = 0.0f;
        }
        const float a = std::acos(std::clamp(tx, -1.0f, 1.0f)) * kRadiansToDegrees;
        // The arccosine gives no direction, so the rise picks it: a fall of 5.7 degrees becomes
        // 354.3, and a flat curve 360, which is no turn.
        const float angle = (y1 - y0 > 0.0f ? a : 360.0f - a) * kDegreesToRadians;
        const float cosine = std::cos(angle);
        const float sine = std::sin(angle);
        // Turns each corner about the character's middle on its baseline, then adds the curve's
        // height and the offset.
        for (std::size_t v = first; v < first + 4; ++v) {
            engine::Vector3& vertex = vertices[v];
            const float px = vertex.x - midX;
            const float py = vertex.y - midY;
            vertex.x = cosine * px - sine * py + _vertexOffset.x + midX;
            vertex.y = sine * px + cosine * py + y0 + _vertexOffset.y + midY;
            vertex.z = vertex.z + _vertexOffset.z;
        }
        bent = true;
    }
    if (bent) {
        label->UpdateVertexData();
    }
}

}  // namespace fd
