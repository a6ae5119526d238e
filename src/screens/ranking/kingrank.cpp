// kingrank.cpp -- the King of Kings list: reset, the two files, the reader and the range checks
#include "screens/ranking/kingrank.h"

#include <cstring>
#include <type_traits>

#include "host/log/vqlog.h"
#include "screens/ranking/internal/rankingtree.h"
#include "screens/ranking/rankevent.h"
#include "screens/ranking/rankingfile.h"

KingRankRecord g_KingRankTable[KINGRANK_RECORDS];

namespace {

const char kName[] = "RANKING";

void ResetTexts()
{
    for (KingRankRecord& r : g_KingRankTable) {
        strcpy(r.m_szName, "---");
        strcpy(r.m_szPlace, "---");
        strcpy(r.m_szShop, "---");
    }
}

void ResetTable()
{
    RankingDate_Reset();
    for (int32_t i = 0; i < KINGRANK_RECORDS; ++i) {
        g_KingRankTable[i].Reset(i);
    }
}

// The shop text with each single-byte "#" a line feed; the second byte of a two-byte character
// is copied as it stands.
void CopyShop(char* out, const char* in)
{
    int32_t o = 0;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(in); *s != 0 && o < 127; ++s) {
        const unsigned char c = *s;
        const bool lead = (c >= 0x01 && c <= 0x1F) || (c >= 0x80 && c <= 0x9F) || c >= 0xE0;
        if (lead) {
            out[o++] = char(c);
            if (s[1] == 0 || o >= 127) {
                break;
            }
            out[o++] = char(*++s);
        } else {
            out[o++] = c == '#' ? '\n' : char(c);
        }
    }
    out[o] = '\0';
}

// The 21 values of one entry into its record.
int ReadEntry(const PnPropNode* e, KingRankRecord* r)
{
    using namespace ranking;
    if (e == nullptr || e->GetKind() != PNPROP_SYMBOL) {
        Log(kName, "pDateInfo broke2");
        return 0;
    }
    if (!HasKind(e, "twrank")) {
        Log(kName, "not twrank");
        return 0;
    }
    if (!IsNamed(e, "PLDATA")) {
        Log(kName, "not PL_DATA");
        return 0;
    }
    if (!CopyText(r->m_szName, ValueAt(e, 0))) {
        Log(kName, "name string over");
        return 0;
    }
    if (!CopyText(r->m_szPlace, ValueAt(e, 1))) {
        Log(kName, "place string over");
        return 0;
    }
    const char* shop = TextOf(ValueAt(e, 2));
    if (strlen(shop) >= size_t(kTextBytes)) {
        Log(kName, "shop string over");
        return 0;
    }
    // The count after the texts: a short entry has its name and place copied already.
    if (!HasExactValues(kName, e, 21, "Child Size ERROR")) {
        return 0;
    }
    CopyShop(r->m_szShop, shop);
    r->m_ullPower = UnsignedOf(ValueAt(e, 3));
    const char* rate = TextOf(ValueAt(e, 4));
    if (strlen(rate) > size_t(kRateChars)) {
        Log(kName, "rate string over");
        return 0;
    }
    r->m_iGetPtRate = KingRank_ParseRate(rate);
    int32_t* const ints[] = {&r->m_iKingCnt,  &r->m_iRank,      &r->m_iCharaId,   &r->m_iClotheType, &r->m_iClotheColor,
                             &r->m_iHeadType, &r->m_iHeadColor, &r->m_iHandType,  &r->m_iHandColor,  &r->m_iHairColor,
                             &r->m_iEyeColor, &r->m_iGlassType, &r->m_iGlassColor};
    for (int32_t k = 0; k < 13; ++k) {
        *ints[k] = IntOf(ValueAt(e, 5 + k));
    }
    r->m_iAccessory = uint16_t(IntOf(ValueAt(e, 18)));
    r->m_iDayOfKing = IntOf(ValueAt(e, 19));
    r->m_iLastPos = IntOf(ValueAt(e, 20));
    return 1;
}

int ReadRankData(const PnPropNode* section)
{
    const int32_t count = ranking::ChildCount(section);
    if (count > KINGRANK_RECORDS) {
        ranking::Log(kName, "RANKING DATA CNT > 50 [%d]", count);
        return 0;
    }
    if (count == 0) {
        ranking::Log(kName, "NONPLAYER RANKING DATA");
        return 0;
    }
    for (int32_t j = 0; j < count; ++j) {
        if (!ReadEntry(section->GetChild(j), &g_KingRankTable[j])) {
            return 0;
        }
    }
    return 1;
}

// One file of the drive: 1 when it was read and its text taken.
int LoadOne(const char* drive, const char* file, const char* deviceLine)
{
    int allocFailed = 0;
    char* text = ranking::ReadText(drive, file, &allocFailed);
    if (text == nullptr) {
        return 0;
    }
    ranking::Log(kName, "%s", deviceLine);
    const int32_t ok = KingRank_ReadText(text);
    ranking::ReleaseText(text);
    if (ok == 1) {
        ranking::Log(kName, "OK");
        return 1;
    }
    // The shipped file starts from a clean table, not from what the broken one filled.
    ResetTable();
    return 0;
}

// One range check: a value among the silent ones becomes the default without a word; one outside
// lo..hi becomes it with the two log lines.
struct PartCheck {
    int32_t KingRankRecord::*field;
    int32_t lo, hi, value, silent2;
    const char* message;
};
const PartCheck kPartChecks[] = {
    {&KingRankRecord::m_iCharaId, 1, 10, 1, 0, "illegal chara ID"},
    {&KingRankRecord::m_iClotheType, 1000, 1999, 1000, 0, "illegal m_iClotheType"},
    {&KingRankRecord::m_iHeadType, 5000, 5999, 5000, 0, "illegal m_iHeadType"},
    {&KingRankRecord::m_iHandType, 6000, 6999, 6000, 0, "illegal m_iHandType"},
    {nullptr, 2000, 5999, 2000, 0, "illegal m_iAccessory"},
    {&KingRankRecord::m_iHairColor, 4001, 4030, 4001, 4000, "illegal m_iHairColor"},
    {&KingRankRecord::m_iClotheColor, 4001, 4030, 4001, 4000, "illegal m_iClotheColor"},
    {&KingRankRecord::m_iEyeColor, 4001, 4030, 4001, 4000, "illegal m_iEyeColor "},
    {&KingRankRecord::m_iHandColor, 4001, 4030, 4001, 4000, "illegal m_iHandColor"},
    {&KingRankRecord::m_iHeadColor, 4001, 4030, 4001, 4000, "illegal m_iHeadColor"},
};

// An upper bound on an unsigned reading of the value: above it (or negative) it becomes `to`.
template <class T>
void CapUnsigned(const KingRankRecord& r, T& v, uint64_t limit, T to, const char* message, bool atLimit = false)
{
    const uint64_t u = uint64_t(std::make_unsigned_t<T>(v));
    if (atLimit ? u >= limit : u > limit) {
        ranking::Log(kName, "rank %i", r.m_iPos);
        ranking::Log(kName, "%s%i", message, int32_t(uint32_t(u)));
        v = to;
    }
}

} // namespace

void KingRankRecord::Reset(int32_t index)
{
    memset(this, 0, sizeof(*this));
    strcpy(m_szName, "---");
    strcpy(m_szPlace, "---");
    strcpy(m_szShop, "---");
    m_iCharaId = m_iClotheColor = m_iHeadColor = m_iHandColor = m_iHairColor = 1;
    m_iPos = index;
}

void KingRankRecord::Check()
{
    CapUnsigned<uint64_t>(*this, m_ullPower, 9999999999ULL, 9999999999ULL, "illegal power ");
    CapUnsigned<int32_t>(*this, m_iGetPtRate, 10000, 10000, "illegal rate ");
    CapUnsigned<int32_t>(*this, m_iKingCnt, 999999, 999999, "illegal kingcnt ");
    CapUnsigned<int32_t>(*this, m_iRank, 50, 0, "illegal rank ", true);
    CapUnsigned<int32_t>(*this, m_iDayOfKing, 999, 999, "illegal day_of_king ");
    for (const PartCheck& c : kPartChecks) {
        int32_t v = c.field != nullptr ? this->*c.field : int32_t(m_iAccessory);
        if (v == 0 || v == c.silent2) {
            v = c.value;
        } else if (v < c.lo || v > c.hi) {
            ranking::Log(kName, "illegal rank %i,Num %i", m_iPos, v);
            ranking::Log(kName, "%s", c.message);
            v = c.value;
        }
        if (c.field != nullptr) {
            this->*c.field = v;
        } else {
            m_iAccessory = uint16_t(v);
        }
    }
}

void KingRank_Load()
{
    ranking::Log(kName, "TextReadST");
    ResetTable();
    if (LoadOne("ranking+", "latestrank.txt", "RANKING_DEVICENAME, latestrank.txt")) {
        return;
    }
    LoadOne("data+", "defaultrank.txt", "DATBNK_DEVICENAME, defaultrank.txt");
}

int32_t KingRank_ReadText(const char* text)
{
    ranking::Log(kName, "TextReadStart");
    ranking::RankingTree tree(kName, text, 2);
    if (tree.Root() == nullptr) {
        return 0;
    }
    ResetTexts();
    for (int32_t i = 0; i < 2; ++i) {
        const PnPropNode* section = tree.Section(i);
        if (section == nullptr) {
            return 0;
        }
        if (ranking::IsNamed(section, "DATEDATA")) {
            if (!ranking::ReadRankDate(kName, section)) {
                return 0;
            }
        } else if (ranking::IsNamed(section, "RANKDATA") && !ReadRankData(section)) {
            return 0;
        }
    }
    return 1;
}
