// kanji4p.h -- CQuiz4PKanji, the four-player kanji quiz of kind 29, and its seat controller
// CQuiz4PKanjiMember
//
// All four players work through the same eight questions against one shared time limit, writing
// the word in kanji from its reading (or the reading of a word in kanji) on eight keys that hold
// the answer's characters among look-alikes; a question may be passed. Then the answer stacks of
// the four seats are revealed and the seats placed by their correct answers: 15, 10 and 5 points.
// The questions and their keys come from the quiz seed alone, so every cabinet builds the same.
//
// kanji4p.cpp: set-up, states 207-221, answering, messages, scoring and records;
// kanji4p_set.cpp: the instruction, the items chosen and the key records; kanji4p_member.cpp: the
// seat controller with the CPU plan and the answer stack; kanji4p_tutorial.cpp: state 221.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes4p/quiz4pbase.h"
#include "quiz/panels/kanatyping.h"
#include "render/sprites/spritegroup.h"

class QuizComm;
struct CTextTexture;

enum Kanji4PState : int32_t {
    KANJI4P_RULES = 207,
    KANJI4P_SETUP = 208,
    KANJI4P_START = 209,
    KANJI4P_QUESTION = 210,
    KANJI4P_CORRECT = 211,
    KANJI4P_WRONG = 212,
    KANJI4P_PASS = 213,
    KANJI4P_NEXT = 214,
    KANJI4P_WAITING = 215,
    KANJI4P_TIMEUP = 216,
    KANJI4P_REVEAL = 217,
    KANJI4P_PAUSE = 218,
    KANJI4P_VERDICT = 219,
    KANJI4P_SCORE = 220,
    KANJI4P_TUTORIAL = 221,
};

// The eight-key record of one question: the answer's character count, the key of each position and
// the key texts; the kana typing panel's record.
using KanjiKeyRecord = TypingKeyRecord;

constexpr int32_t KANJI4P_QUESTIONS = 8;
constexpr int32_t KANJI4P_MAX_CHARS = 6;
// Answer results of a question.
enum Kanji4PResult : int32_t { KANJI4P_WRONG_ANSWER = 0, KANJI4P_CORRECT_ANSWER = 1, KANJI4P_PASSED = 2 };

// The questions of one quiz, built from the question's group-3 and group-5 texts.
struct Kanji4PQuestionSet {
    PnString instruction;
    PnString items[KANJI4P_QUESTIONS];
    PnString shown[KANJI4P_QUESTIONS];
    PnString answers[KANJI4P_QUESTIONS];
    PnString hints[KANJI4P_QUESTIONS];
    PnString before[KANJI4P_QUESTIONS];
    PnString after[KANJI4P_QUESTIONS];
    KanjiKeyRecord keys[KANJI4P_QUESTIONS] = {};
};

class CQuiz4PKanji;

class CQuiz4PKanjiMember : public CQuiz4PMember {
public:
    CQuiz4PKanjiMember();
    ~CQuiz4PKanjiMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;
    // Slot 8: the answer of question q (its entered keys, correct, passed) onto the stack.
    virtual void SetAnswer(int32_t question, int32_t keys, int32_t correct, int32_t pass);
    // The CPU's whole answering from the seat's seed (both shared generators left as they were).
    void PlanCpu();
    // Keys that differ from the answer in at least one position, from the seat's seed and q.
    int32_t WrongKeys(int32_t question) const;

    CQuiz4PKanji* Mode() const;

    int32_t m_iPlayIndex = 0;
    float m_fNextCountdown = 0.0f;
    int32_t m_iAnswered = 0;
    int32_t m_iCorrect = 0;
    int32_t m_iPasses = 0;
    int32_t m_iLanded = 0;
    int32_t m_iLandedCorrect = 0;
    int32_t m_bFinalShown = 0;
    float m_fFinalRise = 0.0f;
    int32_t m_bFinalDone = 0;
    int32_t m_bTakeoverDone = 0;
    int32_t m_iPlannedCount = 0;
    int32_t m_aiPlannedResult[KANJI4P_QUESTIONS] = {};
    int32_t m_aiPlannedTime[KANJI4P_QUESTIONS] = {};
    float m_fFinishTime = 0.0f;
    CSpriteGroup m_CounterGroup; // row 66
    CSpriteGroup m_ResultGroup;  // row 67
    int32_t m_iPlacing = 0;
    PnString m_aAnswerText[KANJI4P_QUESTIONS];
    float m_avOffset[KANJI4P_QUESTIONS][4] = {};
    float m_avVelocity[KANJI4P_QUESTIONS][4] = {};
    int32_t m_aiAnswerState[KANJI4P_QUESTIONS] = {};
    int32_t m_aiAnswerKind[KANJI4P_QUESTIONS] = {};
    int32_t m_aiStackPos[KANJI4P_QUESTIONS][2] = {};

private:
    void UpdateCpu();
    void UpdateStack();
    void UpdateFinal();
    void ShowMark(int32_t item);
};

class CQuiz4PKanji : public CQuiz4PBase {
public:
    CQuiz4PKanji(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PKanji() override;

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b) override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // The question set of a quiz from the question holder's question, the seed and the kind
    // (reading 1, writing 0); the tutorial keeps the items' order.
    static void PrepareQuestions(CQuizQuestion* question, int32_t seed, int32_t reading, int32_t tutorial,
                                 Kanji4PQuestionSet* out);
    // The texts and key records of the eight slots from their item texts.
    static void ParseQuestions(int32_t seed, int32_t reading, Kanji4PQuestionSet* set);
    // The built-in tutorial question (two instructions and nine items).
    static void FillTutorialQuestion(CQuizQuestion* question);
    // A character reaction of a seat by type.
    void CharaAction(int32_t seat, int32_t type);
    // A message of another cabinet: dropped unless its sender is another seat 0-3; 1 when taken.
    int32_t ApplyReceived(const QuizComm& msg);
    // The pass quota of a survival battle.
    static int32_t PassQuota();

    CQuiz4PKanjiMember* KMember(int32_t seat) const { return static_cast<CQuiz4PKanjiMember*>(Member(seat)); }
    CQuiz4PKanjiMember* Own() const { return static_cast<CQuiz4PKanjiMember*>(m_pOwnMember); }

    CSpriteGroup m_Sprites; // row 65
    CAnswerPanelTyping* m_pKeys = nullptr;
    int32_t m_bReading = 0;
    int32_t m_iLandingSound = -1;
    int32_t m_iLandingJudge = -1;
    CTextTexture* m_apTex[4] = {}; // shown text, before, after, hint
    PnString m_aCurrent[4];        // shown text, hint, before, after
    int32_t m_iQuestion = -1;
    Kanji4PQuestionSet m_Set;

    // Used by the tutorial and the states.
    void StartQuestion();
    // The own answer's judgement shown (Kanji4PResult): keys, effect and lamp, or the pass mark.
    void ShowOwnResult(int32_t result);
    void EnterNext();
    void EnterWaiting();
    void EnterTimeUp();

private:
    void SetupQuestions();
    void UpdateAnswer();
    void UpdateScore();
    void ReportResult();
    void UpdateTutorial();
    void ReceiveMessage();
    void SendMessage(int32_t code, int32_t b4, int32_t b5, int32_t b6, int32_t keys);
    void ReleaseTextures();
    void DrawBoard();
    bool Won() const;
};
