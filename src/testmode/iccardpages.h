// iccardpages.h -- "IC CARD R/W TEST": READ CHECK (how a card reads and is judged), WRITE CHECK
// (each card written with zeros, ones and its own contents again) and RESTORE (the card backup
// written back onto its card)
#pragma once

#include <cstdint>

#include "app/config/configrecords.h"
#include "devices/iccardmgr.h"
#include "testmode/tcl_menu.h"

// Ejects the card and moves the cursor on; the page restarts ten frames after the card has gone.
class TCL_ICCARD_EJECT_ITEM : public TCL_CURSOR_ITEM {
public:
    static constexpr int32_t RESTART_FRAMES = 10;
    explicit TCL_ICCARD_EJECT_ITEM(const char* label) : TCL_CURSOR_ITEM(label) {}
    void OnDecide() override;

    int32_t m_iEjectRequested = 0;
    int32_t m_iRestartDelay = 0;
};

// What the three card pages share: four centred text lines (title, status, two card lines), EXIT,
// the guide one row lower, input ignored while busy; the page's frame work runs in Draw.
class TCL_ICCARD_CHECK_MENU : public TCL_MENU {
public:
    explicit TCL_ICCARD_CHECK_MENU(const char* exitLabel);
    void Process(uint32_t flags) override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_TitleLine{""};
    TCL_TITLE_ITEM m_StatusLine{""};
    TCL_TITLE_ITEM m_Card1Line{""};
    TCL_TITLE_ITEM m_Card2Line{""};
    TCL_LINK_ITEM m_ExitItem;
    TCL_ITEM m_GuideItem{"SELECT WITH SERVICE AND PRESS TEST"};
    int32_t m_iBusy = 0;

protected:
    virtual void CheckFrame() = 0;
    // The lines in order, the optional eject line before EXIT; all centred.
    void AddLines(TCL_ITEM* eject);
    // The status and card lines as a restart leaves them.
    void SetLines(const char* title, const char* status);
    // Busy: input and EXIT are blocked.
    void SetBusy(int32_t busy);
};

class TCL_ICCARD_READ_MENU : public TCL_ICCARD_CHECK_MENU {
public:
    TCL_ICCARD_READ_MENU();
    void OnEnter() override;
    void OnExit() override;

    TCL_ICCARD_EJECT_ITEM m_EjectItem{"IC CARD EJECT"};

protected:
    void CheckFrame() override;
};

class TCL_ICCARD_WRITE_MENU : public TCL_ICCARD_CHECK_MENU {
public:
    static constexpr int32_t STEP_BLANK = 10; // 10 zeros, 11 ones, 12 contents back
    static constexpr int32_t STEP_GOOD = 20;  // 20, 21, 22 likewise
    static constexpr int32_t STEP_DONE = 100;
    static constexpr int32_t RETRIES_WRITE_BACK = 10;
    static constexpr int32_t RETRIES_MAX = 20;
    TCL_ICCARD_WRITE_MENU();
    void OnEnter() override;
    void OnExit() override;

    TCL_ICCARD_EJECT_ITEM m_EjectItem{"IC CARD EJECT"};
    int32_t m_iWriteFailed = 0;
    int32_t m_iStep = 0;
    int32_t m_iRetries = 0;
    int32_t m_iCardUnderTest = 0; // 0 one card, 1 / 2 the first / second of two
    int32_t m_iSecondStep = 0;
    int32_t m_iDotsMode = 0;
    float m_fDotsTimer = 0;
    uint8_t m_Pattern[ICCARD_BLOCK_SIZE] = {};
    uint8_t m_Saved[ICCARD_BLOCK_SIZE] = {};
    // The card backup record as it was before the contents under test were kept in it.
    CardBackupData m_PreviousBackup = {};
    int32_t m_iBackupKept = 0;

protected:
    void CheckFrame() override;

private:
    void Restart();
    void Judge();
    void JudgeTwo();
    void RunSequence();
    void StartSequence(int32_t step, int32_t dotsMode);
    void SaveCardContents();
    void WriteZeroPattern();
    void WriteOnesPattern();
    void WriteBackContents();
    bool WriteOrEnd(const uint8_t* block);
    void ReturnBackup();
    // The run ends: the status, the card's line (prefixed with its number with two cards).
    void End(const char* status, const char* cardText);
    void Verdict(bool ok, const char* okText);
    TCL_TITLE_ITEM& CardLine() { return m_iCardUnderTest == 2 ? m_Card2Line : m_Card1Line; }
    void Dots();
};

// A restore's judgement of the card in the reader (its access code and its image, null when it
// cannot be read) against the SRAM's backup: null with image (ICCARD_IMAGE_SIZE bytes) filled
// with what is written back (the backup's, a 2.8 card's restores counted once), or the refusal
// the menu shows.
const char* IcCardRestore_Judge(const CardBackupData& backup, uint32_t cardId, const uint8_t* card, uint8_t* image);

class TCL_ICCARD_RESTORE_MENU : public TCL_ICCARD_CHECK_MENU {
public:
    static constexpr int32_t IDLE = 999;
    static constexpr int32_t RETRIES_MAX = 10;
    TCL_ICCARD_RESTORE_MENU();
    void OnEnter() override;
    void OnExit() override;

    int32_t m_iPhase = 0; // 0 waiting or judging, 1 writing, 2 done
    int32_t m_iRetries = 0;
    int32_t m_iRestartDelay = IDLE;
    uint8_t m_Image[ICCARD_IMAGE_SIZE] = {}; // what is written, the restore counted

protected:
    void CheckFrame() override;

private:
    void SetUpAccessCode();
    void Restart(bool lines);
    void Refuse(const char* result);
    void Check();
    void Finish(const char* result, int32_t failed);
};

class TCL_ICCARD_MENU : public TCL_MENU {
public:
    TCL_ICCARD_MENU();

    TCL_TITLE_ITEM m_Title{"IC CARD R/W TEST"};
    TCL_ICCARD_READ_MENU m_Read;
    TCL_LINK_ITEM m_ReadLink{"READ CHECK ", &m_Read};
    TCL_ICCARD_WRITE_MENU m_Write;
    TCL_LINK_ITEM m_WriteLink{"WRITE CHECK", &m_Write};
    TCL_ICCARD_RESTORE_MENU m_Restore;
    TCL_LINK_ITEM m_RestoreLink{"RESTORE    ", &m_Restore};
    TCL_LINK_ITEM m_Exit{"EXIT       ", nullptr};
    TCL_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST"};
};
