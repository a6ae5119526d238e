// quiz4pbase.h -- CQuiz4PBase, the base of every four-player and doubles quiz mode, and
// CQuiz4PMember, the per-seat controller a mode keeps for each of the four seats
//
// A seat is the party member number 0-3 (the seat table's index, the quiz messages' sender); a
// display position is the place 0-3 on this cabinet's screen, left to right, 0 the own player (in
// doubles 1 the partner). Game_PosToMemberNo turns one into the other.
//
//   class CQuizMine : public CQuiz4PBase {
//       CQuizMine(PnTask* p, int32_t id, int32_t seed, int32_t tutorial) : CQuiz4PBase(p, id, seed, tutorial)
//       { ...own members...; CreateMembers(); RequestState(STATE_MINE_INTRO, 0); }
//       void CreateMember(int32_t seat, int32_t pos, int32_t cpu, int32_t self, int32_t seed) override
//       { CreateMemberOf<CQuizMineMember>(seat, pos, cpu, self, seed); }
//   };
//   a seat controller: class CQuizMineMember : public CQuiz4PMember { Setup/Update/Draw/OnEvent };
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes/quizbase.h"
#include "render/sprites/sprite.h"

class CQuiz4PBase;

constexpr int32_t QUIZ4P_SEATS = 4;

// Text states of the plate under a seat's character.
enum Quiz4PTextState : int32_t {
    QUIZ4P_TEXT_NONE = 0,
    QUIZ4P_TEXT_HIGHLIGHT = 1, // yellow
    QUIZ4P_TEXT_DIM = 2,       // translucent white
    QUIZ4P_TEXT_TIMEOVER = 3,  // red "TIME OVER"
    QUIZ4P_TEXT_CLOSE = 4,
};

// Member events every controller knows (the modes add their own types).
constexpr int32_t QUIZ4P_EVENT_DROPPED = 1;

// The plate x of a display position; y 579 for every position.
float Quiz4P_PlateX(int32_t position);
constexpr float QUIZ4P_PLATE_Y = 579.0f;

class CQuiz4PMember {
public:
    CQuiz4PMember();
    virtual ~CQuiz4PMember();
    CQuiz4PMember(const CQuiz4PMember&) = delete;
    CQuiz4PMember& operator=(const CQuiz4PMember&) = delete;

    // ---- slots 2-7 (a mode's controller may add slot 8)
    virtual void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed);
    virtual void Update();
    virtual void Draw();
    virtual void SetPhase(int32_t phase)
    {
        m_iPhase = phase;
        m_fPhaseTime = 0.0f;
    }
    virtual void SetParam(int32_t value) { m_iParam = value; }
    // Type 1 marks the seat dropped; 0.
    virtual int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c);

    // The "TIME OVER" plate and the colour of its text (Quiz4PTextState).
    void ShowTimeOver(int32_t state);
    // The points off the seat's score at once, one lightning strike per point: the first after
    // position x 8 + delay frames, the others 36 apart. Nothing for an absent seat.
    void LosePoints(int32_t points, float delay);
    // A CPU shown to the others as a human.
    int32_t IsFakeHumanCpu() const;

    CQuiz4PBase* m_pMode = nullptr;
    CSprite m_Plate;
    int32_t m_iTextShown = 0;
    PnString m_Text;
    int32_t m_iTextState = QUIZ4P_TEXT_NONE;
    int32_t m_iSeat = 0;
    int32_t m_iPos = 0;
    int32_t m_iSeed = 0;
    int32_t m_aiWork[3] = {};
    int32_t m_iReaction = 1; // reaction variant 0-2 for Quiz_PickReaction
    float m_fPhaseTime = 0.0f;
    int32_t m_iPhase = 0;
    int32_t m_iParam = 0;
    int32_t m_iCpu = 0;
    int32_t m_iSelf = 0;
    int32_t m_iDropped = 0;
    int32_t m_iAbsent = 0;     // survival: the seat has no player
    int32_t m_iEliminated = 0; // survival: the seat is out of the match
    int32_t m_iStrikes = 0;
    int32_t m_iStrikeWait = 0;
    int32_t m_iPartnerPos = 0;
    int32_t m_iPairTurn = 0;

private:
    void SetupPlate();
};

class CQuiz4PBase : public CQuizBase {
public:
    CQuiz4PBase(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PBase() override;

    // ---- task slots: the base's, then every controller in seat order
    void Update() override;
    void Draw() override;

    // ---- mode slots
    void StartAnswer(int32_t side, int32_t withSwitch) override;
    int32_t UpdateAnswerTiming() override { return 0; }
    void EndAnswer(int32_t restoreScreen) override;
    // Types 3 (seat a left the party), 4 (this cabinet became the party master), 5 (the exchange
    // with the other members is lost) on top of the base's; always -1.
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;
    // One controller per seat through CreateMember, once, from the mode's constructor.
    virtual void CreateMembers();
    // A plain CQuiz4PMember unless the seat has one.
    virtual void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed);

    // ---- look-ups by display position (null when none)
    CQuiz4PMember* FindMember(int32_t position) const;
    CQuiz4PMember* FindPartner() const { return FindMember(1); }
    CQuiz4PMember* FindOwnSide(int32_t which) const { return FindMember(which == 1 ? 1 : 0); }
    CQuiz4PMember* FindOpponent(int32_t which) const { return FindMember(which == 1 ? 3 : 2); }
    CQuiz4PMember* Member(int32_t seat) const { return seat >= 0 && seat < QUIZ4P_SEATS ? m_apMember[seat] : nullptr; }
    // OnEvent on every controller in seat order; 0.
    int32_t SendMemberEvent(int32_t type, int32_t a, int32_t b, int32_t c);
    // A remote seat's press the answer-order keeper has heard (query 5): the seat's phase, its
    // style 0-2, the press sounds and its events 4 and 5; 0 while none is known.
    int32_t TakeRemotePress(CQuiz4PMember* m, int32_t pressedPhase);
    // 93 + position while that cut-in slot runs, else 70 + position.
    int32_t GetCharaSlot(int32_t position) const;
    // The character-touch enable of a position, kept beside the touch task's.
    void SetTouchEnable(int32_t position, int32_t on);
    // The thunder or safe sound on the next Update (kind 0 or 1).
    void RequestJudgeSound(int32_t kind)
    {
        m_iSignalPending = 1;
        m_iSignalKind = kind;
    }

    CQuiz4PMember* m_apMember[QUIZ4P_SEATS] = {};
    CQuiz4PMember* m_pOwnMember = nullptr;
    int32_t m_iAllOff = 0;
    int32_t m_aiTouchEnable[QUIZ4P_SEATS] = {};

protected:
    // The base's drawing, then a rule system's question text while it stands (and show is set).
    template <class S>
    void DrawWithQuestion(S* system, bool show = true)
    {
        CQuiz4PBase::Draw();
        if (system != nullptr && show) {
            DrawWindowText(system->GetQuestionText());
        }
    }
    // CreateMember's body for a controller class T.
    template <class T>
    void CreateMemberOf(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
    {
        if (seat < 0 || seat >= QUIZ4P_SEATS || m_apMember[seat] != nullptr) {
            return;
        }
        T* m = new T();
        m_apMember[seat] = m;
        m->Setup(this, seat, position, isCpu, isSelf, seed);
    }
};

// A character reaction by a reaction index (0, 2, or any other for 1) and a coin toss of the own
// cabinet: the a-code or the b-code, 50 % each.
int32_t Quiz_PickReaction(int32_t index, int32_t a0, int32_t a1, int32_t a2, int32_t b0, int32_t b1, int32_t b2);
