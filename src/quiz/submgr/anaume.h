// anaume.h -- CAnaumeQuestion: the fill-in-the-blank question display: a heading, a sentence with
// two blanks A and B, and two or three seeded candidate words per blank on buttons; it judges the
// pair of choices, builds the answer text, picks a CPU seat's choice and marks the result
//
//   CAnaumeQuestion q;                 // owned by an answer panel or a rule system
//   q.SetQuestion(&question, seed); q.Open();
//   each frame: int32_t i = q.HitTest(); if (i >= 0) q.Select(i, 1); q.Update(); q.Draw();
//   q.Judge(); q.ShowResult(0); q.Close();
//
// Buttons 0-2 belong to blank A, 3-5 to blank B; a selection mask has bit 5 - i for button i.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "render/sprites/spritegroup.h"

class CQuizQuestion;

class CAnaumeQuestion {
public:
    CAnaumeQuestion();
    ~CAnaumeQuestion();
    CAnaumeQuestion(const CAnaumeQuestion&) = delete;
    CAnaumeQuestion& operator=(const CAnaumeQuestion&) = delete;

    // The texts and, for a question of exactly two choices, the words of both blanks.
    void SetQuestion(CQuizQuestion* question, int32_t seed);
    void Open();
    void Close();
    void HideTexts() { m_iTextsShown = 0; }
    void Update();
    // The touched present button that is not excluded, or -1.
    int32_t HitTest();
    // Chooses (on) or releases button i; choosing releases the blank's other chosen word.
    void Select(int32_t i, int32_t on);
    int32_t IsBothSelected() const { return m_aBlankChosen[0] && m_aBlankChosen[1] ? 1 : 0; }
    int32_t GetSelectionMask() const;
    // 4 until both blanks are chosen, then 2 when a chosen word is wrong, else 1.
    int32_t Judge() const;
    // A mask of exactly two buttons that both carry correct words (a choice received from elsewhere).
    int32_t IsCorrectMask(int32_t mask) const;
    // "Ａ: " A "\nＢ: " B for one word of each blank; out (if given) gets at most 1023 bytes.
    int32_t GetAnswerText(int32_t mask, char* out) const;
    // A CPU seat's mask: the correct words, or a drawn wrong pair.
    int32_t CpuPick(int32_t correct) const;
    // 0 dims the unchosen buttons, 1 dims them less, 2 dims the chosen ones.
    void ShowResult(int32_t kind);
    void Draw();

    // Buttons of a blank: the first wordsPerBlank of its three.
    bool IsPresent(int32_t i) const { return i >= 0 && i < 6 && i % 3 < m_iWordsPerBlank; }
    CSprite* Button(int32_t i) { return m_Group.GetSprite(kFirstButton + i); }

    static constexpr int32_t kFirstButton = 6;

    CSpriteGroup m_Group; // layout row 73
    int32_t m_iSeed = 0;
    int32_t m_iResultKind = 0;
    int32_t m_iOpened = 0;
    int32_t m_iTextsShown = 0;
    int32_t m_iResultShown = 0;
    PnString m_Heading, m_Sentence; // null for an empty text
    int32_t m_iWordsPerBlank = 3;
    int32_t m_aBlankChosen[2] = {};
    int32_t m_aState[6] = {}; // 0 free, 1 chosen, 2 excluded from touch
    int32_t m_aCorrect[6] = {};
    PnString m_aWords[6];
    float m_aBlankPos[2][2] = {}; // column, row of blanks A and B

private:
    const SpriteElementValues* ButtonPlace(int32_t i);
    void SetBlank(CQuizQuestion* question, int32_t blank);
    void DrawWords();
    void DrawTexts();
};
