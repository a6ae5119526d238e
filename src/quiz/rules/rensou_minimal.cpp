// rensou_minimal.cpp -- the least of the four-player association board: the hints, the opening
// order and the cover; the board's sprites come with the board itself
#include "quiz/rules/rensou.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "game/game.h"
#include "game/param/gameparam.h"
#include "graphics/core/jbrandom.h"
#include "quiz/data/question.h"
#include "quiz/modes/quizfx.h"

namespace {
constexpr int32_t kHintGroup = 0x30000;
constexpr int32_t kPanelTurnColumn = 457;

template <size_t N>
void Copy(char (&out)[N], const char* text)
{
    strncpy(out, text != nullptr ? text : "", N - 1);
    out[N - 1] = 0;
}
} // namespace

// Minimal: no sprites yet.
CRensouSystem::CRensouSystem(PnTask* parent) : PnTask(parent) {}

// Minimal: the hints as the board draws them (its sprites are not built yet).
void CRensouSystem::SetQuestion(CQuizQuestion* question, int32_t seed, int32_t)
{
    if (question == nullptr) {
        return;
    }
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    Copy(m_szQuestion, question->GetText());
    const int32_t n = question->CountChoices(kHintGroup);
    const int32_t league = Game_GetGameLeague();
    for (int32_t c = 0; c < PANELS; c++) {
        const int32_t range = c / 3; // ranges 1-3: columns 0-1, 2-3, 4-5
        const int32_t hi = n > 0 ? n - 1 : 0;
        const int32_t first = WzMisc::Clamp(GameParam_GetRensouHintChoice(league, 2 * range), 0, hi);
        const int32_t last = WzMisc::Clamp(GameParam_GetRensouHintChoice(league, 2 * range + 1), 0, hi);
        int32_t index = 0;
        int32_t free = 0;
        for (int32_t i = first; i <= last && i < 64; i++) {
            free += m_iUsed[i] ? 0 : 1;
        }
        if (free > 0) {
            int32_t r = int32_t(jbRandomInt(uint32_t(free)));
            for (int32_t i = first; i <= last && i < 64; i++) {
                if (!m_iUsed[i] && r-- == 0) {
                    index = i;
                    break;
                }
            }
        }
        if (index < 64) {
            m_iUsed[index] = 1;
        }
        const CQuizChoice* hint = n > 0 ? question->GetChoiceInGroup(kHintGroup, index) : nullptr;
        Copy(m_szHint[c], hint != nullptr ? hint->GetText() : "");
        DebugLog("[CRensouSystem]%d:%s", c, m_szHint[c]);
        m_iClosed[c] = 1;
        int32_t order = 0;
        WzMisc::RandomIndexTable(&order, 1); // one piece a panel: the shuffle still draws
    }
}

// Minimal: see SetQuestion.
int32_t CRensouSystem::OpenNext()
{
    for (int32_t k = 0; k < PANELS; k++) {
        const int32_t panel = m_iOpenPanel;
        m_iOpenPanel = (m_iOpenPanel + 1) % PANELS;
        if (m_iClosed[panel]) {
            QuizFx_PlaySe("se/panel_turn.adx", kPanelTurnColumn);
            m_iClosed[panel] = 0;
            return 0;
        }
    }
    return 0;
}

int32_t CRensouSystem::GetOpenedCount() const
{
    int32_t n = 0;
    for (int32_t c = 0; c < PANELS; c++) {
        n += m_iClosed[c] ? 0 : 1;
    }
    return n;
}
