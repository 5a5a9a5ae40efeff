#include "roads/traffic/MapCarView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "roads/traffic/AStarNavigationMap.h"
#include "roads/traffic/TrafficService.h"

namespace fd {

using engine::Vector2Int;

void MapCarView::Setup(TrafficService& traffic, MapCarModel model) {
    m_traffic = &traffic;
    m_model = model;
    m_state = CarState::FindDestination;
    m_path.clear();
    m_destinationReached = false;
    m_idleLeft = 0.0f;
    m_fadeSpeed = 0.0f;
}

void MapCarView::Release() {
    m_traffic = nullptr;
    m_path.clear();
    m_island = nullptr;
    m_fadeSpeed = 0.0f;
}

Vector2Int MapCarView::GridToMap(Vector2Int sectorCell) const {
    const std::shared_ptr<AStarNavigationMap> map =
        m_traffic != nullptr ? m_traffic->NavigationMap() : nullptr;
    const Vector2Int origin = map != nullptr ? map->Origin() : Vector2Int{0, 0};
    return sectorCell + m_offset - origin;
}

void MapCarView::PlaceAt(Vector2Int sectorCell) {
    m_cell = sectorCell;
    m_position = Vector2F(sectorCell);
    m_path.clear();
    m_state = CarState::FindDestination;
    MoveView();
}

void MapCarView::FadeTo(float target, float seconds) {
    m_fadeTarget = target;
    m_fadeSpeed = seconds > 0.0f ? std::abs(target - m_alpha) / seconds : 0.0f;
    if (seconds <= 0.0f) {
        m_alpha = target;
    }
}

void MapCarView::MoveView() {
    if (m_traffic != nullptr) {
        GetGameObject().GetTransform().SetPosition(m_traffic->TransformCoordToPositionOnMap(Vector2F(
            m_position.X + static_cast<float>(m_offset.x), m_position.Y + static_cast<float>(m_offset.y))));
    }
}

void MapCarView::Update() {
    if (m_traffic == nullptr) {
        return;
    }
    const float delta = GetEngine() != nullptr ? GetEngine()->Time().deltaTime : 0.0f;
    if (m_fadeSpeed > 0.0f) {
        const float step = m_fadeSpeed * delta;
        m_alpha = m_alpha < m_fadeTarget ? std::min(m_fadeTarget, m_alpha + step)
                                         : std::max(m_fadeTarget, m_alpha - step);
        if (m_alpha == m_fadeTarget) {
            m_fadeSpeed = 0.0f;
        }
    }
    switch (m_state) {
        case CarState::FindDestination:
        case CarState::Blocked: FindDestination(); break;
        case CarState::Drive: Drive(delta); break;
        case CarState::Idle:
            m_idleLeft -= delta;
            if (m_idleLeft <= 0.0f) {
                m_state = CarState::FindDestination;
            }
            break;
    }
}

void MapCarView::FindDestination() {
    Vector2Int target;
    const std::shared_ptr<AStarNavigationMap> map = m_traffic->NavigationMap();
    if (map == nullptr || !m_traffic->GetRandomTarget(*this, target)) {
        return;
    }
    const Vector2Int toSector = m_offset - map->Origin();
    std::vector<Vector2Int> path = map->FindPath(m_cell + toSector, target);
    m_path.clear();
    // The search's first cell is where the car stands.
    for (std::size_t index = path.empty() ? 0 : 1; index < path.size(); ++index) {
        m_path.push_back(path[index] - toSector);
    }
    if (m_path.empty()) {
        // No path (or already there): the destination counts as reached at once.
        m_destinationReached = true;
        m_state = CarState::Idle;
        m_idleLeft = kIdleSeconds;
        return;
    }
    m_destinationReached = false;
    m_state = CarState::Drive;
}

void MapCarView::Drive(float delta) {
    float step = kSpeed * delta;
    while (!m_path.empty() && step > 0.0f) {
        const Vector2F next(m_path.front());
        const float dx = next.X - m_position.X;
        const float dy = next.Y - m_position.Y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        if (distance <= step) {
            m_position = next;
            step -= distance;
        } else {
            m_position = Vector2F(m_position.X + dx / distance * step, m_position.Y + dy / distance * step);
            step = 0.0f;
        }
        const float left = std::hypot(next.X - m_position.X, next.Y - m_position.Y);
        if (left <= kStoppingDistance) {
            m_position = next;
            m_cell = m_path.front();
            m_path.erase(m_path.begin());
        }
    }
    MoveView();
    if (m_path.empty()) {
        m_destinationReached = true;
        m_state = CarState::Idle;
        m_idleLeft = kIdleSeconds;
    }
}

}  // namespace fd
