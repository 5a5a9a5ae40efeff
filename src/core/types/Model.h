#pragma once

#include "core/types/Observable.h"

namespace fd {

// Base of observable data models (panel models and the like).
class Model : public Observable {};

}  // namespace fd
