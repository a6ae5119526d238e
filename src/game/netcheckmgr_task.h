// netcheckmgr_task.h -- the network-down manager's task: its state here, its update the game
// flow's (flow/netchecktask.cpp); the rest of the program uses netcheckmgr.h
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "game/netcheckmgr.h"

class NetCheckMgr : public PnTask {
public:
    explicit NetCheckMgr(PnTask* parent) : PnTask(parent) {}
    ~NetCheckMgr() override;
    void Phase1Pre() override;
    void Draw() override;

    void Request(int32_t reason, int32_t code);

    int32_t m_State = 0, m_NextState = 0, m_PrevState = 0;
    uint8_t m_StateChanged = 1;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_Reason = 0;
    int32_t m_DownRequested = 0;
    int32_t m_DownCode = 0;
    int32_t m_DownMode = 0;
    int32_t m_RejoinFlag = 0;
    struct {
        int32_t Result;
        int32_t StoreId;
        int32_t CabinetNo;
    } m_SatlDown = {};
    int32_t m_ResumePending = 0; // a resume without a dialog still stepping

private:
    void RequestState(int32_t s)
    {
        m_NextState = s;
        m_StateChanged = 1;
    }
    void DownSequence();
    void ChooseMode(int32_t* mode, int32_t* dialog) const;
    void StepResume();
    void ResumeAction(bool fromDialog);
    void ResetManager();
    void CloseDialog();
};

extern NetCheckMgr* g_pNetCheckMgr;
