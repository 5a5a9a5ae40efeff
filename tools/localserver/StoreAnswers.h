#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The store: the packs of "offers-common.json" and the special offers of "offers-special.json"
// (whose "start_in" and "finish_in", seconds from the answer's time, become "start_time" and
// "finish_time"; "finish_in" 0 or absent keeps "finish_time" 0, no end), the purchase
// confirmations and the coin packages.
//
// GET "/v1/purchase/offer/common" and ".../special" answer {"offers": [...]}. POST
// "/v1/purchase/offer/buy/<id>" and "/v1/event/buy" confirm a purchase by its "orderId": the first
// confirmation of an order credits a pack's "reward" + "bonus_reward" or an offer's coin (20), gem
// (21) and worker (31) rewards to the profile and answers {"status": "success"}; a known order
// answers "success" with "credited_before" "1" and credits nothing more. An order id "-" (a free
// lot) and a product the files do not list answer "success" and credit nothing, but for a lot of
// "worker-offers.json": its claim adds a limited worker (type 1) of the extra kind's duration of
// "workers.json", created at the server's time, to the profile's "workers_data". A refusal
// (RefuseNextPurchase, or no "orderId" or "token") answers {"status": "failure", "message"}.
// PUT "/v1/user/coin-package/<id>" takes the bundle's "hard_price" gems and gives its "count"
// coins; an unknown bundle is refused with 404, a price the profile cannot pay with 409. Not
// thread-safe (the server calls it under its lock).
class StoreAnswers {
public:
    // `profile` is the "/v1/user" answer; `bundles` gives the "/v1/game/coin-package" text; both
    // outlive the routes.
    void Register(Routes& routes, std::string& profile, std::function<std::string()> bundles,
                  std::function<std::int64_t()> now);
    // Reads both offer files of `dir`; false with `error` set when one is missing or no JSON
    // object with an "offers" list.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // The next confirmation is refused with `message`.
    void RefuseNextPurchase(std::string message) { m_refusal = std::move(message); }
    // The next confirmation is credited, but its answer is lost: 502, as a connection that dropped
    // after the server did its work.
    void DropNextPurchaseAnswer() { m_dropAnswer = true; }
    // Replaces the text of "offers-special.json"; an order of an offer no longer listed is still
    // credited by what the offer brought when it was.
    void SetSpecialOffers(std::string json);
    // The orders confirmed, each with the product id it was confirmed for.
    const std::map<std::string, int>& CreditedOrders() const { return m_orders; }

private:
    RouteAnswer Confirm(const RouteRequest& request, int productId);
    RouteAnswer BuyBundle(int bundleId);
    // Adds `amount` to the profile's member.
    void Credit(const char* member, int amount);
    // Appends a limited worker, created now, to the profile's "workers_data".
    void AddLimitedWorker();

    std::string* m_profile = nullptr;
    std::function<std::string()> m_bundles;
    std::function<std::int64_t()> m_now;
    std::string m_common;
    std::string m_special;
    std::optional<std::string> m_refusal;
    bool m_dropAnswer = false;
    // Every special offer ever listed, by id.
    std::map<int, std::string> m_knownOffers;
    std::map<std::string, int> m_orders;
    std::set<int> m_workerLots;
    std::int64_t m_extraWorkerDuration = 0;
};

}  // namespace fd::localserver
