// pnsfdcontrol.h -- the movie object that drives one kit player, and the header analyzer
//
// PnSfdControl holds the movie's sources, has the first one's header analysed, creates the kit
// player with its work memory, starts playback (one source, or several in a row), polls the
// player every frame and hands each new frame to its output. The output and the work memory
// come from the classes derived from it (pnsfdplayer.h).
//
//   add sources; Analyze(); per-frame updates until the busy bit clears; Start(&param, loop);
//   the has-frame bit shows a frame; the play-end bit the end; Kill() to finish.
#pragma once

#include <cstdint>

#include "hostsim/kit/sfdkit.h"
#include "movie/pnsfd.h"

class VqAfsPartition;
class VqAdxFile;
class VqHeap;

constexpr uint32_t PNSFD_HEADER_BUFFER_SIZE = 20480;
// Reads of a movie header tried before the analysis gives up.
constexpr int32_t PNSFD_ANALYZE_TRIES = 3;

// Sound types.
enum { PNSFD_SOUND_ADX = 0, PNSFD_SOUND_AHX = 1, PNSFD_SOUND_DOLBY = 2, PNSFD_SOUND_MULTI = 3 };
// Source modes.
enum { PNSFD_SRC_FILE = 0, PNSFD_SRC_AFS = 1, PNSFD_SRC_MEMORY = 2 };

// Source node, from the framework heap.
struct PnSfdSource {
    int32_t mode;
    char* device;
    char* name;
    char* hostPath;
    VqAfsPartition* partition;
    int32_t index;
    const void* data;
    uint32_t size;
    PnSfdSource* next;
};
static_assert(sizeof(PnSfdSource) == 36, "36-byte node");

// The caller's start parameters.
struct PnSfdStartParam {
    int32_t maxBps;
    int32_t framePool;
    int32_t maxStream;
    int32_t compoMode;
    int32_t bufFormat;
    int32_t soundType;
    int32_t unused;
    int32_t fileType; // these three only without an analyzer
    int32_t maxWidth;
    int32_t maxHeight;
};
static_assert(sizeof(PnSfdStartParam) == 40, "ten words");

// Flags of the analyzer.
constexpr uint32_t PNSFDA_READING = 0x80000000u;
constexpr uint32_t PNSFDA_ERROR = 0x40000000u;
constexpr uint32_t PNSFDA_BUFFER_READY = 0x20000000u;
constexpr uint32_t PNSFDA_ANALYSED = 0x08000000u;
constexpr uint32_t PNSFDA_DATA_READY = 0x00000002u;
constexpr uint32_t PNSFDA_OWN_BUFFER = 0x00000001u;

// Reads the first 20,480 bytes of a movie and has the kit decode its header.
class PnSfdAnalyze : public VqObject {
public:
    PnSfdAnalyze(const char* deviceText, const char* fileName);
    PnSfdAnalyze(VqAfsPartition* partition, int32_t memberIndex);
    // A movie in memory of at least 20,480 bytes is its own buffer.
    PnSfdAnalyze(const void* data, uint32_t size);
    ~PnSfdAnalyze() override;

    int AllocBuffer();
    int SetBuffer(void* buffer);
    int AllocBufferFromHeap(VqHeap* heap);
    static uint32_t GetBufferSize() { return PNSFD_HEADER_BUFFER_SIZE; }

    // 1 under way or done, 0 failed.
    int Start();
    void Update();
    // Null until analysed.
    const MwsfdHdrInf* GetResult() const { return (m_uFlags & PNSFDA_ANALYSED) ? &m_result : nullptr; }
    void Reset();
    void SetCipherKey(const char* key) { m_pCipherKey = key; }
    bool HasError() const { return (m_uFlags & PNSFDA_ERROR) != 0; }
    bool IsBufferReady() const { return (m_uFlags & PNSFDA_BUFFER_READY) != 0; }
    int32_t GetMode() const { return m_iMode; }
    int32_t GetTries() const { return m_iTries; }

private:
    // Makes the file object and queues the header read; false with the error bit.
    bool StartRead();
    void FreeBuffer();
    // Puts the header buffer `obtain` gives in place, unless one is there already; 0 after an
    // error or when it gives none. `own`: the buffer is ours to free.
    template <typename Obtain>
    int PlaceBuffer(Obtain obtain, uint32_t own);

    int32_t m_iMode = 0;
    char* m_pDevice = nullptr;
    char* m_pName = nullptr;
    VqAfsPartition* m_pPartition = nullptr;
    int32_t m_iIndex = -1;
    VqAdxFile* m_pFile = nullptr;
    void* m_pBuffer = nullptr;
    uint32_t m_uSize = 0;
    VqHeap* m_pHeap = nullptr;
    const char* m_pCipherKey = nullptr;
    MwsfdHdrInf m_result = {};
    int32_t m_iTries = 0;
};

class PnSfdControl : public PnSfdBase {
public:
    PnSfdControl();
    ~PnSfdControl() override;

    void Update() override;
    void Stop() override;
    // What the derived classes supply: the output and the work memory.
    virtual int CreateOutput() = 0;
    virtual void OnFrame(MWPLY player, MwsfdFrmInf* frame) = 0;
    virtual int IsWorkTooLarge(uint32_t size) = 0;
    virtual void* AllocWork(uint32_t size, uint32_t alignment) = 0;
    virtual void FreeWork(void* block) = 0;

    // Sources (refused while in error or playing).
    int AddFile(const char* deviceText, const char* fileName);
    int AddAfs(VqAfsPartition* partition, int32_t memberIndex);
    int AddMemory(const void* data, uint32_t size);

    // Header analysis of the first source; 1 when under way (busy bit set).
    int Analyze();
    int AnalyzeWithBuffer(void* buffer);
    int AnalyzeWithHeap(VqHeap* heap);
    int32_t GetAnalyzeWorkSize() const;

    int Start(const PnSfdStartParam* param, int loop);
    void Pause(int on);
    int IsPaused() const;
    void SetVolume(int32_t volume);
    int32_t GetVolume() const;
    int SetAudioCh(int32_t ch);
    int SetVideoCh(int32_t ch);
    int32_t GetAudioCh() const { return m_iAudioCh; }
    int32_t GetVideoCh() const { return m_iVideoCh; }
    void ReleaseLoop();
    void SetLumiKey(int32_t in, int32_t out, int32_t key);
    MWPLY GetPlayer() const { return m_pPlayer; }
    void SetCipherKey(const char* key);
    const char* GetCipherKey() const { return m_szCipherKey; }

    const MwsfdFrmInf& GetFrameInfo() const { return m_frame; }
    const MwsfdCrePrm& GetCreateParam() const { return m_cprm; }
    const PnSfdAnalyze* GetAnalyzer() const { return m_pAnalyzer; }
    int32_t GetSoundType() const { return m_iSoundType; }
    const PnSfdSource* GetSources() const { return m_pSources; }

    void Dump() const;
    void DrawStatus(float x, float y, float step, uint32_t color) const;
    void DrawFrameInfo(float x, float y, float step, uint32_t color) const;

protected:
    // Ends the kit player and gives back its work; derived classes that supply the work call it
    // first in their destructor, while their part still exists.
    void ReleasePlayer();

private:
    int AnalyzeWith(int how, void* arg);
    int AppendSource(PnSfdSource* node);
    void LogRelease();
    void LogSoundType(int column);
    static void* KitAlloc(void* user, uint32_t size);
    static void KitFree(void* user, void* block);

    PnSfdSource* m_pSources = nullptr;
    int32_t m_iSoundType = PNSFD_SOUND_ADX;
    void* m_pSoundWork = nullptr;
    PnSfdAnalyze* m_pAnalyzer = nullptr;
    MwsfdCrePrm m_cprm = {};
    MWPLY m_pPlayer = nullptr;
    MwsfdFrmInf m_frame = {};
    int32_t m_iAudioCh = 0;
    int32_t m_iVideoCh = 0;
    char m_szCipherKey[33] = {};
    bool m_bDestroying = false;
};
