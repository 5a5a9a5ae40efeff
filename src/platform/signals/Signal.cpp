#include "platform/signals/Signal.h"
