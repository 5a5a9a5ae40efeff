#include "roads/traffic/MapCarView.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/logging/Logging.h"
#include "core/utilities/MapObjectGeometry.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/SpriteRenderer.h"
#include "roads/traffic/MapCharacterController.h"
#include "roads/traffic/MapCharacterNavigator.h"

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

MapCarView::MapCarView(const MapCarView& other)
    : engine::CloneableComponent<MapCarView>(other),
      IStaticPosition(other),
      carSpriteDepth(other.carSpriteDepth),
      FocusCameraPosition(other.FocusCameraPosition) {}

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
}

void MapCarView::FindParts() {
    engine::GameObject& object = GetGameObject();
    m_navigator = GetComponent<MapCharacterNavigator>();
    m_controller = GetComponent<MapCharacterController>();
    m_behaviour = GetComponent<engine::Animator>();
    m_offsetTrs = object.FindChild(kOffsetTrsName);
    m_sprite = m_offsetTrs != nullptr ? m_offsetTrs->GetComponent<ui::SpriteRenderer>() : nullptr;
    engine::GameObject* shadow = object.FindChild(kShadowName);
    m_shadow = shadow != nullptr ? shadow->GetComponent<ui::SpriteRenderer>() : nullptr;
}

void MapCarView::Setup(ITrafficNavigation& traffic, MapCarModel model) {
    // Also before its first Awake (a car set up while its object is switched off).
    FindParts();
    m_traffic = &traffic;
    m_model = model;
    m_fadeLength = -1.0f;
    const auto raised = OffsetBySector().find(model.SectorId);
    const float up = raised != OffsetBySector().end() ? raised->second : 0.0f;
    m_offsetLocalSpace = m_offsetTrs != nullptr
                             ? m_offsetTrs->GetTransform().Rotation() * Vector3{0.0f, up, 0.0f}
                             : Vector3{0.0f, up, 0.0f};
    if (m_navigator != nullptr) {
        m_navigator->Init(&traffic);
    }
}

void MapCarView::Release() {
    if (m_navigator != nullptr) {
        m_navigator->Init(nullptr);
    }
    m_traffic = nullptr;
    m_island = nullptr;
    m_fadeLength = -1.0f;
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
    if (m_offsetTrs != nullptr) {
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
}

void MapCarView::ApplyAlpha(float alpha) {
    m_alpha = alpha;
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
    PlacePicture();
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
