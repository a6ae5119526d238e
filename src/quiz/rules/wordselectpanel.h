// wordselectpanel.h -- CWordSelectPanel: a word-format question laid out as its sentence, pieces
// line by line and each blank a word button showing its correct word or one wrong alternative (a
// seeded draw picks which blanks are correct); the question text texture, the words' looks and the
// touched word. The owning board copies the words into its slots and keeps every selection.
//
//   m_pWordPanel = new CWordSelectPanel;            // the asset group "question_wordselect" loaded
//   m_pWordPanel->SetQuestion(question, seed, 4);    // the shared generator is left where it was
//   m_pWordPanel->AttachSprite(0, &m_sprDropButton); m_pWordPanel->Show();
//   every frame: Update(); Draw(); GetTouchedWord() -> word number or -1
#pragma once

#include <cstdint>
#include <cstring>

#include "framework/prop/pnstring.h"
#include "graphicscore/jbvector.h"
#include "render/sprites/spritegroup.h"

class CQuizQuestion;
struct CTextTexture;

class CWordSelectPanel : public CSpriteGroup {
public:
    static constexpr int32_t LAYOUT_ROW = 72;
    static constexpr int32_t PIECES = 32;
    static constexpr int32_t WORDS = 8;
    // Word states.
    static constexpr int32_t WORD_NORMAL = 0, WORD_SELECTED = 1, WORD_OPENED = 2;

    CWordSelectPanel();
    ~CWordSelectPanel();

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t correctCount);
    // Kind 0, 1, 2: the owner's sprite rides element 26, 27 or 28 of the frame.
    void AttachSprite(int32_t kind, CSprite* sprite);
    void Show();
    void Hide();
    void ShowWait();
    void HideWait();
    void SetWordSelected(int32_t word, int32_t on);
    void OpenSelectedWords();
    // The word whose button the touch began on (opened words not counted); -1 for none.
    int32_t GetTouchedWord() const;
    void Update();
    void Draw();

    // Slot n of the owner takes word n's text and correctness (every Slot has m_szText[64] and
    // m_iCorrect); the number of words.
    template <class Slot>
    int32_t CopyWords(Slot* slots) const
    {
        for (int32_t w = 0; w < m_iWordNum; w++) {
            slots[w].m_iCorrect = m_iWordCorrect[w];
            strncpy(slots[w].m_szText, m_strWord[w].GetText(), sizeof slots[w].m_szText - 1);
            slots[w].m_szText[sizeof slots[w].m_szText - 1] = 0;
        }
        return m_iWordNum;
    }

    // The word's button sprite; null outside 0-7.
    CSprite* WordButton(int32_t word) { return word >= 0 && word < WORDS ? GetSprite(word + 2) : nullptr; }

    CTextTexture* m_pTextTexture = nullptr;
    int32_t m_iTextOn = 0;
    int32_t m_iQuestionOn = 0;
    int32_t m_iSeed = 0;
    PnString m_strQuestion;
    int32_t m_iStartX = 218;
    int32_t m_iStartY = 383;
    int32_t m_iCursorX = 0;
    int32_t m_iCursorY = 0;
    int32_t m_iPieceNum = 0;
    int32_t m_iWordNum = 0;
    jbVector m_vPiecePos[PIECES] = {};
    PnString m_strPiece[PIECES];
    int32_t m_iWordState[WORDS] = {};
    int32_t m_iWordCorrect[WORDS] = {};
    jbVector m_vWordPos[WORDS] = {};
    PnString m_strWord[WORDS];

private:
    void PlacePiece(const char* text);
    void PlaceWord(const char* text, int32_t correct);
};
