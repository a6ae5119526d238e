// databank_load.cpp -- the request step: loading a bank in slices (read, open, build, finish with the
// instances and the warm-up draw), releasing one bank, a group or all
#include <GL/gl.h>
#include <GL/glx.h>

#include <cstring>

#include "framework/chunk/vqchunk.h"
#include "framework/file/vqfile.h"
#include "framework/heap/vqheap.h"
#include "graphics/hycamera.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphicscore/jblight.h"
#include "host/log/vqlog.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/internal/databank_mgr.h"
#include "resource/shaderlists.h"

using namespace databank;

namespace {

// Carries out one bank request at a time, spread over as many calls as it takes.
// DataBankMgr_ProcessRequest passes each call to Step, which latches the request and answers 0 or
// 1 when it is finished and 2 when it must be called again. Releases finish within one call, while
// a load moves through the m_iStep stages of LoadStep and keeps its place (bank, group, chunk,
// entry, read buffer) in the manager's members. For that reason two loads cannot overlap. A bank
// owns its entries and the instances built from them, so teardown runs instances first, then
// entries.
constexpr uint32_t kSliceBytes = 0x100000;
// Entry and instance indexes travel in 16 bits.
constexpr uint32_t kMaxEntries = 0x7FFF;
// The warm-up's service tick: no graphics, JVS, bookkeeping or credit.
constexpr uint32_t kWarmUpSkip = 0xE2;

// Reads 32 bits at a byte offset through memcpy, so the address needs no alignment. There is no
// bounds check: the caller must know that at + 4 bytes exist.
uint32_t Word(const void* p, uint32_t at)
{
    uint32_t w;
    memcpy(&w, static_cast<const uint8_t*>(p) + at, 4);
    return w;
}

struct KindOf {
    uint32_t tag;
    int32_t kind;
};
constexpr KindOf kKinds[] = {
    {VqChunkTag("HMDL"), BANK_KIND_HMDL}, {VqChunkTag("HMOT"), BANK_KIND_HMOT}, {VqChunkTag("HMAT"), BANK_KIND_HMAT},
    {VqChunkTag("HTEX"), BANK_KIND_HTEX}, {VqChunkTag("HTSF"), BANK_KIND_HTSF}, {VqChunkTag("HCCL"), BANK_KIND_HCCL},
    {VqChunkTag("HBCL"), BANK_KIND_HBCL}, {VqChunkTag("HCAM"), BANK_KIND_HCAM}, {VqChunkTag("HLIT"), BANK_KIND_HLIT},
    {VqChunkTag("VBDA"), BANK_KIND_VBDA}, {VqChunkTag("VBRS"), BANK_KIND_VBRS}, {VqChunkTag("HPXA"), BANK_KIND_HPXA},
    {VqChunkTag("HPXC"), BANK_KIND_HPXC}, {VqChunkTag("HNFN"), BANK_KIND_HNFN}, {VqChunkTag("HMMT"), BANK_KIND_HMMT},
    {VqChunkTag("HMRT"), BANK_KIND_HMRT}, {VqChunkTag("HTTB"), BANK_KIND_HTTB}, {VqChunkTag("HSND"), BANK_KIND_HSND},
    {VqChunkTag("HDDM"), BANK_KIND_HDDM}, {VqChunkTag("VMDL"), BANK_KIND_VMDL},
};

// A tag missing from the table gives BANK_KIND_NONE. The entry is still counted, with no object,
// so entry indexes keep matching the order of the chunks in the file.
int32_t KindOfTag(uint32_t tag)
{
    for (const KindOf& k : kKinds) {
        if (k.tag == tag) {
            return k.kind;
        }
    }
    return BANK_KIND_NONE;
}

bool IsModel(int32_t kind) { return kind == BANK_KIND_HMDL || kind == BANK_KIND_VMDL; }

// The last common-texture slot that names the bank, or -1.
int32_t CommonSlotOf(const CDataBankMgr* m, int32_t bank)
{
    int32_t slot = -1;
    for (uint32_t i = 0; i < m->m_uCommonCount; i++) {
        if (m->m_commonBank[i] == bank) {
            slot = int32_t(i);
        }
    }
    return slot;
}

// Must run before KillEntries, because the instances were built from the models and tables that
// the entries own. With a count of 0 and no array it does nothing, so it can be called on a bank
// that failed early.
void KillInstances(Bank& b)
{
    for (uint32_t i = b.instanceCount; i-- > 0;) {
        Bank_KillObject(b.instances[i].instance);
        b.instances[i] = Instance{nullptr, -1, -1};
    }
    if (b.instances != nullptr) {
        VqHeapFree(b.instances, 0);
    }
    b.instances = nullptr;
    b.instanceCount = 0;
}

// Passes check = 0 to DataBankMgr_DestroyEntry, since the bank is in a loading or freeing state
// here and a check for DATABANK_LOADED would refuse every entry.
void KillEntries(int32_t bank, Bank& b)
{
    for (int32_t e = b.entryCount; e-- > 0;) {
        DataBankMgr_DestroyEntry(bank, e, 0);
    }
    if (b.entries != nullptr) {
        VqHeapFree(b.entries, 0);
    }
    b.entries = nullptr;
    b.entryCount = 0;
}

} // namespace

// Deleting the handle ends the life of the read buffer too, so m_pContainer is stale afterwards
// and the callers clear it. A second call deletes a null pointer, which does nothing; FailLoad
// relies on that after the last load stage.
void CDataBankMgr::CloseHandle()
{
    delete m_pHandle;
    m_pHandle = nullptr;
}

int32_t CDataBankMgr::Step(int32_t subKind, uint32_t value)
{
    // The arguments count only on the first call of a request. While a load is under way m_iStep
    // is 0 or more, and later calls go on with the latched values whatever they pass.
    if (m_iStep == -1) {
        m_iSubKind = subKind;
        m_uValue = value;
        m_iStep = 0;
        m_pHandle = nullptr;
    }
    // The low half is a signed 16-bit index of a bank, or of a group for request 3. For example
    // 0x40000003 gives 3 and 0xFFFF gives -1; the upper bits carry options.
    const int32_t low = int32_t(int16_t(m_uValue & 0xFFFF));
    int32_t r = 1;
    switch (m_iSubKind) {
    case 2: {
        r = 0;
        if (Valid(low) && StateOf(m_banks[size_t(low)]) == DATABANK_LOADED) {
            Bank& b = m_banks[size_t(low)];
            // With mode bits 28 and 29 clear, a release gives back one reference, and a count of 3
            // becomes 2 with the bank still loaded. At a count of 1, or with a mode such as in
            // 0x10000005, the bank goes at once whatever its count.
            if (((m_uValue >> 28) & 3) == 0 && RefOf(b) > 1) {
                SetRef(b, RefOf(b) - 1);
            } else {
                ReleaseBank(low);
                r = 1;
            }
        }
        m_iStep = -1;
        return r;
    }
    case 3:
        for (int32_t i = 0; i < m_iBankCount; i++) {
            // Reference counts are ignored for a group. Banks in DATABANK_RELEASED are passed over
            // here; DataBankMgr_CollectGarbage frees those.
            if (int32_t(m_descs[size_t(i)].group) == low && StateOf(m_banks[size_t(i)]) == DATABANK_LOADED) {
                ReleaseBank(i);
            }
        }
        m_iStep = -1;
        return 1;
    case 4:
        m_iFreeingAll = 1;
        for (int32_t i = 0; i < m_iBankCount; i++) {
            const int32_t s = StateOf(m_banks[size_t(i)]);
            // Unlike the group release, this also takes the banks that were only marked as
            // collectable.
            if (s == DATABANK_LOADED || s == DATABANK_RELEASED) {
                ReleaseBank(i);
            }
        }
        m_iFreeingAll = 0;
        m_iStep = -1;
        return 1;
    default:
        r = LoadStep();
        // Any answer but 2 ends the load, good or failed, and makes Step ready to latch the next
        // request.
        if (r != 2) {
            m_iStep = -1;
        }
        return r;
    }
}

// Each stage does a bounded piece of work and returns 2 to be called again: 0 opens the file, 1
// waits for it, 2 checks it and allocates the entries, 3 builds them, and 4 finishes the bank.
// Only a bank in DATABANK_FREE goes past stage 0; for one already loaded the request just adds a
// reference.
int32_t CDataBankMgr::LoadStep()
{
    switch (m_iStep) {
    case 0: {
        m_iBank = int32_t(int16_t(m_uValue & 0xFFFF));
        if (!Valid(m_iBank)) {
            return 0;
        }
        Bank& b = m_banks[size_t(m_iBank)];
        m_pBank = &b;
        // The count stops at 255 instead of wrapping to 0, which would free a bank still in use.
        if (RefOf(b) < 255) {
            SetRef(b, RefOf(b) + 1);
        }
        int32_t r = 0;
        // A bank waiting for collection still has its objects, so it is taken back without reading
        // the file. This must come before DataBankMgr_CollectGarbage below, which would otherwise
        // free the very bank being asked for.
        if (StateOf(b) == DATABANK_RELEASED) {
            SetState(b, DATABANK_LOADED);
            r = 1;
        } else if (StateOf(b) == DATABANK_FREE) {
            const char* name = m_descs[size_t(m_iBank)].name;
            VqPrint("entry : %s\n", name);
            SetState(b, DATABANK_LOADING);
            char file[520];
            // The name is cut at 511 characters; with the 4 of the extension and the closing zero
            // that makes 516 bytes, which fits in the 520.
            snprintf(file, sizeof(file), "%.511s.bnk", name);
            VqPrint("file is : %s\n", file);
            m_pHandle = new VqFileHandle("data+", file, 0);
            m_pHandle->ReadAllAsync(nullptr, 0, 0);
            m_iStep = 1;
            r = 2;
        }
        DataBankMgr_CollectGarbage();
        return r;
    }
    case 1:
        // Something must run the file server between calls, or this stage repeats for good; the
        // queue's Flush does so itself. A handle without a file has nothing to wait for and goes
        // on to the checks of stage 2.
        if (m_pHandle->GetFile() == nullptr || !m_pHandle->GetFile()->IsBusy()) {
            m_iStep = 2;
        }
        return 2;
    case 2: {
        // Bit 30 or 31 of the request sets the flag that is passed to each HyModel: 0x40000003
        // loads bank 3 with flag 1, and 0x00000003 loads it with flag 0.
        m_iModelFlag = (m_uValue & 0xC0000000u) != 0 ? 1 : 0;
        void* buf = m_pHandle->GetBuffer();
        const int32_t size = m_pHandle->GetSize();
        // A missing or damaged file is a failed load, never a walk through a missing buffer.
        if (m_pHandle->IsError() || buf == nullptr || size <= 0 || !VqChunkContainerLoad(buf, uint32_t(size)) ||
            VqChunkContainerCountChunks(buf) > kMaxEntries) {
            VqPrint("couldn't read databank (%s)\n", m_descs[size_t(m_iBank)].name);
            FailLoad();
            return 1;
        }
        m_pContainer = buf;
        m_uGroupCount = VqChunkContainerGetListCount(buf);
        // Entries are numbered straight through all groups: groups of 3 and 2 chunks give entries
        // 0 to 2 and 3 to 4.
        uint32_t n = 0;
        for (uint32_t g = 0; g < m_uGroupCount; g++) {
            n += VqChunkContainerGetListSize(buf, g);
        }
        m_pBank->entryCount = int32_t(n);
        m_pBank->instanceCount = 0;
        // An empty container still gets room for one entry, so no zero-byte block is asked for.
        // The block comes raw from the heap, and the loop below clears it so that teardown finds
        // null objects in entries not built yet.
        m_pBank->entries = static_cast<Entry*>(VqHeapAlloc(n > 0 ? n * sizeof(Entry) : sizeof(Entry), 0));
        for (uint32_t e = 0; e < n; e++) {
            m_pBank->entries[e] = Entry{nullptr, 0};
        }
        m_uGroup = m_uNextChunk = m_uNextEntry = 0;
        m_iStep = m_uGroupCount > 0 ? 3 : 4;
        return 2;
    }
    case 3: {
        // A chunk index of 0 marks the start of a group. A slice that stops early has already
        // moved the index past at least one chunk, so the group's first entry and last texture
        // survive until the next call.
        if (m_uNextChunk == 0) {
            m_uGroupChunks = VqChunkContainerGetListSize(m_pContainer, m_uGroup);
            m_pLastTexture = nullptr;
            m_uGroupFirst = m_uNextEntry;
        }
        uint32_t sum = 0;
        // A texture made on demand (the glyph pages) reads its image from the bank's file again
        // when it is drawn: the read buffer goes after the load.
        char file[520];
        snprintf(file, sizeof(file), "%.511s.bnk", m_descs[size_t(m_iBank)].name);
        HyTexSystemSetSource("data+", file, m_pContainer, uint32_t(m_pHandle->GetSize()));
        // The destructor clears the source on both ways out of this stage, the early return
        // between slices and the normal end.
        struct ForgetSource {
            ~ForgetSource() { HyTexSystemSetSource(nullptr, nullptr, nullptr, 0); }
        } forget;
        while (m_uNextChunk < m_uGroupChunks) {
            const void* chunk = VqChunkContainerGetChunk(m_pContainer, m_uGroup, m_uNextChunk);
            const int32_t kind = CreateEntry(m_iBank, m_uNextEntry, chunk);
            if (IsModel(kind)) {
                m_pBank->instanceCount++;
            } else if (kind == BANK_KIND_HTEX) {
                auto* tex = static_cast<HyTexture*>(m_pBank->entries[m_uNextEntry].object);
                // A bank named in the common list gives its texture to the shared slot instead of
                // to the group. With several textures in such a bank the last one built stays in
                // the slot.
                const int32_t slot = m_uCommonCount != 0 ? CommonSlotOf(this, m_iBank) : -1;
                if (slot >= 0) {
                    DataBankMgr_DebugLog("CommonTexRead[0201] %d %d\n", m_iBank, slot);
                    m_commonTex[size_t(slot)] = tex;
                } else {
                    m_pLastTexture = tex;
                }
            }
            m_uNextChunk++;
            m_uNextEntry++;
            sum += chunk != nullptr ? Word(chunk, 4) : 0;
            // The chunk sizes are summed per call, and the slice ends once they reach 0x100000
            // (1048576) bytes. Two chunks of 600000 bytes make 1200000, so the call stops after
            // the second if more follow. After a group's last chunk there is no stop, and the
            // tables are made in the same call.
            if (m_uNextChunk < m_uGroupChunks && sum >= kSliceBytes) {
                return 2;
            }
        }
        // The group's second pass: its texture tables, with the group's own last texture.
        m_uNextChunk = 0;
        // Tables wait for this pass because they need m_pLastTexture, which is final only when
        // every chunk of the group has been built. Chunks of other kinds go through
        // DataBankMgr_MakeTexTable unchanged.
        for (uint32_t k = 0; m_uGroupFirst + k < m_uNextEntry; k++) {
            const void* chunk = VqChunkContainerGetChunk(m_pContainer, m_uGroup, k);
            DataBankMgr_MakeTexTable(m_iBank, int32_t(m_uGroupFirst + k), chunk, m_pLastTexture);
        }
        if (++m_uGroup >= m_uGroupCount) {
            m_uGroup = 0;
            m_iStep = 4;
        }
        return 2;
    }
    default: {
        // The finish runs in one call and its order matters: instances need the finished tables,
        // the warm-up draws those instances, and the textures are settled before the read buffer
        // goes.
        PrepareInstances();
        if (m_pBank->instanceCount > 0) {
            WarmUp();
        }
        // The textures may still point into the read buffer freed next.
        for (int32_t e = 0; e < m_pBank->entryCount; e++) {
            const Entry& en = m_pBank->entries[e];
            if (en.kind == BANK_KIND_HTEX || en.kind == BANK_KIND_HTSF || en.kind == BANK_KIND_HDDM) {
                Bank_SettleTexture(static_cast<HyTexture*>(en.object));
            }
        }
        CloseHandle();
        m_pContainer = nullptr;
        // The loop does not stop at the first unusable object, so the log names each bad entry
        // before the whole bank is given up.
        bool failed = false;
        for (int32_t e = 0; e < m_pBank->entryCount; e++) {
            const Entry& en = m_pBank->entries[e];
            if (en.object != nullptr && en.kind >= 1 && en.kind <= 20 && en.object->IsUnusable()) {
                VqPrint("couldn't init databank (%s,%d)\n", m_descs[size_t(m_iBank)].name, e);
                failed = true;
            }
        }
        if (failed) {
            FailLoad();
        } else {
            SetState(*m_pBank, DATABANK_LOADED);
        }
        return 1;
    }
    }
}

// Takes the bank back to DATABANK_FREE, so that a later request can try the file again. It is
// reached from stage 2, before anything was built, and from the last stage, with everything built.
void CDataBankMgr::FailLoad()
{
    CloseHandle();
    m_pContainer = nullptr;
    KillInstances(*m_pBank);
    KillEntries(m_iBank, *m_pBank);
    // The common slots this bank filled must not keep objects that are gone.
    for (uint32_t i = 0; i < m_uCommonCount; i++) {
        if (m_commonBank[i] == m_iBank) {
            m_commonTex[i] = nullptr;
        }
    }
    SetState(*m_pBank, DATABANK_FREE);
    // The load's reference goes back: nothing holds a bank that never loaded.
    if (RefOf(*m_pBank) > 0) {
        SetRef(*m_pBank, RefOf(*m_pBank) - 1);
    }
}

// Builds the object for one chunk and stores it with its kind. Word 4 of the chunk is the payload
// size and word 8 the payload offset: with offset 16 and size 100 the payload starts at byte 16
// and the whole chunk is 116 bytes. Container kinds get the whole chunk, the others only the
// payload.
int32_t CDataBankMgr::CreateEntry(int32_t bank, uint32_t entry, const void* chunk)
{
    Entry& e = m_banks[size_t(bank)].entries[entry];
    e = Entry{nullptr, BANK_KIND_NONE};
    if (chunk == nullptr) {
        return BANK_KIND_NONE;
    }
    const uint8_t* payload = static_cast<const uint8_t*>(chunk) + Word(chunk, 8);
    const uint32_t size = Word(chunk, 4);
    // An empty chunk holds nothing to build (and a size of 0 would let an object read its image
    // to whatever end its header names).
    const int32_t kind = size != 0 ? KindOfTag(VqChunkGetTag(chunk)) : BANK_KIND_NONE;
    const uint32_t whole = Word(chunk, 8) + size;
    HyBase* object = nullptr;
    switch (kind) {
    case BANK_KIND_HMDL:
    case BANK_KIND_VMDL:
        // The bank's own shader list must be current while the model is constructed. The default
        // list is set again right after, so the next bank's models do not pick up this one.
        if (m_banks[size_t(bank)].shader != nullptr) {
            ShaderMgr_SetCurrentParamList(m_banks[size_t(bank)].shader);
        }
        object = new HyModel(payload, size, m_iModelFlag);
        ShaderMgr_SetCurrentParamList(ShaderMgr_GetDefaultParamList());
        break;
    case BANK_KIND_HMOT:
    case BANK_KIND_HMAT: object = new HyMotion(payload, size); break;
    case BANK_KIND_HTEX:
    case BANK_KIND_HTSF:
    case BANK_KIND_HDDM: object = new HyTexture(payload, size); break;
    case BANK_KIND_HCAM: object = new HyCameraMotion(payload, size); break;
    case BANK_KIND_HLIT: object = new HyLightMotion(payload, size); break;
    case BANK_KIND_HPXA: object = new CPxaContainer(chunk, whole); break;
    case BANK_KIND_HPXC: object = new CPxcContainer(chunk, whole); break;
    case BANK_KIND_HMMT: object = new HyMotionResource(payload, size); break;
    case BANK_KIND_HMRT: object = new HyResourceRoot(payload, size); break;
    // A table keeps its kind but gets no object yet; the group's second pass makes it.
    case BANK_KIND_HTTB:
    case BANK_KIND_NONE: break;
    default: object = new CDataContainer(chunk, whole); break;
    }
    e = Entry{object, kind};
    return kind;
}

// Pairs models and tables by order, not by name: the first HMDL takes the first HTTB, the second
// takes the second. With entries HMDL, HMDL, HTTB, instance 0 is model 0 with table 2, and
// instance 1 is model 1 with no table (-1).
void CDataBankMgr::PrepareInstances()
{
    Bank& b = *m_pBank;
    if (b.instanceCount == 0) {
        return;
    }
    b.instances = static_cast<Instance*>(VqHeapAlloc(b.instanceCount * sizeof(Instance), 0));
    for (uint32_t j = 0; j < b.instanceCount; j++) {
        b.instances[j] = Instance{nullptr, -1, -1};
    }
    const int32_t n = b.entryCount;
    int32_t k = 0, t = 0;
    for (uint32_t j = 0; j < b.instanceCount; j++) {
        while (k < n && !IsModel(b.entries[k].kind)) {
            k++;
        }
        if (k >= n) {
            break;
        }
        // A VMDL uses up an instance slot, which stays empty, but takes no table. The pairing of
        // the HMDL entries around it is therefore not shifted.
        if (b.entries[k].kind == BANK_KIND_VMDL) {
            k++;
            continue;
        }
        while (t < n && b.entries[t].kind != BANK_KIND_HTTB) {
            t++;
        }
        auto* model = static_cast<HyModel*>(b.entries[k].object);
        auto* table = t < n ? static_cast<HyTexture*>(b.entries[t].object) : nullptr;
        if (model != nullptr) {
            b.instances[j] = Instance{BankObject_New(model, nullptr, table), int16_t(k), int16_t(t < n ? t : -1)};
        }
        // A table is used up even when it has no object, so one bad table does not move the later
        // tables to the wrong models.
        if (t < n) {
            t++;
        }
        k++;
    }
}

// Draws each instance once before the bank counts as loaded. The old scissor box is read before
// the small one is set, so that it can be put back at the end; the scissor test is left disabled.
void CDataBankMgr::WarmUp()
{
    // Without a GL context (tools, tests off the display) the instances are still visited.
    const bool gl = glXGetCurrentContext() != nullptr;
    GLint box[4] = {0, 0, 0, 0};
    if (gl) {
        glEnable(GL_SCISSOR_TEST);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        glScissor(0, 0, 1, 1);
        jbEnableLight(0, 1);
        jbApplyLights();
    }
    static const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (uint32_t j = 0; j < m_pBank->instanceCount; j++) {
        // The tick comes before the checks below, so it runs once per instance slot, empty ones
        // included.
        if (DataBankMgr_Hooks().serviceTick != nullptr) {
            DataBankMgr_Hooks().serviceTick(kWarmUpSkip);
        }
        HyObject* o = m_pBank->instances[j].instance;
        if (o == nullptr) {
            continue;
        }
        // A table whose textures still wait in the upload queue would draw the placeholder.
        if (o->GetTextureSet() != nullptr) {
            HyBindTexList(o->GetTextureSet());
            if (!o->GetTextureSet()->IsAllLoaded()) {
                continue;
            }
        }
        o->RenderNow(kIdentity, 0x10000, 0);
    }
    if (gl) {
        glScissor(box[0], box[1], box[2], box[3]);
        glDisable(GL_SCISSOR_TEST);
    }
}

// Frees a bank whatever its reference count; the callers decide whether it may go and check its
// state. The common slot is cleared because other banks' tables are built from those slots and
// would otherwise be given a deleted texture.
void CDataBankMgr::ReleaseBank(int32_t bank)
{
    Bank& b = m_banks[size_t(bank)];
    SetState(b, DATABANK_FREEING);
    SetRef(b, 0);
    VqPrint("free : %s\n", m_descs[size_t(bank)].name);
    KillInstances(b);
    KillEntries(bank, b);
    const int32_t slot = m_uCommonCount != 0 ? CommonSlotOf(this, bank) : -1;
    if (slot >= 0) {
        DataBankMgr_DebugLog("CommonTexDelete %d %d\n", bank, slot);
        m_commonTex[size_t(slot)] = nullptr;
    }
    SetState(b, DATABANK_FREE);
}

// Works on m_iBank, the bank of the latest load request. Flag 0 just declares it loaded, and any
// other value destroys its contents and marks it free.
void CDataBankMgr::ResetBank(int32_t flag)
{
    if (!Valid(m_iBank)) {
        return;
    }
    Bank& b = m_banks[size_t(m_iBank)];
    if (flag == 0) {
        SetState(b, DATABANK_LOADED);
        return;
    }
    KillInstances(b);
    KillEntries(m_iBank, b);
    SetState(b, DATABANK_FREE);
}

// ---- the free functions ----

int32_t DataBankMgr_ProcessRequest(const int32_t* request)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || request == nullptr) {
        return 0;
    }
    return m->Step(request[0], uint32_t(request[1]));
}

// Frees the banks that DataBankMgr_MarkCollectable set aside. LoadStep calls it for each request
// with a valid bank, so a marked bank lasts at most until the next such load, unless that load
// asks for it.
void DataBankMgr_CollectGarbage()
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr) {
        return;
    }
    for (int32_t i = 0; i < m->m_iBankCount; i++) {
        if (StateOf(m->m_banks[size_t(i)]) == DATABANK_RELEASED) {
            m->ReleaseBank(i);
        }
    }
}

// Nothing is destroyed here, so a load that comes before the next collection gets the bank back
// without reading its file. The result is the state after the call, or 0 for a bad index.
int32_t DataBankMgr_MarkCollectable(int32_t bank)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank)) {
        return 0;
    }
    Bank& b = m->m_banks[size_t(bank)];
    if (StateOf(b) == DATABANK_LOADED) {
        SetState(b, DATABANK_RELEASED);
    }
    return int32_t(b.state & 0xFF);
}

// Frees at once, without the queue and without regard to references. A bank in another state, such
// as DATABANK_LOADING, is left alone and its state is returned.
int32_t DataBankMgr_FreeBank(int32_t bank)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank)) {
        return 0;
    }
    const int32_t s = StateOf(m->m_banks[size_t(bank)]);
    if (s != DATABANK_LOADED && s != DATABANK_RELEASED) {
        return s;
    }
    m->ReleaseBank(bank);
    return 0;
}

// Returns 1 when the entry is empty afterwards, also if it was empty before, and 0 when the call
// was refused. The slot itself stays, so the indexes of other entries do not move.
int32_t DataBankMgr_DestroyEntry(int32_t bank, int32_t entry, int32_t check)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank)) {
        return 0;
    }
    Bank& b = m->m_banks[size_t(bank)];
    if (entry < 0 || entry >= b.entryCount || (check && StateOf(b) != DATABANK_LOADED)) {
        return 0;
    }
    Entry& e = b.entries[entry];
    if (e.object == nullptr) {
        e.kind = 0;
        return 1;
    }
    if (e.kind < 1 || e.kind > 20) {
        return 0;
    }
    Bank_KillObject(e.object);
    e = Entry{nullptr, 0};
    return 1;
}

// Empties the slot but keeps the array and the count, so the other instances keep their indexes.
void DataBankMgr_DestroyInstance(int32_t bank, int32_t index, int32_t check)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank)) {
        return;
    }
    Bank& b = m->m_banks[size_t(bank)];
    if (index < 0 || uint32_t(index) >= b.instanceCount || (check && StateOf(b) != DATABANK_LOADED)) {
        return;
    }
    Bank_KillObject(b.instances[index].instance);
    b.instances[index] = Instance{nullptr, -1, -1};
}

// Fills an existing instance slot, so the index must be below the count set by the load. The model
// must be an HMDL entry with an object. The table is optional: an index that is no HTTB entry
// gives an instance without one, recorded as -1.
HyObject* DataBankMgr_MakeInstance(int32_t bank, int32_t index, int32_t modelEntry, int32_t tableEntry)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank)) {
        return nullptr;
    }
    Bank& b = m->m_banks[size_t(bank)];
    if (index < 0 || uint32_t(index) >= b.instanceCount) {
        return nullptr;
    }
    Instance& in = b.instances[index];
    in = Instance{nullptr, -1, -1};
    if (modelEntry < 0 || modelEntry >= b.entryCount || b.entries[modelEntry].kind != BANK_KIND_HMDL ||
        b.entries[modelEntry].object == nullptr) {
        return nullptr;
    }
    const bool table = tableEntry >= 0 && tableEntry < b.entryCount && b.entries[tableEntry].kind == BANK_KIND_HTTB;
    in = Instance{BankObject_New(static_cast<HyModel*>(b.entries[modelEntry].object), nullptr,
                                 table ? static_cast<HyTexture*>(b.entries[tableEntry].object) : nullptr),
                  int16_t(modelEntry), int16_t(table ? tableEntry : -1)};
    return in.instance;
}

// Goes by the chunk's tag, so it can be called for every chunk of a group; for other tags it
// returns the entry's kind and changes nothing. The table is built from the last texture of its
// group and the common textures loaded so far.
int32_t DataBankMgr_MakeTexTable(int32_t bank, int32_t entry, const void* chunk, HyTexture* lastTexture)
{
    CDataBankMgr* m = DataBankMgr_Get();
    if (m == nullptr || !m->Valid(bank) || chunk == nullptr) {
        return 0;
    }
    Bank& b = m->m_banks[size_t(bank)];
    if (entry < 0 || entry >= b.entryCount) {
        return 0;
    }
    Entry& e = b.entries[entry];
    if (VqChunkGetTag(chunk) != VqChunkTag("HTTB")) {
        return e.kind;
    }
    // The chunk's head is the table block's own head (tag, size, table offset).
    const int32_t sets = int32_t(m->m_uCommonCount);
    auto* table = new HyTexture(chunk, Word(chunk, 8) + Word(chunk, 4), lastTexture,
                                sets > 0 ? m->m_commonTex.data() : nullptr, sets);
    // A table that cannot be used goes like an empty one: the entry stays without object.
    if (table->IsUnusable() || table->GetCount() == 0) {
        Bank_KillObject(table);
        table = nullptr;
    }
    e = Entry{table, BANK_KIND_HTTB};
    return BANK_KIND_HTTB;
}
