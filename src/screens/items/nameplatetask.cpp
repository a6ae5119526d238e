// nameplatetask.cpp -- the name-plate overlay: the singleton task, its plates and the free functions
#include "screens/items/nameplatetask.h"

#include "displays/plates/nameplate.h"
#include "resource/databank.h"

namespace {

// Keeps one main plate and four seat plates over the running screen, in a single task that owns
// them. The constructor requests the data banks, the create calls allocate plates that are
// missing, and Update and Draw pass over the null ones. Positions and priorities live in the task,
// not in the plates, so values set before a plate exists are picked up when it is made and drawn.
// The free functions look the task up at every call and do nothing without one.
constexpr int32_t kPlateKind = 8;
constexpr const char* kBanks[] = {"nameplateV2_e", "titleplate_a"};

// Takes the pointer by reference so that the task's own member becomes null. A repeated Release
// then finds nothing to delete, and the create calls see an empty slot to fill.
void DeletePlate(CNamePlateV2*& plate)
{
    if (plate != nullptr) {
        plate->Release();
        delete plate;
        plate = nullptr;
    }
}

CNamePlateV2* NewPlate(int32_t seat, int32_t priority)
{
    CNamePlateV2* p = new CNamePlateV2;
    p->Init(kPlateKind);
    p->SetPlayer(seat, 0, 0);
    p->SetPriority(priority);
    return p;
}

// Position and priority are stored whether or not the plate exists. Any open value other than 1
// just moves the plate: its own priority stays as it was, although the stored one has changed.
void Show(CNamePlateV2* plate, int32_t* storedPriority, float* pos, float x, float y, int32_t open, int32_t priority)
{
    *storedPriority = priority;
    pos[0] = x;
    pos[1] = y;
    pos[2] = 0.0f;
    if (open == 1 && plate != nullptr) {
        plate->SetPriority(priority);
        plate->OpenDetail();
    }
}

} // namespace

CNamePlateTask::CNamePlateTask(PnTask* parent) : CScreenTask(parent)
{
    for (const char* bank : kBanks) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
}

CNamePlateTask::~CNamePlateTask()
{
    Release();
    // The banks go after the plates that draw from them, so not at the kill.
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 0);
    }
}

void CNamePlateTask::Update()
{
    if (m_pMain != nullptr) {
        m_pMain->Update();
    }
    for (CNamePlateV2* p : m_pPlates) {
        if (p != nullptr) {
            p->Update();
        }
    }
}

void CNamePlateTask::Draw()
{
    if (m_pMain != nullptr) {
        // The stored position is handed over at every draw, so moving a plate needs no call on the
        // plate itself.
        m_pMain->Draw(m_vMainPos);
    }
    for (int32_t i = 0; i < NAMEPLATETASK_SEATS; ++i) {
        if (m_pPlates[i] != nullptr) {
            m_pPlates[i]->Draw(m_vPlatePos[i]);
        }
    }
}

void CNamePlateTask::CreateMain()
{
    if (m_pMain == nullptr) {
        m_pMain = NewPlate(0, m_iMainPriority);
    }
}

void CNamePlateTask::CreatePlates()
{
    for (int32_t i = 0; i < NAMEPLATETASK_SEATS; ++i) {
        if (m_pPlates[i] == nullptr) {
            m_pPlates[i] = NewPlate(i, m_iPlatePriority[i]);
        }
    }
}

void CNamePlateTask::Release()
{
    DeletePlate(m_pMain);
    for (CNamePlateV2*& p : m_pPlates) {
        DeletePlate(p);
    }
}

void CNamePlateTask::ShowMain(float x, float y, int32_t open, int32_t priority)
{
    Show(m_pMain, &m_iMainPriority, m_vMainPos, x, y, open, priority);
}

// The seat indexes the plates, priorities and positions directly, so it must be 0 to 3.
void CNamePlateTask::ShowPlate(float x, float y, int32_t seat, int32_t open, int32_t priority)
{
    Show(m_pPlates[seat], &m_iPlatePriority[seat], m_vPlatePos[seat], x, y, open, priority);
}

void CNamePlateTask::SetMainPos(float x, float y)
{
    m_vMainPos[0] = x;
    m_vMainPos[1] = y;
    m_vMainPos[2] = 0.0f;
}

void CNamePlateTask::SetPlatePos(float x, float y, int32_t seat)
{
    m_vPlatePos[seat][0] = x;
    m_vPlatePos[seat][1] = y;
    m_vPlatePos[seat][2] = 0.0f;
}

// Closes the details but keeps the plates allocated; Release is what deletes them.
void CNamePlateTask::CloseAll()
{
    if (m_pMain != nullptr) {
        m_pMain->CloseDetail();
    }
    for (CNamePlateV2* p : m_pPlates) {
        if (p != nullptr) {
            p->CloseDetail();
        }
    }
}

CNamePlateTask* NamePlateTask_Get() { return CNamePlateTask::Get(); }

void NamePlateTask_Create(PnTask* parent) { CNamePlateTask::Create(parent); }

void NamePlateTask_Delete() { CNamePlateTask::Delete(); }

// The do-while makes the lookup and the call a single statement, so the macro can be followed by a
// semicolon anywhere a statement fits.
#define WITH_TASK(call)                                                                                                \
    do {                                                                                                               \
        if (CNamePlateTask* task = CNamePlateTask::Get()) {                                                            \
            task->call;                                                                                                \
        }                                                                                                              \
    } while (0)

void NamePlateTask_CreateMain() { WITH_TASK(CreateMain()); }
void NamePlateTask_CreatePlates() { WITH_TASK(CreatePlates()); }
void NamePlateTask_Release() { WITH_TASK(Release()); }
void NamePlateTask_ShowMain(float x, float y, int32_t open, int32_t priority)
{
    WITH_TASK(ShowMain(x, y, open, priority));
}
void NamePlateTask_ShowPlate(float x, float y, int32_t seat, int32_t open, int32_t priority)
{
    WITH_TASK(ShowPlate(x, y, seat, open, priority));
}
void NamePlateTask_SetMainPos(float x, float y) { WITH_TASK(SetMainPos(x, y)); }
void NamePlateTask_SetPlatePos(float x, float y, int32_t seat) { WITH_TASK(SetPlatePos(x, y, seat)); }
void NamePlateTask_CloseAll() { WITH_TASK(CloseAll()); }

void NamePlate_ApplyOwn(CPlayerData* record)
{
    CNamePlateV2* p = CNamePlateTask::Get() != nullptr ? CNamePlateTask::Get()->m_pMain : nullptr;
    if (p != nullptr && record != nullptr) {
        // The plate object stays the same, so pointers to it remain valid; it gets its kind again
        // before the record goes in.
        p->ChangeKind(kPlateKind);
        p->SetData(0, record);
    }
}
