// kittest.h -- what tests may look at and change in the kit
#pragma once

#include <cstdint>
#include <vector>

#include "hostsim/kit/sfdkit.h"

struct KitTestStats {
    uint32_t opens = 0;
    uint32_t closes = 0;
    uint32_t reads = 0;          // reads started
    int32_t lastReadSectors = 0; // sectors asked for by the last read started
    int32_t lastSeek = -1;       // sector of the last seek
    uint32_t sectorsRead = 0;
};

const KitTestStats& KitTest_GetStats();
void KitTest_ResetStats();
// Every read of the file layer fails at the device while set.
void KitTest_FailReads(bool fail);
int32_t KitTest_OpenFileCount();
// Brings the whole kit back to its state before any set-up.
void KitTest_Reset();
// Sets the movie library up (59.94 Hz, as the game does) and makes the create parameters of a
// player of pictures up to maxWidth x maxHeight (planar YCbCr 4:2:0, opaque, a pool of frames),
// its work area in *work; 1, or 0 when the library refuses.
int32_t KitTest_MovieSetUp(int32_t maxWidth, int32_t maxHeight, int32_t pool, MwsfdCrePrm* cprm,
                           std::vector<uint8_t>* work);
