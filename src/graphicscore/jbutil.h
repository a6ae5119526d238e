// jbutil.h -- small services of the graphics library: memory fills and copies in element units,
// byte swaps, the 32 handle slots, owner lists, model and morph data handles, library settings
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"

// ---- memory (destination first) -----------------------------------------------------------------
void jbZeroMemory(void* p, size_t bytes);
void jbCopyMemory(void* dst, const void* src, size_t bytes);
void jbZeroWords(void* p, size_t count); // count x 4 bytes
void jbCopyWords(void* dst, const void* src, size_t count);
void jbZeroQuads(void* p, size_t count); // count x 16 bytes
void jbCopyQuads(void* dst, const void* src, size_t count);

// ---- byte order -----------------------------------------------------------------------------------
uint16_t* jbSwap16(uint16_t* out, const void* in); // returns out
uint32_t jbSwap32(uint32_t* out, const void* in);  // returns the swapped value

// ---- handle slots (ids 1 to 32) --------------------------------------------------------------------
struct jbHandleSlot {
    uint16_t id;
    uint16_t kind; // 0 free, 1 or 2 allocated
    void* data;
    jbHandleSlot* prev;
    jbHandleSlot* next;
};

void jbInitHandleSlots();           // all free; slot 32 is taken first
void jbClearHandleSlots();          // every head and slot word zero
int jbAllocHandleSlot1(void* data); // the id, or 0 when none is free
int jbAllocHandleSlot2(void* data);
// 1; 0 for an id that is not allocated (nothing changes then).
int jbFreeHandleSlot(int id);
// Head of the list of kind 0 (free), 1 or 2.
jbHandleSlot* jbGetHandleList(int kind);

// ---- listed objects ---------------------------------------------------------------------------------
struct jbListOwner;
struct jbListElement {
    jbListElement* next;
    jbListElement* prev;
    jbListOwner* owner;
};
struct jbListOwner {
    jbListElement* head;
};

void jbLinkListElement(jbListElement* e); // at the front of its owner's list
void jbUnlinkListElement(jbListElement* e);

// ---- data handles ------------------------------------------------------------------------------------
// The chunk is a loaded chunk file, starting with its four-character tag ("JCIF").
using jbModelHandle = const void*; // the model's data block, or null
struct jbMorphHandle {
    const void* word0;
    const void* data; // the bound data block
    const void* word2;
    float* weights; // one value per morph target
    const void* word4;
};
static_assert(sizeof(jbMorphHandle) == 5 * sizeof(void*));

// The root record of a chunk file's first data chunk: header +12 is the data base's offset, the data
// chunk's +8 word its root record's offset from the base. The image is not relocated here (the
// graphics objects' chunk readers do that, HyChunkResolveFirst).
void* jbChunkResolveFirst(void* image);
int jbBindModelHandle(jbModelHandle* handle, void* chunk); // reports (3, 55) for a wrong tag
jbModelHandle* jbClearModelHandle(jbModelHandle* handle);
int jbBindMorphHandle(jbMorphHandle* handle, void* chunk); // reports (3, 56) for a wrong tag
int jbInitMorphHandle(jbMorphHandle* handle);
void jbClearMorphHandle(jbMorphHandle* handle);
float jbGetMorphHandleValue(const jbMorphHandle* handle); // third word of the data block
float jbGetMorphHandleWeight(const jbMorphHandle* handle, int unused, int index);
float jbSetMorphHandleWeight(jbMorphHandle* handle, int unused, int index, float value); // the previous

// ---- library settings and start-up wrappers ---------------------------------------------------------
using jbNotifyHook = int (*)(int what, void* record);
using jbNodeCallback = void (*)(int node, jbMatrix* m, uint32_t word);

uint32_t jbGetLibraryFlag();
void jbSetLibraryFlag(uint32_t value);
void jbClearLibraryWord();
jbNotifyHook jbSetNotifyHook(jbNotifyHook hook); // returns the previous hook
int jbCallNotifyHook();                          // the hook's result, 0 without one
int jbSetNodeCallback(jbNodeCallback fn);        // null leaves the installed one; 1
jbNodeCallback jbGetNodeCallback();
int jbResetGraphicsState(); // the state cache reset; 1
void jbInvalidateGraphicsState();
