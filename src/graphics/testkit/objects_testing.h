// objects_testing.h -- the graphics objects' systems a test brings up around its GL context: the
// object manager, the texture system and the environments, and their release in reverse
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hytexunit.h"

namespace hytest {

inline void StartObjects()
{
    HyObjManagerCreate(nullptr);
    HyTexSystemCreate(nullptr);
    HyEnvInit();
}

inline void StopObjects()
{
    HyEnvFinal();
    HyTexSystemDestroy();
    HyObjManagerDestroy();
}

} // namespace hytest

namespace hytest {

// The per-frame and stream areas the graphics start-up lays out (the program's sizes), for a test
// that queues into environments without the start-up: their records and copies live there. A
// scope that finds areas already set keeps them and leaves them alone.
class FrameAreasScope {
public:
    static constexpr uint32_t kFrameBytes = 1u << 20, kStreamBytes = 192u << 10;
    FrameAreasScope()
    {
        if (HyFrameCapacity() == 0) {
            m_frame.reset(new (std::align_val_t(HYFRAME_ALIGN)) unsigned char[kFrameBytes]);
            HyFrameSetup(m_frame.get(), kFrameBytes);
        }
        if (HyStreamCapacity() == 0) {
            m_stream.reset(new (std::align_val_t(HYFRAME_ALIGN)) unsigned char[kStreamBytes]);
            HyStreamSetup(m_stream.get(), kStreamBytes);
        }
    }
    ~FrameAreasScope()
    {
        if (m_frame) {
            HyFrameSetup(nullptr, 0);
        }
        if (m_stream) {
            HyStreamSetup(nullptr, 0);
        }
    }
    FrameAreasScope(const FrameAreasScope&) = delete;
    FrameAreasScope& operator=(const FrameAreasScope&) = delete;

private:
    struct Free {
        void operator()(unsigned char* p) const { ::operator delete[](p, std::align_val_t(HYFRAME_ALIGN)); }
    };
    std::unique_ptr<unsigned char[], Free> m_frame, m_stream;
};

// As the program's frame start: every environment ends its frame (its current blocks become its
// own again), then the areas are emptied.
inline void StartFrame()
{
    HyEnvEndFrame();
    HyFrameReset();
    HyStreamReset();
}

// One of the graphics systems for the life of the scope: made when none exists, destroyed at the
// end only then (one that already existed is kept and left alone).
template <int32_t (*Create)(VqHeap*), int32_t (*Destroy)()>
class SystemScope {
public:
    SystemScope() : m_own(Create(nullptr) == 1) {}
    ~SystemScope()
    {
        if (m_own) Destroy();
    }
    SystemScope(const SystemScope&) = delete;
    SystemScope& operator=(const SystemScope&) = delete;

private:
    bool m_own;
};

// The object manager of a fixture that makes graphics objects without the graphics start-up
// (draw layers, text textures ...). Objects made while no manager exists are never freed, by the
// rules of the manager; with one, what was released is deleted when the scope ends.
using ObjectManagerScope = SystemScope<HyObjManagerCreate, HyObjManagerDestroy>;
// The texture system (textures made from pictures get their units, so their sizes can be read).
// Made before the objects it serves.
using TextureSystemScope = SystemScope<HyTexSystemCreate, HyTexSystemDestroy>;

} // namespace hytest
