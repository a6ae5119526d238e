// pairvisual.cpp -- the doubles hidden-word visual quiz: the halves and their panels, the reveal
// of the own half, states 254-269 (presses, orders, the pair's input, judging, scores and the next
// answer round), and the quiz messages and keeper orders of the other cabinets
//
// [tables] [set-up] [states] [presses and orders] [input and judging] [scores] [messages]
#include "quiz/modes4p/doubles/pairvisual.h"

#include <cstring>
#include <utility>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizeffect.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/doubles/internal/pairvisual_local.h"
#include "quiz/modes4p/pressorder.h"
#include "quiz/panels/typingd.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/inifile.h"
#include "resource/soundmgr.h"

namespace {

// ---- [tables]

constexpr int32_t kKind = 35;
constexpr int32_t kRowBuzz = 55;
constexpr int32_t kRowMarks = 59;
constexpr float kSetupFrames = 10.0f;
constexpr float kQuestionFrames = 90.0f;
constexpr float kConfidentFrames = 8.0f;
// An unheld press with this many frames or fewer left counts as a late one in ConfirmPress and
// gets reaction 0.
constexpr float kLatePressLeft = 180.0f;
constexpr float kOrderShownFrames = 60.0f;
constexpr float kOwnRightFrames = 90.0f;
constexpr float kRivalRightFrames = 60.0f;
constexpr float kHurryLeft = 120.0f;
constexpr float kSendEvery = 60.0f;
constexpr float kJudgeMarks = 10.0f, kJudgeEnd = 60.0f;
constexpr float kJudgedFrames = 120.0f;
constexpr float kSyncLimit = 600.0f;
constexpr float kScoreFrames = 40.0f, kScoreFramesSurvival = 80.0f, kScoreEnd = 60.0f;
constexpr float kFinishFrames = 10.0f;
// Press times are in hundredths of a second, so this is 1800 seconds; UpdateBuzz does not accept a
// touch after that as a press.
constexpr int32_t kMaxPressCenti = 180000;
// Stands in m_iPressTime while the keeper has been asked but has not given a time; the cabinet's
// own measurement stays in m_iBuzzTime.
constexpr int32_t kKeeperUnknown = 65535;
// Every phase of the task and its children skipped.
constexpr uint32_t kHiddenTask = 0x0EF08000u;

// Points of a half: correct, a wrong presser, a wrong partner; the presser's bonus.
constexpr int32_t kPointsCorrect = 10, kPointsPresserWrong = -10, kPointsPartnerWrong = -5, kPointsBonus = 5;

// Items of the mode's row 55 group.
constexpr int32_t kItemTimeBase = 0, kItemRights = 10, kItemOwnRight = 13, kItemRivalRight = 14;

// Choice groups of the question record.
constexpr int32_t kGroupFirst = 0x60000, kGroupSecond = 0x70000, kGroupNote = 0x30000;
// Readings and extra answers share 0x10000 and differ only in the lowest bit. The question record
// follows the same pattern: in the tutorial rows 0x60001 is a half's main entry and 0x60000 its
// extra one.
constexpr uint32_t kFlagNote = 0x80001, kFlagReading = 0x10001, kFlagExtra = 0x10000;
// Caps each list of a half. Two full lists give 253 readings, 255 extras and the note, so 509
// choices in the panel question.
constexpr int32_t kMaxFields = 255;

// Message codes.
enum Code : int32_t {
    // These numbers travel between cabinets and ApplyCode switches on them, so a changed value has
    // to change on all cabinets together.
    CODE_RIGHT = 1,
    CODE_LATE = 3,
    CODE_NO_PRESS = 4,
    CODE_CORRECT = 5,
    CODE_INPUT = 6,
    CODE_WRONG = 7,
    CODE_TIMEOVER = 8,
    CODE_FINISHED = 9,
    CODE_SYNC = 10,
    CODE_ROUND_OVER = 11,
};

using namespace pairvisual;

float Delta() { return FrameTimer_GetFrameDelta(); }

// The half's fields split at "|".
struct Half {
    // Field 0 is the label of the half, field 1 the word itself, and the fields from 2 on are the
    // readings accepted as typed answers, as in "前半の二文字|焼肉|やきにく".
    CIniList fields;
    CIniList extra;
    const char* Field(int32_t i) { return fields.GetText(i, ""); }
};

void SplitHalf(CQuizQuestion* q, int32_t group, Half* h)
{
    // The first entry of the group is the half, the second its extra answers. Either may be
    // absent, and its list then stays as it was constructed.
    const CQuizChoice* c = q->HasGroup(group) ? q->GetChoiceInGroup(group, 0) : nullptr;
    const CQuizChoice* e = q->CountChoices(group) > 1 ? q->GetChoiceInGroup(group, 1) : nullptr;
    // An empty entry has no fields (no empty accepted answer).
    for (auto [choice, list] : {std::pair{c, &h->fields}, std::pair{e, &h->extra}}) {
        if (choice != nullptr && choice->GetText() != nullptr && choice->GetText()[0] != 0) {
            list->Split(choice->GetText(), '|');
        }
    }
}

int32_t Fields(CIniList& l) { return l.GetCount() > kMaxFields ? kMaxFields : l.GetCount(); }

// The panel question of a half: the note, the readings of the half, then the extra answers.
void BuildPanelQuestion(CAnswerPanelTypingD* panel, Half& h, const char* note, uint64_t seed)
{
    if (panel == nullptr) {
        return;
    }
    CQuizQuestion& q = panel->m_Question;
    const int32_t n = Fields(h.fields), x = Fields(h.extra);
    // The count comes from the same n and x as the loops below, so the note, the readings and the
    // extras fill it exactly; put drops anything beyond it.
    q.SetChoiceCount(PairVisual_ChoiceCount(n, x));
    int32_t k = 0;
    auto put = [&](const char* text, uint32_t flags) {
        if (k < q.GetChoiceCount()) {
            CQuizChoice* c = q.GetChoice(k++);
            c->SetText(text);
            c->m_uFlags = flags;
        }
    };
    put(note, kFlagNote);
    // Starts at 2 to leave out the label and the word, which are shown on the board and are not
    // typed. Three fields and no extras give two choices: the note and one reading.
    for (int32_t i = 2; i < n; i++) {
        put(h.Field(i), kFlagReading);
    }
    for (int32_t i = 0; i < x; i++) {
        put(h.extra.GetText(i, ""), kFlagExtra);
    }
    (void)seed;
}

// Characters (two bytes each) of a text.
int32_t Chars(const char* s) { return s != nullptr ? int32_t(strlen(s)) / 2 : 0; }

} // namespace

// The result is at least 1, since the note has a place even when the half is empty. Five fields
// and two extras give 3 + 2 + 1 = 6.
int32_t PairVisual_ChoiceCount(int32_t halfFields, int32_t extraFields)
{
    const int32_t readings = halfFields > 2 ? halfFields - 2 : 0;
    return readings + (extraFields > 0 ? extraFields : 0) + 1;
}

// ---- [set-up]

CQuizPairVisual::CQuizPairVisual(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    CreateMembers();
    // The tutorial fixes the sides whatever pair turn CreateMember found, so the script can rely
    // on the own player being side 0 and typing the second half.
    if (m_iTutorial) {
        if (Own() != nullptr) {
            Own()->m_iSide = 0;
        }
        if (Partner() != nullptr) {
            Partner()->m_iSide = 1;
        }
    }
    {
        CQuizQuestion scratch;
        QuizMgr_LoadQuestion(m_iQuestionId, &scratch, 1);
    }
    QuizMgr_SubCommand(33, 0, 0);
    m_PenaltyCover.Setup(DataBankMgr_GetPxc("quiz_pair_visual/PXC/Wzv3_Quiz_kanjiVisual"),
                         DataBankMgr_GetPxa("quiz_pair_visual/PXA/Wzv3_Quiz_FlashingPenalty_Cover"),
                         DataBankMgr_GetTex("quiz_pair_visual/TEX/Wzv3_Quiz_kanjiVisual"), 1, 1.0f, 5000);
    m_PenaltyCover.SetVisible(0);
    m_PenaltyCover.SetPriority(4000);
    // Both panels are created here unconditionally. SetupQuestion relies on that when it uses
    // m_pOtherPanel without a null check.
    m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 0);
    m_pOtherPanel = new CAnswerPanelTypingD(this, 0, 0, 0);
    m_pOtherPanel->OrTaskFlags(kHiddenTask); // it only turns inputs into text
    RequestState(VISUAL_SETUP, 0);
    m_BuzzLayout.Create(kRowBuzz);
    m_MarkLayout.Create(kRowMarks);
    for (int32_t i = 0; i < 5; i++) {
        if (CSprite* s = m_MarkLayout.GetSprite(i)) {
            s->SetPriority(4000);
        }
    }
    if (m_iTutorial) {
        Tutorial_SetMessage("隠された２つのワードを\n協力して推理する早押しクイズです。");
        QuizFx_PlayVoice("system_mirk/800000146.adx", 1267);
    }
}

CQuizPairVisual::~CQuizPairVisual()
{
    // The quiz can be destroyed in any state, so what it changed in shared displays is put back
    // here as well: the timer position, the sound port, the question window and touch input.
    ResetTimerPos();
    if (m_iSoundPort >= 0) {
        SoundMgr_StopPort(m_iSoundPort);
        m_iSoundPort = -1;
    }
    ReopenWindow();
    Request(81, kActData, -4);
    CharaTouch_ClearSeats();
    CharaTouch_SetEnable(1);
    m_BuzzLayout.Release();
    m_MarkLayout.Release();
}

void CQuizPairVisual::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuizPairVisualMember>(seat, position, isCpu, isSelf, seed);
    if (CQuizPairVisualMember* m = VMember(seat)) {
        // Any nonzero pair turn becomes side 1, because the side is used as an index and a seed
        // offset in SetupQuestion. Side 0 types the second half and side 1 the first.
        m->m_iSide = m->m_iPairTurn != 0 ? 1 : 0;
    }
}

CAnswerPanelTypingD* CQuizPairVisual::OwnPanel() const { return static_cast<CAnswerPanelTypingD*>(m_pPanel); }

// A result of 1 means the typed text is right, as UpdateInput tests it; without a panel the answer
// counts as not correct.
int32_t CQuizPairVisual::OwnJudge() const { return m_pPanel != nullptr ? m_pPanel->Judge() : 0; }

// May be called repeatedly: the priority is set each time, but the opening is requested only while
// m_bWindowOpen is 0. ExitScore clears the flag first to force a new request.
void CQuizPairVisual::ReopenWindow()
{
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
        if (!m_bWindowOpen) {
            w->Request(QUIZWIN_OPEN);
        }
    }
    m_bWindowOpen = 1;
}

void CQuizPairVisual::BuildTutorialQuestion(CQuizQuestion* q)
{
    struct Row {
        const char* text;
        uint32_t flags;
    };
    // Uses the field layout of a real question. The blank entries are skipped by SplitHalf, so the
    // tutorial accepts no extra answers and shows no note text.
    static const Row kRows[5] = {{"前半の二文字|焼肉|やきにく", 0x60001},
                                 {"", 0x60000},
                                 {"後半の二文字|定食|ていしょく", 0x70001},
                                 {"", 0x70000},
                                 {"", 0x30000}};
    q->SetText("四字熟語です。");
    q->SetChoiceCount(5);
    for (int32_t i = 0; i < 5; i++) {
        q->GetChoice(i)->SetText(kRows[i].text);
        q->GetChoice(i)->m_uFlags = kRows[i].flags;
    }
}

void CQuizPairVisual::SetupQuestion()
{
    CQuizQuestion q;
    if (!m_iTutorial) {
        // The panel has to load first, because BuildPanelQuestion below replaces the choices in
        // its m_Question with those of one half. Loading afterwards would bring the full record
        // back.
        if (m_pPanel != nullptr) {
            m_pPanel->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        }
        QuizMgr_LoadQuestion(m_iQuestionId, &q, 1);
    } else {
        BuildTutorialQuestion(&q);
    }
    const CQuizChoice* note = q.HasGroup(kGroupNote) ? q.GetChoiceInGroup(kGroupNote, 0) : nullptr;
    m_NoteText = note != nullptr ? note->GetText() : nullptr;
    Half first, second;
    SplitHalf(&q, kGroupFirst, &first);
    SplitHalf(&q, kGroupSecond, &second);
    m_Text2 = q.GetText2();
    m_Text3 = q.GetText3();
    const int32_t side = OwnSide();
    // The second argument is the index of the half the own player has to type, 1 for side 0, and
    // matches the choice made for OwnPanel below.
    m_Board.SetQuestion(m_iSeed, side == 0 ? 1 : 0, q.GetText(), first.Field(0), second.Field(0), first.Field(1),
                        second.Field(1));
    const char* noteText = m_NoteText.GetText() != nullptr ? m_NoteText.GetText() : "";
    BuildPanelQuestion(OwnPanel(), side == 0 ? second : first, noteText, 0);
    BuildPanelQuestion(m_pOtherPanel, side == 0 ? first : second, noteText, 0);
    const int32_t s = side != 0 ? 1 : 0;
    // This is the reading length of the partner's half, and its sign tells the panel the side.
    // With the tutorial question side 0 passes 4 for やきにく, while side 1 would pass -5 for ていしょく.
    const int32_t n = Chars((side == 0 ? first : second).Field(2));
    if (m_pPanel != nullptr) {
        m_pPanel->Command(TYPCMD_DOUBLES_PLACE, m_iSeed + s, side == 0 ? n : -n);
    }
    // The seeds cross over. On side 0 the own panel gets m_iSeed and the other one m_iSeed + 1; on
    // side 1 it is the reverse. With a common m_iSeed a half therefore has the same placement seed
    // on both cabinets of the pair, which the partner's selection needs to turn into the right
    // text.
    m_pOtherPanel->Command(TYPCMD_DOUBLES_PLACE, m_iSeed - s + 1, 0);
    SetTimerPos(248.0f, 130.0f);
    m_Board.Show();
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    }
    // The board takes over the question display from here, so the normal window is closed until
    // ReopenWindow.
    Request(81, kActData, -3);
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
        w->Request(QUIZWIN_CLOSE);
    }
    m_bWindowOpen = 0;
}

// ---- [states]

void CQuizPairVisual::InitState() { TutorialEnter(GetState()); }

// Takes the state as an argument and does not read GetState, so the entry work of one state can
// run while another is current. InitState passes the current state; VISUAL_TUTORIAL chains the
// question and buzz entries itself.
void CQuizPairVisual::TutorialEnter(int32_t state)
{
    switch (state) {
    case VISUAL_SETUP: SetupQuestion(); break;
    case VISUAL_QUESTION: EnterQuestion(); break;
    case VISUAL_BUZZ: EnterBuzz(); break;
    case VISUAL_PRESSED: EnterPressed(); break;
    // Tells UpdateRoundEnd that the order has been dealt with. Without it the round end would send
    // the quiz back to VISUAL_ORDER again and again; EnterBuzz clears it for the next round.
    case VISUAL_ORDER: m_bOrderSettled = 1; break;
    case VISUAL_OWN_RIGHT: EnterOwnRight(); break;
    case VISUAL_RIVAL_RIGHT: EnterRivalRight(); break;
    case VISUAL_INPUT: EnterInput(); break;
    case VISUAL_JUDGE: FinishInput(); break;
    case VISUAL_CORRECT: EnterCorrect(); break;
    case VISUAL_WRONG: EnterWrong(); break;
    case VISUAL_ROUND_END: EnterRoundEnd(); break;
    case VISUAL_SYNC:
        if (!m_iTutorial) {
            // Packs the answer round into the low 16 bits and the quiz number into the high 16, so
            // round 2 of quiz 5 goes out as 0x00050002. ApplyMessage unpacks it the same way.
            QuizComm_SendValues(CODE_SYNC, (GetAnswerRound() & 0xFFFF) | (GameMgr_GetQuizNo() & 0xFFFF) << 16, 0);
        }
        break;
    case VISUAL_SCORE: StartScore(); break;
    case VISUAL_FINISH:
        SendMemberEvent(PVIS_EV_FINISH, 0, 0, 0);
        if (!m_iTutorial) {
            if (CPlayerData* pd = Game_GetMyPlayerData()) {
                // m_bPairCorrect is set only in EnterCorrect, so this records a success when both
                // halves were right in one of the rounds.
                pd->RecordQuizResult(kKind, 0, m_bPairCorrect ? 1 : 0, -1, -1, -1);
            }
        }
        break;
    case VISUAL_TUTORIAL:
        EnterQuestion();
        Tutorial_SetMessage("ワードの片方が、画面上に表示されていきます。");
        QuizFx_PlayVoice("system_mirk/800000147.adx", 1268);
        EnterBuzz();
        break;
    default: break;
    }
}

void CQuizPairVisual::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case VISUAL_SETUP:
        if (t >= kSetupFrames) {
            RequestState(m_iTutorial ? VISUAL_TUTORIAL : VISUAL_QUESTION, 0);
        }
        break;
    case VISUAL_QUESTION:
        if (t > kQuestionFrames) {
            RequestState(VISUAL_BUZZ, 0);
        }
        break;
    case VISUAL_BUZZ: UpdateBuzz(); break;
    case VISUAL_PRESSED: UpdatePressed(); break;
    case VISUAL_ORDER: UpdateOrder(); break;
    case VISUAL_OWN_RIGHT:
        if (t > kOwnRightFrames) {
            RequestState(VISUAL_INPUT, 0);
        }
        break;
    case VISUAL_RIVAL_RIGHT:
        // The rival pair types on its own cabinets, so this one goes straight to the round end,
        // where UpdateRoundEnd follows their input.
        if (t > kRivalRightFrames) {
            RequestState(VISUAL_ROUND_END, 0);
        }
        break;
    case VISUAL_INPUT: UpdateInput(); break;
    case VISUAL_JUDGE: UpdateJudge(); break;
    case VISUAL_CORRECT:
    case VISUAL_WRONG:
        if (t >= kJudgedFrames) {
            RequestState(VISUAL_ROUND_END, 0);
        }
        break;
    case VISUAL_ROUND_END: UpdateRoundEnd(); break;
    case VISUAL_SYNC: UpdateSync(); break;
    case VISUAL_SCORE: UpdateScore(); break;
    case VISUAL_FINISH:
        if (t >= kFinishFrames) {
            Finish();
        }
        break;
    case VISUAL_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuizPairVisual::ExitState() { TutorialExit(GetState()); }

void CQuizPairVisual::TutorialExit(int32_t state)
{
    switch (state) {
    case VISUAL_SETUP:
        if (Game_IsBattleSurvival()) {
            Request(114, 1, GameMgr2_GetQuizPoint());
        }
        ShowRights(-1);
        break;
    case VISUAL_BUZZ:
        // Takes back what arming the button set in EnterBuzz or UpdateBuzz: the answer type, the
        // guide's error setting and the lamp pattern.
        QuizMgr_SetAnswerType(0);
        GuideMgr_SetErrorEnable(1);
        Lamp_Reset();
        StopTimeLimit();
        if (m_iSoundPort >= 0) {
            SoundMgr_StopPort(m_iSoundPort);
            m_iSoundPort = -1;
        }
        break;
    case VISUAL_OWN_RIGHT: ExitRight(1); break;
    case VISUAL_RIVAL_RIGHT: ExitRight(0); break;
    case VISUAL_INPUT: QuizMgr_SetAnswerType(0); break;
    case VISUAL_CORRECT:
    case VISUAL_WRONG: CharaTouch_SetMode(0, 0); break;
    case VISUAL_ROUND_END: CharaTouch_SetEnable(1); break;
    // Done on leaving the sync so that the saved time and the round number are in place when
    // EnterBuzz reads them.
    case VISUAL_SYNC: PrepareNextRound(); break;
    case VISUAL_SCORE: ExitScore(); break;
    default: break;
    }
}

void CQuizPairVisual::Update()
{
    CQuiz4PBase::Update();
    // Runs before UpdateRightsShown so that a doubled first place is removed before the remaining
    // rights are counted. Orders arriving in ReceiveMessages at the end are checked here on the
    // next update.
    RepairOrders();
    UpdateRightsShown();
    UpdateMarks();
    m_BuzzLayout.Evaluate();
    m_BuzzLayout.UpdateScaled(1.0f);
    m_MarkLayout.Evaluate();
    m_MarkLayout.UpdateScaled(1.0f);
    m_PenaltyCover.Evaluate(0);
    m_PenaltyCover.UpdateScaled(1.0f);
    m_Board.Update();
    ReceiveMessages();
}

void CQuizPairVisual::EnterQuestion()
{
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_QUESTION_ON, 0, 0);
    }
    // Starting and stopping at once sets the limit to its full length without letting it run;
    // EnterBuzz starts it for real.
    StartTimeLimit(PVIS_QUESTION_FRAMES, 0, 1, -1);
    StopTimeLimit();
}

void CQuizPairVisual::EnterBuzz()
{
    // The buzz clock counts from zero in each round. The time used up by earlier rounds is kept
    // apart in m_fBuzzOffset, and EnterPressed adds the two.
    m_fRevealClock = m_fBuzzClock = 0.0f;
    m_bRivalInputShown = 1;
    m_bBuzzPhase = 1;
    m_bOwnPairAnswers = 0;
    m_bTimeUp = 0;
    StartTimeLimit(PVIS_QUESTION_FRAMES, 0, 1, -1);
    // From the second round on the limit goes on where the previous first press stopped it. This
    // must follow StartTimeLimit, which sets the full time, and it also keeps the board revealed
    // up to the same point.
    if (GetAnswerRound() > 1) {
        m_fTimeLeft = m_fSavedRemaining;
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_REARM, 0, 0);
        }
    }
    // Stays 1 while the own player is still locked out by a wrong answer. The button is then not
    // armed here but by UpdateBuzz, on the first update that finds the lock gone.
    m_bLockPending = 1;
    CQuizPairVisualMember* own = Own();
    if ((own == nullptr || own->OnEvent(PVIS_EV_LOCKED, 0, 0, 0) == 0) && !m_iTutorial) {
        QuizMgr_SetAnswerType(1);
        GuideMgr_SetErrorEnable(0);
        Lamp_SetPattern(23);
        m_bLockPending = 0;
    }
    // Sent in the first round only, since later rounds continue the same question.
    if (GetAnswerRound() == 1) {
        SendMemberEvent(PVIS_EV_START, 0, 0, 0);
    }
    if (own != nullptr) {
        own->SetPhase(PVIS_PHASE_BUZZ);
    }
    CharaTouch_SetMode(1, 0);
    m_bOrderSettled = 0;
}

void CQuizPairVisual::UpdateReveal()
{
    // In play the revealed share follows the time limit, so stopping the limit also stops the
    // reveal. With a quarter of the time used, a quarter is passed on. The tutorial has no running
    // limit to follow and uses its own clock.
    const float fraction = m_iTutorial ? m_fRevealClock / PVIS_QUESTION_FRAMES
                                       : (PVIS_QUESTION_FRAMES - m_fTimeLeft) / PVIS_QUESTION_FRAMES;
    m_Board.SetRate(0, fraction);
    if (m_bShowResetPending) {
        m_fShowResetTime -= Delta();
        if (m_fShowResetTime <= 0.0f) {
            ResetDisplays(1, 0);
        }
    }
}

void CQuizPairVisual::UpdateBuzz()
{
    UpdateReveal();
    if (m_iTutorial) {
        // Advances at double speed, so the tutorial reveals the word in half the time of a real
        // question.
        m_fRevealClock += 2.0f * Delta();
        return;
    }
    CQuizPairVisualMember* own = Own();
    const bool locked = own != nullptr && own->OnEvent(PVIS_EV_LOCKED, 0, 0, 0) != 0;
    if (m_bLockPending && !locked) {
        QuizMgr_SetAnswerType(1);
        GuideMgr_SetErrorEnable(0);
        Lamp_SetPattern(23);
        m_bLockPending = 0;
    }
    if (m_iSubStep == 0) {
        // The first member seen pressing stops the limit, and with it the reveal, for this player
        // too. Substep 1 keeps this from being repeated; the buzz clock below runs on, so a later
        // own press still gets a proper time.
        for (int32_t i = 0; i < QUIZ4P_SEATS; i++) {
            if (VMember(i) != nullptr && VMember(i)->m_iPhase == PVIS_PHASE_PRESSED) {
                StopTimeLimit();
                m_iSubStep = 1;
                break;
            }
        }
    }
    const int32_t touch = TouchPanel_IsTrigger();
    if (touch && locked) {
        QuizFx_PlaySe("se/Untouch.adx", 358);
    }
    if (!IsTimeUp()) {
        // The own touch is tested before the orders, so a press made in the same update in which
        // the rights run out is still sent in and left to the ordering.
        if (touch && !locked && Centi(m_fBuzzClock) <= kMaxPressCenti) {
            // Orders count from 0, so with one right a single order 0 is enough to make this
            // player late, and with three rights order 2 is.
            RequestState(VISUAL_PRESSED, 0);
        } else if (HighestOrder() >= m_iAnswerRights - 1) {
            QuizComm_SendCode(CODE_LATE);
            if (own != nullptr) {
                SetSeatReaction(own->m_iSeat, 4);
                own->SetPhase(PVIS_PHASE_ROUND_OVER);
                own->SetParam(PVIS_RESULT_LATE);
            }
            QuizFx_PlaySe("se/Osoi.adx", 327);
            RequestState(VISUAL_ORDER, 0);
        }
    } else {
        // Without a press there is nothing to put in order, so this path goes to the round end. If
        // a press from another cabinet arrives afterwards, UpdateRoundEnd picks it up.
        QuizComm_SendCode(CODE_NO_PRESS);
        if (own != nullptr) {
            own->SetPhase(PVIS_PHASE_ROUND_OVER);
            own->SetParam(PVIS_RESULT_NO_PRESS);
            if (Game_IsBattleSurvival()) {
                QuizEffectMgr_Start(own->m_iPos, 5, GameMgr2_GetQuizPoint());
            }
        }
        QuizFx_PlaySe("se/timeout.adx", 510);
        RequestState(VISUAL_ROUND_END, 0);
    }
    m_fBuzzClock += Delta();
}

// ---- [presses and orders]

void CQuizPairVisual::EnterPressed()
{
    QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
    QuizFx_PlaySe("se/Don.adx", 233);
    // Adds the earlier rounds: a press 2 seconds into a round that resumed at 5 seconds gives 200
    // + 500 = 700. The lower bound of 1 keeps a real press valid for ScoreSeat, which sends times
    // from 1 up.
    m_iBuzzTime = WzMisc::Clamp(Centi(m_fBuzzClock) + int32_t(m_fBuzzOffset), 1, PVIS_NO_TIME);
    if (CQuizPairVisualMember* own = Own()) {
        own->m_iPressTime = m_iBuzzTime;
        own->SetPhase(PVIS_PHASE_PRESSED);
        own->OnEvent(PVIS_EV_PRESS_SHOWN, 0, 0, 0);
    }
}

void CQuizPairVisual::ConfirmPress()
{
    // UpdatePressed has already checked that the own member exists, so it is used here without a
    // test.
    CQuizPairVisualMember* own = Own();
    const float t = GetStateTime();
    const bool held = TouchPanel_IsHold() != 0;
    // A held touch is confirmed at once with reaction 2. One already released is confirmed after 8
    // frames with a weaker shake, and near the end of the time also with reaction 0.
    if (held) {
        own->m_iReaction = 2;
        ScreenFade_Shake(20);
        QuizFx_PlaySe("se/49_Switch.adx", 145);
        Lamp_SetPattern(13);
        CConfigMgr::IncQuizCounter(1);
    } else if (t >= kConfidentFrames) {
        if (m_fTimeLeft > kLatePressLeft) {
            ScreenFade_Shake(12);
        } else {
            own->m_iReaction = 0;
            ScreenFade_Shake(8);
        }
        QuizFx_PlaySe("se/Don.adx", 233);
        Lamp_SetPattern(12);
        CConfigMgr::IncQuizCounter(0);
    } else {
        return; // a touch not held waits for clock 8
    }
    ShowBuzzOrder(own->m_iSeat);
    // Marks the press as confirmed, so it is shown and sent once. With m_iAllOff there is no
    // keeper to send to, and UpdatePressed works out the order locally.
    m_iSubStepDone = 1;
    if (!m_iAllOff) {
        QuizFinishSync2_Command(1, m_iBuzzTime, own->m_iReaction, 0);
    }
}

void CQuizPairVisual::UpdatePressed()
{
    CQuizPairVisualMember* own = Own();
    if (own == nullptr) {
        return;
    }
    if (!m_iSubStepDone) {
        ConfirmPress();
    }
    const float t = GetStateTime();
    if (t >= kOrderQueryFrames) {
        if (!m_iAllOff) {
            int32_t time = kKeeperUnknown, order = -1;
            const int32_t known = QuizFinishSync2_Query(2, &time, &order);
            // The keeper's time replaces the local one, so that cabinets compare the same figures.
            // Until it is known the field holds 65535, and an order outside the seat range leaves
            // the state waiting.
            own->m_iPressTime = known ? WzMisc::Clamp(time, 1, PVIS_NO_TIME) : kKeeperUnknown;
            if (known && order >= 0 && order < QUIZ4P_SEATS) {
                own->m_iBuzzOrder = order;
                RequestState(VISUAL_ORDER, 0);
                return;
            }
        } else {
            // Writes the local time back before ComputeOrder, which reads m_iPressTime and gives
            // no order to a member whose time is negative.
            own->m_iPressTime = m_iBuzzTime;
            own->m_iBuzzOrder = ComputeOrder(own->m_iSeat);
            RequestState(VISUAL_ORDER, 0);
            return;
        }
    }
    // The keeper has not answered: the press once more (its confirmation sends it again).
    if (PressOrder_ResendDue(t, &m_iPressResend)) {
        NextStep();
    }
}

int32_t CQuizPairVisual::ComputeOrder(int32_t member)
{
    // Returns -1 for an empty seat or one without a press. Otherwise PressOrder_Local ranks the
    // member from the press times and the orders already given to the seats.
    const CQuizPairVisualMember* me = VMember(member);
    if (me == nullptr || me->m_iPressTime < 0) {
        return -1;
    }
    PressOrderSeat seats[QUIZ4P_SEATS];
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuizPairVisualMember* o = VMember(s)) {
            seats[s] = {o->m_iPressTime, o->m_iCpu, o->m_iBuzzOrder};
        }
    }
    int32_t moves = 0;
    const int32_t settled = PressOrder_Local(seats, QUIZ4P_SEATS, member, !m_iTutorial, &moves);
    // Moves reported while the keeper is in charge mean the local orders disagreed, so the network
    // is reported down; without a keeper they are normal.
    if (moves > 0 && !m_iAllOff) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    }
    return settled;
}

int32_t CQuizPairVisual::HighestOrder() const
{
    // Stays -1 when nobody has an order, which makes callers see all rights as free.
    int32_t best = -1;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuizPairVisualMember* m = VMember(s)) {
            best = m->m_iBuzzOrder > best ? m->m_iBuzzOrder : best;
        }
    }
    return best;
}

bool CQuizPairVisual::RightTaken() const
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        // Only orders below the number of rights count: with one right, a member ranked 1 has
        // pressed but holds nothing.
        if (m != nullptr && m->m_iBuzzOrder >= 0 && m->m_iBuzzOrder < m_iAnswerRights) {
            return true;
        }
    }
    return false;
}

int32_t CQuizPairVisual::PressTimeOfOrder(int32_t order) const
{
    // The test on order inside the loop condition keeps a negative order from matching members who
    // have none, since they hold -1 themselves. Such a call returns PVIS_NO_TIME, as does an order
    // nobody holds.
    for (int32_t s = 0; s < QUIZ4P_SEATS && order >= 0; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        if (m != nullptr && m->m_iBuzzOrder == order) {
            return m->m_iPressTime;
        }
    }
    return PVIS_NO_TIME;
}

// The display position of the controller with order 0, -1 when none.
int32_t CQuizPairVisual::FindFirst() const
{
    // Searches by display position, not by seat, because positions 0 and 1 are the own pair and 2
    // and 3 the rivals. The caller can read the pair directly from the result.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        const CQuizPairVisualMember* m = At(p);
        if (m != nullptr && m->m_iBuzzOrder == 0) {
            return p;
        }
    }
    return -1;
}

void CQuizPairVisual::UpdateOrder()
{
    const float t = GetStateTime();
    if (m_iSubStep == 0) {
        if (FindFirst() >= 0) {
            NextStep();
            return;
        }
        // Nobody became first in time, so the orders are worked out locally and the network is
        // reported down. If even that finds no first, everyone is set to not pressed and the
        // question goes to the scores.
        if (t > kOrderLimit) {
            NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
            // All orders are wiped before any is computed. ComputeOrder reads the orders of the
            // other seats, so clearing and computing in one loop would rank the early seats
            // against stale values.
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                if (VMember(s) != nullptr) {
                    VMember(s)->m_iBuzzOrder = -1;
                }
            }
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                if (CQuizPairVisualMember* m = VMember(s)) {
                    m->m_iBuzzOrder = ComputeOrder(s);
                }
            }
            if (FindFirst() >= 0) {
                NextStep();
                return;
            }
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                if (VMember(s) != nullptr) {
                    VMember(s)->SetParam(PVIS_RESULT_NO_PRESS);
                }
            }
            RequestState(VISUAL_SCORE, 0);
        }
        return;
    }
    if (t <= kOrderShownFrames) {
        return;
    }
    // Step 0 is left only once a first exists. That matters here, because a result of -1 would
    // also be at most 1 and give the right to the own pair.
    const bool ownFirst = FindFirst() <= 1;
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (CQuizPairVisualMember* m = At(p)) {
            // The right belongs to the pair, not just to the presser. If position 3 was first, 2
            // and 3 get PVIS_PHASE_RIGHT and 0 and 1 get PVIS_PHASE_OUT.
            m->SetPhase((p <= 1) == ownFirst ? PVIS_PHASE_RIGHT : PVIS_PHASE_OUT);
        }
    }
    RequestState(ownFirst ? VISUAL_OWN_RIGHT : VISUAL_RIVAL_RIGHT, 0);
}

void CQuizPairVisual::RepairOrders()
{
    PressOrderSeat seats[QUIZ4P_SEATS];
    // The array is filled by display position, so bit p of the mask below also means position p.
    // With order 0 at positions 1 and 3, only bit 3 is set.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (const CQuizPairVisualMember* m = At(p)) {
            seats[p].rank = m->m_iBuzzOrder;
        }
    }
    // The first by display position keeps the right.
    const uint32_t extra = PressOrder_ExtraFirsts(seats, QUIZ4P_SEATS);
    if (extra != 0 && !m_iAllOff) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
    }
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        CQuizPairVisualMember* m = At(p);
        if (m == nullptr || (extra & (1u << p)) == 0) {
            continue;
        }
        // A member who loses a doubled first place is treated as if it had not pressed, so that
        // HighestOrder and FindFirst no longer see it.
        m->m_iPressTime = -1;
        m->m_iBuzzOrder = -1;
        m->SetPhase(PVIS_PHASE_OUT);
        m->SetParam(PVIS_RESULT_NO_RIGHT);
        m->OnEvent(PVIS_EV_NEXT_ROUND, -1, 0, 0);
    }
}

void CQuizPairVisual::UpdateRightsShown()
{
    if (HighestOrder() < 0) {
        return;
    }
    // Counts the rights left after the last order given: with three rights the first order shows 2
    // and the third shows 0. The display is touched only when the number changes.
    const int32_t v = WzMisc::Clamp(m_iAnswerRights - 1 - HighestOrder(), 0, m_iAnswerRights - 1);
    if (v != m_iShownRights) {
        ShowRights(v);
        m_iShownRights = v;
    }
}

void CQuizPairVisual::EnterOwnRight()
{
    if (!m_iTutorial) {
        // Runs on both cabinets of the pair, so the others see both members move to the answering
        // phase.
        QuizComm_SendCode(CODE_RIGHT);
    }
    struct Cue {
        const char* path;
        int32_t column;
    };
    static const Cue kCues[3] = {
        {"se/Hayai.adx", 271}, {"se/347_acquisition_2nd.adx", 32}, {"se/348_acquisition_3rd.adx", 33}};
    const int32_t order = Own() != nullptr ? Own()->m_iBuzzOrder : -1;
    // The partner of the presser usually has no order, and -1 plays no cue; the table covers
    // orders 0 to 2.
    if (order >= 0 && order < 3) {
        QuizFx_PlaySe(kCues[order].path, kCues[order].column);
    }
    CSprite* base = m_BuzzLayout.GetSprite(kItemTimeBase);
    CSprite* banner = m_BuzzLayout.GetSprite(kItemOwnRight);
    OpenClip(base);
    OpenClip(banner);
    if (base != nullptr && banner != nullptr) {
        banner->AttachTo(base, 2);
        WzMisc::DrawSpriteCell(base, 2, 999);
    }
}

void CQuizPairVisual::EnterRivalRight()
{
    CSprite* base = m_BuzzLayout.GetSprite(kItemTimeBase);
    CSprite* banner = m_BuzzLayout.GetSprite(kItemRivalRight);
    OpenClip(banner);
    OpenClip(base);
    if (base != nullptr && banner != nullptr) {
        banner->AttachTo(base, 2);
    }
    QuizFx_PlaySe("se/Osoi.adx", 327);
}

void CQuizPairVisual::ExitRight(int32_t own)
{
    for (int32_t item : {own ? kItemOwnRight : kItemRivalRight, kItemTimeBase}) {
        CloseClip(m_BuzzLayout.GetSprite(item), 0); // played out, and stays
    }
    if (own) {
        // Only the own pair goes on to type, so only then are the press displays cleared to make
        // room for the panel.
        ResetDisplays(0, 0);
        SendMemberEvent(PVIS_EV_FADE, 0, 0, 0);
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuizPairVisualMember* m = VMember(s)) {
            ChrMgr_SetExpression(m->m_iPos, m->m_iBuzzOrder == 0 ? 1 : 0);
        }
    }
}

// ---- [input and judging]

void CQuizPairVisual::EnterInput()
{
    if (m_pPanel != nullptr) {
        for (int32_t code : {ANSCMD_OPEN, ANSCMD_CHOICES_ON, ANSCMD_INPUT_ON, ANSCMD_HIDE_ANSWER}) {
            m_pPanel->Command(code, 0, 0);
        }
    }
    m_bBuzzPhase = 0;
    m_bHurryShown = 0;
    // The answer time is in hundredths of a second and the limit in frames: 1500 becomes 900
    // frames.
    StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
    if (Own() != nullptr) {
        Own()->SetPhase(PVIS_PHASE_ANSWERING);
        SetSeatReaction(Own()->m_iSeat, 6);
    }
    Request(kSlotCommon, kActData, 9001);
    if (Partner() != nullptr) {
        SetSeatReaction(Partner()->m_iSeat, 6);
    }
    QuizMgr_SetAnswerType(4);
    const float camera[8] = {225.0f, 377.0f, 796.0f, 729.0f, 0, 0, 0, 0};
    ChrMgr_SetTouchExclusion(camera);
    CharaTouch_SetMode(1, 0);
    // Remembers which pair is answering for the rest of the round. UpdateRoundEnd uses it to
    // decide whether to follow the rivals, and StartScore to choose the pair to score.
    m_bOwnPairAnswers = 1;
    // At zero, the first change of the selection is sent on the next update without the usual wait
    // of 60 frames.
    m_fSendCountdown = 0.0f;
}

void CQuizPairVisual::GivePartnerText()
{
    if (Partner() != nullptr && OwnPanel() != nullptr) {
        OwnPanel()->SetPartnerText(Partner()->GetShownAnswer());
    }
}

void CQuizPairVisual::SendInput(int32_t final)
{
    if (m_iTutorial) {
        return;
    }
    m_iLastSent = m_pPanel != nullptr ? m_pPanel->GetSelect() : 0;
    // The low byte carries the check flag and bit 8 marks the final input, so flag 3 with a final
    // input is 0x103. The receiver drops a selection whose flag differs from its own.
    QuizComm_SendValues(CODE_INPUT, m_iLastSent, (m_bCheckFlag & 0xFF) | (final ? 1 : 0) << 8);
}

void CQuizPairVisual::UpdateInput()
{
    GivePartnerText();
    // The flag limits the hurry reaction to once per input. The partner is left out when already
    // finished, so the reaction shown for finishing is not replaced.
    if (!m_bHurryShown && m_fTimeLeft < kHurryLeft) {
        m_bHurryShown = 1;
        SetSeatReaction(Own() != nullptr ? Own()->m_iSeat : -1, 7);
        const CQuizPairVisualMember* p = Partner();
        if (p != nullptr && p->m_iPhase != PVIS_PHASE_FINISHED && p->m_iPhase != PVIS_PHASE_ROUND_OVER) {
            SetSeatReaction(p->m_iSeat, 7);
        }
    }
    if (m_pPanel != nullptr && m_pPanel->m_bDecided) {
        StopTimeLimit();
        if (!m_iTutorial) {
            // The result is sent here, ahead of CODE_FINISHED from FinishInput. The partner's
            // cabinet judges as soon as it sees the finished phase and reads the result at that
            // point, so the reverse order could make a correct half look wrong.
            QuizComm_SendCode(OwnJudge() == 1 ? CODE_CORRECT : CODE_WRONG);
        }
        RequestState(VISUAL_JUDGE, 0);
        return;
    }
    if (IsTimeUp()) {
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_INPUT_OFF, 0, 0);
        }
        if (!m_iTutorial) {
            QuizComm_SendCode(CODE_TIMEOVER);
        }
        StopTimeLimit();
        // Carries the reason into the next states: FinishInput then skips the cut-in, and
        // EnterWrong shows the time-up effect and result.
        m_bTimeUp = 1;
        RequestState(VISUAL_JUDGE, 0);
        return;
    }
    // Sends to the partner are limited to one per 60 frames and happen only when the selection
    // differs from the last one sent. Changes in between are covered by the final send in
    // FinishInput.
    m_fSendCountdown -= Delta();
    if (m_fSendCountdown < 0.0f && m_pPanel != nullptr && m_pPanel->GetSelect() != m_iLastSent) {
        m_fSendCountdown = kSendEvery;
        SendInput(0);
    }
}

void CQuizPairVisual::FinishInput()
{
    CQuizPairVisualMember* own = Own();
    const int32_t variant = own != nullptr ? own->m_iReaction : 1;
    if (!m_bTimeUp) {
        Request(kSlotCutIn, kActData, Quiz_PickReaction(variant, 4300, 4100, 4200, 4300, 4100, 4200) + kAnswering);
    }
    // Sent even if the selection has not changed, because it carries the final mark, and before
    // CODE_FINISHED, so the partner has the full text when judging starts.
    SendInput(1);
    if (own != nullptr) {
        own->SetPhase(PVIS_PHASE_FINISHED);
        if (!m_iTutorial) {
            QuizComm_SendCode(CODE_FINISHED);
        }
        SetSeatReaction(own->m_iSeat, 8);
        char text[ANSWERPANEL_TEXT_MAX] = {};
        // Only text that is not empty is kept as an answer, so m_bHasAnswer stays unset for a
        // player who typed nothing.
        if (m_pPanel != nullptr && m_pPanel->GetSelectedText(text) && text[0] != 0) {
            own->m_Answer = text;
            own->m_bHasAnswer = 1;
        }
    }
}

void CQuizPairVisual::UpdateJudge()
{
    GivePartnerText();
    const CQuizPairVisualMember* p = Partner();
    // The round-over phase counts as done too, since the partner may already have moved past the
    // finished phase when this is read.
    const bool partnerDone =
        p != nullptr && (p->m_iPhase == PVIS_PHASE_FINISHED || p->m_iPhase == PVIS_PHASE_ROUND_OVER);
    const int32_t partnerCorrect = p != nullptr && p->m_iParam == PVIS_RESULT_CORRECT ? 1 : 0;
    switch (m_iSubStep) {
    case 0:
    case 1:
        if (partnerDone) {
            if (m_pPanel != nullptr) {
                m_pPanel->Command(TYPCMD_COVER_OFF, 0, 0);
            }
            // Jumps to 2 from either waiting step, so the clock is reset by hand; the waits of 10
            // and 60 frames below would otherwise include the time spent waiting for the partner.
            m_iSubStep = 2;
            m_fStateTime = 0.0f;
        } else if (m_iSubStep == 0) {
            if (m_pPanel != nullptr) {
                m_pPanel->Command(TYPCMD_COVER_ON, 0, 0);
            }
            m_iSubStep = 1;
        }
        break;
    case 2:
        if (GetStateTime() >= kJudgeMarks) {
            if (m_pPanel != nullptr) {
                m_pPanel->Command(TYPCMD_DOUBLES_MARKS, OwnCorrect() ? 1 : 0, partnerCorrect);
            }
            NextStep();
        }
        break;
    case 3:
        if (GetStateTime() >= kJudgeEnd) {
            // One wrong half is enough to make the pair wrong, even if the own answer was right.
            RequestState(OwnCorrect() && partnerCorrect ? VISUAL_CORRECT : VISUAL_WRONG, 0);
        }
        break;
    default: break;
    }
}

void CQuizPairVisual::EnterCorrect()
{
    // Both halves are shown in full, including the one the own player had to type.
    m_Board.SetRate(0, 1.0f);
    m_Board.SetRate(1, 1.0f);
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
    }
    CQuizPairVisualMember* own = Own();
    const int32_t variant = own != nullptr ? own->m_iReaction : 1;
    Request(kSlotCutIn, kActData, Quiz_PickReaction(variant, 5300, 5100, 5200, 5300, 5100, 5200) + kAnswering);
    if (own != nullptr) {
        SetSeatReaction(own->m_iSeat, 12);
    }
    if (Partner() != nullptr) {
        SetSeatReaction(Partner()->m_iSeat, 12);
    }
    PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
    if (own != nullptr) {
        own->SetParam(PVIS_RESULT_CORRECT);
    }
    Lamp_SetPattern(14);
    // Kept until VISUAL_FINISH, where it decides what is recorded for the question.
    m_bPairCorrect = 1;
}

void CQuizPairVisual::EnterWrong()
{
    CQuizPairVisualMember* own = Own();
    const int32_t variant = own != nullptr ? own->m_iReaction : 1;
    Request(kSlotCutIn, kActData, Quiz_PickReaction(variant, 4300, 4100, 4200, 4300, 4100, 4200) + kAnswering);
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    }
    if (!m_bTimeUp) {
        PlayJudgeEffect(QJUDGE_WRONG, 0, 0, 0);
        // The own result becomes wrong here even when only the partner missed. Later code that
        // needs the own half alone has to ask OwnCorrect and not m_iParam.
        if (own != nullptr) {
            own->SetParam(PVIS_RESULT_WRONG);
        }
        Request(kSlotCutIn, kActData, Quiz_PickReaction(variant, 6300, 6100, 6200, 6300, 6100, 6200) + kAnswering);
    } else {
        PlayJudgeEffect(QJUDGE_TIMEUP, 0, 0, 0);
        if (own != nullptr) {
            own->SetParam(PVIS_RESULT_TIMEOVER);
        }
        Request(kSlotCutIn, kActData, 6700);
    }
    if (own != nullptr) {
        SetSeatReaction(own->m_iSeat, 16);
    }
    if (Partner() != nullptr) {
        SetSeatReaction(Partner()->m_iSeat, 16);
    }
    Lamp_SetPattern(15);
}

void CQuizPairVisual::EnterRoundEnd()
{
    // An all-zero rectangle replaces the touch exclusion set by EnterInput.
    const float none[8] = {};
    ChrMgr_SetTouchExclusion(none);
    SendMemberEvent(PVIS_EV_FADE, 1, 0, 0);
    SendMemberEvent(PVIS_EV_ROUND_END, 0, 0, 0);
    if (Own() != nullptr) {
        Own()->SetPhase(PVIS_PHASE_ROUND_OVER);
    }
    m_bBuzzPhase = 0;
    ResetDisplays(0, 0);
    if (!m_iTutorial) {
        // The other cabinets wait for this in UpdateRoundEnd before they go to the scores, so it
        // is sent on every way into the round end outside the tutorial.
        QuizComm_SendCode(CODE_ROUND_OVER);
    }
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
    }
    if (m_iSoundPort >= 0) {
        SoundMgr_StopPort(m_iSoundPort);
        m_iSoundPort = -1;
    }
}

void CQuizPairVisual::UpdateRoundEnd()
{
    // m_bOrderSettled makes this detour happen once at most in a round; after VISUAL_ORDER the
    // quiz comes back here with the flag set.
    if (HighestOrder() >= m_iAnswerRights - 1 && !m_bOrderSettled) {
        // The right was taken while this cabinet was not pressing.
        if (!m_iTutorial) {
            QuizComm_SendCode(CODE_LATE);
        }
        if (CQuizPairVisualMember* own = Own()) {
            SetSeatReaction(own->m_iSeat, 4);
            own->SetPhase(PVIS_PHASE_ROUND_OVER);
            own->SetParam(PVIS_RESULT_LATE);
        }
        QuizFx_PlaySe("se/Osoi.adx", 327);
        RequestState(VISUAL_ORDER, 0);
        return;
    }
    // Follows the rivals while they type: their line is rebuilt on each update once one of them
    // has an answer, and m_bRivalInputShown starts the answering display only once.
    if (!m_bOwnPairAnswers) {
        const CQuizPairVisualMember* a = At(2);
        const CQuizPairVisualMember* b = At(3);
        if ((a != nullptr && a->m_bHasAnswer) || (b != nullptr && b->m_bHasAnswer)) {
            ComposeResultLine(1, 0);
        }
        const bool answering = (a != nullptr && a->m_iPhase == PVIS_PHASE_ANSWERING) ||
                               (b != nullptr && b->m_iPhase == PVIS_PHASE_ANSWERING);
        if (m_bRivalInputShown && answering) {
            SendMemberEvent(PVIS_EV_FADE, 0, 0, 0);
            Request(kSlotCommon, kActData, 9002);
            SetSeatReaction(a != nullptr ? a->m_iSeat : -1, 6);
            SetSeatReaction(b != nullptr ? b->m_iSeat : -1, 6);
            CharaTouch_SetEnable(0);
            m_bRivalInputShown = 0;
        }
    }
    // The scores begin when everyone still in the quiz is either through with the round or out of
    // it. A member who is typing holds the whole group here.
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        if (m != nullptr && m->m_iPhase != PVIS_PHASE_ROUND_OVER && m->m_iPhase != PVIS_PHASE_OUT) {
            return;
        }
    }
    RequestState(VISUAL_SCORE, 0);
}

void CQuizPairVisual::UpdateSync()
{
    int32_t pending = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        // Waits only for people who are still connected; computer players and dropped members send
        // no sync.
        pending += m != nullptr && !m->m_bSynced && !m->m_iCpu && !m->m_iDropped ? 1 : 0;
    }
    // After 600 frames the next round starts anyway and the network is reported down, so a silent
    // cabinet cannot hold the others.
    if (GetStateTime() >= kSyncLimit) {
        NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
        RequestState(VISUAL_BUZZ, 0);
    } else if (pending == 0 || m_iAllOff || m_iTutorial) {
        RequestState(VISUAL_BUZZ, 0);
    }
}

void CQuizPairVisual::PrepareNextRound()
{
    // The next round resumes at the first press. A press at 500 hundredths gives 300 frames, which
    // are taken off the full time, while the 500 itself is kept as the offset for new press times.
    const int32_t t = PressTimeOfOrder(0);
    const float frames = float(t) * 60.0f / 100.0f;
    m_fBuzzOffset = float(t);
    m_fRevealClock = m_fBuzzClock = frames;
    m_fSavedRemaining = PVIS_QUESTION_FRAMES - frames;
    m_iPressResend = 0;
    m_iBuzzShowCount = 0;
    SendMemberEvent(PVIS_EV_NEXT_ROUND, t, 0, 0);
    NextAnswerRound();
}

// ---- [scores]

void CQuizPairVisual::StartScore()
{
    Request(kSlotCommon, kActData, 4000);
    SendMemberEvent(PVIS_EV_NO_RIGHT_MARK, 0, 0, 0);
    SendMemberEvent(PVIS_EV_CLOSE_TIME, 0, 0, 0);
    SendMemberEvent(PVIS_EV_OUT, 0, 0, 0);
    SendMemberEvent(PVIS_EV_FADE, 1, 0, 0);
    // Must come before the results are rewritten below: the log and the player's record need the
    // partner's own result, not the one shared by the pair.
    RecordPlay();
    if (m_pPanel != nullptr) {
        m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
    }
    ReopenWindow();
    ResetDisplays(0, 0);
    CharaTouch_SetMode(0, 0);
    ShowRights(-2);
    QuizMgr_SubCommand(34, 0, 0);
    bool nobody = true;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        // An empty seat does not count as someone who pressed. If nobody did, no points are set
        // and the whole word is shown.
        nobody = nobody && (m == nullptr || m->m_iParam == PVIS_RESULT_NO_PRESS);
    }
    if (nobody) {
        m_Board.SetRate(0, 1.0f);
        m_Board.SetRate(1, 1.0f);
    } else {
        ComposeResultLine(1, m_bOwnPairAnswers);
        CQuizPairVisualMember* pair[2] = {At(m_bOwnPairAnswers ? 0 : 2), At(m_bOwnPairAnswers ? 1 : 3)};
        bool both = true;
        for (CQuizPairVisualMember* m : pair) {
            if (m == nullptr) {
                continue;
            }
            // The own m_iParam may already hold the result of the pair from EnterWrong, so the own
            // half is judged again from the panel. For others the result they sent is used.
            const bool correct = m->m_iSelf ? OwnCorrect() : m->m_iParam == PVIS_RESULT_CORRECT;
            m->m_iPoints = correct ? kPointsCorrect : m->m_iBuzzOrder == 0 ? kPointsPresserWrong : kPointsPartnerWrong;
            both = both && correct;
        }
        // A pair with one miss earns nothing, but the one who missed still pays. Presser right and
        // partner wrong gives 0 and -5; presser wrong and partner right gives -10 and 0; both
        // wrong gives -10 and -5.
        for (CQuizPairVisualMember* m : pair) {
            if (m != nullptr && !both) {
                m->SetParam(PVIS_RESULT_WRONG);
                m->m_iPoints = m->m_iPoints > 0 ? 0 : m->m_iPoints;
            }
        }
    }
    if (!m_iTutorial) {
        QuizFinishSync2_Command(0, 0, 0, 0);
    }
    m_bBonusPaid = 0;
}

void CQuizPairVisual::ScoreSeat(CQuizPairVisualMember* m)
{
    const int32_t league = Game_GetGameLeague();
    switch (m->m_iParam) {
    case PVIS_RESULT_CORRECT:
        if (m->m_iSelf) {
            RecordAnswerStat(0, kPointsCorrect, 0);
            Lamp_SetPattern(14);
        }
        if (m->m_iPoints != 0) {
            GameMgr2_AddScore(m->m_iSeat, m->m_iPoints, 0, 1);
        }
        SetSeatReaction(m->m_iSeat, m->m_iBuzzOrder == 0 ? 9 : 10);
        TableDspMgr_SetWallEffect(m->m_iSeat, 1, 1);
        break;
    case PVIS_RESULT_WRONG:
    case PVIS_RESULT_TIMEOVER: {
        // Keeps the table index in range: a league outside 0 to 5 uses entry 0.
        const int32_t l = league < 0 || league > 5 ? 0 : league;
        const bool rest = g_pGameParam != nullptr && g_pGameParam->HayaoshiRest_Tbl[l] > 0 &&
                          !GameMgr2_GetQuizOption() && !Game_IsBattleSurvival();
        if (rest) {
            QuizMgr_SubCommand(35, m->m_iPos, 0);
            ChrEffect_Play(m->m_iPos, 69);
        }
        // Zero points, as for the right half of a wrong pair, are not sent as a score change.
        if (m->m_iPoints != 0) {
            GameMgr2_AddScore(m->m_iSeat, m->m_iPoints, rest ? 11 : 0, 1);
        }
        CharaTouch_SetSeatTimer(m->m_iPos, 1, 300.0f);
        SetSeatReaction(m->m_iSeat, 16);
        TableDspMgr_SetWallEffect(m->m_iSeat, 2, 0);
        if (m->m_iSelf) {
            RecordAnswerStat(1, -10, 0);
            Lamp_SetPattern(15);
        }
        // Wrong and timed-out members start the lockout here, which is what EnterBuzz and
        // UpdateBuzz ask about through PVIS_EV_LOCKED when the question goes on.
        m->StartLockout();
        ChrEffect_Play(m->m_iPos, 69);
        break;
    }
    default:
        // Members who neither scored nor missed are freed from an earlier lockout, and the return
        // skips the answer time below.
        m->ClearLockout();
        ChrEffect_Play(m->m_iPos, -2);
        return;
    }
    // The own player's time is sent by this cabinet and a computer player's by the party master
    // alone, so the same time is not sent by several cabinets.
    if (m->m_iPressTime >= 1 && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
        GameMgr2_SendAnswerTime(m->m_iSeat, m->m_iPressTime);
    }
}

void CQuizPairVisual::UpdateScore()
{
    const float t = GetStateTime();
    // Counts the misses on every update; step 1 uses it to decide whether the question goes on.
    int32_t w = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        w += m != nullptr && (m->m_iParam == PVIS_RESULT_WRONG || m->m_iParam == PVIS_RESULT_TIMEOVER) ? 1 : 0;
    }
    switch (m_iSubStep) {
    case 0: {
        if (t < kScoreFrames) {
            return;
        }
        bool anyCorrect = false, anyMiss = false;
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            if (CQuizPairVisualMember* m = VMember(s)) {
                // Scores are given once, because the step advances at the end of this case. All
                // seats are handled, not only the own one.
                ScoreSeat(m);
                anyCorrect = anyCorrect || m->m_iParam == PVIS_RESULT_CORRECT;
                anyMiss = anyMiss || m->m_iParam == PVIS_RESULT_WRONG || m->m_iParam == PVIS_RESULT_TIMEOVER;
            }
        }
        // The own result picks the sound first. Only when the own player neither scored nor missed
        // does the other pair's result decide, and if nobody did either, the draw effect plays.
        const int32_t own = Own() != nullptr ? Own()->m_iParam : 0;
        if (own == PVIS_RESULT_CORRECT) {
            QuizSe_Play(QUIZSE_CORRECT, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        } else if (own == PVIS_RESULT_WRONG || own == PVIS_RESULT_TIMEOVER) {
            QuizSe_Play(QUIZSE_WRONG, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        } else if (anyCorrect) {
            QuizSe_PlaySeat(QUIZSE_CORRECT, 0, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/09_Yorokobi.adx", 10);
        } else if (anyMiss) {
            QuizSe_PlaySeat(QUIZSE_WRONG, 0, QUIZSE_PLAIN, 1);
            QuizFx_PlaySe("se/11_Zannen.adx", 12);
        } else {
            PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
        }
        NextStep();
        break;
    }
    case 1:
        if (t <= (Game_IsBattleSurvival() ? kScoreFramesSurvival : kScoreFrames)) {
            return;
        }
        if (!GameMgr2_IsFinalRound()) {
            PayBonus();
            // After a miss the same question continues with another buzz round through
            // VISUAL_SYNC. Without one, or in the final round, it runs on to VISUAL_FINISH.
            if (w > 0) {
                RequestState(VISUAL_SYNC, 0);
                return;
            }
            if (m_bBonusPaid) {
                QuizFx_PlaySe("se/349_bonus.adx", 34);
            }
        }
        NextStep();
        break;
    case 2:
        if (t >= kScoreEnd) {
            RequestState(VISUAL_FINISH, 0);
        }
        break;
    default: break;
    }
}

void CQuizPairVisual::PayBonus()
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        // Only the first presser of a correct pair qualifies. With the 10 points from ScoreSeat
        // the presser reaches 15 and the partner stays at 10.
        if (m == nullptr || m->m_iBuzzOrder != 0 || m->m_iParam != PVIS_RESULT_CORRECT) {
            continue;
        }
        if (m->m_iSelf) {
            RecordAnswerStat(0, GameParam_GetHayaoshiBonus(Game_GetGameLeague(), 0), 0);
        }
        GameMgr2_AddScore(s, kPointsBonus, 5, 1);
        m_bBonusPaid = 1;
    }
}

void CQuizPairVisual::ExitScore()
{
    ComposeResultLine(0, m_bOwnPairAnswers);
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuizPairVisualMember* m = VMember(s);
        if (m == nullptr) {
            continue;
        }
        if (m->m_iParam == PVIS_RESULT_CORRECT) {
            TableDspMgr_SetWallEffect(s, 1, 2);
        } else if (m->m_iParam == PVIS_RESULT_WRONG || m->m_iParam == PVIS_RESULT_TIMEOVER) {
            TableDspMgr_SetWallEffect(s, 2, 2);
        }
    }
    // After the final round the window and panel are left as they are.
    if (!GameMgr2_IsFinalRound()) {
        if (m_pPanel != nullptr) {
            m_pPanel->Command(ANSCMD_QUESTION_OFF, 0, 0);
        }
        m_bWindowOpen = 0; // reopened just now by the request below
        ReopenWindow();
    }
}

void CQuizPairVisual::RecordPlay()
{
    CQuizPairVisualMember* own = Own();
    // The player's record is written only if the own pair held the right; the log lines below are
    // written for all members. In the record 1 stands for yes and 2 for no: own half, pair, first
    // presser.
    if (!m_iTutorial && m_bOwnPairAnswers && own != nullptr) {
        if (CPlayerData* pd = Game_GetMyPlayerData()) {
            const CQuizPairVisualMember* p = Partner();
            const bool pair = OwnCorrect() && p != nullptr && p->m_iParam == PVIS_RESULT_CORRECT;
            pd->RecordQuizResult(kKind, 27, OwnCorrect() ? 1 : 2, pair ? 1 : 2, own->m_iBuzzOrder == 0 ? 1 : 2, -1);
        }
    }
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        CQuizPairVisualMember* m = At(p);
        if (m == nullptr) {
            continue;
        }
        // The order of the tests matters: a computer player is logged as C even if it is also
        // marked as dropped.
        const char* type = m->m_iCpu ? "C" : m->m_iDropped ? "O" : "H";
        const char* text = m->GetShownAnswer();
        // Without an answer text the line simply ends after the press time, one field shorter.
        if (text != nullptr) {
            BookLog_Printf("-R %s,%d,%d,%d,%d,%d,%d,%s", type, m->m_iSide != 0 ? 1 : 0, m->m_iPos, m->m_iSeat,
                           m->m_iParam, m->m_iBuzzOrder, m->m_iPressTime, text);
        } else {
            BookLog_Printf("-R %s,%d,%d,%d,%d,%d,%d", type, m->m_iSide != 0 ? 1 : 0, m->m_iPos, m->m_iSeat, m->m_iParam,
                           m->m_iBuzzOrder, m->m_iPressTime);
        }
    }
    if (own == nullptr) {
        return;
    }
    // One more line for the own player: O or X with time and order for an answer, N for a late
    // one, and nothing when the player did not press or had no right.
    switch (own->m_iParam) {
    case PVIS_RESULT_CORRECT: BookLog_Printf("-O %d,%d", own->m_iPressTime, own->m_iBuzzOrder); break;
    case PVIS_RESULT_WRONG:
    case PVIS_RESULT_TIMEOVER: BookLog_Printf("-X %d,%d", own->m_iPressTime, own->m_iBuzzOrder); break;
    case PVIS_RESULT_LATE: BookLog_Printf("-N"); break;
    default: break;
    }
}

// ---- [messages]

void CQuizPairVisual::ApplyCode(CQuizPairVisualMember* m, const QuizComm& msg)
{
    // Results and phases arrive as separate codes. A correct or wrong code sets only the result,
    // and the phase follows with CODE_FINISHED or CODE_ROUND_OVER, which is what the waiting
    // states look at.
    switch (msg.m_Code) {
    case CODE_RIGHT:
        ChrMgr_SetExpression(m->m_iPos, 1);
        SetSeatReaction(m->m_iSeat, 6);
        m->SetPhase(PVIS_PHASE_ANSWERING);
        break;
    case CODE_LATE:
        SetSeatReaction(m->m_iSeat, 4);
        m->SetParam(PVIS_RESULT_LATE);
        break;
    case CODE_NO_PRESS:
        m->SetParam(PVIS_RESULT_NO_PRESS);
        if (Game_IsBattleSurvival()) {
            QuizEffectMgr_Start(m->m_iPos, 5, GameMgr2_GetQuizPoint());
        }
        break;
    case CODE_CORRECT:
        m->SetParam(PVIS_RESULT_CORRECT);
        SetSeatReaction(m->m_iSeat, 1);
        break;
    case CODE_INPUT:
        // A selection with a different check flag is ignored, as its value would not fit this
        // cabinet's panel. If it was the final one no better input will follow, so the network is
        // reported down.
        if ((msg.m_ValueB & 0xFF) == (m_bCheckFlag & 0xFF)) {
            m->OnEvent(PVIS_EV_ANSWER, msg.m_ValueA, 0, 0);
        } else if (((msg.m_ValueB >> 8) & 0xFF) == 1) {
            NetCheckMgr_NetworkDownRequest(NETDOWN_QUIZ_SEQTIMEOUT, 0);
        }
        break;
    case CODE_WRONG:
        m->SetParam(PVIS_RESULT_WRONG);
        SetSeatReaction(m->m_iSeat, 1);
        break;
    case CODE_TIMEOVER: m->SetParam(PVIS_RESULT_TIMEOVER); break;
    case CODE_FINISHED:
        SetSeatReaction(m->m_iSeat, 8);
        m->SetPhase(PVIS_PHASE_FINISHED);
        break;
    case CODE_ROUND_OVER: m->SetPhase(PVIS_PHASE_ROUND_OVER); break;
    default: break; // code 2 and unknown codes do nothing
    }
}

int32_t CQuizPairVisual::ApplyMessage(const QuizComm& msg)
{
    // The sender is used as a seat index, so it is checked before the lookup. The result is 1 for
    // a message that was used and 0 for one that was ignored.
    if (msg.m_Sender >= QUIZ4P_SEATS) {
        return 0;
    }
    CQuizPairVisualMember* m = VMember(msg.m_Sender);
    if (m == nullptr) {
        return 0;
    }
    // Handled before the test for the own sender, because UpdateSync also waits for the own
    // member's mark.
    if (msg.m_Code == CODE_SYNC) {
        const int32_t round = msg.m_ValueA & 0xFFFF;
        const int32_t quizNo = (msg.m_ValueA >> 16) & 0xFFFF;
        // Only a sync for the current round and question counts, so a late message from an earlier
        // round cannot release the wait too soon. Both sides are cut to 16 bits before comparing.
        if (round == (GetAnswerRound() & 0xFFFF) && quizNo == (GameMgr_GetQuizNo() & 0xFFFF)) {
            m->m_bSynced = 1;
        }
        return 1;
    }
    // Other messages from this cabinet are dropped, since their effects were applied locally when
    // they were sent.
    if (msg.m_Sender == uint8_t(Quiz_GetMyMemberId())) {
        return 0;
    }
    ApplyCode(m, msg);
    return 1;
}

void CQuizPairVisual::TakeRemotePresses()
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        CQuizPairVisualMember* c = VMember(s);
        // Leaves only connected people on other cabinets who can still press. Once the press is
        // taken and the member leaves the buzz phase, it is not asked for again.
        if (c == nullptr || c->m_iCpu || c->m_iSelf || c->m_iDropped || c->m_bOrderWanted ||
            c->m_iPhase != PVIS_PHASE_BUZZ) {
            continue;
        }
        // The keeper's variant is range-checked by the base.
        if (TakeRemotePress(c, PVIS_PHASE_PRESSED)) {
            ShowBuzzOrder(s);
        }
    }
}

void CQuizPairVisual::ReceiveMessages()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m;
    // Takes at most one message per update, so several that arrive together are applied over the
    // following updates.
    if (m.Receive()) {
        ApplyMessage(m);
    }
    if (!m_iAllOff) {
        TakeRemotePresses();
    }
}
