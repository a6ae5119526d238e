// quizkind.cpp -- quiz kinds: their mode classes and title keys, the mode parameters, the sub object
// classes
#include <cstring>

#include "quizdata/quizmgr.h"

namespace {

// One quiz kind: its title key (empty when it has none), its mode class (0 for an unused number)
// and a flag that is 1 for kind 37 alone.
struct KindRow {
    const char* title;
    int32_t mode;
    int32_t kanji;
};

// The row number is the kind, so rows can't be moved or dropped: the empty ones hold the places of
// kinds 11-15 and 30-31. Kinds 41-43 have a mode but no title. A new row also needs the 44 in the
// three lookups below raised.
const KindRow kKinds[44] = {
    {"QuizName_q00_2pHayaoshi", QUIZMODE_HAYAOSHI, 0},
    {"QuizName_q01_2pFinish", QUIZMODE_FINISH, 0},
    {"QuizName_q02_2pBakuha", QUIZMODE_BAKUHA, 0},
    {"QuizName_q03_2pVisual", QUIZMODE_HAYAOSHI, 0},
    {"QuizName_q04_2pDash", QUIZMODE_FASTGET, 0},
    {"QuizName_q05_2pMushikui", QUIZMODE_WORMEATEN, 0},
    {"QuizName_q06_2pTumikasane", QUIZMODE_TATOUMATCH, 0},
    {"QuizName_q07_2pRensou", QUIZMODE_HAYAOSHI, 0},
    {"QuizName_q08_2pInflation", QUIZMODE_INFLATION2, 0},
    {"QuizName_q09_2pChikin", QUIZMODE_CHIKIN, 0},
    {"QuizName_q10_2pTechnical", QUIZMODE_HAYAOSHI, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"QuizName_q16_4pHayaoshi", QUIZMODE_4P_HAYAOSHI, 0},
    {"QuizName_q17_4pAamanojaku", QUIZMODE_4P_AMANOJAKU, 0},
    {"QuizName_q18_4pChikin", QUIZMODE_4P_CHIKIN, 0},
    {"QuizName_q19_4pTumikasane", QUIZMODE_4P_TSUMIKASANE, 0},
    {"QuizName_q20_4pRensou", QUIZMODE_4P_HAYAOSHI, 0},
    {"QuizName_q21_4pVisual", QUIZMODE_4P_HAYAOSHI, 0},
    {"QuizName_q22_4pTechnical", QUIZMODE_4P_HAYAOSHI, 0},
    {"QuizName_q23_4pSurvival", QUIZMODE_4P_TATOUTURN, 0},
    {"QuizName_q24_4pPressure", QUIZMODE_4P_PRESSURE, 0},
    {"QuizName_q25_4pDoubt", QUIZMODE_4P_TATOUDOUBT, 0},
    {"QuizName_q26_4pBomb_Pressing", QUIZMODE_4P_BOMBPRESSING, 0},
    {"QuizName_q27_Yamawake", QUIZMODE_4P_DIVIDEALIKE, 0},
    {"QuizName_q28_4PCardDash", QUIZMODE_4P_CARDDASH, 0},
    {"QuizName_q29_kanji", QUIZMODE_4P_KANJI, 0},
    {"", 0, 0},
    {"", 0, 0},
    {"QuizName_q32_2vs2Aamanojaku", QUIZMODE_PAIR_AMANOJAKU, 0},
    {"QuizName_q33_2vs2Tumikasane", QUIZMODE_PAIR_TSUMIKASANE, 0},
    {"QuizName_q34_2vs2Bakuha", QUIZMODE_PAIR_BAKUHA, 0},
    {"QuizName_q35_2vs2Hirameki_ward", QUIZMODE_PAIR_VISUAL, 0},
    {"QuizName_q36_2vs2Mushikui", QUIZMODE_PAIR_WORMEATEN, 0},
    {"QuizName_q37_2vs2Mushikui_kanzi", QUIZMODE_PAIR_WORMEATEN, 1},
    {"QuizName_q38_2vs2Pair_Hayaoshi", QUIZMODE_PAIR_HAYAOSHI, 0},
    {"QuizName_q39_2vs2Pair_Technical", QUIZMODE_PAIR_HAYAOSHI, 0},
    {"QuizName_q40_2vs2Pair_Rensou", QUIZMODE_PAIR_HAYAOSHI, 0},
    {"", QUIZMODE_TRAINING, 0},
    {"", QUIZMODE_PAIR_TRAINING, 0},
    {"", QUIZMODE_PAIR_CARDDASH, 0},
};

// Words 4-14 of the four-player modes' parameter record; kUnset leaves a word alone.
constexpr int32_t kUnset = 0x7FFFFFFF;
// The words to set for one kind: w[i] goes to word 4 + i of the record, so w[0] is word 4 and
// w[10] is word 14.
struct ParamRow {
    int32_t kind;
    int32_t w[11];
};
// Kind 16, for example, sets words 4-7 to 3, 1, 2, 3 and words 10-12 to 50, 30, 20, and leaves
// words 8, 9, 13 and 14 as the caller had them. A kind without a row changes nothing.
const ParamRow kParams[] = {
    {16, {3, 1, 2, 3, kUnset, kUnset, 50, 30, 20, kUnset, kUnset}},
    {17, {3, 9, 6, 5, kUnset, kUnset, 10, 10, 0, kUnset, kUnset}},
    {19, {3, 1, 0, 0, kUnset, kUnset, 10, 10, 0, kUnset, kUnset}},
    {23, {3, 1, 0, 0, kUnset, kUnset, 10, 10, 0, kUnset, kUnset}},
    {25, {5, 0, 0, 5, 0, 5, 3, 10, -10, 5, -5}},
    {27, {5, 0, 0, 5, 0, 5, 15, 5, -5, 5, -5}},
};

} // namespace

// The range test also covers -1, the kind stored while no quiz runs, so callers may pass the
// current kind unchecked and get 0.
int32_t QuizMgr_GetModeClass(int32_t kind) { return kind >= 0 && kind < 44 ? kKinds[kind].mode : 0; }

const char* QuizMgr_GetQuizTitleKey(int32_t kind) { return kind >= 0 && kind < 44 ? kKinds[kind].title : ""; }

int32_t QuizMgr_GetModeKanjiFlag(int32_t kind) { return kind >= 0 && kind < 44 ? kKinds[kind].kanji : 0; }

// Searches a list of pairs, in which each kind stands once, so their order is free. Kind 20 gives
// QUIZSUB_KACHIKOSHI; a kind outside the list, such as 0, gives QUIZSUB_PLAIN.
int32_t QuizMgr_GetSubClass(int32_t kind)
{
    static const int32_t kClasses[][2] = {
        {2, QUIZSUB_BAKUHA},          {8, QUIZSUB_INFLATION},         {10, QUIZSUB_TECHNICAL},
        {16, QUIZSUB_KACHIKOSHI},     {20, QUIZSUB_KACHIKOSHI},       {21, QUIZSUB_KACHIKOSHI},
        {22, QUIZSUB_KACHIKOSHI},     {28, QUIZSUB_KACHIKOSHI},       {35, QUIZSUB_KACHIKOSHI},
        {38, QUIZSUB_KACHIKOSHI},     {39, QUIZSUB_KACHIKOSHI},       {40, QUIZSUB_KACHIKOSHI},
        {24, QUIZSUB_PRESSURE},       {26, QUIZSUB_BOMBROULETTE},     {27, QUIZSUB_YAMAWAKE},
        {32, QUIZSUB_PAIR_AMANOJAKU}, {33, QUIZSUB_PAIR_TSUMIKASANE}, {34, QUIZSUB_PAIR_BAKUHA},
    };
    for (const auto& c : kClasses) {
        if (c[0] == kind) {
            return c[1];
        }
    }
    return QUIZSUB_PLAIN;
}

// Ends the sub manager alone and leaves the quiz task running. The pointer is cleared with the
// kill, so a later EndQuiz does not kill it again and QuizMgr_SubCommand answers -1. Returns 1
// even when there was nothing to end, 0 only without a manager.
int32_t QuizMgr_DeleteSubObject()
{
    CQuizMgr* m = g_pQuizMgr;
    if (m == nullptr) {
        return 0;
    }
    if (m->m_pSubMgr != nullptr) {
        m->m_pSubMgr->Kill();
        m->m_pSubMgr = nullptr;
    }
    return 1;
}

// The -1 without a manager equals what EndQuizTask stores when a quiz ends, so callers need one
// test for both. The CPU parameters call this too, through the link set in the manager's
// constructor.
int32_t QuizMgr_GetQuizKind() { return g_pQuizMgr != nullptr ? g_pQuizMgr->m_iQuizKind : -1; }

// Merges the kind's row into a record the caller has filled with its defaults. The record must
// have at least 15 words; words 0-3 are not touched.
void QuizMgr_GetModeParams(int32_t kind, int32_t* record)
{
    if (g_pQuizMgr == nullptr || record == nullptr) {
        return;
    }
    for (const ParamRow& r : kParams) {
        if (r.kind != kind) {
            continue;
        }
        for (int32_t i = 0; i < 11; i++) {
            // An unset word is skipped rather than written as 0, since 0 is a real value in
            // several rows (word 6 of kind 19).
            if (r.w[i] != kUnset) {
                record[4 + i] = r.w[i];
            }
        }
    }
}

// Gives 1 for rival player types 0 and 3, the same two for which CQuizMgr::IsSlotUsable ignores
// the rival's slot mask.
int32_t QuizMgr_CheckGameKind()
{
    const int32_t t = QuizMgr_Links().rivalPlayerType();
    return t == 0 || t == 3 ? 1 : 0;
}
