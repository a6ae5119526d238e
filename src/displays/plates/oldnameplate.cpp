// oldnameplate.cpp -- the earlier name plate: the player intake and the shop-name rule, the emblem
// reads, the build and opening of the parts ([parts]), and their drawing with the texts ([draw])
#include "displays/plates/oldnameplate.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/plates/titleplate.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Turns one seat's player record into a plate of sprites, up to two streamed pictures and three
// texts. The constructor reads the record; Update then waits for the sprite group, moves the
// emblem load on one step per call, builds the parts on its first pass and opens them two passes
// later. Draw keeps the position even before the build, and draws parts before texts because the
// texts take their priority from the class mark DrawParts has just set. Two clocks steer the
// picture: the class mark's animation frame brings in the digits, and m_fTextTimer normally swaps
// shop name and team name.
constexpr const char* kBank = "nameplate_a";
constexpr const char* kSheet = "Wz_NamePlateA";
constexpr const char* kDevice = "a+";

// ---- [parts] ----

// Kind 0's parts: animation, build clip, build frame (-1 plate frame rule, -2 face frame, -3
// digit value), evaluated at the build.
struct PartRow {
    const char* anim;
    int32_t clip;
    int32_t frame;
    // Build calls Evaluate(0) on the part when this is set; only the own-player frame in row 0
    // goes without.
    bool evaluate;
};
// The row index is the slot number, so the rows must stay in the order of the OLDPLATE_ constants:
// row 5 is OLDPLATE_CLASS, and rows 9 to 14 are the digits.
constexpr PartRow kParts[OLDPLATE_PARTS] = {
    {"NamePlateA_ptate_03", 2, 0, false},     {"NamePlateA_plate_01_2", 2, -1, true},
    {"NamePlateA_Plate_01", 2, -1, true},     {"NamePlateA_face", 2, -2, true},
    {"NamePlateA_Plate_02", 2, -1, true},     {"NamePlateA_class", 2, 9, true},
    {"NamePlateA_icon", 2, 0, true},          {"NamePlateA_icon_Match", 2, 0, true},
    {"NamePlateA_icon_SpGuest", 2, 0, true},  {"NamePlateA_Class", 7, -3, true},
    {"NamePlateA_Class", 7, -3, true},        {"NamePlateA_Class", 7, -3, true},
    {"NamePlateA_Class", 7, -3, true},        {"NamePlateA_Class", 7, -3, true},
    {"NamePlateA_Class", 7, -3, true},        {"NamePlateA_MISSION_back", 1, 0, true},
    {"NamePlateA_MISSION_front", 1, 0, true},
};

// The digit frames of experience e: 1, 10, 100, 1000, the fixed 10, 10000.
int32_t DigitValue(int32_t i, int32_t e)
{
    // The 0 entry marks the fixed digit and is tested before the division, so nothing is divided
    // by zero. Experience 12345 gives 5, 4, 3, 2, 10, 1 for i = 0 to 5.
    static const int32_t kDiv[6] = {1, 10, 100, 1000, 0, 10000};
    return kDiv[i] == 0 ? 10 : (e / kDiv[i]) % 10;
}

// Copies at most 127 bytes, which with the closing zero fills the 128-byte text members; a null
// input gives an empty text.
void CopyText(char* out, size_t size, const char* in) { snprintf(out, size, "%.127s", in != nullptr ? in : ""); }

} // namespace

// A member outside 0-3 leaves m_pPlayer null, and the plate then keeps its default texts and
// numbers. The shop name is joined here and not in SetPlayerData, so whoever calls SetPlayerData
// again gets the raw text with its '#' and has to run FormatShopName afterwards.
CNamePlate::CNamePlate(int16_t kind, int16_t member, int32_t priority, int32_t layer)
{
    for (CSprite*& s : m_pParts) {
        s = new CSprite;
    }
    m_iKind = kind;
    m_iPriority = priority;
    m_iLayer = layer;
    m_bOwn = member == Game_GetMyMemberNo() ? 1 : 0;
    m_pPlayer = member >= 0 && member <= 3 ? Game_GetSeatPlayerData(member) : nullptr;
    SetPlayerData();
    FormatShopName(m_szShop, sizeof m_szShop);
}

// Frees the sprites, the pictures, file handles still held from an unfinished load, and the title
// plate. m_pPlayer is left alone, as the plate only borrows the seat's record.
CNamePlate::~CNamePlate()
{
    for (int32_t i = 0; i < 2; ++i) {
        delete m_pTex[i];
        delete m_pFile[i];
    }
    for (CSprite* s : m_pParts) {
        delete s;
    }
    delete m_pTitlePlate;
}

// Copies what the plate needs out of the record. The parts are set from these members once, in
// Build, so a later call changes the texts but not the face, plate or digit frames already built.
void CNamePlate::SetPlayerData()
{
    if (m_pPlayer == nullptr) {
        m_iMission = int32_t(jbRandomInt(6));
        return;
    }
    const CPlayerData& d = *m_pPlayer;
    const PlayerStatus& st = d.m_ICCardData.m_PlayerStatus;
    m_uClass = 0;
    m_iPlayerType = d.GetPlayerType();
    m_iExp = int32_t(st.GetExpLow());
    m_iShown = m_iExp; // the class digits show the experience
    m_iLicence = st.Licence;
    const CICCardChrData& chr = d.m_ICCardData.m_ICChrData;
    m_iCharaNo = CICCardChrData::GetCharaNo(&chr);
    // ColorB 10 stands for no row of its own: the row is then 0 for character numbers below 5 and
    // 5 for the others. A CPU player overrides either result with row 10 just below.
    m_iFaceRow = chr.ColorB != 10 ? chr.ColorB : (m_iCharaNo < 5 ? 0 : 5);
    if (m_iPlayerType == PLAYERTYPE_CPU) {
        m_iFaceRow = 10;
    }
    // Ten frames to a row, counted from 1: row 2 with character 4 gives 2 * 10 + 4 + 1 = 25.
    m_iFaceFrame = m_iFaceRow * 10 + m_iCharaNo + 1;
    m_bSpecial = st.SpPlayerId != 0 ? 1 : 0;
    char name[sizeof st.Name + 1] = {};
    memcpy(name, st.Name, sizeof st.Name); // a card's name need not end in a zero
    CopyText(m_szName, sizeof m_szName, name);
    CopyText(m_szPref, sizeof m_szPref, d.GetAreaName());
    CopyText(m_szShop, sizeof m_szShop, const_cast<CPlayerData&>(d).GetShopName());
    const SCUSTOMIZEDATA& c = st.Customize;
    m_bHasTeam = c.TeamId != 0 ? 1 : 0;
    char team[sizeof c.TeamName + 1] = {};
    memcpy(team, c.TeamName, sizeof c.TeamName);
    CopyText(m_szTeam, sizeof m_szTeam, team);
    m_iEmblem = c.TeamEmblem;
    m_iEmblemFrame = c.EmblemFrame;
    // Emblems 185 and 187 are shown as 72, while 186 and 188 keep their own number. Anything above
    // 188 clears the emblem and its frame together, so neither file is requested.
    if (m_iEmblem == 185 || m_iEmblem == 187) {
        m_iEmblem = 72;
    } else if (m_iEmblem > 188) {
        DebugLog("TeamEmblem Nunber is too Big : %d", m_iEmblem);
        m_iEmblem = m_iEmblemFrame = 0;
    }
    // A frame number above 10 takes the emblem down with it: emblem 3 with frame 11 ends as 0 and
    // 0.
    if (m_iEmblemFrame > 10) {
        DebugLog("TeamFrame Nunber is too Big : %d", m_iEmblemFrame);
        m_iEmblem = m_iEmblemFrame = 0;
    }
    // These lines print the card's own numbers, not the corrected members: an emblem of 187 is
    // logged as 187 although m_iEmblem holds 72.
    DebugLog("-----------------------------------");
    DebugLog("[CNamePlate] TEAM");
    DebugLog("[CNamePlate] pCustomData->m_TeamId %d", int(c.TeamId));
    DebugLog("[CNamePlate] pCustomData->m_TeamName %s", team);
    DebugLog("[CNamePlate] pCustomData->m_TeamEmblem %d", int(c.TeamEmblem));
    DebugLog("[CNamePlate] pCustomData->m_EmblemFrame %d", int(c.EmblemFrame));
    DebugLog("[CNamePlate] pCustomData->m_TableFrame %d", int(c.TableFrame));
    DebugLog("[CNamePlate] pCustomData->m_TableMark %d", int(c.TableMark));
    DebugLog("[CNamePlate] pCustomData->m_BoardFrame %d", int(c.BoardFrame));
    DebugLog("[CNamePlate] pCustomData->m_TableCore %d", int(c.TableCore));
    DebugLog("[CNamePlate] pCustomData->m_BoardWallPaper %d", int(c.BoardWallPaper));
    DebugLog("-----------------------------------");
}

// Works in place, so both pieces are copied out before the text is overwritten. A text without '#'
// stays as it is, and anything from a second '#' on is dropped: "AB#CD#EF" becomes "ABCD".
void CNamePlate::FormatShopName(char* text, int32_t size)
{
    const char* hash = strchr(text, '#');
    if (hash == nullptr || size <= 0) {
        return;
    }
    // The length is taken before the join and counts every '#', so 10 + 1 + 10 = 21 bytes stay on
    // one line and one byte more breaks it.
    const size_t length = strlen(text);
    std::string first(text, size_t(hash - text));
    const char* rest = hash + 1;
    const char* end = strchr(rest, '#');
    std::string second = end != nullptr ? std::string(rest, size_t(end - rest)) : std::string(rest);
    const std::string joined = length <= 21 ? first + second : first + "\n" + second;
    snprintf(text, size_t(size), "%s", joined.c_str());
}

// A small state machine that Update calls once per frame: assign the folder, start the reads, wait
// and make the pictures, then rest at step 3. Nothing here blocks; an unfinished read just leaves
// the step at 2 for the next call.
void CNamePlate::LoadTeamIcon()
{
    switch (m_iLoadStep) {
    case 0:
        VqFileServerAssign(kDevice, VQFS_DEVICE_HOST, "../../data/team", VQFS_MODE_STD);
        m_iLoadStep = 1;
        return;
    case 1:
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t number = i == 0 ? m_iEmblem : m_iEmblemFrame;
            // Number 0 means no picture, so no file is opened and the texture pointer stays null,
            // which EmblemQuads takes as nothing to draw.
            if (number == 0 || m_pFile[i] != nullptr) {
                continue;
            }
            char name[64];
            snprintf(name, sizeof name,
                     i == 0 ? "Emblem_dds/TeamEmblem_%03d.dds" : "Flame_dds/TeamEmblem_Flame_%02d.dds", number);
            m_pFile[i] = new VqFileHandle(kDevice, name, 0);
            m_pFile[i]->ReadAllAsync(nullptr, 0, 0);
        }
        m_iLoadStep = 2;
        return;
    case 2:
        // Failed reads are dropped first, so a missing file ends as a null handle and cannot hold
        // up the other picture.
        for (VqFileHandle*& f : m_pFile) {
            if (f != nullptr && f->IsError()) {
                delete f;
                f = nullptr;
            }
        }
        // Both reads have to finish before either texture is made, so emblem and frame appear in
        // the same update.
        for (VqFileHandle* f : m_pFile) {
            if (f != nullptr && f->IsBusy()) {
                return;
            }
        }
        for (int32_t i = 0; i < 2; ++i) {
            if (m_pFile[i] == nullptr) {
                continue;
            }
            if (m_pTex[i] == nullptr && m_pFile[i]->GetBuffer() != nullptr) {
                // The texture is made from the handle's buffer, so the handle may only be deleted
                // after this.
                m_pTex[i] = new HyTexture(m_pFile[i]->GetBuffer(), uint32_t(m_pFile[i]->GetSize()));
                if (m_pTex[i]->GetCount() == 0) { // not a picture: no emblem rather than an empty quad
                    delete m_pTex[i];
                    m_pTex[i] = nullptr;
                }
            }
            delete m_pFile[i];
            m_pFile[i] = nullptr;
        }
        m_iLoadStep = 3;
        return;
    default: return;
    }
}

// Runs once, after the group has loaded, and leaves each part hidden until Open. Other kinds set
// up no parts here but still count as built.
void CNamePlate::Build()
{
    if (m_iKind == 0) {
        char chart[64], tex[64], anim[96];
        snprintf(chart, sizeof chart, "%s/PXC/%s", kBank, kSheet);
        snprintf(tex, sizeof tex, "%s/TEX/%s", kBank, kSheet);
        // The CPU check comes first, so a CPU player with a special id still gets plate frame 3,
        // not 4.
        const int32_t plateFrame = m_iPlayerType == PLAYERTYPE_CPU ? 3 : m_bSpecial ? 4 : 0;
        for (int32_t slot = 0; slot < OLDPLATE_PARTS; ++slot) {
            const PartRow& r = kParts[slot];
            snprintf(anim, sizeof anim, "%s/PXA/%s", kBank, r.anim);
            CSprite* s = m_pParts[slot];
            s->Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(tex), 1, 1.0f, 5000);
            const int32_t digit = slot - OLDPLATE_DIGIT0;
            if (digit >= 0 && digit < 6) {
                // Ties digits 0-5 to the class mark under numbers 11-16. The class mark was set up
                // earlier in this same loop, because its slot 5 comes before the digit slots.
                s->AttachTo(m_pParts[OLDPLATE_CLASS], 11 + digit);
            }
            // Negative table values are codes resolved here; the rest are plain frames. Only the
            // class mark subtracts m_uClass, which SetPlayerData sets to 0, so its frame is 9.
            const int32_t frame = r.frame == -1   ? plateFrame
                                  : r.frame == -2 ? m_iFaceFrame
                                  : r.frame == -3 ? DigitValue(digit, m_iExp)
                                                  : r.frame - int32_t(m_uClass) * (slot == OLDPLATE_CLASS ? 1 : 0);
            // The CPU icon keeps clip 0 for a human player; UpdateParts and DrawParts skip it in
            // that case too.
            s->SetClip(slot == OLDPLATE_CPU && m_iPlayerType != PLAYERTYPE_CPU ? 0 : r.clip);
            s->SetFrame(float(frame));
            if (r.evaluate) {
                s->Evaluate(0);
            }
            if (r.frame == 0 && slot != OLDPLATE_OWN) {
                s->SetFrame(0.0f); // the icons and the mission wait at frame 0 once evaluated
            }
            s->SetVisible(0);
        }
    }
    m_bBuilt = 1;
}

// The call that builds returns before counting. The second call therefore counts 1, and the third
// counts 2 and opens the plate.
void CNamePlate::Update()
{
    // The wait counter stops at the limit, so the message is logged once. The group is still
    // tested on later calls, and a late arrival is built as usual.
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        // A group that never comes: give up, logged, after a wait far beyond any load.
        if (m_iBankWaits < OLDPLATE_LOAD_LIMIT && ++m_iBankWaits == OLDPLATE_LOAD_LIMIT) {
            DebugLog("[CNamePlate] %s never loaded; the plate stays empty", kBank);
        }
        return;
    }
    LoadTeamIcon();
    if (m_bBuilt == 0) {
        Build();
        return;
    }
    ++m_usUpdates;
    if (m_usUpdates == 2 && m_bAutoOpen != 0) {
        Open();
        m_bAutoOpen = 0;
    }
    // Going back to 5 keeps the 16-bit counter from overflowing and from meeting the opening value
    // 2 again.
    if (m_usUpdates >= 10000) {
        m_usUpdates = 5;
    }
    UpdateParts();
}

// Moves each part on by one step and evaluates it, with the class mark ahead of the digits
// attached to it.
void CNamePlate::UpdateParts()
{
    if (m_iKind != 0) {
        return;
    }
    static const int32_t kOrder[OLDPLATE_PARTS] = {0, 2, 3, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (int32_t slot : kOrder) {
        if (slot == OLDPLATE_CPU && m_iPlayerType != PLAYERTYPE_CPU) {
            continue;
        }
        m_pParts[slot]->UpdateScaled(1.0f);
        m_pParts[slot]->Evaluate(0);
    }
}

// Restarts the parts from frame 0 of clip 0 and makes them visible; it does nothing before the
// build. All three status icons are prepared here, and DrawParts picks which one is seen.
void CNamePlate::Open()
{
    if (m_bBuilt == 0) {
        return;
    }
    DebugLog("nameplate");
    static const int32_t kOrder[OLDPLATE_PARTS] = {0, 2, 3, 1, 4, 5, 9, 10, 11, 12, 13, 14, 6, 7, 8, 15, 16};
    for (int32_t slot : kOrder) {
        CSprite* s = m_pParts[slot];
        s->SetFrame(0.0f);
        s->SetVisible(1);
        s->SetAutoHide(0);
        s->SetLoop(0);
        s->ClearNextClip();
        s->SetClip(0);
        // The own-player frame is the exception that loops, in clip 2, instead of playing clip 0
        // once.
        if (slot == OLDPLATE_OWN && m_iKind == 0) {
            s->SetLoop(1);
            s->SetClip(2);
        } else if (slot == OLDPLATE_MATCH) {
            // The match icon needs a human player with a licence. Clip 5 is evaluated once before
            // clip 0 starts, and is then queued to follow it.
            s->SetVisible(m_iPlayerType != PLAYERTYPE_CPU && m_iLicence != 0 ? 1 : 0);
            s->SetClip(5);
            s->Evaluate(0);
            s->SetClip(0);
            s->SetNextClip(5);
        } else if (slot == OLDPLATE_SPECIAL) {
            s->SetNextClip(2);
        }
    }
}

void CNamePlate::OpenTitle()
{
    if (m_iKind == 1 && m_pTitlePlate != nullptr) {
        m_pTitlePlate->FadeIn(0);
    }
}

// ---- [draw] ----

bool CNamePlate::DigitShown(int32_t i, int32_t shown)
{
    // Digits 4 and 5 share the limit 10000, so they appear together: 9999 shows four digits and
    // 10000 shows six. Digit 0 shows even for 0.
    static const int32_t kLeast[6] = {0, 10, 100, 1000, 10000, 10000};
    return i == 0 || kLeast[i] <= shown;
}

bool CNamePlate::TeamPhase() const
{
    if (m_bHasTeam == 0) {
        return false;
    }
    // For class 20 the class mark's own frame serves as the clock; otherwise it is the timer that
    // DrawTexts runs from 0 to 240. The team's turn is the part above 120.
    const float t = m_uClass == 20 ? m_pParts[OLDPLATE_CLASS]->GetFrame() : m_fTextTimer;
    return t > 120.0f;
}

void CNamePlate::Draw(const jbVector& point)
{
    m_vPos[0] = point.x;
    m_vPos[1] = point.y;
    m_vPos[2] = point.z;
    DrawLayer_Select(m_iLayer);
    if (m_bBuilt != 0) {
        DrawParts();
        DrawTexts();
    }
}

void CNamePlate::Draw(float x, float y) { Draw(jbVector{x, y, 0.0f}); }

// Fills out from the front and returns the count. With only the frame picture loaded,
// out[0].picture is 1, so the caller must go by that field and not by the index.
int32_t CNamePlate::EmblemQuads(OldPlateQuad out[2]) const
{
    const CSprite* main = m_pParts[OLDPLATE_MAIN];
    if (m_iKind != 0 || m_bBuilt == 0 || main->IsVisible() == 0 || !TeamPhase()) {
        return 0;
    }
    static const float kSize[2][2] = {{48.0f, 22.0f}, {76.0f, 28.0f}};
    static const int32_t kOrder[2] = {-10, -8};
    int32_t n = 0;
    for (int32_t i = 0; i < 2; ++i) {
        if (m_pTex[i] != nullptr) {
            out[n++] = {i, m_vPos[0] - 14.0f, m_vPos[1] + 42.0f, kSize[i][0], kSize[i][1], m_iPriority + kOrder[i]};
        }
    }
    return n;
}

void CNamePlate::DrawParts()
{
    if (m_iKind != 0) {
        return; // only kind 0 builds parts
    }
    jbMatrix m;
    jbIdentityMatrix(&m);
    const jbVector t = {m_vPos[0], m_vPos[1], m_vPos[2]};
    jbSetMatrixTranslation(&m, &t);
    // The priority is set anew on each draw as the plate's own plus a fixed offset, so plates with
    // different priorities keep the same order among their parts.
    const auto draw = [&](int32_t slot, int32_t offset) {
        CSprite* s = m_pParts[slot];
        s->SetPriority(m_iPriority + offset);
        s->Draw(&m);
    };
    if (m_bOwn != 0) {
        draw(OLDPLATE_OWN, -6);
    }
    draw(OLDPLATE_MAIN, 0);
    draw(OLDPLATE_FACE, -2);
    draw(OLDPLATE_LAYER2, -4);
    draw(OLDPLATE_LAYER3, -10);
    draw(OLDPLATE_CLASS, -14);
    const int32_t type = Game_GetGameType();
    // At most one status icon is drawn: CPU first, then special, then match, and the last not in
    // game types 3 and 5.
    if (m_iPlayerType == PLAYERTYPE_CPU) {
        draw(OLDPLATE_CPU, -14);
    } else if (m_bSpecial != 0) {
        draw(OLDPLATE_SPECIAL, -14);
    } else if (type != 3 && type != 5) {
        draw(OLDPLATE_MATCH, -14);
    }
    // The digits wait until the class mark's animation has passed frame 120.
    if (m_pParts[OLDPLATE_CLASS]->GetFrame() > 120.0f) {
        for (int32_t i = 0; i < 6; ++i) {
            if (DigitShown(i, m_iShown)) {
                draw(OLDPLATE_DIGIT0 + i, -8);
            }
        }
    }
    OldPlateQuad quads[2];
    const int32_t n = EmblemQuads(quads);
    for (int32_t i = 0; i < n; ++i) {
        const OldPlateQuad& q = quads[i];
        WzMisc::DrawTexQuad(q.x, q.y, q.w, q.h, m_pTex[q.picture], q.order, 0xFFFFFFFFu, 0);
    }
    draw(OLDPLATE_MISSION_BACK, -8);
    draw(OLDPLATE_MISSION_FRONT, -12);
}

void CNamePlate::DrawTexts()
{
    // The timer runs even while the class mark is hidden. It moves after DrawParts has asked
    // TeamPhase, so the emblem follows the team name one draw later.
    if (m_bHasTeam != 0) {
        m_fTextTimer += FrameTimer_GetFrameDelta();
        if (m_fTextTimer > 240.0f) {
            m_fTextTimer = 0.0f;
        }
    }
    const CSprite* cls = m_pParts[OLDPLATE_CLASS];
    if (m_iKind != 0 || cls->IsVisible() == 0) {
        return;
    }
    const float x = m_vPos[0], y = m_vPos[1];
    const auto print = [&](float size, float px, float py, const char* text, int32_t columns) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
        FontPrint_SetSizeF(size, size);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetLayer(m_iLayer);
        // DrawParts has just given the class mark the plate's priority - 14, so the texts land at
        // - 28: 3972 for a plate of 4000.
        FontPrint_SetPriority(cls->GetPriority() - 14);
        if (columns > 0) {
            FontPrint_SetMaxColumns(columns);
            FontPrint_SetOverflow(0);
        }
        FontPrint_Printf(int32_t(px), int32_t(py), "%s", text);
    };
    print(26.0f, x + 34.0f, y - 37.0f, m_szName, 0);
    print(16.0f, x - 80.0f, y + 43.0f, m_szPref, 0);
    if (TeamPhase()) {
        print(16.0f, x + 68.0f, y + 43.0f, m_szTeam, 0);
    } else {
        int32_t columns = 0, lines = 0;
        FontPrint_MeasureText(m_szShop, &columns, &lines);
        // A shop name wider than 20 columns starts 9 units higher; the print itself allows 22
        // columns.
        print(16.0f, x + 38.0f, y + (columns > 20 ? 34.0f : 43.0f), m_szShop, 22);
    }
    // Clears the font, colour and alignment set above, so they do not carry over into the next
    // print.
    FontPrint_Reset();
}
