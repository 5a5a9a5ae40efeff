/*
 * Runs the player's wallet in a context whose services are fakes, and turns what the wallet sends
 * out into values a test can compare. WalletContext owns the fakes and binds them in MapBindings;
 * calls made to them land in their public vectors, while their public flags and sets decide what
 * they answer. SignalLog subscribes through the same injection binder and writes the signals as
 * text, and WalletLog does the same for captured log entries. The context has to be started before
 * a SignalLog is made, since the log takes its signals from the binder.
 */
#pragma once

#include <any>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "contracts/city/map/IWorkersService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/tutorial/IHardTutorial.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/views/map/IWorldSpaceCanvas.h"
#include "core/logging/Debug.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "player/IPlayerResources.h"
#include "player/PlayerBindings.h"
#include "support/MapModelFakes.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"

namespace fd::test {

// Takes popup requests without ever opening one: after a Show it still reports that no popup is
// active, so a second request is recorded just like the first.
class WalletPopupManager final : public IPopupManager {
public:
    bool IsPopupActive(std::string_view) const override { return false; }
    bool HasNoActivePopup() const override { return true; }
    // The callback is stored, not called, so a popup stays unanswered until the test calls it.
    // Both vectors grow together, which keeps results[i] the answer to shown[i].
    void Show(std::shared_ptr<PopupSettings> settings, ResultCallback onResult) override {
        shown.push_back(std::move(settings));
        results.push_back(std::move(onResult));
    }
    std::vector<std::shared_ptr<PopupSettings>> shown;
    std::vector<ResultCallback> results;
};

class RecordingAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    // Increases are not summed: two gains of 5 in the same currency leave two entries of 5, so a
    // test sees how often the wallet reported as well as how much.
    void OnPlayerCurrenciesIncrease(CurencyType type, int amount, AwardSourcePlace place) override {
        increases.push_back({type, amount, place});
    }
    struct Increase {
        CurencyType type;
        int amount;
        AwardSourcePlace place;
    };
    std::vector<Increase> increases;
};

// One object answers for both tutorial interfaces. The defaults describe a player who has finished
// the hard tutorial and has no hint running.
class FakeTutorials final : public IHardTutorial, public IHintTutorial {
public:
    bool IsTutorialCompleted() const override { return completed; }
    bool IsHintTutorialActive() const override { return hintActive; }
    bool completed = true;
    bool hintActive = false;
};

class FakeWorkers final : public IWorkersService {
public:
    // Keeps two cases apart: with offers unset the caller gets null, with an empty list set it
    // gets a pointer to that empty list. The pointer leads into the member, so resetting offers
    // leaves an earlier result dangling.
    const std::vector<std::shared_ptr<WorkerLotData>>* Offers() const override {
        return offers ? &*offers : nullptr;
    }
    bool IsTimerNeedWorker(int) const override { return false; }
    std::optional<std::vector<std::shared_ptr<WorkerLotData>>> offers;
};

class FakeCanvas final : public IWorldSpaceCanvas {
public:
    using IWorldSpaceCanvas::ShowHint;
    // The view is copied into a string because the record outlives the call, and the caller's text
    // may not.
    void ShowHint(Vector3F position, std::string_view text, TypeHintText type) override {
        hints.push_back({position, std::string(text), type});
    }
    engine::GameObject* BuildingAttentionsParent() const override { return nullptr; }
    engine::GameObject* CitizensGiftsAttentionsParent() const override { return nullptr; }
    std::string AttentionTemplateReference() const override { return {}; }
    LongTapProgressView* PopLongTapProgress() override { return nullptr; }
    void PushLongTapProgress(LongTapProgressView* /*view*/) override {}
    struct Hint {
        Vector3F position;
        std::string text;
        TypeHintText type;
    };
    std::vector<Hint> hints;
};

// Tells the products of swapped-out buildings by the ids the test lists.
class SwapBuildings final : public FakeBuildingService {
public:
    // With the default empty set no product counts as withdrawn.
    bool IsRemovedSwapBuildingProduct(int productId) const override { return withdrawn.contains(productId); }
    std::set<int> withdrawn;
};

// The wallet as the player group binds it, with the services it uses as recording fakes and the
// frames driven by hand.
class WalletContext final : public ioc::Context {
public:
    WalletPopupManager popups;
    RecordingAnalytics analytics;
    FakeEnergyService energy;
    FakeTutorials tutorials;
    FakeWorkers workers;
    FakeCanvas canvas;
    SwapBuildings buildings;
    localization::TranslationTable texts;  // no language loaded: the texts read empty
    engine::ManualFrameHooks frames;
    // The profile the wallet hands experience to (the real one needs the server and the clock).
    FakePlayerProfile profile;

protected:
    void MapBindings() override {
        ioc::InjectionBinder& binder = GetInjectionBinder();
        binder.Bind<IDebug>().To<Debug>().ToSingleton();
        binder.Bind<IPopupManager>().ToValue(popups);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<IEnergyService>().ToValue(energy);
        // The same fake is bound twice, once for each interface it implements, and the cast picks
        // the base meant.
        binder.Bind<IHardTutorial>().ToValue(static_cast<IHardTutorial&>(tutorials));
        binder.Bind<IHintTutorial>().ToValue(static_cast<IHintTutorial&>(tutorials));
        binder.Bind<IWorkersService>().ToValue(workers);
        binder.Bind<IWorldSpaceCanvas>().ToValue(canvas);
        binder.Bind<IBuildingService>().ToValue(static_cast<IBuildingService&>(buildings));
        binder.Bind<localization::TranslationTable>().ToValue(texts);
        binder.Bind<engine::IFrameHooks>().ToValue(static_cast<engine::IFrameHooks&>(frames));
        GetCommandBinder().BindSignal<ShowWindowSignal>();
        PlayerProfileBinds(*this);
        // Bound after PlayerProfileBinds has run, which makes the fake the last binding given for
        // this interface; keep it below that call.
        binder.Bind<IPlayerProfile>().ToValue(static_cast<IPlayerProfile&>(profile));
    }
};

// Every signal of the wallet as one line each, in the order heard.
class SignalLog {
public:
    // Signals sent before construction are missing from the log. The listeners capture this, so
    // the object must stay at one address while they are connected.
    explicit SignalLog(ioc::InjectionBinder& binder) {
        Listen<SignalOnSoftCurrencyStateChanged>(binder, "SoftState");
        Listen<SignalOnHardCurrencyStateChanged>(binder, "HardState");
        Listen<SignalOnHardCurrencyConsumed>(binder, "HardConsumed");
        Listen<SignalOnGoldCurrencyStateChanged>(binder, "GoldState");
        Listen<SignalOnBricksCurrencyStateChanged>(binder, "BricksState");
        Listen<SignalOnEnergyCurrencyStateChanged>(binder, "EnergyState");
        Listen<SignalOnMaxWorkersCurrencyStateChanged>(binder, "MaxWorkers");
        Listen<SignalOnAvailableWorkersCurrencyStateChanged>(binder, "AvailableWorkers");
        Listen<SignalOnQueltGemsStateChanged>(binder, "Gems");
        // Has its own listener because two values arrive: a change of -5 reads "Currency(-5,"
        // followed by the name of the price type and a closing bracket.
        m_connections.push_back(
            binder.Get<SignalOnCurrencyStateChanged>().AddListener([this](int change, PriceType type) {
                lines.push_back("Currency(" + std::to_string(change) + "," + PriceTypeName(type) + ")");
            }));
        m_connections.push_back(binder.Get<SignalOnProductsStateChanged>().AddListener(
            [this](const std::vector<std::pair<int, int>>& products) {
                // Pairs keep the order in which they were sent: {101, 5} and {102, 2} give
                // "Products([101:5][102:2])", and an empty list gives "Products()".
                std::string text;
                for (const auto& [id, amount] : products) {
                    text += "[" + std::to_string(id) + ":" + std::to_string(amount) + "]";
                }
                lines.push_back("Products(" + text + ")");
            }));
        ListenPlain<SignalWarehouseProductsAmountChanged>(binder, "Warehouse");
        ListenPlain<SignalUpdateLockedSectorHighlight>(binder, "LockedHighlight");
        ListenPlain<SignalHighlightDebrisNeededForLockedSector>(binder, "Debris");
        ListenPlain<SignalSoftCurrencyUpdate>(binder, "SoftUpdate");
        ListenPlain<SignalHardCurrencyUpdate>(binder, "HardUpdate");
        ListenPlain<SignalGoldCurrencyUpdate>(binder, "GoldUpdate");
        ListenPlain<SignalBrickCurrencyUpdate>(binder, "BrickUpdate");
        ListenPlain<SignalEnergyCurrencyUpdate>(binder, "EnergyUpdate");
        ListenPlain<SignalWorksUpdate>(binder, "WorksUpdate");
    }

    std::vector<std::string> lines;

private:
    // For signals that carry one int: a value of 50 under the name "SoftState" is logged as
    // "SoftState(50)".
    template <typename S>
    void Listen(ioc::InjectionBinder& binder, std::string name) {
        // The name is captured by value, as the parameter is gone by the time a signal arrives.
        m_connections.push_back(binder.Get<S>().AddListener(
            [this, name](int value) { lines.push_back(name + "(" + std::to_string(value) + ")"); }));
    }
    // For signals without a payload; the line is the bare name, with no brackets.
    template <typename S>
    void ListenPlain(ioc::InjectionBinder& binder, std::string name) {
        m_connections.push_back(binder.Get<S>().AddListener([this, name]() { lines.push_back(name); }));
    }
    // Holds the connections for as long as the log lives; dropping one would end its listener.
    std::vector<signals::ScopedConnection> m_connections;
};

// The wallet's log lines without their channel tag: "E:" for errors, "I:" for the rest.
inline std::vector<std::string> WalletLog(const engine::ScopedLogCapture& capture) {
    static constexpr std::string_view kTag = "<color=#000000><b>[Debug]</b></color> ";
    std::vector<std::string> lines;
    for (const engine::LogEntry& entry : capture.Entries()) {
        std::string_view message = entry.message;
        // A message shorter than the tag is no problem, since substr stops at the end of the text
        // and the comparison then fails. Messages without the tag are kept whole, not skipped.
        if (message.substr(0, kTag.size()) == kTag) {
            message.remove_prefix(kTag.size());
        }
        lines.push_back((entry.type == engine::LogType::Error ? "E:" : "I:") + std::string(message));
    }
    return lines;
}

}  // namespace fd::test
