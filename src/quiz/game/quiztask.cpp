// quiztask.cpp -- the quiz tasks: the manager's creation, the mode factory, the preparation of a
// quiz, the quiz task's state and events, the sub objects and the answer guides
#include <cstring>

#include "app/debuglog.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbakuha.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizchikin.h"
#include "quiz/modes/quizfastget.h"
#include "quiz/modes/quizfinish.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/modes/quizinflation2.h"
#include "quiz/modes/quiztatoumatch.h"
#include "quiz/modes/quiztraining.h"
#include "quiz/modes/quizwormeaten.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/bombpressing4p.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/chikin4p.h"
#include "quiz/modes4p/dividealike4p.h"
#include "quiz/modes4p/doubles/pairamanojaku.h"
#include "quiz/modes4p/doubles/pairbakuha.h"
#include "quiz/modes4p/doubles/paircarddash.h"
#include "quiz/modes4p/doubles/pairhayaoshi.h"
#include "quiz/modes4p/doubles/pairtraining.h"
#include "quiz/modes4p/doubles/pairtsumikasane.h"
#include "quiz/modes4p/doubles/pairvisual.h"
#include "quiz/modes4p/doubles/pairwormeaten.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/kanji4p.h"
#include "quiz/modes4p/pressure4p.h"
#include "quiz/modes4p/tatoudoubt4p.h"
#include "quiz/modes4p/tatouturn4p.h"
#include "quiz/modes4p/tsumikasane4p.h"
#include "quiz/submgr/bakuha.h"
#include "quiz/submgr/bombroulette.h"
#include "quiz/submgr/inflation.h"
#include "quiz/submgr/pairsubmgr.h"
#include "quiz/submgr/pressure.h"
#include "quiz/submgr/technical.h"
#include "quiz/submgr/yamawake.h"

namespace {

// The mode task of a class (parent, question id, seed, tutorial flag, the kanji flag).
using ModeCreateFn = PnTask* (*)(PnTask* parent, int32_t id, int32_t a, int32_t b, int32_t kanji);
// One row per built mode: {QUIZMODE_..., QuizMode_Create<CQuizMine>}. A class without a row
// creates nothing.
struct ModeRow {
    // Matched against the result of QuizMgr_GetModeClass, so it holds a mode class and not a quiz
    // kind.
    int32_t modeClass;
    ModeCreateFn create;
};
// Kinds 36 and 37 share this class, and the last argument is what tells their boards apart: the
// flag is 0 for 36 and 1 for 37.
PnTask* CreatePairWormEaten(PnTask* parent, int32_t id, int32_t seed, int32_t tutorial, int32_t kanji)
{
    return new CQuizPairWormEaten(parent, id, seed, tutorial, kanji);
}

// Rows are found by class, so their order is free. The kinds in the trailing notes are not stored
// here: QuizMgr_GetModeClass maps a kind to its class, and a new mode needs both that mapping and
// a row.
const ModeRow kModeRows[] = {
    {QUIZMODE_HAYAOSHI, QuizMode_Create<CQuizHayaoshi>},                // kinds 0, 3, 7, 10
    {QUIZMODE_CHIKIN, QuizMode_Create<CQuizChikin>},                    // 9
    {QUIZMODE_FASTGET, QuizMode_Create<CQuizFastGet>},                  // 4
    {QUIZMODE_BAKUHA, QuizMode_Create<CQuizBakuha>},                    // 2
    {QUIZMODE_4P_HAYAOSHI, QuizMode_Create<CQuiz4PHayaoshi>},           // 16, 20-22
    {QUIZMODE_4P_PRESSURE, QuizMode_Create<CQuiz4PPressure>},           // 24
    {QUIZMODE_FINISH, QuizMode_Create<CQuizFinish>},                    // 1
    {QUIZMODE_WORMEATEN, QuizMode_Create<CQuizWormEaten>},              // 5
    {QUIZMODE_TATOUMATCH, QuizMode_Create<CQuizTatouMatch>},            // 6
    {QUIZMODE_INFLATION2, QuizMode_Create<CQuizInflation2>},            // 8
    {QUIZMODE_TRAINING, QuizMode_Create<CQuizTraining>},                // 41
    {QUIZMODE_4P_AMANOJAKU, QuizMode_Create<CQuiz4PAmanojaku>},         // 17
    {QUIZMODE_4P_TSUMIKASANE, QuizMode_Create<CQuiz4PTsumikasane>},     // 19
    {QUIZMODE_4P_TATOUTURN, QuizMode_Create<CQuiz4PTatouTurn>},         // 23
    {QUIZMODE_4P_TATOUDOUBT, QuizMode_Create<CQuiz4PTatouDoubt>},       // 25
    {QUIZMODE_4P_BOMBPRESSING, QuizMode_Create<CQuiz4PBombPressing>},   // 26
    {QUIZMODE_4P_DIVIDEALIKE, QuizMode_Create<CQuiz4PDivideAlike>},     // 27
    {QUIZMODE_4P_CHIKIN, QuizMode_Create<CQuiz4PChikin>},               // 18
    {QUIZMODE_4P_CARDDASH, QuizMode_Create<CQuiz4PCardDash>},           // 28
    {QUIZMODE_4P_KANJI, QuizMode_Create<CQuiz4PKanji>},                 // 29
    {QUIZMODE_PAIR_AMANOJAKU, QuizMode_Create<CQuizPairAmanojaku>},     // 32
    {QUIZMODE_PAIR_TSUMIKASANE, QuizMode_Create<CQuizPairTsumikasane>}, // 33
    {QUIZMODE_PAIR_BAKUHA, QuizMode_Create<CQuizPairBakuha>},           // 34
    {QUIZMODE_PAIR_VISUAL, QuizMode_Create<CQuizPairVisual>},           // 35
    {QUIZMODE_PAIR_HAYAOSHI, QuizMode_Create<CQuizPairHayaoshi>},       // 38-40
    {QUIZMODE_PAIR_CARDDASH, QuizMode_Create<CQuizPairCardDash>},       // 43
    {QUIZMODE_PAIR_WORMEATEN, CreatePairWormEaten},                     // 36, 37 (the kanji flag: the picture board)
    {QUIZMODE_PAIR_TRAINING, QuizMode_Create<CQuizPairTraining>},       // 42
};

// Linear search; null for a class without a row, which CreateQuizTask passes on as a null task.
ModeCreateFn ModeCreator(int32_t modeClass)
{
    for (const ModeRow& r : kModeRows) {
        // Class 0 stands for "no mode", so it is refused even if a row carried it.
        if (r.modeClass == modeClass && modeClass != 0) {
            return r.create;
        }
    }
    return nullptr;
}

// The sub object of a class (parent, kind), by QuizSubClass; the plain class gets CQuizSubMgr.
using SubCreateFn = CQuizSubMgr* (*)(PnTask* parent, int32_t kind);
// Indexed directly by QuizMgr_GetSubClass, so the entries must stay in the order of QuizSubClass
// and a new class must also extend the array bound. A null entry selects the plain CQuizSubMgr.
const SubCreateFn kSubCreators[QUIZSUB_PAIR_BAKUHA + 1] = {
    nullptr,                        // QUIZSUB_PLAIN
    CBakuhaSubMgr::Create,          // QUIZSUB_BAKUHA
    CInflationSubMgr::Create,       // QUIZSUB_INFLATION
    CTechnicalSubMgr::Create,       // QUIZSUB_TECHNICAL
    CKachikoshiSubMgr::Create,      // QUIZSUB_KACHIKOSHI
    CPressureSubMgr::Create,        // QUIZSUB_PRESSURE
    CBombRouletteSubMgr::Create,    // QUIZSUB_BOMBROULETTE
    CYamawakeSubMgr::Create,        // QUIZSUB_YAMAWAKE
    CPairAmanojakuSubMgr::Create,   // QUIZSUB_PAIR_AMANOJAKU
    CPairTsumikasaneSubMgr::Create, // QUIZSUB_PAIR_TSUMIKASANE
    CPairBakuhaSubMgr::Create,      // QUIZSUB_PAIR_BAKUHA
};

// Null in the game. When set, CreateQuizTask calls it in place of kModeRows, but only for kinds
// that have a mode class.
QuizModeFactoryFn g_modeFactory;

// Answer type 1-6 -> operation guide.
const int32_t kGuides[7] = {0, 3, 2, 7, 4, 5, 4};

// Null without a manager, without a quiz task, and also for a task that is not a CQuizBase, such
// as a bare PnTask from a test factory.
CQuizBase* QuizTask() { return g_pQuizMgr != nullptr ? dynamic_cast<CQuizBase*>(g_pQuizMgr->m_pQuizTask) : nullptr; }

} // namespace

CQuizMgr* QuizMgr_Create(PnTask* parent)
{
    // With a manager in place, parent is ignored and the existing one keeps its own parent.
    if (g_pQuizMgr != nullptr) {
        return g_pQuizMgr;
    }
    return new CQuizPlayMgr(parent);
}

void QuizMgr_SetModeFactory(QuizModeFactoryFn fn) { g_modeFactory = fn; }

// Resolves kind to a mode class and kanji flag, then builds the task as a child of this manager.
// The new task is only returned: storing it in m_pQuizTask is up to the caller, as
// QuizMgr_QuizGetReady does. There a carries the seed and b the last-quiz value.
PnTask* CQuizPlayMgr::CreateQuizTask(int32_t kind, int32_t id, int32_t a, int32_t b)
{
    // A kind without a mode still becomes the current kind.
    m_iQuizKind = kind;
    m_iQuestionId = id;
    const int32_t mode = QuizMgr_GetModeClass(kind);
    if (mode == 0) {
        return nullptr;
    }
    const int32_t kanji = QuizMgr_GetModeKanjiFlag(kind);
    // Asked after the class and the flag are resolved, so a test factory still sees the real
    // mapping, for example kind 37 as QUIZMODE_PAIR_WORMEATEN with flag 1.
    if (g_modeFactory != nullptr) {
        return g_modeFactory(mode, this, id, a, b, kanji);
    }
    const ModeCreateFn create = ModeCreator(mode);
    return create != nullptr ? create(this, id, a, b, kanji) : nullptr;
}

// Answers 1 whenever the manager exists, even for a kind without a mode; m_pQuizTask is then null,
// so success does not promise a task.
int32_t QuizMgr_QuizGetReady(int32_t id, int32_t seed, int32_t kind, int32_t, int32_t last)
{
    // The cast gives null both for no manager and for one that is only the data half, which has no
    // CreateQuizTask.
    auto* m = dynamic_cast<CQuizPlayMgr*>(g_pQuizMgr);
    if (m == nullptr) {
        return 0;
    }
    if (m->m_pQuizTask != nullptr) {
        DebugLog("[CQuizMgr::QuizGetReady] m_pQuizTask is not Empty!");
        // A task left from a question that was never ended is killed first, so that two modes
        // never run side by side under the manager.
        m->m_pQuizTask->Kill();
        m->m_pQuizTask = nullptr;
    }
    m->PrepareQuestion(kind, id);
    m->m_pQuizTask = m->CreateQuizTask(kind, id, seed, last);
    // The end flag stays set after the previous question, so it must be cleared before anyone
    // polls for the end of this one. Clearing after the creation also drops whatever the mode's
    // constructor left in the flag or in m_aAccum.
    m->m_iQuizEnded = 0;
    memset(m->m_aAccum, 0, sizeof(m->m_aAccum));
    if (m->m_pQuizTask != nullptr) {
        // Adds the skip bits to the flags the task already has; QuizMgr_QuizStart takes them off
        // again.
        m->m_pQuizTask->OrTaskFlags(PNTASK_SKIP_ALL);
    }
    return 1;
}

int32_t QuizMgr_GetQuizState()
{
    CQuizBase* task = QuizTask();
    return task != nullptr ? task->GetState() : 0;
}

int32_t QuizMgr_CreateSubObject(int32_t kind)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    // Must come before m_pSubMgr is overwritten, since that pointer is how the old sub object is
    // found.
    QuizMgr_DeleteSubObject();
    const SubCreateFn create = kSubCreators[QuizMgr_GetSubClass(kind)];
    m->m_pSubMgr = create != nullptr ? create(m, kind) : new CQuizSubMgr(m);
    return 1;
}

// The result has three sources: the tutorial's own value while one runs, the guide manager's
// answer for types 1-6, and type - 1 for the rest, so type 7 gives 6.
int32_t QuizMgr_SetAnswerType(int32_t type)
{
    const int32_t tutorial = Tutorial_IsRunning();
    if (tutorial != 0) {
        return tutorial;
    }
    // The old guide goes out for every type, including those that bring no new one.
    GuideMgr_FadeOut();
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_iAnswerType = type;
    }
    if (type >= 1 && type <= 6) {
        // Entry 0 of the table is a filler for the unused type 0. Types 4 and 6 share guide 4.
        return GuideMgr_FadeIn(kGuides[type]);
    }
    return type - 1;
}
