// pairboards.h -- the two answer boards of the doubles panels: one answer split in two halves of
// two or three items (items 0-2 half 0, 3-5 half 1), one half a partner, each partner picking one
// item of the own half. CPairAnswerBoard serves the doubles training panel, CPairWordBoard the
// bomb-roulette blank panel. Both are plain members of their panel, not tasks.
//
// Each half comes from a choice's "|" list (row, column, right word, wrong words; 5-127 fields),
// placed by the seed the same on every cabinet whatever the shared generator held, and leaving it
// as it was. Selection masks are 6-bit: bit 5 item 0 ... bit 0 item 5.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

class CQuizQuestion;

constexpr int32_t PAIRBOARD_ITEMS = 6;
constexpr int32_t PAIRBOARD_TEXT_MAX = 1024;
// Layout rows of the word board: its sprites and its result marks.
constexpr int32_t PAIRBOARD_ROW_BOARD = 125;
constexpr int32_t PAIRBOARD_ROW_MARKS = 52;

// The answer text of a mask: from item 5 to item 0, t = w for the first word, else
// "Ａ: " + w + "\nＢ: " + t (1023 bytes at most and a zero; "" for no item). 1.
int32_t PairBoard_AnswerText(const PnString* words, int32_t mask, char* buffer);
// The item of mask bit: item i is bit 5 - i.
constexpr int32_t PairBoard_Bit(int32_t item) { return 1 << (5 - item); }

// The answer board of the doubles training panel.
struct PairAnswerItem {
    float m_vPos[4] = {};
    int32_t m_bOwn = 1;
    int32_t m_bPresent = 0;
    CSprite m_spr;
    PnString m_strText;
    int32_t m_bCorrect = 0;
    int32_t m_iState = 0; // 0 standing, 1 selected, 2 selected and faded after a wrong pair
};
struct PairBlankFrame {
    float m_vPos[4] = {};
    int32_t m_bPresent = 0;
    CSprite m_spr;
};
struct PairResultMark {
    CSprite m_spr;
    float m_fTimer = 9999.0f; // frames since the mark appeared
};

class CPairAnswerBoard {
public:
    // Items per half: 3 with a quiz level or in a tutorial, else 2.
    CPairAnswerBoard();
    ~CPairAnswerBoard() = default;
    CPairAnswerBoard(const CPairAnswerBoard&) = delete;
    CPairAnswerBoard& operator=(const CPairAnswerBoard&) = delete;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t ownHalf);
    void LoadSampleQuestion();
    // The first present item under the current touch (128 pixels across, 32 up and down), or -1.
    int32_t HitTest() const;
    int32_t IsOwnItem(int32_t item) const;
    int32_t ItemHit(int32_t item, const float point[2]) const;
    // Items outside 0-5 change nothing.
    void SelectItem(int32_t item);
    // Exactly two items selected.
    int32_t IsPairDecided() const;
    int32_t GetSelectMask() const;
    int32_t GetAnswerText(int32_t mask, char* buffer) const;
    // 1 two right picks, 2 two picks with a wrong one, 4 not exactly two.
    int32_t Judge() const;
    int32_t IsItemCorrect(int32_t item) const;
    // (x, y - 18, z, w) of items 0-5; (-100, -100, 0, 1) for any other number.
    void GetItemCursorPos(int32_t item, float out[4]) const;
    void Open();
    void Close();
    void ShowResult();
    void Update();
    void Draw();
    // The panel's calls after selecting, opening and closing and for its commands 9 and 15.
    void OnSelected() {}
    void OnOpened() {}
    void OnCommand() {}
    // Every pick undone (the panel's command 37): the items stand again.
    void ClearPicks();

    PairAnswerItem m_Item[PAIRBOARD_ITEMS];
    CSprite m_sprFrame;
    int32_t m_bFrame3 = 0;
    int32_t m_bFirstHalfOwn = 0;
    CSprite m_sprCover;
    int32_t m_iCoverSide = 1;
    PairBlankFrame m_Blank[2];
    PairResultMark m_Mark[2];
    CSprite m_sprTimeOver[2];
    int32_t m_iSeed = 0;
    int32_t m_bAnaume = 0;
    int32_t m_iHalfNum = 2;
    int32_t m_bOpen = 0;
    PnString m_strQuestion;
    PnString m_strQuestion2;
    float m_vBlankPos[2][3] = {};
    int32_t m_iOwnHalf = 0;
    float m_vPartnerPos[4] = {};

private:
    void BuildLayout();
    void SetupItem(int32_t item, float x, float y);
    void SetupFrame();
    void SetupCover();
    void SetupBlankFrame(PairBlankFrame* blank, int32_t half, int32_t own, int32_t width);
    // Item looks: 0 open, 1 close, 2 decided, 3 not chosen, 4 faded after a wrong pair.
    void SetItemLook(int32_t item, int32_t look);
    // The cover's open (clip 0 then 4, or 1 then 5) or close (2 or 3) by the side it was built for.
    void SetFrameLook(CSprite* s, int32_t side, int32_t open);
    // Open: clip 0 then 2; close: clip 1, hidden at its end.
    static void SetOpenLook(CSprite* s, int32_t open);
    void GetHalfMarkPos(int32_t half, float* x, float* y) const;
    void ShowResultMarkAt(int32_t half, int32_t correct);
    void ShowTimeOverAt(int32_t half);
    void DrawItem(int32_t item);
    void UpdateResultMark(PairResultMark* mark, float dt);
};

// The word board of the bomb-roulette blank panel.
class CPairWordBoard {
public:
    CPairWordBoard();
    ~CPairWordBoard() = default;
    CPairWordBoard(const CPairWordBoard&) = delete;
    CPairWordBoard& operator=(const CPairWordBoard&) = delete;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t ownHalf);
    void Open();
    void Close();
    void SetCoverLook(int32_t on);
    // Nothing when the item's state already is on, or the item is not on the board.
    void SelectItem(int32_t item, int32_t on);
    // The present item of the own (the partner's) half under a touch, -1 none.
    int32_t HitTestOwn() const { return HitTest(1); }
    int32_t HitTestPartner() const { return HitTest(0); }
    int32_t IsHalfDecided(int32_t own) const { return m_aHalfPicked[own ? m_iOwnHalf : 1 - m_iOwnHalf]; }
    int32_t IsPairDecided() const { return m_aHalfPicked[0] && m_aHalfPicked[1] ? 1 : 0; }
    int32_t GetSelectMask() const;
    // 4 a half without a pick, 1 every pick right, else 2.
    int32_t Judge() const;
    // Right: every correct item; else a drawn pair, one item a half, with a wrong one.
    int32_t GetCpuMask(int32_t right) const;
    int32_t GetAnswerText(int32_t mask, char* buffer) const { return PairBoard_AnswerText(m_Word, mask, buffer); }
    void ShowResult(int32_t form);
    void ShowResultMarks();
    // The item's place (index 6: the position sprite's element 0) with y - 12; (0, -2000)
    // outside 0-6.
    void GetItemCursorPos(int32_t index, float* x, float* y) const;
    void ShowPartnerAnswering();
    void HidePartnerAnswering();
    // Every pick undone (the panel's re-arm).
    void ResetPicks();
    void Update();
    void Draw();
    // Whether an item lies in the own half / is on the board.
    int32_t IsOwn(int32_t item) const { return item >= 0 && item < PAIRBOARD_ITEMS && item / 3 == m_iOwnHalf; }
    int32_t IsPresent(int32_t item) const { return item >= 0 && item < PAIRBOARD_ITEMS && item % 3 < m_iPerHalf; }

    // Items of the board group.
    enum { SP_FRAME = 0, SP_POS = 1, SP_BUTTON = 2, SP_COVER_A = 8, SP_COVER_B = 9, SP_BLANK = 10, SP_PARTNER = 11 };

    CSpriteGroup m_Board;
    CSpriteGroup m_Marks;
    int32_t m_iSeed = 0;
    int32_t m_iResult = 0; // the last ShowResult form
    int32_t m_bFillIn = 0;
    int32_t m_bOpen = 0;
    int32_t m_bTexts = 0;
    int32_t m_bResultShown = 0;
    PnString m_Question;
    PnString m_Template;
    PnString m_Connector;
    int32_t m_iPerHalf = 3;
    int32_t m_aHalfPicked[2] = {};
    int32_t m_aState[PAIRBOARD_ITEMS] = {};
    int32_t m_aCorrect[PAIRBOARD_ITEMS] = {};
    PnString m_Word[PAIRBOARD_ITEMS];
    float m_vBlank[2][2] = {}; // (column, line)
    int32_t m_iOwnHalf = 0;

private:
    int32_t HitTest(int32_t own) const;
    CSprite* Button(int32_t item) { return m_Board.GetSprite(SP_BUTTON + item); }
    void DrawWords();
    void DrawFillIn();
};
