// memoryback.h -- memory the game freed goes back to the system once the banks it held have
// changed: the main heap's large free blocks (a bank's read buffer, freed once the bank is made)
// and the C library's free pages (the driver's copies of the textures a freed bank uploaded)
#pragma once

#include <cstdint>

// The banks' states as one word: it changes when a bank is loaded, released or freed.
uint32_t MemoryBack_BankSignature();

// Called once a frame: when no bank request waits and the loaded banks differ from those of the
// last give-back, gives the freed memory back; true when it did.
bool MemoryBack_Frame();

// The give-back itself: the free blocks of 1 MiB or more of the main heap and of the texture system's
// heap, and the C library's free pages. The bytes the heaps gave.
uint32_t MemoryBack_Give();

// The state at start: the next frame with the queue empty gives back.
void MemoryBack_Reset();
