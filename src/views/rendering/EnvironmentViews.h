#pragma once

#include <vector>

#include "contracts/views/rendering/IMapInteractor.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace engine {
class Transform;
}
namespace tween {
class Tweener;
}

class IMapObjectEffect;
class ISoundManager;
class IWorldSpaceCanvas;

// Writes the cloud and world-turn values that the environment shaders read globally, once, when its
// scene object is made: the thirteen values below, in their order. Main thread only.
class EnvironmentMatsInitializer final : public engine::CloneableComponent<EnvironmentMatsInitializer> {
public:
    static constexpr const char* kCloudsTex = "_CloudsTex";
    static constexpr const char* kCloudsCol = "_CloudsCol";
    static constexpr const char* kCloudUvX = "_CloudUvX";
    static constexpr const char* kCloudUvY = "_CloudUvY";
    static constexpr const char* kCloudsTwinkleIntensity = "_CloudsTwinkleIntensity";
    static constexpr const char* kCloudsTwinkleScale = "_CloudsTwinkleScale";
    static constexpr const char* kCloudsTwinkleSpeed = "_CloudsTwinkleSpeed";
    static constexpr const char* kCloudsWiggleScale = "_CloudsWiggleScale";
    static constexpr const char* kCloudsWiggleIntensity = "_CloudsWiggleIntensity";
    static constexpr const char* kCloudsSpeed = "_CloudsSpeed";
    static constexpr const char* kTurnX = "_TurnX";
    static constexpr const char* kTurnY = "_TurnY";
    static constexpr const char* kTurnZ = "_TurnZ";

    engine::TexturePtr _cloudsTexture;
    engine::Color _cloudsColor{1.0f, 1.0f, 1.0f, 1.0f};
    float _cloudUvX = 0.0f;
    float _cloudUvY = 0.0f;
    float _twinkleIntensity = 0.0f;
    float _twinkleScale = 0.0f;
    float _twinkleSpeed = 0.0f;
    float _wiggleScale = 0.0f;
    float _wiggleIntensity = 0.0f;
    float _cloudsSpeed = 0.0f;
    float _worldX = 0.0f;
    float _worldY = 0.0f;
    float _worldZ = 0.0f;

protected:
    void Awake() override;
};

// Drives the clouds' global offset ("_OffsetProgress") from 0 to -1 over the tween's duration, over
// and over, for as long as its scene object lives; the application's quit writes 0. Main thread only.
class CloudsSpeedSender final : public engine::CloneableComponent<CloudsSpeedSender, ioc::View> {
public:
    static constexpr const char* kOffsetProgress = "_OffsetProgress";

    CloudsSpeedSender() = default;
    CloudsSpeedSender(const CloudsSpeedSender& other);
    ~CloudsSpeedSender() override;

    void Inject(ioc::Injector& in) override;
    // Writes the global offset.
    static void SetSpeed(float value);

    float _tweenDuration = 90.0f;
    tween::Tweener* jTweener = nullptr;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    tween::Tween m_tween;
    float m_offset = 0.0f;
};

// Would compile the game's prepared shader variants up front; the headless platform has no shader
// variant collections, so there is nothing to warm up and its start does nothing.
class ShaderVariantsWarmer final : public engine::CloneableComponent<ShaderVariantsWarmer> {
public:
    static constexpr const char* kCollectionPath = "Shaders/PreloadedShaders";

protected:
    void Start() override {}
};

enum class AreaType {
    None = 0,
    Ground = 1,
    Dust = 2,
    Road = 3,
    Water = 4,
};

// One colour of the ground's area map and the area it names.
struct AreaConfig {
    engine::Color AreaColor;
    fd::AreaType AreaType = fd::AreaType::None;
};

// Turns a tap on the ground plane into a terrain effect (ground, dust, road or water, with the
// water's sound) chosen by the colour of the area map under the tap. The plane's size is its box
// collider's; a tap off the plane, on a plane of size 0 or on a colour of no area does nothing.
// Main thread only.
class MapInteractorObjectView final : public engine::CloneableComponent<MapInteractorObjectView, ioc::View>,
                                      public IMapInteractor {
public:
    MapInteractorObjectView() = default;
    MapInteractorObjectView(const MapInteractorObjectView& other);
    ~MapInteractorObjectView() override;

    void Inject(ioc::Injector& in) override;
    void OnInteractorTap(const engine::Vector3& worldPoint) override;

    // The texel a world point falls on; false off the plane or without a map or a size.
    bool TexelOf(const engine::Vector3& worldPoint, int& u, int& v) const;
    // The area of a colour: the first config within the threshold in every channel; None without.
    AreaType AreaOf(const engine::Color& color) const;

    // Scene values.
    engine::TexturePtr _texture;
    engine::Transform* _targetTransform = nullptr;
    float _colorThreashold = 0.1f;
    float _fxDepthOffset = 1.2f;
    std::vector<AreaConfig> _config;

    engine::Vector3 _globalPoint;
    engine::Vector2 _size;
    IMapObjectEffect* TerrainEffect = nullptr;

    IWorldSpaceCanvas* jWorldSpaceCanvas = nullptr;
    ISoundManager* jSoundManager = nullptr;

protected:
    void Awake() override;

private:
    void ReadSize();
    // The plane's size: the one read, else its box collider's now.
    engine::Vector2 PlaneSize() const;
};

}  // namespace fd
