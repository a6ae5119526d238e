// jbglcount.h -- a count of the GL work a software rasteriser pays most for: clears, render-target
// switches, texture images uploaded and copied; read by the development build's measuring mode
#pragma once

#include <cstdint>

struct jbGLCounts {
    uint32_t clears = 0;      // glClear calls
    uint32_t targets = 0;     // frame buffers bound or released, contexts made current
    uint32_t uploads = 0;     // texture images (levels) sent from memory
    uint32_t copies = 0;      // texture images copied from a frame buffer
    uint64_t uploadBytes = 0; // bytes of the uploads, as stored by the caller
};

extern jbGLCounts g_jbGLCounts;

inline void jbCountClear() { ++g_jbGLCounts.clears; }
inline void jbCountTarget() { ++g_jbGLCounts.targets; }
inline void jbCountUpload(uint64_t bytes)
{
    ++g_jbGLCounts.uploads;
    g_jbGLCounts.uploadBytes += bytes;
}
inline void jbCountCopy() { ++g_jbGLCounts.copies; }
