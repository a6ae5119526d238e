// typingd.h -- CAnswerPanelTypingD: the dictionary typing panel. The answer (up to ten two-byte
// characters) is entered position by position, each time by touching one of four keys that offer
// the correct character and three wrong ones; a wrong key ends the input at once. Characters not
// in the dictionary are fixed positions: shown as they are, passed over, never wrong.
//
// Selection mask: 3 bits per position, position p in bits 3p..3p+2, value key + 1 (0: not typed).
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/panels/typingdict.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

// The panel's commands beyond the base's.
enum TypingCommand : int32_t {
    TYPCMD_COVER_OFF = 8,
    TYPCMD_COVER_ON = 9,
    TYPCMD_DOUBLES_PLACE = 29,
    TYPCMD_DOUBLES_MARKS = 30,
    TYPCMD_ARM_SWITCH = 31,
    TYPCMD_DISARM_SWITCH = 32,
    TYPCMD_SWITCH_FIRED = 33,
    TYPCMD_COVER_FRAME = 38,
};

class CAnswerPanelTypingD : public CAnswerPanel {
public:
    CAnswerPanelTypingD(PnTask* parent, int32_t kanaLayout, int32_t autoKana, int32_t small);
    ~CAnswerPanelTypingD() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override { BuildCandidates(12345); }
    void ResetSelect() override;
    void Decide() override;
    int32_t GetChoiceText(int32_t mask, char* buffer) override;
    int32_t IsInputDone() override { return m_iKeyPicked; }
    int32_t Judge() override;
    int32_t GetSelect() override;
    void Select(int32_t mask) override;
    void SetRemoteSelect(int32_t mask) override;
    void CpuSelect() override;
    int32_t CpuPick(int32_t seed, int32_t correct) override;
    void StartAutoInput(int32_t alwaysCorrect, int32_t, int32_t, int32_t) override;
    void UpdateAutoInput() override;
    int32_t IsAutoInputDone() override { return m_iAutoRunning ? 0 : 1; }
    void StopAutoInput() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    // Fills the keys of every position from the panel's question with the seed.
    void BuildCandidates(uint64_t seed);
    void SetPartnerText(const char* text);
    // Press of key 0-3 at the typed count.
    void PickKey(int32_t key);
    void ShowKeys(int32_t on);
    void ShowCursor(int32_t on);
    // Whether position p is fixed (its character is not in the dictionary).
    int32_t IsFixed(int32_t p) const { return m_Keys.row[0][p] < 0; }
    // Slot position of an own position (-1 the prefix, n the suffix).
    void GetCharPos(int32_t slot, float* x, float* y) const;

    CSpriteGroup m_MainGroup;
    CSpriteGroup m_SecondGroup;
    CSpriteGroup m_ThirdGroup;
    CTouchArea m_TouchArea;
    float m_vPrefixPos[3] = {};
    float m_vSuffixPos[3] = {};
    float m_vUnitPos[3] = {};
    float m_fScroll = 0.0f;
    float m_fScrollTarget = 0.0f;
    int32_t m_iRowY = 348;
    const char* m_pAnswer = nullptr;
    int32_t m_iAnnotationDiff = 0;
    int32_t m_iUnitLength = 0;
    int32_t m_iAnnotation = 1;
    int32_t m_iTyped = 0;
    int32_t m_iKeyPos = 0;
    int32_t m_iCpuProgress = -1;
    int32_t m_aiTypedKey[TYPING_POSITIONS] = {};
    int32_t m_aiTried[TYPING_KEYS][TYPING_POSITIONS] = {};
    TypingKeys m_Keys = {};
    int32_t m_iCursorStep = 0;
    float m_fCursorTimer = 0.0f;
    int32_t m_iSwitchArmed = 0;
    int32_t m_iSwitchFired = 0;
    int32_t m_iAutoRunning = 0;
    int32_t m_iAutoCorrect = 0;
    float m_fAutoTimer = 0.0f;
    int32_t m_iAutoPos = 0;
    int32_t m_iAutoStep = 0;
    int32_t m_iAutoKey = 0;
    int32_t m_iKeyPicked = 0;
    int32_t m_iKeysShown = 0;
    int32_t m_iCoverShown = 0;
    int32_t m_iKana = 0;
    int32_t m_iAutoKana = 0;
    int32_t m_iSmall = 0;
    int32_t m_iDoubles = 0;
    PnString m_Unit;
    PnString m_Partner;
    int32_t m_iPartnerOffset = 0;

private:
    void PopChars(int32_t from, int32_t to);
    void AdvanceCorrect();
    int32_t Positions() const { return m_Keys.n; }
    void SetCover(int32_t on);
    void DrawKeyChar(int32_t key, float x, float y);
    int32_t m_iNextFlash = 0;
};
