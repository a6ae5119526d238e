// animobject.cpp -- runtime object bases and the runtime's allocation entry points
#include "anim/core/animobject.h"

#include <cstdlib>

// Minimal: process memory until the runtime heap exists.
void* Anim_Alloc(uint32_t size)
{
    return malloc(size ? size : 1);
}

// Minimal: see Anim_Alloc.
void Anim_Free(void* p)
{
    free(p);
}

CAnimObject::CAnimObject() : m_tag(ANIM_TAG_BASE) {}

// A stale pointer that still reaches the memory sees a dead object.
CAnimObject::~CAnimObject()
{
    m_tag = ANIM_TAG_DEAD;
}

CAnimBase::CAnimBase()
{
    m_tag = ANIM_TAG_VLBS;
}

CAnimResource::CAnimResource()
{
    m_tag = ANIM_TAG_SPEB;
}
