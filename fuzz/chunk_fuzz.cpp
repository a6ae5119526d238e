// chunk_fuzz.cpp -- libFuzzer target: any bytes through the chunk checks; what they accept must
// relocate (nested containers too), walk inside the buffer and unrelocate to the same bytes
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/chunk/vqchunk.h"

namespace {

// Touches every byte of every chunk the container hands out, so a stray pointer is caught.
uint32_t Walk(const void* container)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; i < VqChunkContainerGetListCount(container); i++) {
        for (uint32_t j = 0; j < VqChunkContainerGetListSize(container, i); j++) {
            const auto* c = static_cast<const uint8_t*>(VqChunkContainerGetChunk(container, i, j));
            if (!c) {
                continue;
            }
            uint32_t n = VqChunkUtility::GetChunkSize(c);
            for (uint32_t k = 0; k < n; k++) {
                sum += c[k];
            }
            if (VqChunkGetTag(c) == VQCHUNK_TAG_VQCA) {
                sum += Walk(c);
            }
        }
    }
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static VqChunkUtility* utility = [] {
        auto* u = new VqChunkUtility;
        u->Register(VqChunkContainerType());
        return u;
    }();
    // An exact-size heap copy: any read past the end is an address-sanitizer report.
    std::vector<uint8_t> buf(data, data + size);
    if (VqChunkCheckChain(size ? buf.data() : nullptr, uint32_t(size))) {
        utility->InitializeChain(buf.data(), 0, 0);
        for (uint8_t* c = buf.data(); !VqChunkUtility::IsEnd(c); c += VqChunkUtility::GetChunkSize(c)) {
            if (VqChunkGetTag(c) == VQCHUNK_TAG_VQCA) {
                Walk(c);
            }
        }
        utility->ClearChain(buf.data(), 0, 0);
        if (memcmp(buf.data(), data, size) != 0) {
            abort();
        }
    }
    if (size && VqChunkContainerCheck(buf.data(), uint32_t(size))) {
        VqChunkContainerRelocate(buf.data());
        Walk(buf.data());
        VqChunkContainerUnrelocate(buf.data());
        if (memcmp(buf.data(), data, size) != 0) {
            abort();
        }
    }
    return 0;
}
