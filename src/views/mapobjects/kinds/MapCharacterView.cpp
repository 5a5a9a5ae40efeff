#include "views/mapobjects/kinds/MapCharacterView.h"

#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/kinds/MapCharacterViews.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

void MapCharacterView::Inject(ioc::Injector& in) {
    MapObjectView::Inject(in);
    in(jMapCharacterViews);
}

void MapCharacterView::Awake() {
    MapObjectView::Awake();
    // A view that woke with no context (a template, a test's own view) stays without a model.
    ioc::InjectionBinder* binder = Binder();
    if (m_ownModel != nullptr || binder == nullptr) {
        return;
    }
    m_ownModel = binder->GetInstance<ICharacterMapObject>();
    if (m_ownModel == nullptr) {
        return;
    }
    m_ownModel->MapID(Id_IMapObject(_characterId));
    m_ownModel->MapObjectType(MapObjectintTypes::Character);
    m_ownModel->SectorId(Id<IBusinessSector>(static_cast<int>(_businessSectorType)));
    InitializeView(m_ownModel);
    SetGridDimensions({1, 1});
    if (const int layer = input::LayerMask::NameToLayer("Character"); layer >= 0) {
        GetGameObject().SetLayer(layer);
    }
    if (jMapCharacterViews != nullptr) {
        jMapCharacterViews->Add(_characterId, *this);
    }
    if (StartCell.has_value()) {
        MoveTo(*StartCell);
    }
}

std::span<const std::string_view> MapCharacterView::GetComponentsNames() const {
    return ViewComponentNames::kMapCharacterView;
}

SplitterComponent* MapCharacterView::Splitter() const {
    return GetCachedComponent<SplitterComponent>();
}

void MapCharacterView::MoveTo(engine::Vector2Int cell) {
    const bool first = !m_positionInitialized;
    m_positionInitialized = true;
    SetGridPosition(cell);
    if (first) {
        OnPositionSet();
    }
}

bool MapCharacterView::IsVisible() const {
    const ui::SpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr && renderer->IsEnabled() && GetGameObject().ActiveInHierarchy() &&
           renderer->GetColor().a > 0.0f;
}

void MapCharacterView::SetColliderMesh() {
    auto* box = GetGameObject().GetComponent<input::BoxCollider>();
    if (box == nullptr) {
        box = &GetGameObject().AddComponent<input::BoxCollider>();
    }
    const float scale = GridCellScale();
    box->size = {kColliderWidthCells * scale, kColliderHeightCells * scale, kColliderWidthCells * scale};
}

}  // namespace fd
