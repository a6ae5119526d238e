// carddash4p.cpp -- the four-player card dash: set-up and the card set from the quiz seed, the
// card's presentation, the own take and its place, the other seats' takes, judging, points and
// rests, the quiz messages of the other cabinets, the take displays and reactions, the records
//
// [set-up] [card set] [states] [taking] [judging] [displays] [places] [messages] [records]
#include "quiz/modes4p/carddash4p.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/namecheck.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/netcheckmgr.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphics/hybase.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/pressorder.h"
#include "quiz/panels/questionpanel.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace Modes4P;

namespace {

constexpr int32_t kRowOverlay = 62, kRowFinal = 58, kRowConfident = 59;
// The confident marks are sprites 0 to 3, one for each position, and the anchor they are attached
// to follows them as number 4.
constexpr int32_t kItemRights = 10, kConfidentAnchor = 4;
// The character and cut-in slots are bases to which a position from 0 to 3 is added, giving 70 to
// 73 and 93 to 96. The common slot is a single one.
constexpr int32_t kSlotChara = 70, kSlotCommon = 74, kSlotStars = 81, kSlotCutIn = 93;

// Quiz messages.
constexpr int32_t kCodePlaced = 1, kCodeNoPlace = 2, kCodeLate = 3, kCodeFull = 4, kCodeTimeUp = 5;
// Ready and judged carry the card index and the quiz number and are matched against the own ones.
// Unlike the other codes they are also accepted from the own member id, because UpdateChange and
// UpdateJudge wait for the own seat as well.
constexpr int32_t kCodeReady = 10, kCodeJudged = 11, kCodeDone = 12;

// Frame counts are turned into seconds with 60 frames a second, so a card is open for 4 s.
constexpr float kCardFrames = 240.0f;
// 600 frames, or 10 s, is how long a step waits for the other cabinets before it asks for the
// network-down handling.
constexpr float kNetWait = 600.0f;
constexpr float kTakeDelay = 90.0f;
constexpr int32_t kConfidentFrames = 120;
// In 1/100 s, the unit of every take time here, not in frames.
constexpr int32_t kMaxTakeTime = 24000;
constexpr int32_t kSetAttempts = 256;

// Character reactions by code: a fixed id, or one picked by the seat's reaction index or a draw
// of three (the codes of the same pick share a row).
enum class Pick : uint8_t { Fixed, ByIndex, ByDraw };
// A Fixed row uses id[0] alone and leaves the rest zero. The other two kinds hand all six ids, in
// this order, to Quiz_PickReaction.
struct ReactionRow {
    int32_t code;
    Pick pick;
    int32_t id[6];
};
const ReactionRow kReactions[] = {
    {0, Pick::Fixed, {1100}},
    {1, Pick::Fixed, {1110}},
    {2, Pick::Fixed, {1600}},
    {3, Pick::Fixed, {7000}},
    {4, Pick::Fixed, {8000}},
    {5, Pick::ByIndex, {2301, 2201, 2101, 2301, 2201, 2101}},
    {6, Pick::ByDraw, {3100, 3110, 3120, 3100, 3110, 3120}},
    {7, Pick::ByDraw, {3200, 3210, 3220, 3200, 3210, 3220}},
    {8, Pick::ByIndex, {4300, 4100, 4200, 4600, 4400, 4500}},
    {9, Pick::Fixed, {7100}},
    {10, Pick::Fixed, {7110}},
    {11, Pick::Fixed, {7120}},
    {12, Pick::ByIndex, {5300, 5100, 5200, 5600, 5400, 5500}},
    {13, Pick::Fixed, {8100}},
    {14, Pick::Fixed, {8110}},
    {15, Pick::Fixed, {8120}},
    {16, Pick::ByIndex, {6300, 6100, 6200, 6600, 6400, 6500}},
    {17, Pick::Fixed, {6700}},
    {18, Pick::Fixed, {7100}},
    {19, Pick::Fixed, {8100}},
};
// The one code that RequestReaction still shows while a take is on display.
constexpr int32_t kReactionLate = 5;

// Points of a correct card by place (normal battle) and the seats' reactions.
struct TakerPoints {
    int32_t points, reaction;
};
// Indexed by the place, which counts from 0, so a fourth taker gets 5 points and shares the
// reaction of the third.
const TakerPoints kTakerPoints[4] = {{10, 9}, {10, 10}, {10, 11}, {5, 11}};
// The bonus comes on top of the place's points: a first place in a normal battle earns 10 + 5 =
// 15.
constexpr int32_t kWrongPoints = 5, kFirstBonus = 5;

// The first index of a weight list whose running sum exceeds r (a total of 0 or below counts as 1).
int32_t Total(const int32_t* w, int32_t n)
{
    int32_t total = 0;
    for (int32_t i = 0; i < n; i++) {
        total += w[i];
    }
    // Never 0, because the callers use the result as a modulus.
    return total > 0 ? total : 1;
}

// InitState indexes this list with the state's distance from DASH4P_LOAD, so the names must stay
// in the order of the states, from the load state to the lesson. A new state needs its name at the
// same place.
const char* const kStateNames[] = {"CARDDASH_LOAD",     "CARDDASH_NEXTCARD", "CARDDASH_CARDOPEN", "CARDDASH_TOUCH",
                                   "CARDDASH_GETPLACE", "CARDDASH_NOPLACE",  "CARDDASH_CHANGE",   "CARDDASH_JUDGE",
                                   "CARDDASH_CORRECT",  "CARDDASH_WRONG",    "CARDDASH_NOCARD",   "CARDDASH_SCORE",
                                   "CARDDASH_END",      "CARDDASH_TUTORIAL"};

} // namespace

// The mode keeps a pointer to its rules and copies nothing, so a rules object must outlive every
// mode built with it; this one lives as long as the program.
const CardDashRules kCardDash4PRules = {DASH4P_LOAD, "[CQuiz4PCardDash]", kStateNames, 1, 0, 1, 1};

// ---- [set-up]

CQuiz4PCardDash::CQuiz4PCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PCardDash(parent, questionId, seed, tutorial, kCardDash4PRules)
{
    // Start runs here and not in the constructor that takes the rules. Virtual functions called
    // while a base is being constructed resolve to the base's versions, so a class built through
    // the other constructor has to call Start itself once its own overrides are in effect.
    Start();
}

CQuiz4PCardDash::CQuiz4PCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial,
                                 const CardDashRules& rules)
    : CQuiz4PBase(parent, questionId, seed, tutorial), m_pRules(&rules)
{
}

void CQuiz4PCardDash::Start()
{
    m_Condition = nullptr;
    CreateMembers();
    QuizMgr_SubCommand(33, 0, 0);
    if (m_pRules->fourPlayerLooks) {
        m_WindowCover.Setup(DataBankMgr_GetPxc("quiz_commonV2/PXC/Wzv2_Quiz_Common"),
                            DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Cover"),
                            DataBankMgr_GetTex("quiz_commonV2/TEX/Wzv2_Quiz_Common"), 1, 1.0f, 4000);
    }
    m_WindowCover.SetVisible(0);
    m_pPanel = new CAnswerPanelQuestion(this);
    RequestState(StateOf(DASH4P_LOAD), 0);
    // The number of seats that may take one card. Places count from 0, so a place is good while it
    // is below this number; the lesson uses 2, which makes places 0 and 1 good.
    m_iRights = m_iTutorial ? 2 : QuizMgr_GetParam(4, QuizMgr_GetQuizKind());
    m_iRightsShown = m_iRights;
    m_Overlay.Create(kRowOverlay);
    m_Confident.Create(kRowConfident);
    if (m_pRules->fourPlayerLooks && GameMgr2_IsFinalRound()) {
        m_Final.Create(kRowFinal);
    }
    if (CSprite* s = m_Overlay.GetSprite(kItemRights)) {
        s->SetVisible(1);
        WzMisc::DrawSpriteCell(s, 4, m_iRights);
        WzMisc::DrawSpriteCell(s, 5, QuizMgr_GetParam(12, 0));
        ShowClip(s, 0, 2);
    }
    for (int32_t i = 0; i < 2; i++) {
        QuizFx_Place(m_JudgeGroup.GetSprite(i), 512.0f, 348.0f, 0.6f);
    }
    if (m_iTutorial) {
        // The lesson brings its own five cards, since DrawCardSet loads a question only outside
        // it. The third card alone carries the correct flag, and an image number of -1 keeps
        // DrawCardSet from looking for a picture.
        CQuizQuestion& q = m_pPanel->m_Question;
        static const struct {
            const char* text;
            uint32_t flags;
        } kSample[5] = {{"エノキダケ", 0}, {"きゅうり", 0}, {"バナナ", 1}, {"わかめ", 0}, {"ゴーヤ", 0}};
        q.SetChoiceCount(5);
        q.SetText("次のうち、\n果物を選びなさい。");
        for (int32_t i = 0; i < 5; i++) {
            q.GetChoice(i)->SetText(kSample[i].text);
            q.GetChoice(i)->m_uFlags = kSample[i].flags;
            q.GetChoice(i)->m_iImageNo = -1;
        }
        Tutorial_SetMessage("順番に表示されるカードの中から、\n条件に合ったカードを４人で取り合うクイズです。");
        QuizFx_PlayVoice("system_mirk/600000054.adx", 790);
    }
}

CQuiz4PCardDash::~CQuiz4PCardDash()
{
    ResetTimerPos();
    // DrawCardSet keeps the pictures it gets from the quiz manager for the whole quiz, so they are
    // released here, once each, and the entry is cleared.
    for (HyBase*& p : m_apPicture) {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(s, 1)) {
            plate->SetPos(nullptr);
        }
    }
    Request(kSlotStars, kActData, -4);
    m_Condition = nullptr;
    m_Overlay.Release();
    m_Final.Release();
    m_Confident.Release();
}

void CQuiz4PCardDash::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PCardDashMember>(seat, position, isCpu, isSelf, seed);
}

void CQuiz4PCardDash::Kill()
{
    // Stops the cut-ins and resumes the paused characters before the base class tears down, since
    // a quiz can be ended while a take is still on display.
    ResetTakeDisplay(0);
    Request(kSlotChara, kActResume);
    CQuiz4PBase::Kill();
}

void CQuiz4PCardDash::Update()
{
    // The base update comes first and the messages last, so a word received in this frame is seen
    // by the next base update. The rights display runs in between and follows places set up to
    // that point.
    CQuiz4PBase::Update();
    m_Card.Update();
    UpdateRights();
    UpdateConfident();
    for (CSpriteGroup* g : {&m_Overlay, &m_Final, &m_Confident}) {
        g->Evaluate();
        g->UpdateScaled(1.0f);
    }
    if (m_pRules->fourPlayerLooks) {
        m_WindowCover.Evaluate(0);
        m_WindowCover.UpdateScaled(1.0f);
    }
    ReceiveMessage();
}

void CQuiz4PCardDash::Draw()
{
    CQuiz4PBase::Draw();
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Overlay.Draw();
    m_Final.Draw();
    m_Confident.Draw();
    if (m_pRules->fourPlayerLooks) {
        m_WindowCover.Draw(nullptr);
    }
    m_Card.Draw();
    if (!m_bConditionShown) {
        return;
    }
    FontPrint_Reset();
    FontPrint_SetMaxColumns(37);
    FontPrint_SetOverflow(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4996);
    const char* text = m_Condition.GetText() != nullptr ? m_Condition.GetText() : "";
    // Counts bytes, not characters. A text below 25 bytes is drawn at size 42 and a longer one at
    // 32; from 37 bytes on, the column limit set above, the start moves up from 148 to 128 to make
    // room for a further line. A text of 30 bytes is thus small but still at 148.
    const int32_t len = int32_t(strlen(text));
    const int32_t size = len < 25 ? 42 : 32;
    FontPrint_SetSize(size, size);
    FontPrint_Printf(512, len < 37 ? 148 : 128, "%s", text);
    FontPrint_SetSize(24, 24);
    FontPrint_SetColorF(1.0f, 1.0f, 0.2f, 1.0f);
    FontPrint_Printf(512, 100, "%s", "以下の条件を満たすカードを取りなさい");
    // Puts the font colour back to white, so the yellow of the heading does not carry over to the
    // next text.
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
}

// ---- [card set]

void CQuiz4PCardDash::DrawCardSet()
{
    // Every cabinet draws the same set: the shared stream seeded with the quiz seed, restored at the end.
    const uint64_t saved = jbSetRandomSeed(uint64_t(int64_t(m_iSeed)));
    CQuizQuestion& q = m_pPanel->m_Question;
    if (!m_iTutorial) {
        const int32_t league = Game_GetGameLeague();
        // The seed taken unsigned: a negative one must not select no card at all.
        const uint32_t seed = uint32_t(m_iSeed);
        // The index is the number of cards itself, with weights for 2 to 8 only. For example, with
        // w[5] = 60, w[6] = 40 and the others 0 the total is 100; a seed of 1075 leaves r = 75,
        // the sum 60 at 5 does not exceed it but 100 at 6 does, so six cards are shown.
        int32_t w[10] = {};
        for (int32_t i = 0; i < 7; i++) {
            w[i + 2] = GameParam_GetCardDashTotalNumRate(league, i);
        }
        int32_t r = int32_t(seed % uint32_t(Total(w, 10)));
        // Stays in force when every weight is 0: the total then counts as 1, r is 0 and no sum
        // ever exceeds it.
        m_iCardCount = 4;
        for (int32_t k = 0, sum = 0; k < 10; k++) {
            sum += w[k];
            if (sum > r) {
                m_iCardCount = k;
                break;
            }
        }
        int32_t c[3];
        for (int32_t i = 0; i < 3; i++) {
            // The table's column is the card count less 2, so the count is clamped to 2 to 8 to
            // keep the column within 0 to 6.
            c[i] = GameParam_GetCardDashCorrectNumRate(i, WzMisc::Clamp(m_iCardCount, 2, 8) - 2);
        }
        // The same seed picks the number of correct cards, from 1 to 3. With weights 50, 30 and 20
        // and a remainder of 75 the sums run 50, 80, so the second entry wins and two cards are
        // correct.
        r = int32_t(seed % uint32_t(Total(c, 3)));
        m_iCorrectTarget = 1;
        for (int32_t k = 0, sum = 0; k < 3; k++) {
            sum += c[k];
            if (r < sum) {
                m_iCorrectTarget = k + 1;
                break;
            }
        }
        const int32_t appear = GameParam_GetCardDashCAAppearRate(league);
        // Whether the first card shall be a correct one. A negative rate means no demand at all,
        // and the first set loaded below is then kept.
        const int32_t want = appear >= 0 ? WzMisc::RandomPercent(appear) : 0;
        // Tries the seeds m_iSeed, m_iSeed + 1 and so on until the first card is correct or not as
        // wanted. The attempts depend on the quiz seed alone, so equal data gives the same set on
        // every cabinet. If all 256 attempts fail, the last set loaded stays.
        for (int32_t i = 0; i < kSetAttempts; i++) {
            m_pPanel->LoadQuestionSubset(m_iQuestionId, uint64_t(int64_t(m_iSeed + i)), m_iCardCount, m_iCorrectTarget,
                                         1, 0);
            const int32_t first = q.GetChoiceCount() > 0 && (q.GetChoice(0)->m_uFlags & CQuizChoice::kCorrect) ? 1 : 0;
            if (appear < 0 || first == want) {
                break;
            }
        }
    }
    m_bConditionShown = 1;
    // Bounded by the picture array as well as by the number of choices.
    for (int32_t i = 0; i < q.GetChoiceCount() && i < DASH4P_CARDS; i++) {
        const CQuizChoice* ch = q.GetChoice(i);
        if (ch->m_iImageNo >= 0) {
            // A choice without a slot of its own (below 1) takes the slot from the question
            // number: question 3000012 gives 3000012 / 1000000 = 3.
            m_apPicture[i] =
                QuizMgr_GetQuizImage(ch->m_iImageSlot < 1 ? m_iQuestionId / 1000000 : ch->m_iImageSlot, ch->m_iImageNo);
        }
    }
    m_Card.Init(q.GetChoiceCount(), QuizMgr_GetQuizLevel() == 0 ? 1 : 0, q.m_iFlags & 1, (q.m_iFlags >> 1) & 1);
    // Filled while the quiz seed is still in force, so the random values agree between cabinets.
    // It must therefore stay before the line that restores the stream.
    for (int32_t& r : m_aiCardRandom) {
        // By the side: 10 when the own seat is its pair's first, else 11.
        r = !m_pRules->sideMotion                         ? int32_t(jbRandomInt(1000000000u))
            : Own() != nullptr && Own()->m_iPairTurn != 0 ? 10
                                                          : 11;
    }
    jbSetRandomSeed(saved);
    if (m_iTutorial) {
        // The lesson replaces the first three values with 0, 1 and 2, so it looks the same on
        // every run.
        for (int32_t i = 0; i < 3; i++) {
            m_aiCardRandom[i] = i;
        }
    }
    if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        w->SetPriority(7000);
        w->Request(3);
    }
    char buffer[1024] = {};
    const char* text = q.GetText() != nullptr ? q.GetText() : "";
    // When the trimming does not apply, the text is used as it stands with its line breaks
    // removed, since the condition has to fit the narrow heading. An empty result becomes a null
    // text, which Draw turns back into "".
    if (!WzMisc::TrimSelectQuestion(text, buffer, sizeof buffer)) {
        WzMisc::RemoveNewlines(text, buffer, sizeof buffer);
    }
    m_Condition = buffer[0] != 0 ? buffer : nullptr;
    m_pPanel->m_fReveal = 0.0f;
    ShowRestMarks();
    UpdateTimerDisplay(kCardFrames, kCardFrames);
}

// An index outside the choices counts as not correct, so UpdateJudge would take such a card down
// the wrong-card path.
int32_t CQuiz4PCardDash::CurrentCardCorrect() const
{
    const CQuizQuestion& q = m_pPanel->m_Question;
    return m_iCardIndex >= 0 && m_iCardIndex < q.GetChoiceCount() &&
                   (const_cast<CQuizQuestion&>(q).GetChoice(m_iCardIndex)->m_uFlags & CQuizChoice::kCorrect)
               ? 1
               : 0;
}

// Rests are kept by position, not by seat, hence the step through the member. Any value above 0
// bars the seat from taking a card; a seat without a member has no rest.
int32_t CQuiz4PCardDash::RestOf(int32_t seat) const
{
    const CQuiz4PMember* m = Member(seat);
    return m != nullptr ? QuizMgr_SubQuery(16, m->m_iPos, 0) : 0;
}

void CQuiz4PCardDash::ShowRestMarks()
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        CQuiz4PCardDashMember* m = DMember(s);
        if (m == nullptr) {
            continue;
        }
        // Below 1 the marks are switched off, otherwise they show the count. The own seat has a
        // second mark, part 6, which must be kept in step with part 5.
        const int32_t rest = RestOf(s);
        if (rest < 1) {
            m->SetPart(5, 1, 0);
            if (m == Own()) {
                m->SetPart(6, 1, 0);
            }
            ChrEffect_Play(m->m_iPos, -2);
        } else {
            m->SetPart(5, 0, rest);
            m->SetPart(5, 2, rest);
            if (m == Own()) {
                m->SetPart(6, 0, rest);
                m->SetPart(6, 2, rest);
            }
            ChrEffect_Play(m->m_iPos, 69);
        }
    }
}

// ---- [states]

void CQuiz4PCardDash::InitState()
{
    const int32_t state = LocalState();
    if (state >= DASH4P_LOAD && state <= DASH4P_TUTORIAL) {
        // The range test also guards the name list against a state that does not belong to it.
        DebugLog("%s%s_Init", m_pRules->logName, m_pRules->stateNames[state - DASH4P_LOAD]);
    }
    switch (state) {
    case DASH4P_LOAD: DrawCardSet(); break;
    case DASH4P_NEXT_CARD: m_pPanel->Command(2, 0, 0); break;
    case DASH4P_CARD_OPEN: PresentCard(); break;
    case DASH4P_OWN_TOUCH: {
        m_bOwnTook = 1;
        QuizSe_Play(0, 0, 1);
        QuizFx_PlaySe("se/Don.adx", 233);
        // Turns the frames since the card opened into 1/100 s: 90 frames give 150. A touch in the
        // very first frame would give 0 and is raised to 1, the upper end is DASH4P_NO_TIME.
        m_iOwnTakeTime = WzMisc::Clamp(int32_t(m_fCardClock / 60.0f * 100.0f), 1, DASH4P_NO_TIME);
        if (CQuiz4PCardDashMember* own = Own()) {
            own->m_iTakeTime = m_iOwnTakeTime;
            own->SetPhase(DASH4P_PHASE_TOUCHED);
            own->OnEvent(4, 0, 0, 0);
        }
        m_Card.PlayStop();
        break;
    }
    case DASH4P_GOT_PLACE: EnterOwnPlace(); break;
    // Reached after a late take, when all rights are used up, or when the time runs out after
    // another seat took the card. The entry sets the no-right parameter in all three cases, also
    // over the late one that UpdateOwnTouch has just set.
    case DASH4P_NO_PLACE:
        m_Card.PlayStop();
        m_Card.HideCover();
        QuizComm_SendCode(kCodeNoPlace);
        if (Own() != nullptr) {
            Own()->SetPhase(DASH4P_PHASE_DONE);
            Own()->SetParam(DASH4P_PARAM_NO_RIGHT);
        }
        break;
    case DASH4P_CARD_CHANGE: ChangeCard(); break;
    case DASH4P_JUDGE: EnterJudge(); break;
    case DASH4P_CORRECT: EnterCorrect(); break;
    case DASH4P_WRONG: EnterWrong(); break;
    case DASH4P_NO_CARD_LEFT:
        PlayJudgeEffect(QJUDGE_DRAW, 0, 0, 0);
        QuizFx_PlaySe("se/End.adx", 238);
        CharaTouch_SetMode(0, 0);
        m_Card.HideCover();
        if (!m_iTutorial && Game_GetMyPlayerData() != nullptr && !Tutorial_IsRunning()) {
            const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
            // Nobody solved any card, so each seat gets the no-take record with a time of 0.
            // Rounds, quizzes and positions are counted from 1 in the records and from 0 in the
            // game.
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                if (const CQuiz4PMember* m = Member(s)) {
                    PlayLog().AddRecordLL(1408, r, q, m->m_iPos + 1, 0);
                }
            }
            BookLog_Printf("%s", "-E");
        }
        break;
    case DASH4P_CORRECT_SCORE:
        SendMemberEvent(15, 0, 0, 0);
        // The card goes away before the points are handed out step by step in UpdateCorrectScore.
        m_Card.Hide();
        SendMemberEvent(6, 0, 0, 0);
        if (!GameMgr2_IsFinalRound()) {
            ForPlates(true);
        }
        break;
    case DASH4P_END:
        SendMemberEvent(18, 0, 0, 0);
        RecordQuizEnd();
        m_Card.Hide();
        m_bConditionShown = 0;
        if (CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
            w->SetPriority(7000);
            w->Request(2);
        }
        break;
    case DASH4P_TUTORIAL: StartTutorial(); break;
    default: break;
    }
}

void CQuiz4PCardDash::UpdateState()
{
    const float t = GetStateTime();
    switch (LocalState()) {
    case DASH4P_LOAD:
        if (t >= 60.0f) {
            RequestState(StateOf(DASH4P_NEXT_CARD), 0);
        }
        break;
    case DASH4P_NEXT_CARD: {
        // The lesson and the final round wait 1.5 s before the card, other rounds half a second.
        const float wait = m_iTutorial ? 90.0f : GameMgr2_IsFinalRound() ? 90.0f : 30.0f;
        if (t > wait) {
            RequestState(StateOf(m_iTutorial ? DASH4P_TUTORIAL : DASH4P_CARD_OPEN), 0);
        }
        break;
    }
    case DASH4P_CARD_OPEN: UpdateCardOpen(); break;
    case DASH4P_OWN_TOUCH: UpdateOwnTouch(); break;
    // Seats with and without a place meet again here: both wait 90 frames and then go to the
    // judgement, where UpdateJudge brings the cabinets together.
    case DASH4P_GOT_PLACE:
    case DASH4P_NO_PLACE:
        if (t >= 90.0f) {
            RequestState(StateOf(DASH4P_JUDGE), 0);
        }
        break;
    case DASH4P_CARD_CHANGE: UpdateChange(); break;
    case DASH4P_JUDGE: UpdateJudge(); break;
    case DASH4P_CORRECT:
        if (t >= 120.0f) {
            RequestState(StateOf(DASH4P_CORRECT_SCORE), 0);
        }
        break;
    case DASH4P_WRONG: UpdateWrong(); break;
    case DASH4P_NO_CARD_LEFT:
        if (t >= 120.0f) {
            RequestState(StateOf(DASH4P_END), 0);
        }
        break;
    case DASH4P_CORRECT_SCORE: UpdateCorrectScore(); break;
    case DASH4P_END:
        if (t >= 15.0f) {
            Finish();
        }
        break;
    case DASH4P_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuiz4PCardDash::ExitState()
{
    switch (LocalState()) {
    case DASH4P_LOAD:
        m_Card.SetCount(0);
        if (RestOf(Own() != nullptr ? Own()->m_iSeat : 0) > 1) {
            m_Card.ShowCover();
        }
        break;
    case DASH4P_CARD_OPEN:
        // Undoes what PresentCard switched on for a seat that may take the card. It sits in the
        // exit so that every way out of the open card, by touch, time or lost rights, passes
        // through it.
        QuizMgr_SetAnswerType(0);
        GuideMgr_SetErrorEnable(1);
        Lamp_Reset();
        StopTimeLimit();
        break;
    case DASH4P_CARD_CHANGE: SendMemberEvent(10, 0, 0, 0); break;
    case DASH4P_JUDGE: LogCardResult(); break;
    case DASH4P_CORRECT:
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            if (IsTaker(DMember(s))) {
                TableDspMgr_SetWallEffect(s, 1, 2);
            }
        }
        m_Card.PlayLeave();
        // After a correct card the quiz ends without going through ChangeCard, which sends this
        // same command for the other cards. The marks are drawn afterwards to show what the
        // sub-manager then reports.
        QuizMgr_SubCommand(41, 0, 0);
        ShowRestMarks();
        break;
    case DASH4P_WRONG: LeaveWrong(); break;
    case DASH4P_CORRECT_SCORE: SendMemberEvent(6, 1, 0, 0); break;
    default: break;
    }
}

// ---- [taking]

void CQuiz4PCardDash::PresentCard()
{
    // The clock, the wait for the others' time-up and the rights display start anew with each
    // card, so nothing of the previous card leaks into the take time or the timeout.
    m_fTimeUpWait = 0.0f;
    m_iRightsShown = m_iRights;
    m_fCardClock = 0.0f;
    StartTimeLimit(kCardFrames, 0, 1, -1);
    if (Own() != nullptr) {
        Own()->SetPhase(DASH4P_PHASE_OPEN);
    }
    SendMemberEvent(3, 0, 0, 0);
    CharaTouch_SetMode(1, 0);
    m_Card.SetCount(m_iCardIndex);
    CQuizQuestion& q = m_pPanel->m_Question;
    const int32_t random = m_aiCardRandom[WzMisc::Clamp(m_iCardIndex, 0, DASH4P_CARDS - 1)];
    // An index past the choices or the pictures shows an empty card instead of reading outside the
    // arrays.
    if (m_iCardIndex >= 0 && m_iCardIndex < q.GetChoiceCount() && m_iCardIndex < DASH4P_CARDS) {
        const CQuizChoice* c = q.GetChoice(m_iCardIndex);
        m_Card.SetCard(m_iQuestionId, random, c->m_iValue, c->GetText(), m_apPicture[m_iCardIndex]);
    } else {
        m_Card.SetCard(m_iQuestionId, random, 0, "", nullptr);
    }
    // A seat without a rest sees the open card and gets its touch input and lamp; a resting seat
    // keeps the cover. UpdateCardOpen applies the same limit, accepting a touch only at a rest of
    // 0 or less.
    if (RestOf(Own() != nullptr ? Own()->m_iSeat : 0) < 1) {
        m_Card.HideCover();
        if (!m_iTutorial) {
            QuizMgr_SetAnswerType(2);
            GuideMgr_SetErrorEnable(0);
            Lamp_SetPattern(23);
        }
    } else {
        m_Card.ShowCover();
    }
}

// Separates the two endings of a card's time: with no take the card is replaced, with one it goes
// on to the judgement.
bool CQuiz4PCardDash::AnyTaken() const
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (DMember(s) != nullptr && DMember(s)->m_bTaken) {
            return true;
        }
    }
    return false;
}

void CQuiz4PCardDash::UpdateCardOpen()
{
    const float d = FrameTimer_GetFrameDelta();
    CQuiz4PCardDashMember* own = Own();
    if (!m_iTutorial && own != nullptr) {
        // Ends the take display 90 frames after the last take shown, since ShowTake restarts this
        // delay each time.
        if (m_bTakeDelayRunning) {
            m_fTakeDelay -= d;
            if (m_fTakeDelay <= 0.0f) {
                ResetTakeDisplay(0);
            }
        }
        const int32_t rest = RestOf(own->m_iSeat);
        const int32_t touched = TouchPanel_IsTrigger();
        if (touched && rest > 0) {
            QuizFx_PlaySe("se/Untouch.adx", 358);
        }
        // The order of these branches decides ties. Time up comes before the touch, so a touch in
        // the frame in which the time ends no longer counts. The touch comes before the used-up
        // rights, so a touch in the frame of the last taken right still enters the contest, and
        // its place decides.
        if (IsTimeUp() && !AnyTaken()) {
            // The parameter doubles as a marker that the word was already sent, so code 5 goes out
            // once although this branch runs in every frame of the wait.
            if (own->m_iParam != DASH4P_PARAM_TIMEUP) {
                QuizComm_SendCode(kCodeTimeUp);
                own->SetParam(DASH4P_PARAM_TIMEUP);
                own->m_bTimeUp = 1;
            }
            bool all = true;
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                // An empty seat counts as agreed. The card is replaced once all seats report their
                // time up, which keeps a cabinet from moving on while another may still have a
                // take under way.
                all = all && (DMember(s) == nullptr || DMember(s)->m_bTimeUp);
            }
            if (all || m_iAllOff) {
                m_Card.SetCount(m_iCardIndex + 1);
                m_Card.FlyOff();
                own->SetPhase(DASH4P_PHASE_DONE);
                own->SetParam(DASH4P_PARAM_TIMEUP);
                RequestState(StateOf(DASH4P_CARD_CHANGE), 0);
            } else {
                m_fTimeUpWait += d;
                // After 600 frames without the last word the network is reported down, and the
                // quiz still goes on, so it cannot hang here.
                if (m_fTimeUpWait > kNetWait) {
                    NetCheckMgr_NetworkDownRequest(16, 0);
                    RequestState(StateOf(DASH4P_CARD_CHANGE), 0);
                }
            }
        } else if (IsTimeUp()) {
            RequestState(StateOf(DASH4P_NO_PLACE), 0);
        } else if (touched && !own->m_bTaken && int32_t(m_fCardClock / 60.0f * 100.0f) <= kMaxTakeTime && rest <= 0) {
            // Places count from 0: with two rights, a highest place of 1 means that both are gone.
            RequestState(StateOf(DASH4P_OWN_TOUCH), 0);
        } else if (GetLastPlace() >= m_iRights - 1) {
            // Every right is used up before the own touch.
            QuizComm_SendCode(kCodeFull);
            RequestReaction(own->m_iSeat, 4);
            own->SetPart(3, 0, 1);
            own->SetPhase(DASH4P_PHASE_DONE);
            own->SetParam(DASH4P_PARAM_NO_RIGHT);
            QuizFx_PlaySe("se/Osoi.adx", 327);
            m_Card.PlayStop();
            m_Card.HideCover();
            RequestState(StateOf(DASH4P_NO_PLACE), 0);
        }
    }
    // Advanced after the checks, so the first frame of a card reads a clock of 0.
    m_fCardClock += d;
}

void CQuiz4PCardDash::UpdateOwnTouch()
{
    CQuiz4PCardDashMember* own = Own();
    if (own == nullptr) {
        return;
    }
    const float t = GetStateTime();
    if (!m_iSubStepDone) {
        bool decided = false;
        // A finger held down makes the take a confident one at once. Otherwise the plain take is
        // settled after 8 frames, which is the time a player has to turn a touch into a hold.
        // Either way the step flag lets it happen once.
        if (TouchPanel_IsHold()) {
            own->m_iReaction = 2; // a confident take
            ScreenFade_Shake(20);
            QuizFx_PlaySe("se/49_Switch.adx", 145);
            Lamp_SetPattern(13);
            CConfigMgr::IncQuizCounter(1);
            decided = true;
        } else if (t >= 8.0f) {
            // With 60 frames or less left on the card the take counts as a last-moment one and
            // gets reaction 0; earlier takes keep the value the member already has.
            if (m_fTimeLeft <= 60.0f) {
                own->m_iReaction = 0;
                ScreenFade_Shake(8);
            } else {
                ScreenFade_Shake(12);
            }
            QuizFx_PlaySe("se/Don.adx", 233);
            Lamp_SetPattern(12);
            CConfigMgr::IncQuizCounter(0);
            decided = true;
        }
        if (decided) {
            ShowTake(own->m_iSeat);
            m_iSubStepDone = 1;
            // The take goes to the shared press order, which fixes the places for all cabinets.
            // With all others off there is nobody to ask, and the place is computed here below.
            if (!m_iAllOff) {
                QuizFinishSync2_Command(1, m_iOwnTakeTime, own->m_iReaction, 0);
            }
        }
    }
    // The answer is not looked at before 60 frames, even if it is there, so the take display gets
    // its time.
    if (t >= 60.0f) {
        int32_t place = -1;
        bool known = false;
        if (!m_iAllOff) {
            int32_t time = 0;
            if (QuizFinishSync2_Query(2, &time, &place)) {
                // The time that comes back with the place replaces the own measurement, so that
                // time and place come from the same source.
                own->m_iTakeTime = time;
                known = true;
            } else if (t >= kNetWait) {
                // The keeper never named the own seat: the party is lost; placed here.
                NetCheckMgr_NetworkDownRequest(16, 0);
                own->m_iTakeTime = m_iOwnTakeTime;
                place = ComputePlace(-1);
                known = true;
            }
        } else {
            own->m_iTakeTime = m_iOwnTakeTime;
            place = ComputePlace(-1);
            known = true;
        }
        if (known) {
            own->m_iPlace = place;
            // With two rights, places 0 and 1 lead to the taken state; place 2 sends the late word
            // and goes on as a seat without a right.
            if (place < m_iRights) {
                RequestState(StateOf(DASH4P_GOT_PLACE), 0);
            } else {
                QuizComm_SendCode(kCodeLate);
                own->SetPhase(DASH4P_PHASE_DONE);
                own->SetParam(DASH4P_PARAM_LATE);
                RequestReaction(own->m_iSeat, kReactionLate);
                RequestState(StateOf(DASH4P_NO_PLACE), 0);
            }
            return;
        }
    }
    // Sends the same take again after 4 s without a place, and the counter limits this to two
    // repeats. The time sent is the one measured at the touch, so a repeat does not worsen the
    // place.
    if (t >= 240.0f && m_iResendCount < 2) {
        if (!m_iAllOff) {
            QuizFinishSync2_Command(1, m_iOwnTakeTime, own->m_iReaction, 0);
        }
        m_iResendCount++;
        NextStep();
    }
}

void CQuiz4PCardDash::EnterOwnPlace()
{
    QuizComm_SendCode(kCodePlaced);
    CQuiz4PCardDashMember* own = Own();
    if (own != nullptr) {
        own->SetPhase(DASH4P_PHASE_DONE);
        own->SetParam(DASH4P_PARAM_PLACED);
        static const struct {
            const char* path;
            int32_t column;
        } kPlaceSounds[3] = {
            {"se/Hayai.adx", 271}, {"se/347_acquisition_2nd.adx", 32}, {"se/348_acquisition_3rd.adx", 33}};
        // Places 0 to 2 have a sound; a fourth taker gets none.
        if (own->m_iPlace >= 0 && own->m_iPlace < 3) {
            QuizFx_PlaySe(kPlaceSounds[own->m_iPlace].path, kPlaceSounds[own->m_iPlace].column);
        }
    }
    m_Card.PlayStop();
    m_Card.HideCover();
}

void CQuiz4PCardDash::PollRemoteTakes()
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        CQuiz4PCardDashMember* m = DMember(s);
        // Asks only for human seats of other cabinets whose phase is still open. A press that was
        // found moves the seat to the touched phase, so its take is shown once.
        if (m == nullptr || m->m_iCpu || m->m_iSelf || m->m_iDropped || m->m_bWaitResult ||
            m->m_iPhase != DASH4P_PHASE_OPEN) {
            continue;
        }
        if (TakeRemotePress(m, DASH4P_PHASE_TOUCHED)) {
            ShowTake(s);
        }
    }
}

void CQuiz4PCardDash::ChangeCard()
{
    QuizFx_PlaySe("se/slide_in.adx", 498);
    // The counter already shows the coming card, while m_iCardIndex itself moves on in
    // UpdateChange.
    m_Card.SetCount(m_iCardIndex + 1);
    m_Card.FlyOff();
    QuizMgr_SubCommand(41, 0, 0);
    ShowRestMarks();
    if (RestOf(Own() != nullptr ? Own()->m_iSeat : 0) < 2) {
        m_Card.HideCover();
    } else {
        m_Card.ShowCover();
    }
    SendMemberEvent(9, 0, 0, 0);
    QuizFinishSync2_Command(0, 0, 0, 0);
    Request(kSlotCutIn, kActStop);
    Request(kSlotChara, kActResume);
    // Sent last, after the members and the press order were reset: once the others have this word
    // they may open the next card, and a take of theirs must not meet leftovers of the old one.
    SendIndexed(kCodeReady);
}

void CQuiz4PCardDash::UpdateChange()
{
    bool waiting = false;
    for (int32_t s = 0; s < QUIZ4P_SEATS && !m_iAllOff; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        // The own seat is waited for too. CPU and dropped seats send no word and are left out, and
        // with all others off the loop does not run at all.
        waiting = waiting || (m != nullptr && !m->m_iCpu && !m->m_iDropped && !m->m_bReady);
    }
    if (waiting) {
        if (GetStateTime() < kNetWait) {
            return;
        }
        NetCheckMgr_NetworkDownRequest(16, 0);
    }
    // Raised only after the wait, because ready and judged words are compared with this index and
    // one for the old card would be dropped afterwards. With five cards, index 4 becomes 5 and the
    // quiz ends without a taker.
    m_iCardIndex++;
    RequestState(StateOf(m_iCardIndex < m_iCardCount ? DASH4P_NEXT_CARD : DASH4P_NO_CARD_LEFT), 0);
}

// ---- [judging]

bool CQuiz4PCardDash::IsTaker(const CQuiz4PCardDashMember* m) const
{
    // A seat can hold a place and still be too late: with two rights, place 2 is a place but no
    // take. Points, penalties and wall effects all go by this test.
    return m != nullptr && m->m_iPlace >= 0 && m->m_iPlace < m_iRights;
}

int32_t CQuiz4PCardDash::Penalty(int32_t seat) const
{
    // More misses than the table has columns count as five, so a seventh miss costs what the fifth
    // does.
    return GameParam_GetCardDashPenalty(Game_GetGameLeague(), WzMisc::Clamp(GameMgr2_GetMissCount(seat), 0, 5));
}

void CQuiz4PCardDash::EnterJudge()
{
    m_Card.PlayStop();
    m_Card.HideCover();
    m_fJudgePause = 0.0f;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        // A lesson sends nothing: its scripted takes are no answer times of the match.
        if (!m_iTutorial && IsTaker(m) && (m->m_iSelf || (m->m_iCpu && Game_IsPartyMaster()))) {
            GameMgr2_SendAnswerTime(s, m->m_iTakeTime);
        }
    }
    SendIndexed(kCodeJudged);
}

void CQuiz4PCardDash::UpdateJudge()
{
    bool waiting = false;
    for (int32_t s = 0; s < QUIZ4P_SEATS && !m_iAllOff; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        // Unlike in UpdateChange, CPU seats have to be marked as judged here too.
        waiting = waiting || (m != nullptr && !m->m_iDropped && !m->m_bJudged);
    }
    if (waiting) {
        if (GetStateTime() < kNetWait) {
            return;
        }
        if (m_fJudgePause < 999.0f) {
            NetCheckMgr_NetworkDownRequest(16, 0);
            // Marks the timeout as reported, so the request is made once, and also carries the
            // pause past its 30 frames so that the judgement follows in this same call.
            m_fJudgePause = 999.0f;
        }
    }
    m_fJudgePause += FrameTimer_GetFrameDelta();
    if (m_fJudgePause >= 30.0f) {
        // Set before the state changes, because LogCardResult runs on leaving the judgement and
        // reads it.
        m_bCardCorrect = CurrentCardCorrect();
        RequestState(StateOf(m_bCardCorrect ? DASH4P_CORRECT : DASH4P_WRONG), 0);
    }
}

void CQuiz4PCardDash::EnterCorrect()
{
    const CQuiz4PCardDashMember* own = Own();
    PlayJudgeEffect(QJUDGE_CORRECT, own != nullptr && own->m_iPlace >= 0 ? 0 : -1, 0, 0);
    Lamp_SetPattern(14);
    m_Card.SetResult(1);
    CharaTouch_SetMode(0, 0);
    if (!m_iTutorial) {
        BookLog_Printf("-O %d", m_iCardIndex);
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        if (!IsTaker(m)) {
            continue;
        }
        RequestReaction(s, 12);
        // In the lesson the wall is looked up through the position, in a match the seat number is
        // used directly.
        TableDspMgr_SetWallEffect(m_iTutorial ? Game_PosToMemberNo(m->m_iPos) : s, 1, 1);
        if (m->m_iSelf && !m_iTutorial) {
            Lamp_SetPattern(14);
            RecordAnswerStat(0, 10, 0);
        }
    }
}

void CQuiz4PCardDash::UpdateCorrectScore()
{
    const float t = GetStateTime();
    const int32_t survival = Game_IsBattleSurvival();
    // The points come in three steps at fixed times of the state, after 20, 60 and 100 frames.
    // NextStep ends each of them, so no score is added twice.
    switch (m_iSubStep) {
    case 0:
        if (t <= 20.0f) {
            return;
        }
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            const CQuiz4PCardDashMember* m = DMember(s);
            if (m == nullptr) {
                continue;
            }
            const bool taker = IsTaker(m);
            if (survival) {
                if (taker) {
                    // In survival the takers keep their points and the others pay the quiz's
                    // points. The reactions stop at the third place: places 2 and 3 both give 9 +
                    // 2 = 11.
                    RequestReaction(s, 9 + std::min(m->m_iPlace, 2));
                } else {
                    GameMgr2_AddScore(s, -GameMgr2_GetQuizPoint(), 18, 1);
                }
            } else if (taker && m->m_iPlace < 4) {
                GameMgr2_AddScore(s, kTakerPoints[m->m_iPlace].points, 0, 1);
                RequestReaction(s, kTakerPoints[m->m_iPlace].reaction);
            }
        }
        NextStep();
        break;
    case 1:
        if (t <= 60.0f) {
            return;
        }
        QuizFx_PlaySe("se/349_bonus.adx", 34);
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            const CQuiz4PCardDashMember* m = DMember(s);
            if (m == nullptr || !IsTaker(m) || m->m_iPlace != 0) {
                continue;
            }
            if (survival) {
                // The first taker's bonus is 1 in survival and 5 in a normal battle.
                GameMgr2_AddScore(s, 1, 19, 1);
            } else {
                GameMgr2_AddScore(s, kFirstBonus, 14, 1);
                if (m->m_iSelf) {
                    RecordAnswerStat(0, kFirstBonus, 0);
                }
            }
        }
        NextStep();
        break;
    case 2:
        if (t <= 100.0f) {
            return;
        }
        SendMemberEvent(18, 0, 0, 0);
        if (!GameMgr2_IsFinalRound()) {
            ForPlates(false);
        }
        RequestState(StateOf(DASH4P_END), 0);
        // Moves past the last step, so that the default branch does nothing until the requested
        // state takes over.
        NextStep();
        break;
    default: break;
    }
}

void CQuiz4PCardDash::ForPlates(bool open)
{
    // Survival skips opening and closing alike, so the two calls stay paired there as well.
    if (Game_IsBattleSurvival()) {
        return;
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(s, 1)) {
            if (open) {
                plate->Open();
            } else {
                plate->Close();
            }
        }
    }
}

void CQuiz4PCardDash::EnterWrong()
{
    SendMemberEvent(15, 0, 0, 0);
    Lamp_SetPattern(15);
    const CQuiz4PCardDashMember* own = Own();
    PlayJudgeEffect(QJUDGE_WRONG, own != nullptr && own->m_iPlace >= 0 ? 0 : -1, 0, 0);
    Lamp_SetPattern(15);
    m_Card.SetResult(2);
    if (!m_iTutorial) {
        BookLog_Printf("-X %d", m_iCardIndex);
    }
    // A wrong card judged clears every rest still running.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        // Runs over positions, as the sub-manager counts rests, and comes before LeaveWrong gives
        // the takers of this card their new ones. A wrong take therefore frees every seat that was
        // resting.
        if (QuizMgr_SubQuery(16, p, 0) > 0) {
            QuizMgr_SubCommand(40, p, 0);
        }
    }
    ShowRestMarks();
    ForPlates(true);
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        if (!IsTaker(m)) {
            continue;
        }
        // Shows the effect for a penalty that LeaveWrong applies later. The miss is not counted
        // before that, so Penalty gives the same value here, in UpdateWrong and in LeaveWrong.
        if (Penalty(s) > 0) {
            ChrEffect_Play(m->m_iPos, 69);
        }
        RequestReaction(s, 16);
        CharaTouch_SetSeatTimer(m->m_iPos, 1, 300.0f);
        TableDspMgr_SetWallEffect(s, 2, 1);
        if (m->m_iSelf && !m_iTutorial) {
            Lamp_SetPattern(15);
            RecordAnswerStat(1, 10, 0);
        }
    }
}

void CQuiz4PCardDash::UpdateWrong()
{
    const float t = GetStateTime();
    if (m_iSubStep == 0) {
        if (t < 20.0f) {
            return;
        }
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            if (!IsTaker(DMember(s))) {
                continue;
            }
            if (Game_IsBattleSurvival()) {
                GameMgr2_AddScore(s, -GameMgr2_GetQuizPoint(), 18, 1);
            } else {
                // The loss is 5 points with or without a penalty; a penalty only changes the kind
                // under which the score is booked.
                GameMgr2_AddScore(s, -kWrongPoints, Penalty(s) > 0 ? 16 : 0, 1);
            }
        }
        NextStep();
    } else if (m_iSubStep == 1 && t >= 120.0f) {
        // The take display is cleared before the card changes, as the next card counts its takes
        // from 0 again.
        ResetTakeDisplay(1);
        RequestState(StateOf(DASH4P_CARD_CHANGE), 0);
        UpdateTimerDisplay(kCardFrames, kCardFrames);
        NextStep();
    }
}

void CQuiz4PCardDash::LeaveWrong()
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (IsTaker(DMember(s))) {
            TableDspMgr_SetWallEffect(s, 2, 2);
        }
    }
    ForPlates(false);
    // The final round gives no rests. A penalty of 0 also skips the command, so that miss is not
    // counted either.
    if (!GameMgr2_IsFinalRound()) {
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PCardDashMember* m = DMember(s);
            const int32_t penalty = IsTaker(m) ? Penalty(s) : 0;
            if (penalty > 0) {
                // The sub-manager sets the position's rest to penalty + 1 and counts the miss.
                QuizMgr_SubCommand(39, m->m_iPos, penalty);
                m->SetPart(5, 0, penalty);
                m->SetPart(5, 2, penalty);
            }
        }
    }
    m_Card.PlayLeave();
}

// ---- [displays]

void CQuiz4PCardDash::ShowTake(int32_t seat)
{
    const CQuiz4PCardDashMember* m = DMember(seat);
    // The count goes into a shift below, so it is held to the four takes a card can have.
    if (m == nullptr || m_iTakeCount < 0 || m_iTakeCount > 3) {
        return;
    }
    const int32_t p = m->m_iPos;
    if (p < 0 || p > 3) {
        return;
    }
    const int32_t kindCode = m->m_iReaction == 0 ? 2300 : m->m_iReaction == 2 ? 2100 : 2200;
    m_fTakeDelay = kTakeDelay;
    m_bTakeDelayRunning = 1;
    SetTouchEnable(p, 1);
    Request(kSlotCommon, kActPause);
    Request(kSlotChara + p, kActPause);
    Request(kSlotCutIn + p, kActStart);
    Request(kSlotCutIn + p, kActData,
            (m_bTakeVariant ? 0x100000 : 0) + 0x600000 + kindCode + (0x10000 << m_iTakeCount));
    if (m->m_iReaction == 2) {
        CSprite* mark = m_Confident.GetSprite(p);
        CSprite* anchor = m_Confident.GetSprite(kConfidentAnchor);
        if (mark != nullptr) {
            ShowClip(mark, 0, 2);
            // Attached to the anchor at the slot of the position, so the mark sits with its
            // player; UpdateConfident takes it away after 120 frames.
            mark->AttachTo(anchor, p);
        }
        if (anchor != nullptr) {
            anchor->SetVisible(1);
        }
        m_aiConfidentTimer[p] = kConfidentFrames;
    }
    m_iTakeCount++;
    if (p == 0) {
        m_bTakeVariant = 1;
    }
}

void CQuiz4PCardDash::ResetTakeDisplay(int32_t withScoreReaction)
{
    // Undoes ShowTake for all four positions whether or not they took the card, so it may be
    // called at any time, also when nothing is on display.
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotCutIn + p, kActStop);
    }
    Request(kSlotCommon, kActResume);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActResume);
    }
    m_bTakeVariant = 1;
    m_bTakeDelayRunning = 0;
    m_iTakeCount = 0;
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        SetTouchEnable(p, 0);
    }
    if (withScoreReaction) {
        QuizMgr_SetCharaReactionByScore(-1);
    }
}

void CQuiz4PCardDash::RequestReaction(int32_t seat, int32_t code)
{
    const CQuiz4PCardDashMember* m = DMember(seat);
    if (m == nullptr) {
        return;
    }
    for (const ReactionRow& row : kReactions) {
        if (row.code != code) {
            continue;
        }
        const int32_t* id = row.id;
        int32_t reaction = id[0];
        if (row.pick == Pick::ByIndex) {
            reaction = Quiz_PickReaction(m->m_iReaction, id[0], id[1], id[2], id[3], id[4], id[5]);
        } else if (row.pick == Pick::ByDraw) {
            // Takes a number from the shared generator, even if the reaction is dropped just
            // below.
            reaction = Quiz_PickReaction(int32_t(jbRandomInt(3)), id[0], id[1], id[2], id[3], id[4], id[5]);
        }
        // While a take is shown only the late-take reaction goes to the cut-in; others are dropped.
        if (!m_bTakeDelayRunning) {
            Request(kSlotChara + m->m_iPos, kActData, reaction);
        } else if (code == kReactionLate) {
            Request(kSlotCutIn + m->m_iPos, kActData, reaction + 0x600000);
        }
        return;
    }
}

void CQuiz4PCardDash::UpdateRights()
{
    const int32_t m = GetLastPlace();
    // Derived from the highest place: with three rights and places 0 and 1 given, 3 - 1 - 1 = 1
    // remains. Late places would make it negative and are held at 0; without any place all rights
    // are shown.
    const int32_t remaining = m < 0 ? m_iRights : WzMisc::Clamp(m_iRights - m - 1, 0, m_iRights - 1);
    // The sprite is changed only when the number does, since restarting the clip in every frame
    // would keep it at its beginning.
    if (remaining == m_iRightsShown) {
        return;
    }
    if (CSprite* s = m_Overlay.GetSprite(kItemRights)) {
        s->SetVisible(1);
        WzMisc::DrawSpriteCell(s, 4, remaining);
        ShowClip(s, 3, 2);
        s->Evaluate(0);
    }
    m_iRightsShown = remaining;
}

void CQuiz4PCardDash::UpdateConfident()
{
    const int32_t d = int32_t(FrameTimer_GetFrameDelta());
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        if (m_aiConfidentTimer[p] <= 0) {
            continue;
        }
        m_aiConfidentTimer[p] -= d;
        if (m_aiConfidentTimer[p] <= 0) {
            if (CSprite* s = m_Confident.GetSprite(p)) {
                ShowClip(s, 1);
                s->SetAutoHide(1);
                s->ClearNextClip();
            }
            m_aiConfidentTimer[p] = 0;
        }
    }
}

// ---- [places]

int32_t CQuiz4PCardDash::GetLastPlace() const
{
    int32_t m = -1;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PCardDashMember* c = DMember(s)) {
            // Late takes count as well, so the result can reach or pass m_iRights; -1 means that
            // no seat has a place.
            m = std::max(m, std::max(c->m_iPlace, -1));
        }
    }
    return m;
}

int32_t CQuiz4PCardDash::CountFreePlaces() const
{
    int32_t used = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* c = DMember(s);
        // Late places hold no right and are left out, so the result stays right after a late take.
        used += c != nullptr && c->m_iPlace != -1 && c->m_iPlace < m_iRights ? 1 : 0;
    }
    return m_iRights - used;
}

int32_t CQuiz4PCardDash::GetLastTakerTime() const
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* c = DMember(s);
        // The seat with the last good place, m_iRights - 1. Until that place is given there is no
        // time to beat, and DASH4P_NO_TIME stands for it.
        if (c != nullptr && c->m_iPlace + 1 == m_iRights) {
            return c->m_iTakeTime;
        }
    }
    return DASH4P_NO_TIME;
}

namespace {

// The seats' takes as the local press order reads them (seat index = member number).
void PressSeats(const CQuiz4PCardDash& mode, PressOrderSeat* seats)
{
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PCardDashMember* o = mode.DMember(s)) {
            seats[s] = {o->m_iTakeTime, o->m_iCpu, o->m_iPlace};
        }
    }
}

} // namespace

int32_t CQuiz4PCardDash::ComputeTakeRank(int32_t seat) const
{
    // A negative seat means the own one. Without a member the rank is -1, which ComputePlace
    // passes on.
    const CQuiz4PCardDashMember* me = seat < 0 ? Own() : DMember(seat);
    if (me == nullptr) {
        return -1;
    }
    PressOrderSeat seats[QUIZ4P_SEATS];
    PressSeats(*this, seats);
    return PressOrder_Rank(seats, QUIZ4P_SEATS, me->m_iSeat);
}

int32_t CQuiz4PCardDash::ComputePlace(int32_t seat) const
{
    const int32_t rank = ComputeTakeRank(seat);
    const CQuiz4PCardDashMember* me = seat < 0 ? Own() : DMember(seat);
    // The lesson and rules without held places take the plain rank by time.
    if (rank < 0 || !m_pRules->skipHeldPlaces || Tutorial_IsRunning()) {
        return rank;
    }
    // A place already held moves the seat down (places computed at different moments).
    PressOrderSeat seats[QUIZ4P_SEATS];
    PressSeats(*this, seats);
    return PressOrder_SkipHeld(seats, QUIZ4P_SEATS, me->m_iSeat, rank, nullptr);
}

// ---- [messages]

void CQuiz4PCardDash::SendIndexed(int32_t code)
{
    // The four-player match's quiz number, so that the receivers' guard against another quiz holds.
    QuizComm msg;
    msg.m_Code = uint8_t(code);
    // The card index goes into the low 16 bits and the quiz number into the high ones: card 2 of
    // quiz 3 travels as 0x00030002. ApplyReceived takes the word apart the same way, so both must
    // change together.
    msg.m_ValueA = int32_t(uint32_t(m_iCardIndex & 0xFFFF) | uint32_t(GameMgr2_GetQuizNo() & 0xFFFF) << 16);
    msg.Send();
}

int32_t CQuiz4PCardDash::ApplyReceived(const QuizComm& msg)
{
    // Checked before the sender is used as a seat number. The result is 1 for a word that was
    // applied and 0 for one that was dropped.
    if (msg.m_Sender > 3) {
        return 0;
    }
    CQuiz4PCardDashMember* m = DMember(msg.m_Sender);
    if (m == nullptr) {
        return 0;
    }
    if (msg.m_Code == kCodeReady || msg.m_Code == kCodeJudged) {
        // A card index or quiz number other than the own drops the message.
        const uint32_t v = uint32_t(msg.m_ValueA);
        const int32_t index = int32_t(v & 0xFFFF);
        if (index >= DASH4P_CARDS || index != m_iCardIndex || int32_t(v >> 16) != (GameMgr2_GetQuizNo() & 0xFFFF)) {
            return 0;
        }
        (msg.m_Code == kCodeReady ? m->m_bReady : m->m_bJudged) = 1;
        return 1;
    }
    // The own state was already set when the word was sent, so from here on the own id is ignored.
    if (msg.m_Sender == Quiz_GetMyMemberId()) {
        return 0;
    }
    DebugLog("%s recv %d from %d", m_pRules->logName, msg.m_Code, msg.m_Sender);
    switch (msg.m_Code) {
    case kCodePlaced:
        m->SetPhase(DASH4P_PHASE_DONE);
        m->SetParam(DASH4P_PARAM_PLACED);
        return 1;
    case kCodeNoPlace:
        m->SetPhase(DASH4P_PHASE_DONE);
        m->SetParam(DASH4P_PARAM_NO_RIGHT);
        return 1;
    case kCodeLate:
    case kCodeFull:
        // Changes the display alone. Phase and parameter follow with the no-place word that the
        // sender's next state sends.
        m->SetPart(3, 0, 1);
        RequestReaction(msg.m_Sender, msg.m_Code == kCodeLate ? kReactionLate : 4);
        return 1;
    case kCodeTimeUp: m->m_bTimeUp = 1; return 1;
    case kCodeDone: m->SetPhase(DASH4P_PHASE_DONE); return 1;
    default: return 0;
    }
}

void CQuiz4PCardDash::ReceiveMessage()
{
    QuizComm m;
    // Takes at most one message in each call; further ones wait for the next frames.
    if (m.Receive()) {
        ApplyReceived(m);
    }
    if (!m_iTutorial) {
        PollRemoteTakes();
    }
}

// ---- [records]

void CQuiz4PCardDash::LogCardResult()
{
    // These two calls also run in the lesson; the test below keeps only the logs and records out
    // of it.
    SendMemberEvent(11, 0, 0, 0);
    ResetTakeDisplay(0);
    CPlayerData* me = Game_GetMyPlayerData();
    if (m_iTutorial || me == nullptr || Tutorial_IsRunning()) {
        return;
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PCardDashMember* m = DMember(s)) {
            BookLog_Printf("-R %s,%d,%d,%d,%d", SeatLetter(s), m->m_iPos, s, m->m_iPlace, m->m_iTakeTime);
        }
    }
    // The time of the first place, against which late takes are measured. It stays 0 when nobody
    // took the card.
    int32_t t0 = 0;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        t0 = m != nullptr && m->m_iPlace == 0 ? m->m_iTakeTime : t0;
    }
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PCardDashMember* m = DMember(s);
        if (m == nullptr) {
            continue;
        }
        const int64_t p = m->m_iPos + 1;
        // A seat without a take is recorded with 0. A taker gets its place (1403 to 1406), the
        // card's result and the card number from 1. A late seat is recorded with how far it was
        // behind: 210 against a first take at 150 gives 60.
        if (m->m_iPlace < 0) {
            PlayLog().AddRecordLL(1408, r, q, p, 0);
        } else if (m->m_iPlace < m_iRights) {
            PlayLog().AddRecordLL(1403 + std::min(m->m_iPlace, 3), r, q, p, m->m_iTakeTime);
            PlayLog().AddRecordLL(m_bCardCorrect ? 1401 : 1402, r, q, p, 0);
            PlayLog().AddRecordLL(1407, r, q, p, m_iCardIndex + 1);
            if (m->m_iSelf) {
                // Keeps a 1 once set, so one correct take marks the whole quiz as won for
                // RecordQuizEnd.
                m_bOwnTookCorrect = m_bCardCorrect ? 1 : m_bOwnTookCorrect;
                me->RecordQuizResult(QuizMgr_GetQuizKind(), 19, m_bCardCorrect ? 1 : 2, m->m_iTakeTime, m->m_iPlace,
                                     -1);
            }
        } else if (t0 < m->m_iTakeTime) {
            PlayLog().AddRecordLL(1408, r, q, p, m->m_iTakeTime - t0);
        }
    }
}

void CQuiz4PCardDash::RecordQuizEnd()
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (m_iTutorial || me == nullptr || Tutorial_IsRunning()) {
        return;
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    me->RecordQuizResult(kind, 0, m_bOwnTookCorrect != 0 ? 1 : 0, -1, -1, -1);
    // The flag is set by the touch itself, so a late take is no missed quiz; the extra result is
    // for a player who never touched a card.
    if (!m_bOwnTook) {
        me->RecordQuizResult(kind, 20, -1, -1, -1, -1);
    }
}
