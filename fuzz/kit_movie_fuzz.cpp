// kit_movie_fuzz.cpp -- libFuzzer target: any movie file (".sfd", the kit's container) through the
// header query and the player, frame by frame
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/clock.h"
#include "hostsim/kit/kittest.h"
#include "hostsim/kit/sfdkit.h"
#include "tools/kit/kitwriters.h"

// Plays the input from a heap copy of its own size: the header query first, then a player that is
// polled, relieved of its frame and moved on by the clock. The work buffer and creation parameters
// are static and serve later inputs too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<uint8_t> work;
    static MwsfdCrePrm cprm = {};
    // An empty work buffer marks the first run.
    if (work.empty()) {
        WzFuzzSetup();
        KitTest_Reset();
        KitTest_MovieSetUp(64, 32, 3, &cprm, &work);
    }
    uint8_t* movie = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) {
        memcpy(movie, data, size);
    }
    MwsfdHdrInf inf;
    mwPlyGetHdrInf(movie, int32_t(size), &inf);
    MWPLY p = mwPlyCreateSofdec(&cprm);
    if (p != nullptr) {
        mwPlyStartMem(p, movie, int32_t(size));
        // Sixteen passes at most, so a movie that reaches neither end nor error cannot hang the
        // run.
        for (int i = 0; i < 16 && mwPlyGetStat(p) != MWPLY_STAT_PLAYEND && mwPlyGetStat(p) != MWPLY_STAT_ERROR; ++i) {
            MwsfdFrmInf f = {};
            mwPlyGetCurFrm(p, &f);
            if (f.bufadr) {
                mwPlyRelCurFrm(p);
            }
            Clock_Advance(40000);
        }
        mwPlyStop(p);
        mwPlyDestroy(p);
    }
    // The player was started on this memory, so it goes first.
    free(movie);
    return 0;
}

WZ_FUZZ_SEEDS
{
    KitBytes movie = WzMovieBuildPattern(16, 8, 30000, 3);
    WzFuzzSeed("pattern.sfd", movie.data(), movie.size());
}
