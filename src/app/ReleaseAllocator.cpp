#include "app/ReleaseAllocator.h"

#include <mimalloc.h>

namespace fd {

void ApplyReleaseAllocatorSettings() {
    // mimalloc gives the pages of a freed span back to the system (decommits them) only once the
    // span has stayed free for decommit_delay milliseconds, 25 by default. While a city loads, the
    // answers' texts and parsed documents are freed as the models and views are being made, and
    // with that delay the load's peak held much of both: at 52,000 map objects it was 190 MB
    // (the C library's heap: 171 MB). With 1 ms it is 184 MB, for a fifth more page faults at that
    // size; at the sample city's size the spans a start-up frees are taken again within the
    // millisecond, so it makes no more calls to the system than the default. With no delay at all
    // the peak was 182 MB, but every span freed in the start-up was given back and faulted in
    // again: six times the default's calls to give pages back and 150 more page faults at the
    // sample city's size, a few per cent of its start-up's kernel time.
    mi_option_set(mi_option_decommit_delay, 1);
}

}  // namespace fd
