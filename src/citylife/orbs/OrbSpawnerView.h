#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "citylife/orbs/OrbModels.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

class ICameraView;
class IOrbConfigsStorage;
class IQueltAnalytics;
class InitOrbSpawnerSignal;
class OrbObjectGenerator;
class OrbPushSignal;
class OrbView;
class StartSpawnOrbSignal;
struct OrbPointGroup;

// One requested orb, from its request until it has entered the scene (or was removed first).
struct SpawnInfo {
    engine::ObjectRef<OrbView> View;
    std::shared_ptr<OrbData> Data;
    bool IsVisible = true;
    std::function<void(OrbView*)> OnSpawned;
    bool WasRemoved = false;
};

// The points an orb flies between, chosen from the orb settings' point groups for a reference
// position (in the spawner's local frame): it enters at the position nearest the reference and
// leaves through the group facing most nearly the opposite way, each point moved sideways by up to
// the settings' spread. Groups without positions are left out (logged by the caller's settings).
struct OrbPointsChoice {
    Points points;
    engine::Vector3 start;
    engine::Vector3 end;
};
std::optional<OrbPointsChoice> ChoosePoints(const std::vector<const OrbPointGroup*>& groups,
                                            engine::Vector2 reference, float spread);

// The orb spawner: releases the requested orbs one at a time, with a random pause of the settings'
// TimeStart to TimeEnd seconds after each and a pause of 4 or 5 seconds after a caught orb ends its
// path; an orb with an id of 0 or below enters at once. It gives each orb its points (from the
// camera) and starts it, removes orbs on request and reports appearances ("orbSpawn") and path
// ends ("orbLost"). An orb that cannot be made (no config, no sorting id, no points) is logged and
// left out; the queue goes on. Everything waits frame by frame in Update. Main thread only.
class OrbSpawnerView final : public engine::CloneableComponent<OrbSpawnerView, ioc::View> {
public:
    static constexpr float kFarLeftEdge = -250.0f;

    OrbSpawnerView();
    OrbSpawnerView(const OrbSpawnerView& other);
    ~OrbSpawnerView() override;

    void Inject(ioc::Injector& in) override;

    // Makes a new orb generator and ends the pauses.
    void Init();
    void SpawnOrb(std::shared_ptr<OrbData> orbData, bool isVisible,
                  std::function<void(OrbView*)> onOrbSpawned);
    void PushOrb(OrbView* orbView);
    // The points for a world reference position; none, logged, without a start or an end group.
    std::optional<Points> GetPointsByCameraPosition(const engine::Vector3& worldPosition) const;
    // Ten test orbs, ids 1000 to 1009, of the configured kinds in turn.
    void SpawnSomeOrbs();

    std::size_t QueuedCount() const { return m_queue.size(); }
    bool IsDelayingBecauseOfASpawn() const { return m_isDelayingBecauseOfASpawn; }
    bool IsDelayingBecauseOfARelocation() const { return m_isDelayingBecauseOfARelocation; }

    IQueltAnalytics* jQueltAnalytics = nullptr;
    ICameraView* jCameraView = nullptr;
    IOrbConfigsStorage* jOrbConfigsStorage = nullptr;
    assets::TemplateRegistry* jTemplates = nullptr;

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Spawns the head of the queue when nothing holds it back.
    void Pump();
    OrbView* Spawn(SpawnInfo& info);
    bool ConfigOrb(OrbView& view, OrbData& orbData);
    engine::Vector3 ReferencePosition(const OrbData& orbData);
    void ProcessOrbPointsID(OrbView& view, const OrbData& orbData) const;
    void OnReachFinalPosition(OrbView* orb);
    void OnSpawnOnNewPosition(int orbId);

    std::unique_ptr<OrbObjectGenerator> m_orbGenerator;
    std::deque<std::unique_ptr<SpawnInfo>> m_queue;
    bool m_headSpawned = false;
    float m_spawnPauseLeft = 0.0f;
    float m_relocationPauseLeft = 0.0f;
    bool m_isDelayingBecauseOfASpawn = false;
    bool m_isDelayingBecauseOfARelocation = false;
    std::map<int, engine::Vector3> m_cameraPositionPerBatch;
    signals::ConnectionGroup m_orbConnections;
};

}  // namespace fd
