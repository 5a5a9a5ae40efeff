#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "contracts/citylife/IMapCharacterView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2Int.h"
#include "platform/signals/Signal.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/BusinessSectorsTypes.h"
#include "vocabulary/MapCharacterData.h"

namespace fd {

class BaseRendererItem;
class IAIBehaviour;
class ICameraRendererManager;
class ICharacterMapObject;
class IMapCharacterService;
class MapCharacterConnectSignal;
class MapCharacterViews;
class ShipOrder;
class ShowWindowSignal;
class SignalOnCharacterAttentionTap;
class SignalOnCharacterReadySeaportAttentionTap;
class SignalOnProductsStateChanged;
class SignalShowBubble;
class SplitterComponent;
struct CharacterInfo;

// The view of a character standing or walking on the city map (the seaport's captain, quest
// givers, generator and wish characters, the splitter). Unlike the building views it is no view of
// the factory's pools: it is a scene object of its own that, once it wakes in a context, makes its
// model (a character model from the container with the character's id as map id and character id,
// kind Character and its sector), takes a footprint of one cell, stands on its cell of the
// sector's map (StartCell; the map character service places it once it comes), sits on the
// "Character" layer with a collider a touch or a cast from the camera hits, and lists itself with
// the context's map character views.
//
// A tap on a shown character says hello ("Hi! How are you?" for HelloAnimSeconds) unless it gives
// quests, and pauses its walk for as long unless the walk is locked; a tap on a character over
// which an attention marker is shown is also the marker's tap (the marker has no hit area of its
// own). The marker's taps for this character open its panels: the seaport orders panel for a
// ready ship order, the quest view or the character panel for its order. It carries the character
// components (the attention, the splitter's preview, the walk). Main thread only.
class MapCharacterView final : public engine::CloneableComponent<MapCharacterView, MapObjectView>,
                               public IMapCharacterView {
public:
    using CharacterType = MapCharacterData::Type;

    // The collider around the standing figure, in cells (width and depth, height).
    static constexpr float kColliderWidthCells = 1.0f;
    static constexpr float kColliderHeightCells = 2.0f;
    static constexpr const char* kHelloText = "Hi! How are you?";

    MapCharacterView();
    // A clone copies the editor values only; it makes a model of its own when it wakes.
    MapCharacterView(const MapCharacterView& other);
    ~MapCharacterView() override;

    void Inject(ioc::Injector& in) override;

    // --- Editor values ---

    // The character's id, also the map id of its model.
    int _characterId = -1;
    // The sector the character stands in.
    BusinessSectorsTypes _businessSectorType = BusinessSectorsTypes::Global;
    // The cell the character stands on when it wakes; none: it waits to be placed.
    std::optional<engine::Vector2Int> StartCell;
    CharacterType CharType = CharacterType::None;
    // How long the hello bubble shows and the walk pauses for it.
    float HelloAnimSeconds = 3.1f;
    // When set, GetPosition reports this object's position instead of the view's.
    engine::ObjectRef<engine::GameObject> OverrideCameraTarget;
    // The character's effect, switched on and off by PlayFx.
    engine::ObjectRef<engine::GameObject> CharFx;
    // The character stands still (the server's character info says so).
    bool MovementIsLocked = true;
    // The character is shown by its 3D model, drawn by the impostor renderer in the group
    // "characters", instead of its sprite.
    bool _Enabled3DModel = false;
    engine::ObjectRef<engine::GameObject> _Model3D;
    // The 3D model's rotation at rest, in degrees.
    engine::Vector3 _eulerDefaultRotation{0.0f, 180.0f, 0.0f};

    int CharacterID() const { return _characterId; }
    // The model the view made; null before it woke in a context.
    const std::shared_ptr<ICharacterMapObject>& CharacterModel() const { return m_ownModel; }
    SplitterComponent* Splitter() const;
    // The walk ("AiCharacterComponent"); null while the view has none.
    IAIBehaviour* AiCharacterComponent() const;

    // The 3D model's entry in the impostor renderer; null for a sprite character.
    BaseRendererItem* RendererItem() const { return m_rendererItem; }

    // IMapCharacterView.
    void PlayFx(bool enable) override;
    int CharacterId() const override { return _characterId; }
    std::shared_ptr<IMapBuilding> CharacterBuilding() const override;

    // The model takes the character's data; then the attention is drawn again.
    void SetData(std::shared_ptr<MapCharacterData> data);
    // Takes the server's character info: the walk's lock and, for a character that walks, its cell
    // and sector.
    void InitAI(const CharacterInfo& info);
    // Puts the character on a cell of its sector's map; its colliders are made at its first cell.
    void MoveTo(engine::Vector2Int cell);
    // Plays the animator state of the index: 1 "Idle", 2 "Run", 3 "happy", 4 "sad", 5 "Stand",
    // 6 "state2", 7 "state3"; any other index names no state and plays nothing.
    void SwitchAnimation(int index);
    // The animator state of an index; empty for one that names none.
    static std::string_view AnimationStateOf(int index);
    // Shows the hello bubble and pauses an unlocked walk for HelloAnimSeconds.
    void PauseAndSayHello();

    engine::Vector3 GetPosition() override;
    // Shown: for a 3D character, its impostor is on; otherwise the sprite renderer is on, the scene
    // object active and the sprite's colour not transparent.
    bool IsVisible() const override;
    // A 3D character switches its impostor, its collider and its walk (the sprite stays off);
    // otherwise as every view.
    void SetVisible(bool show) override;
    // A 3D character leaves the impostor renderer first.
    void DestroyObject() override;
    bool IsMovable() const override { return false; }
    // Disposes the components and removes the listeners; the scene object stays.
    void DisposeView() override;

    MapCharacterViews* jMapCharacterViews = nullptr;
    ShowWindowSignal* jShowWindowSignal = nullptr;
    SignalShowBubble* jSignalShowBubble = nullptr;
    SignalOnCharacterAttentionTap* jSignalOnCharacterAttentionTap = nullptr;
    SignalOnCharacterReadySeaportAttentionTap* jSignalOnCharacterReadySeaportAttentionTap = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    MapCharacterConnectSignal* jMapCharacterConnectSignal = nullptr;
    IMapCharacterService* jMapCharacterService = nullptr;      // when bound
    ICameraRendererManager* jCameraRendererManager = nullptr;  // when bound: else a 3D model shows as it is

protected:
    void Awake() override;
    void Update() override;
    std::span<const std::string_view> GetComponentsNames() const override;
    void AddListeners() override;
    void RemoveListeners() override;
    void OnObjectTapInternal() override;
    // A box around the standing figure: the character's art has no sprite mesh of the buildings'.
    // A 3D character's box is on exactly while it is shown.
    void SetColliderMesh() override;
    // A 3D character's model is registered with the impostor renderer and starts hidden.
    void SetMapObjectGraphics() override;

private:
    void OnCharacterAttentionTap(IMapCharacterView* view);
    void OnReadySeaportAttentionTap(IMapCharacterView* view, const std::shared_ptr<ShipOrder>& order);
    void RefreshAttention();
    void PauseWithoutHello();
    void ConnectToService();

    std::shared_ptr<ICharacterMapObject> m_ownModel;
    BaseRendererItem* m_rendererItem = nullptr;
    bool m_positionInitialized = false;
    signals::ConnectionGroup m_characterListeners;
    signals::ScopedConnection m_serviceConnect;
};

}  // namespace fd
