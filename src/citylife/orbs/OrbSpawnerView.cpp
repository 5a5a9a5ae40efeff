/*
 * Brings orbs into the scene one after another with a random pause between them. SpawnOrb queues a
 * request, Pump spawns the head and leaves it in the queue while its pause runs, and Update counts
 * the pause down, removes the head and pumps again. Spawn takes a view from the generator, has
 * ConfigOrb give it its start and destination points and then hands it to the requester's
 * callback. Init must run before orbs can spawn, since it makes the generator. PushOrb takes an
 * orb back, whether it is still queued or already in the scene.
 */
#include "citylife/orbs/OrbSpawnerView.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "citylife/orbs/OrbObjectGenerator.h"
#include "citylife/orbs/OrbView.h"
#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/camera/ICameraView.h"
#include "core/logging/Logging.h"
#include "platform/assets/TemplateRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/random/Random.h"
#include "views/rendering/IOrbConfigsStorage.h"

namespace fd {

namespace {

constexpr const char* kSpawnerTag = "[OrbsPlaylistPlayer] OrbsSpawnerView: ";

// The root is left out because the results are only compared with each other: (0, 0) and (3, 4)
// give 25.
float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

std::string LocalName(const OrbData& data) {
    return std::to_string(data.OrbID) + " (" + std::to_string(data.LocalID) + ")";
}

}  // namespace

// The start is the position nearest to the reference over all groups. The end comes from the group
// whose normal points most against the start group's: for a start normal (0, 1), the candidates
// (1, 0) and (0, -1) give 0 and -1, so the second wins. At least two groups are needed, and none
// may be without positions.
std::optional<OrbPointsChoice> ChoosePoints(const std::vector<const OrbPointGroup*>& groups,
                                            engine::Vector2 reference, float spread) {
    const OrbPointGroup* startGroup = nullptr;
    engine::Vector2 start;
    float best = std::numeric_limits<float>::max();
    for (const OrbPointGroup* group : groups) {
        for (const engine::Vector2& position : group->positions) {
            const float distance = SquaredDistance(position, reference);
            if (startGroup == nullptr || distance < best) {
                best = distance;
                start = position;
                startGroup = group;
            }
        }
    }
    if (startGroup == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Orbs, "[GetPointsByCameraPosition] Couldn't find a start group");
        return std::nullopt;
    }
    const OrbPointGroup* endGroup = nullptr;
    float lowest = std::numeric_limits<float>::max();
    for (const OrbPointGroup* group : groups) {
        if (group == startGroup) {
            continue;
        }
        const float dot = engine::Vector2::Dot(group->normal, startGroup->normal);
        if (endGroup == nullptr || dot < lowest) {
            lowest = dot;
            endGroup = group;
        }
    }
    if (endGroup == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Orbs, "[GetPointsByCameraPosition] Couldn't find a end group");
        return std::nullopt;
    }
    // Relies on the group having a position; GetPointsByCameraPosition filters out empty groups
    // beforehand.
    engine::Vector2 end = endGroup->positions.front();
    float nearest = SquaredDistance(end, reference);
    for (const engine::Vector2& position : endGroup->positions) {
        const float distance = SquaredDistance(position, reference);
        if (distance < nearest) {
            nearest = distance;
            end = position;
        }
    }
    // Maps the random value to an offset on either side of zero: with a spread of 4, a value of
    // 0.25 gives 4 * (1 - 0.5) = 2.
    const float r1 = spread * (1.0f - 2.0f * random::Random::Value());
    const float r2 = spread * (1.0f - 2.0f * random::Random::Value());
    const engine::Vector2 a = startGroup->normal;
    const engine::Vector2 b = endGroup->normal;
    OrbPointsChoice choice;
    choice.start = {start.x, start.y, 0.0f};
    choice.end = {end.x, end.y, 0.0f};
    // (-y, x) is the normal turned by a quarter, so the offset slides the point sideways and not
    // along the normal. Start (10, 5) with normal (0, 1) and r1 = 2 becomes (8, 5).
    choice.points.SpawnPointsStringID.push_back({start.x + r1 * -a.y, start.y + r1 * a.x, 0.0f});
    choice.points.DestinyPointsStringID.push_back({end.x + r2 * -b.y, end.y + r2 * b.x, 0.0f});
    return choice;
}

OrbSpawnerView::OrbSpawnerView() = default;
// Hands only the base part on: a clone starts with an empty queue and without a generator, and
// does not share the source's connections.
OrbSpawnerView::OrbSpawnerView(const OrbSpawnerView& other) : CloneableComponent(other) {}
OrbSpawnerView::~OrbSpawnerView() = default;

void OrbSpawnerView::Inject(ioc::Injector& in) {
    View::Inject(in);
    in(jQueltAnalytics)(jCameraView)(jOrbConfigsStorage)(jTemplates);
}

void OrbSpawnerView::Init() {
    m_orbGenerator = std::make_unique<OrbObjectGenerator>(*jTemplates, *jOrbConfigsStorage);
    // Both pauses end here: a pause whose end is not waited for any more must not hold the later
    // spawns back. The head whose pause it was has entered the scene and leaves the queue.
    if (m_headSpawned && !m_queue.empty()) {
        m_queue.pop_front();
    }
    m_headSpawned = false;
    m_spawnPauseLeft = 0.0f;
    m_relocationPauseLeft = 0.0f;
    m_isDelayingBecauseOfASpawn = false;
    m_isDelayingBecauseOfARelocation = false;
    // Requests still in the queue go on at once with the new generator.
    Pump();
}

// Drops the waiting requests together with their callbacks, which are then not called. The
// generator stays, so later requests can spawn without another Init.
void OrbSpawnerView::OnDisable() {
    m_queue.clear();
    m_headSpawned = false;
    m_spawnPauseLeft = 0.0f;
    m_relocationPauseLeft = 0.0f;
    m_isDelayingBecauseOfASpawn = false;
    m_isDelayingBecauseOfARelocation = false;
}

void OrbSpawnerView::OnDestroy() {
    // The listeners capture this object, so they are disconnected before anything else is torn
    // down.
    m_orbConnections.DisconnectAll();
    m_orbGenerator.reset();
    View::OnDestroy();
}

void OrbSpawnerView::SpawnOrb(std::shared_ptr<OrbData> orbData, bool isVisible,
                              std::function<void(OrbView*)> onOrbSpawned) {
    if (orbData == nullptr) {
        return;
    }
    auto info = std::make_unique<SpawnInfo>();
    info->Data = std::move(orbData);
    info->IsVisible = isVisible;
    info->OnSpawned = std::move(onOrbSpawned);
    // Ids below 1 bypass the queue and both pauses: the orb is spawned, and its callback run,
    // before this call returns.
    if (info->Data->OrbID < 1) {
        Spawn(*info);
        return;
    }
    FD_LOG(LoggingChannel::Orbs,
           kSpawnerTag + std::string("Orb ") + LocalName(*info->Data) + " Schedule Spawn");
    m_queue.push_back(std::move(info));
    Pump();
}

// Spawns at most one orb per call; the loop goes round again only for heads that were removed or
// could not be spawned. With a removed, a failing and two good requests queued, the first good one
// ends up as the spawned head and the second waits behind it.
void OrbSpawnerView::Pump() {
    while (!m_queue.empty() && !m_headSpawned && !m_isDelayingBecauseOfASpawn &&
           !m_isDelayingBecauseOfARelocation) {
        SpawnInfo& head = *m_queue.front();
        if (head.WasRemoved) {
            m_queue.pop_front();
            continue;
        }
        OrbView* view = Spawn(head);
        if (view == nullptr) {
            // Left out (logged): the next one may come at once.
            m_queue.pop_front();
            continue;
        }
        // Lets PushOrb recognise the head by its view while its pause is running.
        head.View = engine::ObjectRef<OrbView>(view);
        m_headSpawned = true;
        m_isDelayingBecauseOfASpawn = true;
        m_spawnPauseLeft =
            random::Random::Range(jOrbConfigsStorage->TimeStart(), jOrbConfigsStorage->TimeEnd());
    }
}

// Both pauses run side by side and a new orb needs both to be over. With 1 second of spawn pause
// and 5 of relocation left, the head leaves the queue after 1 second and the next orb comes after
// 5. Without an engine the elapsed time is 0 and the pauses stand still.
void OrbSpawnerView::Update() {
    const engine::Engine* engine = GetEngine();
    const float deltaTime = engine != nullptr ? engine->Time().deltaTime : 0.0f;
    if (m_isDelayingBecauseOfARelocation) {
        m_relocationPauseLeft -= deltaTime;
        if (m_relocationPauseLeft <= 0.0f) {
            m_isDelayingBecauseOfARelocation = false;
        }
    }
    if (m_headSpawned) {
        m_spawnPauseLeft -= deltaTime;
        if (m_spawnPauseLeft <= 0.0f) {
            m_isDelayingBecauseOfASpawn = false;
            m_headSpawned = false;
            if (!m_queue.empty()) {
                m_queue.pop_front();
            }
        }
    }
    if (!m_queue.empty()) {
        Pump();
    }
}

// Takes an orb back at any stage: its queue entry is removed if there is one, and the view goes to
// the generator in either case. The closing Pump lets the next request use a place that has become
// free.
void OrbSpawnerView::PushOrb(OrbView* orbView) {
    if (orbView == nullptr) {
        return;
    }
    const int localId = orbView->Data() != nullptr ? orbView->Data()->LocalID : 0;
    FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbSpawnerView: PushOrb " + std::to_string(localId));
    for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
        SpawnInfo& info = **it;
        const OrbView* queued = info.View.Get();
        // An entry with a live view is matched by that view; one that has not spawned yet, or
        // whose view has gone, by its local id.
        const bool matches = queued != nullptr ? queued == orbView : info.Data->LocalID == localId;
        if (!matches) {
            continue;
        }
        FD_LOG(LoggingChannel::Orbs, "[OrbsPlaylistPlayer] OrbSpawnerView: Found spawnInfo " +
                                         std::to_string(info.Data->LocalID) +
                                         " in _orbsWaitingToSpawn. Stopping and Removing...");
        const bool wasHead = it == m_queue.begin();
        m_queue.erase(it);
        // Removing the head ends its pause, so the next orb may come at once. For an entry further
        // back m_headSpawned stays set and still holds the queue.
        if (wasHead) {
            m_headSpawned = false;
        }
        m_isDelayingBecauseOfASpawn = false;
        // The erase has invalidated the iterator, so the loop must not go on.
        break;
    }
    if (m_orbGenerator != nullptr) {
        m_orbGenerator->Push(orbView);
    }
    Pump();
}

// Returns null without calling the callback when there is no generator, no view or no points.
// Otherwise the view has its points, data and visibility before the callback sees it.
OrbView* OrbSpawnerView::Spawn(SpawnInfo& info) {
    if (m_orbGenerator == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Orbs, kSpawnerTag + std::string("Orb ") + LocalName(*info.Data) +
                                               " cannot spawn before the spawner is initialised");
        return nullptr;
    }
    OrbView* view = m_orbGenerator->Pop(info.Data->ArtID, GetGameObject());
    if (view == nullptr) {
        FD_LOG_WARNING(LoggingChannel::Orbs,
                       kSpawnerTag + std::string("Orb ") + LocalName(*info.Data) + " is left out");
        return nullptr;
    }
    if (!ConfigOrb(*view, *info.Data)) {
        // An orb without points would hang where it spawned, tappable for good.
        FD_LOG_WARNING(LoggingChannel::Orbs, kSpawnerTag + std::string("Orb ") + LocalName(*info.Data) +
                                                 " has no points and is left out");
        m_orbGenerator->Push(view);
        return nullptr;
    }
    view->Init(info.Data);
    view->Visible(info.IsVisible);
    if (info.OnSpawned) {
        info.OnSpawned(view);
    }
    return view;
}

// World position from which the nearest spawn point is sought. In the batch modes try_emplace
// keeps the value stored for the batch's first orb, so later orbs of that batch refer to the same
// place even if the camera has moved.
engine::Vector3 OrbSpawnerView::ReferencePosition(const OrbData& orbData) {
    engine::Transform* camera = jCameraView != nullptr ? jCameraView->Transform() : nullptr;
    const engine::Vector3 current = camera != nullptr ? camera->Position() : engine::Vector3::Zero();
    switch (jOrbConfigsStorage->SpawnType()) {
        case SpawnType::FromClosestPointPerOrb: return current;
        case SpawnType::FromClosestPointPerBatch: {
            const auto [it, made] = m_cameraPositionPerBatch.try_emplace(orbData.BatchId, current);
            // x and z come from the batch's first orb, the height from the camera now: first (10,
            // 20, 30), then (50, 25, 60), gives (10, 25, 30).
            return {it->second.x, current.y, it->second.z};
        }
        case SpawnType::FromClosestPointPerBatchFromLeft: {
            engine::Transform& own = GetGameObject().GetTransform();
            const engine::Vector3 right =
                (own.TransformPoint(engine::Vector3::Right()) - own.Position()).Normalized();
            // Shifts the camera position against the spawner's own right axis. With the spawner at
            // x = 30 and an edge at -70, that is 100 units to the left.
            const auto [it, made] = m_cameraPositionPerBatch.try_emplace(
                orbData.BatchId, current - right * (own.Position().x - kFarLeftEdge));
            return it->second;
        }
    }
    return current;
}

std::optional<Points> OrbSpawnerView::GetPointsByCameraPosition(const engine::Vector3& worldPosition) const {
    std::vector<const OrbPointGroup*> groups;
    for (const std::shared_ptr<const OrbPointGroup>& group : jOrbConfigsStorage->Groups()) {
        if (group != nullptr && !group->positions.empty()) {
            groups.push_back(group.get());
        }
    }
    // The groups' positions are in the spawner's local space, so the world position is converted
    // before they are compared; its z is dropped.
    const engine::Vector3 local = GetGameObject().GetTransform().InverseTransformPoint(worldPosition);
    std::optional<OrbPointsChoice> choice =
        ChoosePoints(groups, {local.x, local.y}, jOrbConfigsStorage->Spread());
    if (!choice) {
        return std::nullopt;
    }
    return std::move(choice->points);
}

// Attaches the view to the spawner, settles its points and connects its signals. It returns false
// before connecting anything when a start or destination point is missing, so Spawn can put the
// view back.
bool OrbSpawnerView::ConfigOrb(OrbView& view, OrbData& orbData) {
    view.GetGameObject().SetParent(&GetGameObject(), true);
    // Points that came with the data are kept, as with a dummy orb that copies those of its
    // original.
    if (!orbData.Points) {
        const SpawnType type = jOrbConfigsStorage->SpawnType();
        orbData.Points = GetPointsByCameraPosition(ReferencePosition(orbData));
        if (type != SpawnType::FromClosestPointPerOrb) {
            // Keeps the stored position of this orb's batch only, so the map does not grow. An orb
            // of an earlier batch would get a fresh camera position.
            std::erase_if(m_cameraPositionPerBatch,
                          [&orbData](const auto& entry) { return entry.first != orbData.BatchId; });
        }
    }
    if (!orbData.Points || orbData.Points->SpawnPointsStringID.empty() ||
        orbData.Points->DestinyPointsStringID.empty()) {
        return false;
    }
    ProcessOrbPointsID(view, orbData);
    m_orbConnections +=
        view.SignalOnReachFinalPosition.AddListener([this](OrbView* orb) { OnReachFinalPosition(orb); });
    m_orbConnections += view.SignalOnSpawn.AddListener([this](int orbId) { OnSpawnOnNewPosition(orbId); });
    return true;
}

// Converts the points from the spawner's space to world space. The view's lists are emptied first
// so that earlier points do not mix with the new ones. The data must have its points, which
// ConfigOrb checks.
void OrbSpawnerView::ProcessOrbPointsID(OrbView& view, const OrbData& orbData) const {
    const engine::Transform& own = GetGameObject().GetTransform();
    view.SpawnPoints.clear();
    view.DestinyPoints.clear();
    for (const engine::Vector3& point : orbData.Points->SpawnPointsStringID) {
        view.SpawnPoints.push_back(own.TransformPoint(point));
    }
    for (const engine::Vector3& point : orbData.Points->DestinyPointsStringID) {
        view.DestinyPoints.push_back(own.TransformPoint(point));
    }
}

void OrbSpawnerView::OnReachFinalPosition(OrbView* orb) {
    if (orb == nullptr) {
        return;
    }
    // An orb waiting for its claim is not sent back to a spawn point; new spawns are held for a
    // few seconds instead. Other orbs start again at once.
    if (orb->IsWaitingClaim) {
        m_isDelayingBecauseOfARelocation = true;
        m_relocationPauseLeft = static_cast<float>(random::Random::Range(4, 6));
    } else {
        orb->RespawnToNewPoint();
    }
    jQueltAnalytics->OrbReachFinalPosition(orb->Data() != nullptr ? orb->Data()->OrbID : 0);
}

void OrbSpawnerView::OnSpawnOnNewPosition(int orbId) {
    jQueltAnalytics->OrbSpawn(orbId);
}

// Queues ten orbs that go through the available looks in turn: with three configs, i = 4 takes the
// one at index 1. Their ids from 1000 to 1009 send them through the queue, so they appear one by
// one.
void OrbSpawnerView::SpawnSomeOrbs() {
    const auto& configs = jOrbConfigsStorage->Configs();
    if (configs.empty()) {
        return;
    }
    for (int i = 0; i < 10; ++i) {
        auto orb = std::make_shared<OrbData>();
        orb->OrbID = 1000 + i;
        orb->LocalID = orb->OrbID;
        orb->ArtID = configs[static_cast<std::size_t>(i) % configs.size()]->ArtId;
        orb->Speed = jOrbConfigsStorage->Speed();
        SpawnOrb(std::move(orb), true, {});
    }
}

}  // namespace fd
