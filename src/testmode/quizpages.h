// quizpages.h -- QUIZ DATA TEST: the quiz settings' version and the day's special genre, the check
// of every quiz file and special-genre pack, the files' versions, the deletion of the delivered
// quiz data and TODAY'S QUIZ TEST
#pragma once

#include "testmode/tcl_menu.h"
#include "testmode/todaypage.h"

// Entries of QUIZ DATA TEST after which its hidden lines show (for the rest of the run).
constexpr int32_t kQuizDataUnlockCount = 3;

// Check statuses: 0 none yet, 1-5 the quiz manager's check codes, 6 in progress.
constexpr int32_t QUIZSTATUS_CHECKING = 6;
// The status's text, with its colour code first ("" for 0 and unknown codes).
const char* QuizStatus_Text(int32_t status);

class TCL_QUIZ_CHECK_MENU : public TCL_MENU {
public:
    static constexpr int32_t SP_FILE = 63; // the special genre's file 64
    TCL_QUIZ_CHECK_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"QUIZ DATA CHECK"};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 1};
    int32_t m_iPhase = 0; // 0 quiz files, 1 special-genre packs
    int32_t m_iDone = 0;
    int32_t m_iNext = 0;
    int32_t m_iChecking = -1;
    int32_t m_aFileStatus[64] = {};
    int32_t m_aPackStatus[16] = {};

private:
    void Step();
};

class TCL_QUIZ_VERSION_MENU : public TCL_MENU {
public:
    TCL_QUIZ_VERSION_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"QUIZ VERSION CHECK"};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 1};
    int32_t m_aVersions[64] = {};
};

class TCL_QUIZ_CLEAR_EXEC_MENU : public TCL_MENU {
public:
    TCL_QUIZ_CLEAR_EXEC_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{""};
    TCL_GUIDE_ITEM m_Guide{"", 0};
    int32_t m_iFrames = 0;
};

class TCL_QUIZ_CLEAR_MENU : public TCL_MENU {
public:
    TCL_QUIZ_CLEAR_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;

    TCL_TITLE_ITEM m_Title{"QUIZ DATA INITIALIZE"};
    TCL_ITEM m_Blank{" "};
    TCL_QUIZ_CLEAR_EXEC_MENU m_Exec;
    TCL_LINK_ITEM m_Yes{"YES (INITIALIZE)", &m_Exec};
    TCL_LINK_ITEM m_No{"NO (CANCEL)     ", nullptr};
    TCL_ITEM m_Blank2{" "};
    TCL_ITEM m_Blank3{" "};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
};

class TCL_QUIZ_MENU : public TCL_MENU {
public:
    TCL_QUIZ_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;

    TCL_QUIZ_CHECK_MENU m_Check;
    TCL_QUIZ_VERSION_MENU m_Version;
    TCL_QUIZ_CLEAR_MENU m_Clear;
    TCL_TODAY_MENU m_Today;
    TCL_TITLE_ITEM m_Title{"QUIZ DATA TEST"};
    TCL_ITEM m_SettingVersion{" "};
    TCL_ITEM m_SpGenreCode{" "};
    TCL_ITEM m_SpGenreStatus{" "};
    TCL_ITEM m_Blank{" "};
    TCL_LINK_ITEM m_CheckLink{"QUIZ DATA CHECK     ", &m_Check};
    TCL_LINK_ITEM m_DetailLink{"QUIZ DATA DETAIL    ", &m_Version};
    TCL_LINK_ITEM m_ClearLink{"QUIZ DATA INITIALIZE", &m_Clear};
    TCL_LINK_ITEM m_TodayLink{"TODAY'S QUIZ CHECK  ", &m_Today};
    TCL_LINK_ITEM m_Exit{"EXIT                ", nullptr};
    TCL_ITEM m_Blank2{" "};
    TCL_ITEM m_Blank3{" "};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};

    // How often the page was entered in this run of the program.
    static int32_t s_iEntries;

private:
    void Refresh();
};
