#pragma once

// Doubles of the models and services the dwelling, decoration and castle views read: the kinds'
// models with every state their taps test, a panel-opening gate and a highlight controller the
// test steers, a UI manager that shows the panels the test names, the city's population limit and
// a popup manager that records what it shows. Header-only; free of the test framework.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/city/map/ICityPopulation.h"
#include "contracts/city/mapobjects/ICastleBuilding.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/mapobjects/IPopulationProvider.h"
#include "contracts/city/mapobjects/ITimedRewards.h"
#include "contracts/city/merge/IBaseConsumer.h"
#include "contracts/city/merge/IFulfillable.h"
#include "contracts/city/merge/IMergeConsumer.h"
#include "contracts/ui/framework/IUIManager.h"
#include "contracts/ui/panels/IPanelOpeningGate.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/map/IHighlightController.h"
#include "support/MapObjectStubs.h"
#include "vocabulary/Price.h"
#include "vocabulary/Vector2F.h"

namespace fd::test {

// A building with the state a kind's view reads; built and confirmed unless the test says
// otherwise.
class KindModelState : public StubMapBuilding {
public:
    using StubMapBuilding::Dimensions;
    using StubMapBuilding::HasUnclaimedRewards;
    using StubMapBuilding::IsConstructFinished;
    using StubMapBuilding::IsLocked;
    using StubMapBuilding::IsMovable;
    using StubMapBuilding::IsVerificated;
    using StubMapBuilding::Level;
    using StubMapBuilding::ManualUnblockMove;
    using StubMapBuilding::MapID;
    using StubMapBuilding::ObjectTypeID;
    using StubMapBuilding::SectorId;

    Id_IMapObject MapID() const override { return mapId; }
    Id_IMapObjectType ObjectTypeID() const override { return Id_IMapObjectType(typeId); }
    MapObjectId Id() override { return MapObjectId::Make(typeId, 0, level); }
    int Level() const override { return level; }
    void Level(int value) override { level = value; }
    Vector2F Dimensions() const override { return {1.0f, 1.0f}; }
    fd::Id<IBusinessSector> SectorId() const override { return fd::Id<IBusinessSector>(1); }
    bool IsMovable() const override { return movable; }
    bool ManualUnblockMove() const override { return manualUnblock; }
    bool IsConstructed() const override { return true; }
    bool IsFunctional() const override { return functional; }
    bool IsLocked() const override { return locked; }
    bool IsVerificated() const override { return verified; }
    bool IsConstructFinished() const override { return constructFinished; }
    bool IsTimerFinished() const override { return timerFinished; }
    bool HasUnclaimedRewards() const override { return unclaimedRewards; }

    Id_IMapObject mapId{11};
    int typeId = 3;
    int level = 1;
    bool movable = true;
    bool manualUnblock = true;
    bool functional = true;
    bool locked = false;
    bool verified = true;
    bool constructFinished = true;
    bool timerFinished = false;
    bool unclaimedRewards = false;
};

// The timer of a consumer of drops: its states, and what was asked of it.
template <typename Consumer>
class RecordingConsumer : public virtual Consumer {
public:
    void Unlock() override { ++unlocks; }
    std::optional<Price> StartTimerPrice() const override { return m_price; }
    signals::Signal<>* OnTimerStarted() override { return nullptr; }
    signals::Signal<>* OnTimerEnded() override { return nullptr; }
    signals::Signal<>* OnUnlocked() override { return nullptr; }
    bool ReadyToPickUp() const override { return readyToPickUp; }
    bool IsConstructionInProgress() const override { return inProgress; }
    void StartTimer() override { ++timersStarted; }
    bool IsNeedAndCanDecreaseWorkers() override { return true; }
    bool IsNeedWorkers() const override { return false; }
    // Runs the callback at once, as a skip that costs nothing does.
    void SkipTimer(std::function<void()> onSkipped) override {
        ++skips;
        skippedWithCallback.push_back(static_cast<bool>(onSkipped));
        if (onSkipped) {
            onSkipped();
        }
    }

    bool readyToPickUp = false;
    bool inProgress = false;
    int unlocks = 0;
    int timersStarted = 0;
    int skips = 0;
    std::vector<bool> skippedWithCallback;

private:
    std::optional<Price> m_price;
};

// Timed rewards that count the timer's initialisations and answer the rest with nothing.
class FakeTimedRewards : public ITimedRewards {
public:
    void InitTimerForReward() override { ++rewardTimers; }
    bool HasTimedReward() override { return false; }
    bool AutoCollectRewards() override { return false; }
    std::shared_ptr<ITimer> RewardTimer() const override { return nullptr; }
    void OnRewardTimerFinished() override {}
    signals::Signal<>& RewardIconClicked() override { return rewardIconClicked; }
    signals::Signal<>& TimerIsReady() override { return timerIsReady; }

    int rewardTimers = 0;
    signals::Signal<> rewardIconClicked;
    signals::Signal<> timerIsReady;
};

// A dwelling house reached by merging, with timed rewards.
class FakeDwelling final : public KindModelState,
                           public IDwellingHouseMapObject,
                           public RecordingConsumer<IMergeConsumer>,
                           public IFulfillable,
                           public FakeTimedRewards {
public:
    void TryClaimReward() override { ++claims; }
    void UpdateUiPiece() override { ++uiPieces; }
    bool IsWaitingForPickUpAnimationEnd() const override { return waitingForPickUp; }
    bool IsFulfilled() const override { return fulfilled; }

    bool waitingForPickUp = false;
    bool fulfilled = false;
    int claims = 0;
    int uiPieces = 0;
};

// A decoration that opens through a timer.
class FakeDecoration final : public KindModelState,
                             public IDecorationMapObject,
                             public RecordingConsumer<IBaseConsumer> {
public:
    FakeDecoration() { typeId = 20; }
    int Direction() const override { return direction; }
    int PreviewDirection() const override { return direction; }
    void UpdateUiPiece() override { ++uiPieces; }
    void Rotate() override {}
    void SyncRotation() override {}
    void Remove(std::function<void()> /*onSuccess*/) override {}
    void InitRewardsAfterMerge() override {}
    void ShowRewards() override {}

    int direction = 0;
    int uiPieces = 0;
};

// The castle: repaired or not, its repair timer, its reward timer.
class FakeCastle final : public KindModelState,
                         public ICastleBuilding,
                         public RecordingConsumer<IBaseConsumer>,
                         public FakeTimedRewards {
public:
    FakeCastle() { typeId = 16; }
    bool IsRepaired() const override { return repaired; }

    bool repaired = true;
};

// The level data of a dwelling: its population.
class PopulationLevel final : public StubMapBuilding, public IPopulationProvider {
public:
    explicit PopulationLevel(int maxPopulation) : population(maxPopulation) {}
    int MaxPopulation() const override { return population; }
    int CustomPopulation() const override { return 0; }
    int population;
};

// Says yes to a population up to `room` and records what it was asked.
class FakeCityPopulation final : public ICityPopulation {
public:
    int CurrentDistinctionLimit() const override { return 0; }
    int GetPopulationCapacity() const override { return 0; }
    int GetTotalCityPopulation() const override { return 0; }
    bool CanBeBuilding(int population) override {
        asked.push_back(population);
        return population <= room;
    }
    bool HasPopulation(int) const override { return true; }
    int room = 0;
    std::vector<int> asked;
};

// Lets panels open while `open` holds, and counts the questions.
class FakePanelGate final : public IPanelOpeningGate {
public:
    bool CanOpenPanel() const override {
        ++asked;
        return open;
    }
    bool open = true;
    mutable int asked = 0;
};

class CountingHighlightController final : public IHighlightController {
public:
    void ChangeHighlightForProduct(MapObjectView&, bool) override {}
    void ChangeHighlightForQuest(MapObjectView&, bool) override {}
    void RemoveLastHighlight() override { ++removed; }
    int removed = 0;
};

// Shows the panels whose keys the test puts in `visible`; `active` gives the active view of a
// key (a view of the test's, or any marker the caller does not dereference).
class PanelsUiManager final : public IUIManager {
public:
    const std::vector<ActiveEntry>& ActiveUi() const override { return m_entries; }
    ui::RectTransform* OverlayCanvasTransform() const override { return nullptr; }
    UIView* GetView(std::type_index) override { return nullptr; }
    void CloseView(std::type_index) override {}
    UIView* GetActiveView(std::type_index type) const override {
        for (const ActiveEntry& entry : active) {
            if (entry.first == type) {
                return entry.second;
            }
        }
        return nullptr;
    }
    const UIView* GetActiveOrPrefabView(std::type_index type) override { return GetActiveView(type); }
    int GetPriority(std::type_index) override { return 0; }
    void HideAll(bool) override {}
    bool IsNotDefaultViewVisible() const override { return notDefaultVisible; }
    bool IsFullScreenViewVisible() const override { return false; }
    bool IsViewVisible(std::type_index type) const override { return visible.contains(type); }
    bool IsAnyActiveView(const std::function<bool(const UIView&)>& match) const override {
        for (const ActiveEntry& entry : active) {
            if (entry.second != nullptr && match(*entry.second)) {
                return true;
            }
        }
        return false;
    }
    void LoadView(std::type_index) override {}
    void SetViewLastSibling(std::type_index) override {}
    void HideLastActivePanel() override {}
    void ResetBackground() override {}

    std::set<std::type_index> visible;
    std::vector<ActiveEntry> active;
    bool notDefaultVisible = false;

private:
    std::vector<ActiveEntry> m_entries;
};

// Records the kinds of the popups it is asked to show; `shown` kinds count as active.
class ShowingPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view kind) const override {
        for (const std::string& each : shown) {
            if (each == kind) {
                return true;
            }
        }
        return false;
    }
    bool HasNoActivePopup() const override { return shown.empty(); }
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback) override {
        shown.emplace_back(settings->PopupKind());
    }
    std::vector<std::string> shown;
};

}  // namespace fd::test
