// scrdispqueue_handle.cpp -- ScrDispQueue behind a handle, for the match managers of the game floor
#include <cstring>

#include "flow/scrdispqueue.h"
#include "game/gamemgr.h"

// Forwards calls on an opaque void* handle to the ScrDispQueue behind it, so callers need not see
// the class. The caller owns the handle from New to Delete and drives it with Update; null handles
// are tolerated throughout. Board and ball positions are single buffers in the queue, not ring
// entries, so a later call overwrites an earlier one.
static_assert(sizeof(RoundBoardRecord) == sizeof(GenreBallData), "the round board is the genre-ball record");

namespace {
ScrDispQueue* Q(void* queue) { return static_cast<ScrDispQueue*>(queue); }
} // namespace

void* ScrDispQueue_New()
{
    auto* q = new ScrDispQueue();
    // The constructor leaves m_pRing null and m_iCapacity 0, so Init must precede any Push.
    q->Init();
    return q;
}

void ScrDispQueue_Delete(void* queue) { delete Q(queue); }

void ScrDispQueue_Push(void* queue, int32_t type, int32_t time, int32_t chgType, int32_t v0, int32_t v1, int32_t v2,
                       int32_t v3, int32_t v4)
{
    if (queue != nullptr) {
        Q(queue)->Push(type, time, chgType, v0, v1, v2, v3, v4);
    }
}

void ScrDispQueue_Update(void* queue)
{
    if (queue != nullptr) {
        Q(queue)->Update();
    }
}

int32_t ScrDispQueue_IsIdle(const void* queue)
{
    const auto* q = static_cast<const ScrDispQueue*>(queue);
    // Equal indices alone are not enough: the last request may have left the ring while state 2
    // still waits for its end. The ?: binds last, so null gives 1.
    return q == nullptr || (q->m_iState == 0 && q->m_iWrite == q->m_iRead) ? 1 : 0;
}

void ScrDispQueue_SetBoard(void* queue, const RoundBoardRecord* board)
{
    if (queue != nullptr && board != nullptr) {
        // The raw copy relies on the size assertion above.
        memcpy(&Q(queue)->m_genreBalls, board, sizeof(GenreBallData));
    }
}

void ScrDispQueue_SetBallPos(void* queue, const float pos[6][4])
{
    if (queue == nullptr || pos == nullptr) {
        return;
    }
    for (int32_t k = 0; k < 6; ++k) {
        ScrDispBallPos& b = Q(queue)->m_aBallPos[k];
        b.x = pos[k][0];
        b.y = pos[k][1];
        b.z = pos[k][2];
        // The cast drops the fraction: 2.9 becomes 2.
        b.w = int32_t(pos[k][3]);
    }
}
