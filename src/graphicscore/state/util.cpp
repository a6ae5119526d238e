// util.cpp -- memory and byte-order helpers, handle slots, owner lists, data handles, library settings
#include "graphicscore/jbutil.h"

#include <cstring>

#include "graphicscore/jberror.h"
#include "graphicscore/jbstate.h"

// ---- memory ------------------------------------------------------------------------------------------
void jbZeroMemory(void* p, size_t bytes) { std::memset(p, 0, bytes); }
// Uses memmove, so the ranges may overlap; the word and quad copies below inherit this.
void jbCopyMemory(void* dst, const void* src, size_t bytes) { std::memmove(dst, src, bytes); }
void jbZeroWords(void* p, size_t count) { jbZeroMemory(p, count * 4); }
void jbCopyWords(void* dst, const void* src, size_t count) { jbCopyMemory(dst, src, count * 4); }
// A quad is 16 bytes, so a count of 2 clears 32 bytes.
void jbZeroQuads(void* p, size_t count) { jbZeroMemory(p, count * 16); }
void jbCopyQuads(void* dst, const void* src, size_t count) { jbCopyMemory(dst, src, count * 16); }

// ---- byte order ----------------------------------------------------------------------------------------
uint16_t* jbSwap16(uint16_t* out, const void* in)
{
    // Reading single bytes lets the input be unaligned and gives the same value on any host: 01 02
    // becomes 0x0102. Both bytes are read before the store, so swapping in place works.
    const auto* b = static_cast<const unsigned char*>(in);
    *out = static_cast<uint16_t>(b[0] << 8 | b[1]);
    // Returns the output pointer, whereas jbSwap32 returns the swapped value.
    return out;
}

uint32_t jbSwap32(uint32_t* out, const void* in)
{
    // The bytes are widened to unsigned before shifting, because a top byte of 0x80 or more
    // shifted by 24 would not fit a signed int.
    const auto* b = static_cast<const unsigned char*>(in);
    *out = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
    return *out;
}

// ---- handle slots ----------------------------------------------------------------------------------------
namespace {

constexpr int kSlotCount = 32;
jbHandleSlot g_slots[kSlotCount];
// A slot's kind is also the index of the list it is on, so the two must change together.
jbHandleSlot* g_lists[3]; // free, kind 1, kind 2

// The slot must be off any list, since its old links are overwritten without being followed.
void PushFront(jbHandleSlot** head, jbHandleSlot* s)
{
    s->prev = nullptr;
    s->next = *head;
    if (*head) {
        (*head)->prev = s;
    }
    *head = s;
}

// The head must belong to the list that holds the slot: when the slot is first, that head is what
// gets moved on.
void Unlink(jbHandleSlot** head, jbHandleSlot* s)
{
    if (s->prev) {
        s->prev->next = s->next;
    } else {
        *head = s->next;
    }
    if (s->next) {
        s->next->prev = s->prev;
    }
    s->prev = s->next = nullptr;
}

// The kind must be 1 or 2, as it picks the list. Returns the slot's id, or 0 when no slot is free,
// which is also the case before jbInitHandleSlots has run.
int Alloc(uint16_t kind, void* data)
{
    jbHandleSlot* s = g_lists[0];
    if (!s) {
        return 0;
    }
    // Has to come before the push, which overwrites the links that the free list needs for closing
    // the gap.
    Unlink(&g_lists[0], s);
    s->kind = kind;
    s->data = data;
    PushFront(&g_lists[kind], s);
    return s->id;
}

} // namespace

void jbInitHandleSlots()
{
    jbClearHandleSlots();
    for (int i = 0; i < kSlotCount; ++i) {
        // Ids start at 1, which leaves 0 to mean failure.
        g_slots[i].id = static_cast<uint16_t>(i + 1);
        PushFront(&g_lists[0], &g_slots[i]); // the last pushed (slot 32) is taken first
    }
}

// Leaves the free list empty too, so allocation returns 0 until jbInitHandleSlots runs. The data
// pointers are dropped, not freed.
void jbClearHandleSlots()
{
    for (jbHandleSlot& s : g_slots) {
        s = {};
    }
    for (jbHandleSlot*& head : g_lists) {
        head = nullptr;
    }
}

int jbAllocHandleSlot1(void* data) { return Alloc(1, data); }
int jbAllocHandleSlot2(void* data) { return Alloc(2, data); }

// An id that is not allocated would corrupt the lists; it is refused instead.
int jbFreeHandleSlot(int id)
{
    // The range test comes first because it guards the array index. Kind 0 means the slot is
    // already free, so a second free of one id returns 0.
    if (id < 1 || id > kSlotCount || g_slots[id - 1].kind == 0 || g_slots[id - 1].kind > 2) {
        return 0;
    }
    jbHandleSlot* s = &g_slots[id - 1];
    // The list is chosen by the kind, so this must happen before the kind is cleared.
    Unlink(&g_lists[s->kind], s);
    s->kind = 0;
    // Goes to the front, so the slot freed last is the next one handed out.
    PushFront(&g_lists[0], s);
    return 1;
}

jbHandleSlot* jbGetHandleList(int kind) { return kind >= 0 && kind <= 2 ? g_lists[kind] : nullptr; }

// ---- listed objects ----------------------------------------------------------------------------------------
void jbLinkListElement(jbListElement* e)
{
    // A reference to the owner's head, so the assignment at the end updates the owner itself. The
    // owner must be set beforehand, and the element must not already be linked.
    jbListElement*& head = e->owner->head;
    e->prev = nullptr;
    e->next = head;
    if (head) {
        head->prev = e;
    }
    head = e;
}

// The element keeps its own prev and next, unlike a handle slot, so it must be linked again before
// it is unlinked another time.
void jbUnlinkListElement(jbListElement* e)
{
    if (e->prev) {
        e->prev->next = e->next;
    } else {
        e->owner->head = e->next;
    }
    if (e->next) {
        e->next->prev = e->prev;
    }
}

// ---- data handles --------------------------------------------------------------------------------------------
namespace {

bool IsChunkFile(const void* chunk) { return std::memcmp(chunk, "JCIF", 4) == 0; }

// Copies the bytes, so the address need not be aligned; the value is taken in the host's byte
// order.
uint32_t Word(const unsigned char* p)
{
    uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

} // namespace

// Follows two offsets: the word at byte 12 leads from the image to the data base, and the word at
// base + 8 leads from there to the record. With 24 and 12 the result is image + 36. The tag is not
// looked at here; the bind functions check it first.
void* jbChunkResolveFirst(void* image)
{
    auto* bytes = static_cast<unsigned char*>(image);
    unsigned char* base = bytes + Word(bytes + 12);
    return base + Word(base + 8);
}

int jbBindModelHandle(jbModelHandle* handle, void* chunk)
{
    // A wrong tag is reported and the handle keeps its previous value.
    if (!IsChunkFile(chunk)) {
        jbReportError(3, 55);
        return 0;
    }
    *handle = jbChunkResolveFirst(chunk);
    return *handle != nullptr;
}

jbModelHandle* jbClearModelHandle(jbModelHandle* handle)
{
    *handle = nullptr;
    return handle;
}

// A successful bind clears the whole handle, the weights pointer included, so weights have to be
// attached after binding. A wrong tag leaves everything as it was.
int jbBindMorphHandle(jbMorphHandle* handle, void* chunk)
{
    if (!IsChunkFile(chunk)) {
        jbReportError(3, 56);
        return 0;
    }
    *handle = {};
    handle->data = jbChunkResolveFirst(chunk);
    return 1;
}

int jbInitMorphHandle(jbMorphHandle* handle)
{
    *handle = {};
    return 1;
}

void jbClearMorphHandle(jbMorphHandle* handle) { *handle = {}; }

// Reads the float at byte 8 of the bound record, so the handle must have been bound first.
float jbGetMorphHandleValue(const jbMorphHandle* handle)
{
    float v;
    std::memcpy(&v, static_cast<const unsigned char*>(handle->data) + 8, sizeof v);
    return v;
}

// The unnamed middle argument has no effect. The index is used as given, so the handle needs a
// weights array that covers it.
float jbGetMorphHandleWeight(const jbMorphHandle* handle, int, int index) { return handle->weights[index]; }

float jbSetMorphHandleWeight(jbMorphHandle* handle, int, int index, float value)
{
    float old = handle->weights[index];
    handle->weights[index] = value;
    return old;
}

// ---- library settings and wrappers ----------------------------------------------------------------------------
namespace {

uint32_t g_libraryFlag = 1;
uint32_t g_libraryWord;
jbNotifyHook g_notifyHook;
uint32_t g_notifyRecord[4]; // handed to the hook; its contents belong to the hook
jbNodeCallback g_nodeCallback;

} // namespace

uint32_t jbGetLibraryFlag() { return g_libraryFlag; }
void jbSetLibraryFlag(uint32_t value) { g_libraryFlag = value; }
void jbClearLibraryWord() { g_libraryWord = 0; }

// Returns the previous hook, so a caller can put it back; null removes the hook.
jbNotifyHook jbSetNotifyHook(jbNotifyHook hook)
{
    jbNotifyHook old = g_notifyHook;
    g_notifyHook = hook;
    return old;
}

// Without a hook the result is 0; otherwise it is whatever the hook returns.
int jbCallNotifyHook() { return g_notifyHook ? g_notifyHook(1, g_notifyRecord) : 0; }

// Once a callback is set it can be replaced but not removed, and the result is 1 either way.
int jbSetNodeCallback(jbNodeCallback fn)
{
    if (fn) {
        g_nodeCallback = fn;
    }
    return 1;
}

jbNodeCallback jbGetNodeCallback() { return g_nodeCallback; }

int jbResetGraphicsState()
{
    jbResetStateCache();
    return 1;
}

void jbInvalidateGraphicsState() { jbDirtyStateCache(); }
