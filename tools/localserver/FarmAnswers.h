#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "localserver/Routes.h"
#include "localserver/WireRules.h"

namespace fd::localserver {

// The answers of the crop harvest and the product purchases, against the profile the server
// serves ("/v1/user": "user_products", "premium_coins") and its catalogues:
// - PUT "/v1/factory/agricultural-field/<map id>" (header "city-id", "id", "x", "y"): the
//   harvest of a crop field (kind 6) of the sample city at its last level; credits the product of
//   its catalogue entry ("product": "product_id", "amount") to the stock, takes the field off its
//   map and answers {"quelt_gems": 0};
// - POST "/v1/purchase/product" (header "city-id", "products": a JSON object of product id to
//   count) and PUT "/v1/purchase/product/<id>" (header "city-id", "id", "amount"): add the
//   products and charge their "hard_price" in hard currency; answer "{}";
// - POST "/v1/event/product/<id>" ("amount"): adds the product; the bricks are the live event's
//   price, which the client takes, so nothing is charged; answers "{}".
// A city id other than the profile's, a parameter that is no number, a count below 1 or an unknown
// product answers 400; a building that stands nowhere 404; one that is no crop at its last level,
// or a purchase the wallet cannot pay, 409; each changes nothing. Deterministic; not thread-safe
// (the server calls it under its lock).
class FarmAnswers {
public:
    struct Answer {
        int status = 200;
        std::string text;
    };

    // What the answers read and change of the server's other families.
    struct Sources {
        // The building catalogue ("/v1/game/building") and the products ("/v1/game/product").
        std::function<std::string()> catalogue;
        std::function<std::string()> products;
        // The record of the sample city's building `mapId` as JSON text, with its sector in
        // "business_sector_id"; none when it stands nowhere.
        std::function<std::optional<std::string>(int mapId)> building;
        // Takes the building off its map.
        std::function<void(int mapId)> removeBuilding;
    };

    // The answer of `method` on `path`, or none when the path is not one of these. `profile` is
    // the stored profile's JSON text.
    std::optional<Answer> Handle(std::string_view method, std::string_view path, const Parameters& parameters,
                                 const Headers& headers, std::string& profile) const;
    // Registers Handle among the routes.
    void Register(Routes& routes, std::string& profile, Sources sources);

private:
    Answer Harvest(int mapId, const Parameters& parameters, std::string& profile) const;
    // Adds the products (id -> count, in order) and charges their hard price when `charge`.
    Answer Purchase(const std::vector<std::pair<int, int>>& products, bool charge,
                    std::string& profile) const;

    Sources m_sources;
};

}  // namespace fd::localserver
