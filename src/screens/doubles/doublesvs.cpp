// doublesvs.cpp -- the doubles versus intro: building, the state timeline, the statistics window,
// the special-player marks, the rank-gap notice, the title match, the round menu and the drawing
#include "screens/doubles/doublesvs.h"

#include <cstring>
#include <string>

#include "anim/core/track.h"
#include "app/config/bookkeeping.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/chara/chara.h"
#include "displays/plates/nameplate.h"
#include "displays/plates/titleplate.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "player/playerdata.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/internal/matching_internal.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/fourstartorder.h"
#include "screens/items/nicknamemgr.h"

using dmatch::ElementXY;
using dmatch::Se;

namespace {

// Plays a timed versus intro for two pairs of players, then reports itself done. Update waits for
// the banks, builds sprites, plates, tracks and round menu once, and from then on steps the phase
// table kPhases, whose entry functions open sprites and track layers and whose step functions
// branch or end a phase. m_iSetUp holds back drawing until the build is over. The round menu and
// the mark sounds run on timers of their own, and the menu hands control back through
// m_Menu.state. Positions 0 and 1 form pair A, 2 and 3 pair B.
const char* const kBanks[4] = {"doublesvs", "nameplateV2_e", "vs6", "titleplate_c"};
constexpr char kSheet[] = "Wzv3_Doubles_VsScreen";
constexpr char kMenuSheet[] = "Wzv2_MatchComp_Doubles";
constexpr int32_t kPlateKind = 8;
// Indexed by player position. The values fall between the rank-gap sprite (4950) and the title
// backdrop (4860) set in Build.
constexpr int32_t kPlatePriority[4] = {4948, 4946, 4944, 4942};
constexpr int32_t kBadgePriority[2] = {4858, 4838};
constexpr float kBadgeX[2] = {0.0f, 515.0f};
// Elements of the menu's base sprite, one per round. They place the round names and also supply
// their alpha, so the name, its description and the line fade together.
constexpr int32_t kMenuAnchors[3] = {25, 29, 34};
constexpr int32_t kMenuTextElement = 9; // a round name's place of its description
// Same order as the track indices and as the layer tables in Draw and Draw2. The default scene is
// bound twice so that each pair's characters have their own track, drawn in layers 7 and 8.
const char* const kTrackScenes[VSTRACKS] = {"matching2vs2_ita",     "matching2vs2_BgFire",  "matching2vs2_BgFire_02",
                                            "matching2vs2_default", "matching2vs2_default", "camera_matching2vs2_2D"};
const char* const kMenuCues[3] = {"se/Ochehit_4th.adx", "se/Ochehit_3rd.adx", "se/Ochehit_2nd.adx"};
constexpr int32_t kMenuCueColumns[3] = {326, 325, 324};

// May return null, so callers check the result or pass it to helpers that accept null.
CPlayerData* Member(int32_t pos) { return pos == 0 ? Game_GetMyPlayerData() : Game_GetPlayerDataByPos2(pos); }

// A missing player or missing character data counts as male, so a layer can still be picked.
bool Female(CPlayerData* p)
{
    const CICCardChrData* c = p != nullptr ? Game_GetCharaData(p) : nullptr;
    return c != nullptr && c->Sex == 1;
}

// The pair's character layer from its members' sexes: both male, both female, first male, first female.
int32_t PairLayer(int32_t first, bool a, bool b) { return first + (a == b ? (a ? 1 : 0) : (a ? 3 : 2)); }

// Compares the whole character record byte by byte, so one differing field is enough to make the
// looks differ. Missing data on either side never counts as a match.
bool SameLook(CPlayerData* a, CPlayerData* b)
{
    const CICCardChrData* x = Game_GetCharaData(a);
    const CICCardChrData* y = Game_GetCharaData(b);
    return x != nullptr && y != nullptr && std::memcmp(x, y, sizeof *x) == 0;
}

// Digit d of the value on clip c, evaluated.
void Digit(CSprite& s, int32_t clip, int32_t digit)
{
    s.SetClip(clip);
    s.SetFrame(float(digit));
    s.Evaluate(0);
}

} // namespace

// Win rate in hundredths of a percent, rounded down: 2 wins and 1 loss give 20000 / 3 = 6666,
// shown as four digits. Draws don't enter the ratio, but they do separate "no games" (-1) from
// "only draws" (0). The 64-bit operands keep the multiplication by 10000 from overflowing.
int32_t CDoublesVs::RateOf(const CPlayerData* record)
{
    if (record == nullptr) {
        return -1;
    }
    const ServDoublesData& d = record->m_ServData.m_DoublesData;
    const int64_t w = d.Win, l = d.Lose;
    if (w + l + d.Draw == 0) {
        return -1;
    }
    return w + l == 0 ? 0 : int32_t(w * 10000 / (w + l));
}

// Ranks are stored from 0 and shown from 1. A negative rank or 0x7FFFFFFF is shown as level 1; the
// latter would also overflow when 1 is added.
int32_t CDoublesVs::LevelOf(const CPlayerData* record)
{
    if (record == nullptr || record->m_iPairRank < 0 || record->m_iPairRank == 0x7FFFFFFF) {
        return 1;
    }
    return record->m_iPairRank + 1;
}

CDoublesVs::CDoublesVs(PnTask* parent) : CScreenTask(parent)
{
    // Update and Draw walk m_pList until they meet a null pointer, so the entry after the last
    // sprite has to stay null. Sprites start hidden and are shown by the phases.
    for (int32_t i = 0; i < VS_SPRITES; ++i) {
        m_Sprites[i].SetVisible(0);
        m_pList[i] = &m_Sprites[i];
    }
    // The titles the match brings (the title match shows them).
    NickNameMgr_CheckDoublesGet(m_Titles);
    // The banks are freed in the destructor, after the scene and the plates drawn from them.
    for (const char* b : kBanks) {
        DataBankMgr_ReqLoad(b, 0, 0);
    }
}

// Teardown runs from users to resources: the seats' motions are cleared first, tracks go before
// the model they are bound to, and the banks are freed last.
CDoublesVs::~CDoublesVs()
{
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    qscene::DeleteTracks(m_pTracks);
    qscene::DeleteModel(m_pModel);
    qscene::Delete(m_pTitleTrack);
    qscene::DeleteModel(m_pTitleModel);
    for (CTitlePlate*& t : m_pTitlePlates) {
        qscene::Delete(t);
    }
    for (CNamePlateV2*& p : m_pPlates) {
        // The plates are created in Build, so they are null if the screen is deleted before its
        // banks have loaded.
        if (p != nullptr) {
            p->Release();
            qscene::Delete(p);
        }
    }
    for (const char* b : kBanks) {
        DataBankMgr_ReqFree(b, 0);
    }
}

// Runs once, from Update, after all the banks are in, because the sprites, the model and the menu
// look up their data there.
void CDoublesVs::Build()
{
    struct Def {
        const char* anim;
        int32_t first, count, priority;
    };
    // Each row sets up a run of sprites that share one animation, and each further sprite gets a
    // priority 2 lower. The six status bases take 4996 down to 4986, so the next row starts at
    // 4984. Raising a count without moving the following rows makes priorities overlap.
    const Def defs[] = {{"Doubles_Vs_BackBase", VS_BACK, 1, 5000},
                        {"Doubles_Vs_UpperPart", VS_UPPER, 1, 4998},
                        {"Doubles_Vs_StatusBase", VS_STATUS_BASE, 6, 4996},
                        {"Doubles_Vs_Status", VS_STATUS, 6, 4984},
                        {"Doubles_Vs__Null", VS_NULL, 2, 4972},
                        {"Doubles_Vs_RateBace", VS_RATE_BASE, 1, 4968},
                        {"Doubles_Vs_Status_ExcellentMark", VS_EXCELLENT, 2, 4966},
                        {"Doubles_Vs_RateNumber", VS_RATE, 2, 4962},
                        {"Doubles_Vs_LevelNumber", VS_LEVEL, 2, 4958},
                        {"Doubles_Vs_HigherRank", VS_HIGHER_RANK, 1, 4950},
                        {"Doubles_Vs_TitleMatch_BackBase", VS_TITLE_BACK, 1, 4860}};
    for (const Def& d : defs) {
        for (int32_t i = 0; i < d.count; ++i) {
            FlowSprite_SetUp(&m_Sprites[d.first + i], kBanks[0], kSheet, d.anim, 0, d.priority - 2 * i);
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        m_pPlates[i] = new CNamePlateV2();
        m_pPlates[i]->Init(kPlateKind);
        m_pPlates[i]->SetPlayer(i, 0, 0);
        m_pPlates[i]->SetPriority(kPlatePriority[i]);
    }
    SetBadges();
    Build3D();
    BuildMenu();
    // Set last: Draw and Draw2 do nothing until it is set, and Update would otherwise build again.
    m_iSetUp = 1;
}

// The badges once "doubles_pair_class" is in: pair A from positions 0 and 1, pair B from 2 and 3,
// without a relationship when the two members belong to different shops.
void CDoublesVs::SetBadges()
{
    for (int32_t k = 0; k < 2; ++k) {
        CPlayerData* first = Member(2 * k);
        if (m_iClassSet[k] != 0 || first == nullptr) {
            continue;
        }
        const ServDoublesData& d = first->m_ServData.m_DoublesData;
        const int32_t relation = Game_IsDifferentShopPlayer(first, Member(2 * k + 1)) != 0 ? -1 : int32_t(d.Relation);
        m_iClassSet[k] =
            m_Class[k].Set(PAIRCLASS_VS, int32_t(d.PairRank), int32_t(d.PairRankLv), relation, kBadgePriority[k]);
        // ShowPair has already made its Open call if the pair's entry phase was reached before the
        // badge could be set, so a late badge is opened here. The comparison relies on the phase
        // constants being in playing order.
        if (m_iClassSet[k] != 0 && m_Phase.Phase() >= (k == 0 ? DVS_PHASE_PAIR_A : DVS_PHASE_PAIR_B)) {
            m_Class[k].Open(0);
        }
    }
}

void CDoublesVs::Build3D()
{
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    // Layers 11 to 14 belong to pair A and 15 to 18 to pair B. The choice is stored because the
    // layers are only activated later, in ShowSet and ShowPairBScene.
    m_iPairLayer[0] = PairLayer(11, Female(Member(0)), Female(Member(1)));
    m_iPairLayer[1] = PairLayer(15, Female(Member(2)), Female(Member(3)));
    m_pModel = qscene::BuildModel(kBanks[0], "matching2vs2_default");
    for (int32_t i = 0; i < VSTRACKS; ++i) {
        m_pTracks[i] = qscene::BindTrack(m_pModel, DataBankMgr_GetAnimIndex(kTrackScenes[i]));
    }
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    HyScreen* saved[2] = {};
    DrawLayer_CreateSeatTargets(2, w, h, saved);
    ChrMgr_SetPerSeatLayer(1);
}

// Prepares the menu hidden, long before it is shown. m_Menu.state runs 1 built, 2 open, 3 closing,
// 4 closed; OpenMenu makes the first step, StepMenu the others, and MenuStep waits for 4.
void CDoublesVs::BuildMenu()
{
    const auto setUp = [](CSprite& s, const char* anim, int32_t priority) {
        s.Setup(DataBankMgr_GetPxc((std::string(kBanks[0]) + "/PXC/" + kMenuSheet).c_str()),
                DataBankMgr_GetPxa((std::string(kBanks[0]) + "/PXA/" + anim).c_str()),
                DataBankMgr_GetTex((std::string(kBanks[0]) + "/TEX/" + kMenuSheet).c_str()), 1, 1.0f, priority);
        s.SetVisible(0);
    };
    setUp(m_Menu.base, "MatchComp_RoundMenu_Null", 4000);
    WzMisc::DrawSpriteCell(&m_Menu.base, 3, 2);
    for (int32_t i = 0; i < 3; ++i) {
        CSprite& r = m_Menu.rounds[i];
        setUp(r, "MatchComp_RoundMenu_Name", 3998);
        // Kept for DrawRoundDescriptions, which needs the kind on each frame.
        m_Menu.kinds[i] = Game_GetVsQuizKind(i);
        WzMisc::DrawSpriteCell(&r, 3, 0);
        WzMisc::DrawSpriteCell(&r, 1, m_Menu.kinds[i]);
        WzMisc::DrawSpriteCell(&r, 2, Game_GetVsRoundParam(i));
        r.AttachTo(&m_Menu.base, kMenuAnchors[i]);
    }
    DebugLog("DoublesVs: rounds %d %d %d", int(m_Menu.kinds[0]), int(m_Menu.kinds[1]), int(m_Menu.kinds[2]));
    m_Menu.state = 1;
    m_Menu.time = 0.0f;
    m_Menu.prevTime = -1.0f;
}

// A track that could not be bound is skipped, so the phases carry on without that part of the
// scene.
void CDoublesVs::Activate(int32_t track, int32_t layer, int32_t value)
{
    if (m_pTracks[track] != nullptr) {
        m_pTracks[track]->SetLayerActive(layer, 0);
        m_pTracks[track]->SetElementValue(layer, 1, value);
    }
}

void CDoublesVs::RatesAndLevels()
{
    Se("se/Window_Hanyou.adx", 368);
    FlowSprite_Open(&m_Sprites[VS_RATE_BASE], 0, 1);
    CSprite& window = m_Sprites[VS_RATE_BASE];
    for (int32_t k = 0; k < 2; ++k) {
        // The first member's record stands for the pair, both for the rate and for the level.
        const CPlayerData* first = Member(2 * k);
        m_iRate[k] = RateOf(first);
        m_iLevel[k] = LevelOf(first);
        CSprite& rate = m_Sprites[VS_RATE + k];
        rate.SetVisible(1);
        rate.AttachTo(&window, 7 + k);
        rate.SetLoop(0);
        const int32_t r = m_iRate[k];
        // No games played: the four digit clips get frame 10 instead of a digit.
        if (r < 0) {
            for (int32_t c = 0; c < 4; ++c) {
                Digit(rate, c, 10);
            }
        } else {
            // Clip 0 holds the last digit. A rate of 7050 puts 0, 5, 0 and 7 on clips 0 to 3. Clip
            // 3 is set only from 1000 (10%) and clip 4 only at 10000, when no game was lost.
            Digit(rate, 0, r % 10);
            Digit(rate, 1, r / 10 % 10);
            Digit(rate, 2, r / 100 % 10);
            if (r > 999) {
                Digit(rate, 3, r / 1000 % 10);
            }
            if (r > 9999) {
                Digit(rate, 4, r / 10000 % 10);
            }
        }
        rate.SetSpeed(0.0f);
        CSprite& level = m_Sprites[VS_LEVEL + k];
        level.SetVisible(1);
        level.AttachTo(&window, 9 + k);
        // All five clips are reset first, since the loop below stops at the number's highest
        // digit. Level 12 sets clip 0 to 2 and clip 1 to 1, then ends because 12 < 100.
        for (int32_t c = 4; c >= 0; --c) {
            Digit(level, c, 0);
        }
        Digit(level, 0, m_iLevel[k] % 10);
        for (int32_t p = 1, ten = 10; p <= 4 && m_iLevel[k] >= ten; ++p, ten *= 10) {
            Digit(level, p, m_iLevel[k] / ten % 10);
        }
        level.SetSpeed(0.0f);
    }
    // The sign of better picks the pair: above 0 attaches the mark to pair A's element with clip
    // 0, below 0 to pair B's with clip 1. A tie hides the mark.
    const auto mark = [&window](CSprite& s, int32_t better, int32_t elementA, int32_t elementB) {
        s.SetVisible(better != 0 ? 1 : 0);
        if (better != 0) {
            s.AttachTo(&window, better > 0 ? elementA : elementB);
            s.SetClip(better > 0 ? 0 : 1);
            s.SetFrame(0.0f);
            s.Evaluate(0);
            s.SetSpeed(0.0f);
        }
    };
    // If either pair has no rate, both marks stay hidden, the level mark included, even when the
    // levels differ.
    const bool rates = m_iRate[0] >= 0 && m_iRate[1] >= 0;
    const auto cmp = [](int32_t a, int32_t b) { return a > b ? 1 : a < b ? -1 : 0; };
    mark(m_Sprites[VS_EXCELLENT], rates ? cmp(m_iRate[0], m_iRate[1]) : 0, 11, 13);
    mark(m_Sprites[VS_EXCELLENT + 1], rates ? cmp(m_iLevel[0], m_iLevel[1]) : 0, 12, 14);
}

// Six slots, 0-2 pair A, 3-5 pair B, each a mark kind 1-7 (0 none).
void CDoublesVs::SpecialMarks()
{
    CPlayerData* m[4] = {Member(0), Member(1), Member(2), Member(3)};
    // One missing player drops the marks of both pairs.
    if (m[0] == nullptr || m[1] == nullptr || m[2] == nullptr || m[3] == nullptr) {
        return;
    }
    for (int32_t k = 0; k < 2; ++k) {
        int32_t* slot = &m_Marks[3 * k];
        CPlayerData* a = m[2 * k];
        CPlayerData* b = m[2 * k + 1];
        // The pair counter: the games the pair has played together.
        const ServDoublesData& d = a->m_ServData.m_DoublesData;
        const int64_t games = int64_t(d.Win) + d.Lose + d.Draw;
        // Kind 1 is a first game together, 2 means 1 to 9 games, 3 means 10 to 49. From 50 games
        // on, the slot stays free for another mark.
        slot[0] = games == 0 ? 1 : games <= 9 ? 2 : games <= 49 ? 3 : 0;
        // The slot after the game-count mark, or the first one if there is none. A pair with 5
        // games, a versus title and different looks ends up with 2, 7, 0.
        const int32_t early = slot[0] == 0 ? 0 : 1;
        if (NickNameMgr_GetVersusTitle(a) != 0 || NickNameMgr_GetVersusTitle(b) != 0) {
            slot[early] = 7;
        }
        // Puts the kind in the first free slot. A pair with 50 games, no title and equal looks
        // gets 5, 0, 0.
        const auto place = [slot](int32_t kind) {
            for (int32_t i = 0; i < 3; ++i) {
                if (slot[i] == 0) {
                    slot[i] = kind;
                    return;
                }
            }
        };
        if (slot[2] == 0 && SameLook(a, b)) {
            place(5);
        }
    }
    for (int32_t i = 0; i < 6; ++i) {
        if (m_Marks[i] == 0) {
            continue;
        }
        // Within a pair the marks follow each other by 15 frames, at 0, 15 and 30. Both pairs use
        // the same delays, so their marks appear together.
        const float d = float(i % 3) * 15.0f;
        CSprite& base = m_Sprites[VS_STATUS_BASE + i];
        CSprite& status = m_Sprites[VS_STATUS + i];
        for (CSprite* s : {&base, &status}) {
            // Both pairs' marks hang on the first anchor sprite, at elements 5 to 10.
            s->AttachTo(&m_Sprites[VS_NULL], i + 5);
        }
        FlowSprite_Open(&base, 0, 1);
        base.SetDelay(d);
        // Kinds count from 1 and frames from 0, hence the subtraction.
        FlowSprite_EvaluateAt(&status, 3, float(m_Marks[i] - 1));
        FlowSprite_Open(&status, 0, 1);
        status.SetDelay(d);
        // Takes the first idle timer, a negative value meaning idle, and sets it 12 frames past
        // the mark's delay: 12, 27 or 42. With no idle timer left, the mark appears without its
        // sound.
        for (float& t : m_MarkTimers) {
            if (t < 0.0f) {
                t = d + 12.0f;
                break;
            }
        }
    }
}

// Leaves the marks phase: without a gap straight on to the title match or menu, otherwise through
// the notice phase, which makes the same choice when it ends.
void CDoublesVs::RankGap()
{
    const int32_t own = Game_GetOwnPairRankGap(), rival = Game_GetRivalPairRankGap();
    if (own == 0 && rival == 0) {
        ToTitleMatchOrMenu();
        return;
    }
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/200000027.adx", 3, 27, 512.0f, 0);
    if (own != 0) {
        Bookkeeping_CountPairRankGap();
    }
    // A gap on the rival's side decides the notice when both sides have one. The bookkeeping above
    // counts the own side's gap regardless.
    FlowSprite_Open(&m_Sprites[VS_HIGHER_RANK], rival != 0 ? 0 : 1, rival != 0 ? 2 : 3);
    ChangePhase(kPhases, DVS_PHASE_RANK_GAP);
}

// Each phase: what it waits for (strictly more than its frames, counted after its step, so a phase
// entered in frame n has one frame counted by its first step in frame n + 1; a phase after itself
// branches or ends in its step once they have passed) and what the screen does as it enters it.
const ScreenPhase<CDoublesVs> CDoublesVs::kPhases[] = {
    {DVS_PHASE_START, "start", 2.0f, DVS_PHASE_PAIR_A_SCENE, nullptr},
    {DVS_PHASE_PAIR_A_SCENE, "pair A's scene", 20.0f, DVS_PHASE_PAIR_A, nullptr, &CDoublesVs::ShowSet},
    {DVS_PHASE_PAIR_A, "pair A", 100.0f, DVS_PHASE_PAIR_B_SCENE, nullptr, &CDoublesVs::ShowPairA},
    {DVS_PHASE_PAIR_B_SCENE, "pair B's scene", 20.0f, DVS_PHASE_PAIR_B, nullptr, &CDoublesVs::ShowPairBScene},
    {DVS_PHASE_PAIR_B, "pair B", 10.0f, DVS_PHASE_PAIRS, nullptr, &CDoublesVs::ShowPairB},
    {DVS_PHASE_PAIRS, "the pairs", 100.0f, DVS_PHASE_BEFORE_STATS, nullptr},
    {DVS_PHASE_BEFORE_STATS, "before the statistics", 30.0f, DVS_PHASE_STATS, nullptr},
    {DVS_PHASE_STATS, "win rates and levels", 80.0f, DVS_PHASE_MARKS, nullptr, &CDoublesVs::RatesAndLevels},
    {DVS_PHASE_MARKS, "special-player marks", 120.0f, DVS_PHASE_MARKS, &CDoublesVs::RankGapStep,
     &CDoublesVs::SpecialMarks},
    {DVS_PHASE_RANK_GAP, "rank-gap notice", 80.0f, DVS_PHASE_RANK_GAP, &CDoublesVs::RankGapShown},
    // The title match (no titles are listed for a match yet): each of its phases on to the menu.
    {DVS_PHASE_TITLE_MATCH, "title match", 20.0f, DVS_PHASE_BEFORE_MENU, nullptr},
    {DVS_PHASE_TITLE_PLATE_IN, "title plate in", 20.0f, DVS_PHASE_BEFORE_MENU, nullptr},
    {DVS_PHASE_TITLE_PLATE, "title plate", 20.0f, DVS_PHASE_BEFORE_MENU, nullptr},
    {DVS_PHASE_TITLE_NEXT, "next title", 20.0f, DVS_PHASE_BEFORE_MENU, nullptr},
    {DVS_PHASE_TITLE_END, "title match's end", 20.0f, DVS_PHASE_BEFORE_MENU, nullptr},
    {DVS_PHASE_BEFORE_MENU, "before the round menu", 5.0f, DVS_PHASE_ROUND_MENU, nullptr},
    {DVS_PHASE_ROUND_MENU, "round menu", 0.0f, DVS_PHASE_MENU_CLOSED, &CDoublesVs::MenuStep, &CDoublesVs::OpenMenu},
    {DVS_PHASE_MENU_CLOSED, "round menu closed", 20.0f, DVS_PHASE_EFFECT, nullptr},
    {DVS_PHASE_EFFECT, "final effect", 75.0f, DVS_PHASE_FADE, nullptr, &CDoublesVs::FinalEffect},
    {DVS_PHASE_FADE, "fade-out", 20.0f, DVS_PHASE_FADE, &CDoublesVs::Finish, &CDoublesVs::FadeOut},
};

// The board's pair A side, the fire and pair A's characters come up with the backdrop.
void CDoublesVs::ShowSet()
{
    FlowSprite_Open(&m_Sprites[VS_BACK], 0, 1);
    dmatch::Once(m_Sprites[VS_UPPER], 0);
    Activate(VSTRACK_ITA, 51, 10);
    Activate(VSTRACK_FIRE, 10, 10);
    Activate(VSTRACK_PAIR_A, m_iPairLayer[0], 1);
}

void CDoublesVs::ShowPairBScene()
{
    Activate(VSTRACK_ITA, 52, 10);
    Activate(VSTRACK_FIRE2, 10, 10);
    Activate(VSTRACK_PAIR_B, m_iPairLayer[1], 1);
}

// A pair's entry: its anchor, its members' plates and its badge slide in.
void CDoublesVs::ShowPair(int32_t k)
{
    FlowSprite_Open(&m_Sprites[VS_NULL + k], k, k);
    m_pPlates[2 * k]->OpenDetail();
    m_pPlates[2 * k + 1]->OpenDetail();
    Se("se/VS_slide.adx", 364);
    m_Class[k].Open(0);
}
void CDoublesVs::ShowPairA() { ShowPair(0); }
void CDoublesVs::ShowPairB() { ShowPair(1); }

// The marks row names itself as its successor, so nothing moves on until this step sees its frames
// used up and lets RankGap choose the next phase.
void CDoublesVs::RankGapStep()
{
    if (RowOver()) {
        RankGap();
    }
}

void CDoublesVs::RankGapShown()
{
    if (RowOver()) {
        ToTitleMatchOrMenu();
    }
}

void CDoublesVs::ToTitleMatchOrMenu()
{
    // A first title of 0 means that the match brings none.
    ChangePhase(kPhases, m_Titles[0] != 0 ? DVS_PHASE_TITLE_MATCH : DVS_PHASE_BEFORE_MENU);
}

// The menu's length depends on the player, so its row has no frame count and waits for state 4.
// StepMenu runs after the phases in Update, so the change is noticed on the following update.
void CDoublesVs::MenuStep()
{
    if (m_Menu.state == 4) {
        GoOn();
    }
}

void CDoublesVs::FinalEffect()
{
    Activate(VSTRACK_CAMERA, 16, 20);
    Se("se/410_vs_efx.adx", 68);
}

void CDoublesVs::FadeOut() { ScreenFade_Start(3, 1, 8.0f); }

// The fade row also follows itself. m_iDone is set once its frames are over, which gives the fade
// started on entry time to run.
void CDoublesVs::Finish()
{
    if (RowOver()) {
        m_iDone = 1;
    }
}

void CDoublesVs::OpenMenu()
{
    // Accepts only a menu that has been built and not yet opened, so a second call can't restart
    // it.
    if (m_Menu.state != 1) {
        return;
    }
    m_Menu.state = 2;
    m_Menu.time = 0.0f;
    m_Menu.prevTime = -1.0f;
    FlowSprite_Open(&m_Menu.base, 0, 2);
    for (CSprite& r : m_Menu.rounds) {
        r.SetVisible(1);
        r.SetClip(0);
        r.SetFrame(0.0f);
    }
}

// Called on each update from the moment the menu opens, whichever phase is running, so the closing
// animation goes on as well.
void CDoublesVs::StepMenu(float dt)
{
    CSprite& base = m_Menu.base;
    base.Update(dt);
    base.Evaluate(0);
    for (int32_t i = 0; i < 3; ++i) {
        CSprite& r = m_Menu.rounds[i];
        r.Update(dt);
        r.Evaluate(0);
        // The names copy the alpha of their line in the base and are hidden once the base has
        // gone.
        if (base.IsVisible()) {
            r.SetAlpha(dmatch::ElementAlpha(base, kMenuAnchors[i]));
        } else {
            r.SetVisible(0);
        }
    }
    m_Menu.prevTime = m_Menu.time;
    m_Menu.time += dt;
    // True on the one update in which the clock passes t, whatever the frame length. A step from
    // 19.5 to 21 triggers the cue at 20; a step from 19 to 20 leaves it to the next update, since
    // the upper bound is exclusive.
    const auto crossed = [this](float t) { return m_Menu.prevTime <= t && t < m_Menu.time; };
    if (m_Menu.state == 2) {
        for (int32_t i = 0; i < 3; ++i) {
            // The three round cues fall at 20, 40 and 60 frames.
            if (crossed(20.0f * float(i + 1))) {
                Se(kMenuCues[i], kMenuCueColumns[i]);
            }
        }
        if (crossed(120.0f)) {
            SkipBar_Open(2000, 932.0f, 688.0f);
        }
        // The menu closes by itself after 300 frames, or on a skip after 120. The skip bar is
        // opened just above in the same update that first passes 120, so it is open before it is
        // first asked.
        if (m_Menu.time > 300.0f || (m_Menu.time > 120.0f && SkipBar_CheckSkip() != 0)) {
            SkipBar_Close(0);
            FlowSprite_Close(&base, 1);
            m_Menu.state = 3;
            // The clock restarts so that the closing state can measure its own 60 frames.
            m_Menu.time = 0.0f;
            m_Menu.prevTime = -1.0f;
        }
    } else if (m_Menu.state == 3 && m_Menu.time > 60.0f) {
        m_Menu.state = 4;
    }
}

void CDoublesVs::StepMarkTimers(float dt)
{
    for (float& t : m_MarkTimers) {
        // Passing below zero plays the sound once and leaves the timer negative, which marks it
        // idle for SpecialMarks. At one frame per update, a timer of 12 reaches 0 after 12 updates
        // and sounds on the 13th.
        if (t >= 0.0f) {
            t -= dt;
            if (t < 0.0f) {
                Se("se/379_special_player.adx", 52);
            }
        }
    }
}

void CDoublesVs::Update()
{
    // Nothing is built until every bank is in; until then each update ends here.
    for (const char* b : kBanks) {
        if (!DataBankMgr_IsLoaded(b)) {
            return;
        }
    }
    if (m_iSetUp == 0) {
        // The phases start on the update after the build, so the time spent building is not
        // counted in their first step.
        Build();
        return;
    }
    SetBadges();
    const float dt = FrameTimer_GetFrameDelta();
    // The phase's frames count after its step, the sprites and the tracks.
    RunRows(kPhases, [&] {
        for (CSprite** s = m_pList; *s != nullptr; ++s) {
            (*s)->Evaluate(0);
            (*s)->Update(dt);
        }
        for (CDoublesPairClass& c : m_Class) {
            c.Update();
        }
        for (CAnimTrack* t : m_pTracks) {
            qscene::UpdateIn(t, 49);
        }
    });
    // States 0 and 1 are skipped, as the menu's clock must not run before OpenMenu.
    if (m_Menu.state >= 2) {
        StepMenu(dt);
    }
    StepMarkTimers(dt);
}

void CDoublesVs::Draw()
{
    if (m_iSetUp == 0) {
        return;
    }
    {
        // The inner block limits the scope of layer 61 to the 2D parts; the tracks below go to
        // layers of their own.
        const QuizDrawScope scope(61);
        for (CSprite** s = m_pList; *s != nullptr; ++s) {
            (*s)->Draw(nullptr);
        }
        for (int32_t j = 0; j < 4; ++j) {
            float xy[2];
            // Plate j follows element j + 1 of its pair's anchor sprite: plate 2 uses the second
            // anchor's element 3. A plate is updated here, not in Update, so it stands still while
            // its element gives no position.
            if (m_pPlates[j] != nullptr && ElementXY(m_Sprites[VS_NULL + j / 2], j + 1, xy)) {
                m_pPlates[j]->Update();
                m_pPlates[j]->Draw(xy);
            }
        }
        for (int32_t k = 0; k < 2; ++k) {
            m_Class[k].SetPos(kBadgeX[k], 0.0f, 1.0f, 1.0f);
            m_Class[k].Draw(nullptr);
        }
        m_Menu.base.Draw(nullptr);
        for (CSprite& r : m_Menu.rounds) {
            r.Draw(nullptr);
        }
        DrawRoundDescriptions();
    }
    // One layer per track, in the order of kTrackScenes. Draw2 has the same table, and the two
    // must be changed together.
    const int32_t layers[VSTRACKS] = {49, 7, 8, 7, 8, 61};
    for (int32_t i = 0; i < VSTRACKS; ++i) {
        qscene::DrawIn(m_pTracks[i], layers[i]);
    }
}

// Each doubles round's description at its name's element 9, black with its line's alpha.
void CDoublesVs::DrawRoundDescriptions()
{
    const CSprite& base = m_Menu.base;
    if (!base.IsVisible()) {
        return;
    }
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t kind = m_Menu.kinds[i];
        const SpriteElementValues* text = m_Menu.rounds[i].GetElementValues(kMenuTextElement);
        // The name's element is relative to the line it is attached to, so the line's own position
        // is added when printing.
        const SpriteElementValues* anchor = base.GetElementValues(kMenuAnchors[i]);
        // Only kinds 32 to 41 get a description; other rounds show just their name.
        if (kind < 32 || kind > 41 || text == nullptr || anchor == nullptr) {
            continue;
        }
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetSize(18, 18);
        FontPrint_SetPriority(3996);
        // The alpha is scaled from 0..1 to 0..255 and cut to an integer: 0.5 gives 127.
        FontPrint_SetColor(0, 0, 0, int32_t(255.0f * dmatch::ElementAlpha(base, kMenuAnchors[i])));
        FontPrint_PrintfF(anchor->x + text->x, anchor->y + text->y, "%s", QuizKind_GetDescription(kind));
    }
}

// Steps each track inside the draw scope of the layer that Draw assigns to it.
void CDoublesVs::Draw2()
{
    if (m_iSetUp == 0) {
        return;
    }
    const int32_t layers[VSTRACKS] = {49, 7, 8, 7, 8, 61};
    for (int32_t i = 0; i < VSTRACKS; ++i) {
        if (m_pTracks[i] != nullptr) {
            const QuizDrawScope scope(layers[i]);
            m_pTracks[i]->Step();
        }
    }
}

void DoublesVs_Create(PnTask* parent) { CDoublesVs::Create(parent); }

void DoublesVs_Delete() { CDoublesVs::Delete(); }

int32_t DoublesVs_IsFinished() { return CDoublesVs::IsDone() ? 1 : 0; }

CDoublesVs* DoublesVs_Get() { return CDoublesVs::Get(); }
