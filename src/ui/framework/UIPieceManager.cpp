/*
 * Copies the shared piece templates under the manager's object once, then passes show, hide and
 * update requests on to the copies. Start connects the signals; the map signal leads to
 * SpawnPieces, and the other two fan out over SpawnedPieces, so a request that comes before the
 * spawn reaches no piece. SetTemplates has to be called before the map signal, because the spawn
 * is tried only once.
 */
#include "ui/framework/UIPieceManager.h"

#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/framework/UIPieceSignals.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/IPanelTemplates.h"
#include "ui/framework/UIPanelView.h"
#include "ui/framework/UIPiece.h"

namespace fd {

void UIPieceManager::Inject(ioc::Injector& in) {
    UIView::Inject(in);
    in(jUIPieceReferences)(jStartCityMapInitializationSignal)(jSignalEnableUiPieces)(jSignalUpdateUiPieces)(jUIManager);
}

void UIPieceManager::Start() {
    UIView::Start();
    // Dropping earlier connections first keeps a repeated Start from connecting each handler
    // twice.
    m_listeners.DisconnectAll();
    m_listeners += jStartCityMapInitializationSignal->AddOnce(
        [this](const std::shared_ptr<ICityMap>& /*map*/) { SpawnPieces(); });
    m_listeners += jSignalEnableUiPieces->AddListener(
        [this](UIPanelView* panel, bool show) { ShowHidePiece(panel, show); });
    m_listeners += jSignalUpdateUiPieces->AddListener(
        [this](std::type_index key, const std::shared_ptr<IMapBuilding>& building) {
            UpdateUiPiece(key, building);
        });
}

void UIPieceManager::OnDestroy() {
    m_listeners.DisconnectAll();
    UIView::OnDestroy();
}

// Resolves the stored references anew on each call and leaves out those that give null, so callers
// need no null check. The raw pointers are meant for use at once, not for keeping.
std::vector<UIPiece<void>*> UIPieceManager::SpawnedPieces() const {
    std::vector<UIPiece<void>*> pieces;
    for (const auto& piece : m_spawnedPieces) {
        if (UIPiece<void>* live = piece.Get()) {
            pieces.push_back(live);
        }
    }
    return pieces;
}

void UIPieceManager::SpawnPieces() {
    if (m_spawned) {
        return;
    }
    // Set before the loop, so names that fail are not tried again by a later call, and a call made
    // during the spawn returns at once.
    m_spawned = true;
    // Holds the copies until the loop is done: switching one on can run piece code, and by then
    // m_spawnedPieces is complete.
    std::vector<engine::GameObject*> spawned;
    for (const std::string& name : jUIPieceReferences->Names) {
        const engine::GameObject* original =
            m_templates != nullptr ? m_templates->FindTemplate(name) : nullptr;
        if (original == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug,
                         "Failed to load asset at address: " + name + ". No such template.");
            continue;
        }
        engine::GameObject* copy = engine::Instantiate(*original, &GetGameObject());
        auto* piece = copy != nullptr ? copy->GetComponent<UIPiece<void>>() : nullptr;
        if (piece == nullptr) {
            FD_LOG_ERROR(LoggingChannel::Debug, "The template " + name + " holds no UI piece.");
            // A copy without the component would otherwise stay under the manager as a stray
            // child.
            if (copy != nullptr) {
                engine::Destroy(copy);
            }
            continue;
        }
        copy->SetName(name);
        m_spawnedPieces.emplace_back(piece);
        spawned.push_back(copy);
    }
    // Each piece announces itself in its first start and rests switched off.
    for (engine::GameObject* object : spawned) {
        object->SetActive(true);
    }
}

void UIPieceManager::ShowHidePiece(UIPanelView* panel, bool show) {
    for (UIPiece<void>* piece : SpawnedPieces()) {
        if (show) {
            piece->Show(panel);
        } else {
            piece->Hide(panel);
        }
    }
}

void UIPieceManager::UpdateUiPiece(std::type_index panelKey, const std::shared_ptr<IMapBuilding>& building) {
    // The cast gives null both for no active view and for a view that is not a UIPanelView, so one
    // test drops the update in either case.
    auto* panel = dynamic_cast<UIPanelView*>(jUIManager->GetActiveView(panelKey));
    if (panel == nullptr) {
        return;
    }
    for (UIPiece<void>* piece : SpawnedPieces()) {
        piece->UpdateUiPiece(panel, building.get());
    }
}

}  // namespace fd
