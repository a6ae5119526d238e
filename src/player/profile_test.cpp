// profile_test.cpp -- the 1048-byte profile: its byte layout, the round trip per kind, the titles it
// carries, a hostile profile, and the summary
#include "player/profile.h"

#include <cstring>

#include "player/player_testing.h"
#include "testing/testing.h"

namespace {

using playertest::PlayerTest;

// Reads a value by byte offset rather than by field name, so a field that moved inside
// CPlayerProfile fails the test even if sender and receiver still agree. memcpy also copes with
// offsets that are not aligned for T.
template <class T>
T At(const CPlayerProfile& prof, size_t offset)
{
    T v;
    memcpy(&v, reinterpret_cast<const uint8_t*>(&prof) + offset, sizeof(v));
    return v;
}

class Profile : public PlayerTest {
protected:
    // A sender with a distinct value in every field the profile carries.
    std::unique_ptr<CPlayerData> Sender()
    {
        // The two arguments come back in EveryFieldAtItsOffset: 43 as the rank byte at 0x26A and 7
        // as the league byte at 0x268.
        auto p = Player(43, 7);
        CPlayerData& d = *p;
        PlayerStatus& s = d.m_ICCardData.m_PlayerStatus;
        // All eight bytes differ, so swapped halves or a wrong byte order show up: the low word
        // 0x55667788 belongs at 0x000 and the high word 0x11223344 at 0x004.
        d.m_qwQuizSetMask = 0x1122334455667788ull;
        d.m_iNewsQuizNum = 0x0A0B;
        d.m_iPlaceId = 0x1234;
        d.m_iProfWord0 = 77;
        d.m_iAccessCode = 0xC0DEu;
        d.m_iMobileId = 0x5151;
        d.m_iNationalRank = 5;
        d.m_iSubRank = 12;
        d.m_aGenreRank[7] = 33;
        d.m_dwProfWord3 = 0xFEEDu;
        d.m_iTerminalNo = 3;
        // A negative id checks the signed 16-bit field: it travels as 0xFFFE and must come back as
        // -2, not 65534.
        d.m_sCpuId = -2;
        d.m_aGenreGame[8] = 444;
        d.m_iSummaryValid = 1;
        d.m_Summary[0] = 0x5A;
        d.m_wProfWord2 = 0x0707;
        d.m_bProfFlag = 1;
        strcpy(d.m_szShopName, "SHOP-NAME");
        d.m_iAreaId = 40;
        d.m_iProfByte0 = 8;
        d.m_iCardKind = 1;
        d.m_iProfByte1 = 9;
        // Needs more than 32 bits, so an Exp cut to one word anywhere on the way is noticed.
        s.Exp = 0x123456789ull;
        s.Power = 4321;
        s.UserId = 0xABCDEF;
        s.TodaysQuizTime = 0x600000;
        s.ShopId = 0x4321;
        s.AreaId = 41;
        // Wider than its field in the profile. Only the low half, 0x5678, is expected at 0x24C.
        s.EtcDispFlag = 0x12345678;
        s.TutorialDisp[4] = 0x44;
        strcpy(s.Name, "PLAYERNAME");
        s.Birth_Month = 12;
        s.Birth_Day = 24;
        // The profile has one byte for this value, so 0x0102 arrives as 2. The high byte is set to
        // make the cut visible.
        s.LeagueMaster = 0x0102;
        s.Licence = 5;
        s.StrongGenre = 2;
        s.WeakGenre = 6;
        s.Customize.TableCore = 0x0303;
        d.m_ICCardData.m_ICChrData.Accessory = 0x0909;
        d.m_ICCardData.Title_NowTitle = 123;
        d.m_ServData.m_AppData.NewsQuizFlag[12] = 0x66;
        d.m_ServData.m_AppData.NewsQuizVer = 0x77;
        d.m_ServData.m_AppData.NewsQuizNum = 0x88;
        d.m_ServData.m_Custom.Voice[5] = 0x99;
        d.m_ServData.m_ProRanking.RankingWord = 0x0B0B;
        // The title count is not read from the record but from the test world, and is expected at
        // 0x0AE.
        W().titleCount = 0x2222;
        return p;
    }
};

TEST_F(Profile, EveryFieldAtItsOffset)
{
    auto p = Sender();
    CPlayerProfile prof;
    GetfromPlParam(&prof, p.get(), PROFILE_NONE);
    struct Word {
        size_t offset;
        uint32_t value;
    };
    // The array elements used are the last ones, so the array's length is checked along with its
    // start: GenreRank begins at 0x028 and element 7 lies at 0x028 + 7 * 4 = 0x044.
    const Word words[] = {
        {0x000, 0x55667788u}, {0x004, 0x11223344u}, {0x008, 0x0A0B},   {0x00C, 0},    {0x010, 0x1234}, {0x014, 77},
        {0x018, 0xC0DE},      {0x01C, 0x5151},      {0x020, 5},        {0x024, 12},   {0x044, 33},     {0x048, 0xFEED},
        {0x23C, 4321},        {0x240, 0xABCDEF},    {0x244, 0x600000}, {0x2D4, 0x77}, {0x2D8, 0x88}};
    for (const Word& w : words) {
        EXPECT_EQ(At<uint32_t>(prof, w.offset), w.value) << std::hex << w.offset;
    }
    struct Half {
        size_t offset;
        uint16_t value;
    };
    const Half halves[] = {{0x04C, 3},      {0x04E, 0xFFFE}, {0x060, 444},    {0x0AA, 1},  {0x0AC, 0x0707},
                           {0x0AE, 0x2222}, {0x0B6, 0x0B0B}, {0x248, 0x4321}, {0x24A, 41}, {0x24C, 0x5678},
                           {0x270, 0x0303}, {0x2BE, 0x0909}, {0x2C0, 123}};
    for (const Half& h : halves) {
        EXPECT_EQ(At<uint16_t>(prof, h.offset), h.value) << std::hex << h.offset;
    }
    struct Byte {
        size_t offset;
        uint8_t value;
    };
    // Byte fields follow each other without gaps here, so a shift by one would put a neighbour's
    // value under the tested offset. The differing values set by Sender reveal that.
    const Byte bytes[] = {{0x0B8, 1},    {0x0F9, 40}, {0x0FA, 8},  {0x0FB, 1},   {0x0FC, 9},    {0x104, 0x5A},
                          {0x254, 0x44}, {0x266, 12}, {0x267, 24}, {0x268, 7},   {0x269, 0x02}, {0x26A, 43},
                          {0x26B, 5},    {0x26C, 2},  {0x26D, 6},  {0x2D0, 0x66}};
    for (const Byte& b : bytes) {
        EXPECT_EQ(At<uint8_t>(prof, b.offset), b.value) << std::hex << b.offset;
    }
    EXPECT_EQ(At<uint64_t>(prof, 0x234), 0x123456789ull);
    EXPECT_STREQ(reinterpret_cast<const char*>(&prof) + 0x0B9, "SHOP-NAME");
    EXPECT_STREQ(reinterpret_cast<const char*>(&prof) + 0x255, "PLAYERNAME");
    // CustomData is 60 bytes long, so offset 56 is its last word. Finding Voice[5] there shows
    // that the custom record fills the field exactly.
    EXPECT_EQ(At<uint32_t>(prof, 0x2DC + 56), 0x99u) << "Voice5 at the custom data's end";
    EXPECT_EQ(At<uint16_t>(prof, 0x0B0), 0) << "a non-VIP sends VipLimit 0";
}

TEST_F(Profile, MadeOnOneRecordAppliedToAnotherPerKind)
{
    auto p = Sender();
    // From here on each of the four kind blocks gets its own values. The blocks share one union of
    // 256 bytes, so one profile can carry just one of these groups.
    p->m_ICCardData.m_PlayData.PlayNum = 321;
    p->m_ICCardData.Training_CorrectCntMax = 55;
    p->m_iThirdRank = 14;
    p->m_ICCardData.m_StoreFight.WinNum = 31;
    p->m_ICCardData.m_StoreFight.Entries[2].Id = 0xAAAA;
    EventPlayerData& e = p->m_ServData.m_Event[1];
    e.HumanWin = 5;
    e.Floor = 350;
    e.FloorMax = 420;
    p->m_iEventValue = -8;
    ServDoublesData& d = p->m_ServData.m_DoublesData;
    d.Win = 9;
    d.PairRank = 4;
    d.LoveLevel = 66;
    p->m_ServData.m_DoublesPlData.History[4] = 3;
    p->m_iPairRank = -1;
    p->SetPairNameText("PAIR");
    W().partsFirst[0] = 1001;

    for (int32_t kind = 0; kind <= 3; ++kind) {
        CPlayerProfile prof;
        GetfromPlParam(&prof, p.get(), kind);
        auto r = Player();
        // The type decides whether the ranking id is taken over: a human receiver gets the
        // sender's, as checked at the end of the loop, while the receiver further down keeps its
        // own.
        r->m_iPlayerType = PLAYERTYPE_HUMAN;
        // With 2002 in place while the profile is applied, a 1001 in partsSecond can only have
        // come out of the profile. The value is set back afterwards because the next pass builds
        // its profile from the same world.
        W().partsFirst[0] = 2002; // the receiving cabinet's own parts differ
        SettoPlParam(&prof, r.get());
        W().partsFirst[0] = 1001;
        const PlayerStatus& s = r->m_ICCardData.m_PlayerStatus;
        EXPECT_EQ(s.Exp, 0x123456789ull) << kind;
        EXPECT_EQ(r->m_iUserId, 0xABCDEF);
        EXPECT_EQ(s.UserId, 0xABCDEFu);
        EXPECT_STREQ(s.Name, "PLAYERNAME");
        EXPECT_EQ(s.LeagueMaster, 2) << "carried as a byte";
        EXPECT_EQ(r->m_sCpuId, -2);
        EXPECT_EQ(r->m_iCardKind, 1);
        EXPECT_EQ(r->m_qwQuizSetMask, 0x1122334455667788ull);
        EXPECT_EQ(r->m_ServData.m_Custom.Voice[5], 0x99u);
        // Only the fields of the kind just sent are checked, since the other groups were not in
        // the profile.
        switch (kind) {
        case PROFILE_NONE:
            EXPECT_EQ(r->m_ICCardData.m_PlayData.PlayNum, 321u);
            EXPECT_EQ(r->m_ICCardData.Training_CorrectCntMax, 55);
            EXPECT_EQ(r->m_iThirdRank, 14);
            break;
        case PROFILE_SHOP2P:
            EXPECT_EQ(r->m_ICCardData.m_StoreFight.WinNum, 31);
            EXPECT_EQ(r->m_ICCardData.m_StoreFight.Entries[2].Id, 0xAAAAu);
            break;
        case PROFILE_EVENT:
            EXPECT_EQ(r->m_ServData.m_Event[1].HumanWin, 5);
            EXPECT_EQ(r->m_ServData.m_Event[1].Floor, 350);
            EXPECT_EQ(r->m_ServData.m_Event[1].FloorMax, 420);
            EXPECT_EQ(r->m_ServData.m_Event[1].Stamp, 1);
            EXPECT_EQ(r->m_iEventValue, -8);
            break;
        case PROFILE_DOUBLES:
            EXPECT_EQ(r->m_ServData.m_DoublesData.Win, 9u);
            EXPECT_EQ(r->m_ServData.m_DoublesData.PairRank, 4u);
            EXPECT_EQ(r->m_ServData.m_DoublesData.LoveLevel, 66u);
            EXPECT_EQ(r->m_ServData.m_DoublesPlData.History[4], 3u);
            EXPECT_EQ(r->m_iPairRank, -1) << "sign-extended";
            EXPECT_STREQ(r->m_szPairName, "PAIR");
            EXPECT_EQ(W().partsSecondSet, 1);
            EXPECT_EQ(W().partsSecond[0], 1001);
            break;
        }
        EXPECT_EQ(r->m_ServData.m_ProRanking.RankingId, int32_t(prof.ProRankingNo));
    }

    // A receiver of type MINE keeps its ranking id; a receiver's own VipLimit stays.
    CPlayerProfile prof;
    GetfromPlParam(&prof, p.get(), PROFILE_NONE);
    // Set by hand because the sender is no VIP and sends 0. The receiver's 77 must survive the
    // first call; once its own limit is 0, the second call must fill in 500.
    prof.VipLimit = 500;
    auto mine = Player();
    mine->m_ServData.m_ProRanking.RankingId = 12;
    mine->m_ICCardData.m_PlayData.VipLimit = 77;
    SettoPlParam(&prof, mine.get());
    EXPECT_EQ(mine->m_ServData.m_ProRanking.RankingId, 12);
    EXPECT_EQ(mine->m_ICCardData.m_PlayData.VipLimit, 77);
    mine->m_ICCardData.m_PlayData.VipLimit = 0;
    SettoPlParam(&prof, mine.get());
    EXPECT_EQ(mine->m_ICCardData.m_PlayData.VipLimit, 500);
}

TEST_F(Profile, TitlesCarried)
{
    auto p = Sender();
    TitleLists& l = p->m_TitleLists;
    l.TitlePossessNum = 0;
    // The ids run from 10 to 127, and the group is the id divided by 10. There are 40 of them,
    // five more than TITLE_MAX, so the list is full before the two titles added below are reached.
    for (int32_t i = 0; i < 40; ++i) {
        l.Titles[l.TitlePossessNum++] = uint16_t(10 + i * 3); // groups 1-12: all selectable
    }
    l.Titles[l.TitlePossessNum++] = 400; // group 40: not selectable
    l.Titles[l.TitlePossessNum++] = 4003;
    // Chooses series 400, to which title 4003 belongs (4003 / 10 = 400). It has no effect on the
    // first profile, where the 35 places are already taken.
    p->m_ServData.m_Custom.Title[0] = 400;
    CPlayerProfile prof;
    GetfromPlParam(&prof, p.get(), PROFILE_NONE);
    EXPECT_EQ(prof.TitleNum, 35) << "the first 35 and no series title";
    EXPECT_EQ(prof.TitleIds[34], 10 + 34 * 3);

    // With one plain title there is room left, so the series title now follows it at index 1.
    l.TitlePossessNum = 2;
    l.Titles[0] = 15;
    l.Titles[1] = 4003;
    GetfromPlParam(&prof, p.get(), PROFILE_NONE);
    ASSERT_EQ(prof.TitleNum, 2);
    EXPECT_EQ(prof.TitleIds[1], 4003) << "the highest owned level of series 400";

    // For the event kind the current event's title comes first. With both this entry and the
    // chosen series cleared, the owned titles 15 and 4003 no longer count and the list is empty.
    W().eventTitles[0] = 4003;
    GetfromPlParam(&prof, p.get(), PROFILE_EVENT);
    EXPECT_EQ(prof.TitleIds[0], 4003) << "the event's title";
    W().eventTitles[0] = 0;
    p->m_ServData.m_Custom.Title[0] = 0;
    GetfromPlParam(&prof, p.get(), PROFILE_EVENT);
    EXPECT_EQ(prof.TitleNum, 0) << "no title of the current event";
}

TEST_F(Profile, AHostileProfileStaysInItsFields)
{
    CPlayerProfile prof;
    // Every count is now at its largest, every signed value is -1 and no text has a terminator.
    // The kind is then set to a valid one, as otherwise the block at the end would not be read.
    memset(static_cast<void*>(&prof), 0xFF, sizeof(prof));
    prof.ProfileKind = PROFILE_DOUBLES;
    auto r = Player();
    SettoPlParam(&prof, r.get());
    EXPECT_EQ(r->m_TitleLists.TitlePossessNum, CPlayerProfile::TITLE_MAX);
    // The expected lengths are the field sizes less one for the terminator: 16 - 1 for the name
    // and 64 - 1 for the shop and pair names.
    EXPECT_EQ(strlen(r->m_ICCardData.m_PlayerStatus.Name), 15u);
    EXPECT_EQ(strlen(r->m_szShopName), 63u);
    EXPECT_EQ(strlen(r->m_szPairName), 63u);
    EXPECT_EQ(r->m_iSummaryValid, -1);
    prof.ProfileKind = PROFILE_EVENT;
    SettoPlParam(&prof, r.get());
    EXPECT_EQ(r->m_ServData.m_Event[1].Floor, 998);
    EXPECT_EQ(r->m_ServData.m_Event[1].Stamp, 0) << "-1 is no stamp count";
    // No ProfileKind has this value. PlayNum is set to 4 first, so that a block copied by mistake
    // would overwrite it with 0xFF bytes.
    prof.ProfileKind = 9;
    r->m_ICCardData.m_PlayData.PlayNum = 4;
    SettoPlParam(&prof, r.get());
    EXPECT_EQ(r->m_ICCardData.m_PlayData.PlayNum, 4u) << "an unknown kind leaves the block unread";
}

TEST_F(Profile, SummaryOfStatistics)
{
    auto p = Player();
    CQuizPlayData* q = p->m_ServData.m_Quiz;
    // Only kind 16 among the four-player kinds gets questions, which leaves kind 20 to show the -1
    // that stands for no data.
    q[16].QuizNum.Value = 10;
    q[16].KindNum[0].Value = 2;
    q[16].KindNum[1].Value = 5;
    q[3].KindNum[0].Value = 4;
    q[3].KindNum[1].Value = 1;
    q[2].HumanPlayNum.Value = 6;
    q[2].HumanWinNum.Value = 4;
    p->m_ICCardData.m_PlayData.PlayNum = 4;
    // Places are counted from 0 at the top in the quiz records, but here indexes 3 and 2 make up
    // the top two: (1 + 2) / 4 gives 7500 in hundredths of a percent.
    p->m_ICCardData.m_PlayData.ResultNum[3] = 1;
    p->m_ICCardData.m_PlayData.ResultNum[2] = 2;
    W().kindGrade = 3;
    p->BuildSummary();
    EXPECT_EQ(p->m_iSummaryValid, 1);
    EXPECT_EQ(Summary_GetKindRate(p->m_Summary, 16), 2) << "channel 59 of kind 16: 5 / 2, rounded down";
    EXPECT_EQ(Summary_GetKindRate(p->m_Summary, 20), -1) << "no questions of kind 20";
    EXPECT_EQ(Summary_GetKindGrade(p->m_Summary, 20), 3);
    // The summary is kept as plain bytes, so it is copied into the struct before its fields are
    // read.
    PlayerSummary sum;
    memcpy(&sum, p->m_Summary, sizeof(sum));
    EXPECT_EQ(sum.HumanPlays, 6);
    EXPECT_EQ(sum.HumanWins, 4);
    EXPECT_EQ(sum.TopTwoRate, 7500);
    EXPECT_EQ(Summary_GetAnswer2(p->m_Summary, 3), 7500) << "channel 47 of kind 3: (4 - 1) / 4";
}

} // namespace
