// vbda_fuzz.cpp -- scene data blocks: the check and fix-up, then a walk of every table the
// players follow. A block is either refused untouched or every pointer in it stays inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "anim/scene/animdata.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24)) {
        return 0;
    }
    // The loader hands the runtime a word-aligned copy of the file.
    void* block = malloc(size ? size : 1);
    memcpy(block, data, size);
    if (AnimData_Fixup(block, static_cast<uint32_t>(size))) {
        volatile uint32_t sink = AnimScene_WalkAll(block);
        (void)sink;
        // A second fix-up finds the block done and changes nothing.
        AnimData_Fixup(block, static_cast<uint32_t>(size));
        Anim_ForgetFixed(block);
    } else if (memcmp(block, data, size) != 0) {
        abort(); // a refused block must be left as it came
    }
    free(block);
    return 0;
}
