// evententry.cpp -- CEventData's content checks: whether this cabinet has the special genre, the
// item table and the costume data an event and its result prizes need
#include "game/events/eventdata.h"

#include <cstdio>

#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/game.h"
#include "quizdata/quizmgr.h"
#include "screens/entry/entryservices.h"

namespace {

// The delivered item table is new enough (the item manager reads its version; without a delivered
// table nothing above 0 passes).
int32_t ItemTableIsAtLeast(int32_t itemver) { return ItemMgr_CheckTableVersion(itemver) ? 1 : 0; }

// A costume version that cannot be read counts as the largest and passes.
int32_t CostumeIsAtLeast(int32_t cosver) { return uint32_t(ChrCosMgr_GetFileVersion()) >= uint32_t(cosver) ? 1 : 0; }

int32_t IsCostumePrize(int32_t kind) { return kind == 0 || kind == 1 || (kind >= 3 && kind <= 5) ? 1 : 0; }
int32_t IsTableItemPrize(int32_t kind) { return kind == 10 || (kind >= 12 && kind <= 14) ? 1 : 0; }

} // namespace

int32_t CEventData::CheckContentVersions() const
{
    if (m_pEvent == nullptr) {
        return 0;
    }
    const EventConf& c = m_pEvent->m_Conf;
    if (c.spgver != 0 && QuizMgr_GetSpGenreCode(0, 0, 1) != c.spgver) {
        return 0;
    }
    if (c.itemver != 0 && !ItemTableIsAtLeast(c.itemver)) {
        return 0;
    }
    return c.cosver == 0 || CostumeIsAtLeast(c.cosver) ? 1 : 0;
}

int32_t CEventData::CheckResultPrizes(int32_t listId, int32_t rankIndex)
{
    const CEventParam* e = EventParamMgr_FindEvent(listId);
    if (e == nullptr) {
        return 0;
    }
    CEventData* data = Game_GetEventData();
    if (data == nullptr) {
        return 1;
    }
    for (int32_t k = 0; k < 10; ++k) {
        const EventPrizeSlot* p = data->CollectResultPrizes(rankIndex, k, e);
        const int32_t kind = p != nullptr ? p->kind : 0;
        if (IsCostumePrize(kind) && e->m_Conf.cosver != 0 && !CostumeIsAtLeast(e->m_Conf.cosver)) {
            return 0;
        }
        if (IsTableItemPrize(kind) && e->m_Conf.itemver != 0 && !ItemTableIsAtLeast(e->m_Conf.itemver)) {
            return 0;
        }
    }
    return 1;
}

int32_t EventData_GetResultPrize(const CEventData* event, int32_t i, ItemPrize* out)
{
    const EventPrizeSlot* p = event != nullptr && out != nullptr ? event->GetResultPrizeSlot(i) : nullptr;
    if (p == nullptr) {
        return 0;
    }
    *out = ItemPrize{};
    out->kind = p->kind;
    out->id = p->id;
    snprintf(out->comment, sizeof out->comment, "%s", p->text);
    return 1;
}
