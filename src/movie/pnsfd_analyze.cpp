// pnsfd_analyze.cpp -- movie header analysis: the first 20,480 bytes of a movie file, AFS member
// or memory block handed to the kit's header decoder
#include "movie/pnsfdcontrol.h"

#include "framework/adx/heaptext.h"
#include "framework/adx/vqadxfile.h"
#include "framework/heap/vqheap.h"
#include "host/log/vqlog.h"

// A null device text becomes an empty string and is accepted; a null file name, or a copy that
// could not be made, sets the error bit, after which Start and Update do nothing.
PnSfdAnalyze::PnSfdAnalyze(const char* deviceText, const char* fileName) : VqObject(PNSFD_TAG_ANALYZE)
{
    m_iMode = PNSFD_SRC_FILE;
    m_pDevice = VqHeapStrDup(deviceText ? deviceText : "");
    m_pName = VqHeapStrDup(fileName);
    if (!fileName || !m_pName || !m_pDevice) {
        m_uFlags |= PNSFDA_ERROR;
    }
}

PnSfdAnalyze::PnSfdAnalyze(VqAfsPartition* partition, int32_t memberIndex) : VqObject(PNSFD_TAG_ANALYZE)
{
    m_iMode = PNSFD_SRC_AFS;
    m_pPartition = partition;
    m_iIndex = memberIndex;
    if (!partition) {
        m_uFlags |= PNSFDA_ERROR;
    }
}

// The block is used in place, so it must outlive the analysis. Both ready bits are set here: the
// buffer calls then return 1 without effect, and no read takes place. A block shorter than the
// header buffer is refused.
PnSfdAnalyze::PnSfdAnalyze(const void* data, uint32_t size) : VqObject(PNSFD_TAG_ANALYZE)
{
    m_iMode = PNSFD_SRC_MEMORY;
    if (!data || size < PNSFD_HEADER_BUFFER_SIZE) {
        m_uFlags |= PNSFDA_ERROR;
        return;
    }
    m_pBuffer = const_cast<void*>(data);
    m_uSize = size;
    m_uFlags |= PNSFDA_BUFFER_READY | PNSFDA_DATA_READY;
}

PnSfdAnalyze::~PnSfdAnalyze()
{
    // The file object goes before the buffer, because a read still under way has the buffer as its
    // target.
    delete m_pFile;
    m_pFile = nullptr;
    FreeBuffer();
    VqHeapStrFree(m_pDevice);
    VqHeapStrFree(m_pName);
}

// Frees only a buffer that carries the own bit, so caller memory and memory-mode data pass through
// untouched. Clearing pointer and bit makes a second call, such as the destructor's after Update,
// harmless.
void PnSfdAnalyze::FreeBuffer()
{
    if (!(m_uFlags & PNSFDA_OWN_BUFFER) || !m_pBuffer) {
        return;
    }
    if (m_pHeap) {
        m_pHeap->Free(m_pBuffer, 0);
    } else {
        VqHeapFree(m_pBuffer, 0);
    }
    m_pBuffer = nullptr;
    m_uFlags &= ~PNSFDA_OWN_BUFFER;
}

// Common path of the three buffer calls. The first buffer placed wins: later calls return 1
// without running obtain, so neither the pointer nor the heap recorded for it changes. A failed
// obtain sets no error bit, so another call may try again.
template <typename Obtain>
int PnSfdAnalyze::PlaceBuffer(Obtain obtain, uint32_t own)
{
    if (m_uFlags & PNSFDA_ERROR) {
        return 0;
    }
    if (m_uFlags & PNSFDA_BUFFER_READY) {
        return 1;
    }
    void* buffer = obtain();
    if (!buffer) {
        return 0;
    }
    m_pBuffer = buffer;
    m_uSize = PNSFD_HEADER_BUFFER_SIZE;
    m_uFlags |= PNSFDA_BUFFER_READY | own;
    return 1;
}

int PnSfdAnalyze::AllocBuffer()
{
    return PlaceBuffer([] { return VqHeapAllocAlign(PNSFD_HEADER_BUFFER_SIZE, 64, 0); }, PNSFDA_OWN_BUFFER);
}

// The buffer must hold PNSFD_HEADER_BUFFER_SIZE bytes and stay valid until the analysis is over,
// since the read fills it to that size.
int PnSfdAnalyze::SetBuffer(void* buffer)
{
    return PlaceBuffer([buffer] { return buffer; }, 0);
}

int PnSfdAnalyze::AllocBufferFromHeap(VqHeap* heap)
{
    return PlaceBuffer(
        [this, heap]() -> void* {
            void* buffer = heap ? heap->Alloc(PNSFD_HEADER_BUFFER_SIZE, 0) : nullptr;
            if (buffer) {
                m_pHeap = heap; // the buffer goes back to the heap it came from
            }
            return buffer;
        },
        PNSFDA_OWN_BUFFER);
}

bool PnSfdAnalyze::StartRead()
{
    // Counted before the request, so the first read is itself a try: a limit of n allows n - 1
    // repeats.
    m_iTries++;
    m_pFile = m_iMode == PNSFD_SRC_FILE ? new VqAdxFile(m_pDevice, m_pName, 0) : new VqAdxFile(m_pPartition, m_iIndex);
    if (!m_pFile->RequestReadAsync(m_pBuffer, 0, PNSFD_HEADER_BUFFER_SIZE)) {
        m_uFlags |= PNSFDA_ERROR;
        return false;
    }
    m_uFlags |= PNSFDA_READING;
    return true;
}

int PnSfdAnalyze::Start()
{
    if ((m_uFlags & PNSFDA_ERROR) || !(m_uFlags & PNSFDA_BUFFER_READY)) {
        return 0;
    }
    // Repeated calls are harmless: no second read starts while one is running or after the
    // analysis.
    if (m_uFlags & (PNSFDA_READING | PNSFDA_ANALYSED)) {
        return 1;
    }
    switch (m_iMode) {
    case PNSFD_SRC_FILE:
    case PNSFD_SRC_AFS: return StartRead() ? 1 : 0;
    // The data is already there, so this Update decodes it before Start returns.
    case PNSFD_SRC_MEMORY: Update(); return 1;
    default:
        VqLogWarning("[pnsfd]err: PnSfdAnalyze unknown mode.<mode=%d>\n", m_iMode);
        m_uFlags |= PNSFDA_ERROR;
        return 0;
    }
}

// Polled until the analysed or error bit appears. The call that finds the read complete also
// decodes.
void PnSfdAnalyze::Update()
{
    if ((m_uFlags & (PNSFDA_ERROR | PNSFDA_ANALYSED)) || !(m_uFlags & PNSFDA_BUFFER_READY)) {
        return;
    }
    if (m_uFlags & PNSFDA_READING) {
        if (m_pFile && m_pFile->IsError()) {
            delete m_pFile;
            m_pFile = nullptr;
            // A missing or unreadable movie is tried a few times, then given up.
            if (m_iTries >= PNSFD_ANALYZE_TRIES) {
                VqLogWarning("[pnsfd]err: cannot read the movie header.<%s>\n", m_pName ? m_pName : "afs");
                m_uFlags &= ~PNSFDA_READING;
                m_uFlags |= PNSFDA_ERROR;
                return;
            }
            // Cleared first, since StartRead sets it again only if the new request is accepted;
            // otherwise it leaves the error bit.
            m_uFlags &= ~PNSFDA_READING;
            StartRead();
            return;
        }
        if (m_pFile && m_pFile->IsBusy()) {
            return;
        }
        // The read is complete (or there was no file to read).
        delete m_pFile;
        m_pFile = nullptr;
        m_uFlags &= ~PNSFDA_READING;
        m_uFlags |= PNSFDA_DATA_READY;
    }
    if (m_uFlags & PNSFDA_DATA_READY) {
        // Decoding must precede FreeBuffer, which drops the data; afterwards only m_result
        // remains.
        mwPlyGetHdrInf(m_pBuffer, int32_t(m_uSize), &m_result);
        FreeBuffer();
        if (!(m_uFlags & PNSFDA_OWN_BUFFER) && m_iMode != PNSFD_SRC_MEMORY) {
            // A caller's buffer stays the caller's; only the address is forgotten.
            m_pBuffer = nullptr;
        }
        // Set whatever the decoder found, so this bit alone does not vouch for a valid header.
        m_uFlags |= PNSFDA_ANALYSED;
    }
}

void PnSfdAnalyze::Reset()
{
    delete m_pFile;
    m_pFile = nullptr;
    m_iMode = 0;
    m_pPartition = nullptr;
    m_iIndex = -1;
    m_pBuffer = nullptr;
    m_uSize = 0;
    m_pHeap = nullptr;
    m_pCipherKey = nullptr;
    m_result = MwsfdHdrInf();
    m_iTries = 0;
}
