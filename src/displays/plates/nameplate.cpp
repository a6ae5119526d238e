// nameplate.cpp -- the name plate: the player's intake, the per-frame step and the construction of
// the parts of its kind ([parts]), their placement, texts, emblem and title ([draw]), and the score
// count, added points and marks of the score plates ([score])
#include "displays/plates/nameplate.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/draw.h"
#include "displays/plates/teamicon.h"
#include "displays/plates/titleplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// ---- [parts] ----

struct Group {
    // The bank name is both what Update waits for and the first folder of the chart, texture and
    // animation paths that BuildParts puts together; the sheet names the chart and the texture
    // inside it.
    const char* bank;
    const char* sheet;
};
// Kinds 3 to 7 all use entry 3, so the score plates share one bank and differ only in the parts
// they pick from it.
constexpr Group kGroups[5] = {{"nameplateV2_a", "Wzv2_NamePlate"},
                              {"nameplateV2_b", "Wzv2_NamePlate_B"},
                              {"nameplateV2_c", "Wzv2_NamePlateA"},
                              {"nameplateV2_d", "Wzv2_TokutenA"},
                              {"nameplateV2_e", "Wzv2_NamePlateB"}};
// The group of each kind.
constexpr int32_t kKindGroup[NAMEPLATE_KINDS] = {0, 1, 2, 3, 3, 3, 3, 3, 4};

// What BuildParts does once with a part after making its sprite. To bake means to set one frame of
// a clip with DrawSpriteCell, so that class, area or colour is fixed before the part plays. The
// VIP, match icon and guest values also decide whether the sprite is made at all.
enum SetupKind : int32_t {
    SETUP_NONE,
    SETUP_CLIP0,
    SETUP_CLIP1,
    SETUP_COLOUR_B,     // bake clip 5 at the seat colour's frame
    SETUP_AREAPANEL,    // bake clip 3 at the class colour, clip 4 at the area
    SETUP_CLASSCOLOUR2, // bake clip 2 at the class colour
    SETUP_AREA_A,       // bake clip 2 at the area, clip 3 at the class colour
    SETUP_CLASSMARK,    // power digits and class cell
    SETUP_STORETEAM_A,  // bake clip 3 with a team, 2 without
    SETUP_VIP,          // kept only for a VIP
    SETUP_MATCHICON,    // kept only for a licence holder or league master outside store battles
    SETUP_SPGUEST,      // kept only for a special guest outside store battles
    SETUP_PTBASE2,      // bake clip 7 at frame 0
    SETUP_BASE_B,       // bake clip 3 at the class colour, clip 4 at the area (48 in store battles)
    SETUP_STORETEAM_B,  // the store-team clip, remembered
};

// The slot is the index into m_pParts, and the rest of the code names parts by these numbers, so a
// slot cannot be renumbered here alone. The offset is added to the plate's priority; 0 is not an
// offset but sends BuildParts to KindOffset.
struct PartRow {
    int32_t slot;
    uint16_t kinds; // bit per kind
    const char* anim;
    SetupKind setup;
    int32_t offset;
};
// Kind 3 gives 1 << 3 = 8. Sixteen bits leave room for kinds 0 to 15.
constexpr uint16_t K(int32_t k) { return uint16_t(1u << k); }
constexpr uint16_t kScoreKinds = K(3) | K(4) | K(5) | K(6) | K(7);
constexpr uint16_t kHalfKinds = K(4) | K(5) | K(6) | K(7);

// A plate fills just the slots whose mask has its kind, and the others stay null. This is why code
// that walks over slots of several kinds tests each pointer or goes through PlayClip.
const PartRow kParts[] = {
    {0, K(0), nullptr, SETUP_CLIP0, -2}, // NamePlate_Button<colour>
    {1, K(0), "NamePlate_Pt", SETUP_CLIP0, -4},
    {2, K(0), "NamePlate_Crown", SETUP_CLIP1, -6},
    {3, K(1), "NamePlate_B", SETUP_COLOUR_B, -2},
    {4, K(2), "NamePlateA_AreaPanel", SETUP_AREAPANEL, -2},
    {5, K(2), "NamePlateA_Base", SETUP_CLASSCOLOUR2, -6},
    {6, K(2), "NamePlateA_BaseAdd", SETUP_CLIP0, -8},
    {7, K(2), "NamePlateA_Area", SETUP_AREA_A, -10},
    {8, K(2), "NamePlateA_Name", SETUP_CLASSCOLOUR2, -12},
    {9, K(2), "NamePlateA_Class", SETUP_CLASSMARK, -16},
    {10, K(2), "NamePlateA_StoreTeam", SETUP_STORETEAM_A, -14},
    {11, K(2), "NamePlateA_Vip", SETUP_VIP, -32},
    {12, K(2), "NamePlateA_Match_icon", SETUP_MATCHICON, -34},
    {13, K(2), "NamePlateA_SpGuest", SETUP_SPGUEST, -36},
    {14, K(3), "TokutenA_NameBase", SETUP_CLIP0, -2},
    {15, K(3), "TokutenA_PtBase", SETUP_CLIP0, -4},
    {16, K(3), "TokutenA_Pt", SETUP_CLIP0, -8},
    {17, K(3), "TokutenA_PtBaseEffect", SETUP_NONE, -10},
    {18, kScoreKinds, "TokutenA_AddPt", SETUP_CLIP0, 0}, // offset by kind below
    {19, K(3), "TokutenA_Pos", SETUP_CLIP0, -18},
    {20, K(3), "TokutenA_AddStar", SETUP_CLIP0, -14},
    {21, K(3), "TokutenA_Gyakuten_Penalty", SETUP_CLIP0, -16},
    {22, K(4), "TokutenA_NameBase", SETUP_CLIP0, -2},
    {23, K(4), "TokutenA_PtBase2", SETUP_PTBASE2, -4},
    {24, K(4), "TokutenA_Pt", SETUP_CLIP0, -8},
    {25, K(4), "TokutenA_PtBase2Effect", SETUP_NONE, -10},
    {26, K(4), "TokutenA_PtBase2NumEffect", SETUP_NONE, -12},
    {27, K(4), "TokutenA_PtBase2NumEffect", SETUP_NONE, -12},
    {28, kHalfKinds, "TokutenA_PtHalf", SETUP_CLIP0, 0}, // offset by kind below
    {29, K(4), "TokutenA_Oriru", SETUP_CLIP0, -20},
    {30, K(4), "TokutenA_Batu", SETUP_CLIP0, -22},
    {31, K(4), "TokutenA_Pos2", SETUP_CLIP0, -24},
    {32, K(5), "TokutenA_PtBase_Roulette", SETUP_CLIP0, -2},
    {33, K(5), "TokutenA_Pt_Roulette", SETUP_CLIP0, -4},
    {34, K(5), "TokutenA_PtBase_Roulette_Effect", SETUP_NONE, -6},
    {35, K(5), "TokutenA_Pos_Roulette", SETUP_CLIP0, -12},
    {36, K(6), "TokutenA_PtBase_tengoku", SETUP_CLIP0, -2},
    {37, K(6), "TokutenA_Pt_tengoku", SETUP_CLIP0, -4},
    {38, K(6), "TokutenA_PtBase_tengoku_Effect", SETUP_NONE, -6},
    {39, K(6), "TokutenA_Pos_tengoku_", SETUP_CLIP0, -12},
    {40, K(7), "TokutenA_PtBase_Yamawake", SETUP_CLIP0, -2},
    {41, K(7), "TokutenA_Pt_Yamawake", SETUP_CLIP0, -4},
    {42, K(7), "TokutenA_PtBase_Yamawake_Effect", SETUP_NONE, -6},
    {43, K(7), "TokutenA_Pos_Yamawake", SETUP_CLIP0, -12},
    {44, K(8), "NamePlateB_Base", SETUP_BASE_B, -2},
    {45, K(8), "NamePlateB_Class", SETUP_CLASSMARK, -6},
    {46, K(8), "NamePlateB_StoreTeam", SETUP_STORETEAM_B, -4},
    {47, K(8), "NamePlateB_Vip", SETUP_VIP, -20},
    {48, K(8), "NamePlateB_Match_icon", SETUP_MATCHICON, -22},
    {49, K(8), "NamePlateB_SpGuest", SETUP_SPGUEST, -24},
};

// Indexed by the seat colour and used as the end of the button's animation name, so BuildParts
// checks that the colour is 0 to 3 first.
constexpr const char* kColourNames[4] = {"Red", "Blue", "Green", "Yellow"};
// The frames of clip 5 are in another order than the seat colours: colour 0 takes frame 2, colour
// 1 frame 0.
constexpr int32_t kColourFrameB[4] = {2, 0, 1, 3};

// Slots 18 and 28 serve several kinds and need another depth in each. On kind 4 slot 18 lies at
// -16 and slot 28 at -18; on kind 5 they lie at -8 and -10.
int32_t KindOffset(int32_t slot, int32_t kind)
{
    if (slot == 18) {
        return kind == 3 ? -12 : kind == 4 ? -16 : -8;
    }
    return kind == 4 ? -18 : -10; // slot 28
}

// Play clip c: visible, clip c from frame 0 once.
void PlayClip(CSprite* s, int32_t clip)
{
    // Callers pass slots without knowing whether this kind has them, so null is an ordinary case
    // here.
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(0);
}
// Leaves the visibility as it is and does not test for null, so callers check the part first.
void LoopClip(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(1);
}
// Sets the clip and evaluates it at once instead of waiting for the next draw. It changes no
// visibility and needs a part that is not null.
void SelectClip(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->Evaluate(0);
}
// The clip number is compared as well as the end, so a follow-up fires once: after the switch to
// another clip the test no longer holds.
bool Ended(const CSprite* s, int32_t clip) { return s->GetClip() == clip && s->IsEnd() != 0; }

// The class mark: power figure from digit clip first, class cell from base clip b.
void BakeClassMark(CSprite* s, int32_t firstDigitClip, int32_t b, int32_t power, int32_t cls)
{
    // Six digits are enough because SetData limits the power to 999999.
    WzMisc::DrawNumber(s, firstDigitClip, power, 6);
    struct Band {
        int32_t clipAdd, sign, base;
    };
    // frame = base + sign * class
    static const Band kBands[5] = {{0, -1, 10}, {1, 1, -9}, {5, -1, 30}, {6, 1, -29}, {2, 1, -40}};
    // The tens of the class choose the band, with everything from 40 up in the last one. Class 23
    // takes band 2: clip b + 5, frame 30 - 23 = 7. Class 30 takes band 3: clip b + 6, frame -29 +
    // 30 = 1. Class 40 takes clip b + 2, frame 0.
    const Band& band = kBands[cls / 10 < 5 ? cls / 10 : 4];
    WzMisc::DrawSpriteCell(s, b + band.clipAdd, band.base + band.sign * cls);
}

// The alpha is the top byte of the colour: 0xFF gives 1.0 and 0x80 gives about 0.5.
float ElementAlpha(const SpriteElementValues* v) { return float((v->colour >> 24) & 0xFFu) / 255.0f; }

// Shop names "a#b#c" show "ab": a run of "#" is one separator, leading ones are skipped.
void JoinShopName(char* text, size_t size)
{
    // A name without a separator is left as it is, so the limit of 127 bytes per piece does not
    // touch it.
    if (strchr(text, '#') == nullptr) {
        return;
    }
    char pieces[2][128] = {};
    int32_t piece = 0;
    size_t n = 0;
    const char* p = text;
    while (*p == '#') {
        ++p;
    }
    // For "a##b#c" the a goes to piece 0, the run "##" counts once and moves on to piece 1, b goes
    // there, and the next "#" raises piece to 2, which ends the loop before c. The result is "ab".
    for (; *p != '\0' && piece < 2; ++p) {
        if (*p == '#') {
            while (p[1] == '#') {
                ++p;
            }
            ++piece;
            n = 0;
            continue;
        }
        // The last byte of a piece is never written. It stays zero from the initialiser and ends
        // the string; longer pieces are cut.
        if (n + 1 < sizeof pieces[0]) {
            pieces[piece][n++] = *p;
        }
    }
    // The joined name is cut to the field.
    const std::string joined = std::string(pieces[0]) + pieces[1];
    snprintf(text, size, "%s", joined.c_str());
}

// The field may fill its bytes without a closing zero, so the copy stops at the field's size, at
// the room in out or at a zero, whichever comes first. out is closed in every case and therefore
// needs a size of at least 1.
void CopyField(char* out, size_t size, const char* field, size_t fieldBytes)
{
    size_t n = 0;
    while (n < fieldBytes && n + 1 < size && field[n] != '\0') {
        out[n] = field[n];
        ++n;
    }
    out[n] = '\0';
}

// ---- [draw] ----

constexpr float kSeatX0 = 131.0f, kSeatDX = 254.0f, kSeatY = 670.0f;
// The position part of kinds 3-7.
constexpr int32_t kPositionPart[NAMEPLATE_KINDS] = {-1, -1, -1, 19, 31, 35, 39, 43, -1};

// The slot is moved by the position of one element of the part, plus dy. With alpha set it also
// takes over the alpha of that part's element 0, so digits and effects fade with their base.
struct Anchor {
    int32_t part, slot, element;
    float dy;
    bool alpha;
};
// Slot 18 is listed under parts 15, 23, 32, 36 and 40, one for each score kind. A plate has just
// one of these parts, so the offsets do not add up across rows.
const Anchor kAnchors[] = {
    {15, 14, 6, 0, false},   {15, 16, 7, 0, true},    {15, 17, 7, 0, true},   {15, 18, 8, 0, false},
    {15, 20, 8, 0, false},   {15, 21, 8, 0, false},   {23, 18, 14, 0, false}, {23, 22, 16, 0, false},
    {23, 24, -1, 0, true}, // element 13 for a shown score of 0 or more, 12 below
    {23, 25, 12, 0, true},   {23, 26, 12, 0, true},   {23, 27, 12, 0, true},  {23, 28, 15, 0, false},
    {32, 18, 2, -30, false}, {32, 28, 3, -30, false}, {32, 33, 4, 0, true},   {32, 34, 4, 0, true},
    {36, 18, 4, 0, false},   {36, 28, 3, 0, false},   {36, 37, 2, 0, true},   {36, 38, 2, 0, true},
    {40, 18, 5, -30, false}, {40, 28, 6, -30, false}, {40, 41, 7, 0, true},   {40, 42, 7, 0, true},
};

// ---- [score] ----

struct ScoreRow {
    // base, digits and effect are slots, with -1 for no effect; range is the largest score shown
    // in either direction. On kind 0 the same part is both base and digits.
    int32_t kind, base, digits, effect, range;
};
const ScoreRow kScoreRows[] = {
    {0, 1, 1, -1, 999},  {3, 15, 16, 17, 999}, {4, 23, 24, 25, 999},
    {5, 32, 33, 34, 99}, {6, 36, 37, 38, 999}, {7, 40, 41, 42, 999},
};
// Null for kinds 1, 2 and 8, which have no score; the callers take this as nothing to do or fall
// back to 999.
const ScoreRow* ScoreRowOf(int32_t kind)
{
    for (const ScoreRow& r : kScoreRows) {
        if (r.kind == kind) {
            return &r;
        }
    }
    return nullptr;
}
constexpr int32_t kCountFrames = 30;
constexpr float kAddPointHold = 35.0f;
constexpr const char* kCountSound = "se/Graph.adx";

// Turns the type of an added point into a label frame. Most early types keep their order but not
// their number: 6 gives 15, 7 gives 6 and 16 gives 14. Types 25 to 27 start again at 0, as they
// belong to another part. Anything outside 0 to 27 gives 0.
int32_t LabelFrame(int32_t type)
{
    static const int32_t kLabels[28] = {0,  1,  2,  3, 4, 5, 15, 6, 7, 8, 9, 10, 11, 12,
                                        13, 16, 14, 0, 0, 0, 0,  0, 0, 0, 0, 0,  1,  2};
    return type >= 0 && type < 28 ? kLabels[type] : 0;
}
// Positions 0 to 3 give frames 1 to 4; position 4 and anything out of range give frame 0.
constexpr int32_t kMarkFrames[5] = {1, 2, 3, 4, 0};
int32_t MarkFrame(int32_t pos) { return pos >= 0 && pos < 5 ? kMarkFrames[pos] : 0; }

int32_t Clamp(int32_t v, int32_t range) { return v < -range ? -range : v > range ? range : v; }

// Digit i of a (units first) is written when it is the units, not 0, or inside the number.
template <class Write>
void ForDigits(int32_t a, int32_t count, Write write)
{
    // For 105, n is 3: the units 5 are written, the 0 of the tens is written because it is inside
    // the number, and then the 1. For 5 just the units are written. Cells of leading zeros are not
    // touched. Callers pass the magnitude, since the sign has a frame of its own.
    const int32_t n = a >= 100 ? 3 : a >= 10 ? 2 : 1;
    for (int32_t i = 0, p = 1; i < count; ++i, p *= 10) {
        const int32_t d = (a / p) % 10;
        if (i == 0 || d != 0 || i < n - 1) {
            write(i, d);
        }
    }
}

} // namespace

// ---- [parts] ----

void CNamePlateV2::Init(int32_t kind)
{
    ClearPlate(); // a plate made again gives back what it had built
    m_iState = NAMEPLATE_WAIT;
    m_iStateCount = 0;
    m_iKind = kind;
    m_bStoreBattle = m_bOpenDetailOnReady = 0;
    m_iScoreState = m_iScoreShown = m_iScoreFrom = m_iScoreTarget = 0;
    m_fScoreTime = 0.0f;
    m_iScoreSe = -1;
    m_bMarkDone[0] = m_bMarkDone[1] = m_bMarkDone[2] = 0;
    m_fEffectTime = 0.0f;
    m_cRank = 0;
    m_iMarkPos = m_iMarkPos27 = 0;
    // Seat and colour -1 mean that no player has been set. BuildParts refuses to build until
    // SetData has put a seat here.
    m_iSeat = m_iColour = -1;
    m_usArea = 0;
    m_iPower = m_iIconKind = m_iPlayerType = m_bFakeHuman = 0;
    m_ucClass = 0;
    m_bHasTeam = 0;
    m_usTitle = 0;
    m_bVip = 0;
    // The pointers can be overwritten without a delete because ClearPlate at the top has already
    // freed the parts.
    for (CSprite*& p : m_pParts) {
        p = nullptr;
    }
    m_vPos[0] = m_vPos[1] = m_vPos[2] = m_vPos[3] = 0.0f;
    m_bPosSet = 0;
    m_iPriority = 5000;
    for (int32_t& o : m_iPartPriority) {
        o = 0;
    }
    for (NamePlateText& t : m_Text) {
        t = {{}, 26.0f, 26.0f};
    }
    m_pTeamIcon = nullptr;
    m_pTitlePlate = nullptr;
    // -1 means that no store-team clip was chosen; AdvanceClips leaves slot 46 alone until
    // BuildParts sets one.
    m_iStoreTeamClip = -1;
}

void CNamePlateV2::ClearPlate()
{
    // Each pointer is set to null after its delete, so the plate can be cleared again, by Release
    // after ChangeKind for example, without freeing anything twice. The seat, the player values
    // and the score are kept.
    for (CSprite*& p : m_pParts) {
        delete p;
        p = nullptr;
    }
    for (NamePlateText& t : m_Text) {
        t = {{}, 26.0f, 26.0f};
    }
    if (m_pTeamIcon != nullptr) {
        m_pTeamIcon->Release();
        delete m_pTeamIcon;
        m_pTeamIcon = nullptr;
    }
    delete m_pTitlePlate; // its destructor gives its sprite and text back
    m_pTitlePlate = nullptr;
    // The count sound runs on its own port and would go on after the plate is gone, so it is
    // stopped here and its handle dropped.
    if (m_iScoreSe >= 0) {
        SoundMgr_StopPort(m_iScoreSe);
    }
    m_iScoreSe = -1;
}

void CNamePlateV2::Release() { ClearPlate(); }

void CNamePlateV2::ChangeKind(int32_t kind)
{
    // This also empties the texts, the emblem and the title, while BuildParts makes only sprites.
    // The player has to be set again afterwards, and after the kind is stored, because SetData
    // picks the text sizes by kind.
    ClearPlate();
    m_iKind = kind;
    m_iState = NAMEPLATE_WAIT;
    m_iStateCount = 0;
    m_iKindChanges++;
}

void CNamePlateV2::SetPos(const float* xyzw)
{
    // Owners pass (x, y) or (x, y, z, w); the plate reads only x and y.
    m_bPosSet = xyzw != nullptr ? 1 : 0;
    // Null clears the fixed position, and BasePosition goes back to the position passed to Draw or
    // to the seat's own place.
    m_vPos[0] = xyzw != nullptr ? xyzw[0] : 0.0f;
    m_vPos[1] = xyzw != nullptr ? xyzw[1] : 0.0f;
}

void CNamePlateV2::SetPlayer(int32_t seat, int32_t source, int32_t byMember)
{
    // With source 1, seat 0 is the own player, seat 1 the rival, and other seats have no record.
    // Otherwise byMember decides: the seat is taken as a member number, or as 0 for the own player
    // and 1 to 3 for a position.
    CPlayerData* record = nullptr;
    if (source == 1) {
        record = seat == 0 ? Game_GetMyPlayerData() : seat == 1 ? Game_GetRivalPlayerData() : nullptr;
    } else if (byMember != 0) {
        record = Game_GetMemberPlayerData(seat);
    } else {
        record = seat == 0 ? Game_GetMyPlayerData() : seat >= 1 && seat <= 3 ? Game_GetPlayerDataByPos2(seat) : nullptr;
    }
    m_iMemberId = seat;
    if (record != nullptr) {
        SetData(seat, record);
        return;
    }
    // Without a record a cleared one is passed on, so the plate does not go on showing the player
    // it had before. The record can be deleted right after, since the call takes its values over.
    CPlayerData* cleared = new CPlayerData();
    cleared->Clear();
    SetData(seat, cleared);
    delete cleared;
}

void CNamePlateV2::SetData(int32_t seat, const CPlayerData* data)
{
    // A bad seat or a null record changes nothing here, and the plate keeps the data it has.
    if (seat < 0 || seat > 3 || data == nullptr) {
        return;
    }
    const PlayerStatus& st = data->m_ICCardData.m_PlayerStatus;
    m_iMemberId = seat;
    m_iSeat = m_iColour = seat;
    // Areas outside 1 to 47 become 0. BuildParts uses the number directly as a frame.
    m_usArea = data->m_iAreaId >= 1 && data->m_iAreaId <= 47 ? uint16_t(data->m_iAreaId) : 0;
    const int32_t power = int32_t(st.Power);
    m_iPower = power < 0 ? 0 : power > 999999 ? 999999 : power;
    // One icon is chosen although several may apply: a licence comes before a league master, and a
    // special guest counts last. Values 1 and 2 lead to the match icon, 3 to the guest part and to
    // a class colour of its own.
    m_iIconKind = st.Licence != 0 ? 2 : data->IsLeagueMaster() ? 1 : st.SpPlayerId != 0 ? 3 : 0;
    m_iPlayerType = data->GetPlayerType();
    m_bFakeHuman = data->m_iFakeCpu;
    // Ranks of 50 and more are held at 49, which keeps the frames worked out in ClassColourFrame
    // and BakeClassMark within their last band.
    m_ucClass = st.RankV3 >= 50 ? 49 : st.RankV3;
    m_bHasTeam = st.Customize.TeamId != 0 ? 1 : 0;
    m_usTitle = uint16_t(data->GetNowTitle());
    m_bVip = data->IsVip() ? 1 : 0;
    const int32_t type = Game_GetGameType();
    // The VIP mark is taken away for game types 3, 4 and 5 and while a local event is active, but
    // not when the mode monitor is open. The flag is read here, so opening the monitor later
    // changes a plate only when its data is set again.
    if (NamePlate_IsModeMonitorOpen() == 0 &&
        (type == 5 || type == 3 || type == 4 || App_Links().LocalEventCtrl_GetActiveEvent(nullptr) > 0)) {
        m_bVip = 0;
    }
    CopyField(m_Text[0].text, sizeof m_Text[0].text, st.Name, sizeof st.Name);
    const float nameSize = m_iKind == 2 ? 30.0f : 26.0f;
    m_Text[0].w = m_Text[0].h = nameSize;
    const char* shop = const_cast<CPlayerData*>(data)->GetShopName();
    // At most 127 bytes of the shop name are read, and the separators are taken out after the
    // copy, so the player's record is not changed.
    CopyField(m_Text[1].text, sizeof m_Text[1].text, shop, 127);
    JoinShopName(m_Text[1].text, sizeof m_Text[1].text);
    if (m_iKind == 2 || m_iKind == 8) {
        m_Text[1].w = m_Text[1].h = m_iKind == 2 ? 15.0f : 14.0f;
    }
    if (m_bHasTeam) {
        snprintf(m_Text[2].text, sizeof m_Text[2].text, "%s", "チーム");
        // The team name is copied to a closed string first, because snprintf needs an end that the
        // field itself may not have.
        char team[33];
        CopyField(team, sizeof team, st.Customize.TeamName, sizeof st.Customize.TeamName);
        snprintf(m_Text[3].text, sizeof m_Text[3].text, "【%s】", team);
        if (m_iKind == 2) {
            m_Text[2].w = m_Text[2].h = 14.0f;
            m_Text[3].w = m_Text[3].h = 18.0f;
        } else if (m_iKind == 8) {
            m_Text[2].w = m_Text[2].h = 11.0f;
            m_Text[3].w = m_Text[3].h = 14.0f;
        }
        // The icon object is kept from one player to the next and just gets new data.
        if (m_pTeamIcon == nullptr) {
            m_pTeamIcon = new CTeamIconV2;
        }
        m_pTeamIcon->SetData(st.Customize.TeamEmblem, st.Customize.EmblemFrame); // gives the old pictures back first
    }
    // A computer player gets no title unless it poses as a human.
    const bool plainCpu = m_iPlayerType == PLAYERTYPE_CPU && m_bFakeHuman == 0;
    if (m_usTitle != 0 && !plainCpu) {
        delete m_pTitlePlate;
        m_pTitlePlate = new CTitlePlate;
        m_pTitlePlate->Set(m_usTitle, 0, m_iPriority, 1, 0);
        m_pTitlePlate->FadeIn(0);
    }
}

// The guest colour and the plain computer colour come before the class. Classes below 40 share a
// frame for every ten, so 37 gives 3; from 40 on each class has its own, 40 giving 4 and 49 giving
// 13. Since the class stops at 49, frames 14 and 15 stay free for the two special cases.
int32_t CNamePlateV2::ClassColourFrame() const
{
    if (m_iIconKind == 3) {
        return 15;
    }
    if (m_iPlayerType == PLAYERTYPE_CPU && m_bFakeHuman == 0) {
        return 14;
    }
    return m_ucClass < 40 ? m_ucClass / 10 : m_ucClass - 36;
}

bool CNamePlateV2::BuildParts()
{
    // False before a player is set or for an unknown kind, with nothing built. Update stays in its
    // build state and asks again in the next frame.
    if (m_iColour < 0 || m_iColour > 3 || m_iKind < 0 || m_iKind >= NAMEPLATE_KINDS) {
        return false;
    }
    const Group& g = kGroups[kKindGroup[m_iKind]];
    char chart[96], tex[96], anim[128];
    snprintf(chart, sizeof chart, "%s/PXC/%s", g.bank, g.sheet);
    snprintf(tex, sizeof tex, "%s/TEX/%s", g.bank, g.sheet);
    const int32_t colourFrame = ClassColourFrame();
    for (const PartRow& row : kParts) {
        if ((row.kinds & K(m_iKind)) == 0) {
            continue;
        }
        // The button, slot 0, has no fixed animation name, as its name ends with the seat's
        // colour.
        if (row.anim != nullptr) {
            snprintf(anim, sizeof anim, "%s/PXA/Wzv2_%s", g.bank, row.anim);
        } else {
            snprintf(anim, sizeof anim, "%s/PXA/Wzv2_NamePlate_Button%s", g.bank, kColourNames[m_iColour]);
        }
        const bool matchIcon = m_bStoreBattle == 0 && (m_iIconKind == 1 || m_iIconKind == 2);
        // These tests come before the sprite is made, so a mark that does not apply leaves its
        // slot null and later calls pass over it.
        if ((row.setup == SETUP_VIP && m_bVip == 0) || (row.setup == SETUP_MATCHICON && !matchIcon) ||
            (row.setup == SETUP_SPGUEST && (m_bStoreBattle != 0 || m_iIconKind != 3))) {
            continue; // not kept
        }
        CSpriteScene* scene = DataBankMgr_GetPxa(anim);
        if (scene == nullptr) {
            DebugLog("[CNamePlateV2]%s is not in its bank; the part stays off", anim);
        }
        CSprite* s = new CSprite;
        s->Setup(DataBankMgr_GetPxc(chart), scene, DataBankMgr_GetTex(tex), 1, 1.0f, 5000);
        // The slot is overwritten without a delete. That holds because building starts after Init
        // or ChangeKind has emptied the slots, and Update leaves the build state as soon as it
        // succeeds.
        m_pParts[row.slot] = s;
        m_iPartPriority[row.slot] = row.offset != 0 ? row.offset : KindOffset(row.slot, m_iKind);
        switch (row.setup) {
        case SETUP_NONE: break;
        case SETUP_CLIP0:
        case SETUP_VIP:
        case SETUP_SPGUEST: s->SetClip(0); break;
        case SETUP_CLIP1: s->SetClip(1); break;
        case SETUP_COLOUR_B:
            WzMisc::DrawSpriteCell(s, 5, kColourFrameB[m_iColour]);
            s->SetClip(0);
            break;
        case SETUP_AREAPANEL:
            // The cells are set first and clip 0 is selected last, so the part stands on its
            // opening clip and not on the one just baked. The other baking cases keep the same
            // order.
            WzMisc::DrawSpriteCell(s, 3, colourFrame);
            WzMisc::DrawSpriteCell(s, 4, m_usArea);
            s->SetClip(0);
            break;
        case SETUP_CLASSCOLOUR2:
            WzMisc::DrawSpriteCell(s, 2, colourFrame);
            s->SetClip(0);
            break;
        case SETUP_AREA_A:
            WzMisc::DrawSpriteCell(s, 2, m_usArea);
            WzMisc::DrawSpriteCell(s, 3, colourFrame);
            s->SetClip(0);
            break;
        case SETUP_CLASSMARK:
            // Slot 45 has its clips one higher than slot 9: digits from 10 and base 3, against 9
            // and 2. AdvanceClips shows the same shift with clips 6 and 7 against 5 and 6.
            if (row.slot == 9) {
                BakeClassMark(s, 9, 2, m_iPower, m_ucClass);
            } else {
                BakeClassMark(s, 10, 3, m_iPower, m_ucClass);
            }
            s->SetClip(0);
            break;
        case SETUP_STORETEAM_A:
            WzMisc::DrawSpriteCell(s, m_bHasTeam ? 3 : 2, 0);
            s->SetClip(0);
            break;
        case SETUP_MATCHICON:
            WzMisc::DrawSpriteCell(s, m_iIconKind == 2 ? 3 : 2, 0);
            s->SetClip(0);
            break;
        case SETUP_PTBASE2:
            WzMisc::DrawSpriteCell(s, 7, 0);
            s->SetClip(0);
            break;
        case SETUP_BASE_B:
            WzMisc::DrawSpriteCell(s, 3, colourFrame);
            WzMisc::DrawSpriteCell(s, 4, m_bStoreBattle ? 48 : m_usArea);
            s->SetClip(0);
            break;
        case SETUP_STORETEAM_B:
            // The clip is 4 or 5 in a store battle and 3 or 2 outside, in each case with or
            // without a team. AdvanceClips later loops the same clip, so it is stored and not
            // worked out again.
            m_iStoreTeamClip = m_bStoreBattle ? (m_bHasTeam ? 4 : 5) : (m_bHasTeam ? 3 : 2);
            WzMisc::DrawSpriteCell(s, m_iStoreTeamClip, 0);
            s->SetClip(0);
            break;
        }
    }
    // Every part starts hidden on frame 0, evaluated once without looping. Update then shows a few
    // of them, and the rest wait for Open, OpenDetail or an effect.
    for (CSprite* s : m_pParts) {
        if (s != nullptr) {
            s->SetFrame(0.0f);
            s->SetLoop(0);
            s->Evaluate(0);
            s->SetVisible(0);
        }
    }
    return true;
}

void CNamePlateV2::Update()
{
    m_iUpdates++;
    static const int32_t kBaseParts[5] = {0, 1, 4, 14, 22};
    switch (m_iState) {
    case NAMEPLATE_WAIT:
        if (m_iKind < 0 || m_iKind >= NAMEPLATE_KINDS || DataBankMgr_IsLoaded(kGroups[kKindGroup[m_iKind]].bank) == 0) {
            // The count goes up by one for each update without the bank. At the limit the plate
            // enters a state that the switch does not handle, so it stays there until Init or
            // ChangeKind sends it back to waiting.
            if (++m_iStateCount == uint32_t(NAMEPLATE_LOAD_LIMIT)) {
                DebugLog("[CNamePlateV2]bank of kind %d did not load in %d frames; the plate gives up", int(m_iKind),
                         NAMEPLATE_LOAD_LIMIT);
                m_iState = NAMEPLATE_GAVEUP;
            }
            break;
        }
        m_iState = NAMEPLATE_BUILD;
        m_iStateCount = 0;
        [[fallthrough]];
    case NAMEPLATE_BUILD:
        if (BuildParts()) {
            // These are the button, points and plate of kinds 0 and 1 and the position parts of
            // kinds 3 to 7. Kinds 2 and 8 show nothing yet; their parts appear with OpenDetail.
            static const int32_t kShown[8] = {0, 1, 3, 19, 31, 35, 39, 43};
            for (int32_t slot : kShown) {
                if (m_pParts[slot] != nullptr) {
                    m_pParts[slot]->SetVisible(1);
                }
            }
            // The digits are set before the state becomes ready, since Draw starts to show the
            // plate from then on.
            UpdateScoreDigits();
            m_iState = NAMEPLATE_READY;
            m_iStateCount = 0;
        }
        break;
    case NAMEPLATE_SHOWBASE:
        // The state lasts two updates: the first starts the clips, the second returns to ready.
        // The clips run on by themselves after that.
        if (m_iStateCount++ == 0) {
            for (int32_t slot : kBaseParts) {
                PlayClip(m_pParts[slot], 0);
            }
        } else {
            m_iState = NAMEPLATE_READY;
        }
        break;
    case NAMEPLATE_HIDEBASE:
        if (m_iStateCount++ == 0) {
            for (int32_t slot : kBaseParts) {
                if (CSprite* s = m_pParts[slot]) {
                    s->SetClip(1);
                    s->SetFrame(0.0f);
                    s->SetLoop(0);
                }
            }
        } else {
            m_iState = NAMEPLATE_READY;
        }
        break;
    case NAMEPLATE_READY:
        if (m_bOpenDetailOnReady) {
            // The request is cleared before it is carried out, so the detail opens once for each
            // request.
            m_bOpenDetailOnReady = 0;
            OpenDetail();
        }
        break;
    default: break;
    }
    // The score, the emblem and the title are stepped in every state, also while the bank is
    // awaited, so they have to cope with parts that are still null.
    UpdateScoreCount();
    if (m_pTeamIcon != nullptr) {
        m_pTeamIcon->Load();
    }
    if (m_pTitlePlate != nullptr) {
        m_pTitlePlate->Update();
    }
}

void CNamePlateV2::Open()
{
    // Base and digit parts of kinds 3, 5, 6 and 7 in one list; slots that this plate lacks are
    // null and PlayClip skips them.
    static const int32_t kOpen[8] = {15, 16, 32, 33, 36, 37, 40, 41};
    for (int32_t slot : kOpen) {
        PlayClip(m_pParts[slot], 0);
    }
    for (int32_t slot : {23, 24}) {
        // Kind 4's base and digits play their opening clip only when hidden, so a position mark
        // that is running on part 23 is not cut off.
        if (m_pParts[slot] != nullptr && m_pParts[slot]->IsVisible() == 0) {
            PlayClip(m_pParts[slot], 0);
        }
    }
}

void CNamePlateV2::Close()
{
    static const int32_t kClose[10] = {15, 16, 23, 24, 32, 33, 36, 37, 40, 41};
    for (int32_t slot : kClose) {
        PlayClip(m_pParts[slot], 1);
    }
}

void CNamePlateV2::OpenDetail()
{
    static const int32_t kDetail[14] = {5, 6, 7, 8, 9, 10, 11, 12, 13, 44, 45, 46, 48, 49};
    for (int32_t slot : kDetail) {
        PlayClip(m_pParts[slot], 0);
    }
    // On kind 8 the VIP part goes on to clip 2 by itself after its opening clip, without looping.
    // AdvanceClips has no entry for slot 47, so the follow-up is set here.
    if (CSprite* vip = m_pParts[47]) {
        PlayClip(vip, 0);
        vip->SetNextClip(2);
        vip->SetNextClipLoop(0);
    }
    if (m_pTitlePlate != nullptr) {
        m_pTitlePlate->FadeIn(0);
    }
    m_iDetailOpen = 1;
}

void CNamePlateV2::CloseDetail()
{
    // Slot 4, the area panel, is not closed here. It belongs to the base parts and closes through
    // HideBase.
    for (int32_t slot = 5; slot <= 13; ++slot) {
        PlayClip(m_pParts[slot], 1);
    }
    for (int32_t slot = 44; slot <= 49; ++slot) {
        PlayClip(m_pParts[slot], 1);
    }
    if (m_pTitlePlate != nullptr) {
        m_pTitlePlate->FadeOut(0);
    }
    m_iDetailOpen = 0;
}

void CNamePlateV2::ShowBase()
{
    // The range test counts on the states between these two being consecutive. A plate that still
    // waits, builds or has given up ignores the call.
    if (m_iState >= NAMEPLATE_SHOWBASE && m_iState <= NAMEPLATE_READY) {
        m_iState = NAMEPLATE_SHOWBASE;
        m_iStateCount = 0;
    }
}

int32_t CNamePlateV2::HideBase()
{
    // The state from before the call is returned in any case. A caller can tell from it whether
    // the hiding was started or the plate was not far enough along.
    const int32_t previous = m_iState;
    if (m_iState >= NAMEPLATE_SHOWBASE && m_iState <= NAMEPLATE_READY) {
        m_iState = NAMEPLATE_HIDEBASE;
        m_iStateCount = 0;
    }
    return previous;
}

// The turn-order mark rides on the position part's order clip (modes 0 and 1), mode 2 adds the
// cross and drop parts' order frames.
void CNamePlateV2::ShowTurnOrder(int32_t order, int32_t mode)
{
    m_iTurnOrder = order;
    m_iTurnMode = mode;
    // The order is set as the frame of clip 4 on the position part. Kinds 0, 1, 2 and 8 have no
    // such part and get -1 here.
    const int32_t pos = m_iKind >= 0 && m_iKind < NAMEPLATE_KINDS ? kPositionPart[m_iKind] : -1;
    if (CSprite* s = Part(pos)) {
        WzMisc::DrawSpriteCell(s, 4, order);
    }
}

// ---- [draw] ----

void CNamePlateV2::BasePosition(const float* passed, bool usePositionPart, float out[2]) const
{
    // The first source that applies wins: the position from SetPos, then the one passed to Draw,
    // then the seat. By seat, the grid gives seat 2 an x of 131 + 2 * 254 = 639 and a y of 670,
    // and the position part replaces this with its own element for the seat.
    if (m_bPosSet) {
        out[0] = m_vPos[0];
        out[1] = m_vPos[1];
        return;
    }
    if (passed != nullptr) {
        out[0] = passed[0];
        out[1] = passed[1];
        return;
    }
    const int32_t seat = m_iSeat >= 0 && m_iSeat <= 3 ? m_iSeat : 0;
    out[0] = kSeatX0 + kSeatDX * float(seat);
    out[1] = kSeatY;
    const int32_t posPart = usePositionPart && m_iKind >= 0 && m_iKind < NAMEPLATE_KINDS ? kPositionPart[m_iKind] : -1;
    if (const CSprite* p = Part(posPart)) {
        // An existing position part replaces the grid fully. If it has no element for the seat,
        // the base is 0, 0.
        out[0] = 0.0f;
        out[1] = 0.0f;
        if (const SpriteElementValues* v = p->GetElementValues(seat)) {
            out[0] = v->x;
            out[1] = v->y;
        }
    }
}

void CNamePlateV2::Draw(const jbVector& position)
{
    const float xy[2] = {position.x, position.y};
    m_lastPosition = position;
    Draw(xy);
}

void CNamePlateV2::Draw(const float* xy)
{
    m_iDraws++;
    if (xy != nullptr) {
        m_lastPosition = {xy[0], xy[1], 0.0f};
    }
    // Before the parts are built nothing is drawn, but the position has already been remembered.
    if (!IsReady()) {
        return;
    }
    // The parts go into the owner's layer and the texts into the text layer, which the emblem and
    // the title follow. A layer drawn after the text layer would cover all of them with the
    // plate's own parts: there the texts, the emblem and the title stay in the owner's layer.
    const int32_t owner = DrawLayer_GetCurrentIndex();
    const bool afterText = owner > FONTPRINT_LAYER;
    // The order matters. DrawParts steps and evaluates the clips, AdvanceClips then looks for
    // clips that have ended, and the texts, emblem and title read the element values last. As the
    // parts are stepped only here, the clips of a plate that is not drawn stand still.
    DrawParts(xy);
    AdvanceClips();
    DrawTexts(xy, afterText ? owner : -1);
    if (m_iKind == 2 || m_iKind == 8) {
        // DrawTexts ends in the text layer, so the owner's layer is selected again for the emblem
        // and the title.
        if (afterText) {
            DrawLayer_Select(owner);
        }
        DrawTeamIcon(xy);
        DrawTitlePlate(xy);
    }
    if (afterText) {
        DrawLayer_Select(FONTPRINT_LAYER); // as the texts leave it
    }
}

void CNamePlateV2::DrawParts(const float* passed)
{
    float base[2];
    BasePosition(passed, m_iKind >= 3 && m_iKind <= 7, base);
    // Slots are stepped in rising order. A part anchored on a lower slot, such as 16 on 15, reads
    // values of this frame; one anchored on a higher slot, such as 14 on 15, reads those of the
    // last evaluation.
    for (int32_t slot = 0; slot < NAMEPLATE_PARTS; ++slot) {
        float x = base[0], y = base[1], alpha = 1.0f;
        const CSprite* p0 = m_pParts[0];
        // On kind 0 the points and the crown ride on elements 18 and 17 of the button and fade
        // with its element 1.
        if ((slot == 1 || slot == 2) && p0 != nullptr && m_iColour >= 0 && m_iColour <= 3) {
            if (const SpriteElementValues* v = p0->GetElementValues(slot == 1 ? 18 : 17)) {
                x += v->x;
                y += v->y;
            }
            const SpriteElementValues* a = p0->GetElementValues(1);
            alpha = a != nullptr ? ElementAlpha(a) : 1.0f;
        }
        for (const Anchor& an : kAnchors) {
            const CSprite* part = an.slot == slot ? m_pParts[an.part] : nullptr;
            if (part == nullptr) {
                continue;
            }
            // An element of -1 stands for a choice by sign: the digits of kind 4 use element 13
            // for a score of 0 or more and 12 for one below.
            const int32_t e = an.element >= 0 ? an.element : (m_iScoreShown >= 0 ? 13 : 12);
            if (const SpriteElementValues* v = part->GetElementValues(e)) {
                x += v->x;
                y += v->y + an.dy;
            }
            if (an.alpha) {
                if (const SpriteElementValues* a = part->GetElementValues(0)) {
                    alpha = ElementAlpha(a);
                }
            }
        }
        CSprite* s = m_pParts[slot];
        if (s == nullptr) {
            continue;
        }
        // Step, evaluate, then set alpha, priority and place, and draw last. A hidden part passes
        // through here as well, so its element values stay up to date for the parts that hang on
        // it.
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
        s->SetAlpha(alpha);
        s->SetPriority(m_iPriority + m_iPartPriority[slot]);
        jbMatrix m;
        jbIdentityMatrix(&m);
        const jbVector t = {x, y, 0.0f};
        jbSetMatrixTranslation(&m, &t);
        s->Draw(&m);
    }
}

void CNamePlateV2::AdvanceClips()
{
    CSprite** P = m_pParts;
    // Clip 0 is the opening; once it has ended the given clip loops. Slots that are null on this
    // kind are passed over.
    const auto loopAfter0 = [P](int32_t slot, int32_t clip) {
        if (P[slot] != nullptr && Ended(P[slot], 0)) {
            LoopClip(P[slot], clip);
        }
    };
    loopAfter0(1, 2);
    loopAfter0(2, 2);
    // Here the closing clip 1 ends the show: the part is hidden and set back to clip 0. A hidden
    // part 5 also stops the emblem and the title, which test for it.
    for (int32_t slot : {4, 5}) {
        if (P[slot] != nullptr && Ended(P[slot], 1)) {
            LoopClip(P[slot], 0);
            P[slot]->SetVisible(0);
        }
    }
    // Only classes from 40 on have a looping mark, with one clip for a power above 0 and another
    // for 0. Lower classes stay on the end of their opening clip.
    if (P[9] != nullptr && m_ucClass >= 40 && Ended(P[9], 0)) {
        LoopClip(P[9], m_iPower < 1 ? 6 : 5);
    }
    loopAfter0(10, m_bHasTeam ? 3 : 2);
    if (m_iIconKind == 1 || m_iIconKind == 2) {
        loopAfter0(12, m_iIconKind == 2 ? 3 : 2);
    }
    loopAfter0(13, 2);
    loopAfter0(14, 2);
    // Of these slots only 22 has a plain loop. The rest go to AdvanceEffectClips, which does
    // nothing for a slot it has no case for.
    for (int32_t slot = 15; slot <= 28; ++slot) {
        if (slot == 22) {
            loopAfter0(22, 2);
        } else {
            AdvanceEffectClips(slot);
        }
    }
    for (int32_t slot : {29, 30, 32, 36, 40, 44}) {
        loopAfter0(slot, 2);
    }
    if (P[45] != nullptr && m_ucClass >= 40 && Ended(P[45], 0)) {
        LoopClip(P[45], m_iPower < 1 ? 7 : 6);
    }
    if (m_iStoreTeamClip >= 0) {
        loopAfter0(46, m_iStoreTeamClip);
    }
    if (m_iIconKind == 1 || m_iIconKind == 2) {
        loopAfter0(48, m_iIconKind == 2 ? 3 : 2);
    }
    loopAfter0(49, 2);
}

namespace {

// Says where one text of one kind goes: the slot is the index into m_Text, the part and element
// give the place, and the alpha part gives fade and height. The priority is added to the plate's
// own.
struct TextRow {
    int32_t kind, slot, part, element, alphaPart;
    int32_t scaleFrom;   // 0 none, 1 the alpha part's element 0, 2 element 0 x element 2, 3 element 2
    int32_t hiddenCheck; // element whose hide flag clears the alpha, -1 none
    int32_t visibleNeed; // the row holds while its part is visible (1), any (0)
    bool white;
    int32_t priority;
    bool columns;
};
// The first row that holds wins. The shop name of kind 2 has two: it sits on the area panel while
// that is visible, otherwise on the store-team part. Kinds 5, 6 and 7 have no rows and print no
// texts.
const TextRow kTextRows[] = {
    {0, 0, 0, 19, 0, 0, -1, 0, false, -8, false},  {1, 0, 3, 10, 3, 0, -1, 0, false, -8, false},
    {2, 0, 8, 3, 8, 1, -1, 0, false, -20, true},   {2, 1, 4, 9, 4, 1, -1, 1, false, -4, false},
    {2, 1, 10, 3, 10, 2, 3, 1, false, -24, false}, {2, 2, 10, 6, 10, 2, 5, 0, false, -26, false},
    {2, 3, 10, 5, 10, 2, 5, 0, false, -26, false}, {3, 0, 15, 6, 14, 0, -1, 0, true, -6, true},
    {4, 0, 23, 16, 22, 0, -1, 0, true, -6, true},  {8, 0, 44, 4, 44, 0, -1, 0, false, -10, true},
    {8, 1, 46, 3, 46, 3, 3, 1, false, -14, false}, {8, 2, 46, 6, 46, 3, 5, 0, false, -16, false},
    {8, 3, 46, 5, 46, 3, 5, 0, false, -16, false},
};

} // namespace

void CNamePlateV2::DrawTexts(const float* passed, int32_t layer)
{
    float base[2];
    BasePosition(passed, m_iKind >= 3 && m_iKind <= 5, base);
    for (int32_t slot = 0; slot < NAMEPLATE_TEXTS; ++slot) {
        // The alpha starts at 0, so a text for which no row holds is not printed.
        float x = 0.0f, y = 0.0f, alpha = 0.0f, vscale = 1.0f, colour = 0.0f;
        int32_t priority = 0;
        bool columns = false;
        for (const TextRow& r : kTextRows) {
            if (r.kind != m_iKind || r.slot != slot) {
                continue;
            }
            const CSprite* part = m_pParts[r.part];
            if (part == nullptr || (r.visibleNeed != 0 && part->IsVisible() == 0)) {
                continue; // the next row of the slot, if any
            }
            if ((r.kind == 0 || r.kind == 1) && (m_iColour < 0 || m_iColour > 3)) {
                break;
            }
            if (const SpriteElementValues* v = part->GetElementValues(r.element)) {
                x = v->x;
                y = v->y;
            }
            const CSprite* ap = m_pParts[r.alphaPart];
            // Kind 0 takes its alpha from element 1 of the button, the other kinds from element 0
            // of their part. Without the element the text is invisible.
            const SpriteElementValues* a0 = ap != nullptr ? ap->GetElementValues(r.kind == 0 ? 1 : 0) : nullptr;
            alpha = a0 != nullptr ? ElementAlpha(a0) : 0.0f;
            const SpriteElementValues* a2 = ap != nullptr ? ap->GetElementValues(2) : nullptr;
            if (r.scaleFrom == 1 && a0 != nullptr) {
                vscale = a0->scaleY;
            } else if (r.scaleFrom == 2 && a0 != nullptr) {
                // The two heights are multiplied because the part and its inner element are scaled
                // separately: 0.5 and 0.8 give 0.4, and a text 18 high is printed 7.2 high.
                vscale = a0->scaleY * (a2 != nullptr ? a2->scaleY : 1.0f);
            } else if (r.scaleFrom == 3 && a2 != nullptr) {
                vscale = a2->scaleY;
            }
            if (r.hiddenCheck >= 0) {
                const SpriteElementValues* h = part->GetElementValues(r.hiddenCheck);
                if (h != nullptr && h->hide != 0) {
                    alpha = 0.0f;
                }
            }
            // One value serves red, green and blue, so a text is either white or black.
            colour = r.white && ap != nullptr ? 1.0f : 0.0f;
            priority = r.priority;
            columns = r.columns;
            break;
        }
        FontPrint_Reset();
        if (layer >= 0) {
            FontPrint_SetLayer(layer);
        }
        FontPrint_SetFont(1);
        x += base[0];
        y += base[1];
        FontPrint_SetHAlign(1);
        FontPrint_SetColorF(colour, colour, colour, alpha);
        FontPrint_SetPriority(m_iPriority + priority);
        // Just the height follows the part's scale. The text is flattened together with a plate
        // that folds open or shut, while its width stays.
        FontPrint_SetSizeF(m_Text[slot].w, m_Text[slot].h * vscale);
        FontPrint_SetVAlign(1);
        if (columns) {
            FontPrint_SetMaxColumns(14);
            FontPrint_SetOverflow(0);
        }
        if (alpha > 0.0f && m_Text[slot].text[0] != '\0') {
            FontPrint_Printf(int32_t(x), int32_t(y), "%s", m_Text[slot].text);
        }
        // The reset after printing keeps this text's size, colour and column limit from reaching
        // whatever is printed next.
        FontPrint_Reset();
    }
}

void CNamePlateV2::DrawTeamIcon(const float* passed)
{
    const bool kind2 = m_iKind == 2;
    CSprite* team = m_pParts[kind2 ? 10 : 46];
    // The emblem needs team data, its icon and a visible store-team part; on kind 2 the class
    // base, part 5, has to be visible too. That test also makes the use of part 5 below valid.
    if (!m_bHasTeam || m_pTeamIcon == nullptr || team == nullptr || team->IsVisible() == 0 ||
        (kind2 && (m_pParts[5] == nullptr || m_pParts[5]->IsVisible() == 0))) {
        return;
    }
    // Kind 8 shows the emblem at 0.8 of its size. The vertical scale is then multiplied by the
    // heights of the parts, so the emblem folds with the plate and its width does not change.
    float sx = kind2 ? 1.0f : 0.8f, sy = sx;
    if (kind2) {
        if (const SpriteElementValues* v = m_pParts[5]->GetElementValues(0)) {
            sy *= v->scaleY;
        }
    }
    const SpriteElementValues* e0 = team->GetElementValues(0);
    float alpha = e0 != nullptr ? ElementAlpha(e0) : 0.0f;
    float base[2];
    BasePosition(passed, false, base);
    if (const SpriteElementValues* e4 = team->GetElementValues(4)) {
        base[0] += e4->x;
        base[1] += e4->y;
        // A hidden element 4 sets the alpha to 0 even if the part itself is opaque.
        if (e4->hide != 0) {
            alpha = 0.0f;
        }
    }
    if (const SpriteElementValues* e2 = team->GetElementValues(2)) {
        sy *= e2->scaleY;
    }
    m_pTeamIcon->SetAlpha(alpha);
    m_pTeamIcon->SetPriority(m_iPriority + (kind2 ? -28 : -18));
    m_pTeamIcon->SetScale(sx, sy);
    m_pTeamIcon->Draw(base);
}

void CNamePlateV2::DrawTitlePlate(const float* passed)
{
    const bool kind2 = m_iKind == 2;
    const CSprite* part = m_pParts[kind2 ? 5 : 44];
    if (m_pTitlePlate == nullptr || part == nullptr || part->IsVisible() == 0) {
        return;
    }
    float base[2];
    BasePosition(passed, false, base);
    if (const SpriteElementValues* v = part->GetElementValues(kind2 ? 2 : 3)) {
        base[0] += v->x;
        base[1] += v->y;
    }
    const SpriteElementValues* e0 = part->GetElementValues(0);
    // Alpha and height are multiplied just for the test below: if either is 0 the title is left
    // out.
    const float alpha = e0 != nullptr ? ElementAlpha(e0) * e0->scaleY : 0.0f;
    // The plate has no master alpha of its own: it is drawn while the part shows at all.
    if (alpha > 0.0f) {
        m_pTitlePlate->SetPriority(m_iPriority + (kind2 ? -22 : -12));
        m_pTitlePlate->SetPos(base[0], base[1], 1.0f, 1.0f);
        m_pTitlePlate->Draw();
    }
}

// ---- [score] ----

void CNamePlateV2::SetScore(int32_t score)
{
    // States 2 to 4 mean that a count is running. A new score then ends it at once: the value is
    // shown directly, without a second count, and the sound stops. The range is applied later, in
    // UpdateScoreDigits.
    if (m_iScoreState >= 2 && m_iScoreState <= 4) {
        m_iScoreShown = score;
        m_iScoreFrom = m_iScoreTarget = 0;
        m_iScoreState = 1;
        if (m_iScoreSe >= 0) {
            SoundMgr_StopPort(m_iScoreSe);
        }
        m_iScoreSe = -1;
        return;
    }
    const ScoreRow* row = ScoreRowOf(m_iKind);
    m_iScoreFrom = m_iScoreShown;
    // The target is limited to the range of the kind, so 150 on kind 5 counts up to 99. State 2
    // makes the next update start the count from the score shown now.
    m_iScoreTarget = Clamp(score, row != nullptr ? row->range : 999);
    m_iScoreState = 2;
}

void CNamePlateV2::ResetScore()
{
    // Drops a running count as well, as state 1 is the idle state. The digits change to 0 in the
    // next Update.
    m_iScoreState = 1;
    m_iScoreShown = m_iScoreFrom = m_iScoreTarget = 0;
}

void CNamePlateV2::UpdateScoreCount()
{
    const ScoreRow* row = ScoreRowOf(m_iKind);
    if (row == nullptr) {
        return;
    }
    CSprite* base = m_pParts[row->base];
    // A count goes from 2, which starts clips and sound, to 3, which moves the number, to 4, which
    // tidies up, and back to 1, which is idle. Each step takes one update except 3, which lasts
    // until 30 frames have passed.
    switch (m_iScoreState) {
    case 2: {
        const bool falling = m_iScoreTarget < m_iScoreFrom;
        if (base != nullptr && (m_iKind == 0 || m_iKind == 3 || m_iKind == 4)) {
            if (m_iKind != 0 || (m_iColour >= 0 && m_iColour <= 3)) {
                // Kind 0 has a single clip for a changing score; kinds 3 and 4 use clip 4 when it
                // falls and clip 3 when it rises.
                base->SetClip(m_iKind == 0 ? 5 : falling ? 4 : 3);
                base->SetFrame(0.0f);
                base->Evaluate(0);
            }
        }
        if (CSprite* fx = Part(row->effect)) {
            fx->SetVisible(1);
            fx->SetClip(falling ? 1 : 0);
            fx->SetFrame(0.0f);
            fx->Evaluate(0);
        }
        m_fScoreTime = 0.0f;
        // A sound still held from an earlier count is stopped first, since its handle is
        // overwritten on the next line.
        if (m_iScoreSe >= 0) {
            SoundMgr_StopPort(m_iScoreSe);
        }
        m_iScoreSe = SoundMgr_PlaySeRestart(kCountSound, 2, 268, 1);
        m_iScoreState = 3;
        break;
    }
    case 3:
        // When the time is up the target is stored directly, so rounding cannot leave the number
        // one short.
        if (m_fScoreTime >= float(kCountFrames)) {
            m_iScoreShown = m_iScoreTarget;
            if (base != nullptr) {
                SelectClip(base, 2);
            }
            m_iScoreState = 4;
        } else {
            // From 10 to 40 at time 10 this shows 10 + 30 * 10 / 30 = 20. The fraction is cut
            // towards zero. The time is advanced after this, so the first step still shows the old
            // score.
            m_iScoreShown =
                m_iScoreFrom + int32_t(float(m_iScoreTarget - m_iScoreFrom) * m_fScoreTime / float(kCountFrames));
        }
        m_fScoreTime += FrameTimer_GetFrameDelta();
        break;
    case 4:
        m_iScoreShown = m_iScoreTarget;
        m_fScoreTime = 0.0f;
        m_iScoreFrom = m_iScoreTarget = 0;
        if (m_iScoreSe >= 0) {
            SoundMgr_StopPort(m_iScoreSe);
        }
        m_iScoreSe = -1;
        m_iScoreState = 1;
        break;
    default: break;
    }
    // The digits are set in every update, also when no count runs. That is how a score stored by
    // SetScore or ResetScore reaches the screen.
    UpdateScoreDigits();
}

void CNamePlateV2::UpdateScoreDigits()
{
    const ScoreRow* row = ScoreRowOf(m_iKind);
    CSprite* s = row != nullptr ? m_pParts[row->digits] : nullptr;
    if (s == nullptr) {
        return;
    }
    // The limited value is stored back, so the next count also starts from what was really shown.
    m_iScoreShown = Clamp(m_iScoreShown, row->range);
    // Digits lie in clips 3 and up with the units first, and the sign in the clip after the last
    // digit. Part 33 has two digits and so its sign is in 5; the others have three and use 6. For
    // -45 the sign takes frame 1, clip 3 takes 5 and clip 4 takes 4.
    WzMisc::DrawSpriteCell(s, row->digits == 33 ? 5 : 6, m_iScoreShown < 0 ? 1 : 0);
    const int32_t a = m_iScoreShown < 0 ? -m_iScoreShown : m_iScoreShown;
    ForDigits(a, row->digits == 33 ? 2 : 3, [s](int32_t i, int32_t d) { WzMisc::DrawSpriteCell(s, 3 + i, d); });
    s->SetClip(2);
    s->SetFrame(0.0f);
    s->Evaluate(0);
}

void CNamePlateV2::ShowAddPoint(int32_t value, int32_t type)
{
    // The four parts for added points are hidden first, so one from an earlier call does not stay
    // beside the new one.
    for (int32_t slot : {18, 20, 21, 28}) {
        if (m_pParts[slot] != nullptr) {
            m_pParts[slot]->SetVisible(0);
        }
    }
    // The type picks the part: 0 to 17 the points, 22 and 23 the star, 24 the part of slot 21, 25
    // to 27 the half points. Types 18, 19 and 21 just make the button visible.
    int32_t slot = -1;
    if (type >= 0 && type <= 17) {
        slot = 18;
    } else if (type == 22 || type == 23) {
        slot = 20;
    } else if (type == 24) {
        slot = 21;
    } else if (type >= 25 && type <= 27) {
        slot = 28;
    } else if (type == 18 || type == 19 || type == 21) {
        slot = 0;
    }
    CSprite* s = Part(slot);
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    if (slot == 0) {
        return;
    }
    if (slot == 18) {
        // On slot 18 the sign is a frame of clip 6, 0 for plus and 1 for minus, so the clip has to
        // be chosen before the frame below.
        s->SetClip(6);
    }
    s->SetFrame(value < 0 ? 1.0f : 0.0f);
    s->Evaluate(0);
    const int32_t a = value < 0 ? -value : value;
    if (slot == 18) {
        ForDigits(a, 3, [s](int32_t i, int32_t d) { WzMisc::DrawSpriteCell(s, 3 + i, d); });
        WzMisc::DrawSpriteCell(s, 7, LabelFrame(type));
        // Type 17 replaces the label set just above with frame 18 and also sets a cell in clip 8.
        if (type == 17) {
            WzMisc::DrawSpriteCell(s, 7, 18);
            WzMisc::DrawSpriteCell(s, 8, 0);
        }
    } else if (slot == 28) {
        ForDigits(a, 3, [s](int32_t, int32_t d) {
            s->SetFrame(float(d));
            s->Evaluate(0);
        });
        WzMisc::DrawSpriteCell(s, 3, LabelFrame(type));
    } else if (slot == 20) {
        // Types 22 and 23 differ by frame 0 or 2 in clip 4. The value is used directly as the
        // frame of clip 5.
        WzMisc::DrawSpriteCell(s, 4, type == 22 ? 0 : 2);
        WzMisc::DrawSpriteCell(s, 5, value);
    }
    // With the cells set, the part goes back to its opening clip 0. From here AdvanceEffectClips
    // carries it on.
    SelectClip(s, 0);
}

void CNamePlateV2::AdvanceEffectClips(int32_t slot)
{
    CSprite* s = m_pParts[slot];
    if (s == nullptr) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    if (slot == 18 || slot == 21 || slot == 28) {
        // The part opens with clip 0, loops clip 2 until the timer reaches 35 and leaves with clip
        // 1. m_fEffectTime is one timer for the slots in this branch.
        if (Ended(s, 0)) {
            LoopClip(s, 2);
            m_fEffectTime = 0.0f;
        } else if (s->GetClip() == 2) {
            if (m_fEffectTime >= kAddPointHold) {
                s->SetClip(1);
                s->SetFrame(0.0f);
                s->SetLoop(0);
                m_fEffectTime = 0.0f;
            } else {
                m_fEffectTime += dt;
            }
        }
    } else if (slot == 20) {
        if (Ended(s, 0) || Ended(s, 3)) {
            // The star has no timed hold: clip 0 leads to clip 3 and clip 3 to the closing clip 1,
            // each when the one before has ended.
            s->SetClip(s->GetClip() == 0 ? 3 : 1);
            s->SetFrame(0.0f);
            s->SetLoop(0);
            m_fEffectTime = 0.0f;
        }
    } else if (slot == 23) {
        const int32_t clip = s->GetClip();
        // Any clip of the base but 1 and 2, up to 6, returns to the resting loop 2 when it ends.
        // Until then the mark clips 5 and 6 swap the position mark partway through, at frame 135
        // or 38. The test is for that frame or later, as a step may jump over it, and m_bMarkDone
        // keeps it to one swap.
        if ((clip == 0 || clip >= 3) && clip <= 6 && s->IsEnd() != 0) {
            LoopClip(s, 2);
        } else if ((clip == 5 || clip == 6) && m_bMarkDone[0] == 0 && s->GetFrame() >= (clip == 5 ? 135.0f : 38.0f)) {
            WzMisc::DrawSpriteCell(s, 7, MarkFrame(m_iMarkPos));
            m_bMarkDone[0] = 1;
        }
    } else if (slot == 26 || slot == 27) {
        const int32_t mark = slot - 25;
        CSprite* b = m_pParts[23];
        const int32_t clip = s->GetClip();
        // Both effects change the mark on the base, part 23. Clip 0 sets cell 5 at frame 5, and
        // clip 1 sets the mark of the new position at frame 65. With both started together the
        // first change comes early and the final mark follows.
        if (s->IsVisible() != 0 && (clip == 0 || clip == 1) && m_bMarkDone[mark] == 0 && b != nullptr &&
            s->GetFrame() >= (clip == 0 ? 5.0f : 65.0f)) {
            WzMisc::DrawSpriteCell(b, 7, clip == 0 ? 5 : MarkFrame(m_iMarkPos27));
            m_bMarkDone[mark] = 1;
        }
        if (s->IsVisible() != 0 && s->IsEnd() != 0) {
            s->SetVisible(0);
        }
    }
}

void CNamePlateV2::ShowPositionMark(int32_t pos, int32_t type)
{
    if (m_iKind != 4 || !IsReady()) {
        return;
    }
    if (type == 0 || type == 1) {
        if (CSprite* s = m_pParts[23]) {
            // Clearing the flag lets AdvanceEffectClips swap the mark again. The position is
            // stored now but appears only when the clip reaches its frame.
            m_bMarkDone[0] = 0;
            m_iMarkPos = pos;
            s->SetClip(type == 0 ? 5 : 6);
            s->SetFrame(0.0f);
            s->SetLoop(0);
        }
    } else if (type == 2) {
        if (CSprite* s = m_pParts[26]) {
            m_bMarkDone[1] = 0;
            PlayClip(s, 0);
        }
        if (CSprite* s = m_pParts[27]) {
            m_bMarkDone[2] = 0;
            m_iMarkPos27 = pos;
            PlayClip(s, 1);
            // Drawing is turned on for seat 0 alone, but the part stays visible in the sense of
            // IsVisible on each seat. AdvanceEffectClips tests that, so the mark changes on the
            // other seats too.
            s->SetDrawEnable(m_iSeat == 0 ? 1 : 0);
        }
    }
}

void CNamePlateV2::ShowBatu(int32_t mode)
{
    CSprite* s = IsReady() ? m_pParts[30] : nullptr;
    if (s == nullptr) {
        return;
    }
    // Mode 0 brings the cross in and keeps it; mode 1 plays it out and lets it hide itself.
    // Another mode restarts the clip that is set. IsReady guards against a call before the parts
    // exist.
    if (mode == 0) {
        s->SetVisible(1);
        s->SetClip(0);
        s->SetAutoHide(0);
    } else if (mode == 1) {
        s->SetClip(1);
        s->SetAutoHide(1);
    }
    s->SetFrame(0.0f);
    s->SetLoop(0);
}

void CNamePlateV2::ShowOriru(int32_t mode)
{
    CSprite* s = IsReady() ? m_pParts[29] : nullptr;
    if (s == nullptr) {
        return;
    }
    // Modes 0 and 1 show the part with clip 0 or clip 3. Mode 2 closes it, but only if it is
    // visible, so closing twice does not start the closing clip on a hidden part.
    if (mode == 0 || mode == 1) {
        s->SetVisible(1);
        s->SetClip(mode == 0 ? 0 : 3);
        s->SetAutoHide(0);
    } else if (mode == 2 && s->IsVisible() != 0) {
        s->SetClip(1);
        s->SetAutoHide(1);
    }
    s->SetFrame(0.0f);
    s->SetLoop(0);
}

void CNamePlateV2::SetRank(int32_t mode)
{
    CSprite* s = m_pParts[2];
    // A repeated rank is ignored, so a caller may set it in every frame without restarting the
    // clip.
    if (s == nullptr || mode == m_cRank) {
        return;
    }
    s->SetVisible(1);
    // Ranks 1 and 2 set cell 0 or 1 and play the opening clip; any other value plays clip 1 and is
    // stored as 0.
    if (mode == 1 || mode == 2) {
        WzMisc::DrawSpriteCell(s, 3, mode - 1);
        SelectClip(s, 0);
    } else {
        SelectClip(s, 1);
    }
    m_cRank = int8_t(mode == 1 || mode == 2 ? mode : 0);
}

// ---- the four-player match's calls ----

namespace {
CNamePlateV2* MemberPlate(int32_t member)
{
    // The plate found with 1 is preferred and the one found with 0 is the fallback. The result may
    // still be null, so the callers test it.
    CNamePlateV2* p = ScrDspMgr_FindNamePlate(member, 1);
    return p != nullptr ? p : ScrDspMgr_FindNamePlate(member, 0);
}
} // namespace

namespace {
// One flag for all plates. A plate reads it in SetData, when it decides on the VIP mark.
int32_t g_iModeMonitorOpen = 0;
} // namespace

void NamePlate_SetModeMonitorOpen(int32_t open) { g_iModeMonitorOpen = open != 0 ? 1 : 0; }
int32_t NamePlate_IsModeMonitorOpen() { return g_iModeMonitorOpen; }

void NamePlate_Command(int32_t member, int32_t command)
{
    CNamePlateV2* p = MemberPlate(member);
    if (p == nullptr) {
        return;
    }
    switch (command) {
    case 0:
    case 2: p->ResetScore(); break;
    case 1:
        // Changing to the same kind is a full rebuild: it frees the parts and waits for the bank
        // again. SetPlayer has to come second, because the change empties the texts and the emblem
        // it fills in.
        p->ChangeKind(p->GetKind());
        p->SetPlayer(member, 0, 1);
        break;
    case 3: p->Open(); break;
    case 4: p->Close(); break;
    default: break;
    }
}

void NamePlate_ShowPointEffect(int32_t member, int32_t diff, int32_t effect)
{
    if (CNamePlateV2* p = MemberPlate(member)) {
        p->ShowAddPoint(diff, effect);
    }
}

void NamePlate_SetScore(int32_t member, int32_t score)
{
    if (CNamePlateV2* p = MemberPlate(member)) {
        p->SetScore(score);
    }
}
