// quiztask.cpp -- the quiz tasks: the manager's creation, the mode factory, the preparation of a
// quiz, the quiz task's state and events, the sub objects and the answer guides
#include <cstring>

#include "app/debuglog.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbase.h"
#include "screens/flow/guide.h"
#include "screens/flow/tutorial.h"

namespace {

// The mode task of a class (parent, question id, the two values, the kanji flag).
using ModeCreateFn = PnTask* (*)(PnTask* parent, int32_t id, int32_t a, int32_t b, int32_t kanji);
// By QuizModeClass; a class whose mode is not built yet creates nothing.
const ModeCreateFn kModeCreators[QUIZMODE_PAIR_CARDDASH + 1] = {};

// The sub object of a class (parent, kind), by QuizSubClass; a class whose sub-manager is not
// built yet gets the plain object.
using SubCreateFn = CQuizSubMgr* (*)(PnTask* parent, int32_t kind);
const SubCreateFn kSubCreators[QUIZSUB_PAIR_BAKUHA + 1] = {};

QuizModeFactoryFn g_modeFactory;

// Answer type 1-6 -> operation guide.
const int32_t kGuides[7] = {0, 3, 2, 7, 4, 5, 4};

CQuizBase* QuizTask() { return g_pQuizMgr != nullptr ? dynamic_cast<CQuizBase*>(g_pQuizMgr->m_pQuizTask) : nullptr; }

} // namespace

CQuizMgr* QuizMgr_Create(PnTask* parent)
{
    if (g_pQuizMgr != nullptr) {
        return g_pQuizMgr;
    }
    return new CQuizPlayMgr(parent);
}

void QuizMgr_SetModeFactory(QuizModeFactoryFn fn) { g_modeFactory = fn; }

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
    if (g_modeFactory != nullptr) {
        return g_modeFactory(mode, this, id, a, b, kanji);
    }
    const ModeCreateFn create = kModeCreators[mode];
    return create != nullptr ? create(this, id, a, b, kanji) : nullptr;
}

int32_t QuizMgr_QuizGetReady(int32_t id, int32_t seed, int32_t kind, int32_t, int32_t last)
{
    auto* m = dynamic_cast<CQuizPlayMgr*>(g_pQuizMgr);
    if (m == nullptr) {
        return 0;
    }
    if (m->m_pQuizTask != nullptr) {
        DebugLog("[CQuizMgr::QuizGetReady] m_pQuizTask is not Empty!");
        m->m_pQuizTask->Kill();
        m->m_pQuizTask = nullptr;
    }
    m->PrepareQuestion(kind, id);
    m->m_pQuizTask = m->CreateQuizTask(kind, id, seed, last);
    m->m_iQuizEnded = 0;
    memset(m->m_aAccum, 0, sizeof(m->m_aAccum));
    if (m->m_pQuizTask != nullptr) {
        m->m_pQuizTask->OrTaskFlags(PNTASK_SKIP_ALL);
    }
    return 1;
}

int32_t QuizMgr_GetQuizState()
{
    CQuizBase* task = QuizTask();
    return task != nullptr ? task->GetState() : 0;
}

int32_t QuizMgr_CallTask(int32_t type, int32_t a, int32_t b)
{
    CQuizBase* task = QuizTask();
    return task != nullptr ? task->OnEvent(type, a, b) : -1;
}

int32_t QuizMgr_CreateSubObject(int32_t kind)
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    QuizMgr_DeleteSubObject();
    const SubCreateFn create = kSubCreators[QuizMgr_GetSubClass(kind)];
    m->m_pSubMgr = create != nullptr ? create(m, kind) : new CQuizSubMgr(m);
    return 1;
}

int32_t QuizMgr_SetAnswerType(int32_t type)
{
    const int32_t tutorial = Tutorial_IsRunning();
    if (tutorial != 0) {
        return tutorial;
    }
    GuideMgr_FadeOut();
    if (g_pQuizMgr != nullptr) {
        g_pQuizMgr->m_iAnswerType = type;
    }
    if (type >= 1 && type <= 6) {
        return GuideMgr_FadeIn(kGuides[type]);
    }
    return type - 1;
}
