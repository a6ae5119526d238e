// profile.cpp -- the profile a cabinet sends for its players and applies for the others', and
// the summary block shown to opponents
#include "player/profile.h"

#include <cstring>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"

namespace {

// Title groups (id / 10) a profile carries besides the event's and the series titles.
bool IsShownGroup(int32_t group)
{
    // Both ends of a range count: title 157 is group 15 and shown, title 160 is group 16 and not.
    // Group 0 is in no range, so an empty id of 0 never passes.
    static constexpr struct {
        int16_t lo, hi;
    } kGroups[] = {{1, 15}, {38, 39}, {55, 58}, {61, 63}, {66, 73}};
    for (const auto& r : kGroups) {
        if (group >= r.lo && group <= r.hi) {
            return true;
        }
    }
    return false;
}

// Clamps the stored count to 0..OWNED_MAX before it serves as a loop bound over Titles.
int32_t OwnedTitleCount(const TitleLists& l)
{
    return l.TitlePossessNum < 0                       ? 0
           : l.TitlePossessNum > TitleLists::OWNED_MAX ? TitleLists::OWNED_MAX
                                                       : l.TitlePossessNum;
}

// The range is tested before the cast to 16 bits; otherwise 65546 would be looked up as title 10.
bool Owns(const TitleLists& l, int64_t id) { return id > 0 && id <= 0xFFFF && l.FindTitle(uint16_t(id)) != 0; }

// Fills TitleIds in two passes that share the counter n: first the event's or the shown titles in
// the order of the owned list, then the series titles in what room is left. GetfromPlParam clears
// TitleIds beforehand, so slots past TitleNum stay 0.
void SelectTitles(CPlayerProfile* prof, const CPlayerData* pd, int32_t kind)
{
    const TitleLists& l = pd->m_TitleLists;
    int32_t n = 0;
    int32_t event[3] = {};
    // Only an event profile asks for the event's titles; for the other kinds event[] is not used.
    if (kind == PROFILE_EVENT) {
        PlayerSvc().getEventTitleIds(pd, pd->m_ServData.m_Event[1].EventId, event);
    }
    for (int32_t i = 0; i < OwnedTitleCount(l) && n < CPlayerProfile::TITLE_MAX; ++i) {
        const uint16_t id = l.Titles[i];
        // The id != 0 test matters because unused entries of event[] are 0 and would match an
        // empty title slot.
        const bool take = kind == PROFILE_EVENT ? id != 0 && (id == event[0] || id == event[1] || id == event[2])
                                                : IsShownGroup(id / 10);
        if (take) {
            prof->TitleIds[n++] = id;
        }
    }
    // The series titles: the highest owned level of each group chosen on the mobile site.
    for (uint32_t v : pd->m_ServData.m_Custom.Title) {
        // A group of 0 is an empty choice. It is skipped rather than ending the loop, since a
        // later slot may still be set.
        if (v == 0 || n >= CPlayerProfile::TITLE_MAX) {
            continue;
        }
        // Tries the ten ids of the group from the top: for group 38 it checks 389 down to 380 and
        // takes the first one owned. A group with none owned adds nothing. The 64-bit id keeps a
        // large v from wrapping when multiplied; Owns then refuses what exceeds 16 bits.
        for (int64_t id = int64_t(v) * 10 + 9; id >= int64_t(v) * 10; --id) {
            if (Owns(l, id)) {
                prof->TitleIds[n++] = uint16_t(id);
                break;
            }
        }
    }
    prof->TitleNum = uint16_t(n);
}

// Writes the part of the profile that depends on the kind. An unknown kind writes nothing and
// leaves the zeros that GetfromPlParam put there. Each case has its mirror in ApplyKindBlock, so a
// field added to one must be added to the other.
void FillKindBlock(CPlayerProfile* prof, const CPlayerData* pd, int32_t kind)
{
    const CICCardData& card = pd->m_ICCardData;
    switch (kind) {
    case PROFILE_NONE:
        // The size of the profile's block sets how many bytes travel, and ApplyKindBlock uses the
        // same size on the way back.
        memcpy(prof->Play.PlayData, &card.m_PlayData, sizeof(prof->Play.PlayData));
        prof->Play.Word0 = card.Training_CorrectCntMax;
        prof->Play.Word1 = pd->m_iThirdRank;
        break;
    case PROFILE_SHOP2P:
        memcpy(prof->Shop.StoreFight, &card.m_StoreFight, sizeof(prof->Shop.StoreFight));
        prof->Shop.WinNum = card.m_StoreFight.WinNum;
        prof->Shop.LoseNum = card.m_StoreFight.LoseNum;
        prof->Shop.DrawNum = card.m_StoreFight.DrawNum;
        break;
    case PROFILE_EVENT: {
        const EventPlayerData& e = pd->m_ServData.m_Event[1];
        memcpy(prof->Event.PlayData, &card.m_PlayData, sizeof(prof->Event.PlayData));
        prof->Event.HumanWin = e.HumanWin;
        prof->Event.HumanLose = e.HumanLose;
        prof->Event.HumanDraw = e.HumanDraw;
        prof->Event.Floor = uint32_t(e.Floor);
        prof->Event.FloorMax = uint32_t(e.FloorMax);
        // Stamp goes out as the constant 1, not as the event record's own count, so the receiver's
        // e.Stamp becomes 1.
        prof->Event.Stamp = 1;
        prof->Event.Zero = 0;
        prof->Event.EventValue = pd->m_iEventValue;
        break;
    }
    case PROFILE_DOUBLES: {
        ProfileDoublesBlock& b = prof->Doubles;
        const ServDoublesData& d = pd->m_ServData.m_DoublesData;
        const ServDoublesPlData& p = pd->m_ServData.m_DoublesPlData;
        b.PairUserId[0] = pd->m_aPairUserId[0];
        b.PairUserId[1] = pd->m_aPairUserId[1];
        b.NameChg = uint16_t(d.NameChg);
        b.Win = int32_t(d.Win);
        b.Lose = int32_t(d.Lose);
        b.Draw = int32_t(d.Draw);
        b.Relation = uint16_t(d.Relation);
        b.PairRank = uint16_t(d.PairRank);
        b.PairRankLv = uint16_t(d.PairRankLv);
        b.PairPosition = uint16_t(pd->m_iPairPosition);
        b.WinContiNow = int32_t(d.WinContiNow);
        PlayerCopyText(b.PairName, sizeof(b.PairName), pd->m_szPairName);
        for (int32_t i = 0; i < 5; ++i) {
            // Keeps the low byte only; ApplyKindBlock restores the sign, so values from -128 to
            // 127 survive the trip.
            b.History[i] = uint8_t(p.History[i]);
        }
        b.PairByte = pd->m_bPairByte;
        b.PairRankPosition = int16_t(pd->m_iPairRank);
        // The service fills all 64 ids in place; the neutral one sets them to 0.
        PlayerSvc().partListFirst(b.PartIds);
        b.PairWin = int32_t(p.PairWin);
        b.PairLose = int32_t(p.PairLose);
        b.PairDraw = int32_t(p.PairDraw);
        memcpy(b.RestData8, card.m_RestData.TutorialDisp, sizeof(b.RestData8));
        b.LoveLevel = int32_t(d.LoveLevel);
        break;
    }
    default: break;
    }
}

// Takes the kind from the profile itself, not from a parameter, and overwrites the matching parts
// of the card and server data. Called by SettoPlParam, which saves the card's VIP limit beforehand
// and settles it afterwards.
void ApplyKindBlock(const CPlayerProfile* prof, CPlayerData* pd)
{
    CICCardData& card = pd->m_ICCardData;
    switch (prof->ProfileKind) {
    case PROFILE_NONE:
        // This replaces the raw play data, VipLimit included; SettoPlParam puts the right limit
        // back.
        memcpy(&card.m_PlayData, prof->Play.PlayData, sizeof(prof->Play.PlayData));
        card.Training_CorrectCntMax = uint16_t(prof->Play.Word0);
        pd->m_iThirdRank = prof->Play.Word1;
        break;
    case PROFILE_SHOP2P:
        memcpy(&card.m_StoreFight, prof->Shop.StoreFight, sizeof(prof->Shop.StoreFight));
        // The counts are assigned after the raw copy so that the separately carried values win
        // over whatever the copied bytes held.
        card.m_StoreFight.WinNum = prof->Shop.WinNum;
        card.m_StoreFight.LoseNum = prof->Shop.LoseNum;
        card.m_StoreFight.DrawNum = prof->Shop.DrawNum;
        break;
    case PROFILE_EVENT: {
        EventPlayerData& e = pd->m_ServData.m_Event[1];
        memcpy(&card.m_PlayData, prof->Event.PlayData, sizeof(prof->Event.PlayData));
        e.HumanWin = prof->Event.HumanWin;
        e.HumanLose = prof->Event.HumanLose;
        e.HumanDraw = prof->Event.HumanDraw;
        // Another cabinet's floors and stamps are kept within the event's own ranges.
        e.Floor = int32_t(prof->Event.Floor > 998 ? 998 : prof->Event.Floor);
        e.FloorMax = int32_t(prof->Event.FloorMax > 998 ? 998 : prof->Event.FloorMax);
        // Read as signed 16 bits before clamping: 65535 becomes -1 and then 0, while 120 becomes
        // 99.
        const int32_t stamp = int16_t(prof->Event.Stamp);
        e.Stamp = stamp < 0 ? 0 : stamp > 99 ? 99 : stamp;
        pd->m_iEventValue = prof->Event.EventValue;
        break;
    }
    case PROFILE_DOUBLES: {
        const ProfileDoublesBlock& b = prof->Doubles;
        ServDoublesData& d = pd->m_ServData.m_DoublesData;
        ServDoublesPlData& p = pd->m_ServData.m_DoublesPlData;
        pd->m_aPairUserId[0] = b.PairUserId[0];
        pd->m_aPairUserId[1] = b.PairUserId[1];
        d.NameChg = b.NameChg;
        d.Win = uint32_t(b.Win);
        d.Lose = uint32_t(b.Lose);
        d.Draw = uint32_t(b.Draw);
        d.Relation = b.Relation;
        d.PairRank = b.PairRank;
        d.PairRankLv = b.PairRankLv;
        pd->m_iPairPosition = b.PairPosition;
        d.WinContiNow = uint32_t(b.WinContiNow);
        pd->SetPairNameText(b.PairName);
        for (int32_t i = 0; i < 5; ++i) {
            // Goes through int8_t to extend the sign: the byte 0xFF becomes -1 and is stored as
            // 0xFFFFFFFF, not as 255.
            p.History[i] = uint32_t(int32_t(int8_t(b.History[i])));
        }
        pd->m_bPairByte = b.PairByte;
        pd->m_iPairRank = b.PairRankPosition;
        // The second block is rewritten only when the sender's ids differ from the cabinet's own
        // first block.
        if (!PlayerSvc().partListEquals(b.PartIds)) {
            PlayerSvc().partListSetSecond(b.PartIds);
        }
        p.PairWin = uint32_t(b.PairWin);
        p.PairLose = uint32_t(b.PairLose);
        p.PairDraw = uint32_t(b.PairDraw);
        memcpy(card.m_RestData.TutorialDisp, b.RestData8, sizeof(b.RestData8));
        d.LoveLevel = uint32_t(b.LoveLevel);
        break;
    }
    default: break; // an unknown kind leaves the block unread
    }
}

} // namespace

// Clears every byte, padding included, so a field nobody fills reads as 0. This holds only while
// the class has no virtual functions and no members that need construction.
CPlayerProfile::CPlayerProfile() { memset(static_cast<void*>(this), 0, sizeof(*this)); }

// Copies the player's record into the profile; SettoPlParam is the reverse. The player data is
// only read. The title list and the kind block are cleared before they are filled, so a profile
// object can be reused for another player or kind without carrying over old entries.
void GetfromPlParam(CPlayerProfile* prof, const CPlayerData* pd, int32_t kind)
{
    const CICCardData& card = pd->m_ICCardData;
    const PlayerStatus& s = card.m_PlayerStatus;
    const AppData& app = pd->m_ServData.m_AppData;
    prof->ProfileKind = kind;
    // The 64-bit mask travels as two halves: 0x100000002 gives low 2 and high 1.
    prof->QuizSetMaskLow = uint32_t(pd->m_qwQuizSetMask);
    prof->QuizSetMaskHigh = uint32_t(pd->m_qwQuizSetMask >> 32);
    prof->NewsQuizNum = pd->m_iNewsQuizNum;
    prof->PlaceId = pd->m_iPlaceId;
    prof->ProfWord0 = pd->m_iProfWord0;
    prof->AccessCode = pd->m_iAccessCode;
    prof->MobileId = pd->m_iMobileId;
    prof->NationalRank = pd->m_iNationalRank;
    prof->SubRank = pd->m_iSubRank;
    memcpy(prof->GenreRank, pd->m_aGenreRank, sizeof(prof->GenreRank));
    prof->ProfWord3 = pd->m_dwProfWord3;
    prof->TerminalNo = uint16_t(pd->m_iTerminalNo);
    prof->CpuId = pd->m_sCpuId;
    for (int32_t g = 0; g < 9; ++g) {
        prof->GenreGame[g] = uint16_t(pd->m_aGenreGame[g]);
    }
    prof->ProfFlag = pd->m_bProfFlag;
    PlayerCopyText(prof->ShopName, sizeof(prof->ShopName), pd->m_szShopName);
    prof->AreaId = uint8_t(pd->m_iAreaId);
    prof->ProfByte0 = uint8_t(pd->m_iProfByte0);
    prof->CardKind = uint8_t(pd->m_iCardKind);
    prof->ProfByte1 = uint8_t(pd->m_iProfByte1);
    prof->MemberNo = uint8_t(pd->m_iMemberNo);
    prof->HiddenCommand = uint8_t(pd->m_iHiddenCommand);
    prof->MatchingTime = uint16_t(pd->m_iMatchingTime);
    prof->EventQuizMode = uint8_t(pd->m_iEventQuizMode);
    prof->EventQuizValue = uint8_t(pd->m_iEventQuizValue);
    DebugLog("GetfromPlParam %.15s %d %d", s.Name, pd->m_iProfByte1, int32_t(prof->QuizSetMaskLow));

    memset(prof->TitleIds, 0, sizeof(prof->TitleIds));
    prof->TitleNum = 0;
    SelectTitles(prof, pd, kind);

    memcpy(prof->Summary, pd->m_Summary, sizeof(prof->Summary));
    prof->SummaryValid = int16_t(pd->m_iSummaryValid);
    prof->ProfWord2 = pd->m_wProfWord2;
    // The full count from the title manager, not TitleNum, which covers just the titles carried in
    // this profile.
    prof->TitleCount = uint16_t(PlayerSvc().getTitleCount(pd));
    // A player without VIP sends 0, whatever limit the card still holds.
    prof->VipLimit = pd->IsVip() ? card.m_PlayData.VipLimit : 0;

    prof->Exp = s.Exp;
    prof->Power = s.Power;
    prof->UserId = s.UserId;
    prof->TodaysQuizTime = s.TodaysQuizTime;
    prof->ShopId = s.ShopId;
    prof->AreaIdCard = s.AreaId;
    prof->EtcDispFlag = uint16_t(s.EtcDispFlag);
    memcpy(prof->TutorialDisp, s.TutorialDisp, sizeof(prof->TutorialDisp));
    PlayerCopyText(prof->Name, sizeof(prof->Name), s.Name);
    prof->SpPlayerId = s.SpPlayerId;
    prof->BirthMonth = s.Birth_Month;
    prof->BirthDay = s.Birth_Day;
    prof->League = s.League;
    prof->LeagueMaster = uint8_t(s.LeagueMaster);
    prof->Rank = s.RankV3;
    prof->Licence = s.Licence;
    prof->StrongGenre = s.StrongGenre;
    prof->WeakGenre = s.WeakGenre;
    prof->reserved = 0;
    memcpy(prof->Customize, &s.Customize, sizeof(prof->Customize));
    memcpy(prof->ChrData, &card.m_ICChrData, sizeof(prof->ChrData));
    prof->NowTitle = card.Title_NowTitle;
    memcpy(prof->NewsQuizFlag, app.NewsQuizFlag, sizeof(prof->NewsQuizFlag));
    prof->NewsQuizVer = app.NewsQuizVer;
    prof->NewsQuizNumApp = app.NewsQuizNum;
    pd->m_ServData.m_Custom.CopyOut(prof->CustomData);

    // Must come before FillKindBlock, which sets only the fields of its own kind.
    memset(prof->KindBlock, 0, sizeof(prof->KindBlock));
    FillKindBlock(prof, pd, kind);

    const ProRankingData& pr = pd->m_ServData.m_ProRanking;
    prof->ProRankingNo = uint8_t(pr.GetRankingNo());
    prof->ProRankingClass = uint8_t(pr.GetClass());
    // One bit per flag: ExtraFlag is 1, MVP is 2 and best ten is 4, so extra plus best ten gives
    // 5. SettoPlParam unpacks them in the same order.
    prof->ProRankingFlags = uint8_t((pr.ExtraFlag ? 1 : 0) | (pr.IsMvp() ? 2 : 0) | (pr.IsBestTen() ? 4 : 0));
    prof->ProRankingWord = uint16_t(pr.RankingWord);
}

// Overwrites the player's record with the values of a received profile. Counts and texts are
// bounded on the way in. Order matters around the VIP limit: the card's own value is read first,
// the kind block is applied, and the limit is written last.
void SettoPlParam(const CPlayerProfile* prof, CPlayerData* pd)
{
    CICCardData& card = pd->m_ICCardData;
    PlayerStatus& s = card.m_PlayerStatus;
    AppData& app = pd->m_ServData.m_AppData;
    DebugLog("Prof -> param  %.15s %x ", prof->Name, prof->QuizSetMaskLow);

    // The high half is widened before the shift; shifting a 32-bit value by 32 would be undefined.
    pd->m_qwQuizSetMask = uint64_t(prof->QuizSetMaskLow) | uint64_t(prof->QuizSetMaskHigh) << 32;
    pd->m_iNewsQuizNum = prof->NewsQuizNum;
    pd->m_iPlaceId = prof->PlaceId;
    pd->m_iProfWord0 = prof->ProfWord0;
    pd->m_iAccessCode = prof->AccessCode;
    pd->m_iMobileId = prof->MobileId;
    pd->m_dwProfWord3 = prof->ProfWord3;
    pd->m_iTerminalNo = prof->TerminalNo;
    pd->m_sCpuId = prof->CpuId;
    pd->m_bProfFlag = prof->ProfFlag;
    // Cuts to the buffer and always terminates, so the sender's text need not be terminated.
    PlayerCopyText(pd->m_szShopName, sizeof(pd->m_szShopName), prof->ShopName);
    pd->m_iAreaId = prof->AreaId;
    pd->m_iProfByte0 = prof->ProfByte0;
    pd->m_iCardKind = prof->CardKind;
    pd->m_iProfByte1 = prof->ProfByte1;
    pd->m_iMemberNo = prof->MemberNo;
    pd->m_iHiddenCommand = prof->HiddenCommand;
    pd->m_iMatchingTime = prof->MatchingTime;
    pd->m_iEventQuizMode = prof->EventQuizMode;
    pd->m_iEventQuizValue = prof->EventQuizValue;
    pd->m_iUserId = int32_t(prof->UserId);
    DebugLog("SettoPlParam %x %d %d", uint32_t(reinterpret_cast<uintptr_t>(pd)), pd->m_iProfByte1,
             int32_t(prof->QuizSetMaskLow));

    for (int32_t g = 0; g < 9; ++g) {
        pd->m_aGenreGame[g] = prof->GenreGame[g];
    }
    pd->m_iNationalRank = prof->NationalRank;
    pd->m_iSubRank = prof->SubRank;
    memcpy(pd->m_aGenreRank, prof->GenreRank, sizeof(pd->m_aGenreRank));
    TitleLists& l = pd->m_TitleLists;
    // The count comes from the sender and becomes a copy length, so it is capped at TITLE_MAX.
    const int32_t titles = prof->TitleNum < CPlayerProfile::TITLE_MAX ? prof->TitleNum : CPlayerProfile::TITLE_MAX;
    // From here the list holds only the titles carried; the sender's full total is kept in
    // m_iTitleCount. Entries of Titles past this count keep their old contents.
    l.TitlePossessNum = titles;
    memcpy(l.Titles, prof->TitleIds, sizeof(uint16_t) * size_t(titles));

    memcpy(pd->m_Summary, prof->Summary, sizeof(pd->m_Summary));
    pd->m_iSummaryValid = prof->SummaryValid;
    pd->m_wProfWord2 = prof->ProfWord2;
    pd->m_iTitleCount = prof->TitleCount;
    // Saved now because the PROFILE_NONE and PROFILE_EVENT blocks overwrite m_PlayData.
    const uint16_t ownVipLimit = card.m_PlayData.VipLimit;

    s.Exp = prof->Exp;
    s.Power = prof->Power;
    s.UserId = prof->UserId;
    s.TodaysQuizTime = prof->TodaysQuizTime;
    s.ShopId = prof->ShopId;
    s.AreaId = prof->AreaIdCard;
    s.EtcDispFlag = prof->EtcDispFlag;
    memcpy(s.TutorialDisp, prof->TutorialDisp, sizeof(s.TutorialDisp));
    // PlayerCopyText writes nothing past the terminator, so the clearing removes the rest of a
    // longer previous name.
    memset(s.Name, 0, sizeof(s.Name));
    PlayerCopyText(s.Name, sizeof(s.Name), prof->Name);
    s.SpPlayerId = prof->SpPlayerId;
    s.Birth_Month = prof->BirthMonth;
    s.Birth_Day = prof->BirthDay;
    s.League = prof->League;
    s.LeagueMaster = prof->LeagueMaster;
    s.RankV3 = prof->Rank;
    s.Licence = prof->Licence;
    s.StrongGenre = prof->StrongGenre;
    s.WeakGenre = prof->WeakGenre;
    memcpy(&s.Customize, prof->Customize, sizeof(s.Customize));
    // Customize arrives as raw bytes, so the team name may lack its terminator; the last byte is
    // forced to one.
    s.Customize.TeamName[sizeof(s.Customize.TeamName) - 1] = '\0';
    memcpy(&card.m_ICChrData, prof->ChrData, sizeof(card.m_ICChrData));
    card.Title_NowTitle = prof->NowTitle;
    memcpy(app.NewsQuizFlag, prof->NewsQuizFlag, sizeof(app.NewsQuizFlag));
    app.NewsQuizVer = prof->NewsQuizVer;
    app.NewsQuizNum = prof->NewsQuizNumApp;
    pd->m_ServData.m_Custom.CopyIn(prof->CustomData);

    ApplyKindBlock(prof, pd);
    // The sender's VIP period only where the card has none: after the kind block, whose play
    // data would otherwise bring the sender's raw value along.
    card.m_PlayData.VipLimit = ownVipLimit != 0 ? ownVipLimit : prof->VipLimit;

    ProRankingData& pr = pd->m_ServData.m_ProRanking;
    pr.RankingNo = prof->ProRankingNo;
    // The own player's RankingId is left as it is; for other player types it follows the received
    // number.
    if (pd->m_iPlayerType != PLAYERTYPE_MINE) {
        pr.RankingId = prof->ProRankingNo;
    }
    pr.EntryRankingId = prof->ProRankingClass;
    pr.RankingWord = prof->ProRankingWord;
    pr.ExtraFlag = prof->ProRankingFlags & 1;
    pr.MvpFlag = (prof->ProRankingFlags >> 1) & 1;
    pr.BestTenFlag = (prof->ProRankingFlags >> 2) & 1;
    pd->m_bProfFlag = prof->ProfFlag;
}

// --- the summary ----------------------------------------------------------------------------------

namespace {
// The GetStat channel that gives each kind's rate, indexed by kind minus 16: kind 18 is entry 2,
// channel 61. It must keep one entry per kind that BuildSummary walks.
constexpr uint8_t kKindRateChannel[14] = {59, 63, 61, 62, 59, 59, 59, 64, 65, 67, 66, 69, 68, 70};

// Reads one element out of the raw summary bytes. The copy avoids relying on their alignment. T
// must be the element type of the field at offset, as it sets the stride: index 3 of an int16_t
// field lies 6 bytes in. The index is not checked, so callers keep it in range.
template <class T>
T SummaryAt(const uint8_t* summary, size_t offset, int32_t index)
{
    T v;
    memcpy(&v, summary + offset + sizeof(T) * size_t(index), sizeof(T));
    return v;
}
} // namespace

// k runs from 16 to 29, which maps to the entries 0 to 13 that BuildSummary fills.
int32_t Summary_GetKindAverage(const uint8_t* s, int32_t k)
{
    return SummaryAt<int16_t>(s, offsetof(PlayerSummary, KindAverage), k - 16);
}
// Read as unsigned, so a missing grade comes back as 255, not as -1.
int32_t Summary_GetKindGrade(const uint8_t* s, int32_t k)
{
    return SummaryAt<uint8_t>(s, offsetof(PlayerSummary, KindGrade), k - 16);
}
// -1 marks a kind whose GetStat(0) was 0 when the summary was built, which keeps it apart from a
// real rate of 0.
int32_t Summary_GetKindRate(const uint8_t* s, int32_t k)
{
    return SummaryAt<int16_t>(s, offsetof(PlayerSummary, KindRate), k - 16);
}
// Here k is used directly, from 0 to 10, without the offset of 16 that the kind getters apply.
int32_t Summary_GetWinRate(const uint8_t* s, int32_t k)
{
    return SummaryAt<int16_t>(s, offsetof(PlayerSummary, WinRate), k);
}
// Takes k from 0 to 10. For a kind without an answer channel this is whatever the summary held
// before, except for kind 10, which BuildSummary may set separately.
int32_t Summary_GetAnswer1(const uint8_t* s, int32_t k)
{
    return SummaryAt<int16_t>(s, offsetof(PlayerSummary, Answer1), k);
}
int32_t Summary_GetAnswer2(const uint8_t* s, int32_t k)
{
    return SummaryAt<int16_t>(s, offsetof(PlayerSummary, Answer2), k);
}

// Recomputes the summary from the quiz records, the human match totals and the play data.
// GetfromPlParam sends the stored bytes as they are, so this has to run first for a profile to
// carry current figures.
void CPlayerData::BuildSummary()
{
    PlayerSummary sum;
    // Starts from the stored summary so that fields not computed below keep their values.
    memcpy(&sum, m_Summary, sizeof(sum));
    const CQuizPlayData* q = m_ServData.m_Quiz;
    for (int32_t i = 0; i < 14; ++i) {
        const CQuizPlayData& r = q[16 + i];
        sum.KindAverage[i] = int16_t(r.GetStat(40, 0, -1, -1));
        const int32_t grade = PlayerSvc().getKindGrade(this, 16 + i);
        // The field is one unsigned byte, so any negative grade is stored as 0xFF.
        sum.KindGrade[i] = uint8_t(grade < 0 ? 0xFF : grade);
        // With GetStat(0) at 0 the rate is -1 instead of a figure drawn from no data.
        sum.KindRate[i] = int16_t(r.GetStat(0, 0, -1, -1) == 0 ? -1 : r.GetStat(kKindRateChannel[i], 0, -1, -1));
    }
    // Such a CPU player takes its record from its parameter row instead of the sums. Plays are
    // wins plus losses, so 30 wins and 20 losses give 50 plays and no draws.
    if (m_iFakeCpu == 1 && CpuParam_GetRowValue(m_sCpuId, 69) == 1) {
        const int32_t wins = CpuParam_GetRowValue(m_sCpuId, 29);
        const int32_t losses = CpuParam_GetRowValue(m_sCpuId, 30);
        sum.HumanPlays = losses + wins;
        sum.HumanWins = wins;
        sum.HumanLosses = losses;
        sum.HumanDraws = 0;
    } else {
        sum.HumanPlays = SumHumanPlays();
        sum.HumanWins = SumHumanWins();
        sum.HumanLosses = SumHumanLosses();
        sum.HumanDraws = SumHumanDraws();
    }
    const PlayData& play = m_ICCardData.m_PlayData;
    // The share of plays counted in ResultNum[2] and ResultNum[3], scaled so that 10000 is all of
    // them: 3 and 2 out of 8 plays give 50000 / 8 = 6250. The 64-bit sum keeps the multiplication
    // from overflowing, and no plays gives 0 instead of a division by zero.
    sum.TopTwoRate =
        int16_t(play.PlayNum ? (uint64_t(play.ResultNum[2]) + play.ResultNum[3]) * 10000 / play.PlayNum : 0);
    // The two answer values each two-player kind shows (-1: left as it was).
    static constexpr int8_t kAnswerChannels[11][2] = {{46, 47}, {53, -1}, {50, 51}, {46, 47}, {48, 49}, {54, 55},
                                                      {56, 57}, {46, 47}, {-1, -1}, {-1, -1}, {-1, -1}};
    for (int32_t k = 0; k <= 10; ++k) {
        const CQuizPlayData& r = q[k];
        sum.WinRate[k] = int16_t(r.GetStat(27, 0, -1, -1));
        for (int32_t v = 0; v < 2; ++v) {
            // For k = 1 only Answer1 is written, from channel 53, and Answer2 keeps its old value.
            if (kAnswerChannels[k][v] >= 0) {
                (v == 0 ? sum.Answer1 : sum.Answer2)[k] = int16_t(r.GetStat(kAnswerChannels[k][v], 0, -1, -1));
            }
        }
        // Kind 10 has no channels in the table. When it has data and a CpuRow above 0, its two
        // answers are complements adding up to 10000: a value of 3500 gives 6500 and 3500.
        if (k == 10 && r.GetStat(0, 0, -1, -1) > 0 && r.CpuRow > 0) {
            const int32_t v = r.GetStat(47, 0, -1, -1);
            sum.Answer1[k] = int16_t(10000 - v);
            sum.Answer2[k] = int16_t(v);
        }
    }
    // Written back in one piece and only then marked valid.
    memcpy(m_Summary, &sum, sizeof(sum));
    m_iSummaryValid = 1;
}
