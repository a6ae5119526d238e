// kittest.h -- what tests may look at and change in the kit
#pragma once

#include <cstdint>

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
