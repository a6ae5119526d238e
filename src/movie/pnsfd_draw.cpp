// pnsfd_draw.cpp -- movie output: textures that receive the frames (three plane textures for
// YUV planes, else one RGBA texture), the movie quad; and the complete movie player
#include <GL/gl.h>
#include <cstdlib>

#include "framework/heap/vqheap.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbglcount.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"
#include "host/log/vqlog.h"
#include "movie/pnsfdplayer.h"

namespace {

constexpr uint32_t kAttrFlagSet = 0x800;
constexpr uint32_t kAttrFlagClear = 0x40;

} // namespace

PnSfdDraw::PnSfdDraw() : m_fWidth(HyGetScreenWidth()), m_fHeight(HyGetScreenHeight())
{
    m_uTag = PNSFD_TAG_DRAW;
    jbSetVector(reinterpret_cast<jbVector*>(m_fPos), 0.0f, 0.0f, -10.0f);
}

PnSfdDraw::~PnSfdDraw() { ReleaseTextures(); }

void PnSfdDraw::GetTextureSize(int32_t* width, int32_t* height) const
{
    const MwsfdCrePrm& c = GetCreateParam();
    *width = c.max_width;
    *height = c.compo_mode == MWSFD_COMPO_ALPHFULL ? c.max_height / 2 : c.max_height;
}

int PnSfdDraw::CreateTextures()
{
    int32_t w, h;
    GetTextureSize(&w, &h);
    int32_t fmt = GetCreateParam().buf_fmt;
    if (fmt == MWSFD_BUFFMT_PLN_YCC420 && m_iPlaneFlag) {
        int32_t sizes[3][2] = {{w, h}, {w / 2, h / 2}, {w / 2, h / 2}};
        for (int i = 0; i < 3; i++) {
            m_pTex[i] = new HyTexSetFile(sizes[i][0], sizes[i][1], HYTEX_FORMAT_PLANE, nullptr);
        }
        for (int i = 0; i < 3; i++) {
            if (m_pTex[i]->IsUnusable()) {
                // A texture set that cannot be made fails the start.
                ReleaseTextures();
                return 0;
            }
        }
        for (int i = 0; i < 3; i++) {
            m_uGlName[i] = m_pTex[i]->GetGLName();
            glBindTexture(GL_TEXTURE_2D, m_uGlName[i]);
            glTexImage2D(GL_TEXTURE_2D, 0, 1, sizes[i][0], sizes[i][1], 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, nullptr);
        }
        return 1;
    }
    if (fmt >= MWSFD_BUFFMT_DEFAULT && fmt <= MWSFD_BUFFMT_PLN_YCC420) {
        m_pTex[0] = new HyTexSetFile(w, h, HYTEX_FORMAT_RGBA, nullptr);
        if (m_pTex[0]->IsUnusable()) {
            ReleaseTextures();
            return 0;
        }
        m_uGlName[0] = m_pTex[0]->GetGLName();
        glBindTexture(GL_TEXTURE_2D, m_uGlName[0]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        m_pStaging = static_cast<uint8_t*>(malloc(size_t(w) * size_t(h) * 4));
        return m_pStaging ? 1 : 0;
    }
    return 1;
}

void PnSfdDraw::ReleaseTextures()
{
    for (int i = 0; i < 3; i++) {
        if (m_pTex[i]) {
            m_pTex[i]->Release();
            m_pTex[i] = nullptr;
        }
        m_uGlName[i] = 0;
    }
    free(m_pStaging);
    m_pStaging = nullptr;
}

void PnSfdDraw::UploadFrame(MWPLY, MwsfdFrmInf* frame)
{
    if (!m_pTex[0]) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_uGlName[0]);
    if (frame->buf_fmt == MWSFD_BUFFMT_PLN_YCC420 && m_iPlaneFlag && m_pTex[1] && m_pTex[2]) {
        int32_t w, h;
        GetTextureSize(&w, &h);
        const uint8_t *y, *cb, *cr;
        int32_t yPitch, cPitch;
        mwPlyGetPlanes(frame->bufadr, w, h, &y, &cb, &cr, &yPitch, &cPitch);
        struct Plane {
            uint32_t tex;
            const uint8_t* data;
            int32_t pitch, w, h;
        } planes[3] = {{m_uGlName[0], y, yPitch, w, h},
                       {m_uGlName[1], cr, cPitch, w / 2, h / 2}, // the second chroma plane (Cr)
                       {m_uGlName[2], cb, cPitch, w / 2, h / 2}};
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (const Plane& p : planes) {
            glBindTexture(GL_TEXTURE_2D, p.tex);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, p.pitch);
            jbCountUpload(uint64_t(p.w) * uint64_t(p.h));
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.w, p.h, GL_LUMINANCE, GL_UNSIGNED_BYTE, p.data);
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else if (frame->buf_fmt == MWSFD_BUFFMT_MB_YCC420 || frame->buf_fmt == MWSFD_BUFFMT_MB_ARGB8888) {
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
}

void PnSfdDraw::Draw()
{
    if ((m_uFlags & PNSFD_ERROR) || !(m_uFlags & PNSFD_HAS_FRAME)) {
        return;
    }
    float x = m_fPos[0], y = m_fPos[1], z = m_fPos[2];
    HyPrimVertex v[4] = {
        {x, y, z, 0, 0, m_uColor[0]},
        {x, y + m_fHeight, z, 0, 1, m_uColor[1]},
        {x + m_fWidth, y, z, 1, 0, m_uColor[2]},
        {x + m_fWidth, y + m_fHeight, z, 1, 1, m_uColor[3]},
    };
    HyEnv* prevEnv = HyGetCurrentEnv();
    void* prevFb = HyGetCurrentFrameBuffer();
    if (m_pEnv) {
        HySetCurrentEnv(m_pEnv, m_pEnv->m_pFrameBuffer);
    }
    HyEnv* env = HyGetCurrentEnv();
    if (!env) {
        return;
    }
    env->PushAttr();
    env->UniqueAttr();
    HyAttr* a = env->GetAttr();
    a->SetFlags(0xFFFFFFFFu, kAttrFlagSet);
    a->m_uFlags &= ~kAttrFlagClear;
    a->m_blendMode = uint8_t(m_iBlendMode);
    a->m_uSortGroup = uint32_t(m_iSortGroup);
    a->m_modeBits = uint8_t((a->m_modeBits & ~7) | (m_iFilter & 7));
    env->PushMatrix();
    jbIdentityMatrix(env->GetMatrix());

    bool opaque = GetCreateParam().compo_mode == MWSFD_COMPO_OPAQ;
    for (uint32_t c : m_uColor) {
        opaque = opaque && (c >> 24) == 0xFF;
    }
    if (HyPrimBegin()) {
        HyPrimSetFormat(3, opaque ? 0 : 1);
        HyPrimSetModeBitsHi(3);
        HyPrimSetTexture(m_pTex[0]);
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        HyPrimAddVertices(v, 4, 4, &identity);
        HyPrimEnd();
    }
    env->PopMatrix();
    env->PopAttr();
    HySetCurrentEnv(prevEnv, prevFb);
}

void PnSfdDraw::SetPosition(float x, float y, float z, float w)
{
    m_fPos[0] = x;
    m_fPos[1] = y;
    m_fPos[2] = z;
    m_fPos[3] = w;
}

void PnSfdDraw::SetColor(uint32_t color, int index)
{
    if (index >= 0 && index < 4) {
        m_uColor[index] = color;
    }
}

uint32_t PnSfdDraw::GetColor(int index) const { return index >= 0 && index < 4 ? m_uColor[index] : 0xFFFFFFFFu; }

void PnSfdDraw::SetColors(uint32_t color)
{
    for (uint32_t& c : m_uColor) {
        c = color;
    }
}

// ---- player --------------------------------------------------------------------------------

PnSfdPlayer::PnSfdPlayer(const char* deviceText, const char* fileName)
{
    if (!AddFile(deviceText, fileName)) {
        m_uFlags |= PNSFD_ERROR;
    }
}

PnSfdPlayer::PnSfdPlayer(VqAfsPartition* partition, int32_t memberIndex)
{
    if (!AddAfs(partition, memberIndex)) {
        m_uFlags |= PNSFD_ERROR;
    }
}

PnSfdPlayer::PnSfdPlayer(const void* data, uint32_t size)
{
    if (!AddMemory(data, size)) {
        m_uFlags |= PNSFD_ERROR;
    }
}

PnSfdPlayer::~PnSfdPlayer() { ReleasePlayer(); }
