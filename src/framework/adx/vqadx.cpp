// vqadx.cpp -- ADX system start and stop, open-file accounting, the kit service step, AFS
// partitions and their list
#include "framework/adx/vqadx.h"

#include <cstdio>
#include <cstring>

#include "framework/adx/heaptext.h"
#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "framework/time/vqtime.h"
#include "host/log/vqlog.h"
#include "hostsim/kit/adxkit.h"

namespace {

constexpr uint32_t kTextSize = 256;

struct AdxSystem {
    char text[kTextSize];
    char rootDir[kTextSize];
    VqAdxSystemConfig config;
    int initialized;
    int threaded = 1; // 1 until the first start
    uint32_t openFiles;
    uint32_t reservedFiles;
    VqAfsPartitionList* list;
    uint64_t timeSum;
    int64_t timeStart;
    uint32_t userWord;
    uint32_t spareWord;
};
AdxSystem g_adx;

void DefaultErrorLogger(void*, const char* text)
{
    if (text) {
        VqLogWarning("[ADX] %s", text);
    }
}

} // namespace

char* VqHeapStrDup(const char* text)
{
    if (!text) {
        return nullptr;
    }
    uint32_t n = uint32_t(strlen(text)) + 1;
    char* copy = static_cast<char*>(VqHeapAlloc(n, 0));
    if (copy) {
        memcpy(copy, text, n);
    }
    return copy;
}

void VqHeapStrFree(char*& text)
{
    if (text) {
        VqHeapFree(text, 0);
        text = nullptr;
    }
}

// ---- system --------------------------------------------------------------------------------

int VqAdxSystemInit(const VqAdxSystemConfig* config, int threaded)
{
    if (!config) {
        return 0;
    }
    if (g_adx.initialized) {
        VqLogWarning("[ADX] Already initialize.");
        return 1;
    }
    memset(&g_adx.config, 0, sizeof(g_adx.config));
    memset(g_adx.text, 0, kTextSize);
    memset(g_adx.rootDir, 0, kTextSize);
    g_adx.reservedFiles = 0;
    g_adx.openFiles = 0;
    g_adx.list = new VqAfsPartitionList;

    g_adx.config = *config;
    if (config->text) {
        snprintf(g_adx.text, kTextSize, "%s", config->text);
    }
    if (config->rootDir) {
        snprintf(g_adx.rootDir, kTextSize, "%s", config->rootDir);
    }
    ADXKit_SetupLinux(config->rootDir ? g_adx.rootDir : nullptr);
    if (threaded) {
        ADXKit_SetupThreads();
    }
    ADXT_Init();
    AIXP_Init();
    ADXKit_SetErrorCallback(DefaultErrorLogger, nullptr);
    ADXKit_SetReadRetryLimit(-1);
    if (g_adx.config.rofsRequest) {
        VqLogWarning("VqAdxSystemInit(): ROFS is not support yet...");
    } else {
        g_adx.config.rofsValue = 0;
    }
    if (threaded) {
        VqAdxTimeClear();
    }
    g_adx.threaded = threaded;
    g_adx.initialized = 1;
    return 1;
}

void VqAdxSystemFinish()
{
    if (!g_adx.initialized) {
        return;
    }
    AIXP_Finish();
    ADXT_Finish();
    if (g_adx.threaded) {
        ADXKit_ShutdownThreads();
    }
    if (g_adx.config.rofsValue) {
        VqLogWarning("VqAdxSystemFinish(): ROFS is not support yet...");
    }
    ADXKit_FinishLinux();
    g_adx.initialized = 0;
    delete g_adx.list;
    g_adx.list = nullptr;
}

void VqAdxSystemUpdate()
{
    if (!g_adx.initialized) {
        return;
    }
    g_adx.list->PollAll();
    ADXKit_ExecServer();
}

int VqAdxIsInitialized() { return g_adx.initialized; }

void VqAdxSetErrorCallback(VqAdxErrorFn fn, void* user)
{
    if (fn) {
        ADXKit_SetErrorCallback(fn, user);
    } else {
        ADXKit_SetErrorCallback(DefaultErrorLogger, nullptr);
    }
}

uint32_t VqAdxGetMaxOpenFile() { return g_adx.config.maxOpenFiles; }
uint32_t VqAdxGetOpenFileCount() { return g_adx.openFiles; }
void VqAdxAddOpenFile() { g_adx.openFiles++; }

void VqAdxRemoveOpenFile()
{
    if (g_adx.openFiles > 0) {
        g_adx.openFiles--;
    }
}

uint32_t VqAdxGetReservedFileCount() { return g_adx.reservedFiles; }
void VqAdxSetReservedFileCount(uint32_t n) { g_adx.reservedFiles = n; }
int VqAdxIsThreaded() { return g_adx.threaded; }

const char* VqAdxGetText() { return g_adx.text; }
const char* VqAdxGetRootDir() { return g_adx.rootDir; }
int32_t VqAdxGetWord7() { return g_adx.config.word7; }
void VqAdxSetUserWord(uint32_t v) { g_adx.userWord = v; }
uint32_t VqAdxGetUserWord() { return g_adx.userWord; }
uint32_t VqAdxGetSpareWord() { return g_adx.spareWord; }
void VqAdxTimeStart() { g_adx.timeStart = VqGetTimeMicro(); }

void VqAdxTimeAdd()
{
    int64_t d = VqGetTimeMicro() - g_adx.timeStart;
    g_adx.timeSum += d > 0 ? uint64_t(d) : 0;
}

uint64_t VqAdxTimeGet() { return g_adx.timeSum; }

void VqAdxTimeClear()
{
    g_adx.timeSum = 0;
    g_adx.timeStart = 0;
}

char* VqAdxFormatWords(char* out, uint32_t hi, uint32_t lo)
{
    snprintf(out, 18, "%08x.%08x", hi, lo);
    return out;
}

// ---- partition list ------------------------------------------------------------------------

VqAfsPartitionList::VqAfsPartitionList() : VqObject(VQ_TAG_BASE) {}

VqAfsPartitionList::~VqAfsPartitionList()
{
    while (m_pHead) {
        Node* n = m_pHead;
        m_pHead = n->next;
        VqHeapFree(n, 0);
    }
}

uint32_t VqAfsPartitionList::Add(VqAfsPartition* partition)
{
    if (!partition) {
        return 0;
    }
    Node* n = static_cast<Node*>(VqHeapAlloc(sizeof(Node), 0));
    if (!n) {
        return 0;
    }
    n->partition = partition;
    n->id = m_uNextId;
    n->next = m_pHead;
    m_pHead = n;
    m_uNextId = m_uNextId == 0xFFFFFFFFu ? 1 : m_uNextId + 1;
    return n->id;
}

void VqAfsPartitionList::Remove(uint32_t id)
{
    if (id == 0) {
        return;
    }
    for (Node** link = &m_pHead; *link; link = &(*link)->next) {
        if ((*link)->id == id) {
            Node* n = *link;
            *link = n->next;
            VqHeapFree(n, 0);
            return;
        }
    }
}

void VqAfsPartitionList::PollAll()
{
    for (Node* n = m_pHead; n; n = n->next) {
        n->partition->Poll();
    }
}

// ---- partition -----------------------------------------------------------------------------

VqAfsPartition::VqAfsPartition(const char* deviceText, const char* fileName, const VqAfsPartitionParam* param)
    : VqObject(VQ_TAG_BASE)
{
    if (!param || !g_adx.initialized) {
        m_uFlags = VQAFS_ERROR;
        return;
    }
    m_iPartitionId = param->partitionId;
    m_uFileCount = param->fileCount;
    if (param->infoBuffer) {
        m_pInfo = param->infoBuffer;
        m_iCallerBuffer = 1;
    } else {
        m_pInfo = VqHeapAlloc(VqAfsInfoBufferSize(m_uFileCount), 0);
    }
    if (!VqFileServerGet()) {
        VqLogWarning("File server does not exist.");
        m_uFlags |= VQAFS_ERROR;
        return;
    }
    char* path = nullptr;
    if (VqFileServerMakePath(&path, deviceText, fileName) < 0 || !path) {
        m_uFlags |= VQAFS_ERROR;
        return;
    }
    m_pHostPath = path;
    m_pDevice = VqHeapStrDup(deviceText ? deviceText : "");
    m_pFileName = VqHeapStrDup(fileName ? fileName : "");
    m_uListId = g_adx.list->Add(this);
}

VqAfsPartition::~VqAfsPartition()
{
    if (m_pInfo && !m_iCallerBuffer) {
        VqHeapFree(m_pInfo, 0);
    }
    VqHeapStrFree(m_pDevice);
    VqHeapStrFree(m_pFileName);
    VqHeapStrFree(m_pHostPath);
    if (m_uListId && g_adx.list) {
        g_adx.list->Remove(m_uListId);
    }
}

void VqAfsPartition::Load()
{
    if (m_uFlags & VQAFS_DONE) {
        return;
    }
    m_uFlags &= ~(VQAFS_LOADING | VQAFS_ERROR);
    // A partition without an archive path (its construction failed) has nothing to load.
    if (!m_pHostPath || !ADXF_LoadPartitionNw(m_iPartitionId, m_pHostPath, nullptr, m_pInfo)) {
        VqLogWarning("[ADX] AFS partition loading is failed. ( id = %d )", m_iPartitionId);
        m_uFlags |= VQAFS_ERROR | VQAFS_DONE;
        return;
    }
    m_uFlags |= VQAFS_LOADING;
}

void VqAfsPartition::Poll()
{
    if (!(m_uFlags & VQAFS_LOADING)) {
        return;
    }
    switch (ADXF_GetPtStat(m_iPartitionId)) {
    case ADXF_PT_FAILED:
        VqLogWarning("[ADX] AFS partition loading is failed. ( id = %d )", m_iPartitionId);
        m_uFlags &= ~VQAFS_LOADING;
        m_uFlags |= VQAFS_ERROR | VQAFS_DONE;
        break;
    case ADXF_PT_LOADING: break;
    default:
        VqLogDebug("[ADX] AFS partition loading is completed. ( id = %d )", m_iPartitionId);
        m_uFlags &= ~VQAFS_LOADING;
        m_uFlags |= VQAFS_DONE;
        break;
    }
}

int VqAfsPartition::LoadSync()
{
    if (!(m_uFlags & VQAFS_DONE)) {
        Load();
        while (m_uFlags & VQAFS_LOADING) {
            ADXKit_ExecServer();
            if (VqAdxIsThreaded()) {
                ADXKit_WaitFrame();
            }
            Poll();
        }
    }
    // A partition whose load failed earlier is not reported as loaded.
    return (m_uFlags & VQAFS_ERROR) ? 0 : 1;
}
