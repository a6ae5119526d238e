/*
 * Fetches a drawable's pixels from the X server and turns them into a frame of plain colour
 * values. The first read tries once to set up a shared memory image, and later reads reuse that
 * image or go on without it. The pixels are copied into the caller's frame, so the next read may
 * overwrite the shared image. The destructor gives the segment back, so the display must still be
 * open then.
 */
#include "program/windowimage_testing.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <sys/shm.h>

#include <cstdint>
#include <cstring>

namespace wztest {

// Kept on the heap because the image holds a pointer to the segment record, whose address must
// stay the same.
struct WindowImage::Shared {
    XShmSegmentInfo segment = {};
    XImage* image = nullptr;
};

WindowImage::WindowImage(_XDisplay* display) : m_display(display) {}

WindowImage::~WindowImage()
{
    if (m_shared != nullptr) {
        XShmDetach(m_display, &m_shared->segment);
        XSync(m_display, False);
        shmdt(m_shared->segment.shmaddr);
        // XDestroyImage frees the data it finds, and this memory came from shmat, not malloc.
        m_shared->image->data = nullptr;
        XDestroyImage(m_shared->image);
    }
}

void WindowImage::Share()
{
    // Set before any early return, so a failed setup is not tried again at each read.
    m_tried = true;
    if (m_display == nullptr || !XShmQueryExtension(m_display)) {
        return;
    }
    const int screen = DefaultScreen(m_display);
    auto shared = std::make_unique<Shared>();
    XShmSegmentInfo& seg = shared->segment;
    XImage* image =
        XShmCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)), ZPixmap,
                        nullptr, &seg, kWindowWidth, kWindowHeight);
    if (image == nullptr) {
        return;
    }
    // Sized by the server's row length, padding included: 4096 bytes a row at 32 bits a pixel,
    // times 768 rows, is 3145728.
    seg.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(image->height), IPC_CREAT | 0600);
    void* at = seg.shmid >= 0 ? shmat(seg.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    seg.readOnly = False;
    const bool mapped = at != reinterpret_cast<void*>(-1);
    seg.shmaddr = image->data = mapped ? static_cast<char*>(at) : nullptr;
    const bool attached = mapped && XShmAttach(m_display, &seg);
    // The server must have handled the attach before the segment is marked for removal below.
    XSync(m_display, False);
    if (seg.shmid >= 0) {
        shmctl(seg.shmid, IPC_RMID, nullptr); // gone once both sides have let go
    }
    if (!attached) {
        if (mapped) {
            shmdt(at);
        }
        image->data = nullptr;
        XDestroyImage(image);
        return;
    }
    shared->image = image;
    m_shared = std::move(shared);
}

bool WindowImage::Read(unsigned long drawable, int x, int y, Frame* out)
{
    if (m_display == nullptr) {
        return false;
    }
    if (!m_tried) {
        Share();
    }
    XImage* shared = m_shared != nullptr ? m_shared->image : nullptr;
    // A failed shared read falls back to a plain request for this call only.
    XImage* image = shared != nullptr && XShmGetImage(m_display, drawable, shared, x, y, AllPlanes)
                        ? shared
                        : XGetImage(m_display, drawable, x, y, kWindowWidth, kWindowHeight, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    out->px.resize(size_t(kWindowWidth) * kWindowHeight);
    // The 24-bit screen's usual picture (32 bits a pixel, the machine's byte order) is copied row
    // by row; a pixel call each would make a round of four windows slower than a screen that shows
    // for a few seconds.
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                        image->blue_mask == 0xFF &&
                        image->byte_order == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst);
    for (int row = 0; row < kWindowHeight; ++row) {
        uint32_t* to = &out->px[size_t(row) * kWindowWidth];
        if (direct) {
            memcpy(to, image->data + size_t(row) * size_t(image->bytes_per_line), size_t(kWindowWidth) * 4);
            for (int col = 0; col < kWindowWidth; ++col) {
                // The top byte is padding with no set value, so it is cleared to let colours
                // compare equal.
                to[col] &= 0xFFFFFFu;
            }
            continue;
        }
        for (int col = 0; col < kWindowWidth; ++col) {
            to[col] = uint32_t(XGetPixel(image, col, row)) & 0xFFFFFFu;
        }
    }
    // Only the plain request's image belongs to this call.
    if (image != shared) {
        XDestroyImage(image);
    }
    return true;
}

} // namespace wztest
