// quizsound.cpp -- the quiz sound and music tables and the rules that pick a row
#include "quiz/modes/quizsound.h"

#include "game/game.h"
#include "game/partysession.h"
#include "player/playerdata.h"
#include "quiz/modes/quizfx.h"
#include "resource/soundmgr.h"

namespace {

constexpr int32_t kGameEvent = 5;
constexpr int32_t kSeqTraining = 20;

// Sound items in the player data.
enum { ITEM_BUTTON = 0, ITEM_CORRECT = 1, ITEM_WRONG = 2, ITEM_QUESTION = 3, ITEM_MUSIC = 4 };

// Indexed by sound kind 0-7. The last row has no file, which makes kind 7 silent unless a special
// row replaces it.
const QuizSeRow kStandard[8] = {
    {"se/07_Button.adx", 2, 6},           {"se/07_Button03_01.adx", 2, 7},
    {"se/08_Seikai.adx", 2, 8},           {"se/08_Seikai.adx", 2, 8},
    {"se/475_kanji_correct.adx", 2, 127}, {"se/10_Fuseikai.adx", 2, 11},
    {"se/06_Mondai.adx", 2, 5},           {nullptr, 0, 0},
};
// Rows 7-9 are also the correct-sound variants 1-3.
const QuizSeRow kSpecial[10] = {
    {"se/560_ultra_hayaoshi.adx", 2, 195}, {"se/560_ultra_hayaoshi.adx", 2, 195}, {"se/561_ultra_seikai.adx", 2, 196},
    {"se/561_ultra_seikai.adx", 2, 196},   {"se/561_ultra_seikai.adx", 2, 196},   {"se/562_ultra_goto.adx", 2, 197},
    {"se/565_ultra_syutudai.adx", 2, 200}, {"se/561_ultra_seikai.adx", 2, 196},   {"se/563_ultra_seikai2.adx", 2, 198},
    {"se/564_ultra_seikai3.adx", 2, 199},
};
constexpr int32_t kFirstVariant = 7;

// The item that switches a kind to a special row (-1: none): button, correct, wrong, question.
const int32_t kItemOfKind[10] = {ITEM_BUTTON, ITEM_BUTTON,   ITEM_CORRECT, -1, ITEM_CORRECT,
                                 ITEM_WRONG,  ITEM_QUESTION, -1,           -1, -1};

// Scene music: standard and special numbers of scenes 0-9.
const int32_t kSceneMusic[2][10] = {
    {20, 22, 37, 38, 20, 21, 93, 92, 89, 89},
    {33, 33, 33, 33, 20, 21, 93, 92, 89, 89},
};
// Music played softer than its table volume.
struct MusicLevel {
    int32_t music;
    float factor;
};
const MusicLevel kMusicLevels[] = {{38, 0.85f}, {37, 0.9f}};

// Gives 0 outside event games and also when there is no event data, so callers need no null test
// of their own.
int32_t EventKind()
{
    return Game_GetGameType() == kGameEvent ? (Game_GetEventData() != nullptr ? Game_GetEventData()->GetUltraSe() : 0)
                                            : 0;
}

// Special event play: event data of a kind other than 0 and 3.
bool SpecialEvent()
{
    // Kind 3 keeps the standard sounds here, while QuizBgm_Choose does give it special music in
    // scenes 0-3.
    const int32_t kind = EventKind();
    return Game_GetGameType() == kGameEvent && kind != 0 && kind != 3;
}

// Outside a party every form plays for the own player.
bool OutsideParty() { return PartySession_GetMyMemberNo() == -1; }

// Accepts a null row as silence. The default method passes on only file and column; the table row
// and maxCopies matter just for the restart and max methods.
void PlayRow(const QuizSeRow* row, int32_t method, int32_t maxCopies)
{
    if (row == nullptr || row->file == nullptr) {
        return;
    }
    switch (method) {
    case QUIZSE_RESTART: SoundMgr_PlaySeRestart(row->file, row->row, row->column, maxCopies); break;
    case QUIZSE_MAX: SoundMgr_PlaySeMax(row->file, row->row, row->column, maxCopies); break;
    default: QuizFx_PlaySe(row->file, row->column); break;
    }
}

void PlayFor(int32_t kind, const CPlayerData* player, int32_t method, int32_t maxCopies)
{
    PlayRow(QuizSe_Choose(kind, player), method, maxCopies);
}

} // namespace

// Later rules override earlier ones: the standard row, then the special row in event play, then
// the player's own sound item. The result is null when nothing should play.
const QuizSeRow* QuizSe_Choose(int32_t kind, const CPlayerData* player)
{
    if (kind < 0 || kind >= 10) {
        return nullptr;
    }
    // Kinds 8 and 9 exist only in the special table, so outside special event play they give null.
    const QuizSeRow* row = kind < 8 ? &kStandard[kind] : nullptr;
    if (SpecialEvent()) {
        row = &kSpecial[kind];
    }
    const int32_t item = kItemOfKind[kind];
    // The item index is tested before it is used, since kinds without an item have -1. Sequence 20
    // ignores player items but not the event rule above.
    if (player != nullptr && Game_GetSequence() != kSeqTraining && item >= 0 && player->m_aSoundItem[item] != 0) {
        if (item == ITEM_CORRECT) {
            // Items 2, 3 and 4 pick variants 1, 2 and 3.
            const uint32_t variant = (uint32_t(player->m_aSoundItem[item]) - 2u) % 3u;
            // Item 2 gives row 7, 3 gives row 8 and 4 gives row 9. The unsigned remainder keeps
            // other values in range too: 5 wraps to row 7, and 1 becomes 4294967295 % 3 = 0, also
            // row 7.
            row = &kSpecial[kFirstVariant + int32_t(variant)];
        } else {
            row = &kSpecial[kind];
        }
    }
    // A row without a file is turned into null, so callers have one case to test.
    return row != nullptr && row->file != nullptr ? row : nullptr;
}

// Plays for position 0 in a party and for the own player outside one.
void QuizSe_Play(int32_t kind, int32_t method, int32_t maxCopies) { QuizSe_PlayFor(kind, 0, method, maxCopies); }

void QuizSe_PlayFor(int32_t kind, int32_t position, int32_t method, int32_t maxCopies)
{
    // In a party the screen position must first be turned into a member number, as the player data
    // is looked up by member.
    const CPlayerData* player =
        OutsideParty() ? Game_GetOwnPlayerData() : Game_GetSeatPlayerData(Game_PosToMemberNo(position));
    PlayFor(kind, player, method, maxCopies);
}

void QuizSe_PlayVs(int32_t kind, int32_t own, int32_t method, int32_t maxCopies)
{
    // The other side is heard with the rival's own sound items.
    const CPlayerData* player = OutsideParty() || own != 0 ? Game_GetOwnPlayerData() : Game_GetRivalPlayerData();
    PlayFor(kind, player, method, maxCopies);
}

void QuizSe_PlaySeat(int32_t kind, int32_t own, int32_t method, int32_t maxCopies)
{
    // For any other seat no player data is passed, so its sound comes from the standard or event
    // row and ignores items.
    const CPlayerData* player = OutsideParty() || own != 0 ? Game_GetOwnPlayerData() : nullptr;
    PlayFor(kind, player, method, maxCopies);
}

int32_t QuizBgm_Choose(int32_t scene)
{
    // Callers pass 0-9; anything else plays nothing.
    if (scene < 0 || scene >= 10) {
        return 0;
    }
    const int32_t event = EventKind();
    const bool early = scene <= 3;
    const CPlayerData* own = Game_GetOwnPlayerData();
    const bool item = own != nullptr && Game_GetSequence() != kSeqTraining && own->m_aSoundItem[ITEM_MUSIC] != 0;
    // Event kind 1 is special in all scenes, kind 3 only in scenes 0-3.
    const bool special = Game_GetGameType() == kGameEvent && (event == 1 || (event == 3 && early));
    // The two rows differ only in scenes 0-3: scene 2 gives 37 normally and 33 with a music item.
    // From scene 4 on the choice of row changes nothing.
    return kSceneMusic[special || (item && early) ? 1 : 0][scene];
}

void QuizBgm_Play(int32_t scene)
{
    const int32_t music = QuizBgm_Choose(scene);
    // Returns without stopping anything, so music already playing is left alone.
    if (music <= 0) {
        return;
    }
    SoundMgr_PlayBgm(music);
    for (const MusicLevel& l : kMusicLevels) {
        if (l.music == music) {
            // Done after the music is started because the factor scales the volume the port has at
            // that moment: for music 37, a volume of 0.5 becomes 0.45.
            SoundMgr_SetVolume(SOUNDMGR_PORT_BGM, l.factor * SoundMgr_GetVolume(SOUNDMGR_PORT_BGM));
        }
    }
}
