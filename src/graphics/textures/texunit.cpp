// texunit.cpp -- texture units, the texture system and its deferred upload queue
#include "graphics/hytexunit.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <vector>

#include <sys/mman.h>

#include <zlib.h>

#include "framework/file/vqfile.h"
#include "framework/heap/vqheap.h"
#include "graphics/hytexture.h"
#include "graphics/internal/glext.h"
#include "graphicscore/jberror.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h> // after our headers: X defines None

namespace {

HyTexSystem* g_system = nullptr;

bool HasGL() { return glXGetCurrentContext() != nullptr; }

constexpr uint32_t kHeaderBytes = 128; // a DDS image's header: its pixels follow

GLint ColourFormat(uint32_t low)
{
    switch (low) {
    case 20: return GL_RGBA16F_ARB;
    case 21: return GL_RGBA32F_ARB;
    case 22:
    case 23: return GL_LUMINANCE_ALPHA32F_ARB;
    case 24: return GL_LUMINANCE16F_ARB;
    case 25: return GL_LUMINANCE32F_ARB;
    default: return GL_RGBA;
    }
}

void Wrap(GLenum target, GLint mode)
{
    glTexParameteri(target, GL_TEXTURE_WRAP_S, mode);
    glTexParameteri(target, GL_TEXTURE_WRAP_T, mode);
}

void Filters(GLenum target, GLint filter)
{
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, filter);
}

void DepthSetUp(GLint filter, GLint compareMode)
{
    static const GLfloat kBorder[4] = {1, 1, 1, 1};
    Filters(GL_TEXTURE_2D, filter);
    Wrap(GL_TEXTURE_2D, GL_CLAMP_TO_BORDER);
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, kBorder);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, compareMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glTexParameteri(GL_TEXTURE_2D, GL_DEPTH_TEXTURE_MODE, GL_LUMINANCE);
}

// A page-sized scratch buffer of its own mapping: given back whole when it goes, where a malloc'd
// one of an image's size may stay in the process's heap after its free.
class Scratch {
public:
    explicit Scratch(size_t bytes) : m_bytes(bytes)
    {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_p = p != MAP_FAILED ? static_cast<Bytef*>(p) : nullptr;
    }
    ~Scratch()
    {
        if (m_p) {
            munmap(m_p, m_bytes);
        }
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    Bytef* Data() const { return m_p; }

private:
    Bytef* m_p = nullptr;
    size_t m_bytes;
};

uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

} // namespace

namespace {

// A packed image's copy in a mapping of its own, its length in front: given back whole when it
// goes (a glyph page's comes and goes with its texture), where a block of the texture system's
// heap would leave its pages in the heap's touched area.
constexpr size_t kPackedPrefix = 16;

void* PackedAlloc(uint32_t bytes)
{
    const size_t n = kPackedPrefix + bytes;
    void* p = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) {
        return nullptr;
    }
    std::memcpy(p, &n, sizeof n);
    return static_cast<uint8_t*>(p) + kPackedPrefix;
}

void PackedFree(void* p)
{
    if (p != nullptr) {
        uint8_t* base = static_cast<uint8_t*>(p) - kPackedPrefix;
        size_t n = 0;
        std::memcpy(&n, base, sizeof n);
        munmap(base, n);
    }
}

// The unit's own copy freed: a packed one (an on-demand unit's) from its mapping.
void FreeOwned(HyTexUnit* u)
{
    if (u->m_uImageBytes != 0) {
        PackedFree(u->m_pOwnedData);
    } else {
        HyTexSystemFree(u->m_pOwnedData);
    }
    u->m_pOwnedData = nullptr;
}

} // namespace

HyTexSystem::HyTexSystem(VqHeap* heap) : VqObject(HY_TAG_HTXS), m_pHeap(heap) {}

HyTexSystem::~HyTexSystem()
{
    if (m_pUnits) {
        jbReportError(3, 8);
    }
    // Units still alive lose their system: their kept copies go now, from the heap that goes with it.
    for (HyTexUnit* u = m_pUnits; u; u = u->m_pNextUnit) {
        if (u->m_pOwnedData) {
            FreeOwned(u);
            u->m_pPendingData = nullptr;
        }
        u->m_iQueue = HyTexUnit::kNone;
        u->m_pPrev = u->m_pNext = nullptr;
        u->m_pSystem = nullptr;
    }
}

int32_t HyTexSystemCreate(VqHeap* heap)
{
    HyCreatePlaceholderTexture();
    if (g_system) {
        jbReportError(3, 8);
        return 0;
    }
    g_system = new (std::nothrow) HyTexSystem(heap);
    return g_system ? 1 : 0;
}

int32_t HyTexSystemDestroy()
{
    if (!g_system) {
        return 0;
    }
    HyTexSystem* s = g_system;
    delete s; // frees kept copies through the heap: still the current system's until here
    g_system = nullptr;
    HyDeletePlaceholderTexture();
    return 1;
}

HyTexSystem* HyTexSystemGet() { return g_system; }

int32_t HyTexSystemSetDeferred(int32_t on)
{
    if (!g_system) {
        return 0;
    }
    g_system->m_iDeferred = on;
    return 1;
}

int32_t HyTexSystemIsDeferred() { return g_system ? g_system->m_iDeferred : 0; }

int32_t HyTexSystemSetKeepCopy(int32_t on)
{
    if (!g_system) {
        return 0;
    }
    g_system->m_iKeepCopy = on;
    return 1;
}

int32_t HyTexSystemKeepsCopy() { return g_system ? g_system->m_iKeepCopy : 0; }

int32_t HyTexSystemSetOnDemand(int32_t on)
{
    if (!g_system) {
        return 0;
    }
    const int32_t previous = g_system->m_iOnDemand;
    g_system->m_iOnDemand = on;
    return previous;
}

int32_t HyTexSystemSetSource(const char* device, const char* file, const void* base, uint32_t size)
{
    if (!g_system) {
        return 0;
    }
    const bool set = device != nullptr && file != nullptr && base != nullptr;
    g_system->m_sourceDevice = set ? device : "";
    g_system->m_sourceFile = set ? file : "";
    g_system->m_pSourceBase = set ? static_cast<const uint8_t*>(base) : nullptr;
    g_system->m_uSourceSize = set ? size : 0;
    return 1;
}

int32_t HyTexSystemHasPending() { return g_system && g_system->m_iDeferred && g_system->m_pOldest ? 1 : 0; }

int32_t HyTexSystemUploadOne()
{
    if (!g_system) {
        return 0;
    }
    if (g_system->m_pOldest) {
        g_system->m_pOldest->Upload();
    }
    return 1;
}

int32_t HyTexSystemUploadAll()
{
    while (g_system && g_system->m_iDeferred && g_system->m_pOldest) {
        g_system->m_pOldest->Upload();
    }
    return 1;
}

void* HyTexSystemAlloc(uint32_t bytes)
{
    if (g_system && g_system->m_pHeap) {
        return g_system->m_pHeap->Alloc(bytes);
    }
    return VqHeapAlloc(bytes);
}

void HyTexSystemFree(void* p)
{
    if (!p) {
        return;
    }
    if (g_system && g_system->m_pHeap) {
        g_system->m_pHeap->Free(p);
    } else {
        VqHeapFree(p);
    }
}

VqHeap* HyTexSystemHeap() { return g_system ? g_system->m_pHeap : nullptr; }

int32_t HyTexSystemHeapInfo(VqHeapInfo* out)
{
    if (!g_system || !g_system->m_pHeap || !out) {
        return 0;
    }
    g_system->m_pHeap->GetInfo(out);
    return 1;
}

HyTexUnit::HyTexUnit(HyTexSystem* system, jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind,
                     const void* data, uint32_t bytes)
    : VqObject(HY_TAG_HTXU), m_pSystem(system)
{
    Construct(info, width, height, kind, data, bytes);
}

HyTexUnit::HyTexUnit(HyTexSystem* system, const void* data, uint32_t bytes, jbTexListEntry* info)
    : VqObject(HY_TAG_HTXU), m_pSystem(system)
{
    Construct(info, 0, 0, 0, data, bytes);
}

void HyTexUnit::Construct(jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind, const void* data,
                          uint32_t bytes)
{
    if (m_pSystem) {
        m_pNextUnit = m_pSystem->m_pUnits;
        if (m_pNextUnit) {
            m_pNextUnit->m_pPrevUnit = this;
        }
        m_pSystem->m_pUnits = this;
    }
    const uint32_t top = kind >> 24;
    const int32_t ok = top >= HYTEX_KIND_EMPTY && top <= HYTEX_KIND_CUBE ? SetUpEmpty(info, width, height, kind)
                                                                         : TakeImage(data, bytes, info);
    if (!ok) {
        Fail();
    }
    m_uKind = kind;
    m_uFlags |= HYTEXUNIT_CREATED;
    if (m_pSystem) {
        ++m_pSystem->m_iUnitCount;
    }
}

void HyTexUnit::Fail()
{
    jbReportError(3, 8);
    m_uFlags |= HYTEXUNIT_FAILED;
}

int32_t HyTexUnit::SetUpEmpty(jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind)
{
    const uint32_t top = kind >> 24;
    m_iUploaded = 1;
    if (top == HYTEX_KIND_NONE) {
        return 1;
    }
    m_pGLTexture = new (std::nothrow) HyGLTexture;
    if (!m_pGLTexture) {
        return 0;
    }
    const int32_t glKind = top == HYTEX_KIND_CUBE ? 2 : 0;
    const uint32_t w = width > 0 ? uint32_t(width) : 0, h = height > 0 ? uint32_t(height) : 0;
    if (!m_pGLTexture->CreateEmpty(info, w, h, glKind, -1, -1)) {
        return 0;
    }
    if (!HasGL()) {
        return 1;
    }
    switch (top) {
    case HYTEX_KIND_COLOUR:
        glTexImage2D(GL_TEXTURE_2D, 0, ColourFormat(kind & 0xFF), w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        Filters(GL_TEXTURE_2D, GL_LINEAR);
        Wrap(GL_TEXTURE_2D, GL_CLAMP);
        break;
    case HYTEX_KIND_DEPTH_STENCIL:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_STENCIL, w, h, 0, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, nullptr);
        DepthSetUp(GL_NEAREST, GL_NONE);
        break;
    case HYTEX_KIND_DEPTH:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        DepthSetUp(GL_NEAREST, GL_NONE);
        break;
    case HYTEX_KIND_SHADOW:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        DepthSetUp(GL_LINEAR, GL_COMPARE_R_TO_TEXTURE);
        break;
    case HYTEX_KIND_CUBE: {
        const uint32_t low = kind & 0xFF;
        const GLint format = low == 20 || low == 21 ? ColourFormat(low) : GL_RGBA;
        for (int32_t face = 0; face < 6; ++face) {
            glTexImage2D(HyCubeFaceTarget(face), 0, format, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        }
        Filters(GL_TEXTURE_CUBE_MAP, GL_LINEAR);
        Wrap(GL_TEXTURE_CUBE_MAP, GL_CLAMP_TO_EDGE);
        break;
    }
    default: // empty 2D: the caller defines the storage
        break;
    }
    return 1;
}

// The construction from an image: a DDS container, uploaded now or queued.
int32_t HyTexUnit::TakeImage(const void* data, uint32_t bytes, jbTexListEntry* info)
{
    if (!m_pGLTexture) {
        m_pGLTexture = new (std::nothrow) HyGLTexture;
        if (!m_pGLTexture) {
            return 0;
        }
        m_pGLTexture->Init();
    }
    if (m_pSystem && m_pSystem->m_iOnDemand) {
        return TakeSourced(data, bytes, info) || TakePacked(data, bytes, info);
    }
    if (!m_pSystem || !m_pSystem->m_iDeferred) {
        if (!m_pGLTexture->Create(data, bytes, info, -1, -1)) {
            return 0;
        }
        m_iUploaded = 1;
        return 1;
    }
    uint32_t ddsBytes = 0;
    const void* dds = HyUnwrapTexture(data, bytes, &ddsBytes);
    const uint32_t size = dds ? Round4(HyDDSImageSize(dds, ddsBytes)) : 0;
    if (size == 0) {
        return 0;
    }
    if (m_pSystem->m_iKeepCopy) {
        m_pOwnedData = HyTexSystemAlloc(size);
        if (!m_pOwnedData) {
            return 0;
        }
        std::memcpy(m_pOwnedData, dds, size);
        m_pPendingData = m_pOwnedData;
        m_uPendingBytes = size;
    } else {
        m_pPendingData = data; // the caller keeps it alive until the upload
        m_uPendingBytes = bytes;
    }
    if (!m_pGLTexture->CreateDeferred(m_pPendingData, m_uPendingBytes, info, -1, -1)) {
        HyTexSystemFree(m_pOwnedData);
        m_pOwnedData = nullptr;
        m_pPendingData = nullptr;
        return 0;
    }
    m_pPrev = m_pSystem->m_pNewest;
    m_pNext = nullptr;
    if (m_pPrev) {
        m_pPrev->m_pNext = this;
    } else {
        m_pSystem->m_pOldest = this;
    }
    m_pSystem->m_pNewest = this;
    m_iQueue = kPending;
    m_iUploaded = 0;
    return 1;
}

namespace {

constexpr uint32_t kBandRows = 64;

// Whether an image (its header decoded) is one flat level of whole bytes a pixel: read and uploaded
// a band of rows at a time.
bool Banded(const HyDDSDesc& desc, uint32_t imageBytes)
{
    const uint32_t rowBytes = desc.width * (desc.bits / 8);
    return desc.kind == HyDDSKind::Flat && desc.levels == 1 && desc.blockBytes == 0 && desc.bits % 8 == 0 &&
           imageBytes == kHeaderBytes + rowBytes * desc.height;
}

// A banded image's bytes after its header, a band at a time: fill(out, n) gives the next n.
using BandFill = std::function<bool(Bytef* out, uint32_t n)>;
bool EachBand(const HyDDSDesc& desc, Bytef* band, const BandFill& fill,
              const std::function<void(uint32_t y, uint32_t rows, const Bytef*)>& take)
{
    const uint32_t rowBytes = desc.width * (desc.bits / 8);
    for (uint32_t y = 0; y < desc.height; y += kBandRows) {
        const uint32_t rows = desc.height - y < kBandRows ? desc.height - y : kBandRows;
        if (!fill(band, rowBytes * rows)) {
            return false;
        }
        take(y, rows, band);
    }
    return true;
}

// A banded image into its GL texture: the texture made first from its header over untouched pages
// (read as zeros, never made resident), then filled a band at a time, so that the process never
// holds the image beside its texture.
bool UploadBands(HyGLTexture* texture, Bytef* image, uint32_t imageBytes, const HyDDSDesc& desc, const BandFill& fill)
{
    if (!texture->UploadNow(image, imageBytes)) {
        return false;
    }
    const Scratch band(size_t(desc.width * (desc.bits / 8)) * kBandRows);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, texture->m_pInfo->name);
    const bool ok = band.Data() && EachBand(desc, band.Data(), fill, [&](uint32_t y, uint32_t rows, const Bytef* b) {
                        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(y), GLsizei(desc.width), GLsizei(rows), desc.format,
                                        desc.type, b);
                    });
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return ok;
}

// A packed image into its GL texture: a banded one unpacked a band of rows at a time, any other
// whole. *header gets a copy of the image's header when it has none.
bool UploadPacked(HyGLTexture* texture, const void* packed, uint32_t packedBytes, uint32_t imageBytes, uint8_t** header)
{
    const Scratch image(imageBytes);
    z_stream z{};
    if (!texture || !image.Data() || imageBytes < kHeaderBytes || inflateInit(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<Bytef*>(static_cast<const Bytef*>(packed)); // only read
    z.avail_in = packedBytes;
    // Into out[0, n): false unless all of it was unpacked.
    const auto unpack = [&z](Bytef* out, uint32_t n) {
        z.next_out = out;
        z.avail_out = n;
        int r = Z_OK;
        while (z.avail_out != 0 && r == Z_OK) {
            r = inflate(&z, Z_SYNC_FLUSH);
        }
        return z.avail_out == 0 && (r == Z_OK || r == Z_STREAM_END);
    };
    HyDDSDesc desc{};
    bool ok = unpack(image.Data(), kHeaderBytes) && HyDDSDecodeHeader(image.Data(), imageBytes, &desc);
    const bool banded = ok && Banded(desc, imageBytes) && HasGL();
    if (ok && !banded) {
        ok = unpack(image.Data() + kHeaderBytes, imageBytes - kHeaderBytes);
    }
    if (ok && *header == nullptr) {
        *header = static_cast<uint8_t*>(HyTexSystemAlloc(kHeaderBytes));
        if (*header != nullptr) {
            std::memcpy(*header, image.Data(), kHeaderBytes);
        }
    }
    ok = ok && (banded ? UploadBands(texture, image.Data(), imageBytes, desc, unpack)
                       : texture->UploadNow(image.Data(), imageBytes));
    inflateEnd(&z);
    return ok && z.total_out == imageBytes;
}

// A digest of bytes chained onto h: what a file must still hold for an image read from it again.
uint64_t Digest(uint64_t h, const Bytef* p, size_t n)
{
    constexpr uint64_t kPrime = 1099511628211ull;
    uint64_t lanes[4] = {h, h ^ 1, h ^ 2, h ^ 3};
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        for (int k = 0; k < 4; k++) {
            uint64_t w;
            std::memcpy(&w, p + i + 8 * size_t(k), 8);
            lanes[k] = (lanes[k] ^ w) * kPrime;
        }
    }
    for (; i < n; i++) {
        lanes[0] = (lanes[0] ^ p[i]) * kPrime;
    }
    return ((lanes[0] * kPrime ^ lanes[1]) * kPrime ^ lanes[2]) * kPrime ^ lanes[3];
}

// A sourced image's bytes from its file: the header, then its bands, each chained into the digest.
// The game's drives read whole sectors (the audio kit's file layer, which warns of a read that is
// not): each read asks for the sectors that hold its bytes, up to the file's end, and takes its
// bytes out of them unless they are exactly those.
class SourceReader {
public:
    SourceReader(const std::string& device, const std::string& file, uint32_t offset)
        : m_file(device.c_str(), file.c_str(), 0), m_offset(offset)
    {
    }
    bool Read(Bytef* out, uint32_t n)
    {
        static constexpr uint64_t kSector = 2048;
        bool ok = m_file.GetFile() != nullptr && (m_file.GetSize() > 0 || m_file.GetSizeSync() != 0);
        const uint64_t first = m_offset / kSector * kSector;
        const uint64_t end = std::min<uint64_t>((uint64_t(m_offset) + n + kSector - 1) / kSector * kSector,
                                                uint64_t(std::max(m_file.GetSize(), 0)));
        ok = ok && end >= uint64_t(m_offset) + n;
        if (ok && first == m_offset && end == uint64_t(m_offset) + n) {
            ok = m_file.ReadSync(out, m_offset, n) != 0 && !m_file.IsError();
        } else if (ok) {
            m_sectors.resize(size_t(end - first));
            ok = m_file.ReadSync(m_sectors.data(), uint32_t(first), uint32_t(end - first)) != 0 && !m_file.IsError();
            if (ok) {
                std::memcpy(out, m_sectors.data() + (m_offset - first), n);
            }
        }
        m_offset += n;
        m_digest = Digest(m_digest, out, n);
        return ok;
    }
    uint64_t DigestSoFar() const { return m_digest; }

private:
    VqFileHandle m_file;
    uint32_t m_offset;
    uint64_t m_digest = 0;
    std::vector<Bytef> m_sectors;
};

} // namespace

// On demand from the file the system's source names (a data bank's read buffer holds the image):
// nothing of it is kept but where it lies and its digest; Upload() reads it again. 0 for an image
// of no such file, or not banded.
int32_t HyTexUnit::TakeSourced(const void* data, uint32_t bytes, jbTexListEntry* info)
{
    const HyTexSystem* sys = m_pSystem;
    uint32_t ddsBytes = 0;
    const auto* dds = static_cast<const Bytef*>(HyUnwrapTexture(data, bytes, &ddsBytes));
    const uint32_t size = dds ? HyDDSImageSize(dds, ddsBytes) : 0;
    HyDDSDesc desc{};
    if (sys->m_sourceFile.empty() || dds < sys->m_pSourceBase || size == 0 || size > ddsBytes ||
        size_t(dds - sys->m_pSourceBase) + size > sys->m_uSourceSize || !HyDDSDecodeHeader(dds, size, &desc) ||
        !Banded(desc, size) || !m_pGLTexture->CreateDeferred(data, bytes, info, -1, -1)) {
        return 0;
    }
    uint64_t digest = Digest(0, dds, kHeaderBytes);
    const Bytef* at = dds + kHeaderBytes;
    EachBand(
        desc, nullptr,
        [&](Bytef*, uint32_t n) {
            digest = Digest(digest, at, n);
            at += n;
            return true;
        },
        [](uint32_t, uint32_t, const Bytef*) {});
    m_sourceDevice = sys->m_sourceDevice;
    m_sourceFile = sys->m_sourceFile;
    m_uSourceOffset = uint32_t(dds - sys->m_pSourceBase);
    m_uSourceDigest = digest;
    m_uImageBytes = size;
    m_uPendingBytes = size;
    m_iUploaded = 0;
    return 1;
}

// On demand: the image waits packed with zlib in a block of the system's (a glyph page is mostly
// empty: a fraction of its size), the caller's bytes may go; Upload() unpacks it.
int32_t HyTexUnit::TakePacked(const void* data, uint32_t bytes, jbTexListEntry* info)
{
    uint32_t ddsBytes = 0;
    const void* dds = HyUnwrapTexture(data, bytes, &ddsBytes);
    const uint32_t size = dds ? HyDDSImageSize(dds, ddsBytes) : 0;
    if (size == 0 || size > ddsBytes || !m_pGLTexture->CreateDeferred(data, bytes, info, -1, -1)) {
        return 0;
    }
    uLongf packed = compressBound(size);
    const Scratch buffer(packed);
    if (!buffer.Data() || compress2(buffer.Data(), &packed, static_cast<const Bytef*>(dds), size, 1) != Z_OK) {
        return 0;
    }
    m_pOwnedData = PackedAlloc(uint32_t(packed));
    if (!m_pOwnedData) {
        return 0;
    }
    m_uImageBytes = size; // the copy is a packed one
    std::memcpy(m_pOwnedData, buffer.Data(), packed);
    m_pPendingData = m_pOwnedData;
    m_uPendingBytes = size;
    m_uPackedBytes = uint32_t(packed);
    m_iUploaded = 0;
    return 1;
}

// Out of whichever list the prev/next links hold.
void HyTexUnit::Unqueue()
{
    if (m_iQueue == kNone || !m_pSystem) {
        m_iQueue = kNone;
        return;
    }
    if (m_iQueue == kPending) {
        (m_pPrev ? m_pPrev->m_pNext : m_pSystem->m_pOldest) = m_pNext;
        (m_pNext ? m_pNext->m_pPrev : m_pSystem->m_pNewest) = m_pPrev;
    } else {
        (m_pPrev ? m_pPrev->m_pNext : m_pSystem->m_pUploaded) = m_pNext;
        if (m_pNext) {
            m_pNext->m_pPrev = m_pPrev;
        }
    }
    m_pPrev = m_pNext = nullptr;
    m_iQueue = kNone;
}

namespace {

// A sourced image from its file again, into its texture: false (and its placeholder kept) when the
// file cannot be read or holds other bytes now.
bool UploadSourced(HyTexUnit* u)
{
    const Scratch image(u->m_uImageBytes);
    SourceReader file(u->m_sourceDevice, u->m_sourceFile, u->m_uSourceOffset);
    HyDDSDesc desc{};
    if (!u->m_pGLTexture || !image.Data() || !HasGL() || !file.Read(image.Data(), kHeaderBytes) ||
        !HyDDSDecodeHeader(image.Data(), u->m_uImageBytes, &desc) || !Banded(desc, u->m_uImageBytes) ||
        !UploadBands(u->m_pGLTexture, image.Data(), u->m_uImageBytes, desc,
                     [&](Bytef* out, uint32_t n) { return file.Read(out, n); })) {
        return false;
    }
    if (file.DigestSoFar() != u->m_uSourceDigest) {
        // Its file changed since: the placeholder shows rather than other pixels.
        glDeleteTextures(1, &u->m_pGLTexture->m_pInfo->name);
        u->m_pGLTexture->m_pInfo->name = HyGetPlaceholderTexture();
        return false;
    }
    return true;
}

} // namespace

int32_t HyTexUnit::Upload()
{
    if (Sourced() && !m_iUploaded) {
        if (!UploadSourced(this)) {
            Fail();
        }
        m_iUploaded = 1;
    }
    if (m_pPendingData) {
        if (m_uPackedBytes != 0) {
            const bool ok = UploadPacked(m_pGLTexture, m_pPendingData, m_uPackedBytes, m_uPendingBytes, &m_pHeader);
            m_uPackedBytes = 0;
            if (!ok) {
                Fail();
            }
        } else if (!m_pGLTexture || !m_pGLTexture->UploadNow(m_pPendingData, m_uPendingBytes)) {
            Fail(); // the caller's data changed since (keepCopy off); the placeholder stays
        }
        if (m_pOwnedData) {
            FreeOwned(this);
        }
        m_pPendingData = nullptr;
        m_iUploaded = 1;
    }
    if (m_iQueue == kPending) {
        const bool oldest = m_pSystem->m_pOldest == this;
        Unqueue();
        if (oldest) {
            m_pNext = m_pSystem->m_pUploaded;
            if (m_pNext) {
                m_pNext->m_pPrev = this;
            }
            m_pSystem->m_pUploaded = this;
            m_iQueue = kUploadedList;
        }
    }
    return 1;
}

int32_t HyTexUnit::Unload()
{
    if (Sourced()) {
        if (!m_iUploaded || !m_pGLTexture || !m_pGLTexture->m_pInfo || IsFailed() || !HasGL()) {
            return 0;
        }
        glDeleteTextures(1, &m_pGLTexture->m_pInfo->name);
        m_pGLTexture->m_pInfo->name = HyGetPlaceholderTexture();
        m_iUploaded = 0; // read from its file again at its next draw
        return 1;
    }
    const hyimpl::GlExt& gl = hyimpl::Ext();
    HyDDSDesc desc;
    if (!m_iUploaded || m_pPendingData != nullptr || m_pHeader == nullptr || !m_pGLTexture || !m_pGLTexture->m_pInfo ||
        !HasGL() || !gl.glGetTextureSubImage ||
        !HyDDSDecodeHeader(m_pHeader, m_uImageBytes, &desc)) { // reads the header only, checks the size
        return 0;
    }
    const uint32_t rowBytes = desc.width * (desc.bits / 8);
    if (desc.kind != HyDDSKind::Flat || desc.levels != 1 || desc.blockBytes != 0 || desc.bits % 8 != 0 ||
        m_uImageBytes != kHeaderBytes + rowBytes * desc.height) {
        return 0;
    }
    // Read back and packed a band of rows at a time: the unit's memory never holds the whole image
    // twice over, as it would with the texture, a whole read-back and its packing at once.
    constexpr uint32_t kBandRows = 64;
    const Scratch band(size_t(rowBytes) * kBandRows);
    const Scratch out(compressBound(m_uImageBytes));
    z_stream z{};
    if (!band.Data() || !out.Data() || deflateInit(&z, 1) != Z_OK) {
        return 0;
    }
    z.next_out = out.Data();
    z.avail_out = uInt(compressBound(m_uImageBytes));
    z.next_in = m_pHeader;
    z.avail_in = kHeaderBytes;
    bool ok = deflate(&z, Z_NO_FLUSH) == Z_OK;
    GLint packAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (uint32_t y = 0; ok && y < desc.height; y += kBandRows) {
        const uint32_t rows = desc.height - y < kBandRows ? desc.height - y : kBandRows;
        gl.glGetTextureSubImage(m_pGLTexture->m_pInfo->name, 0, 0, GLint(y), 0, GLsizei(desc.width), GLsizei(rows), 1,
                                desc.format, desc.type, GLsizei(rowBytes * rows), band.Data());
        z.next_in = band.Data();
        z.avail_in = rowBytes * rows;
        ok = deflate(&z, y + rows < desc.height ? Z_NO_FLUSH : Z_FINISH) ==
             (y + rows < desc.height ? Z_OK : Z_STREAM_END);
    }
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
    const uint32_t packed = uint32_t(z.total_out);
    deflateEnd(&z);
    void* copy = ok && glGetError() == GL_NO_ERROR ? PackedAlloc(packed) : nullptr;
    if (copy == nullptr) {
        return 0;
    }
    std::memcpy(copy, out.Data(), packed);
    glDeleteTextures(1, &m_pGLTexture->m_pInfo->name);
    m_pGLTexture->m_pInfo->name = HyGetPlaceholderTexture();
    m_pOwnedData = copy;
    m_pPendingData = copy;
    m_uPendingBytes = m_uImageBytes;
    m_uPackedBytes = packed;
    m_iUploaded = 0;
    return 1;
}

int32_t HyTexUnit::SetImage(const void* data, uint32_t bytes, jbTexListEntry* info)
{
    // The old image goes first: its queue place, its copy, its GL texture and info record.
    Unqueue();
    FreeOwned(this);
    HyTexSystemFree(m_pHeader);
    m_pHeader = nullptr;
    m_uImageBytes = 0;
    m_pPendingData = nullptr;
    m_uPackedBytes = 0;
    m_sourceFile.clear();
    if (m_pGLTexture) {
        m_pGLTexture->Release();
    }
    if (!TakeImage(data, bytes, info)) {
        Fail();
        return 0;
    }
    return 1;
}

int32_t HyTexUnit::Update(jbTexListEntry* info, const void* data, uint32_t bytes)
{
    if (!m_pGLTexture) {
        jbReportError(3, 8);
        return 0;
    }
    Upload();
    if (m_iUploaded && info && m_pGLTexture->GetInfo()) {
        *info = *m_pGLTexture->GetInfo();
    }
    return m_pGLTexture->Update(data, bytes, info, -1, -1);
}

int32_t HyTexUnit::SetFilter(int32_t filterKind, int32_t magKind)
{
    return m_pGLTexture ? m_pGLTexture->SetFilter(filterKind, magKind) : 0;
}

const jbTexListEntry* HyTexUnit::GetInfo() const { return m_pGLTexture ? m_pGLTexture->GetInfo() : nullptr; }
uint32_t HyTexUnit::GetWidth() const { return m_pGLTexture ? m_pGLTexture->m_uWidth : 0; }
uint32_t HyTexUnit::GetHeight() const { return m_pGLTexture ? m_pGLTexture->m_uHeight : 0; }
int32_t HyTexUnit::Touch(int32_t /*arg*/) { return 1; }

HyTexUnit::~HyTexUnit()
{
    Unqueue();
    if (m_pOwnedData) {
        FreeOwned(this);
    }
    HyTexSystemFree(m_pHeader);
    m_pHeader = nullptr;
    m_pPendingData = nullptr;
    if (m_pSystem) {
        (m_pPrevUnit ? m_pPrevUnit->m_pNextUnit : m_pSystem->m_pUnits) = m_pNextUnit;
        if (m_pNextUnit) {
            m_pNextUnit->m_pPrevUnit = m_pPrevUnit;
        }
        --m_pSystem->m_iUnitCount;
    }
    if (m_pGLTexture) {
        m_pGLTexture->Release();
        delete m_pGLTexture;
        m_pGLTexture = nullptr;
    }
}

int32_t HyBindTexList(HyTexture* set)
{
    if (!set || !set->m_ppUnits) {
        return 0;
    }
    if (!set->m_iAllLoaded) {
        int32_t all = 1;
        for (int32_t i = 0; i < set->m_iCount; ++i) {
            const HyTexUnit* u = set->m_ppUnits[i];
            if (u && u->IsUploaded()) {
                if (const jbTexListEntry* info = u->GetInfo()) {
                    *HyTexListEntry(set->m_pTexList, i) = *info;
                }
            } else {
                all = 0;
            }
        }
        set->m_iAllLoaded = all;
    }
    jbSetCurrentTexList(set->m_pTexList);
    return 1;
}

int32_t HyBindTexList(jbTexList* list)
{
    if (!list || !list->entries) {
        return 0;
    }
    jbSetCurrentTexList(list);
    return 1;
}

int32_t HyTexSetAssign(HyTexture* set, HyTexSetFile* file, int32_t index)
{
    if (!set || index < 0 || index >= set->m_iCount || !set->m_ppUnits) {
        return 0;
    }
    HyTexUnit* unit = file ? file->m_pUnit : nullptr;
    if (!unit) {
        set->SetUnusable();
        return 0;
    }
    HyTexUnit*& slot = set->m_ppUnits[index];
    if (slot == unit) {
        return 1;
    }
    if (slot && --slot->m_iRefCount <= 0) {
        delete slot;
    }
    slot = unit;
    ++unit->m_iRefCount;
    if (const jbTexListEntry* info = unit->GetInfo()) {
        *HyTexListEntry(set->m_pTexList, index) = *info;
    }
    set->m_iAllLoaded = 0;
    return 1;
}

jbTexListEntry* HyTexListEntry(jbTexList* list, int32_t index)
{
    return reinterpret_cast<jbTexListEntry*>(reinterpret_cast<uint8_t*>(list) + 8 + 16 * index);
}
