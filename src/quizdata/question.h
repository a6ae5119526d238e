// question.h -- CQuizQuestion and CQuizChoice: one quiz question with its choices
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

class HyBase;
struct QuizTodaysCopy;

// One 8-byte item of a stored question, carried unchanged.
struct QuizItem {
    uint8_t bytes[8];
};
static_assert(sizeof(QuizItem) == 8);

class CQuizChoice {
public:
    // Choice flag bits: 0 correct answer; 1 taken first by the answer panels; 16-31 the group.
    static constexpr uint32_t kCorrect = 0x1;
    static constexpr uint32_t kFirst = 0x2;
    static constexpr uint32_t kGroupMask = 0xFFFF0000u;

    void SetText(const char* text) { m_Text = (text != nullptr && text[0] != 0) ? text : nullptr; }
    const char* GetText() const { return m_Text.GetText(); }
    // g < 0 or the choice's group (the masked high half) equals g.
    int32_t IsInGroup(int32_t g) const { return g < 0 || (m_uFlags & kGroupMask) == uint32_t(g) ? 1 : 0; }

    PnString m_Text;
    uint32_t m_uFlags = 0;
    int32_t m_iImageNo = -1;
    int32_t m_iImageSlot = -1;
    int32_t m_iValue = 0;
    int32_t m_iIndex = 0; // position in stored order; travels with the choice
};

class CQuizQuestion {
public:
    CQuizQuestion() = default;
    ~CQuizQuestion() { Clear(); }
    CQuizQuestion(const CQuizQuestion&) = delete;
    CQuizQuestion& operator=(const CQuizQuestion&) = delete;

    void Clear();

    void SetText(const char* text) { Assign(m_Text[0], text); }
    void SetText1(const char* text) { Assign(m_Text[1], text); }
    void SetText2(const char* text) { Assign(m_Text[2], text); }
    void SetText3(const char* text) { Assign(m_Text[3], text); }
    const char* GetText() const { return m_Text[0].GetText(); }
    const char* GetText1() const { return m_Text[1].GetText(); }
    const char* GetText2() const { return m_Text[2].GetText(); }
    const char* GetText3() const { return m_Text[3].GetText(); }
    // A non-empty text sets the sub text, its flag and value; null or empty clears all three.
    void SetSubText(const char* text, int32_t value);
    const char* GetSubText() const { return m_SubText.GetText(); }

    void SetChoiceCount(int32_t n);
    int32_t GetChoiceCount() const { return m_iChoiceCount; }
    CQuizChoice* GetChoice(int32_t i) { return &m_pChoices[i]; }
    void SetItemCount(int32_t n);
    int32_t GetItemCount() const { return m_iItemCount; }
    QuizItem* GetItem(int32_t i) { return &m_pItems[i]; }

    // The k-th choice of group g (any for g < 0) in current order; the first choice when none.
    CQuizChoice* GetChoiceInGroup(int32_t g, int32_t k);
    int32_t CountChoices(int32_t g) const;
    int32_t HasGroup(int32_t g) const;
    // The choice that stood k-th before any shuffle, and its current position.
    CQuizChoice* GetChoiceByIndex(int32_t k);
    int32_t GetChoicePosByIndex(int32_t k) const;
    // The same order on every cabinet for the same seed; the shared generator is left as it was.
    void ShuffleChoices(uint64_t seed);
    // Fills the question from the quiz manager's today's-quiz record (rebuilt for entry n when n
    // is not 0); 0 without a valid record.
    int32_t LoadTodaysQuiz(int32_t n); // the panels' QuizMgr_LoadTodaysQuestion
    // Fills the question from a today's-quiz copy; 0 (the question unchanged) when it is not valid.
    int32_t ApplyTodaysCopy(const QuizTodaysCopy& rec);

    void SetImage(HyBase* image);
    void ReleaseImage();
    HyBase* GetImage() const { return m_pImage; }

    int32_t m_iChoiceCount = 0;
    PnString m_Text[4];
    CQuizChoice* m_pChoices = nullptr;
    QuizItem* m_pItems = nullptr;
    int32_t m_iItemCount = 0;
    int32_t m_iAttr1 = 0;
    int32_t m_iAttr3 = 0; // today's-quiz questions: 1 three choices, 7 two choices
    int32_t m_iAttr4 = 0;
    int32_t m_iAttr5 = 0;
    int32_t m_iAttr6 = 0;
    int32_t m_iAttr2 = 0;
    int32_t m_iImageNo = -1; // entry of the quiz file's image archive; -1 none
    int32_t m_iFlags = 0;
    int32_t m_iSubTextFlag = 0;
    PnString m_SubText;
    int32_t m_iSubValue = 0;
    HyBase* m_pImage = nullptr;

private:
    static void Assign(PnString& s, const char* text) { s = (text != nullptr && text[0] != 0) ? text : nullptr; }
    // Positions in current order sorted by stored index (adjacent exchanges, strict >).
    int32_t PosOfIndexRank(int32_t k) const;
};
