// playerrecords_fuzz.cpp -- the player's server records against hostile replies: the 124-byte
// per-kind image, the doubles image, the record bridges, the event id lists, the operation data
//
// Input: byte 0 the quiz kind (0-41), then the reply bytes (zero-padded to what each step reads).
#include <cstdint>
#include <cstring>
#include <memory>

#include "player/playerdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    static std::unique_ptr<CPlayerData> player(new CPlayerData);
    CPlayerData& p = *player;
    p.Clear();
    const int32_t kind = data[0] % SERV_QUIZ_KINDS;
    static uint8_t reply[sizeof(EventIdAnswer)];
    memset(reply, 0, sizeof(reply));
    memcpy(reply, data + 1, size - 1 < sizeof(reply) ? size - 1 : sizeof(reply));

    CPlayerServData& s = p.m_ServData;
    s.QuizCopyIn(kind, reply);
    uint8_t out[124];
    s.QuizCopyOut(kind, out);
    for (int32_t channel = -1; channel <= 71; ++channel) {
        s.m_Quiz[kind].GetStat16(channel, reply[0] - 2, reply[1] - 2, reply[2] - 2);
    }
    s.m_Quiz[kind].Record(reply[3] % 32, reply[4] - 1, reply[5] - 1, reply[6] - 1, reply[7] - 1);
    s.DoublesCopyIn(32 + kind % 10, reply);
    s.DoublesCopyOut(32 + kind % 10, out);

    uint32_t replyId;
    memcpy(&replyId, reply + 4, sizeof(replyId));
    s.SpChCopyIn(reply, replyId);
    s.SpChSumBest(reply[8]);
    s.m_SpChallenge.AddScore(reply[9]);
    s.GenreCopyIn(kind % 8, reply);
    s.m_ProRanking.CopyIn(reply);
    s.m_ProRanking.GetBonusRate();
    p.m_SpChallengeList.SetIdLists(*reinterpret_cast<const EventIdAnswer*>(reply));
    p.m_SpChallengeList.AddFromIdList2(p.m_ICCardData.m_EventStat);
    p.m_WeeklyList.SetIdLists(*reinterpret_cast<const EventIdAnswer*>(reply));
    int32_t bytes;
    memcpy(&bytes, reply + 12, sizeof(bytes));
    p.BuildEntriesFromReply(reply, bytes < 0 ? 0 : bytes % 85);
    return 0;
}
