#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/UIView.h"

namespace fd {

class ICityMap;
class IMapBuilding;
class IPanelTemplates;
class IUIManager;
class SignalEnableUiPieces;
class SignalUpdateUiPieces;
class StartCityMapInitializationSignal;
class UIPanelView;
template <typename T>
class UIPiece;

// The template names of the shared panel pieces, in the order the manager spawns, shows, hides
// and updates them. One instance, bound by the UI framework; the unit that brings a piece adds its
// template's name while binding.
class UIPieceReferences {
public:
    std::vector<std::string> Names;
};

// Spawns the shared pieces of the building panels once per game scene and lends them to the
// panels: when the first sector map starts its initialisation, each template of UIPieceReferences
// is copied under the manager (a name without a template is logged and skipped), in order, and
// every piece starts switched off. SignalEnableUiPieces shows or hides every piece for the panel,
// SignalUpdateUiPieces hands every piece the building the open panel under the key now shows.
// Main thread only.
class UIPieceManager final : public engine::CloneableComponent<UIPieceManager, UIView> {
public:
    UIPieceManager() = default;
    UIPieceManager(const UIPieceManager& other) : CloneableComponent(other) {}

    void Inject(ioc::Injector& in) override;
    UIPieceReferences* jUIPieceReferences = nullptr;
    StartCityMapInitializationSignal* jStartCityMapInitializationSignal = nullptr;
    SignalEnableUiPieces* jSignalEnableUiPieces = nullptr;
    SignalUpdateUiPieces* jSignalUpdateUiPieces = nullptr;
    IUIManager* jUIManager = nullptr;

    // Where the templates come from; set by the scene that makes the manager.
    void SetTemplates(IPanelTemplates* templates) { m_templates = templates; }

    void ShowHidePiece(UIPanelView* panel, bool show);
    void UpdateUiPiece(std::type_index panelKey, const std::shared_ptr<IMapBuilding>& building);
    // Spawns the pieces unless they are spawned already.
    void SpawnPieces();

    // The live pieces, in spawn order.
    std::vector<UIPiece<void>*> SpawnedPieces() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    IPanelTemplates* m_templates = nullptr;
    std::vector<engine::ObjectRef<UIPiece<void>>> m_spawnedPieces;
    bool m_spawned = false;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
