// pnsfd_dump.cpp -- the movie wrapper's dumps: console lines of the control and the work memory,
// screen lines of the player status, the frame record and the quad
#include <cstdio>

#include "framework/adx/vqadx.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbdebug.h"
#include "host/log/vqlog.h"
#include "movie/pnsfdplayer.h"

namespace {

struct Name {
    int32_t value;
    const char* text;
};

// The name of a value in a table, or "unknown(n)" (buffer of 24 bytes).
template <size_t N>
const char* NameOf(const Name (&table)[N], int32_t value, char* buffer)
{
    for (const Name& n : table) {
        if (n.value == value) {
            return n.text;
        }
    }
    snprintf(buffer, 24, "unknown(%d)", value);
    return buffer;
}

const Name kSourceModes[] = {{PNSFD_SRC_FILE, "normal"}, {PNSFD_SRC_AFS, "afs"}, {PNSFD_SRC_MEMORY, "memory"}};
const Name kSoundTypes[] = {{0, "ADX"}, {1, "AHX"}, {2, "DOLLBY"}, {3, "MULTI"}};
const Name kFileTypes[] = {{1, "Sofdec data (video+sound)"},
                           {2, "Sofdec video (video only)"},
                           {3, "Sofdec data (video only)"},
                           {5, "MPEG-2 Transport Stream"}};
const Name kCompoModes[] = {{0, "auto"},           {17, "opaque"}, {33, "alpha full"}, {49, "alpha luminous"},
                            {65, "alpha 3 value"}, {257, "Z"}};
const Name kBufFormats[] = {
    {0, "default"}, {1, "YCC 4:2:0 Macroblock"}, {2, "RGB 32bit Macroblock"}, {3, "YCC 4:2:0 Plane"}};
const Name kSyncModes[] = {{0, "none"}, {1, "V-Sync"}, {2, "audio"}};
const Name kFrmSyncs[] = {{0, "time"}, {1, "none"}};
const Name kStatScreen[] = {{0, "STOP"}, {1, "PREP"}, {2, "PLAYING"}, {3, "PLAYEND"}, {4, "ERROR"}};
const Name kSyncScreen[] = {{0, "NONE"}, {1, "V-SYNC"}, {2, "AUDIO"}};
const Name kFrmSyncScreen[] = {{0, "TIME"}, {1, "NONE"}};
const Name kCompoScreen[] = {{0, "AUTO"},        {17, "OPAQ"},       {33, "ALPHA FULL"},
                             {49, "ALPHA LUMI"}, {65, "ALPHA 3VAL"}, {257, "Z"}};
const Name kLumiKeys[] = {{0, "BLACK"}, {1, "WHITE"}};
const Name kBufFmtScreen[] = {{0, "DEFAULT"}, {1, "MB YCC"}, {2, "MB ARGB"}, {3, "PL YCC"}};
const Name kPicTypes[] = {{1, "I"}, {2, " P"}, {3, "  B"}, {4, "   D"}};
const Name kFrameTypes[] = {{0, "UNKNOWN"}, {1, "PROGRESSIVE"}, {2, "INTERLACE"}};
const Name kWorkTypes[] = {
    {PNSFDW_SYSTEM_HEAP, "system heap"}, {PNSFDW_USER_HEAP, "user heap"}, {PNSFDW_USER_AREA, "user free area"}};

// Writes screen lines at (x, y + k * step) with the debug text settings of a dump.
class ScreenLines {
public:
    ScreenLines(float x, float y, float step, uint32_t color) : m_x(x), m_y(y), m_step(step)
    {
        HyDebugPushSettings();
        HySetDebugColor(color);
        HySetDebugFontSize(int(step));
    }
    ~ScreenLines() { HyDebugPopSettings(); }
    template <typename... A>
    void Line(int k, const char* fmt, A... args)
    {
        jbDebugPrintf(m_x, m_y + float(k) * m_step, fmt, args...);
    }

private:
    float m_x, m_y, m_step;
};

} // namespace

void PnSfdControl::Dump() const
{
    char u[24];
    VqLogDebug("\n[pnsfd]-- control.\n");
    int n = 0;
    for (const PnSfdSource* s = m_pSources; s; s = s->next, n++) {
        VqLogDebug("\tfile[%d]", n);
        VqLogDebug("%s%s", "\t\tmode     ... ", NameOf(kSourceModes, s->mode, u));
        if (s->device) {
            VqLogDebug("\t\tdir      ... %s", s->device);
        }
        if (s->name) {
            VqLogDebug("\t\tfname    ... %s", s->name);
        }
        if (s->hostPath) {
            VqLogDebug("\t\tfpath    ... %s", s->hostPath);
        }
        if (s->partition) {
            VqLogDebug("\t\tptman    ... %d", s->partition->GetPartitionId());
            VqLogDebug("\t\tfid      ... %d", s->index);
        }
        if (s->data) {
            VqLogDebug("\t\tdata     ... %p", s->data);
            VqLogDebug("\t\tdsize    ... %u", s->size);
        }
    }
    VqLogDebug("%s%s", "\tsound type ... ", NameOf(kSoundTypes, m_iSoundType, u));
    VqLogDebug("\tsound work ... %p", m_pSoundWork);
    if (const MwsfdHdrInf* r = m_pAnalyzer ? m_pAnalyzer->GetResult() : nullptr) {
        VqLogDebug("\tanalyze result");
        VqLogDebug("\t\tplayable     ... %s", r->playable ? "yes" : "no");
        VqLogDebug("%s%s", "\t\tftype        ... ", NameOf(kFileTypes, r->ftype, u));
        VqLogDebug("\t\twidth        ... %d", r->width);
        VqLogDebug("\t\theight       ... %d", r->height);
        VqLogDebug("\t\tfps          ... %.3f", double(r->fps) / 1000.0);
        VqLogDebug("\t\tfrequence    ... %d", r->afreq);
        VqLogDebug("\t\taudio ch num ... %d", r->anch);
        VqLogDebug("\t\tframe num    ... %d", r->frame_count);
    }
    VqLogDebug("\thandle param");
    VqLogDebug("%s%s", "\t\tftype      ... ", NameOf(kFileTypes, m_cprm.ftype, u));
    VqLogDebug("\t\tmax bps    ... %d", m_cprm.max_bps);
    VqLogDebug("\t\tmax width  ... %d", m_cprm.max_width);
    VqLogDebug("\t\tmax height ... %d", m_cprm.max_height);
    VqLogDebug("\t\tframe pool ... %d", m_cprm.nfrm_pool);
    VqLogDebug("\t\tmax stream ... %d", m_cprm.max_stm);
    VqLogDebug("\t\twork       ... %p", m_cprm.work);
    VqLogDebug("\t\twork size  ... %d", m_cprm.wksize);
    VqLogDebug("%s%s", "\t\tcompo mode ... ", NameOf(kCompoModes, m_cprm.compo_mode, u));
    VqLogDebug("%s%s", "\t\tbuf format ... ", NameOf(kBufFormats, m_cprm.buf_fmt, u));
    if (m_pPlayer) {
        VqLogDebug("%s%s", "\tsync mode ... ", NameOf(kSyncModes, mwPlyGetSyncMode(m_pPlayer), u));
        VqLogDebug("%s%s", "\tframe get sync ... ", NameOf(kFrmSyncs, mwPlyGetFrmSync(m_pPlayer), u));
        VqLogDebug("\tpause ... %s", mwPlyIsPause(m_pPlayer) ? "yes" : "no");
    }
    VqLogDebug("\taudio channel ... %d", m_iAudioCh);
    VqLogDebug("\tvideo channel ... %d", m_iVideoCh);
    // The key itself stays out of the log: only whether one is set.
    VqLogDebug("\tcipher keycode ... %s", m_szCipherKey[0] ? "***" : "non");
    VqLogDebug("--");
}

void PnSfdControl::DrawStatus(float x, float y, float step, uint32_t color) const
{
    if (!m_pPlayer) {
        return;
    }
    char u[24];
    MWPLY p = m_pPlayer;
    ScreenLines s(x, y, step, color);
    s.Line(0, "%s%s", "STAT      ", NameOf(kStatScreen, mwPlyGetStat(p), u));
    s.Line(1, "VOLUME    %d", mwPlyGetOutVol(p));
    s.Line(2, "PAN  L    %d", mwPlyGetOutPan(p, 0));
    s.Line(3, "PAN  R    %d", mwPlyGetOutPan(p, 1));
    s.Line(4, "%s%s", "SYNC MODE ", NameOf(kSyncScreen, mwPlyGetSyncMode(p), u));
    s.Line(5, "%s%s", "FRM SYNC  ", NameOf(kFrmSyncScreen, mwPlyGetFrmSync(p), u));
    s.Line(6, "PAUSE     %s", mwPlyIsPause(p) ? "Yes" : "No");
    s.Line(7, "POOL      %d", mwPlyGetNumDecPool(p));
    s.Line(8, "DROP FRM  %d", mwPlyGetNumDropFrm(p));
    s.Line(9, "DEC  SKIP %d", mwPlyGetNumSkipDec(p));
    s.Line(10, "DISP SKIP %d", mwPlyGetNumSkipDisp(p));
    int k = 11;
    if (m_uFlags & (PNSFD_PLAYING | PNSFD_PLAY_END)) {
        s.Line(k++, "AUDIO CH  %d", mwPlyGetNumAudioCh(p));
        s.Line(k++, "VIDEO CH  %d", mwPlyGetNumVideoCh(p));
        s.Line(k++, "TOTAL FRM %d", mwPlyGetTotalFrmNum(p));
    }
    int32_t compo = mwPlyFxGetCompoMode(p);
    s.Line(k++, "%s%s", "COMPO     ", NameOf(kCompoScreen, compo, u));
    if (compo == MWSFD_COMPO_ALPHLUMI) {
        int32_t in, out, key;
        mwPlyFxGetLumiKey(p, &in, &out, &key);
        s.Line(k++, "LUMI IN   %d", in);
        s.Line(k++, "LUMI OUT  %d", out);
        s.Line(k++, "%s%s", "LUMI KEY  ", NameOf(kLumiKeys, key, u));
    } else if (compo == MWSFD_COMPO_ALPH3) {
        int32_t zero, half, full;
        mwPlyFxGet3ValAlpha(p, &zero, &half, &full);
        s.Line(k++, "3VAL ZERO %d", zero);
        s.Line(k++, "3VAL HALF %d", half);
        s.Line(k++, "3VAL FULL %d", full);
    }
}

void PnSfdControl::DrawFrameInfo(float x, float y, float step, uint32_t color) const
{
    char u[24];
    const MwsfdFrmInf& f = m_frame;
    ScreenLines s(x, y, step, color);
    s.Line(0, "BUFADR        %p", f.bufadr);
    s.Line(1, "%s%s", "BUFFMT        ", NameOf(kBufFmtScreen, f.buf_fmt, u));
    s.Line(2, "WIDTH         %d", f.width);
    s.Line(3, "HEIGHT        %d", f.height);
    s.Line(4, "X MB          %d", f.x_mb);
    s.Line(5, "Y MB          %d", f.y_mb);
    s.Line(6, "%s%s", "PTYPE         ", NameOf(kPicTypes, f.ptype, u));
    s.Line(7, "FPS           %.2f", double(f.fps) / 1000.0);
    s.Line(8, "FRM NO        %d", f.fno);
    s.Line(9, "TIME          %d", f.time);
    s.Line(10, "TIME UNIT     %d", f.tunit);
    s.Line(11, "CONCAT CNT    %d", f.concat_cnt);
    s.Line(12, "FNO PER FILE  %d", f.fno_per_file);
    s.Line(13, "TIME PER FILE %d", f.time_per_file);
    s.Line(14, "ERR CNT       %d", f.err_cnt);
    s.Line(15, "ERR RCV CNT   %d", f.rcv_cnt);
    s.Line(16, "USER DAT      %p", f.usrdat);
    s.Line(17, "USER DAT SISE %d", f.usrdat_size);
    s.Line(18, "%s%s", "FRM TYPE      ", NameOf(kFrameTypes, f.frm_type, u));
}

void PnSfdDraw::DrawInfo(float x, float y, float step, uint32_t color) const
{
    ScreenLines s(x, y, step, color);
    s.Line(0, "W/H  %.3f/%.3f", double(m_fWidth), double(m_fHeight));
    s.Line(1, "POS  %.3f/%.3f", double(m_fPos[0]), double(m_fPos[1]));
    s.Line(2, "Z    %.3f", double(m_fPos[2]));
    s.Line(3, "COL  0x%08X/0x%08X", m_uColor[0], m_uColor[2]);
    s.Line(4, "     0x%08X/0x%08X", m_uColor[1], m_uColor[3]);
    s.Line(6, "FILTER     %d", m_iFilter);
    s.Line(7, "SORT GRP   %d", m_iSortGroup);
    s.Line(8, "BLEND MODE %d", m_iBlendMode);
}

void PnSfdWork::Dump() const
{
    char u[24];
    VqLogDebug("\n[pnsfd]-- work.\n");
    int n = 0;
    for (const HeapEntry* h = m_pHeaps; h; h = h->next, n++) {
        const VqHeapArea* area = h->heap->GetArea();
        VqLogDebug("\theap[%d]", n);
        VqLogDebug("\t\ttop      ... %p", static_cast<const void*>(area));
        VqLogDebug("\t\tend      ... %p",
                   static_cast<const void*>(reinterpret_cast<const uint8_t*>(area) + h->heap->GetSize()));
        VqLogDebug("\t\tsize     ... %u", h->heap->GetSize());
        VqLogDebug("\t\talign    ... %u", h->heap->GetAlignment());
        VqLogDebug("\t\tmax sum  ... %d", int32_t(h->maxSum));
        VqLogDebug("\t\tmax one  ... %d", int32_t(h->maxOne));
        VqLogDebug("\t\tmin one  ... %d", int32_t(h->minOne));
        VqLogDebug("\t\tuse size ... %d", int32_t(h->useSize));
        VqLogDebug("\t\tpriority ... %d", h->priority);
    }
    n = 0;
    for (const RegionEntry* r = m_pRegions; r; r = r->next, n++) {
        VqLogDebug("\tdirect addr[%d]", n);
        VqLogDebug("\t\tbuf      ... %p", static_cast<const void*>(r->buffer));
        VqLogDebug("\t\tbufsize  ... %u", r->size);
        VqLogDebug("\t\tmax one  ... %d", int32_t(r->maxOne));
        VqLogDebug("\t\tmin one  ... %d", int32_t(r->minOne));
        VqLogDebug("\t\tuse size ... %d", int32_t(r->useSize));
        VqLogDebug("\t\tpriority ... %d", r->priority);
    }
    n = 0;
    uint32_t total = 0;
    for (const AllocEntry* a = m_pAllocs; a; a = a->next, n++) {
        VqLogDebug("\twork[%d]", n);
        VqLogDebug("%s%s", "\t\ttype      ... ", NameOf(kWorkTypes, a->type, u));
        VqLogDebug("\t\tptr       ... %p", a->address);
        VqLogDebug("\t\tsize      ... %u", a->size);
        VqLogDebug("\t\twork      ... %p", static_cast<const void*>(a->block));
        VqLogDebug("\t\twork size ... %u", a->blockSize);
        total += a->size;
    }
    VqLogDebug("%s", "");
    VqLogDebug("\tuse work total ... %u", total);
    VqLogDebug("--");
}
