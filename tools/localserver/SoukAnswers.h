#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The bazaar (the souk) of "souk.json": the offered top slots ("top_tradeline", slot ids from 1 in
// order) with their limit ("top_slots_limit"), the products new top slots are drawn from
// ("top_pool"), the bottom offers ("bottom_tradeline"), the loot boxes ("loot_boxes"), the shuffle
// price ("shuffle_price", hard currency) and the offers' length ("offer_seconds").
//
// Every answer is the whole offers as the game reads them, with "expire_time" the end of the
// current offers (the first request starts them; a request after their end draws new top offers
// and clears the sold-out marks). GET "/v1/user/souk" answers them. PUT
// "/v1/user/souk/buy-top-slot/{id}" charges the slot's price in keys ("gold") and credits its
// product; PUT "/v1/user/souk/buy-bottom-slot/{id}" charges the offer's price (currency 0 coins, 1
// hard currency, 2 keys) and credits its products; both mark the slot sold out. POST
// "/v1/user/souk/unlock-top-slot/{id}" and "/unlock-bottom-slot/{id}" open the next slot of their
// line (its price from the "souk" block of the game configuration, in hard currency), a new top
// slot with the next product of the pool, a new bottom slot as a copy of the first offer. PUT
// "/v1/user/souk/buy-lootbox/{type}" charges the box's price in keys and credits its reward. POST
// "/v1/user/souk/shuffle" charges the shuffle price and draws new offers; POST "/v1/user/souk/skip"
// draws them without a charge. A slot id that is no number is refused with 400, an unknown slot or
// box with 404, a sold-out slot, a slot that is not the next one or a price the profile cannot pay
// with 409. Not thread-safe (the server calls it under its lock).
class SoukAnswers {
public:
    // `profile` is the "/v1/user" answer prices are charged from and goods credited to; `config` gives
    // the game configuration's text. Both outlive the routes.
    void Register(Routes& routes, std::string& profile, std::function<std::string()> config,
                  std::function<std::int64_t()> now);
    // Reads "souk.json" of `dir`; false with `error` set when it is missing or no JSON object.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // Replaces the bazaar's state with that text (tests; "null" has the server answer no offers).
    void SetSouk(std::string text);
    // How many shuffles were drawn (paid or not).
    int Shuffles() const { return m_shuffles; }

private:
    RouteAnswer Answer();
    RouteAnswer BuyTop(int slotId);
    RouteAnswer BuyBottom(int slotId);
    RouteAnswer UnlockTop(int slotId);
    RouteAnswer UnlockBottom(int slotId);
    RouteAnswer BuyBox(int boxType);
    RouteAnswer Shuffle(bool paid);
    // Starts the offers when none run, draws new ones when they have ended.
    void SettlePeriod();
    void Draw();
    nlohmann::json NextTopOffer(int slotId);
    int UnlockPrice(const char* line, int slotId) const;
    // Takes the amount of that profile member; false when the profile cannot pay.
    bool Charge(const char* member, int amount);
    void Credit(const char* member, int amount);
    void CreditProduct(int productId, int amount);

    std::string* m_profile = nullptr;
    std::function<std::string()> m_config;
    std::function<std::int64_t()> m_now;
    nlohmann::json m_state;
    std::optional<std::int64_t> m_periodEnd;
    int m_nextPoolEntry = 0;
    int m_shuffles = 0;
};

}  // namespace fd::localserver
