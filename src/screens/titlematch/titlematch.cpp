// titlematch.cpp -- the round title-match screen: the players' records and titles of the round's
// quiz type, the challenger marks, and the staging of a title at stake with its cues and skips
//
//   [set-up]  records, grades, challenger marks, titles held and the title at stake
//   [start]   the panels and the caption model, built when the screen leaves its wait
//   [phases]  panels (60) -> titles (150) -> title at stake (15, 210, 240) -> slide out (60)
#include "screens/titlematch/titlematch.h"

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "framework/platform/vqplatform.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "graphics/hyenv.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/flow/flowsprites.h"
#include "screens/items/titlematchcheck.h"
#include "screens/notices/notices.h"

namespace {

constexpr int32_t kLayout = 118;
// Sprite indices in the layout: 0 is the base, 1 to 4 the number panels and 5 to 8 the title
// badges, one per position. The same indices address m_aMark, whose nine entries just cover them.
constexpr int32_t kBaseItem = 0, kNumberItem = 1, kTitleItem = 5;
// The first three are elements of the base sprite, and the number and title ones are the first of
// four in a row, by position: 4 to 7 and 9 to 12. Element 13 belongs to the badge and gives the
// plate's place within it.
constexpr int32_t kHeadingElement = 8, kNumberElement = 4, kTitleElement = 9, kBadgePlaceElement = 13;
constexpr int32_t kMarkAppearing = 1, kMarkLeaving = 6;
constexpr int32_t kSpriteLayer = 61, kStakeLayer = 62;
constexpr int32_t kCaptionLayer = 10;
constexpr int32_t kCaptionIn = 1100, kCaptionOut = 2100;
constexpr int32_t kPlatePriority = 3000;
constexpr float kPanelFrames = 60.0f, kTitleFrames = 150.0f, kOutFrames = 60.0f;
constexpr float kStakeCue = 15.0f, kStakeOutCue = 210.0f, kStakeFrames = 240.0f;
constexpr float kStakeX = 512.0f, kStakeY = 350.0f;
constexpr uint8_t kSkipSwitch = 0x02;

// TitleMatch_Create requests these banks by walking the list, but the destructor frees them by
// name and AllLoaded passes the count 3, so a change here has to be made in those places too.
const char* const kBanks[] = {"v2_titlematch", "titleplate_a", "titleplate_c"};
constexpr char kCaptionScene[] = "v2_titlematch/VBD/camera_TitleMatch_3DText_GameSpr";
constexpr char kCaptionResource[] = "v2_titlematch/VBR/camera_TitleMatch_3DText_GameSpr";
constexpr char kCaptionName[] = "camera_TitleMatch_3DText_GameSpr";
constexpr char kHeading[] = "平均順位（最新対人１００戦）";

// Title ids in blocks of ten per four-player quiz type.
struct TitleBlock {
    int32_t first;
    int32_t quizType;
};
// Kinds 16, 20, 22 and 28 have no block, so the title scan in SetUp finds nothing for them.
constexpr TitleBlock kTitleBlocks[] = {
    {20, 21}, {60, 17}, {70, 18}, {80, 19}, {90, 23}, {100, 24}, {110, 25}, {120, 26}, {130, 27}, {140, 29},
};

bool AllLoaded() { return TitleMatch_BanksLoaded(kBanks, 3); }

// A touch or the board's switch bit skips. The touch state is selected before its trigger is read,
// and a null board counts as not pressed.
bool SkipPressed()
{
    TouchPanel_SelectState(0);
    const VqPlatformNode* board = JvsIo_GetPlayerBoard(0);
    return TouchPanel_IsTrigger() != 0 || (board != nullptr && (board->player[0][0].pressed & kSkipSwitch) != 0);
}

// Position 0 is the own player, 1 to 3 the rivals by display position. Callers check for null,
// since a position may have no player data.
CPlayerData* PlayerAt(int32_t p) { return p == 0 ? Game_GetMyPlayerData() : Game_GetPlayerDataByPos2(p); }

} // namespace

int32_t TitleMatch_QuizTypeOfTitle(int32_t title)
{
    for (const TitleBlock& b : kTitleBlocks) {
        // The upper bound is exclusive: 29 is still in the block of 20 and gives 21, while 30
        // matches no block and gives 0.
        if (title >= b.first && title < b.first + 10) {
            return b.quizType;
        }
    }
    return 0;
}

// Stops at the first bank still missing; an empty list counts as loaded.
bool TitleMatch_BanksLoaded(const char* const* banks, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        if (!DataBankMgr_IsLoaded(banks[i])) {
            return false;
        }
    }
    return true;
}

// ---- [set-up]

CV2TitleMatch::CV2TitleMatch(PnTask* parent) : CScreenTask(parent) { SetUp(); }

// The caption model is made from the screen's group: the groups go only after it (so not at the
// kill, as the screen base would free them).
CV2TitleMatch::~CV2TitleMatch()
{
    // The track was made from the model, so it is deleted before it.
    ModelObj_DeleteTrack(m_pTrack);
    ModelObj_Delete(m_pModel);
    DataBankMgr_ReqFree("titleplate_a", 0);
    DataBankMgr_ReqFree("titleplate_c", 0);
    DataBankMgr_ReqFree("v2_titlematch", 0);
    for (CTitlePlate& p : m_Plate) {
        p.Release();
    }
    m_StakePlate.Release();
    m_Sprites.Release();
}

// The game type is asked for anew at each call, so Start, Update and Draw agree only while it
// stays the same for the life of the screen.
bool CV2TitleMatch::Doubles() const { return Game_GetGameType() == GAMETYPE_DOUBLES; }

void CV2TitleMatch::SetUp()
{
    // This runs inside the constructor, before the banks are requested, so it gathers data and
    // builds no sprites or plates.
    m_iQuizType = GameMgr2_GetQuizKind();
    if (Doubles()) {
        InformationBreak_Create(GetParent(), 1);
        return;
    }
    // The summary is read only for kinds 16 to 29. Outside that range, or without player data,
    // average and grade keep their 0, and the zero average makes Start show the panel without a
    // record.
    const bool kindInRange = m_iQuizType >= 16 && m_iQuizType <= 29;
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
        const CPlayerData* d = PlayerAt(p);
        if (d == nullptr || !kindInRange) {
            continue;
        }
        m_iAverage[p] = Summary_GetKindAverage(d->m_Summary, m_iQuizType);
        const int32_t grade = Summary_GetKindGrade(d->m_Summary, m_iQuizType);
        // 0xFF stands for no grade and becomes -1, so that a plain test for 0 or more tells
        // whether there is one.
        m_iGrade[p] = grade == 0xFF ? -1 : grade;
        // A player whose real type is CPU but who is shown as something else gets grade 2 in place
        // of the stored one, even where none was stored.
        if (d->GetShownPlayerType() != PLAYERTYPE_CPU && d->GetPlayerType() == PLAYERTYPE_CPU) {
            m_iGrade[p] = 2;
        }
    }
    // The challengers: the rivals of the best average placing, when it beats the own one.
    int32_t best = 0;
    for (int32_t p = 1; p < TITLEMATCH_POSITIONS; ++p) {
        // A lower average is a better placing and 0 means no record. With an own average of 250
        // and rivals at 200, 200 and 300, best becomes 200. An own average of 0 leaves best at 0,
        // as no rival can be below it.
        if (m_iAverage[p] != 0 && m_iAverage[p] < m_iAverage[0] && (best == 0 || m_iAverage[p] < best)) {
            best = m_iAverage[p];
        }
    }
    // A second pass, because the best value is known only after all rivals are seen and ties are
    // all marked: grades 2 and 3 at the best average become 18 and 19.
    for (int32_t p = 1; p < TITLEMATCH_POSITIONS && best != 0; ++p) {
        // A rival without a grade is left out, as -1 plus 16 would give 15, which reads as an
        // ordinary grade. The mark does not pass on to the next best rival.
        if (m_iAverage[p] == best && m_iGrade[p] >= 0) {
            m_iGrade[p] += TITLEMATCH_CHALLENGER;
        }
    }
    uint16_t list[16] = {};
    // Only the first entry of the list is used. A result of 0 leaves m_uStake at 0, which means no
    // title at stake throughout the screen.
    if (NickNameMgr_CheckTitleMatch(0, list, m_uTitle) != 0) {
        m_uStake = list[0];
    }
    // Ids are tried in rising order and a later hit overwrites an earlier one, so the highest
    // title held in the kind's block remains: 23 and 27 give 27.
    for (int32_t t = 20; t < 150; ++t) {
        if (TitleMatch_QuizTypeOfTitle(t) != m_iQuizType) {
            continue;
        }
        for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
            const CPlayerData* d = PlayerAt(p);
            if (d != nullptr && d->HasTitle(uint16_t(t))) {
                m_uTitle[p] = uint16_t(t);
            }
        }
    }
    if (m_uStake == 0) {
        InformationBreak_Create(GetParent(), 1);
    }
}

// ---- [start]

void CV2TitleMatch::Start()
{
    // In doubles no sprites, plates or caption are made, which is why Update and Draw return early
    // there as well.
    if (Doubles()) {
        return;
    }
    m_Sprites.Create(kLayout);
    CSprite* base = Item(kBaseItem);
    if (base == nullptr) {
        return;
    }
    FlowSprite_EvaluateAt(base, 0, 0.0f);
    FlowSprite_PlayOnce(base, 0);
    m_aMark[kBaseItem] = kMarkAppearing;
    FlowSound_PlaySe("se/slide_in.adx", 498);
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
        CSprite* n = Item(kNumberItem + p);
        n->SetVisible(1);
        n->AttachTo(base, kNumberElement + p);
        // The average is stored times 100 and shown digit by digit: 250 puts 0, 5 and 2 on clips
        // 2, 3 and 4, lowest digit first.
        if (m_iAverage[p] != 0 && m_iGrade[p] >= 0) {
            FlowSprite_EvaluateAt(n, 2, float(m_iAverage[p] % 10));
            FlowSprite_EvaluateAt(n, 3, float(m_iAverage[p] / 10 % 10));
            FlowSprite_EvaluateAt(n, 4, float(m_iAverage[p] / 100 % 10));
            n->SetClip(8);
            // The remainder strips the challenger mark, so a marked 18 shows the frame of grade 2.
            n->SetFrame(float(m_iGrade[p] % TITLEMATCH_CHALLENGER));
        } else {
            n->SetClip(5);
            n->SetFrame(0.0f);
        }
        n->Evaluate(1);
        // Clip 9 is held at frame 0 for everyone here; ShowTitles moves it to frame 1 for the
        // challengers, so the mark is not given away while the panels come in.
        FlowSprite_EvaluateAt(n, 9, 0.0f);
        FlowSprite_EvaluateAt(n, 0, 0.0f);
        FlowSprite_PlayOnce(n, 0, 1, 1);
        m_aMark[kNumberItem + p] = kMarkAppearing;
        CSprite* badge = Item(kTitleItem + p);
        // The badge stays hidden until ShowTitles. Its visibility also decides whether Update
        // moves the plate, Draw draws it and SlideOut plays the badge out.
        badge->SetVisible(0);
        badge->AttachTo(base, kTitleElement + p);
        if (m_uTitle[p] != 0) {
            m_Plate[p].Set(m_uTitle[p], 0, kPlatePriority, 1, 0);
        }
    }
    // Set even when m_uStake is 0; Draw shows this plate only in the two stake phases, which are
    // entered only with a title at stake.
    m_StakePlate.Set(m_uStake, 2, kPlatePriority, 1, 0);
    if (m_pModel == nullptr) {
        m_pModel = ModelObj_FromBank(kCaptionScene, kCaptionResource, nullptr);
    }
    if (m_pModel != nullptr && m_pTrack == nullptr) {
        m_pTrack = ModelObj_NewTrack(m_pModel, DataBankMgr_GetAnimIndex(kCaptionName));
        if (m_pTrack != nullptr) {
            // The caption's layer is kept off until Caption switches it on at the first stake cue.
            m_pTrack->ClearLayerFlag(kCaptionLayer);
        }
    }
}

// The entry step of the titles phase. It brings in the badges and plates of players with a title
// and marks the challengers, with one sound for each group however many players are in it.
void CV2TitleMatch::ShowTitles()
{
    bool shown = false;
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
        if (m_uTitle[p] == 0) {
            continue;
        }
        CSprite* badge = Item(kTitleItem + p);
        FlowSprite_EvaluateAt(badge, 0, 0.0f);
        FlowSprite_PlayOnce(badge, 0);
        m_aMark[kTitleItem + p] = kMarkAppearing;
        m_Plate[p].FadeIn(0);
        shown = true;
    }
    if (shown) {
        FlowSound_PlaySe("se/Rank_2nd.adx", 337);
    }
    bool warned = false;
    for (int32_t p = 1; p < TITLEMATCH_POSITIONS; ++p) {
        if (m_iGrade[p] < TITLEMATCH_CHALLENGER) {
            continue;
        }
        CSprite* n = Item(kNumberItem + p);
        // Drops the clip queued to follow, so that it does not take over from the challenger clip
        // started below.
        n->ClearNextClip();
        FlowSprite_EvaluateAt(n, 9, 1.0f);
        FlowSprite_PlayOnce(n, 10, 1, 1);
        n->SetFrame(1.0f);
        n->Evaluate(1);
        warned = true;
    }
    if (warned) {
        FlowSound_PlaySe("se/411_warning_icon.adx", 69);
    }
}

void CV2TitleMatch::SlideOut()
{
    CSprite* base = Item(kBaseItem);
    if (base != nullptr) {
        FlowSprite_EvaluateAt(base, 1, 0.0f);
        FlowSprite_PlayOnce(base, 1);
        m_aMark[kBaseItem] = kMarkLeaving;
    }
    FlowSound_PlaySe("se/slide_out.adx", 499);
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
        CSprite* badge = Item(kTitleItem + p);
        // Only badges that were brought in leave. The number panels need no clip of their own, as
        // they are attached to the base.
        if (badge != nullptr && badge->IsVisible()) {
            FlowSprite_EvaluateAt(badge, 1, 0.0f);
            FlowSprite_PlayOnce(badge, 1);
            m_aMark[kTitleItem + p] = kMarkLeaving;
        }
        m_Plate[p].FadeOut(0);
    }
}

// The caption's layer 10 switched on with the value that selects its part.
void CV2TitleMatch::Caption(int32_t value)
{
    // Recorded even without a track, so the last cue can be read when the caption model could not
    // be made.
    m_iCaptionValue = value;
    if (m_pTrack != nullptr) {
        m_pTrack->SetLayerFlag(kCaptionLayer);
        m_pTrack->SetLayerActive(kCaptionLayer, 0);
        m_pTrack->SetElementValue(kCaptionLayer, 1, value);
    }
}

bool CV2TitleMatch::Skip(float mark)
{
    if (!SkipPressed()) {
        return false;
    }
    // Adds just the frames that are missing: at 100 with a mark of 240 it adds 140. m_fPrevTime is
    // left alone, so a cue lying between the old and the new time still counts as passed in this
    // frame.
    m_Phase.Add(mark - m_Phase.Frames());
    FlowSound_PlaySe("se/Skip.adx", 346);
    return true;
}

// ---- [phases]

// Each phase: the frames it waits, the phase after and its step. A phase's time is the frames counted
// in it before this frame (the panels': with this one, as they start in the frame that counts first),
// so a wait to a time of T is one of more than T - 1 frames (the panels' T - 2). The titles and the
// title match stay once their frames have passed, until the end is asked for; the titles follow the
// panels (shown as they are entered) and the slide out ends the screen by their rows.
const ScreenPhase<CV2TitleMatch> CV2TitleMatch::kPhases[5] = {
    {TITLEMATCH_PANELS, "panels", kPanelFrames - 2.0f, TITLEMATCH_TITLES, &CV2TitleMatch::ShowPanels},
    {TITLEMATCH_TITLES, "titles", kTitleFrames - 1.0f, TITLEMATCH_TITLES, &CV2TitleMatch::ShowHeldTitles,
     &CV2TitleMatch::ShowTitles},
    {TITLEMATCH_STAKE, "title at stake", kStakeFrames - 1.0f, TITLEMATCH_STAKE, &CV2TitleMatch::StageStake},
    {TITLEMATCH_OUT, "out", kOutFrames - 1.0f, TITLEMATCH_ENDED, nullptr},
    {TITLEMATCH_OUT_STAKE, "out with the title at stake", kOutFrames - 1.0f, TITLEMATCH_ENDED, nullptr},
    // TITLEMATCH_LOADING: Update starts the screen; TITLEMATCH_ENDED: none, the caller deletes it.
};

float CV2TitleMatch::Time() const { return m_Phase.Frames(); }

// In doubles the screen ends with the panels' frames, showing nothing.
void CV2TitleMatch::ShowPanels()
{
    // Without this the row would lead on to the titles, whose entry step uses sprites that Start
    // does not make in doubles.
    if (RowOver() && Doubles()) {
        m_iFinished = 1;
        ChangePhase(kPhases, TITLEMATCH_ENDED);
    }
}

void CV2TitleMatch::ShowHeldTitles()
{
    if (!RowOver()) {
        Skip(kTitleFrames);
    }
    // Asked again rather than joined to the test above, because a skip may just have ended the row
    // and is then acted on in the same frame.
    if (!RowOver()) {
        return;
    }
    // With a title at stake the screen goes on by itself and is not yet finished; StageStake sets
    // the flag later.
    if (m_uStake != 0) {
        ChangePhase(kPhases, TITLEMATCH_STAKE);
        for (int32_t p = 1; p < TITLEMATCH_POSITIONS; ++p) {
            if (m_iGrade[p] >= TITLEMATCH_CHALLENGER) {
                CSprite* n = Item(kNumberItem + p);
                n->ClearNextClip();
                FlowSprite_PlayOnce(n, 11, 1, 1);
                n->SetFrame(1.0f);
                n->Evaluate(1);
            }
        }
        return;
    }
    // Reached in each frame from here on until the end is requested, so an earlier request takes
    // effect at once and a later one in the frame that sees it.
    m_iFinished = 1;
    if (m_iEndRequested) {
        SlideOut();
        ChangePhase(kPhases, TITLEMATCH_OUT);
    }
}

void CV2TitleMatch::StageStake()
{
    // True in the one frame where the time reaches 15, for instance from 14 to 15, so voice, sound
    // and caption start once.
    if (Passed(kStakeCue)) {
        FlowSound_PlayVoice("system_mirk/mirk_100000028.adx", 1391);
        FlowSound_PlaySe("se/396_title_match.adx", 61);
        for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
            if (m_uTitle[p] != 0) {
                m_Plate[p].FadeIn(0);
            }
        }
        m_StakePlate.SetPos(kStakeX, kStakeY, 1.0f, 1.0f);
        m_StakePlate.FadeIn(0);
        Caption(kCaptionIn);
    }
    // Skipping opens only after the first cue, and it is handled before the 210 cue. A skip from
    // 100 to 240 thus still fades the plate and sends the caption out in this frame; one made
    // after 210 does not repeat that cue.
    if (Time() > kStakeCue && !RowOver()) {
        Skip(kStakeFrames);
    }
    if (Passed(kStakeOutCue)) {
        m_StakePlate.FadeOut(0);
        Caption(kCaptionOut);
    }
    if (RowOver()) {
        m_iFinished = 1;
        if (m_iEndRequested) {
            SlideOut();
            // A separate slide-out phase from the one without a stake, so that Draw goes on
            // drawing the stake plate.
            ChangePhase(kPhases, TITLEMATCH_OUT_STAKE);
        }
    }
}

void CV2TitleMatch::Update()
{
    // Latched, so the banks are no longer polled once they have all been seen loaded.
    if (!m_iLoaded) {
        if (!AllLoaded()) {
            return;
        }
        m_iLoaded = 1;
    }
    if (m_Phase.Phase() == TITLEMATCH_LOADING) {
        if (!m_iStartRequested) {
            return;
        }
        // The phase changes and Start builds the sprites before RunRows below, so this frame
        // already counts as the first of the panels.
        ChangePhase(kPhases, TITLEMATCH_PANELS);
        Start();
    }
    // Taken before RunRows, since a skip there moves the time on and Passed needs the time from
    // before the jump.
    m_fPrevTime = Time() - FrameTimer_GetFrameDelta();
    RunRows(kPhases);
    if (Doubles()) {
        return;
    }
    // The sprites are advanced after the phase steps and before the loop below, which reads the
    // element positions they have just been evaluated to.
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
    m_StakePlate.Update();
    CSprite* base = Item(kBaseItem);
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS && base != nullptr; ++p) {
        CSprite* badge = Item(kTitleItem + p);
        if (!badge->IsVisible()) {
            continue;
        }
        // The plate sits at the base's place for this position plus the offset inside the badge,
        // so it follows both while they slide. A missing element counts as 0.
        const SpriteElementValues* at = base->GetElementValues(kTitleElement + p);
        const SpriteElementValues* off = badge->GetElementValues(kBadgePlaceElement);
        const float x = (at != nullptr ? at->x : 0.0f) + (off != nullptr ? off->x : 0.0f);
        const float y = (at != nullptr ? at->y : 0.0f) + (off != nullptr ? off->y : 0.0f);
        m_Plate[p].SetPos(x, y, 1.0f, 1.0f);
        m_Plate[p].Update();
    }
    if (m_pTrack != nullptr) {
        DrawLayer_Select(kSpriteLayer);
        LightSet_Apply(kSpriteLayer, 4);
        m_pTrack->Update(FrameTimer_GetFrameDelta());
        // The light set is put back to 0 after each use, as later drawing on the layer would
        // otherwise keep set 4.
        LightSet_Apply(kSpriteLayer, 0);
    }
}

void CV2TitleMatch::Draw()
{
    if (m_Phase.Phase() == TITLEMATCH_LOADING || Doubles()) {
        return;
    }
    DrawLayer_Select(kSpriteLayer);
    m_Sprites.Draw();
    if (const CSprite* base = Item(kBaseItem)) {
        const SpriteElementValues* at = base->GetElementValues(kHeadingElement);
        FontPrint_SetFont(1);
        FontPrint_SetSize(28, 28);
        FontPrint_SetHAlign(1);
        FontPrint_SetColor(0, 0, 0, 255);
        FontPrint_SetPriority(kPlatePriority);
        const char* name = QuizMgr_GetQuizKindName(m_iQuizType);
        FontPrint_PrintfF(at != nullptr ? at->x : 0.0f, (at != nullptr ? at->y : 0.0f) + 4.0f, "%s %s",
                          name != nullptr ? name : "", kHeading);
        // The alignment is shared font state, so it is put back for whatever prints next.
        FontPrint_SetHAlign(0);
    }
    for (int32_t p = 0; p < TITLEMATCH_POSITIONS; ++p) {
        const CSprite* badge = Item(kTitleItem + p);
        if (badge != nullptr && badge->IsVisible()) {
            m_Plate[p].Draw();
        }
    }
    DrawLayer_Select(kStakeLayer);
    if (m_Phase.Phase() == TITLEMATCH_STAKE || m_Phase.Phase() == TITLEMATCH_OUT_STAKE) {
        m_StakePlate.Draw();
    }
    // The stake plate went to its own layer; the caption model belongs to the sprite layer, which
    // has to be selected again.
    DrawLayer_Select(kSpriteLayer);
    if (m_pTrack != nullptr) {
        LightSet_Apply(kSpriteLayer, 4);
        HyDrawModel(m_pTrack);
        LightSet_Apply(kSpriteLayer, 0);
    }
}

void CV2TitleMatch::Draw2()
{
    // The track test also covers doubles, where Start returns before making one.
    if (m_Phase.Phase() == TITLEMATCH_LOADING || m_pTrack == nullptr) {
        return;
    }
    DrawLayer_Select(kSpriteLayer);
    LightSet_Apply(kSpriteLayer, 4);
    m_pTrack->Step();
    LightSet_Apply(kSpriteLayer, 0);
}

// ---- the call interface

int32_t TitleMatch_Create(PnTask* parent)
{
    CV2TitleMatch* s = CV2TitleMatch::Create(parent);
    if (s == nullptr) {
        return 0;
    }
    // Requested only once a new screen exists, so a refused call adds no loads that no destructor
    // would free.
    for (const char* b : kBanks) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
    // Set at once; Update still waits in the loading phase until the banks are in.
    s->m_iStartRequested = 1;
    return 1;
}

int32_t TitleMatch_IsFinished()
{
    const CV2TitleMatch* s = CV2TitleMatch::Get();
    return s != nullptr ? s->m_iFinished : 0;
}

void TitleMatch_RequestEnd()
{
    if (CV2TitleMatch* s = CV2TitleMatch::Get()) {
        // Only leaves a request. The titles or stake step acts on it once its time is over, so
        // asking early does not cut the screen short.
        s->m_iEndRequested = 1;
    }
}

int32_t TitleMatch_IsEnd()
{
    const CV2TitleMatch* s = CV2TitleMatch::Get();
    // A missing screen gives 0 as well, so the end has to be read before TitleMatch_Delete.
    return s != nullptr && s->m_Phase.Phase() > TITLEMATCH_OUT_STAKE ? 1 : 0;
}

int32_t TitleMatch_Delete()
{
    if (CV2TitleMatch::Get() == nullptr) {
        return 0;
    }
    CV2TitleMatch::Delete();
    return 1;
}

CV2TitleMatch* TitleMatch_Get() { return CV2TitleMatch::Get(); }
