#include "app/ReleaseAllocator.h"

#include <mimalloc.h>

namespace fd {

void ApplyReleaseAllocatorSettings() {
    // mimalloc gives the pages of a freed span back to the system (decommits them) only once the
    // span has stayed free for decommit_delay milliseconds, 25 by default. While a city loads, the
    // answers' texts and parsed documents are freed as the models and views are being made, and
    // with the delay the load's peak held much of both: at 52,000 map objects the peak was 190 MB
    // with it and 182 MB without it (the C library's heap: 171 MB). Without it a freed span goes
    // back at once, and a later allocation that takes its pages again pays a page fault for each
    // (a quarter more faults at that size, a few per cent at the sample city's; the allocator's
    // own instructions at start-up stay the same). decommit_extend_delay, which pushes the delay
    // on as a segment's spans are freed one after another, changed nothing measurable once the
    // delay is gone, and keeps its default.
    mi_option_set(mi_option_decommit_delay, 0);
}

}  // namespace fd
