// pnsfd_control.cpp -- movie player control: sources, analysis, start, per-frame polling, stop
#include "movie/pnsfdcontrol.h"

#include <cstring>

#include "framework/adx/heaptext.h"
#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "host/log/vqlog.h"

namespace {

// Sound types the platform cannot play, and their lines: when the player is released, before it
// is made, after it is made.
struct SoundLines {
    const char* release;
    const char* before;
    const char* after;
};
const SoundLines kSoundLines[] = {
    {nullptr, nullptr, nullptr},
    {"Not Support AHX on corvantis.", "not support AHX on Corvantis.", "Not Support AHX on corvantis."},
    {"not support DOLBY on Corvantis.", "not support DOLBY on Corvantis.", "not support DOLBY on Corvantis."},
    {"Not Support mwDetachMultiChannel() on Windows, Linux(OpenAL).",
     "not support MultiChannel on Windows, Linux(OpenAL).", nullptr},
};
enum { LINE_RELEASE, LINE_BEFORE, LINE_AFTER };

const SoundLines* LinesOf(int32_t type)
{
    return type >= 0 && type < int32_t(sizeof(kSoundLines) / sizeof(kSoundLines[0])) ? &kSoundLines[type] : nullptr;
}

constexpr uint32_t kRefuse = PNSFD_ERROR | PNSFD_PLAYING;
constexpr int32_t kVolumeMin = -960;
enum { ANALYZE_HEAP, ANALYZE_BUFFER, ANALYZE_VQHEAP };

// Switches an audio or video channel: refused past the movie's channel count once its first
// frame is known; the player follows when there is one.
int SwitchChannel(MWPLY player, uint32_t flags, int32_t ch, int32_t* current, int32_t (*count)(MWPLY),
                  void (*set)(MWPLY, int32_t))
{
    if (ch == *current) {
        return 1;
    }
    if ((flags & PNSFD_HAS_FRAME) && ch >= count(player)) {
        return 0;
    }
    if (player) {
        set(player, ch);
    }
    *current = ch;
    return 1;
}

} // namespace

PnSfdControl::PnSfdControl() { m_uTag = PNSFD_TAG_CONTROL; }

PnSfdControl::~PnSfdControl()
{
    m_bDestroying = true;
    delete m_pAnalyzer;
    m_pAnalyzer = nullptr;
    ReleasePlayer();
    while (m_pSources) {
        PnSfdSource* n = m_pSources;
        m_pSources = n->next;
        VqHeapStrFree(n->device);
        VqHeapStrFree(n->name);
        VqHeapStrFree(n->hostPath);
        VqHeapFree(n, 0);
    }
}

void PnSfdControl::ReleasePlayer()
{
    LogRelease();
    if (m_pPlayer) {
        PnSfdControl::Stop();
        mwPlyDestroy(m_pPlayer);
        m_pPlayer = nullptr;
    }
    if (m_cprm.work) {
        // Inside this class's own destructor the derived part that lent the work is gone.
        if (!m_bDestroying) {
            FreeWork(m_cprm.work);
        }
        m_cprm.work = nullptr;
    }
    if (m_pSoundWork) {
        VqHeapFree(m_pSoundWork, 0);
        m_pSoundWork = nullptr;
    }
}

void PnSfdControl::LogRelease()
{
    const SoundLines* l = LinesOf(m_iSoundType);
    if (!l || !l->release) {
        return;
    }
    if (m_iSoundType == PNSFD_SOUND_MULTI) {
        if (!(m_uFlags & PNSFD_MULTICHANNEL)) {
            return;
        }
        m_uFlags &= ~PNSFD_MULTICHANNEL;
    }
    VqLogWarning("%s", l->release);
}

void PnSfdControl::LogSoundType(int column)
{
    const SoundLines* l = LinesOf(m_iSoundType);
    const char* text = !l ? nullptr : column == LINE_BEFORE ? l->before : l->after;
    if (text) {
        VqLogWarning("%s", text);
    }
}

// ---- sources -------------------------------------------------------------------------------

int PnSfdControl::AppendSource(PnSfdSource* node)
{
    PnSfdSource** link = &m_pSources;
    while (*link) {
        link = &(*link)->next;
    }
    *link = node;
    return 1;
}

static PnSfdSource* NewSource(int32_t mode)
{
    auto* n = static_cast<PnSfdSource*>(VqHeapAlloc(sizeof(PnSfdSource), 0));
    if (n) {
        memset(n, 0, sizeof(*n));
        n->mode = mode;
        n->index = -1;
    }
    return n;
}

int PnSfdControl::AddFile(const char* deviceText, const char* fileName)
{
    if ((m_uFlags & kRefuse) || !fileName) {
        return 0;
    }
    PnSfdSource* n = NewSource(PNSFD_SRC_FILE);
    if (!n) {
        return 0;
    }
    n->device = VqHeapStrDup(deviceText ? deviceText : "");
    n->name = VqHeapStrDup(fileName);
    if (!n->device || !n->name || VqFileServerMakePath(&n->hostPath, deviceText, fileName) < 0 || !n->hostPath) {
        VqHeapStrFree(n->device);
        VqHeapStrFree(n->name);
        VqHeapStrFree(n->hostPath);
        VqHeapFree(n, 0);
        m_uFlags |= PNSFD_ERROR;
        return 1;
    }
    return AppendSource(n);
}

int PnSfdControl::AddAfs(VqAfsPartition* partition, int32_t memberIndex)
{
    if ((m_uFlags & kRefuse) || !partition) {
        return 0;
    }
    PnSfdSource* n = NewSource(PNSFD_SRC_AFS);
    if (!n) {
        return 0;
    }
    n->partition = partition;
    n->index = memberIndex;
    return AppendSource(n);
}

int PnSfdControl::AddMemory(const void* data, uint32_t size)
{
    if ((m_uFlags & kRefuse) || !data || size == 0) {
        return 0;
    }
    PnSfdSource* n = NewSource(PNSFD_SRC_MEMORY);
    if (!n) {
        return 0;
    }
    n->data = data;
    n->size = size;
    return AppendSource(n);
}

// ---- analysis ------------------------------------------------------------------------------

int PnSfdControl::AnalyzeWith(int how, void* arg)
{
    if ((m_uFlags & (kRefuse | PNSFD_BUSY)) || m_pAnalyzer || !m_pSources) {
        return 0;
    }
    if ((how == ANALYZE_BUFFER || how == ANALYZE_VQHEAP) && !arg) {
        return 0;
    }
    const PnSfdSource* s = m_pSources;
    PnSfdAnalyze* a = s->mode == PNSFD_SRC_FILE     ? new PnSfdAnalyze(s->device, s->name)
                      : s->mode == PNSFD_SRC_AFS    ? new PnSfdAnalyze(s->partition, s->index)
                      : s->mode == PNSFD_SRC_MEMORY ? new PnSfdAnalyze(s->data, s->size)
                                                    : nullptr;
    if (!a) {
        return 0;
    }
    if (a->HasError()) {
        delete a;
        return 0;
    }
    a->SetCipherKey(m_szCipherKey);
    int ok = 1;
    if (!a->IsBufferReady()) {
        ok = how == ANALYZE_HEAP     ? a->AllocBuffer()
             : how == ANALYZE_BUFFER ? a->SetBuffer(arg)
                                     : a->AllocBufferFromHeap(static_cast<VqHeap*>(arg));
    }
    if (!ok || !a->Start()) {
        delete a;
        return 0;
    }
    m_pAnalyzer = a;
    m_uFlags |= PNSFD_BUSY;
    return 1;
}

int PnSfdControl::Analyze() { return AnalyzeWith(ANALYZE_HEAP, nullptr); }
int PnSfdControl::AnalyzeWithBuffer(void* buffer) { return AnalyzeWith(ANALYZE_BUFFER, buffer); }
int PnSfdControl::AnalyzeWithHeap(VqHeap* heap) { return AnalyzeWith(ANALYZE_VQHEAP, heap); }

int32_t PnSfdControl::GetAnalyzeWorkSize() const
{
    if (!m_pSources) {
        return -1;
    }
    return m_pSources->mode == PNSFD_SRC_MEMORY ? 0 : int32_t(PNSFD_HEADER_BUFFER_SIZE);
}

// ---- playback ------------------------------------------------------------------------------

void* PnSfdControl::KitAlloc(void* user, uint32_t size)
{
    if (!user || !size) {
        VqLogWarning("[pnsfd]err: illegal function call.\n");
        return nullptr;
    }
    return static_cast<PnSfdControl*>(user)->AllocWork(size, 64);
}

void PnSfdControl::KitFree(void* user, void* block)
{
    auto* self = static_cast<PnSfdControl*>(user);
    if (!self || !block || self->m_bDestroying) {
        VqLogWarning("[pnsfd]err: illegal function call.\n");
        return;
    }
    self->FreeWork(block);
}

int PnSfdControl::Start(const PnSfdStartParam* param, int loop)
{
    // Refusals.
    if ((m_uFlags & (kRefuse | PNSFD_BUSY)) || !param || !m_pSources) {
        return 0;
    }
    // What an earlier start left.
    ReleasePlayer();
    ReleaseOutput();
    // Frame, end and loop of the last movie.
    m_uFlags &= ~(PNSFD_HAS_FRAME | PNSFD_PLAY_END | PNSFD_LOOP);
    // Create parameters.
    memset(&m_cprm, 0, sizeof(m_cprm));
    m_cprm.max_bps = param->maxBps;
    m_cprm.nfrm_pool = param->framePool;
    m_cprm.max_stm = param->maxStream;
    m_cprm.compo_mode = param->compoMode;
    m_cprm.buf_fmt = param->bufFormat;
    if (m_pAnalyzer) {
        const MwsfdHdrInf* r = m_pAnalyzer->GetResult();
        if (!r) {
            return 0;
        }
        m_cprm.ftype = r->ftype;
        m_cprm.max_width = r->width;
        m_cprm.max_height = r->height;
    } else {
        m_cprm.ftype = param->fileType;
        m_cprm.max_width = param->maxWidth;
        m_cprm.max_height = param->maxHeight;
    }
    m_iSoundType = param->soundType;
    // Work block.
    int32_t size = mwPlyCalcWorkCprmSfd(&m_cprm);
    if (!IsWorkTooLarge(uint32_t(size))) {
        m_cprm.wksize = size;
        m_cprm.work = AllocWork(uint32_t(size), 64);
        if (!m_cprm.work) {
            return 0;
        }
    }
    // Sound output.
    LogSoundType(LINE_BEFORE);
    if (!CreateOutput() || m_pPlayer) {
        return 0;
    }
    // The player. Work the kit asks for itself comes from this control too.
    if (IsWorkTooLarge(uint32_t(mwPlyCalcWorkCprmSfd(&m_cprm)))) {
        mwPlySetMallocCallbacks(KitAlloc, KitFree, this);
    }
    m_pPlayer = mwPlyCreateSofdec(&m_cprm);
    if (!m_pPlayer) {
        return 0;
    }
    // Multichannel sound.
    if (m_iSoundType == PNSFD_SOUND_MULTI) {
        if (!m_pSoundWork || (m_uFlags & PNSFD_MULTICHANNEL)) {
            return 0;
        }
        VqLogWarning("Not Support mwPlyAttachMultiChannel() on Windows, Linux(OpenAL).");
        m_uFlags |= PNSFD_MULTICHANNEL;
    } else {
        LogSoundType(LINE_AFTER);
    }
    // Frame record and channels.
    memset(&m_frame, 0, sizeof(m_frame));
    if (m_iSoundType == PNSFD_SOUND_ADX) {
        mwPlySetAudioCh(m_pPlayer, m_iAudioCh);
    } else {
        LogSoundType(LINE_AFTER);
    }
    mwPlySetVideoCh(m_pPlayer, m_iVideoCh);
    if (loop) {
        m_uFlags |= PNSFD_LOOP;
    }
    bool looping = (m_uFlags & PNSFD_LOOP) != 0;
    // Sources.
    const PnSfdSource* s = m_pSources;
    if (s->next) {
        for (; s; s = s->next) {
            if (s->mode == PNSFD_SRC_FILE) {
                mwPlyEntryFname(m_pPlayer, s->hostPath);
            } else if (s->mode == PNSFD_SRC_AFS) {
                mwPlyEntryAfs(m_pPlayer, s->partition->GetPartitionId(), s->index);
            }
        }
        mwPlySetLpFlg(m_pPlayer, looping ? 1 : 0);
        mwPlyStartSeamless(m_pPlayer);
    } else if (s->mode == PNSFD_SRC_FILE) {
        (looping ? mwPlyStartFnameLp : mwPlyStartFname)(m_pPlayer, s->hostPath);
    } else if (s->mode == PNSFD_SRC_AFS) {
        (looping ? mwPlyStartAfsLp : mwPlyStartAfs)(m_pPlayer, s->partition->GetPartitionId(), s->index);
    } else if (s->mode == PNSFD_SRC_MEMORY) {
        mwPlyStartMem(m_pPlayer, s->data, int32_t(s->size));
    } else {
        return 0;
    }
    // Playing.
    m_uFlags |= PNSFD_BUSY | PNSFD_PLAYING;
    return 1;
}

void PnSfdControl::Update()
{
    if (m_uFlags & PNSFD_ERROR) {
        return;
    }
    if (m_pAnalyzer) {
        m_pAnalyzer->Update();
        bool waiting = (m_uFlags & PNSFD_BUSY) && !(m_uFlags & PNSFD_PLAYING);
        if (waiting && m_pAnalyzer->GetResult()) {
            m_uFlags &= ~PNSFD_BUSY;
        } else if (waiting && m_pAnalyzer->HasError()) {
            // The header could not be read: the movie ends here instead of staying busy.
            VqLogWarning("[pnsfd]err: movie header analysis failed.\n");
            m_uFlags &= ~PNSFD_BUSY;
            m_uFlags |= PNSFD_ERROR;
            return;
        }
    }
    if (m_pPlayer) {
        int32_t stat = mwPlyGetStat(m_pPlayer);
        if (stat == MWPLY_STAT_PLAYEND) {
            if (m_uFlags & PNSFD_PLAYING) {
                LogRelease();
            }
            m_uFlags |= PNSFD_PLAY_END;
            m_uFlags &= ~(PNSFD_PLAYING | PNSFD_LOOP);
        } else if (stat > MWPLY_STAT_PLAYEND || stat < MWPLY_STAT_STOP) {
            m_uFlags |= PNSFD_ERROR;
            return;
        }
    }
    if (!(m_uFlags & PNSFD_PLAYING)) {
        return;
    }
    if (m_cprm.buf_fmt == MWSFD_BUFFMT_MB_ARGB8888 && m_frame.bufadr) {
        if (!mwPlyIsNextFrmReady(m_pPlayer)) {
            return;
        }
        mwPlyRelCurFrm(m_pPlayer);
    }
    mwPlyGetCurFrm(m_pPlayer, &m_frame);
    if (!m_frame.bufadr) {
        return;
    }
    OnFrame(m_pPlayer, &m_frame);
    if (m_uFlags & PNSFD_BUSY) {
        m_uFlags &= ~PNSFD_BUSY;
        m_uFlags |= PNSFD_HAS_FRAME;
    }
    mwPlyRelCurFrm(m_pPlayer);
}

void PnSfdControl::Stop()
{
    if (!m_pPlayer) {
        return;
    }
    int32_t stat = mwPlyGetStat(m_pPlayer);
    if (stat == MWPLY_STAT_PREP || stat == MWPLY_STAT_PLAYING) {
        mwPlyStop(m_pPlayer);
    }
    LogRelease();
    m_uFlags &= ~(PNSFD_BUSY | PNSFD_PLAYING | PNSFD_PLAY_END | PNSFD_LOOP);
}

void PnSfdControl::Pause(int on)
{
    if (m_pPlayer) {
        mwPlyPause(m_pPlayer, on);
    }
}

int PnSfdControl::IsPaused() const { return m_pPlayer ? mwPlyIsPause(m_pPlayer) : 0; }

void PnSfdControl::SetVolume(int32_t volume)
{
    if (m_pPlayer) {
        mwPlySetOutVol(m_pPlayer, volume < kVolumeMin ? kVolumeMin : volume > 0 ? 0 : volume);
    }
}

int32_t PnSfdControl::GetVolume() const { return m_pPlayer ? mwPlyGetOutVol(m_pPlayer) : 0; }

int PnSfdControl::SetAudioCh(int32_t ch)
{
    if (m_iSoundType != PNSFD_SOUND_ADX) {
        return 0;
    }
    return SwitchChannel(m_pPlayer, m_uFlags, ch, &m_iAudioCh, mwPlyGetNumAudioCh, mwPlySetAudioCh);
}

int PnSfdControl::SetVideoCh(int32_t ch)
{
    return SwitchChannel(m_pPlayer, m_uFlags, ch, &m_iVideoCh, mwPlyGetNumVideoCh, mwPlySetVideoCh);
}

void PnSfdControl::ReleaseLoop()
{
    if (!(m_uFlags & PNSFD_LOOP) || !m_pPlayer) {
        return;
    }
    int32_t stat = mwPlyGetStat(m_pPlayer);
    if (stat != MWPLY_STAT_PREP && stat != MWPLY_STAT_PLAYING) {
        return;
    }
    if (m_pSources && m_pSources->next) {
        mwPlyReleaseSeamless(m_pPlayer);
    } else {
        mwPlyReleaseLp(m_pPlayer);
    }
    m_uFlags &= ~PNSFD_LOOP;
}

void PnSfdControl::SetLumiKey(int32_t in, int32_t out, int32_t key)
{
    if (!m_pPlayer || m_cprm.compo_mode != MWSFD_COMPO_ALPHLUMI) {
        return;
    }
    auto clamp = [](int32_t v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
    mwPlyFxSetLumiKey(m_pPlayer, clamp(in), clamp(out), key);
}

void PnSfdControl::SetCipherKey(const char* key)
{
    memset(m_szCipherKey, 0, sizeof(m_szCipherKey));
    if (key) {
        strncpy(m_szCipherKey, key, sizeof(m_szCipherKey) - 1);
    }
}
