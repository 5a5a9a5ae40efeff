#include "app/ReleaseAllocator.h"

#include <mimalloc.h>

namespace fd {

void ApplyReleaseAllocatorSettings() {
    // mimalloc gives the pages of a freed span back to the system (decommits them) only once it
    // has stayed free for decommit_delay milliseconds (25 by default), and each further free in
    // the same segment pushes that time on by decommit_extend_delay. While a city loads, the
    // answers' texts and parsed documents are freed while the models and views are being made,
    // so with the delays the load's peak held both: 19 MB more at 52,000 map objects than the
    // C library's heap. Without them freed spans go back at once; the allocator's own work at
    // start-up stays the same, and the pages a later allocation takes again cost a page fault.
    mi_option_set(mi_option_decommit_delay, 0);
    mi_option_set(mi_option_decommit_extend_delay, 0);
}

}  // namespace fd
