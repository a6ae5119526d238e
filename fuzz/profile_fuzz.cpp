// profile_fuzz.cpp -- a profile received from another cabinet applied to a seat's record
//
// Input: the profile's bytes (cut or zero-padded to 1048), taken by a HUMAN seat and by the own
// player's record; the applied record is then sent on as a profile of every kind. The record's
// lists and texts must stay inside their fields.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "player/playerdata.h"
#include "player/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<CPlayerData> player(new CPlayerData);
    auto prof = std::make_unique<CPlayerProfile>();
    memcpy(static_cast<void*>(prof.get()), data, size < sizeof(*prof) ? size : sizeof(*prof));
    CPlayerData& p = *player;
    for (int32_t type : {PLAYERTYPE_HUMAN, PLAYERTYPE_MINE}) {
        p.Clear();
        p.m_iPlayerType = type;
        SettoPlParam(prof.get(), &p);
        if (p.m_TitleLists.TitlePossessNum > CPlayerProfile::TITLE_MAX ||
            memchr(p.m_ICCardData.m_PlayerStatus.Name, 0, sizeof(p.m_ICCardData.m_PlayerStatus.Name)) == nullptr ||
            memchr(p.m_szShopName, 0, sizeof(p.m_szShopName)) == nullptr ||
            memchr(p.m_szPairName, 0, sizeof(p.m_szPairName)) == nullptr) {
            abort();
        }
        p.BuildSummary();
        p.GetVsWinRate();
        p.GetRankName();
        char text[64];
        p.GetRankingText(text, sizeof(text));
        for (int32_t kind = 0; kind <= 3; ++kind) {
            CPlayerProfile out;
            GetfromPlParam(&out, &p, kind);
        }
    }
    return 0;
}
