// sfdkit.h -- our movie kit: players that hand out YUV 4:2:0 frames of our movie container at
// the movie's frame rate on the process clock (or the frame clock: adxkit.h)
//
// A player advances whenever it is asked something (its status, a frame, the time), so nothing
// runs behind the caller's back and a test that moves the manual clock sees exact frames.
//
//   MwsfdCrePrm c = {};  c.ftype = 2; c.max_width = 320; ...
//   c.wksize = mwPlyCalcWorkCprmSfd(&c);  c.work = my_block;
//   MWPLY p = mwPlyCreateSofdec(&c);  mwPlyStartFname(p, "/data/sfd/a.sfd");
//   each frame: mwPlyGetCurFrm(p, &frm); if (frm.bufadr) { use it; mwPlyRelCurFrm(p); }
#pragma once

#include <cstdint>

// Kit start record.
struct MwsfdInitPrm {
    float vhz;
    int32_t vcycle;
    int32_t latency;
    int32_t flag;
    int32_t zero[4];
};
static_assert(sizeof(MwsfdInitPrm) == 32);

// Create parameters.
struct MwsfdCrePrm {
    int32_t ftype;
    int32_t max_bps;
    int32_t max_width;
    int32_t max_height;
    int32_t nfrm_pool;
    int32_t max_stm;
    void* work;
    int32_t wksize;
    int32_t compo_mode;
    int32_t buf_fmt;
    int32_t zero[5];
};
static_assert(sizeof(MwsfdCrePrm) == 60);

// Header information.
struct MwsfdHdrInf {
    int32_t playable;
    int32_t ftype;
    int32_t width;
    int32_t height;
    int32_t fps; // frames per second x 1000
    int32_t frame_count;
    int32_t zero1[4];
    int32_t afreq;
    int32_t anch;
    int32_t zero2;
};
static_assert(sizeof(MwsfdHdrInf) == 52);

// Frame record.
struct MwsfdFrmInf {
    void* bufadr;
    int32_t reserved0;
    int32_t buf_fmt;
    int32_t width;
    int32_t height;
    int32_t x_mb;
    int32_t y_mb;
    int32_t ptype; // 1 I, 2 P, 3 B, 4 D
    int32_t fps;   // x 1000
    int32_t fno;
    int32_t time;
    int32_t tunit;
    int32_t concat_cnt;
    int32_t fno_per_file;
    int32_t time_per_file;
    int32_t err_cnt;
    int32_t rcv_cnt;
    void* usrdat;
    int32_t usrdat_size;
    int32_t frm_type; // 0 unknown, 1 progressive, 2 interlace
    int32_t reserved[18];
};
static_assert(sizeof(MwsfdFrmInf) == 152);

enum { MWSFD_FTYPE_SFD = 1, MWSFD_FTYPE_SFD_VIDEO = 2, MWSFD_FTYPE_SFD_NOSOUND = 3, MWSFD_FTYPE_MPEG2TS = 5 };
enum {
    MWSFD_BUFFMT_DEFAULT = 0,
    MWSFD_BUFFMT_MB_YCC420 = 1,
    MWSFD_BUFFMT_MB_ARGB8888 = 2,
    MWSFD_BUFFMT_PLN_YCC420 = 3
};
enum {
    MWSFD_COMPO_AUTO = 0,
    MWSFD_COMPO_OPAQ = 17,
    MWSFD_COMPO_ALPHFULL = 33,
    MWSFD_COMPO_ALPHLUMI = 49,
    MWSFD_COMPO_ALPH3 = 65,
    MWSFD_COMPO_Z = 257,
};
enum { MWPLY_STAT_STOP = 0, MWPLY_STAT_PREP = 1, MWPLY_STAT_PLAYING = 2, MWPLY_STAT_PLAYEND = 3, MWPLY_STAT_ERROR = 4 };
enum { MWPLY_SYNC_NONE = 0, MWPLY_SYNC_VSYNC = 1, MWPLY_SYNC_AUDIO = 2 };
enum { MWPLY_FRMSYNC_TIME = 0, MWPLY_FRMSYNC_NONE = 1 };

constexpr int32_t MWPLY_MAX_PLAYERS = 16;
constexpr int32_t MWPLY_VOL_MIN = -960;

struct MwPlayer;
using MWPLY = MwPlayer*;

// ---- kit -----------------------------------------------------------------------------------
// 1 started (also when already started), 0 for a null record.
int32_t mwPlyInitSfdFx(const MwsfdInitPrm* prm);
void mwPlyFinishSfdFx();
void mwPlySetTimerCh(int32_t ch);
int32_t mwPlyGetTimerCh();

// ---- players -------------------------------------------------------------------------------
// Work the player needs: a frame pool of pictures of the largest size plus a reading sector.
int32_t mwPlyCalcWorkCprmSfd(const MwsfdCrePrm* cprm);
// Without a work block in the parameters the player takes its work through these callbacks.
using MwsfdMallocFn = void* (*)(void* user, uint32_t size);
using MwsfdFreeFn = void (*)(void* user, void* block);
void mwPlySetMallocCallbacks(MwsfdMallocFn alloc, MwsfdFreeFn free, void* user);
// Null when the kit is not started, the parameters are unusable, the work is short or the
// limit of players is reached.
MWPLY mwPlyCreateSofdec(const MwsfdCrePrm* cprm);
void mwPlyDestroy(MWPLY p);
void mwPlyStop(MWPLY p);
void mwPlyPause(MWPLY p, int32_t on);
int32_t mwPlyIsPause(MWPLY p);
int32_t mwPlyGetStat(MWPLY p);

void mwPlyStartFname(MWPLY p, const char* path);
void mwPlyStartFnameLp(MWPLY p, const char* path);
void mwPlyStartAfs(MWPLY p, int32_t ptid, int32_t fid);
void mwPlyStartAfsLp(MWPLY p, int32_t ptid, int32_t fid);
void mwPlyStartMem(MWPLY p, const void* data, int32_t size);
// Sources in a row: entries, then a start that plays them one after the other.
void mwPlyEntryFname(MWPLY p, const char* path);
void mwPlyEntryAfs(MWPLY p, int32_t ptid, int32_t fid);
void mwPlySetLpFlg(MWPLY p, int32_t on);
void mwPlyStartSeamless(MWPLY p);
// End a loop after the pass under way.
void mwPlyReleaseLp(MWPLY p);
void mwPlyReleaseSeamless(MWPLY p);

void mwPlySetAudioCh(MWPLY p, int32_t ch);
void mwPlySetVideoCh(MWPLY p, int32_t ch);
int32_t mwPlyGetNumAudioCh(MWPLY p);
int32_t mwPlyGetNumVideoCh(MWPLY p);
void mwPlySetOutVol(MWPLY p, int32_t level);
int32_t mwPlyGetOutVol(MWPLY p);
int32_t mwPlyGetOutPan(MWPLY p, int32_t ch);

// The frame due now, when it was not handed out before; else only bufadr is cleared.
void mwPlyGetCurFrm(MWPLY p, MwsfdFrmInf* frm);
void mwPlyRelCurFrm(MWPLY p);
int32_t mwPlyIsNextFrmReady(MWPLY p);
// Planes of a frame buffer laid out for pictures of width x height.
void mwPlyGetPlanes(const void* buf, int32_t width, int32_t height, const uint8_t** y, const uint8_t** cb,
                    const uint8_t** cr, int32_t* yPitch, int32_t* cPitch);
// Play time of the current source: time / tunit seconds.
void mwPlyGetTime(MWPLY p, int32_t* time, int32_t* tunit);
int32_t mwPlyGetTotalFrmNum(MWPLY p);

// Reads a movie header; 1 when the data is a movie of ours (result filled), else 0 (result
// zeroed, playable 0).
int32_t mwPlyGetHdrInf(const void* data, int32_t size, MwsfdHdrInf* result);

// ---- dump values ---------------------------------------------------------------------------
int32_t mwPlyGetSyncMode(MWPLY p);
int32_t mwPlyGetFrmSync(MWPLY p);
int32_t mwPlyGetNumDecPool(MWPLY p);
int32_t mwPlyGetNumDropFrm(MWPLY p);
int32_t mwPlyGetNumSkipDec(MWPLY p);
int32_t mwPlyGetNumSkipDisp(MWPLY p);
int32_t mwPlyFxGetCompoMode(MWPLY p);
// Luminance key (in, out 0..255, key 0 black / 1 white) and three-value alpha.
void mwPlyFxSetLumiKey(MWPLY p, int32_t in, int32_t out, int32_t key);
void mwPlyFxGetLumiKey(MWPLY p, int32_t* in, int32_t* out, int32_t* key);
void mwPlyFxGet3ValAlpha(MWPLY p, int32_t* zero, int32_t* half, int32_t* full);
