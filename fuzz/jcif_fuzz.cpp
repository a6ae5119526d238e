// jcif_fuzz.cpp -- libFuzzer target: any bytes as a model chunk file through the image size, the
// relocation and every finder. What relocation refuses stays as it was; what it takes changes
// nothing on a second relocation, and a copy relocates to its own address.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/hychunk.h"

namespace {

// Reads the first bytes of a record a finder handed out, so a record outside the buffer is caught.
uint32_t Touch(const void* record, size_t bytes)
{
    uint32_t sum = 0;
    for (size_t i = 0; record && i < bytes; ++i) {
        sum += static_cast<const uint8_t*>(record)[i];
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    // An exact-size heap copy: any access past the end is an address-sanitizer report.
    std::vector<uint8_t> buf(data, data + size);
    uint8_t* image = buf.empty() ? nullptr : buf.data();
    const uint32_t n = uint32_t(size);
    volatile uint32_t sum = 0;
    if (image) {
        sum = sum + HyChunkImageSize(image, n);
    }
    void* mt = nullptr;
    HyChunkFindJCMT(&mt, image, n);
    sum = sum + Touch(mt, 4);

    if (!HyChunkRelocate(image, n)) {
        if (size && std::memcmp(buf.data(), data, size) != 0) {
            abort(); // a refused image is left as it was
        }
        return 0;
    }
    const std::vector<uint8_t> once = buf;
    if (!HyChunkRelocate(image, n) || buf != once || !HyChunkIsRelocated(image, n)) {
        abort(); // relocated once only
    }
    void* motion = nullptr;
    HyChunkFindMotion(&motion, image, n);
    HyChunkPair camera = {nullptr, nullptr}, light = {nullptr, nullptr};
    HyChunkFindCamera(&camera, image, n);
    HyChunkFindLight(&light, image, n);
    sum = sum + Touch(motion, 20) + Touch(camera.first, 8) + Touch(camera.second, 20) + Touch(light.first, 8) +
          Touch(light.second, 20) + Touch(HyChunkResolveFirst(image, n), 4);

    std::vector<uint8_t> copy = buf;
    if (!HyChunkRelocate(copy.data(), n) || !HyChunkIsRelocated(copy.data(), n)) {
        abort(); // a relocated image copied elsewhere moves with it
    }
    return 0;
}
