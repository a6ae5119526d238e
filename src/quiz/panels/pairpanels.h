// pairpanels.h -- the doubles panels whose answer two partners give together, one half each:
// CAnswerPanelBombRoulette (the blank-filling panel of quiz type 42, with the bomb-roulette look in
// kind 26) and CAnswerPanelPairTraining (the doubles training panel of quiz type 34). Their
// selection is the 6-bit mask of the picked items (bit 5 = item 0).
//
// Pair messages of the blank-filling panel (channel 0, without the quiz sequence byte), value A an
// item 0-5: 0 the sender picked an item of its own half, 1 it suggests an item of the receiver's
// half, 2 it got off. The training panel's partner actions come as commands 35 (picked) and 36
// (points at) from its mode.
#pragma once

#include <cstdint>

#include "quiz/modes/quizparts.h"
#include "quiz/panels/answerpanel.h"
#include "quiz/rules/pairboards.h"
#include "render/sprites/spritegroup.h"

class QuizComm;

enum PairMessage : int32_t { PAIRMSG_PICK = 0, PAIRMSG_SUGGEST = 1, PAIRMSG_GETOFF = 2 };
enum PairCommand : int32_t {
    PAIRCMD_AUTO_PICK = 19,
    PAIRCMD_PARTNER_PICK = 35,
    PAIRCMD_PARTNER_POINT = 36,
    PAIRCMD_CLEAR = 37
};

class CAnswerPanelBombRoulette : public CAnswerPanel {
public:
    explicit CAnswerPanelBombRoulette(PnTask* parent);
    ~CAnswerPanelBombRoulette() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override { m_bLoaded = 1; }
    void DrawQuestion() override;
    void ResetSelect() override;
    int32_t GetChoiceText(int32_t mask, char* buffer) override { return m_Roulette.GetAnswerText(mask, buffer); }
    int32_t Judge() override;
    int32_t GetSelect() override { return m_iSelectMask; }
    void Select(int32_t mask) override;
    void CpuSelect() override { Select(0); }
    // The scripted player picks the right item of its own half as a touch would (the partner's
    // half still to come); with no right item there, the CPU's pick, decided.
    void ScriptedAnswer(const AnswerPanelScriptPick& pick) override;
    int32_t CpuPick(int32_t seed, int32_t wantCorrect) override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // The mode's get-off: the own half unpicked, code 2 sent once.
    void GetOff();
    // The own half's pick (a touch's or the scripted player's): sent to the partner.
    void PickOwn(int32_t item);
    // The own time ran out: the same as getting off (the time is not used).
    void TimeUp(int32_t) { GetOff(); }
    // One pair message as it was read (its sender, code and value A).
    void Receive(const QuizComm& m);

    CPairWordBoard m_Roulette;
    CSpriteGroup m_MainGroup;
    CSprite m_GetOffSprite;
    int32_t m_bNoQuestionText = 0;
    int32_t m_iSelectMask = 0;
    int32_t m_bShown = 0;
    int32_t m_bBombRoulette = 0;
    int32_t m_bPicked = 0;
    int32_t m_bPartnerOff = 0;
    int32_t m_bGotOff = 0;
    // The partner's item the own touch last pointed at (-1 none).
    int32_t m_iPointed = -1;
    CPressHint m_MyHint{4000};
    CPressHint m_PartnerHint{4000};
};

class CAnswerPanelPairTraining : public CAnswerPanel {
public:
    explicit CAnswerPanelPairTraining(PnTask* parent);

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override;
    int32_t GetChoiceText(int32_t mask, char* buffer) override { return m_Training.GetAnswerText(mask, buffer); }
    int32_t Judge() override;
    int32_t GetSelect() override { return m_iSelectMask; }
    void Select(int32_t mask) override;
    void CpuSelect() override { Select(0); }
    // The CPU partner's pick: the correct choice of its block, or another one by the MT19937
    // generator seeded with the seed (the same on every cabinet).
    int32_t CpuPick(int32_t seed, int32_t wantCorrect) override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    int32_t IsChoiceCorrect(int32_t i) const { return m_Training.IsItemCorrect(i); }

    CPairAnswerBoard m_Training;
    int32_t m_iSelectMask = 0;
    int32_t m_bShown = 0;
    int32_t m_iMyPick = -1;
    int32_t m_iPartnerPick = -1;
    int32_t m_iPointed = -1;
    CPressHint m_MyHint{3000};
    CPressHint m_PartnerHint{3000};
    CSprite m_AnsweringSprite;
    int32_t m_bLocked = 0;

private:
    void ShowAnswering();
    void Hide(int32_t inputOff);
};
