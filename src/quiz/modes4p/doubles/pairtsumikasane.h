// pairtsumikasane.h -- CQuizPairTsumikasane, the doubles stacking quiz of kind 33, and its seat
// controller CQuizPairTsumikasaneMember
//
// A multiple-answer question: in each pair one member answers first, the other second, both pairs
// at the same time. A choice the first answerer took stays theirs. The selections are then stacked
// as blocks one by one; an answerer with one wrong selection is voided and their blocks fall. The
// pair with more standing blocks wins: 5 per member, 5 more per answerer who kept a block.
//
// Each cabinet decides its own player's selection and sends it; a CPU or dropped partner is
// simulated by its partner's cabinet and sent on its behalf; two simulated opponents are simulated
// on every cabinet alike (always with member 3's controller). The reveal and the scores are
// computed locally from the same marks.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"
#include "render/sprites/spritegroup.h"

class CAnswerPanelTatou;
class QuizComm;

enum PairTsumikasaneState : int32_t {
    PAIRTSUMI_START = 272,
    PAIRTSUMI_OWN_ANNOUNCE = 273,
    PAIRTSUMI_OWN_ANSWER = 274,
    PAIRTSUMI_PARTNER_ANNOUNCE = 275,
    PAIRTSUMI_PARTNER_ANSWER = 276,
    PAIRTSUMI_FIRST_END = 277,
    PAIRTSUMI_SECOND_END = 278,
    PAIRTSUMI_REVEAL = 279,
    PAIRTSUMI_RESULT = 280,
    PAIRTSUMI_SCORE = 281,
    PAIRTSUMI_TUTORIAL_START = 282,
    PAIRTSUMI_TUTORIAL_FIRST = 283,
    PAIRTSUMI_TUTORIAL_SECOND = 284,
    PAIRTSUMI_TUTORIAL_REVEAL = 285,
    PAIRTSUMI_TUTORIAL_RESULT = 286,
};

// Message codes: the decided selection (mask, time), a simulated seat's selection (mask, member
// in byte 0 of B), the running selection, the watching partner's pointer (choice in byte 0 of A).
enum PairTsumikasaneCode : int32_t {
    PAIRTSUMI_MSG_DECIDED = 0,
    PAIRTSUMI_MSG_SIMULATED = 1,
    PAIRTSUMI_MSG_RUNNING = 2,
    PAIRTSUMI_MSG_HINT = 3,
};

// The marks, stacks and buttons hold this many choices; a larger question is cut to it.
constexpr int32_t PAIRTSUMI_CHOICES = 10;
// The answer time of a seat whose time ran out (1/100 s).
constexpr int32_t PAIRTSUMI_TIMEOUT_TIME = 1500;

class CQuizPairTsumikasane;

class CQuizPairTsumikasaneMember : public CQuiz4PMember {
public:
    ~CQuizPairTsumikasaneMember() override;

    // The base's, then the CPU draws from the seat seed (the shared generator left as found).
    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    // 0 for every event: a seat drop is seen by the base's Update alone.
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    bool Simulated() const { return m_iCpu != 0 || m_iDropped != 0; }

    int32_t m_iAnswerTime = 500; // 1/100 s
    int32_t m_bCpuHit1 = 0;
    int32_t m_bCpuHit2 = 0;
    int32_t m_iCpuPicks1 = 1;
    int32_t m_iCpuPicks2 = 1;
    uint64_t m_qCpuRandom = 0; // never seeded: every question's picks start from state 0
    int32_t m_iTurnVariant = -1;
};

class CQuizPairTsumikasane : public CQuiz4PBase {
public:
    CQuizPairTsumikasane(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizPairTsumikasane() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    // Type 1 adds a time (1/100 s, any sign) to a running limit; 0. Others go to the base.
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // At most one received message a frame.
    void CheckMessage();
    // One received message, checked before use (nothing in a tutorial).
    void ApplyMessage(const QuizComm& m);
    // A simulated answerer's selection: marks t (1 first, 2 second answerer) into pair's marks,
    // with the parameters and the pick generator of controller m.
    void CpuPick(CQuizPairTsumikasaneMember* m, int32_t pair, int32_t t);
    // The panel question's choice count, cut to the board's ten.
    void TakeChoiceCount();
    // A reaction event of the mode's table for a member number (the base's form takes a display
    // slot, an action and a code).
    using CQuizBase::RequestReaction;
    void RequestReaction(int32_t member, int32_t event);

    CQuizPairTsumikasaneMember* At(int32_t position) const;
    CQuizPairTsumikasaneMember* Own() const { return At(0); }
    CQuizPairTsumikasaneMember* Partner() const { return At(1); }
    // The first answerer of its pair (in a tutorial members 0 and 2).
    bool IsFirst(const CQuiz4PMember* m) const;
    bool OwnFirst() const { return IsFirst(Own()); }
    bool ChoiceCorrect(int32_t i) const;
    const char* ChoiceText(int32_t i) const;
    CAnswerPanelTatou* Panel() const;
    // The pair a controller's marks go to: 0 for the own pair, 1 for the other.
    int32_t PairOf(const CQuiz4PMember* m) const { return m != nullptr && m->m_iPos < 2 ? 0 : 1; }
    // The mark an answerer leaves: 1 first, 2 second.
    int32_t MarkOf(const CQuiz4PMember* m) const { return IsFirst(m) ? 1 : 2; }
    // The mask of a pair's choices carrying a mark.
    int32_t MaskOf(int32_t pair, int32_t mark) const;
    // A remote opponent: neither the own pair nor simulated.
    bool HasRemoteOpponent() const;
    // The display position of pair's answerer of turn 0 (first) or 1 (second).
    int32_t AnswererPos(int32_t pair, int32_t turn) const;

    // ---- board and marks
    CSpriteGroup m_Layout;
    int32_t m_bOwnTurnDone = 0;
    int32_t m_bPartnerTurnDone = 0;
    int32_t m_iChoiceCount = PAIRTSUMI_CHOICES;
    int32_t m_aPick[2][PAIRTSUMI_CHOICES] = {};
    int32_t m_iFirstHits = 0;
    int32_t m_iSecondHits = 0;
    int32_t m_aStack[2][PAIRTSUMI_CHOICES] = {};
    int32_t m_aSurvivors[2] = {};
    int32_t m_iRevealPos = 0;
    int32_t m_iRevealTurn = 0;
    float m_fSendTimer = 0.0f;
    int32_t m_bCollapseWait = 0;
    int32_t m_bHurry = 0;
    int32_t m_aResultReaction[4] = {};
    int32_t m_aCorrectShown[4] = {};
    int32_t m_aCorrectLeft[4] = {};
    int32_t m_aFinal[2][2] = {};     // by pair and answer turn
    int32_t m_aPickCount[2][2] = {}; // by answer turn and pair
    int32_t m_aPickCopy[2][PAIRTSUMI_CHOICES] = {};
    int32_t m_aDrop[2][2] = {}; // by pair and answer turn
    // The reveal's blocks by pair, in the pair's order (the first answerer's selections, then the
    // second's): where each is drawn on its stack and how it falls or slides down.
    struct BlockMotion {
        float x, y, vx, vy, spin, angle; // y grows downwards; spin and angle in radians
        int32_t state;                   // 0 stacked, 1 falling, 2 sliding to its new place
        int32_t place;
    };
    BlockMotion m_aBlock[2][PAIRTSUMI_CHOICES] = {};
    int32_t m_aOrder[2][PAIRTSUMI_CHOICES] = {}; // choice of block j
    int32_t m_aOrderCount[2] = {};
    int32_t m_abCollapsing[2] = {};
    int32_t m_bCollapseSound = 0;
    int32_t m_iTurnOneLead = -1;
    int32_t m_bScored = 0;
    int32_t m_bPlatesStopped = 0;
    float m_fBlockStep = 42.0f;
    float m_fResultSlide = 140.0f;
    float m_fOwnResultY = 120.0f;
    float m_fOppResultY = 120.0f;
    float m_fSlideFrames = 10.0f;
    float m_fOwnResultStep = 0.0f;
    float m_fOppResultStep = 0.0f;
    int32_t m_bInputOpen = 0;
    int32_t m_iPartnerHint = -1;
    int32_t m_iTextMode = 0; // the choice texts Draw prints

private:
    void Send(int32_t code, int32_t a, int32_t b);
    CSprite* Item(int32_t i) { return m_Layout.GetSprite(i); }
    void MakePanel(bool sample);
    // ---- answering (the display pieces and the turns)
    void ShowStacks();
    void ShowAnnouncement(bool own, bool second);
    void EndAnnouncement(int32_t judge);
    void ShowInterimCount();
    void CountCorrectLeft(int32_t ownPos, int32_t opposingPos);
    int32_t OpposingAnswerer(bool sameAsFirst) const;
    void PlayTurnOneVoice();
    void EnterOwnAnnounce();
    void EnterOwnAnswer(float frames);
    void ExitOwnAnswer();
    void UpdateOwnAnnounce();
    void UpdateOwnAnswer();
    void EnterPartnerAnnounce();
    void UpdatePartnerAnnounce();
    void EnterPartnerAnswer();
    void UpdatePartnerAnswer();
    void EnterTurnEnd(int32_t turn);
    void UpdateTurnEnd(int32_t turn);
    void SimulateOpponents(int32_t turn);
    void ExitSecondTurn();
    void WatchReactions(int32_t answererPos);
    int32_t PairScore(int32_t position) const;
    void UpdateTutorialStart();
    void UpdateTutorialFirst();
    void UpdateTutorialSecond();
    void UpdateTutorialReveal();
    // ---- reveal, result and scores
    void EnterReveal();
    void RevealStep();
    void RevealPair(int32_t pair, int32_t* highest, bool* revealed);
    void StartCollapse(int32_t pair, int32_t place, int32_t count);
    void MoveBlocks(int32_t pair);
    void ExitReveal();
    void EnterResult(bool stats);
    void SlideResult();
    void UpdateResult();
    void CloseResult();
    void EnterScore();
    void UpdateScore();
    void RecordStatistics();
    int32_t WinningPair() const; // 0 own, 1 other, -1 a tie
    void DrawChoiceTexts(bool reveal);
    CSprite* Block(int32_t pair, int32_t k, bool reveal) { return Item((reveal ? 31 : 21) + pair + 2 * k); }
};
