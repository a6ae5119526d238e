// easytyping.h -- CAnswerPanelEasyTyping: the answer's characters stand side by side as slots; the
// open slot drops a column of three or five keys, one the right character and the others the
// characters of other rows of its group in the easy answer list; a wrong key ends the input.
//
// Easy answer list "../../data/quizext/easytyping_anslist.txt": whitespace-separated tokens, token
// k is row k (at most 50): byte 0 the group digit, then up to five two-byte characters.
// Selection mask: 3 bits per slot, slot j in bits 3j..3j+2, value chosen key + 1 (0: none).
#pragma once

#include <cstdint>
#include <cstdio>

#include "quiz/panels/answerpanel.h"
#include "render/sprites/spritegroup.h"

constexpr int32_t EASYLIST_ROWS = 50;
constexpr int32_t EASYLIST_COLUMNS = 5;
constexpr int32_t EASY_SLOTS = 10;
constexpr int32_t EASY_KEYS = 5;

struct EasyAnswerList {
    char chars[EASYLIST_ROWS][EASYLIST_COLUMNS][3];
    int32_t group[EASYLIST_ROWS];
    int32_t rows; // rows read
    int32_t loaded;
};

// Reads the rows of a list file into out (cleared first); further rows are ignored. 1 when read.
int32_t EasyAnsList_Read(FILE* f, EasyAnswerList* out);
// The program's list, loaded once (a missing file is tried again at the next load).
void EasyAnsList_Load();
// The program's list read from that file now (1), or left as it was when it does not open (0).
int32_t EasyAnsList_LoadFile(const char* path);
const EasyAnswerList* EasyAnsList_Get();
void EasyAnsList_Reset();

// One character slot: its box and up to five keys.
struct CEasyTypingSlot {
    CSpriteGroup group; // row 47: sprite 0 the box, 1-5 keys 0-4
    int32_t shown = 0;
    int32_t keyRow[EASY_KEYS + 1] = {}; // the list row each key shows (the box last)
    int32_t keyState[EASY_KEYS + 1] = {};
    int32_t chosen = -1;
    int32_t correct = 0;
    int32_t answerRow = 0;
    int32_t keyCount = 3;
    float pos[3] = {};
    int32_t open = 0;
    char own[3] = {};
    int32_t fixed = 0;
};

class CAnswerPanelEasyTyping : public CAnswerPanel {
public:
    explicit CAnswerPanelEasyTyping(PnTask* parent);
    ~CAnswerPanelEasyTyping() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override;
    void ResetSelect() override;
    int32_t IsInputDone() override { return m_bInputDone; }
    int32_t Judge() override;
    int32_t GetSelect() override;
    void Select(int32_t mask) override;
    void SetRemoteSelect(int32_t mask) override;
    void CpuSelect() override;
    void StartAutoInput(int32_t alwaysCorrect, int32_t, int32_t, int32_t) override;
    void UpdateAutoInput() override;
    int32_t IsAutoInputDone() override { return m_bAutoRun ? 0 : 1; }
    void StopAutoInput() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    // The character a key of a slot shows (two bytes and a zero; "" for none).
    const char* KeyChar(int32_t slot, int32_t key) const;
    // Where key k of a slot stands (the box for k = -1).
    void KeyPos(int32_t slot, int32_t key, float* x, float* y) const;

    CSpriteGroup m_MainGroup;
    CSprite m_Cover;
    CEasyTypingSlot m_Slots[EASY_SLOTS];
    int32_t m_iFurthest = -1;
    int32_t m_iSlots = 0;
    int32_t m_iCurrent = 0;
    int32_t m_iNext = 0;
    int32_t m_bInputDone = 0;
    int32_t m_bAutoRun = 0;
    int32_t m_bAutoCorrect = 0;
    float m_fAutoTimer = 0.0f;
    int32_t m_iAutoStep = 0;
    int32_t m_iAutoPos = 0;
    int32_t m_iAutoKey = 0;
    int32_t m_bBoardShown = 0;
    int32_t m_bCoverShown = 0;
    int32_t m_bKeysShown = 0;
    int32_t m_iTextDiff = 0;
    float m_vPrefix[3] = {};
    float m_vSuffix[3] = {};

private:
    void SetupSlots(uint64_t seed);
    void OpenSlot(int32_t j);
    void CloseSlot(int32_t j);
    void Choose(int32_t j, int32_t key);
    bool SlotCorrect(int32_t j) const;
};

// The process-wide key clock (frames) the pulsing keys take as their frame.
float EasyTyping_GetKeyClock();
