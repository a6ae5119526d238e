// pairboards.h -- the two answer boards of the doubles panels: one answer split in two halves of
// two or three items (items 0-2 half 0, 3-5 half 1), one half a partner, each partner picking one
// item of the own half. CPairWordBoard serves the bomb-roulette blank panel, CPairAnswerBoard the
// doubles training panel. Both are plain members of their panel, not tasks.
//
// Each half comes from a choice's "|" list (row, column, right word, wrong words), placed by the
// seed the same on every cabinet. Selection masks are 6-bit: bit 5 item 0 ... bit 0 item 5.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

class CQuizQuestion;

constexpr int32_t PAIRBOARD_ITEMS = 6;
constexpr int32_t PAIRBOARD_TEXT_MAX = 1024;

// The answer text of a mask: from item 5 to item 0, t = w for the first word, else
// "Ａ: " + w + "\nＢ: " + t (1023 bytes at most and a zero; "" for no item). 1.
int32_t PairBoard_AnswerText(const PnString* words, int32_t mask, char* buffer);
// The mask of the picked items (state 1), and the judgement of picks: 4 not decided, 1 every
// picked item right, else 2.
int32_t PairBoard_Mask(const int32_t* state);
int32_t PairBoard_Judge(const int32_t* state, const int32_t* correct, int32_t decided);
// The item of mask bit: item i is bit 5 - i.
constexpr int32_t PairBoard_Bit(int32_t item) { return 1 << (5 - item); }

class CPairWordBoard {
public:
    CPairWordBoard();

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t ownHalf);
    void Open();
    void Close();
    void SetCoverLook(int32_t on) { m_bCover = on; }
    // Nothing when the item's state already is on.
    void SelectItem(int32_t item, int32_t on);
    // The item of the own (the partner's) half under a touch, -1 none.
    int32_t HitTestOwn() const { return HitTest(1); }
    int32_t HitTestPartner() const { return HitTest(0); }
    int32_t IsHalfDecided(int32_t own) const { return m_aHalfPicked[own ? m_iOwnHalf : 1 - m_iOwnHalf]; }
    int32_t IsPairDecided() const { return m_aHalfPicked[0] && m_aHalfPicked[1] ? 1 : 0; }
    int32_t GetSelectMask() const;
    // 4 a half without a pick, 1 every pick right, else 2.
    int32_t Judge() const;
    int32_t GetCpuMask(int32_t right) const;
    int32_t GetAnswerText(int32_t mask, char* buffer) const { return PairBoard_AnswerText(m_Word, mask, buffer); }
    void ShowResult(int32_t form) { m_iResult = form; }
    void ShowResultMarks() {}
    // The item's place (index 6: the board's centre); (0, -2000) outside 0-6.
    void GetItemCursorPos(int32_t index, float* x, float* y) const;
    void ShowPartnerAnswering() { m_bPartnerSign = 1; }
    void HidePartnerAnswering() { m_bPartnerSign = 0; }
    // Every pick undone (the panel's re-arm).
    void ResetPicks();
    void Update() {}
    void Draw() const;
    // Whether an item lies in the own half / is present / is right.
    int32_t IsOwn(int32_t item) const { return item >= 0 && item < PAIRBOARD_ITEMS && item / 3 == m_iOwnHalf; }
    int32_t IsPresent(int32_t item) const { return item >= 0 && item < PAIRBOARD_ITEMS && item % 3 < m_iPerHalf; }

    int32_t m_iSeed = 0;
    int32_t m_iResult = 0;
    int32_t m_bFillIn = 0;
    int32_t m_bOpen = 0;
    int32_t m_bCover = 0;
    int32_t m_bPartnerSign = 0;
    PnString m_Question;
    PnString m_Template;
    PnString m_Connector;
    int32_t m_iPerHalf = 3;
    int32_t m_aHalfPicked[2] = {};
    int32_t m_aState[PAIRBOARD_ITEMS] = {};
    int32_t m_aCorrect[PAIRBOARD_ITEMS] = {};
    PnString m_Word[PAIRBOARD_ITEMS];
    float m_vBlank[2][2] = {};
    int32_t m_iOwnHalf = 0;

private:
    int32_t HitTest(int32_t own) const;
};

class CPairAnswerBoard {
public:
    // Items per half: 3 from quiz level 1 on or in a tutorial, else 2.
    CPairAnswerBoard();

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t ownHalf);
    void LoadSampleQuestion();
    int32_t HitTest() const;
    int32_t IsOwnItem(int32_t item) const;
    void SelectItem(int32_t item);
    int32_t IsPairDecided() const;
    int32_t GetSelectMask() const;
    int32_t GetAnswerText(int32_t mask, char* buffer) const { return PairBoard_AnswerText(m_Text, mask, buffer); }
    // 1 two right picks, 2 two picks with a wrong one, 4 not exactly two.
    int32_t Judge() const;
    int32_t IsItemCorrect(int32_t item) const { return item >= 0 && item < PAIRBOARD_ITEMS ? m_aCorrect[item] : 0; }
    void GetItemCursorPos(int32_t item, float out[4]) const;
    void Open() { m_bOpen = 1; }
    void Close() { m_bOpen = 0; }
    void ShowResult();
    // Every pick undone (command 37 of the panel).
    void ClearPicks();
    void Update() {}
    void Draw() const;

    float m_vPos[PAIRBOARD_ITEMS][2] = {};
    int32_t m_aPresent[PAIRBOARD_ITEMS] = {};
    int32_t m_aCorrect[PAIRBOARD_ITEMS] = {};
    int32_t m_aState[PAIRBOARD_ITEMS] = {}; // 0 standing, 1 picked, 2 picked and faded
    PnString m_Text[PAIRBOARD_ITEMS];
    int32_t m_iSeed = 0;
    int32_t m_bAnaume = 0;
    int32_t m_iHalfNum = 2;
    int32_t m_bOpen = 0;
    PnString m_Question;
    PnString m_Question2;
    float m_vBlankPos[2][3] = {};
    int32_t m_iOwnHalf = 0;
    float m_vPartnerPos[4] = {};

private:
    void BuildLayout();
};
