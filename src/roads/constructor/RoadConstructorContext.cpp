/*
 * Ties one road edit together: after injection it makes the edit model and five parts, each of
 * which gets a reference back to this context. The parts reach each other and the shared model
 * through that reference. Inject must therefore run first, then PostConstruct, and only then the
 * accessors, which dereference the pointers without a check.
 */
#include "roads/constructor/RoadConstructorContext.h"

#include "city/map/ICitySectorService.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/CityMapSignals.h"
#include "contracts/city/map/IGridBlockerService.h"
#include "contracts/city/map/IPlatformsService.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IGeneralTutorial.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "platform/ioc/InjectionBinder.h"
#include "roads/constructor/RoadConstructor.h"
#include "roads/constructor/RoadConstructorParts.h"

namespace fd {

RoadConstructorContext::RoadConstructorContext() = default;
RoadConstructorContext::~RoadConstructorContext() = default;

void RoadConstructorContext::Inject(ioc::Injector& in) {
    // These three stay null when nothing is bound, so their users must test them or pass the null
    // on knowingly.
    in.IfBound(jHardTutorial).IfBound(jTutorial).IfBound(jWorldCanvas);
    in(jGameManager)(jRoadConstructor)(jMapObjectsGenerator)(jMapObjectAddedSignal)(jTileOfRoadEditedSignal)(jCitySectorService)(jSignalRemoveAdornmentsCount)(jQueltAnalytics)(jPlatformsService)(jGridBlockerService);
}

void RoadConstructorContext::PostConstruct() {
    // The model comes first, so that it already exists while the parts are constructed.
    m_model = std::make_unique<RoadConstructorModel>();
    m_sketch = std::make_unique<RoadSketchData>(*this);
    m_selection = std::make_unique<RoadSelectionService>(*this);
    m_remover = std::make_unique<RoadRemover>(*this);
    m_pathFinder = std::make_unique<RoadConstructorPathFinder>(*this);
    m_checkers = std::make_unique<RoadConstructorCheckers>(*this);
}

bool RoadConstructorContext::AreWeDrawingTiles() const {
    // Answers false before PostConstruct, when there is no model yet.
    return m_model != nullptr && m_model->AreWeDrawingTiles;
}

bool RoadConstructorContext::IsNewPiece(const IMapObject& object) const {
    // NewPieces is matched by address, so a piece counts as new here even if IsConstructed already
    // says true.
    return m_model->NewPieces.contains(&object) || !object.IsConstructed();
}

bool RoadConstructorContext::IsWaitingServer() const {
    return jRoadConstructor != nullptr && jRoadConstructor->IsWaitingServer();
}

}  // namespace fd
