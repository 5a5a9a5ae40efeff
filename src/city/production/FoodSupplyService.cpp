/*
 * Mirrors the server's food supply state and turns player actions into requests. Requests for the
 * bar, and feeding, answer through OnFoodSupplyCityInfo, which stores the record, starts the buff
 * timer if the buff is still on, recomputes the bar amount and raises the change signals; cooking
 * and slot unlocking answer with new recipe and slot data instead. The timer leads back into the
 * same path: its ticks recompute the amount and its end asks the server again. Server answers and
 * timer calls check a token taken when they were set up, so Dispose silences them.
 */
#include "city/production/FoodSupplyService.h"

#include <string>
#include <utility>

#include "contracts/analytics/IQueltAnalytics.h"
#include "contracts/city/mapobjects/IMapObject.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/tutorial/configurable/IHintTutorial.h"
#include "core/clock/ITimer.h"
#include "core/clock/ITimerManager.h"
#include "core/logging/Logging.h"
#include "data/config/GameConfigRecords.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"

namespace fd {

namespace {

// False for a token that was turned false and for one that has been replaced or destroyed with its
// service.
bool IsLive(const std::weak_ptr<bool>& alive) {
    const std::shared_ptr<bool> live = alive.lock();
    return live && *live;
}

}  // namespace

FoodSupplyService::FoodSupplyService() : m_alive(std::make_shared<bool>(true)) {}

FoodSupplyService::~FoodSupplyService() {
    // A timer still running calls nothing of a service that is gone (its calls check the token);
    // the clock may already be gone too, so the timer is not touched here.
    *m_alive = false;
}

void FoodSupplyService::Inject(ioc::Injector& in) {
    in(jServerCommunicator)(jPlayerResources)(jPlayerExperience)(jGameConfig)(jTimerManager)(jQueltAnalytics)(jHintTutorial);
}

// Replaces a token that Dispose turned false and otherwise hands out the current one. Callbacks
// from before the Dispose hold the old token, so a new one lets later requests work without
// bringing those back.
std::weak_ptr<bool> FoodSupplyService::AliveToken() {
    if (!*m_alive) {
        m_alive = std::make_shared<bool>(true);
    }
    return m_alive;
}

void FoodSupplyService::Init() {
    // Called for its side effect: after a Dispose the token is false, and this puts a live one in
    // its place.
    AliveToken();
    // The listener holds a bare `this` and checks no token, so the connection is kept for Dispose
    // to cut.
    m_levelChanged = jPlayerExperience->LevelChanged().AddListener(
        [this](int /*level*/) { UpdateActualFoodSupplyData(); });
    UpdateActualFoodSupplyData();
}

void FoodSupplyService::Dispose() {
    m_levelChanged.Disconnect();
    CancelStatusEffectTimer();
    // Answers still on their way belong to the disposed game; the stored records stay.
    *m_alive = false;
}

bool FoodSupplyService::IsAvailable() const {
    return jPlayerExperience->CurrentLevel() >= jGameConfig->FoodSupplyConfig().UnlockLevel;
}

bool FoodSupplyService::IsTutorialMode() const {
    return !jHintTutorial->IsHintCompleted(HintType::CookFoodSupplyHint);
}

// False until the first city info arrives. A bar at 30 of 120 is not filled, one at 120 or above
// is; with a capacity of 0 and 0 calories the comparison holds too, so that bar counts as filled.
bool FoodSupplyService::IsFilled() const {
    if (!m_foodSupplyInfo) {
        return false;
    }
    const StatusBarData& bar = m_foodSupplyInfo->statusBarData;
    return bar.caloriesValue >= bar.maxCalories;
}

// Like the getters below, gives 0 when no city info is stored; IsDataLoaded tells that apart from
// a real 0.
int FoodSupplyService::CurrentCalories() const {
    return m_foodSupplyInfo ? m_foodSupplyInfo->statusBarData.caloriesValue : 0;
}

int FoodSupplyService::MaxAvailableCalories() const {
    return m_foodSupplyInfo ? m_foodSupplyInfo->statusBarData.maxCalories : 0;
}

std::int64_t FoodSupplyService::StatusEffectEndTimeStamp() const {
    return m_foodSupplyInfo ? m_foodSupplyInfo->statusBarData.statusEffectEndTimeStamp : 0;
}

int FoodSupplyService::StatusEffectTotalTime() const {
    return m_foodSupplyInfo ? m_foodSupplyInfo->statusBarData.statusEffectDuration : 0;
}

float FoodSupplyService::CoinsPerCalorie() const {
    return m_foodSupplyInfo ? m_foodSupplyInfo->statusBarData.coinsPerCalorie : 0.0f;
}

// Sends two independent requests under one token. Which recipes are asked for is decided at the
// time of the call, so finishing the cooking hint takes effect with the next update, not with
// answers already on their way.
void FoodSupplyService::UpdateActualFoodSupplyData() {
    if (!IsAvailable()) {
        return;
    }
    const std::weak_ptr<bool> alive = AliveToken();
    if (IsTutorialMode()) {
        jServerCommunicator->GetTutorialFoodSupplyData([this, alive](FoodSupplyData data) {
            if (!IsLive(alive)) {
                return;
            }
            m_foodSupplyData = std::move(data);
            UpdateFoodSupplyAmount();
        });
    } else {
        jServerCommunicator->GetFoodSupplyData([this, alive](FoodSupplyData data) {
            if (IsLive(alive)) {
                m_foodSupplyData = std::move(data);
            }
        });
    }
    jServerCommunicator->GetFoodSupplyCityInfo([this, alive](FoodSupplyCityInfo info) {
        if (IsLive(alive)) {
            OnFoodSupplyCityInfo(std::move(info));
        }
    });
}

void FoodSupplyService::OnFoodSupplyCityInfo(FoodSupplyCityInfo info) {
    // Stored before anything else, because IsFilled, the timer start, the amount and the log below
    // all read the member and not the argument.
    m_foodSupplyInfo = std::move(info);
    const StatusBarData& bar = m_foodSupplyInfo->statusBarData;
    // A buff that ends exactly now counts as over and starts no timer.
    if (jTimerManager->CurrentTime() < bar.statusEffectEndTimeStamp) {
        if (IsFilled() && bar.statusEffectDuration <= 0) {
            FD_LOG_ERROR(LoggingChannel::Mechanics,
                         "[FoodSupply] The buff ending at " + std::to_string(bar.statusEffectEndTimeStamp) +
                             " has the duration " + std::to_string(bar.statusEffectDuration) +
                             "s: the bar shows it as run out.");
        }
        // Raises StatusEffectActivated before the amount is recomputed, so its listeners still
        // read the previous ProgressBarAmount. FoodSupplyCityInfoChanged comes last, when the
        // record and the amount agree.
        RunStatusEffectTimer();
    }
    UpdateFoodSupplyAmount();
    WriteLog();
    m_cityInfoChanged.Dispatch();
}

// Needs a stored city info, since the end time is read from it. It runs for each record whose buff
// is still on, so StatusEffectActivated(true) can be raised repeatedly for one buff, with the
// timer replaced each time.
void FoodSupplyService::RunStatusEffectTimer() {
    CancelStatusEffectTimer();
    const std::weak_ptr<bool> alive = AliveToken();
    m_statusEffectEndTimer = jTimerManager->StartServerTimerWithEndTime(
        StatusEffectEndTimeStamp(),
        [this, alive] {
            if (IsLive(alive)) {
                OnStatusEffectEnded();
            }
        },
        [this, alive](float /*secondsPassed*/) {
            if (IsLive(alive)) {
                UpdateFoodSupplyAmount();
            }
        });
    m_statusEffectActivated.Dispatch(true);
}

void FoodSupplyService::OnStatusEffectEnded() {
    // Dropped first, so listeners and the update below see no running timer. The stored record and
    // the bar amount stay as they were until the server's answer comes.
    m_statusEffectEndTimer = nullptr;
    m_statusEffectActivated.Dispatch(false);
    UpdateActualFoodSupplyData();
}

void FoodSupplyService::CancelStatusEffectTimer() {
    // Cancelled without completion: a replaced or dropped timer does not end the buff.
    const std::shared_ptr<ITimer> timer = std::exchange(m_statusEffectEndTimer, nullptr);
    if (timer != nullptr && !timer->IsFinished()) {
        timer->CancelTimer(false);
    }
}

void FoodSupplyService::UpdateFoodSupplyAmount() {
    if (!m_foodSupplyInfo) {
        return;
    }
    const StatusBarData& bar = m_foodSupplyInfo->statusBarData;
    float amount = 0.0f;
    if (IsFilled()) {
        // The share of the buff's time left. A buff without a duration, or one already over, shows
        // an empty bar rather than a fraction below 0 or a division by 0.
        if (bar.statusEffectDuration > 0) {
            // The subtraction is done before the cast: a float holds whole numbers exactly only up
            // to 16,777,216, too few for large time stamps but enough for usual differences
            // between them.
            const float left =
                static_cast<float>(bar.statusEffectEndTimeStamp - jTimerManager->CurrentTime());
            // With 900 seconds left of a 3600 second buff the bar shows 0.25.
            amount = left > 0.0f ? left / static_cast<float>(bar.statusEffectDuration) : 0.0f;
        }
    } else if (bar.maxCalories != 0) {
        // Reached only below capacity: 30 of 120 calories also give 0.25. The cast keeps the
        // integer division from cutting that to 0.
        amount = static_cast<float>(bar.caloriesValue) / static_cast<float>(bar.maxCalories);
    }
    m_progressBarAmount = amount;
    m_amountChanged.Dispatch(amount);
}

// Adds the cooked product right after sending the request, but takes the ingredients only when the
// answer arrives. An unknown recipe ends with a log entry, and onComplete is not called.
void FoodSupplyService::CookFoodSupplyProduct(int /*buildingId*/, int foodSupplyRecipeId,
                                              std::function<void()> onComplete) {
    const FoodSupplyProductRecipe* found =
        m_foodSupplyData ? m_foodSupplyData->FindProduct(foodSupplyRecipeId) : nullptr;
    if (found == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Mechanics,
            "[FoodSupply] No recipe " + std::to_string(foodSupplyRecipeId) + " to cook: nothing is sent.");
        return;
    }
    // The answer replaces the data the recipe lives in: keep a copy.
    FoodSupplyProductRecipe recipe = *found;
    const std::weak_ptr<bool> alive = AliveToken();
    auto onAnswer = [this, alive, recipe, onComplete = std::move(onComplete)](FoodSupplyData data) {
        if (!IsLive(alive)) {
            return;
        }
        jQueltAnalytics->FoodSupplyCook(std::to_string(recipe.RecipeId), std::to_string(recipe.Id));
        // Raised before the new data is stored and the ingredients are removed, so listeners still
        // see the old recipes; onComplete runs after both.
        m_productCooked.Dispatch(recipe.RecipeId);
        m_foodSupplyData = std::move(data);
        jPlayerResources->RemoveProducts(recipe.Products);
        if (onComplete) {
            onComplete();
        }
    };
    if (IsTutorialMode()) {
        jServerCommunicator->CookTutorialFoodSupplyProducts(recipe.RecipeId, std::move(onAnswer));
    } else {
        jServerCommunicator->CookFoodSupplyProducts(recipe.RecipeId, std::move(onAnswer));
    }
    // RecipeId names the recipe to the server, while Id is the product that goes into the
    // warehouse.
    jPlayerResources->AddProduct(Id<Product>(recipe.Id), 1, true);
}

void FoodSupplyService::FeedCitizens(const IMapObject& building, const SlotMeals& productsInSlots,
                                     std::function<void()> onSuccess) {
    // Both counts are for the analytics sent with the answer. This one must be read before the
    // loop below takes products out.
    const int warehouseProducts = static_cast<int>(jPlayerResources->PlayerProducts().size());
    const int fedSlots = static_cast<int>(productsInSlots.size());
    // Copied out as a number, so the answer doesn't depend on `building` still existing.
    const int buildingId = building.MapID().Value();
    // Takes one product per slot before the request is sent. A product that maps to a currency is
    // also reported as a spend of 1 of it; Unknown means there is nothing to report.
    for (const auto& [slotId, productId] : productsInSlots) {
        jPlayerResources->RemoveProduct(Id<Product>(productId), 1);
        const CurencyType currency = jPlayerResources->GetCurrencyTypeByProductID(productId);
        if (currency != CurencyType::Unknown) {
            jQueltAnalytics->OnPlayerCurrenciesDecrease(
                currency, 1, CurrenciesSpendingPlace::FoodSupplyFeedCitizens, std::to_string(buildingId));
        }
    }
    const std::weak_ptr<bool> alive = AliveToken();
    jServerCommunicator->FoodSupplyFeedingProducts(
        buildingId, productsInSlots,
        [this, alive, warehouseProducts, fedSlots,
         onSuccess = std::move(onSuccess)](FoodSupplyCityInfo info) {
            if (!IsLive(alive)) {
                return;
            }
            // Has to come first: IsFilled and the amount reported at the end both read what this
            // call stores.
            OnFoodSupplyCityInfo(std::move(info));
            // Tests the new state and not a change, so feeding a bar that was already full raises
            // the signal again.
            if (IsFilled()) {
                m_barFilled.Dispatch();
            }
            if (onSuccess) {
                onSuccess();
            }
            jQueltAnalytics->FoodSupplyFeed(warehouseProducts, fedSlots, m_progressBarAmount);
        });
}

void FoodSupplyService::UnlockFoodSupplySlot(int buildingId, int slotId, std::function<void()> onComplete) {
    const std::weak_ptr<bool> alive = AliveToken();
    jServerCommunicator->UnlockFoodSupplySlot(
        buildingId, slotId, [this, alive, slotId, onComplete = std::move(onComplete)](FoodSupplyData data) {
            if (!IsLive(alive)) {
                return;
            }
            jQueltAnalytics->UnlockSlotEvent("FoodSupply", slotId, "main");
            // The price is looked up in the answer, so the data is stored before FindSlot. The
            // slot pointer leads into that data and must not be kept past its next replacement.
            m_foodSupplyData = std::move(data);
            if (const FoodSupplyFeedingSlot* slot = m_foodSupplyData->FindSlot(slotId)) {
                jPlayerResources->RemoveHardCurrency(slot->UnlockPrice.HardPrice);
            } else {
                FD_LOG_ERROR(LoggingChannel::Mechanics, "[FoodSupply] The unlock answer lists no slot " +
                                                            std::to_string(slotId) + ": nothing is charged.");
            }
            // Runs also when the slot was not listed and nothing was charged.
            if (onComplete) {
                onComplete();
            }
        });
}

const FoodSupplyProduct* FoodSupplyService::GetProduct(int productId) const {
    return jGameConfig->FoodSupplyConfig().GetProduct(productId);
}

// Maps the percent at which a reward opens to that reward, in rising order of percent. With two
// entries at 50, emplace refuses the second and the first stays.
std::map<int, Reward> FoodSupplyService::GetAdditionalRewards() const {
    std::map<int, Reward> rewards;
    if (!m_foodSupplyInfo) {
        return rewards;
    }
    for (const AdditionalReward& entry : m_foodSupplyInfo->statusBarData.additionalRewards) {
        if (!rewards.emplace(entry.openFromPercent, entry.reward).second) {
            FD_LOG_ERROR(LoggingChannel::Mechanics, "[FoodSupply] A second reward opens at " +
                                                        std::to_string(entry.openFromPercent) +
                                                        "%: the first one is kept.");
        }
    }
    return rewards;
}

// Returns a copy, empty until the data is loaded, so callers can keep it while a later answer
// replaces the stored data.
std::vector<FoodSupplyFeedingSlot> FoodSupplyService::GetSlotsData() const {
    return m_foodSupplyData ? m_foodSupplyData->FeedingSlots : std::vector<FoodSupplyFeedingSlot>();
}

std::vector<FoodSupplyProductRecipe> FoodSupplyService::GetRecipesData() const {
    return m_foodSupplyData ? m_foodSupplyData->AvailableProducts : std::vector<FoodSupplyProductRecipe>();
}

// Reads the city info without a check, so it may be called only once a record is stored.
void FoodSupplyService::WriteLog() const {
    FD_LOG(LoggingChannel::Mechanics, [this] {
        const StatusBarData& bar = m_foodSupplyInfo->statusBarData;
        std::string text = "Food supply updated data:\n";
        text += "Buff end time stamp: " + std::to_string(bar.statusEffectEndTimeStamp) + ".\n";
        text += "Buff duration: " + std::to_string(bar.statusEffectDuration) + "s.\n";
        text += "Filled food bar: " + std::to_string(bar.caloriesValue) + "/" +
                std::to_string(bar.maxCalories) + " calories.\n";
        text += "Additional rewards:";
        for (const AdditionalReward& entry : bar.additionalRewards) {
            text += "\n" + entry.reward.ToString();
        }
        return text;
    }());
}

}  // namespace fd
