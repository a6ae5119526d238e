// errormgr.h -- the error manager: queued fatal cabinet errors lead to the error screen (mode 4)
//
// Any code queues an error index with ErrorMgr_SetError; the per-frame poll hands the oldest to
// the mode controller once, and the mode-4 task CErrorScreen shows its title and message until
// the cabinet leaves mode 4 for another reason.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

constexpr int32_t ERRORMGR_TABLE_SIZE = 18;
constexpr int32_t ERRORMGR_CAPACITY = 20;

// One entry of the error table.
struct ErrorEntry {
    int32_t code;
    uint32_t titleColour; // ARGB
    const char* title;
    uint32_t messageColour;
    const char* message;
};

// The ring of queued error indices (at most capacity - 1 wait).
class CErrorMgr {
public:
    CErrorMgr();
    virtual ~CErrorMgr();

    int32_t* m_pItems;
    int32_t m_iWrite = 0;
    int32_t m_iRead = 0;
    int32_t m_iCapacity = ERRORMGR_CAPACITY;
    int32_t m_iShowing = 0;
    int32_t m_iErrorSet = 0;
};

// The mode-4 task: takes the index from the controller's sub-mode and draws the entry.
class CErrorScreen : public PnTask {
public:
    explicit CErrorScreen(PnTask* parent) : PnTask(parent) {}
    // Empties the manager's ring and clears its flags.
    ~CErrorScreen() override;
    void Update() override;
    void Draw() override;

    int32_t m_iState = 0;
    int32_t m_iErrorIndex = 0;
};

void ErrorMgr_Create();
void ErrorMgr_Destroy();
// Queues an error index 0-17 (a fade starts for every call, also a refused one).
void ErrorMgr_SetError(int32_t index);
int32_t ErrorMgr_IsErrorSet();
// Index of the first table entry with the code, -1 when none.
int32_t ErrorMgr_FindError(int32_t code);
// Per frame: hardware check outside mode 4, then hands the oldest error to the mode controller.
void ErrorMgr_Update();
// Mode 4: the error screen task under the mode controller.
void ErrorMgr_CreateErrorTask();

CErrorMgr* ErrorMgr_Get();
// The table entry of an index, null outside 0-17.
const ErrorEntry* ErrorMgr_GetEntry(int32_t index);
