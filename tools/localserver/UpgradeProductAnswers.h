#pragma once

#include <string>

#include "localserver/Routes.h"

namespace fd::localserver {

class CityAnswers;

// The delivery of one upgrade product to a building of the sample city (PUT
// "/v1/user/building/<id>", "action" "upgrade_products", "product_id"): the first entry of the
// building's "products_for_upgrade" with that product that is not "done" yet becomes "done" and its
// "count" of the product leaves the profile's "user_products", so a later map answer (and a
// restart) shows the progress and the stock the client shows. Answered "{}"; a stock short of the
// count answers 409 and changes nothing; a product the building does not ask for, or asks no more,
// changes nothing and is answered "{}". A building the city does not hold is left to the other
// building answers.
void RegisterUpgradeProductAnswers(Routes& routes, CityAnswers& city, std::string& profile);

}  // namespace fd::localserver
