#pragma once

#include "localserver/Routes.h"

namespace fd::localserver {

class CityAnswers;

// The delivery of one upgrade product to a building of the sample city (PUT
// "/v1/user/building/<id>", "action" "upgrade_products", "product_id"): the first entry of the
// building's "products_for_upgrade" with that product that is not "done" yet becomes "done", so a
// later map answer (and a restart) shows the progress. Answered "{}"; a product the building does
// not ask for, or asks no more, changes nothing and is answered the same. A building the city does
// not hold is left to the other building answers.
void RegisterUpgradeProductAnswers(Routes& routes, CityAnswers& city);

}  // namespace fd::localserver
