// hybase.h -- the base of every graphics object
#pragma once

#include <cstdint>

#include "framework/object/vqobject.h"

class HyBase : public VqObject {
public:
    explicit HyBase(uint32_t tag) : VqObject(tag) {}
    // The owner lets the object go.
    virtual void MarkUsed();
    int32_t GetState() const { return m_iState; }

protected:
    int32_t m_iState = 1;
};
