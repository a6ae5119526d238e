// clearpages.h -- the bookkeeping pages (the seven-page INCOME REPORT and the two pages of the
// extension counters), BACKUP DATA CLEAR and HDD DATA CLEAR, and the test-menu context through
// which they reach the credit backup record
#pragma once

#include <memory>

#include "platform/am_sysdata.h"
#include "testmode/tcl_menu.h"

struct VqPlatformState;

// What the test mode's task hands the report and clear pages of the platform's state block.
class TCL_TEST_CONTEXT {
public:
    explicit TCL_TEST_CONTEXT(VqPlatformState* state);
    ~TCL_TEST_CONTEXT();
    TCL_TEST_CONTEXT(const TCL_TEST_CONTEXT&) = delete;
    TCL_TEST_CONTEXT& operator=(const TCL_TEST_CONTEXT&) = delete;
    // The credit backup record of the state block (null without one).
    amSysDataCreditBackup* GetCreditBackup() const;

    VqPlatformState* m_pState;
};
// The context of the running test mode, or null.
TCL_TEST_CONTEXT* TestMenu_GetContext();

// ---- INCOME REPORT ----

struct IncomeLine;

// One report page: a title, its header, value lines and the guide that closes it on TEST.
class TCL_INCOME_MENU : public TCL_MENU {
public:
    static constexpr int LINES = 13;
    // Lines are drawn from column 0 (page 1) or from columnOffset columns right of the header.
    TCL_INCOME_MENU(const char* title, const char* header, const IncomeLine* lines, int count, int32_t columnOffset,
                    const char* guide);
    void OnEnter() override;
    TCL_POS Draw(TCL_POS pos) override;
    // The lines from under the header and the guide one row below the last of them.
    TCL_POS DrawLong(TCL_POS pos);

    const IncomeLine* m_pLines;
    int m_iLines;
    int32_t m_iColumnOffset;
    char m_szHeader[TCL_TEXT_SIZE] = {};
    char m_szValues[LINES][TCL_TEXT_SIZE] = {};
    TCL_TITLE_ITEM m_Title;
    std::unique_ptr<TCL_STRING_ITEM> m_pItems2[LINES];
    TCL_GUIDE_ITEM m_Guide;
};

class TCL_INCOME1_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME1_MENU();
    TCL_POS Draw(TCL_POS pos) override;
};
class TCL_INCOME2_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME2_MENU();
};
class TCL_INCOME3_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME3_MENU();
};
class TCL_INCOME4_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME4_MENU();
};
class TCL_INCOME5_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME5_MENU();
};
class TCL_INCOME6_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME6_MENU();
};
class TCL_INCOME7_MENU : public TCL_INCOME_MENU {
public:
    TCL_INCOME7_MENU();
};

// The counters of the day's extension record, after the seven described pages.
class TCL_EXTRA1_MENU : public TCL_INCOME_MENU {
public:
    TCL_EXTRA1_MENU();
    TCL_POS Draw(TCL_POS pos) override;
};
class TCL_EXTRA2_MENU : public TCL_INCOME_MENU {
public:
    TCL_EXTRA2_MENU();
    TCL_POS Draw(TCL_POS pos) override;
};

class TCL_BOOKKEEPING_MENU : public TCL_CONTINUOUS_MENU {
public:
    TCL_BOOKKEEPING_MENU();
    ~TCL_BOOKKEEPING_MENU() override = default;

    TCL_INCOME1_MENU m_Page1;
    TCL_INCOME2_MENU m_Page2;
    TCL_INCOME3_MENU m_Page3;
    TCL_INCOME4_MENU m_Page4;
    TCL_INCOME5_MENU m_Page5;
    TCL_INCOME6_MENU m_Page6;
    TCL_INCOME7_MENU m_Page7;
    TCL_EXTRA1_MENU m_Extra1;
    TCL_EXTRA2_MENU m_Extra2;
};

// ---- BACKUP DATA CLEAR ----

// YES (CLEAR): a decide latches it; the page clears on the next frame.
class TCL_BACKUPCLEAR_ITEM : public TCL_LATCH_ITEM {
public:
    using TCL_LATCH_ITEM::TCL_LATCH_ITEM;
};

class TCL_BACKUPCLEAR_MENU : public TCL_MENU {
public:
    static constexpr int32_t WAIT_FRAMES = 10; // COMPLETED shown before TEST is polled
    TCL_BACKUPCLEAR_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    TCL_POS Draw(TCL_POS pos) override;

    int32_t m_iCleared = 0;
    int32_t m_iSucceeded = 0; // the counters and the record were cleared and written
    int32_t m_iPrevTest = 0;
    int32_t m_iFrames = 0;
    TCL_TITLE_ITEM m_Title{"BACKUP DATA CLEAR"};
    TCL_BACKUPCLEAR_ITEM m_Yes{"YES (CLEAR)"};
    TCL_LINK_ITEM m_No{"NO (CANCEL)", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};

private:
    // 1 when every step succeeded.
    int32_t Clear();
};

// ---- HDD DATA CLEAR ----

// Starts the disk clear script, plain or with "all".
class TCL_HDDCLEAR_ITEM : public TCL_CURSOR_ITEM {
public:
    TCL_HDDCLEAR_ITEM(const char* label, int32_t all) : TCL_CURSOR_ITEM(label), m_iAll(all) {}
    ~TCL_HDDCLEAR_ITEM() override;
    void OnDecide() override;

    int32_t m_iAll;
};

class TCL_HDDCLEAR_MENU : public TCL_MENU {
public:
    explicit TCL_HDDCLEAR_MENU(const char* title);
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    int32_t m_iFrames = 0;
    int32_t m_iState = 0; // 0 choosing, 1 the script runs or has just ended, 2 waiting for TEST
    TCL_ITEM m_Title;
    TCL_HDDCLEAR_ITEM m_All{"YES(CLEAR DATA ALL)", 1};
    TCL_HDDCLEAR_ITEM m_Clear{"YES(CLEAR DATA)    ", 0};
    TCL_LINK_ITEM m_Cancel{"NO (CANCEL)        ", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};
};

// The clear script's run, one for the program: its process (-1 none), wait status (-1 since its
// start) and whether it is still running (seen by polling, never by a signal handler).
struct HddClearRun {
    int32_t pid = -1;
    int32_t status = -1;
    int32_t running = 0;
};
HddClearRun& HddClear_Run();
// Polls the script: the running flag clears once it has ended.
void HddClear_Poll();
