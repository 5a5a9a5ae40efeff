#pragma once

// The deposit registries are a contract now, so that providers below the map can deliver.
#include "contracts/city/map/IDepositService.h"  // IWYU pragma: export
