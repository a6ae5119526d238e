// teamicon.cpp -- the team icon: number rules, the two parallel reads and the two quads
#include "displays/plates/teamicon.h"

#include <cstdio>

#include "app/debuglog.h"
#include "app/misc/draw.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hytexture.h"

namespace {

// Loads two pictures over several frames and offers them as quads on one point. SetData drops the
// old pictures and stores the numbers, Load turns those into file names and polls TeamPicture_Read
// for each, and Draw puts out what Quads works out. The handle and texture pointers hold the whole
// state of the reads between frames. Once m_bError is set, loading and drawing stop until the next
// SetData.
constexpr const char* kDevice = "a+";
constexpr const char* kTeamFolder = "../../data/team";
constexpr uint16_t kMaxEmblem = 241;
constexpr uint8_t kMaxFrame = 10;

// Emblem then frame: size, order offset.
struct QuadRow {
    float w, h;
    int32_t orderOffset;
};
// The offsets are added to m_iPriority: at priority 100 the emblem gets order 96 and the frame 98.
constexpr QuadRow kQuads[2] = {{48.0f, 22.0f, -4}, {76.0f, 28.0f, -2}};

void AssignTeamFolder() { VqFileServerAssign(kDevice, VQFS_DEVICE_HOST, kTeamFolder, VQFS_MODE_STD); }

} // namespace

void CTeamIconV2::SetData(uint16_t emblem, uint8_t frame)
{
    Release(); // a used icon gives its pictures back before it loads again
    m_bError = 0;
    m_bLoaded = 0;
    m_fAlpha = 0.0f;
    m_iPriority = 0;
    // The swap comes before the range check, so 185 is stored as 72 and raises no error.
    if (emblem == 185 || emblem == 187) {
        emblem = 72;
    }
    // 241 is still accepted; 242 is logged, stored as 0 and fails the icon.
    if (emblem > kMaxEmblem) {
        DebugLog("[CTeamIconV2]TeamEmblem Number is too Big : %d", int(emblem));
        m_bError = 1;
        emblem = 0;
    }
    if (frame > kMaxFrame) {
        DebugLog("[CTeamIconV2]TeamFrame Number is too Big : %d", int(frame));
        m_bError = 1;
        frame = 0;
    }
    m_usEmblem = emblem;
    m_ucFrame = frame;
    AssignTeamFolder();
}

void CTeamIconV2::Release()
{
    for (int32_t i = 0; i < 2; ++i) {
        delete m_pFile[i];
        m_pFile[i] = nullptr;
        delete m_pTex[i];
        m_pTex[i] = nullptr;
    }
}

void CTeamIconV2::FileName(int32_t which, char* out, int32_t size) const
{
    if (which == 0) {
        snprintf(out, size_t(size), "Emblem_dds/TeamEmblem_%03d.dds", int(m_usEmblem));
    } else {
        snprintf(out, size_t(size), "Flame_dds/TeamEmblem_Flame_%02d.dds", int(m_ucFrame));
    }
}

int32_t TeamPicture_Read(const char* name, VqFileHandle** file, HyTexture** texture)
{
    // battlenametitle.cpp points the same device name at another folder, so the folder is assigned
    // again before a handle is opened.
    AssignTeamFolder();
    if (*texture != nullptr) {
        return 1;
    }
    if (*file == nullptr) {
        *file = new VqFileHandle(kDevice, name, 0);
        (*file)->ReadAllAsync(nullptr, 0, 0);
        return 0;
    }
    if ((*file)->IsError()) {
        delete *file; // a missing or unreadable picture leaves the icon off, without a message
        *file = nullptr;
        return -1;
    }
    if ((*file)->IsBusy() || (*file)->GetBuffer() == nullptr) {
        return 0;
    }
    // The bytes belong to the handle, so the texture is built before the handle is deleted.
    HyTexture* tex = new HyTexture((*file)->GetBuffer(), uint32_t((*file)->GetSize()));
    delete *file;
    *file = nullptr;
    if (tex->GetCount() == 0) {
        // Not a picture: left out rather than asked for again and again.
        delete tex;
        return -1;
    }
    *texture = tex;
    return 1;
}

void CTeamIconV2::Load()
{
    if (m_bError != 0 || (m_pTex[0] != nullptr && m_pTex[1] != nullptr)) {
        return;
    }
    for (int32_t i = 0; i < 2 && m_bError == 0; ++i) {
        char name[64];
        FileName(i, name, sizeof name);
        const int32_t r = TeamPicture_Read(name, &m_pFile[i], &m_pTex[i]);
        if (r < 0) {
            m_bError = 1;
        } else if (r > 0) {
            // One finished picture is enough for IsReady, so the emblem can show while the frame
            // is still being read.
            m_bLoaded = 1;
        }
    }
}

int32_t CTeamIconV2::Quads(const float* xy, TeamIconQuad out[2]) const
{
    if (xy == nullptr || !IsReady()) {
        return 0;
    }
    // The fraction is cut off: alpha 0.5 gives 127, and the colour becomes 0x7FFFFFFF.
    const uint32_t alpha = uint32_t(m_fAlpha * 255.0f) & 0xFFu;
    int32_t n = 0;
    for (int32_t i = 0; i < 2; ++i) {
        // A pending picture leaves no gap in out. With only the frame in, out[0].picture is 1, so
        // Draw must look the texture up by picture and not by position.
        if (m_pTex[i] != nullptr) {
            out[n++] = {i,
                        xy[0],
                        xy[1],
                        kQuads[i].w * m_fScaleX,
                        kQuads[i].h * m_fScaleY,
                        m_iPriority + kQuads[i].orderOffset,
                        (alpha << 24) | 0xFFFFFFu};
        }
    }
    return n;
}

void CTeamIconV2::Draw(const float* xy)
{
    TeamIconQuad quads[2];
    const int32_t n = Quads(xy, quads);
    for (int32_t i = 0; i < n; ++i) {
        const TeamIconQuad& q = quads[i];
        WzMisc::DrawTexQuad(q.x, q.y, q.w, q.h, m_pTex[q.picture], q.order, q.colour, 0);
    }
}
