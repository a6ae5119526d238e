// vqobject.h -- the common header of every framework object: type tag, flags and the dead state (on
// the ground floor, as the log prints an object's tag)
#pragma once

#include <cstdint>

// A four-character type tag as it lies in memory ("TASK" reads T, A, S, K byte by byte).
constexpr uint32_t VqTag(const char (&s)[5])
{
    return uint32_t(uint8_t(s[0])) | uint32_t(uint8_t(s[1])) << 8 | uint32_t(uint8_t(s[2])) << 16 |
           uint32_t(uint8_t(s[3])) << 24;
}

constexpr uint32_t VQ_TAG_BASE = VqTag("BASE");
constexpr uint32_t VQ_TAG_DEAD = VqTag("DEAD");

// Flags word bit shared by input and file objects: the object is unusable or has failed.
constexpr uint32_t VQ_OBJ_UNUSABLE = 0x40000000u;

// Virtual table, tag, flags word and two further words. The last destructor to run re-tags
// the object "DEAD", so a stale pointer that still reaches the memory sees a dead object.
class VqObject {
public:
    explicit VqObject(uint32_t tag = VQ_TAG_BASE) : m_uTag(tag) {}
    // A volatile store: nothing inside the program reads the tag again, so an optimising build
    // would drop a plain one as dead.
    virtual ~VqObject() { *static_cast<volatile uint32_t*>(&m_uTag) = VQ_TAG_DEAD; }

    VqObject(const VqObject&) = delete;
    VqObject& operator=(const VqObject&) = delete;

    uint32_t GetTag() const { return m_uTag; }
    bool IsDead() const { return m_uTag == VQ_TAG_DEAD; }
    bool IsUnusable() const { return (m_uFlags & VQ_OBJ_UNUSABLE) != 0; }
    void SetUnusable() { m_uFlags |= VQ_OBJ_UNUSABLE; }

    uint32_t m_uTag;
    uint32_t m_uFlags = 0;
    uint32_t m_uWork[2] = {0, 0};
};
static_assert(sizeof(VqObject) == 20, "vtable, tag, flags and two words");
