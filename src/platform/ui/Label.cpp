#include "platform/ui/Label.h"

// The label classes are defined in their header; this unit gives the module its library.
namespace fd::ui {}
