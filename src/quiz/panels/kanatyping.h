// kanatyping.h -- CAnswerPanelTyping: the eight-key kana board. The answer (one to eight kana) is
// spelt by pressing keys in order; the keys carry every character of the answer plus decoys,
// computed beforehand into a TypingKeyRecord. A PASS button gives up.
//
//   TypingKeyRecord rec;  TypingKey_BuildRecord(seed, &candidates, &rec, 1, answers);
//   panel->SetKeyRecord(&rec, "left", "right");  panel->Command(0, 0, 0);  panel->Command(6, 0, 0);
//
// Selection: 3 bits per position, position i in bits 3i..3i+2, the key pressed (-1 after PASS).
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/panels/typingdict.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

constexpr int32_t KANA_KEYS = 8;
constexpr int32_t KANA_PASS = -1;

struct TypingKeyRecord {
    int32_t count;            // answer positions (at most 8)
    int32_t keyOf[KANA_KEYS]; // the key carrying the character of position i
    char chars[KANA_KEYS][3]; // the character on key k (two bytes and a zero)
};
static_assert(sizeof(TypingKeyRecord) == 60);

// The record of a candidate record for a seed: the answer's characters on keys of a seeded order
// (a repeated character shares a key), then decoys from the candidates and from the kana list of
// the first character, never a character of an exclusion text, never "ー" among hiragana, never a
// kana beside its small form. The synchronised generator's state is kept.
void TypingKey_BuildRecord(uint64_t seed, const TypingCandidateRecord* candidates, TypingKeyRecord* out,
                           int32_t exclusions, const char* const* texts);
// The kanji quiz's name of the kana key builder's second step.
inline constexpr auto& TypingKeys_BuildReadingKeys = TypingKey_BuildRecord;

class CAnswerPanelTyping : public CAnswerPanel {
public:
    explicit CAnswerPanelTyping(PnTask* parent);
    ~CAnswerPanelTyping() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t, uint64_t) override {}
    void LoadSampleQuestion() override {}
    void ResetSelect() override;
    int32_t GetChoiceText(int32_t mask, char* buffer) override;
    int32_t GetInputText(char* buffer) override;
    int32_t Judge() override;
    int32_t GetSelect() override;
    // The value is not applied: the panel decides.
    void Select(int32_t) override { Decide(); }
    void CpuSelect() override {}
    int32_t CpuPick(int32_t, int32_t) override { return 0; }
    void StartAutoInput(int32_t correct, int32_t, int32_t, int32_t) override;
    void UpdateAutoInput() override;
    int32_t IsAutoInputDone() override { return m_bAutoRun ? 0 : 1; }
    void StopAutoInput() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    void SetKeyRecord(const TypingKeyRecord* record, const char* left, const char* right);
    void BuildKeyRecord(uint64_t seed, const TypingCandidateRecord* candidates, const char* left, const char* right);
    // Key 0-7 or KANA_PASS; anything else, and anything before the board first opened, is ignored.
    void PressKey(int32_t key);

    CSpriteGroup m_Group;
    CTouchArea m_TouchArea;
    PnString m_strLeft;
    PnString m_strRight;
    int32_t m_bPassed = 0;
    int32_t m_bKeysOpen = 0;
    PnString m_strKey[KANA_KEYS];
    int32_t m_iTyped[KANA_KEYS] = {};
    float m_fKeyGlow[KANA_KEYS] = {};
    int32_t m_iAnswerKey[KANA_KEYS] = {};
    int32_t m_iTypedNum = 0;
    int32_t m_iAnswerNum = 0;
    int32_t m_bAutoRun = 0;
    int32_t m_bAutoCorrect = 0;
    float m_fAutoTimer = 0.0f;
    int32_t m_iAutoStep = 0;
    int32_t m_iAutoPhase = 0;
    int32_t m_iAutoKey = 0;
    int32_t m_bOpened = 0;

private:
    // The keys and the PASS button take touches once their sprite's start delay has run.
    int32_t Ready(int32_t key);
    int32_t RowShift() const;
    // Where an element of the frame stands (18 PASS, 19-26 the keys, 27 the answer row), and the
    // place of the answer row's box i (the row shifted by the fixed texts).
    void Anchor(int32_t element, float* x, float* y);
    void BoxPlace(int32_t i, float* x, float* y);
};
