// quizbanks.cpp -- the data banks of each quiz kind, and the kinds' display names
#include <cstring>

#include "quizdata/quizkindnames.h"
#include "quizdata/quizmgr.h"
#include "resource/databank.h"

namespace {

// Maps each quiz kind to the data banks it needs, requests them by name and frees them together
// with the quiz task. Loading walks the single row that RowOf finds, while freeing walks the whole
// table, so nothing has to remember which kinds were loaded. Both do nothing without g_pQuizMgr.
// The name and title lookups read a separate table and need no manager.
struct BankRow {
    int32_t kind;
    const char* banks[7];
};

// The row for kind -1 must stay last: RowOf stops at the first row that matches or holds -1, so a
// row below it would not be found. Kind 11, which has no row, gets the -1 banks. A row with fewer
// than seven names ends in null pointers, which the loops skip.
const BankRow kBanks[] = {
    {1, {"quiz_tatou"}},
    {2, {"quiz_explosion", "question_yontaku"}},
    {3, {"quiz_v2_visual", "quiz_hayaoshi", "quiz_fastpanel", "question_typing_d"}},
    {4, {"quiz_hayaoshi", "quiz_fastget", "quiz_tatou", "quiz_carddash_card"}},
    {5, {"quiz_wormeaten", "question_yontaku", "question_typing_d"}},
    {6, {"quiz_tsumikasane", "question_yontaku", "question_typing_d"}},
    {7, {"quiz_hayaoshi", "quiz_fastrensou", "question_typing_d"}},
    {8, {"quiz_inflation2"}},
    {9, {"quiz_chickenrace"}},
    {10, {"quiz_hayaoshi", "quiz_fasttech", "quiz_fastpanel", "question_yontaku", "question_typing_d"}},
    {16, {"quiz_v2_hayaoshi", "question_yontaku", "question_typing_d", "question_picselect"}},
    {17, {"quiz_four_amanojaku", "question_picselect"}},
    {18, {"quiz_v2_chickenrace"}},
    {19, {"quiz_v2_tsumikasane", "question_picselect", "question_wordselect"}},
    {20, {"quiz_v2_hayaoshi", "quiz_v2_rensou", "question_typing_d"}},
    {21, {"quiz_v2_hayaoshi", "quiz_v2_visual", "quiz_fastpanel", "question_typing_d"}},
    {22, {"quiz_v2_hayaoshi", "quiz_fasttech", "quiz_fastpanel", "question_yontaku", "question_typing_d"}},
    {23, {"quiz_v2_tatou_turn", "question_wordselect"}},
    {24, {"quiz_v2_hayaoshi", "quiz_v2_pressure", "question_yontaku", "question_picselect"}},
    {25, {"quiz_tatou_doubt"}},
    {26, {"question_yontaku", "quiz_v2_hayaoshi", "quiz_v2_bombroulette"}},
    {27, {"quiz_divide"}},
    {28, {"quiz_v2_hayaoshi", "quiz_v2_carddash", "quiz_carddash_card"}},
    {29,
     {"quiz_v2_hayaoshi", "quiz_wormeaten", "quiz_v2_kanji", "quiz_v2_tsumikasane", "question_yontaku",
      "question_typing_d"}},
    {32, {"quiz_pair_amanojaku", "quiz_four_amanojaku", "question_picselect"}},
    {33, {"quiz_pair_tsumikasane"}},
    {34, {"training_doubles", "quiz_explosion"}},
    {35, {"quiz_v2_hayaoshi", "question_yontaku", "question_typing_d", "question_picselect", "quiz_pair_visual"}},
    {36, {"quiz_pair_panel", "question_typing_d"}},
    {37, {"quiz_pair_panel", "question_typing_d"}},
    {38, {"quiz_pair_hayaoshi", "quiz_v2_hayaoshi", "question_yontaku", "question_typing_d", "question_picselect"}},
    {39,
     {"quiz_pair_hayaoshi", "quiz_v2_hayaoshi", "quiz_fasttech", "quiz_fastpanel", "question_yontaku",
      "question_typing_d"}},
    {40, {"quiz_pair_hayaoshi", "quiz_v2_hayaoshi", "quiz_v2_rensou", "question_typing_d"}},
    {41, {"question_yontaku", "question_typing_d_small"}},
    {42, {"training_doubles", "question_yontaku"}},
    {43, {"quiz_v2_hayaoshi", "quiz_v2_carddash", "quiz_carddash_card", "quiz_doubles_shiwake"}},
    {-1, {"quiz_hayaoshi", "quiz_wormeaten", "question_yontaku", "question_typing_d", "question_picselect"}},
};

const BankRow& RowOf(int32_t kind)
{
    for (const BankRow& r : kBanks) {
        if (r.kind == kind || r.kind == -1) {
            return r;
        }
    }
    // The -1 row makes the loop return for every kind, so this line only matters if that row is
    // taken out.
    return kBanks[sizeof(kBanks) / sizeof(kBanks[0]) - 1];
}

} // namespace

void QuizMgr_LoadQuizBanks(int32_t kind)
{
    if (g_pQuizMgr == nullptr) {
        return;
    }
    for (const char* name : RowOf(kind).banks) {
        if (name != nullptr) {
            DataBankMgr_ReqLoad(name, 0, 0);
        }
    }
}

void QuizMgr_FreeQuizBanks()
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return;
    }
    // The manager's fields are reset only when a task was there, so a second call leaves them
    // alone. Setting m_iQuizEnded also makes QuizMgr_IsQuestionReady answer 0.
    if (m->m_pQuizTask != nullptr) {
        m->m_pQuizTask->Kill();
        m->m_pQuizTask = nullptr;
        m->m_iQuizEnded = 1;
        m->m_fScoreScale = 1.0f;
        m->m_iQuizKind = -1;
        m->m_iQuestionId = -1;
        m->m_pTodaysQuiz = nullptr;
    }
    // QuizMgr_QuizEnd leaves this object running between questions, so it is ended here, on its
    // own test rather than the task's.
    if (m->m_pSubMgr != nullptr) {
        m->m_pSubMgr->Kill();
        m->m_pSubMgr = nullptr;
    }
    // Each named bank once, whichever kinds were loaded.
    const char* freed[64];
    // The array has room for 64 different names, quiz_v2_doubt included; the table has to stay
    // within that.
    int32_t n = 0;
    auto freeOnce = [&](const char* name) {
        for (int32_t i = 0; i < n; i++) {
            // The text is compared, not the pointer, since equal literals in different rows need
            // not share an address.
            if (strcmp(freed[i], name) == 0) {
                return;
            }
        }
        freed[n++] = name;
        DataBankMgr_ReqFree(name, 0);
    };
    for (const BankRow& r : kBanks) {
        for (const char* name : r.banks) {
            if (name != nullptr) {
                freeOnce(name);
            }
        }
    }
    // No row names this bank, so the walk over the table does not reach it.
    freeOnce("quiz_v2_doubt");
}

const char* QuizMgr_GetQuizKindName(int32_t kind)
{
    // Column 0 holds the name and column 1 the title; an unknown kind gives an empty string, not
    // null.
    return kind >= 0 && kind < kQuizKindNameCount ? kQuizKindNames[kind][0] : "";
}

const char* QuizMgr_GetQuizKindTitle(int32_t kind)
{
    return kind >= 0 && kind < kQuizKindNameCount ? kQuizKindNames[kind][1] : "";
}
