// quizjudge.cpp -- the quiz-mode base's judge effects (one row per code), marks and character
// reactions
#include <cstdint>

#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizbase.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kSeqTraining = 20;
constexpr int32_t kSeqDoublesTraining = 37;

enum class Group : uint8_t { Judge, Move, Third };

// How a code shows its sprite.
enum class Look : uint8_t {
    Show,       // visible, clip (or the current one), frame 0, hidden at the clip's end
    Hold,       // visible, clip 0 with clip 2 queued, frame 0
    Close,      // clip 1 from frame 0, nothing queued, hidden at its end
    Toggle,     // a != 0: close; a == 0: hold without hide-at-end
    Bonus,      // the value cell fixed at clip 3 frame a, then hold
    BonusCell,  // the level cell of clip 4 drawn in first, then as Bonus
    SeatNumber, // sprite + a; the value cell at clip 3 frame b, hold without hide-at-end, placed
    SeatMark,   // sprite + a; hold without hide-at-end, placed, scaled 0.8
};

// The quiz sound of a code: none, quiz sound n for seat a, or QuizSe_Play(n).
enum class QuizSound : uint8_t { None, ForSeat, Own };

struct Sound {
    const char* path;
    int32_t column;
};

struct JudgeRow {
    Group group;
    int32_t sprite;
    Look look;
    int32_t clip; // Show: -1 keeps the clip
    QuizSound quizSound;
    int32_t quizKind;      // the quiz sound's kind
    Sound trainingSkipped; // not played in sequences 20 and 37
    Sound se[2];
    Sound voice;
    bool voiceUnlessTutorial;
    bool stopsTime;
};

constexpr Sound kNone = {nullptr, 0};
constexpr Sound kJoy = {"se/09_Yorokobi.adx", 10};
constexpr Sound kSorry = {"se/11_Zannen.adx", 12};

// clang-format off
// Codes 0-23; other codes do nothing.
const JudgeRow kJudge[24] = {
    /* 0 */ {Group::Judge, 0, Look::Show, 0, QuizSound::ForSeat, QUIZSE_CORRECT, kJoy, {kNone, kNone}, kNone, false, false},
    /* 1 */ {Group::Judge, 1, Look::Show, 0, QuizSound::ForSeat, QUIZSE_WRONG, kSorry, {kNone, kNone}, kNone, false, false},
    /* 2 */ {Group::Judge, 0, Look::Show, 1, QuizSound::Own, QUIZSE_CORRECT_KANJI, kJoy, {kNone, kNone}, kNone, false, false},
    /* 3 */ {Group::Judge, 1, Look::Show, 1, QuizSound::Own, QUIZSE_WRONG, kSorry, {kNone, kNone}, kNone, false, false},
    /* 4 */ {Group::Judge, 2, Look::Show, -1, QuizSound::None, 0, kNone, {{"se/timeout.adx", 510}, kSorry}, kNone, false, true},
    /* 5 */ {Group::Judge, 5, Look::Show, -1, QuizSound::None, 0, kNone, {kJoy, kNone}, {"system_mirk/mirk_000000039.adx", 1311}, false, false},
    /* 6 */ {Group::Judge, 6, Look::Show, -1, QuizSound::None, 0, kNone, {kSorry, kNone}, {"system_mirk/mirk_000000040.adx", 1312}, false, false},
    /* 7 */ {Group::Judge, 3, Look::Toggle, 0, QuizSound::None, 0, kNone, {kNone, kNone}, {"system_mirk/200000082.adx", 82}, false, false},
    /* 8 */ {Group::Judge, 4, Look::Toggle, 0, QuizSound::None, 0, kNone, {kNone, kNone}, {"system_mirk/200000083.adx", 83}, false, false},
    /* 9 */ {Group::Judge, 9, Look::Show, -1, QuizSound::None, 0, kNone, {{"se/Draw.adx", 234}, kNone}, {"system_mirk/mirk_000000062.adx", 1323}, false, false},
    /* 10 */ {Group::Move, 0, Look::Hold, 0, QuizSound::None, 0, kNone, {{"se/Move_To.adx", 314}, kNone}, {"system_mirk/mirk_000000058.adx", 1320}, true, false},
    /* 11 */ {Group::Move, 0, Look::Close, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 12 */ {Group::Move, 1, Look::Hold, 0, QuizSound::None, 0, kNone, {{"se/Move_From.adx", 313}, kNone}, {"system_mirk/mirk_000000059.adx", 1321}, true, false},
    /* 13 */ {Group::Move, 1, Look::Close, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 14 */ {Group::Move, 2, Look::Hold, 0, QuizSound::None, 0, kNone, {{"se/Move_To.adx", 314}, kNone}, {"system_mirk/mirk_000000058.adx", 1320}, true, false},
    /* 15 */ {Group::Move, 2, Look::Close, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 16 */ {Group::Move, 3, Look::Hold, 0, QuizSound::None, 0, kNone, {{"se/Move_From.adx", 313}, kNone}, {"system_mirk/mirk_000000059.adx", 1321}, true, false},
    /* 17 */ {Group::Move, 3, Look::Close, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 18 */ {Group::Third, 0, Look::Hold, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 19 */ {Group::Third, 0, Look::Close, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 20 */ {Group::Judge, 11, Look::Bonus, 0, QuizSound::None, 0, kNone, {{"se/349_bonus.adx", 34}, kNone}, kNone, false, false},
    /* 21 */ {Group::Judge, 12, Look::BonusCell, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 22 */ {Group::Judge, 13, Look::SeatNumber, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
    /* 23 */ {Group::Judge, 17, Look::SeatMark, 0, QuizSound::None, 0, kNone, {kNone, kNone}, kNone, false, false},
};
// clang-format on

// Seat positions 0-3 of the marks over the seats, and their default height.
const float kSeatX[4] = {128, 382, 636, 890};
constexpr float kSeatY = 420.0f;
constexpr float kSeatMarkScale = 0.8f;
constexpr int32_t kSwitchMusic = 104;

// Character reactions with variants: + 10 x a draw of the synchronised generator.
struct ReactionVariants {
    int32_t code, count;
};
const ReactionVariants kReactionVariants[] = {
    {1100, 2}, {1200, 2}, {1300, 2}, {1400, 2}, {5100, 2}, {6100, 2}, {6300, 2},
    {6400, 2}, {6600, 2}, {3100, 3}, {3200, 3}, {3400, 3}, {3500, 3}, {3610, 3},
};

// Mark types of ShowMark and their sprites (types 22 and 23 add n).
struct MarkRow {
    int32_t type, sprite;
    bool addN;
};
const MarkRow kMarks[] = {{20, 11, false}, {21, 12, false}, {22, 13, true}, {23, 17, true}};

bool InTraining() { return Game_GetSequence() == kSeqTraining || Game_GetSequence() == kSeqDoublesTraining; }

// Quiz sound n for seat a, chosen by the current quiz kind.
void PlaySeatSound(int32_t kind, int32_t seat)
{
    const int32_t quizKind = QuizMgr_GetQuizKind();
    const int32_t own = seat == 0 ? 1 : 0;
    if (quizKind >= 0 && quizKind <= 15) {
        QuizSe_PlayVs(kind, own);
    } else if (quizKind >= 16 && quizKind <= 31) {
        QuizSe_PlaySeat(kind, own);
    } else {
        QuizSe_PlayFor(kind, seat);
    }
}

void PlaySound(const Sound& s)
{
    if (s.path != nullptr) {
        QuizFx_PlaySe(s.path, s.column);
    }
}

// The value cell fixed in, then clip 0 with clip 2 queued from frame 0.
void FixCellAndHold(CSprite* s, int32_t frame)
{
    s->SetVisible(1);
    WzMisc::DrawSpriteCell(s, 3, frame);
    QuizFx_ShowHold(s, 0);
}

} // namespace

void CQuizBase::PlayJudgeEffect(int32_t code, int32_t a, int32_t b, int32_t c)
{
    if (code < 0 || code >= 24) {
        return;
    }
    const JudgeRow& row = kJudge[code];
    const bool seatCode = row.look == Look::SeatNumber || row.look == Look::SeatMark;
    if (seatCode && (a < 0 || a > 3)) {
        return;
    }
    CSpriteGroup& group = row.group == Group::Judge  ? m_JudgeGroup
                          : row.group == Group::Move ? m_MoveGroup
                                                     : m_ThirdGroup;
    CSprite* s = group.GetSprite(row.sprite + (seatCode ? a : 0));
    bool voice = row.voice.path != nullptr && !(row.voiceUnlessTutorial && Tutorial_IsRunning());
    if (s != nullptr) {
        switch (row.look) {
        case Look::Show: QuizFx_Show(s, row.clip); break;
        case Look::Hold: QuizFx_ShowHold(s, 0); break;
        case Look::Close: QuizFx_Close(s); break;
        case Look::Toggle:
            if (a != 0) {
                QuizFx_Close(s);
                voice = false;
            } else {
                QuizFx_ShowHold(s, 0);
                s->SetAutoHide(0);
            }
            break;
        case Look::Bonus:
            FixCellAndHold(s, a);
            s->Evaluate(0);
            break;
        case Look::BonusCell:
            s->SetVisible(1);
            WzMisc::DrawSpriteCell(s, 4, QuizMgr_GetParam(12, 0));
            FixCellAndHold(s, a);
            s->Evaluate(0);
            break;
        case Look::SeatNumber:
            FixCellAndHold(s, b);
            s->SetAutoHide(0);
            QuizFx_Place(s, kSeatX[a], c >= 1 ? float(c) : kSeatY);
            s->Evaluate(0);
            break;
        case Look::SeatMark:
            QuizFx_ShowHold(s, 0);
            s->SetAutoHide(0);
            QuizFx_Place(s, kSeatX[a], b >= 1 ? float(b) : kSeatY, kSeatMarkScale);
            s->Evaluate(0);
            break;
        }
    }
    if (code == QJUDGE_CORRECT && ScreenFade_IsSwitching()) {
        SoundMgr_PlayBgm(kSwitchMusic);
    } else if (row.quizSound == QuizSound::ForSeat) {
        PlaySeatSound(row.quizKind, a);
    } else if (row.quizSound == QuizSound::Own) {
        QuizSe_Play(row.quizKind);
    }
    if (!InTraining()) {
        PlaySound(row.trainingSkipped);
    }
    PlaySound(row.se[0]);
    PlaySound(row.se[1]);
    if (voice) {
        QuizFx_PlayVoice(row.voice.path, row.voice.column);
    }
    if (row.stopsTime) {
        StopTimeLimit();
        m_fTimeLeft = 0.0f;
        SendTimerDisplay();
    }
}

void CQuizBase::ShowMark(int32_t type, int32_t n)
{
    for (const MarkRow& m : kMarks) {
        if (m.type == type) {
            CSprite* s = JudgeSprite(m.sprite + (m.addN ? n : 0));
            if (s != nullptr) {
                QuizFx_Close(s);
            }
            return;
        }
    }
}

void CQuizBase::HideEffects()
{
    for (int32_t i = 0; i <= 20; i++) {
        if (CSprite* s = JudgeSprite(i)) {
            s->SetVisible(0);
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        if (CSprite* s = m_MoveGroup.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
    if (CSprite* s = m_ThirdGroup.GetSprite(0)) {
        s->SetVisible(0);
    }
}

void CQuizBase::RequestReaction(int32_t slot, int32_t action, int32_t code)
{
    int32_t shown = code;
    for (const ReactionVariants& v : kReactionVariants) {
        if (v.code == code) {
            shown += 10 * int32_t(jbRandomInt(uint32_t(v.count)));
            break;
        }
    }
    const int32_t record[5] = {shown, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, record);
}
