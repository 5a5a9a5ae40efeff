/*
 * Feeds the environment shaders and answers taps on the ground. One component writes its stored
 * cloud and turn values to shader globals when it awakes, and another keeps a tween running that
 * rewrites the cloud offset. The interactor takes a world point through three steps: TexelOf turns
 * it into a texel of the area map, AreaOf turns that texel's colour into an area, and the area
 * picks the effect that the world-space canvas hands out. The tap and texel steps share the plane
 * size, which is read from the box collider and then kept in _size.
 */
#include "views/rendering/EnvironmentViews.h"

#include <cmath>
#include <string>

#include "contracts/ui/hud/IMapObjectEffect.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ShaderGlobals.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"

namespace fd {

// --- Clouds offset ---

CloudsSpeedSender::CloudsSpeedSender(const CloudsSpeedSender& other)
    : CloneableComponent(other), _tweenDuration(other._tweenDuration) {}

CloudsSpeedSender::~CloudsSpeedSender() = default;

void CloudsSpeedSender::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
}

// Shader globals belong to no material, so one write reaches each shader that reads the name. The
// fields are copied here and not watched: changing one later does not reach the shaders by itself.
void EnvironmentMatsInitializer::Awake() {
    engine::Shader::SetGlobalTexture(kCloudsTex, _cloudsTexture);
    engine::Shader::SetGlobalColor(kCloudsCol, _cloudsColor);
    engine::Shader::SetGlobalFloat(kCloudUvX, _cloudUvX);
    engine::Shader::SetGlobalFloat(kCloudUvY, _cloudUvY);
    engine::Shader::SetGlobalFloat(kCloudsTwinkleIntensity, _twinkleIntensity);
    engine::Shader::SetGlobalFloat(kCloudsTwinkleScale, _twinkleScale);
    engine::Shader::SetGlobalFloat(kCloudsTwinkleSpeed, _twinkleSpeed);
    engine::Shader::SetGlobalFloat(kCloudsWiggleScale, _wiggleScale);
    engine::Shader::SetGlobalFloat(kCloudsWiggleIntensity, _wiggleIntensity);
    engine::Shader::SetGlobalFloat(kCloudsSpeed, _cloudsSpeed);
    // The turn globals are filled from the _world fields, axis by axis; the two sets of names
    // differ.
    engine::Shader::SetGlobalFloat(kTurnX, _worldX);
    engine::Shader::SetGlobalFloat(kTurnY, _worldY);
    engine::Shader::SetGlobalFloat(kTurnZ, _worldZ);
}

// Writes "_OffsetProgress", which is separate from the "_CloudsSpeed" global that
// EnvironmentMatsInitializer sets; the value is a position in the scroll, not a rate.
void CloudsSpeedSender::SetSpeed(float value) {
    engine::Shader::SetGlobalFloat(kOffsetProgress, value);
}

// Without an injected tweener there is no animation and the global offset is left as it was.
void CloudsSpeedSender::Start() {
    if (jTweener == nullptr) {
        return;
    }
    m_offset = 0.0f;
    m_tween = jTweener
                  ->To([this] { return m_offset; },
                       [this](const float& value) {
                           // The getter above reads m_offset, so the field must follow each step
                           // along with the shader global.
                           m_offset = value;
                           SetSpeed(value);
                       },
                       -1.0f, _tweenDuration)
                  .SetLoops(-1, tween::LoopType::Restart)
                  .SetLink(GetGameObject());
}

void CloudsSpeedSender::OnDestroy() {
    // The tween's callbacks capture this object, so the tween has to stop before the object goes
    // away.
    m_tween.Kill();
    ioc::View::OnDestroy();
}

void CloudsSpeedSender::OnApplicationQuit() {
    // The global is not tied to this object and would otherwise keep the last offset the tween
    // wrote.
    SetSpeed(0.0f);
}

// --- Map interactor ---

MapInteractorObjectView::MapInteractorObjectView(const MapInteractorObjectView& other)
    : CloneableComponent(other),
      _texture(other._texture),
      _colorThreashold(other._colorThreashold),
      _fxDepthOffset(other._fxDepthOffset),
      _config(other._config) {}

MapInteractorObjectView::~MapInteractorObjectView() = default;

void MapInteractorObjectView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jWorldSpaceCanvas)(jSoundManager);
}

void MapInteractorObjectView::Awake() {
    // A collider that is missing or still has size 0 here is no failure: _size stays 0 and the
    // next tap reads it again.
    ReadSize();
    ioc::View::Awake();
}

void MapInteractorObjectView::ReadSize() {
    _size = PlaneSize();
}

engine::Vector2 MapInteractorObjectView::PlaneSize() const {
    // A size with either component set counts as read and is returned as it is, so a later change
    // to the collider is not picked up.
    if (_size.x != 0.0f || _size.y != 0.0f || _targetTransform == nullptr) {
        return _size;
    }
    if (const auto* box = _targetTransform->GetGameObject().GetComponent<input::BoxCollider>()) {
        // The plane lies in the target's local x and z, so the collider's z becomes the y of the
        // size, which TexelOf matches with the map's height.
        return {box->size.x, box->size.z};
    }
    return _size;
}

// Maps the point from the target's local space, where the plane is taken to be centred on the
// origin, to texel coordinates. On a plane 10 wide with a map 100 texels wide, local x = 0 gives
// (0 + 5) / 10 * 100 = 50, x = -5 gives 0, and x = 5 gives 100, which is already outside. On
// false, u and v are left untouched.
bool MapInteractorObjectView::TexelOf(const engine::Vector3& worldPoint, int& u, int& v) const {
    if (_texture == nullptr || _targetTransform == nullptr) {
        return false;
    }
    // A plane of no size would divide by 0; a point off the plane reads outside the map.
    const engine::Vector2 size = PlaneSize();
    // Written as a negated comparison so that a NaN size is refused as well as zero and negative
    // ones.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        return false;
    }
    const engine::Vector3 local = _targetTransform->InverseTransformPoint(worldPoint);
    const double fu = (static_cast<double>(local.x) + size.x * 0.5) / size.x * _texture->Width();
    const double fv = (static_cast<double>(local.z) + size.y * 0.5) / size.y * _texture->Height();
    // The range is checked before the casts below, because converting a NaN or an out-of-range
    // double to int is undefined. The lower edge belongs to the map and the upper edge does not,
    // which keeps u and v valid for GetPixel.
    if (!std::isfinite(fu) || !std::isfinite(fv) || fu < 0.0 || fv < 0.0 || fu >= _texture->Width() ||
        fv >= _texture->Height()) {
        return false;
    }
    // Truncation equals rounding down here, since negative values were refused above.
    u = static_cast<int>(fu);
    v = static_cast<int>(fv);
    return true;
}

// Alpha counts like the other channels, and the comparison is strict. With a threshold of 0.1, a
// stored red of 0.50 accepts 0.55 but not 0.65. Where two configured colours both lie within the
// threshold, the order of _config decides.
AreaType MapInteractorObjectView::AreaOf(const engine::Color& color) const {
    for (const AreaConfig& config : _config) {
        const engine::Color& c = config.AreaColor;
        if (std::abs(c.r - color.r) < _colorThreashold && std::abs(c.g - color.g) < _colorThreashold &&
            std::abs(c.b - color.b) < _colorThreashold && std::abs(c.a - color.a) < _colorThreashold) {
            return config.AreaType;
        }
    }
    return AreaType::None;
}

void MapInteractorObjectView::OnInteractorTap(const engine::Vector3& worldPoint) {
    _globalPoint = worldPoint;
    // Comes before TexelOf so that the size is stored for later taps and the warning below can
    // print it.
    ReadSize();
    int u = 0;
    int v = 0;
    if (!TexelOf(worldPoint, u, v)) {
        FD_LOG_WARNING(LoggingChannel::Debug,
                       "[MapInteractorObjectView] A tap at " + std::to_string(worldPoint.x) + ", " +
                           std::to_string(worldPoint.z) + " is off the area map of " +
                           GetGameObject().Name() + " (plane " + std::to_string(_size.x) + " x " +
                           std::to_string(_size.y) + "): no terrain effect.");
        return;
    }
    IMapObjectEffect* effect = nullptr;
    // TexelOf returned true, so _texture is not null and the texel is inside it.
    switch (AreaOf(_texture->GetPixel(u, v))) {
        case AreaType::Ground: effect = jWorldSpaceCanvas->GetTerrainGroundFxItem(); break;
        case AreaType::Dust: effect = jWorldSpaceCanvas->GetTerrainDustFxItem(); break;
        case AreaType::Road: effect = jWorldSpaceCanvas->GetTerrainRoadFxItem(); break;
        case AreaType::Water:
            effect = jWorldSpaceCanvas->GetTerrainWaterFxItem();
            // Played before the effect is checked, so a water tap is heard even when the canvas
            // gives no water effect.
            jSoundManager->Play(SfxSoundTypes::TapWater, SoundChannel::SoundFX);
            break;
        case AreaType::None: break;
    }
    // Reached with null for a colour of no area, or when the canvas has no item for the area.
    if (effect == nullptr) {
        return;
    }
    // The effect is placed before it plays, so that it does not start at the position of an
    // earlier tap.
    effect->SetPosition(MapObjectGeometry::PlaceObjectInDepth(worldPoint, _fxDepthOffset, 0.0f));
    TerrainEffect = effect;
    effect->Play();
}

}  // namespace fd
