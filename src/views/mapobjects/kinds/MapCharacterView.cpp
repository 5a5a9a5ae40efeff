/*
 * Runs a city map character that is a scene object of its own: on waking it makes its model, gives
 * it its ids, hands it to the base view and then connects to the character service. The flag
 * m_positionInitialized separates the time before the first cell from the time after it, when the
 * collider is switched along with visibility. Once m_rendererItem is set, visibility, collider and
 * walk follow the impostor's renderer instead of the sprite. A tap goes from OnObjectTapInternal
 * to the shown attention marker, and the tap signals that name this view open the matching window.
 */
#include "views/mapobjects/kinds/MapCharacterView.h"

#include <any>
#include <array>
#include <typeinfo>
#include <utility>

#include "contracts/city/mapobjects/ICharacterMapObject.h"
#include "contracts/citylife/BubbleSignals.h"
#include "contracts/citylife/CityLifeSignals.h"
#include "contracts/citylife/IAIBehaviour.h"
#include "contracts/citylife/IMapCharacterService.h"
#include "contracts/citylife/attentions/AttentionSignals.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/panels/ICharacterPanelView.h"
#include "contracts/ui/panels/IQuestView.h"
#include "contracts/ui/panels/ISeaportOrdersPanelView.h"
#include "contracts/views/rendering/BaseRendererItem.h"
#include "contracts/views/rendering/ICameraRendererManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/SpriteRenderer.h"
#include "views/mapobjects/IBuildingAttentionComponent.h"
#include "views/mapobjects/ViewComponentNames.h"
#include "views/mapobjects/components/SplitterComponent.h"
#include "views/mapobjects/kinds/MapCharacterViews.h"
#include "vocabulary/CharacterInfo.h"
#include "vocabulary/Id.h"
#include "vocabulary/Id_IMapObject.h"
#include "vocabulary/MapObjectintTypes.h"

namespace fd {

namespace {

// The render group of the characters' impostors.
constexpr std::string_view kImpostorGroup = "characters";

// A name's place in the table is the index callers pass, so reordering entries changes which clip
// they get. Index 0 is refused before the table is read, which leaves 1 to 7 usable.
constexpr std::array<std::string_view, 8> kAnimationStates = {
    "", "Idle", "Run", "happy", "sad", "Stand", "state2", "state3",
};

}  // namespace

MapCharacterView::MapCharacterView() = default;

// The model, the impostor entry, the placed flag and the connections are left at their defaults.
// With m_ownModel null, the clone's Awake does not stop early and builds a model for the clone
// alone.
MapCharacterView::MapCharacterView(const MapCharacterView& other)
    : CloneableComponent(other),
      IMapCharacterView(),
      _characterId(other._characterId),
      _businessSectorType(other._businessSectorType),
      StartCell(other.StartCell),
      CharType(other.CharType),
      HelloAnimSeconds(other.HelloAnimSeconds),
      MovementIsLocked(other.MovementIsLocked),
      _Enabled3DModel(other._Enabled3DModel),
      _eulerDefaultRotation(other._eulerDefaultRotation) {}

MapCharacterView::~MapCharacterView() = default;

void MapCharacterView::Inject(ioc::Injector& in) {
    MapObjectView::Inject(in);
    // The two IfBound services may stay null in a context that does not bind them, so code using
    // them checks first; the signals are used without a check.
    in(jMapCharacterViews)(jShowWindowSignal)(jSignalShowBubble)(jSignalOnCharacterAttentionTap)(jSignalOnCharacterReadySeaportAttentionTap)(jSignalOnProductsStateChanged)(jMapCharacterConnectSignal)
        .IfBound(jMapCharacterService)
        .IfBound(jCameraRendererManager);
}

void MapCharacterView::Awake() {
    MapObjectView::Awake();
    // A view that woke with no context (a template, a test's own view) stays without a model.
    ioc::InjectionBinder* binder = Binder();
    // The test on m_ownModel makes a second wake harmless: the model, the listing and the service
    // connection are made once.
    if (m_ownModel != nullptr || binder == nullptr) {
        return;
    }
    m_ownModel = binder->GetInstance<ICharacterMapObject>();
    if (m_ownModel == nullptr) {
        return;
    }
    // Map id and character id are the same number, so a character with _characterId 7 has the map
    // id 7 as well. All of this is set before InitializeView receives the model.
    m_ownModel->MapID(Id_IMapObject(_characterId));
    m_ownModel->CharacterId(_characterId);
    m_ownModel->MapObjectType(MapObjectintTypes::Character);
    m_ownModel->SectorId(Id<IBusinessSector>(static_cast<int>(_businessSectorType)));
    // The character has no server record to wait for: its markers take taps at once.
    m_ownModel->IsVerificated(true);
    SetVisible(!_Enabled3DModel);
    if (engine::GameObject* model = _Model3D.Get()) {
        if (_Enabled3DModel) {
            model->SetActive(true);
        }
        // The resting rotation is applied even when the 3D model is not enabled; only the
        // activation above depends on the flag.
        model->GetTransform().SetLocalRotation(engine::Quaternion::Euler(_eulerDefaultRotation));
    }
    InitializeView(m_ownModel);
    SetGridDimensions({1, 1});
    // A negative result means the project has no layer of that name; the object then keeps the
    // layer it has.
    if (const int layer = input::LayerMask::NameToLayer("Character"); layer >= 0) {
        GetGameObject().SetLayer(layer);
    }
    if (jMapCharacterViews != nullptr) {
        jMapCharacterViews->Add(_characterId, *this);
    }
    // This comes before the StartCell move, so a service that is already running gives the
    // character its data before the view places itself.
    ConnectToService();
    if (StartCell.has_value()) {
        MoveTo(*StartCell);
    }
}

// Two routes, depending on who is ready first. If the service is already initialised, the view
// fetches its data at once; otherwise it waits for a single connect signal and then adds itself to
// the service's list.
void MapCharacterView::ConnectToService() {
    if (jMapCharacterService != nullptr && jMapCharacterService->CharacterServicesInited()) {
        SetData(jMapCharacterService->GetMapCharacterData(_characterId));
        return;
    }
    m_serviceConnect = jMapCharacterConnectSignal->AddOnce([this] {
        // Checked again when the signal fires, because the waiting route is also taken when no
        // service is bound.
        if (jMapCharacterService != nullptr) {
            jMapCharacterService->AddCharactersViewToList(*this);
        }
    });
}

void MapCharacterView::Update() {
    if (IAIBehaviour* ai = AiCharacterComponent()) {
        ai->UpdateState();
    } else {
        // A character without a walk has nothing to do each frame.
        SetUpdateCalls(false);
    }
}

std::span<const std::string_view> MapCharacterView::GetComponentsNames() const {
    return ViewComponentNames::kMapCharacterView;
}

SplitterComponent* MapCharacterView::Splitter() const {
    return GetCachedComponent<SplitterComponent>();
}

IAIBehaviour* MapCharacterView::AiCharacterComponent() const {
    return FindComponent<IAIBehaviour>();
}

// The connections are gathered in one group so that RemoveListeners can drop them together. The
// tap signals are shared by the characters, and each handler filters for its own view.
void MapCharacterView::AddListeners() {
    MapObjectView::AddListeners();
    m_characterListeners += jSignalOnCharacterAttentionTap->AddListener(
        [this](IMapCharacterView* view) { OnCharacterAttentionTap(view); });
    // The stock itself is not read; a change in it is only the cue to redraw the marker.
    m_characterListeners += jSignalOnProductsStateChanged->AddListener(
        [this](const std::vector<std::pair<int, int>>& /*stock*/) { RefreshAttention(); });
    m_characterListeners += jSignalOnCharacterReadySeaportAttentionTap->AddListener(
        [this](IMapCharacterView* view, const std::shared_ptr<ShipOrder>& order) {
            OnReadySeaportAttentionTap(view, order);
        });
}

void MapCharacterView::RemoveListeners() {
    m_characterListeners.DisconnectAll();
    MapObjectView::RemoveListeners();
}

// The base's DisposeView is deliberately not called. The disposing flag goes up before the
// components are disposed, so it is already set while they shut down.
void MapCharacterView::DisposeView() {
    // The character lives with its scene: it plays no clip out and goes back to no pool.
    IsDisposing = true;
    DisposeComponents();
    RemoveListeners();
}

void MapCharacterView::SetData(std::shared_ptr<MapCharacterData> data) {
    if (m_ownModel == nullptr) {
        return;
    }
    // Null data leaves the model's earlier data in place, but the marker is still refreshed.
    if (data != nullptr) {
        m_ownModel->SetData(std::move(data));
    }
    RefreshAttention();
}

// Applies the lock first, since the placing below depends on it. An unlocked character is sent to
// the given cell on each call, while a locked one is placed only if it has no cell yet, so
// repeated info does not move it. Without a walk component the info is ignored.
void MapCharacterView::InitAI(const CharacterInfo& info) {
    IAIBehaviour* ai = AiCharacterComponent();
    if (ai == nullptr) {
        return;
    }
    MovementIsLocked = info.LockMovement;
    ai->SetMovementLocked(MovementIsLocked);
    const auto sector = static_cast<BusinessSectorsTypes>(info.Sector);
    if (!MovementIsLocked) {
        // The walk is asked for its own answer after being told the lock, so a walk that still
        // reports itself locked is not repositioned, though the sector is taken over either way.
        if (!ai->IsMovementLocked() && jMapCharacterService != nullptr) {
            jMapCharacterService->SetCharacterPosition(_characterId, info.GridPosition, sector);
        }
        _businessSectorType = sector;
    } else if (!m_positionInitialized && jMapCharacterService != nullptr) {
        jMapCharacterService->SetCharacterPosition(_characterId, info.GridPosition, sector);
    }
}

void MapCharacterView::MoveTo(engine::Vector2Int cell) {
    // Remembered before the flag is raised, because SetGridPosition should already see a placed
    // character while OnPositionSet must run for the first cell only.
    const bool first = !m_positionInitialized;
    m_positionInitialized = true;
    SetGridPosition(cell);
    if (first) {
        OnPositionSet();
        if (m_rendererItem != nullptr) {
            // The colliders made at the first cell follow the impostor, not the base's "on".
            SetColliderActive(IsVisible());
        }
    }
}

void MapCharacterView::SetMapObjectGraphics() {
    engine::GameObject* model = _Model3D.Get();
    if (!_Enabled3DModel || model == nullptr) {
        MapObjectView::SetMapObjectGraphics();
        return;
    }
    // The null test keeps a repeated call from registering the model twice. With no renderer
    // manager bound the entry stays null, and the hiding below then takes the base's route.
    if (m_rendererItem == nullptr && jCameraRendererManager != nullptr) {
        m_rendererItem = jCameraRendererManager->AddRendererItem(*model, nullptr, kImpostorGroup);
    }
    SetVisible(false);
}

void MapCharacterView::SetVisible(bool show) {
    if (m_rendererItem == nullptr) {
        MapObjectView::SetVisible(show);
        return;
    }
    // The renderer is switched before SetColliderMesh, which reads IsVisible and would otherwise
    // set the box from the old state.
    if (engine::Renderer* output = m_rendererItem->outputMeshRenderer.Get()) {
        output->SetEnabled(show);
    }
    SetColliderMesh();
    // Before the first cell the collider is not switched here; MoveTo catches up with the current
    // visibility when the character is placed.
    if (m_positionInitialized) {
        SetColliderActive(show);
    }
    if (IAIBehaviour* ai = AiCharacterComponent()) {
        ai->EnableMovement(show);
    }
    if (ui::SpriteRenderer* sprite = SpriteRenderer()) {
        // Off for both values of show, since the impostor stands in for the sprite and the two
        // must not appear together.
        sprite->SetEnabled(false);
    }
}

void MapCharacterView::DestroyObject() {
    if (m_rendererItem != nullptr) {
        if (jCameraRendererManager != nullptr && _Model3D) {
            jCameraRendererManager->RemoveRendererItem(*_Model3D.Get());
        }
        // Clearing the pointer sends later IsVisible and SetVisible calls back to the sprite route
        // instead of to an entry that has been removed.
        m_rendererItem = nullptr;
    }
    MapObjectView::DestroyObject();
}

std::string_view MapCharacterView::AnimationStateOf(int index) {
    // Both ends are checked before the cast to an unsigned index: 7 gives "state3", while 8, 0 and
    // -1 give an empty name.
    if (index <= 0 || index >= static_cast<int>(kAnimationStates.size())) {
        return {};
    }
    return kAnimationStates[static_cast<std::size_t>(index)];
}

void MapCharacterView::SwitchAnimation(int index) {
    const std::string_view state = AnimationStateOf(index);
    engine::Animator* animator = Animator();
    if (state.empty() || animator == nullptr) {
        return;
    }
    animator->Play(state);
}

std::shared_ptr<IMapBuilding> MapCharacterView::CharacterBuilding() const {
    return m_ownModel;
}

void MapCharacterView::PlayFx(bool enable) {
    if (engine::GameObject* fx = CharFx.Get()) {
        fx->SetActive(enable);
    }
}

engine::Vector3 MapCharacterView::GetPosition() {
    if (const engine::GameObject* target = OverrideCameraTarget.Get()) {
        return target->GetTransform().Position();
    }
    return MapObjectView::GetPosition();
}

void MapCharacterView::OnObjectTapInternal() {
    // A hidden character ignores the tap completely: no hello, no pause and no marker tap.
    if (!IsVisible()) {
        return;
    }
    MapObjectView::OnObjectTapInternal();
    // This tests the editor value CharType, whereas the choice of window in
    // OnCharacterAttentionTap goes by the type in the order data.
    if (CharType != CharacterType::Quest) {
        PauseAndSayHello();
    }
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->TapShownAttention();
    }
}

void MapCharacterView::PauseAndSayHello() {
    BubbleServerData bubble;
    // The bubble's duration and the pause below use the same HelloAnimSeconds, so the character
    // sets off again as the greeting ends; at 3.1 both last 3.1 seconds.
    bubble.Dialog.Texts.push_back({kHelloText, HelloAnimSeconds, 0});
    bubble.Dialog.Location.Type = MapObjectintTypes::Character;
    bubble.Dialog.Location.Sector = BusinessSectorsTypes::Farm;
    bubble.Dialog.Location.Id = _characterId;
    bubble.Dialog.Location.Instance = _characterId;
    bubble.Dialog.TextSortingMode = BubbleTextSortingMode::OneByOne;
    jSignalShowBubble->Dispatch(bubble);
    if (IAIBehaviour* ai = AiCharacterComponent(); ai != nullptr && !ai->IsMovementLocked()) {
        ai->PauseMovement(true, HelloAnimSeconds);
    }
}

void MapCharacterView::PauseWithoutHello() {
    if (IAIBehaviour* ai = AiCharacterComponent()) {
        ai->PauseMovement(false, HelloAnimSeconds);
    }
}

void MapCharacterView::OnCharacterAttentionTap(IMapCharacterView* view) {
    if (view != this) {
        return;
    }
    // May be null, either without a model or without an order. The character panel is then opened
    // with a null pointer inside the std::any, so its reader must unpack a shared_ptr to
    // MapCharacterData and test it.
    const std::shared_ptr<MapCharacterData> order =
        m_ownModel != nullptr ? m_ownModel->CharacterOrderData() : nullptr;
    if (order != nullptr && order->CharacterType == CharacterType::Quest) {
        jShowWindowSignal->Dispatch(typeid(IQuestView), std::any(order));
    } else {
        jShowWindowSignal->Dispatch(typeid(ICharacterPanelView), std::any(order));
    }
    PauseWithoutHello();
}

void MapCharacterView::OnReadySeaportAttentionTap(IMapCharacterView* view,
                                                  const std::shared_ptr<ShipOrder>& /*order*/) {
    if (view != this) {
        return;
    }
    // The panel gets an empty std::any, so the order carried by the signal does not reach it.
    // Unlike the character's own marker tap, this one does not pause the walk.
    jShowWindowSignal->Dispatch(typeid(ISeaportOrdersPanelView), std::any());
}

void MapCharacterView::RefreshAttention() {
    if (IBuildingAttentionComponent* attention = AttentionComponent()) {
        attention->UpdateAttentionView();
    }
}

bool MapCharacterView::IsVisible() const {
    // For an impostor only its renderer counts. A sprite must pass each test below, so one faded
    // to alpha 0 counts as hidden and takes no taps even though its renderer is on.
    if (m_rendererItem != nullptr) {
        const engine::Renderer* output = m_rendererItem->outputMeshRenderer.Get();
        return output != nullptr && output->IsEnabled();
    }
    const ui::SpriteRenderer* renderer = SpriteRenderer();
    return renderer != nullptr && renderer->IsEnabled() && GetGameObject().ActiveInHierarchy() &&
           renderer->GetColor().a > 0.0f;
}

void MapCharacterView::SetColliderMesh() {
    auto* box = GetGameObject().GetComponent<input::BoxCollider>();
    // SetVisible calls this repeatedly for a 3D character, so an existing box is reused and
    // resized rather than a second one added.
    if (box == nullptr) {
        box = &GetGameObject().AddComponent<input::BoxCollider>();
    }
    const float scale = GridCellScale();
    // Cells are turned into world units: with a cell scale of 2 the box is 2 wide, 4 high and 2
    // deep.
    box->size = {kColliderWidthCells * scale, kColliderHeightCells * scale, kColliderWidthCells * scale};
    if (m_rendererItem != nullptr) {
        box->SetEnabled(IsVisible());
    }
}

}  // namespace fd
