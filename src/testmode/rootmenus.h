// rootmenus.h -- the test mode's task and its two root pages: "GAME TEST MENU (DAREDAZUV)" of a
// player terminal and "GAME TEST MENU ( MAIN )" of the LIVE cabinet, each holding the service pages
// it links to; the LIVE page's download-status source
#pragma once

#include <memory>

#include "framework/task/pntask.h"
#include "testmode/clearpages.h"
#include "testmode/iccardpages.h"
#include "testmode/iopages.h"
#include "testmode/networkpage.h"
#include "testmode/quizpages.h"
#include "testmode/settingpages.h"
#include "testmode/touchpages.h"

// The LIVE cabinet's download-status source: the content fetcher's last status, as the delivery
// control received it, and whether the cabinet is authenticated.
class TCL_GAME_VERSION_SOURCE : public TCL_GAME_VERSION {
public:
    void Update() override;
    // A finished download reads as all parts done; word 12 from word 7.
    void Settle();
    int32_t GetDownloadStatus(DownloadStatusRecord* out) override;

    int32_t m_iValid = 0;
    DownloadStatusRecord m_Record = {};
};

class TCL_GAME_TEST_MENU : public TCL_MENU {
public:
    TCL_GAME_TEST_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnCoExit() override;

    char m_szDate[256] = {};
    TCL_TITLE_ITEM m_Title{"GAME TEST MENU (DAREDAZUV)"};
    TCL_INPUT_MENU m_Input;
    TCL_OUTPUT_MENU m_Output;
    TCL_GAMEASG_MENU m_GameAsg;
    TCL_LOCALEVENT_DAREDAZUV_MENU m_LocalEvent;
    TCL_ICCARD_MENU m_IcCard;
    TCL_TOUCH_MENU m_Touch{"TOUCH PANEL ADJUSTMENT"};
    TCL_QUIZ_MENU m_Quiz;
    TCL_NETWORK_TEST_MENU m_Network{"NETWORK TEST", 1};
    TCL_BOOKKEEPING_MENU m_Bookkeeping;
    TCL_BACKUPCLEAR_MENU m_BackupClear;
    TCL_HDDCLEAR_MENU m_HddClear{"HDD DATA CLEAR"};
    TCL_DOWNLOAD_STATUS_MENU m_Download;
    TCL_LINK_ITEM m_InputLink{"INPUT TEST            ", &m_Input};
    TCL_LINK_ITEM m_OutputLink{"OUTPUT TEST           ", &m_Output};
    TCL_LINK_ITEM m_GameAsgLink{"GAME ASSIGNMENTS      ", &m_GameAsg};
    TCL_LINK_ITEM m_LocalEventLink{"LOCAL EVENT           ", &m_LocalEvent};
    TCL_LINK_ITEM m_IcCardLink{"IC CARD R/W TEST      ", &m_IcCard};
    TCL_LINK_ITEM m_TouchLink{"TOUCH PANEL ADJUSTMENT", &m_Touch};
    TCL_LINK_ITEM m_QuizLink{"QUIZ DATA TEST        ", &m_Quiz};
    TCL_LINK_ITEM m_NetworkLink{"NETWORK TEST          ", &m_Network};
    TCL_LINK_ITEM m_BookkeepingLink{"BOOKKEEPING           ", &m_Bookkeeping};
    TCL_LINK_ITEM m_BackupClearLink{"BACKUP DATA CLEAR     ", &m_BackupClear};
    TCL_LINK_ITEM m_HddClearLink{"HDD DATA CLEAR        ", &m_HddClear};
    TCL_LINK_ITEM m_DownloadLink{"GAME VERSION STATUS   ", &m_Download};
    TCL_LINK_ITEM m_Exit{"EXIT                  ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
    TCL_STRING_ITEM m_Date{"NOW DATE ", m_szDate};
    TCL_ITEM m_Blank{""};
};

class TCL_GAME_TEST_MAIN_MENU : public TCL_MENU {
public:
    TCL_GAME_TEST_MAIN_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;

    std::unique_ptr<TCL_GAME_VERSION_SOURCE> m_pSource;
    char m_szDate[256] = {};
    TCL_ITEM m_Title{"GAME TEST MENU ( MAIN )"};
    TCL_GAMEASG_MENU m_GameAsg;
    TCL_DOWNLOAD_STATUS_MENU m_Download;
    TCL_LOCALEVENT_MENU m_LocalEvent;
    TCL_CLOSE_SETTING_MENU m_CloseSetting;
    TCL_INPUTLIVE_MENU m_Input;
    TCL_NETWORK_TEST_MENU m_Network{"NETWORK TEST", 0};
    TCL_HDDCLEAR_MENU m_HddClear{"HDD DATA CLEAR"};
    TCL_QUIZ_MENU m_Quiz;
    TCL_LINK_ITEM m_InputLink{"INPUT TEST           ", &m_Input};
    TCL_LINK_ITEM m_GameAsgLink{"GAME ASSIGNMENTS     ", &m_GameAsg};
    TCL_LINK_ITEM m_CloseSettingLink{"CLOSE SETTING        ", &m_CloseSetting};
    TCL_LINK_ITEM m_LocalEventLink{"LOCAL EVENT          ", &m_LocalEvent};
    TCL_LINK_ITEM m_QuizLink{"QUIZ DATA TEST       ", &m_Quiz};
    TCL_LINK_ITEM m_NetworkLink{"NETWORK TEST         ", &m_Network};
    TCL_LINK_ITEM m_DownloadLink{"DOWNLOAD STATUS      ", &m_Download};
    TCL_LINK_ITEM m_HddClearLink{"HDD DATA CLEAR       ", &m_HddClear};
    TCL_LINK_ITEM m_Exit{"EXIT                 ", nullptr};
    TCL_STRING_ITEM m_Date{"NOW DATE", m_szDate};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
    TCL_ITEM m_Blank{""};
};

enum TestModeStep { TESTMODE_WAIT = 0, TESTMODE_BUILD = 1, TESTMODE_RUN = 2 };
constexpr int32_t TESTMODE_LIVE = 1;
constexpr int32_t TESTMODE_DAREDAZUV = 2;

class CTestModeTask : public PnTask {
public:
    CTestModeTask(PnTask* parent, int32_t mode);
    ~CTestModeTask() override;
    void Update() override;
    void Draw() override;

    int32_t m_iStep = TESTMODE_WAIT;
    int32_t m_iMode;
    std::unique_ptr<TCL_GAME_DRAW> m_pDraw;
    std::unique_ptr<TCL_TEST> m_pTest;
    std::unique_ptr<TCL_GAME_TEST_MENU> m_pMenu;
    std::unique_ptr<TCL_GAME_TEST_MAIN_MENU> m_pMainMenu;
    std::unique_ptr<TCL_TEST_CONTEXT> m_pContext;
    VqPlatformState* m_pState = nullptr;
};

// The running test mode's task, or null.
CTestModeTask* TestMode_GetTask();
// The hidden options back at their start (a test mode built anew).
void TestMenu_ResetHidden();
