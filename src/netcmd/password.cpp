// password.cpp -- the password commit of a card-less player and the card-member conversion
#include "netcmd/password.h"

#include <cstring>

#include "app/debuglog.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"

// Two state machines driven frame by frame over the network queue. CPasswordCommit has a password
// issued, then runs the player's commits side by side and folds their results into one.
// CCardMemberConvert looks a password up, binds the account to the card, loads the server's card
// image and holds it in m_Card until Apply puts it on a player. In both, Init arms the machine, an
// Update call moves it on by at most one step, and m_iResult is 0 while it runs.
static_assert(offsetof(CCardMemberConvert::Binding, AccessCode) == 6 * 4);
// UserId is word 1 and the 16 password bytes fill words 2 to 5, which puts AccessCode at word 6
// and ReplyCode at word 7. A field added before them would shift the record handed to the queue.
static_assert(offsetof(CCardMemberConvert::Binding, ReplyCode) == 7 * 4);

// --- password commit ----------------------------------------------------------------------------

CPasswordCommit::CPasswordCommit() { Init(nullptr); }

// A null player or no connection ends the run at once and leaves the commits as they were; step
// 100 keeps Update away from them.
void CPasswordCommit::Init(CPlayerData* player)
{
    m_pPlayer = player;
    if (player == nullptr || !NetCmd_IsOnline()) {
        m_iStep = 100;
        m_iResult = -1;
        return;
    }
    m_iStep = 0;
    m_iResult = 0;
    m_Lookup.Init(player, nullptr); // asked with an empty password: the server issues one
    m_BasicData.Init(player);
    DebugLog("CommitAppDataV2: Param = %x", unsigned(reinterpret_cast<uintptr_t>(player)));
    m_AppData.Init(player);
    m_GenreData.Init(player);
    m_QuizData.Init(player);
    m_PlayData.Init(player);
    m_TitleDiff.Init(player);
    m_PairMode.Init(player);
}

void CPasswordCommit::Update()
{
    if (m_iStep == 0) {
        if (m_pPlayer == nullptr) {
            m_iStep = 4;
            m_iResult = -2;
            return;
        }
        const int r = m_Lookup.Update();
        if (r == 1) {
            m_iStep = 2;
            // The doubles load gets a copy taken at this point, so it does not work on the
            // player's own doubles data, which m_PairMode still has to send.
            m_Copy = *m_pPlayer;
            m_PairLoad.Init(&m_Copy);
        } else if (r != 0) {
            m_iStep = 4;
            m_iResult = -2;
        }
        return;
    }
    if (m_iStep != 2) {
        return;
    }
    // Read before the updates below, so a commit that ends in this call is counted in the next
    // one.
    const int32_t results[6] = {m_BasicData.m_iResult, m_AppData.m_iResult,  m_GenreData.m_iResult,
                                m_QuizData.m_iResult,  m_PlayData.m_iResult, m_TitleDiff.m_iResult};
    if (results[0] == 0) m_BasicData.Update();
    if (results[1] == 0) m_AppData.Update();
    if (results[2] == 0) m_GenreData.Update();
    if (results[3] == 0) m_QuizData.Update();
    if (results[4] == 0) m_PlayData.Update();
    if (results[5] == 0) m_TitleDiff.Update();
    int32_t pairCommit = 0;
    // The doubles commit is stepped only once the load has ended.
    if (m_PairLoad.m_iResult == 0) {
        m_PairLoad.Update();
    } else {
        pairCommit = m_PairMode.m_iResult;
        if (pairCommit == 0) {
            m_PairMode.Update();
        }
    }
    bool all = true;
    for (int32_t r : results) {
        if (r == 0) {
            return;
        }
        all = all && r == 1;
    }
    // After a load result of -1 the doubles commit is not waited for: the total is -3 whatever it
    // gives.
    if (pairCommit == 0 && m_PairLoad.m_iResult != -1) {
        return; // the doubles commit has still to run or end
    }
    m_iStep = 4;
    m_iResult = all && m_PairLoad.m_iResult == 1 && pairCommit == 1 ? 1 : -3;
}

// --- card-member conversion -----------------------------------------------------------------------

CCardMemberConvert::CCardMemberConvert()
{
    m_Own.Clear();
    m_pPlayer = &m_Own;
    m_Lookup.Init(nullptr, nullptr);
    const bool online = NetCmd_IsOnline() != 0;
    m_iStep = online ? 0 : 100;
    m_iResult = online ? 0 : -6;
}

void CCardMemberConvert::Init(CPlayerData* player, const char* password)
{
    m_pPlayer = player;
    // Step 100 also keeps Update from using m_pPlayer, which may be null here.
    if (player == nullptr || password == nullptr || !NetCmd_IsOnline()) {
        m_iStep = 100;
        m_iResult = -6;
        return;
    }
    m_iStep = 0;
    m_iResult = 0;
    memset(&m_Binding, 0, sizeof(m_Binding));
    memset(m_Password, 0, sizeof(m_Password));
    // At most 6 characters are kept, and the seventh byte stays zero from the memset, so the copy
    // is terminated even when strncpy cuts: "ABCDEFGH" becomes "ABCDEF".
    strncpy(m_Password, password, 6);
    DebugLog("CCardMemberConvert::Init");
    m_Lookup.Init(player, password);
}

void CCardMemberConvert::Update()
{
    switch (m_iStep) {
    case 0: {
        if (m_Lookup.m_pPlayer == nullptr) {
            m_iStep = 100;
            m_iResult = -2;
            break;
        }
        // Any other value, such as 0, leaves the step alone and the lookup is asked again next
        // frame.
        const int r = m_Lookup.Update();
        if (r == 1) {
            m_iStep = 2;
        } else if (r == 2) {
            m_iStep = 100;
            m_iResult = -2;
        } else if (r == 3) {
            m_iStep = 100;
            m_iResult = -6;
        }
        break;
    }
    case 2:
        // Checked only after the lookup and before anything is queued, so a card that does not
        // qualify costs no bind request.
        if (m_pPlayer->m_iCardKind != 1 || m_pPlayer->m_iAccessCode == 0) {
            m_iStep = 100;
            m_iResult = -1;
            break;
        }
        // Status must be 0 before queuing, or a 1 left from an earlier run would be read as the
        // answer in step 3. The record is a member because the reply arrives in it frames later.
        memset(&m_Binding, 0, sizeof(m_Binding));
        m_Binding.UserId = uint32_t(m_pPlayer->m_iUserId);
        m_Binding.AccessCode = m_pPlayer->m_iAccessCode;
        memcpy(m_Binding.Password, m_Password, sizeof(m_Password));
        NetCmd_Queue(NETREQ_CHANGE_PASSWORD_TO_CARD, &m_Binding, NETITEM_PLAIN);
        m_iStep = 3;
        break;
    case 3:
        if (m_Binding.Status == 1) {
            if (m_Binding.ReplyCode == 1) {
                DebugLog("Success : to Cardmember");
                m_iStep = 4;
            } else {
                m_iStep = 100;
                m_iResult = -3;
            }
        } else if (m_Binding.Status == -1) {
            m_iStep = 100;
            m_iResult = -6;
        }
        break;
    case 4:
        m_Loader.Start(m_pPlayer, 1);
        m_iStep = 5;
        break;
    case 5: {
        // The loader is stepped until its result leaves 0; success and failure are both judged
        // below.
        if (m_Loader.GetResult() == 0) {
            m_Loader.Update();
            break;
        }
        const BasicDataRecord& basic = m_Loader.m_BasicData.m_Body;
        CICCardData image;
        memcpy(static_cast<void*>(&image), basic.Image, IC_CARD_IMAGE_SIZE);
        // Only a whole, valid image of the server's may become the player's card.
        if (m_Loader.GetResult() == 1 && basic.ImageLength >= IC_CARD_IMAGE_SIZE && image.IsValid()) {
            m_Card = image;
            m_Card.m_PlayerStatus.CardType = 2;
            m_iResult = 1;
            m_iStep = 6;
        } else {
            m_iStep = 100;
            m_iResult = -4;
        }
        break;
    }
    default: break;
    }
}

void CCardMemberConvert::Apply(CPlayerData* player) const
{
    if (m_iResult != 1 || player == nullptr) {
        return;
    }
    // The image goes in first, so InitForGame runs with the new card in place.
    player->m_ICCardData = m_Card;
    player->InitForGame(0);
}
