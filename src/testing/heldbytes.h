// heldbytes.h -- the heap bytes a process holds now, as AddressSanitizer counts them or, without
// it, the C library's blocks in use, those it mapped apart included (the fuzz replay's, the daemon
// tests' and the item catalogue's measure)
#pragma once

#include <cstddef>
#include <malloc.h>

#include "testing/stallnet.h"

#if defined(__SANITIZE_ADDRESS__)
#define WZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WZ_ASAN 1
#endif
#endif
#ifdef WZ_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

inline size_t WzHeldBytes()
{
    const wztest::StallNetQuiet quiet; // the stall net's looks allocate
#ifdef WZ_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}
