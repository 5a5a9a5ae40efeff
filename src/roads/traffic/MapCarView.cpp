#include "roads/traffic/MapCarView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/data/settings/ICityMapSettings.h"
#include "contracts/views/rendering/BaseRendererItem.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "roads/traffic/CharacterNavigation.h"
#include "roads/traffic/MapCharacterNavigator.h"
#include "views/mapobjects/MapObjectSemiTransparentComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

using engine::Vector2Int;
using engine::Vector3;

namespace {

std::string Describe(const Vector3& value) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(value.x),
                  static_cast<double>(value.y), static_cast<double>(value.z));
    return text;
}

}  // namespace

MapCarView::MapCarView() = default;

MapCarView::MapCarView(const MapCarView& other)
    : CloneableComponent(other),
      carSpriteDepth(other.carSpriteDepth),
      FocusCameraPosition(other.FocusCameraPosition) {}

MapCarView::~MapCarView() = default;

void MapCarView::Inject(ioc::Injector& in) {
    MapObjectView::Inject(in);
    in.IfBound(jCameraRendererManager);
}

std::span<const std::string_view> MapCarView::GetComponentsNames() const {
    return ViewComponentNames::kMapCarView;
}

const std::map<BusinessSectorsTypes, float>& MapCarView::OffsetBySector() {
    static const std::map<BusinessSectorsTypes, float> kOffsets = {
        {BusinessSectorsTypes::HeavyIndustry, 0.92f}};
    return kOffsets;
}

void MapCarView::Awake() {
    FindParts();
    if (m_shadow != nullptr) {
        m_shadowColor = m_shadow->GetColor();
    }
    // Registers with the context, which injects the view and makes its components.
    MapObjectView::Awake();
}

void MapCarView::FindParts() {
    engine::GameObject& object = GetGameObject();
    m_navigator = GetComponent<MapCharacterNavigator>();
    m_controller = GetComponent<ICharacterController>();
    m_behaviour = GetComponent<engine::Animator>();
    m_offsetTrs = object.FindChild(kOffsetTrsName);
    m_sprite = m_offsetTrs != nullptr ? m_offsetTrs->GetComponent<ui::SpriteRenderer>() : nullptr;
    m_model3D = m_offsetTrs != nullptr ? m_offsetTrs->FindChild(kModel3DName) : nullptr;
    engine::GameObject* shadow = object.FindChild(kShadowName);
    m_shadow = shadow != nullptr ? shadow->GetComponent<ui::SpriteRenderer>() : nullptr;
    WakePicture();
}

void MapCarView::Setup(ITrafficNavigation& traffic, MapCarModel model, ICameraRendererManager* impostors) {
    // Also before its first Awake (a car set up while its object is switched off).
    FindParts();
    m_traffic = &traffic;
    m_impostors = impostors != nullptr ? impostors : jCameraRendererManager;
    m_fadeLength = -1.0f;
    if (m_navigator != nullptr) {
        m_navigator->Init(&traffic);
    }
    CreateModel(model.Id, model.ArtId, model.SectorId);
}

void MapCarView::CreateModel(int id, int artId, BusinessSectorsTypes sector) {
    if (m_inUse) {
        ReleaseModel();
    }
    m_model = MapCarModel{id, artId, sector};
    if (m_impostors == nullptr) {
        m_impostors = jCameraRendererManager;
    }
    m_ownModel = nullptr;
    if (ioc::InjectionBinder* binder = Binder()) {
        m_ownModel = binder->GetInstance<ICharacterMapObject>();
    }
    if (m_ownModel != nullptr) {
        m_ownModel->MapID(Id_IMapObject(id));
        m_ownModel->CharacterId(id);
        m_ownModel->ArtId(artId);
        m_ownModel->MapObjectType(MapObjectintTypes::Character);
        m_ownModel->SectorId(Id<IBusinessSector>(static_cast<int>(sector)));
    }
    InitializeView(m_ownModel);
}

void MapCarView::InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) {
    FindParts();
    const auto raised = OffsetBySector().find(m_model.SectorId);
    const float up = raised != OffsetBySector().end() ? raised->second : 0.0f;
    m_offsetLocalSpace = m_offsetTrs != nullptr
                             ? m_offsetTrs->GetTransform().Rotation() * Vector3{0.0f, up, 0.0f}
                             : Vector3{0.0f, up, 0.0f};
    WakePicture();
    m_inUse = true;
    // The level, the size (rounded half to even), the graphics, the components, the listeners.
    MapObjectView::InitializeView(model);
}

void MapCarView::OnComponentsInitialize() {
    // Nothing to hear: a car has no select component, and it never plays a disappear clip that an
    // application reload would cut short (it goes back to its pool by Release).
}

void MapCarView::SetMapObjectGraphics() {
    if (Is3DModelInsteadOfSprite()) {
        Setup3DRenderer();
    }
    MapObjectView::SetMapObjectGraphics();
}

void MapCarView::Setup3DRenderer() {
    if (m_model3D == nullptr) {
        return;
    }
    // The impostor refreshes a model that is active; its own renderers stay off between renders.
    m_model3D->SetActive(true);
    if (m_rendererItem == nullptr && m_impostors != nullptr) {
        m_rendererItem = m_impostors->AddRendererItem(*m_model3D, nullptr, kImpostorGroup);
    }
    if (m_sprite != nullptr) {
        m_sprite->SetEnabled(false);
    }
    // The mode materials are the sprites' own: once the mode component has them (its Dark one),
    // they are given the impostor's texture.
    m_impostorModesReady = false;
    m_impostorModesPending = m_rendererItem != nullptr;
    UpdateCallsForWork();
}

bool MapCarView::PushCustomTextureToMaterialModes() {
    MapObjectSemiTransparentComponent* modes = SemiTransparentComponent();
    // The impostor's own material, as recorded at the set-up: a mode switched on since (dark mode
    // at the spawn) may show another one now.
    const engine::MaterialPtr own = ImpostorRenderer() != nullptr ? DefaultMaterial() : nullptr;
    if (modes == nullptr || own == nullptr || !modes->HasMaterial(MaterialMode::Dark) ||
        modes->GetMaterial(MaterialMode::Dark) == nullptr) {
        return false;
    }
    // A fade towards a mode's shared material ends now, while the quad still keeps its own.
    modes->CancelAnimation();
    const engine::Texture* texture = m_rendererItem->outputRenderTexture.get();
    m_modesTexture = texture;
    own->mainTexture = texture;
    for (const MaterialMode mode : kAllMaterialModes) {
        if (mode == MaterialMode::Default) {
            // Back in Default the impostor shows its own material again.
            modes->SetMaterialOverride(mode, own);
            continue;
        }
        const engine::MaterialPtr material = modes->GetMaterial(mode);
        if (material == nullptr) {
            continue;
        }
        engine::MaterialPtr copy = engine::MakeTemporaryCopy(*material);
        copy->mainTexture = texture;
        modes->SetMaterialOverride(mode, std::move(copy));
    }
    m_impostorModesPending = false;
    m_impostorModesReady = true;
    // A mode already on (dark mode at the spawn) shows its material now.
    if (modes->TransparencyCurrentMode() != MaterialMode::Default) {
        Material(modes->GetMaterial(modes->TransparencyCurrentMode()));
    }
    return true;
}

engine::Renderer* MapCarView::ImpostorRenderer() const {
    return m_rendererItem != nullptr ? m_rendererItem->outputMeshRenderer.Get() : nullptr;
}

void MapCarView::LeaveImpostorRenderer() {
    if (m_rendererItem == nullptr) {
        return;
    }
    if (m_impostors != nullptr && m_model3D != nullptr) {
        m_impostors->RemoveRendererItem(*m_model3D);
    }
    m_rendererItem = nullptr;
}

void MapCarView::ReleaseModel() {
    m_inUse = false;
    DisposeComponents();
    RemoveListeners();
    if (m_rendererItem != nullptr) {
        // The impostor's quad goes with its item: the default material recorded from it too.
        DefaultMaterial(nullptr);
        LeaveImpostorRenderer();
    }
    m_impostorModesPending = false;
    m_impostorModesReady = false;
    m_modesTexture = nullptr;
    m_ownModel = nullptr;
}

void MapCarView::Release() {
    if (m_inUse) {
        ReleaseModel();
    } else {
        LeaveImpostorRenderer();
    }
    if (m_navigator != nullptr) {
        m_navigator->Init(nullptr);
    }
    m_traffic = nullptr;
    m_island = nullptr;
    m_fadeLength = -1.0f;
}

void MapCarView::FollowImpostorTexture() {
    // A new level of detail replaces the impostor's texture (and sets it on the shown material
    // only): the modes' copies must not keep the one it destroyed.
    const engine::Texture* texture =
        m_rendererItem != nullptr ? m_rendererItem->outputRenderTexture.get() : nullptr;
    MapObjectSemiTransparentComponent* modes = SemiTransparentComponent();
    if (texture == m_modesTexture || modes == nullptr) {
        return;
    }
    m_modesTexture = texture;
    for (const MaterialMode mode : kAllMaterialModes) {
        if (const engine::MaterialPtr material = modes->GetMaterial(mode)) {
            material->mainTexture = texture;
        }
    }
}

engine::MaterialPtr MapCarView::Material() const {
    if (Is3DModelInsteadOfSprite()) {
        const engine::Renderer* output = ImpostorRenderer();
        return output != nullptr ? output->SharedMaterial() : nullptr;
    }
    return MapObjectView::Material();
}

void MapCarView::Material(engine::MaterialPtr material) {
    if (!Is3DModelInsteadOfSprite()) {
        MapObjectView::Material(std::move(material));
        return;
    }
    engine::Renderer* output = ImpostorRenderer();
    // Until its modes show the impostor's texture the quad keeps its own material: the modes'
    // shared materials would show no car, and the impostor would write its texture into them.
    if (output == nullptr || material == nullptr ||
        (m_impostorModesPending && material != DefaultMaterial())) {
        return;
    }
    output->SetSharedMaterial(std::move(material));
    // The fader's alpha stays on whichever material is shown.
    ApplyAlpha(m_alpha);
}

Vector3 MapCarView::IzoPosition() const {
    const engine::Vector2 world = WorldSpacePosition();
    const engine::Vector2Int size = GridDimensions();
    const Vector3F offset = jServices->jCityMapSettings != nullptr
                                ? jServices->jCityMapSettings->BuildingViewOffset()
                                : Vector3F{};
    return {world.x + static_cast<float>(size.x) + offset.X, 0.0f,
            world.y + static_cast<float>(size.y) + offset.Z};
}

void MapCarView::SortObject() {
    PlacePicture();
}

void MapCarView::Offset(Vector2Int value) {
    m_offset = value;
    if (m_navigator != nullptr) {
        m_navigator->SetMapOffset(value);
    }
}

void MapCarView::PlaceAt(Vector2Int sectorCell) {
    m_cell = sectorCell;
    if (m_navigator != nullptr) {
        m_navigator->Stop();
        GetTransform().SetPosition(m_navigator->WorldPositionOf(sectorCell));
    }
    if (m_behaviour != nullptr) {
        m_behaviour->Rebind();
    }
    PlacePicture();
}

void MapCarView::SetVisible(bool show) {
    if (m_navigator == nullptr || m_behaviour == nullptr) {
        FindParts();
    }
    if (show && !IsVisible() && m_behaviour != nullptr) {
        m_behaviour->Rebind();
    }
    if (Is3DModelInsteadOfSprite()) {
        // A hidden model is not refreshed either.
        if (engine::Renderer* output = ImpostorRenderer()) {
            output->SetEnabled(show);
        }
        m_model3D->SetActive(show);
        if (m_sprite != nullptr) {
            m_sprite->SetEnabled(false);
        }
    } else if (m_offsetTrs != nullptr) {
        m_offsetTrs->SetActive(show);
    }
    if (m_shadow != nullptr) {
        m_shadow->GetGameObject().SetActive(show);
    }
    if (m_behaviour != nullptr) {
        m_behaviour->SetEnabled(show);
    }
    if (m_navigator != nullptr) {
        m_navigator->SetEnabled(show);
    }
    FadeTo(1.0f, 1.0f);
}

bool MapCarView::IsVisible() const {
    if (!GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    if (Is3DModelInsteadOfSprite()) {
        const engine::Renderer* output = ImpostorRenderer();
        return output != nullptr ? output->IsEnabled() : m_model3D->ActiveInHierarchy();
    }
    return m_sprite != nullptr && m_sprite->GetGameObject().ActiveInHierarchy();
}

Vector3 MapCarView::GetPosition() {
    if (FocusCameraPosition == Vector3{}) {
        FD_LOG_ERROR(LoggingChannel::Debug,
                     "Setup  \"" + Describe(FocusCameraPosition) + "\" to focus camera on the character");
    }
    return GetTransform().Position() + FocusCameraPosition;
}

void MapCarView::FadeTo(float alpha, float seconds) {
    if (seconds <= 0.0f) {
        m_fadeLength = -1.0f;
        ApplyAlpha(alpha);
        return;
    }
    m_fadeFrom = m_alpha;
    m_fadeTo = alpha;
    m_fadeElapsed = 0.0f;
    m_fadeLength = seconds;
    UpdateCallsForWork();
}

void MapCarView::ApplyAlpha(float alpha) {
    m_alpha = alpha;
    if (engine::Renderer* output = ImpostorRenderer()) {
        if (const engine::MaterialPtr& material = output->SharedMaterial()) {
            // An unset colour reads as black: the impostor's tint is white until faded.
            engine::Color color = material->HasProperty("_Color") ? material->GetColor("_Color")
                                                                  : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
            color.a = alpha;
            material->SetColor("_Color", color);
        }
    }
    if (m_sprite != nullptr) {
        engine::Color color = m_sprite->GetColor();
        color.a = alpha;
        m_sprite->SetColor(color);
    }
    if (m_shadow != nullptr) {
        engine::Color color = m_shadow->GetColor();
        color.a = m_shadowColor.a * alpha;
        m_shadow->SetColor(color);
    }
}

void MapCarView::Update() {
    StepModesAndFade();
    UpdateCallsForWork();
}

void MapCarView::UpdateCallsForWork() {
    SetUpdateCalls(m_impostorModesPending || m_impostorModesReady || m_fadeLength >= 0.0f);
}

void MapCarView::StepModesAndFade() {
    if (m_impostorModesPending) {
        PushCustomTextureToMaterialModes();
    } else if (m_impostorModesReady) {
        FollowImpostorTexture();
    }
    if (m_fadeLength < 0.0f) {
        return;
    }
    m_fadeElapsed += GetEngine() != nullptr ? GetEngine()->Time().deltaTime : 0.0f;
    if (m_fadeElapsed >= m_fadeLength) {
        m_fadeLength = -1.0f;
        ApplyAlpha(m_fadeTo);
        return;
    }
    const float k = std::clamp(m_fadeElapsed / m_fadeLength, 0.0f, 1.0f);
    ApplyAlpha(m_fadeFrom + (m_fadeTo - m_fadeFrom) * k);
}

void MapCarView::LateUpdate() {
    if (!m_pictureMoved) {
        // A late frame with nothing moved: the calls rest until something does (a driving car
        // keeps them, and so does not leave and join the engine's list frame by frame).
        SetLateUpdateCalls(false);
        return;
    }
    PlacePicture();
    if (m_offsetTrs != nullptr) {
        engine::ChangeSource& moves = m_offsetTrs->GetTransform().Changes();
        if (!m_pictureMoves.Watches(moves)) {
            m_pictureMoves.Start(moves, &MapCarView::OnPictureMoved, this);
        }
    } else {
        m_pictureMoves.Stop();
    }
    // Cleared after the placement, whose own move of the picture the watch hears too.
    m_pictureMoved = false;
}

void MapCarView::WakePicture() {
    m_pictureMoved = true;
    SetLateUpdateCalls(true);
}

void MapCarView::OnPictureMoved(void* view) {
    static_cast<MapCarView*>(view)->WakePicture();
}

void MapCarView::PlacePicture() {
    if (m_controller == nullptr || m_offsetTrs == nullptr) {
        return;
    }
    m_offsetTrs->GetTransform().SetPosition(
        MapObjectGeometry::PlaceObjectInDepth(GetTransform().Position(), carSpriteDepth, 0.0f) +
        m_offsetLocalSpace);
}

}  // namespace fd
