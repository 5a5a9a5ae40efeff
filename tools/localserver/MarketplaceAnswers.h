#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

// The marketplace of buildings of "marketplace.json": its catalogue ("categories", offers and
// nested categories as the game reads them), the price of an early refresh ("refresh_price") and
// the period's length ("refresh_seconds"); "user" holds the player's use counts at the start.
//
// GET "/v1/game/marketplace" answers the catalogue with "refresh_time", the end of the current
// period (the first request starts one; a request after its end starts the next and clears the use
// counts). GET "/v1/user/marketplace" answers the use counts as [{"market_item_id", "count"}].
// POST "/v1/user/marketplace/buy" with "market_item_id" counts a use of that offer and charges its
// first price entry (coins 20 or gems 21) from the profile, answering the offer's buildings as a
// worth ({"type": 25, "id", "amount", "level"}); an id that is no number is refused with 400, an
// unknown offer with 404, an offer at its limit or a price the profile cannot pay with 409. POST
// "/v1/user/marketplace/skip" charges the refresh price (409 when the profile cannot pay), clears
// the use counts and starts a new period. Not thread-safe (the server calls it under its lock).
class MarketplaceAnswers {
public:
    // `profile` is the "/v1/user" answer prices are charged from; it outlives the routes.
    void Register(Routes& routes, std::string& profile, std::function<std::int64_t()> now);
    // Reads "marketplace.json" of `dir`; false with `error` set when it is missing or no JSON.
    bool Load(const std::string& dir, std::string& error);
    std::optional<RouteAnswer> Handle(const RouteRequest& request);

    // Replaces the catalogue file's text (tests; "null" has the server answer no catalogue).
    void SetCatalogue(std::string text) { m_catalogue = std::move(text); }
    // The uses counted of an offer.
    int UsedCount(int itemId) const;

private:
    RouteAnswer Catalogue();
    RouteAnswer Buy(const RouteRequest& request);
    RouteAnswer Skip();
    // Starts a new period when none runs or the current one has ended.
    void SettlePeriod();
    // Takes the price's amount from the profile; false when it cannot pay.
    bool Charge(int type, int amount);

    std::string* m_profile = nullptr;
    std::function<std::int64_t()> m_now;
    std::string m_catalogue;
    std::map<int, int> m_usedCounts;
    std::optional<std::int64_t> m_periodEnd;
};

}  // namespace fd::localserver
