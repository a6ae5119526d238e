// sofdecmgr.cpp -- the movie manager: channels, configuration, movie choice and the picture
#include "resource/sofdecmgr.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/mman.h>
#include <utility>

#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "host/clock.h"
#include "host/frameclock.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "movie/pnsfdplayer.h"
#include "resource/inifile.h"

namespace {

// Plays movies on a fixed set of channels, draws them and chooses from a configuration which one
// is due. Play makes a channel's player, Update takes it from starting through ready to playing
// once Start has raised the flag, and Draw paints a background and the decoded picture. IsPlaying
// only reports the end; the player stays until Stop, the next Play or the manager's destructor.
// LoadConfig fills the entries that the choice and Play read. Hooks belong in place before the
// manager is made, because its constructor may load the shader through them.
SofdecMgr* g_mgr = nullptr;
// Handed to a player only when Update starts it, so a new level is heard from the next movie on.
int32_t g_volume = 0;
// Outlives the manager, which copies the number into m_shader when constructed.
uint32_t g_program = 0;
char g_versionText[7] = "000000";
SofdecHooks g_hooks = {};
// Each channel's fixed work area, kept for the program's life once made; its pages go back to the
// system while the channel plays nothing (the area stays reserved, the next movie finds it again).
uint8_t* g_work[SOFDEC_CHANNELS] = {};
// Per channel: 0 the area's pages given back (or never touched), 1 lent to a player, 2 its player
// killed an update ago (deleted by the task sweep since; the next update gives the pages back).
int32_t g_workLent[SOFDEC_CHANNELS] = {};

// The position is the movie number. Numbers from SOFDEC_MOVIE_ADV on mean configuration entries
// instead, so this order must match the movie constants.
const char* const kShippedMovies[SOFDEC_MOVIE_ADV] = {
    "select_all.sfd",       "select_doubles.sfd", "select_event.sfd", "select_store.sfd",
    "select_4ninstore.sfd", "select_com.sfd",     "select_dummy.sfd", "dummy.sfd",
};

// Output volume of each level (kit units); levels outside leave the volume alone.
const int32_t kVolumeOfLevel[] = {0, -60, -120, -150, -960};
// Also the last index of kVolumeOfLevel and so the upper bound in SofdecMgr_SetVolumeLevel; table
// and constant must change together.
constexpr int32_t kSilentLevel = 4;

const PnSfdStartParam kStartParam = {0x1E00000, 5, 1, MWSFD_COMPO_OPAQ, MWSFD_BUFFMT_PLN_YCC420, 0, 0, 0, 0, 0};

void WindowSize(int32_t* w, int32_t* h)
{
    if (g_hooks.GetWindowSize) {
        g_hooks.GetWindowSize(w, h);
    } else {
        *w = 1024;
        *h = 768;
    }
}

// A value of the configuration that may name a file of the delivered folder: no path of any kind.
bool IsPlainName(const char* name)
{
    // LoadConfig deletes files by such names as well, so "../x" or "a/b.sfd" must not get as far
    // as the path builder.
    return name[0] && strcmp(name, ".") != 0 && strcmp(name, "..") != 0 && !strchr(name, '/') && !strchr(name, '\\');
}

// Host path of a file of the delivered folder, or empty.
std::string DeliveredPath(const char* name)
{
    char* path = nullptr;
    if (!IsPlainName(name) || VqFileServerMakePath(&path, SOFDEC_DRIVE_DELIVERED, name) < 0 || !path) {
        return std::string();
    }
    std::string out(path);
    // The path comes back in a heap buffer that is released here, after the string has taken its
    // copy.
    VqHeapFree(path);
    return out;
}

// (year, month, day, hour, minute) compared field by field.
int32_t CompareMinute(const int32_t a[5], const int32_t b[5])
{
    // The first differing field decides, so 2024-12-31 23:59 lies before 2025-01-01 00:00 although
    // its later fields are larger.
    for (int i = 0; i < 5; i++) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

bool AnySet(const int32_t* v, int32_t n)
{
    for (int32_t i = 0; i < n; i++) {
        if (v[i] != 0) {
            return true;
        }
    }
    return false;
}

bool Contains(const int32_t* v, int32_t n, int32_t x)
{
    for (int32_t i = 0; i < n; i++) {
        // Zero marks an unfilled place in these lists. Without the first test, a shop whose place
        // or group is 0 would match every list that has a gap.
        if (v[i] != 0 && v[i] == x) {
            return true;
        }
    }
    return false;
}

// The moment the choice is made for: the clock, shifted by the operator's offset date.
time_t ChoiceTime(int32_t secondsAhead, tm* broken, int32_t minute[5])
{
    time_t now = g_hooks.GetNow ? time_t(g_hooks.GetNow()) : Clock_Time();
    if (g_hooks.GetOffsetDateOn && g_hooks.GetOffsetDateOn() == 1 && g_hooks.GetOffsetDate) {
        // The offset is given in days, hours and minutes: 1, 2 and 30 add 86400 + 7200 + 1800 =
        // 95400 seconds.
        now += time_t(g_hooks.GetOffsetDate(0)) * 86400 + time_t(g_hooks.GetOffsetDate(1)) * 3600 +
               time_t(g_hooks.GetOffsetDate(2)) * 60;
    }
    const time_t t = now + secondsAhead;
    localtime_r(&t, broken);
    // The configuration writes full years and months from 1, while tm counts years from 1900 and
    // months from 0.
    minute[0] = broken->tm_year + 1900;
    minute[1] = broken->tm_mon + 1;
    minute[2] = broken->tm_mday;
    minute[3] = broken->tm_hour;
    minute[4] = broken->tm_min;
    return t;
}

// Reads "version" of section "Const"; 0 when the file is absent, unreadable or has none.
int32_t ReadVersion(const char* path)
{
    // Opening the file first tells an absent one from a damaged one: absence is ordinary and gives
    // 0 without a message.
    FILE* f = fopen(SysRoot_Path(path).c_str(), "rb");
    if (!f) {
        return 0;
    }
    fclose(f);
    CIniFile ini;
    if (!ini.LoadShared(path)) {
        VqPrint("SofdecMgr getver error from file.\n");
        return 0;
    }
    CIniSection* c = ini.FindSection("Const");
    return c ? c->GetInt("version", 0) : 0;
}

void ReadList(CIniSection* s, const char* key, int32_t* out, int32_t n)
{
    CIniKey* k = s->FindKey(key);
    // A missing key leaves the array as LoadConfig cleared it. All zeros then mean no restriction
    // for place and group, and no time signal for jihou.
    if (!k || !k->m_pValue) {
        return;
    }
    CIniList list;
    list.Split(k->m_pValue, ' ');
    for (int32_t i = 0; i < n; i++) {
        out[i] = list.GetInt(i, 0);
    }
}

// Work areas are made on first use, so a manager that plays nothing costs nothing.
uint8_t* WorkArea(int32_t channel)
{
    if (!g_work[channel]) {
        void* area = mmap(nullptr, SOFDEC_WORK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure as MAP_FAILED, which is not null. Storing null instead lets callers
        // test the pointer and makes the next call try again.
        g_work[channel] = area != MAP_FAILED ? static_cast<uint8_t*>(area) : nullptr;
    }
    return g_work[channel];
}

// A channel without a player: its area's pages go back one update after the player went.
void GiveBackIdleArea(int32_t channel)
{
    // Kill does not delete the player at once, so its memory must stay intact until the task sweep
    // has run. The first update without a player turns 1 into 2, the second drops the pages. The
    // mapping itself stays valid, and dropped pages read as zeros when touched again.
    if (g_workLent[channel] == 1) {
        g_workLent[channel] = 2;
    } else if (g_workLent[channel] == 2) {
        g_workLent[channel] = 0;
        madvise(g_work[channel], SOFDEC_WORK_SIZE, MADV_DONTNEED);
    }
}

// The shader entry points the manager calls itself, resolved on first use (the GL library exports
// only the core ones); the picture's program is used by the primitives.
struct YuvGl {
    PFNGLGETUNIFORMLOCATIONARBPROC getUniformLocation;
    PFNGLDELETEOBJECTARBPROC deleteObject;
};
const YuvGl* Gl()
{
    static YuvGl gl = {};
    // GL entry points are of use only with a current context, so callers must be ready for null
    // and skip their GL work.
    if (!glXGetCurrentContext()) {
        return nullptr;
    }
    if (!gl.getUniformLocation) {
        auto get = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };
        gl.getUniformLocation = reinterpret_cast<PFNGLGETUNIFORMLOCATIONARBPROC>(get("glGetUniformLocationARB"));
        gl.deleteObject = reinterpret_cast<PFNGLDELETEOBJECTARBPROC>(get("glDeleteObjectARB"));
    }
    return gl.getUniformLocation && gl.deleteObject ? &gl : nullptr;
}

void KillPlayer(SofdecChannel& c)
{
    if (c.player) {
        // The player is deleted later by the task sweep, so the channel must forget the pointer
        // now. g_workLent stays at 1 on purpose: GiveBackIdleArea starts counting from it.
        c.player->Kill();
        c.player = nullptr;
    }
}

} // namespace

void SofdecMgr_SetHooks(const SofdecHooks* hooks) { g_hooks = hooks ? *hooks : SofdecHooks{}; }
const SofdecHooks& SofdecMgr_Hooks() { return g_hooks; }

// ---- the task ------------------------------------------------------------------------------

SofdecMgr::SofdecMgr(PnTask* parent) : PnTask(parent)
{
    g_mgr = this;
    memset(m_channels, 0, sizeof(m_channels));
    for (int32_t& l : m_layers) {
        l = SOFDEC_DEFAULT_LAYER;
    }
    memset(&m_shader, 0, sizeof(m_shader));
    // The program is the boot load's; a manager made without one links it here.
    SofdecMgr_LoadShader();
    m_shader.program = g_program;
    if (const YuvGl* gl = g_program ? Gl() : nullptr) {
        m_shader.samplerLocation = gl->getUniformLocation(g_program, "YTexture");
        m_shader.intLocations[0] = gl->getUniformLocation(g_program, "CrTexture");
        m_shader.intLocations[1] = gl->getUniformLocation(g_program, "CbTexture");
    }
    m_shader.intCount = 2;
    // Values pair with the locations by index: CrTexture gets 4 and CbTexture gets 5. A sampler
    // uniform holds a texture unit number, so these must agree with the units on which
    // DrawPicture's two extra stages end up.
    m_shader.intValues[0] = 4;
    m_shader.intValues[1] = 5;
    memset(m_entries, 0, sizeof(m_entries));
}

SofdecMgr::~SofdecMgr()
{
    // A manager made later has already put itself into g_mgr, and destroying the older one must
    // not clear that.
    if (g_mgr == this) {
        g_mgr = nullptr;
    }
    for (SofdecChannel& c : m_channels) {
        KillPlayer(c);
    }
}

void SofdecMgr::Play(int32_t channel, int32_t movie, int32_t startParam, int32_t placement, int32_t layer,
                     int32_t width, int32_t height)
{
    if (movie < 0 || channel < 0 || channel >= SOFDEC_CHANNELS || movie >= SOFDEC_MOVIES) {
        return;
    }
    SofdecChannel& c = m_channels[channel];
    KillPlayer(c);
    const char* drive = SOFDEC_DRIVE;
    // The shipped dummy movie stands in when a delivered entry has no usable file, so a valid
    // request still gets a player.
    const char* file = kShippedMovies[SOFDEC_MOVIE_DUMMY];
    if (movie < SOFDEC_MOVIE_ADV) {
        // Numbers below SOFDEC_MOVIE_ADV name shipped files; SOFDEC_MOVIE_ADV + 2, for example, is
        // m_entries[2].
        file = kShippedMovies[movie];
    } else if (HasFile(m_entries[movie - SOFDEC_MOVIE_ADV])) {
        drive = SOFDEC_DRIVE_DELIVERED;
        file = m_entries[movie - SOFDEC_MOVIE_ADV].fileName;
    }
    c.player = new PnSfdPlayer(drive, file);
    uint8_t* area = WorkArea(channel);
    if (area) {
        c.player->RegistMemory(area, SOFDEC_WORK_SIZE, SOFDEC_WORK_SIZE, 0x1000, 0x7F);
        // This also cancels a pending return of the pages when a channel is started again within
        // the two updates that GiveBackIdleArea waits.
        g_workLent[channel] = 1;
    }
    c.player->Analyze();
    c.player->SetRenderEnv(g_hooks.GetLayerEnv ? g_hooks.GetLayerEnv(layer) : HyGetCurrentEnv());
    c.player->SetBlendMode(0xFFFF);
    c.player->SetWidth(float(width));
    c.player->SetHeight(float(height));
    c.player->SetPosition(0.0f, 0.0f, -1.0f, 1.0f);
    // Only kept here; Update passes it on once the player is no longer busy.
    c.startParam = startParam;
    c.movie = movie;
    c.state = SOFDEC_STARTING;
    c.startFlag = 0;
    c.playsWanted = 1;
    // Failures of the channel's previous movie must not count against this one, or IsPlaying could
    // end it early.
    c.failTries = 0;
    m_layers[channel] = layer;

    int32_t w, h;
    WindowSize(&w, &h);
    const float W = float(w), H = float(h);
    const uint32_t white = 0xFFFFFFFFu;
    // Placement 3 draws at the given size against the y = H edge: in a window 768 high, a movie of
    // height 240 spans y 768 to 528, with v = 0 at 768. Other placements fill the window, with v =
    // 0 at y = 0, and do not use width and height for the quad.
    if (placement == 3) {
        const float fw = float(width), fh = float(height);
        c.quad[0] = {0, H, -2.0f, 0, 0, white};
        c.quad[1] = {fw, H, -2.0f, 1, 0, white};
        c.quad[2] = {0, H - fh, -2.0f, 0, 1, white};
        c.quad[3] = {fw, H - fh, -2.0f, 1, 1, white};
    } else {
        c.quad[0] = {0, 0, -2.0f, 0, 0, white};
        c.quad[1] = {W, 0, -2.0f, 1, 0, white};
        c.quad[2] = {0, H, -2.0f, 0, 1, white};
        c.quad[3] = {W, H, -2.0f, 1, 1, white};
    }
}

void SofdecMgr::Start(int32_t channel)
{
    if (channel >= 0 && channel < SOFDEC_CHANNELS) {
        // Only raises a flag, so it may come while the player is still busy; Update acts on it
        // once the channel is ready. Play clears the flag, so Start has to follow Play.
        m_channels[channel].startFlag = 1;
    }
}

void SofdecMgr::Stop(int32_t channel)
{
    if (channel < 0 || channel >= SOFDEC_CHANNELS) {
        return;
    }
    KillPlayer(m_channels[channel]);
    m_channels[channel].state = SOFDEC_IDLE;
    m_channels[channel].startFlag = 0;
}

void SofdecMgr::StopAll()
{
    for (int32_t i = 0; i < SOFDEC_CHANNELS; i++) {
        Stop(i);
    }
}

void SofdecMgr::Update()
{
    for (int32_t channel = 0; channel < SOFDEC_CHANNELS; channel++) {
        SofdecChannel& c = m_channels[channel];
        PnSfdPlayer* p = c.player;
        if (!p) {
            GiveBackIdleArea(channel);
            continue;
        }
        if (c.state == SOFDEC_STARTING) {
            // Once no longer busy, the channel falls through to the ready test below, so a movie
            // whose Start came early begins in this same update.
            if (p->m_uFlags & PNSFD_BUSY) {
                continue;
            }
            c.state = SOFDEC_READY;
            p->SetPlaneFlag(1);
            p->Start(&kStartParam, c.startParam);
            // The player is started and paused at once, so it waits in the ready state until Start
            // raises the flag.
            p->Pause(1);
            p->SetVolume(g_volume);
        }
        if (c.state == SOFDEC_READY) {
            if (!c.startFlag) {
                continue;
            }
            p->Pause(0);
            c.state = SOFDEC_PLAYING;
            // The position and the pass count are reset here rather than in Play; IsPlaying does
            // not look at them before the playing state.
            c.position = 0.0f;
            c.lastConcat = 0;
            continue;
        }
        if (c.state != SOFDEC_PLAYING) {
            continue;
        }
        p->Pause(0);
        if (p->HasError()) {
            // A player that failed never shows a frame; it ends after a few tries instead of
            // keeping its caller waiting.
            if (c.failTries < SOFDEC_FAIL_TRIES) {
                c.failTries++;
            }
            continue;
        }
        if (!(p->m_uFlags & PNSFD_HAS_FRAME)) {
            continue;
        }
        float d = FrameClock_Delta();
        // Written as a negated comparison so that NaN is caught along with zero and negative
        // values; the division below needs a positive delta.
        if (!(d > 0.0f)) {
            d = 1.0f;
        }
        int32_t time = 0, unit = 1;
        mwPlyGetTime(p->GetPlayer(), &time, &unit);
        // Playing time in steps of d thirtieths of a second: time 2000 with unit 1000 is two
        // seconds, giving 60 at a delta of 1 and 30 at a delta of 2.
        c.position = (30.0f / d) * (float(time) / float(unit > 0 ? unit : 1));
        const int32_t concat = p->GetFrameInfo().concat_cnt;
        // A changed count means the player went on to another pass, so the position restarts and
        // the overrun limits in IsPlaying apply to that pass alone.
        if (concat != c.lastConcat) {
            c.lastConcat = concat;
            c.position = 0.0f;
        }
    }
}

bool SofdecMgr::IsPlaying(int32_t channel) const
{
    if (channel < 0 || channel >= SOFDEC_CHANNELS) {
        return false;
    }
    const SofdecChannel& c = m_channels[channel];
    if (!c.player) {
        return false;
    }
    // A movie that is still loading or waiting for Start counts as playing, so a caller polling
    // for the end does not give up before it began.
    if (c.state == SOFDEC_STARTING || c.state == SOFDEC_READY) {
        return true;
    }
    if (c.failTries >= SOFDEC_FAIL_TRIES) {
        return false;
    }
    const int32_t total = mwPlyGetTotalFrmNum(c.player->GetPlayer());
    const MwsfdFrmInf& f = c.player->GetFrameInfo();
    if (uint32_t(c.lastConcat) + 1u >= uint32_t(c.playsWanted)) {
        // Frames count from 0, so a movie of 300 ends at frame 299. The position gives a second
        // way out, 30 past the total, should the last frame never be reported. With a total of 0
        // the unsigned subtraction wraps to the largest value, and the position ends the movie at
        // 30.
        if (uint32_t(f.fno_per_file) >= uint32_t(total) - 1u || c.position >= float(total) + 30.0f) {
            return false;
        }
    }
    // While further passes are wanted, the player gets longer, 300 past the total, to move on to
    // the next one before the movie counts as ended.
    if (f.concat_cnt == c.lastConcat && c.position >= float(total) + 300.0f) {
        return false;
    }
    return true;
}

// ---- drawing -------------------------------------------------------------------------------

void SofdecMgr::Draw()
{
    for (int32_t i = 0; i < SOFDEC_CHANNELS; i++) {
        const SofdecChannel& c = m_channels[i];
        if (!c.player) {
            continue;
        }
        // Once Start was called, the background covers the layer even while the movie is still
        // loading; without Start, a loading channel draws nothing.
        if (c.state == SOFDEC_PLAYING || (c.state == SOFDEC_STARTING && c.startFlag)) {
            DrawBackground(i);
        }
        if (c.state == SOFDEC_PLAYING && (c.player->m_uFlags & PNSFD_HAS_FRAME)) {
            DrawPicture(i);
        }
    }
}

namespace {

// Selects the layer's environment for a draw and gives the previous one back afterwards.
class LayerScope {
public:
    explicit LayerScope(int32_t layer) : m_prev(HyGetCurrentEnv()), m_prevFb(HyGetCurrentFrameBuffer())
    {
        HyEnv* env = g_hooks.GetLayerEnv ? g_hooks.GetLayerEnv(layer) : m_prev;
        if (env && env != m_prev) {
            // The environment is switched together with its own frame buffer, and the constructor
            // noted both old values so that the destructor can put them back.
            HySetCurrentEnv(env, env->m_pFrameBuffer);
        }
        m_env = HyGetCurrentEnv();
    }
    // Being a destructor, this also runs on the early returns of the drawing methods, so the
    // previous environment comes back on every path.
    ~LayerScope() { HySetCurrentEnv(m_prev, m_prevFb); }
    HyEnv* Env() const { return m_env; }

private:
    HyEnv* m_prev;
    void* m_prevFb;
    HyEnv* m_env = nullptr;
};

jbMatrix IdentityMatrix()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

} // namespace

void SofdecMgr::DrawBackground(int32_t channel)
{
    LayerScope scope(m_layers[channel]);
    HyEnv* env = scope.Env();
    if (!env) {
        return;
    }
    env->UniqueAttr();
    const uint16_t saved = env->GetAttr()->m_priority;
    env->GetAttr()->m_priority = 1;
    int32_t w, h;
    WindowSize(&w, &h);
    const float W = float(w), H = float(h);
    const uint32_t black = 0xFF000000u;
    // Depth -3 goes with the picture's -2, and priority 1 with its 0xFFFF; the pairs keep
    // background and picture apart and should be changed together.
    const HyPrimVertexEx v[4] = {
        {0, 0, -3.0f, black}, {W, 0, -3.0f, black}, {0, H, -3.0f, black}, {W, H, -3.0f, black}};
    const jbMatrix identity = IdentityMatrix();
    HyPrimBegin();
    HyPrimSetDrawMode(3);
    HyPrimSetFormat(4, 0);
    HyPrimAddVerticesEx(v, 4, 4, &identity);
    HyPrimEnd();
    env->UniqueAttr();
    // The environment goes on being used after this draw, so the priority must be put back. The
    // attribute is fetched again after UniqueAttr instead of keeping a pointer across that call.
    env->GetAttr()->m_priority = saved;
}

void SofdecMgr::DrawPicture(int32_t channel)
{
    const SofdecChannel& c = m_channels[channel];
    const HyTexSetFile* planes[3] = {c.player->GetTexture(0), c.player->GetTexture(1), c.player->GetTexture(2)};
    // The picture needs all three planes; with one missing it is left out before any drawing state
    // is touched.
    if (!planes[0] || !planes[1] || !planes[2]) {
        return;
    }
    LayerScope scope(m_layers[channel]);
    HyEnv* env = scope.Env();
    if (!env) {
        return;
    }
    env->UniqueAttr();
    const uint16_t saved = env->GetAttr()->m_priority;
    env->GetAttr()->m_priority = 0xFFFF;
    const jbMatrix identity = IdentityMatrix();
    HyPrimBegin();
    HyPrimSetDrawMode(3);
    HyPrimSetModeBitsHi(3);
    HyPrimSetFormat(21, 0);
    HyPrimSetTexture(planes[0]);
    HyPrimSetState(&m_shader);
    HyPrimSetTexStage(2);
    // Stages 0 and 1 carry planes 1 and 2, while plane 0 is the main texture set above.
    HyPrimSetTextureStage(planes[1], 0);
    HyPrimSetTextureStage(planes[2], 1);
    HyPrimAddVertices(c.quad, 4, 4, &identity);
    HyPrimEnd();
    env->UniqueAttr();
    env->GetAttr()->m_priority = saved;
}

// ---- configuration and choice --------------------------------------------------------------

bool SofdecMgr::HasFile(const SofdecEntry& e) const
{
    const std::string path = DeliveredPath(e.fileName);
    struct stat st;
    // The size must match the configuration exactly, so a partly delivered file counts as missing.
    // An empty or refused name gives an empty path and fails here too.
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == off_t(e.size);
}

bool SofdecMgr::PassesShop(const SofdecEntry& e) const
{
    const bool places = AnySet(e.place, 64);
    // A listed place is enough by itself. Otherwise a group list decides, and an entry with
    // neither list suits every shop. With place 12 and group 3 listed, a shop at place 7 in group
    // 3 passes, one in group 4 does not.
    if (places && Contains(e.place, 64, m_iPlace)) {
        return true;
    }
    if (AnySet(e.group, 5)) {
        return Contains(e.group, 5, m_iGroup);
    }
    return !places;
}

int32_t SofdecMgr::Choose(int32_t secondsAhead, bool timeSignal) const
{
    tm b;
    int32_t minute[5];
    const time_t t = ChoiceTime(secondsAhead, &b, minute);
    for (int32_t i = 0; i < SOFDEC_ENTRIES; i++) {
        const SofdecEntry& e = m_entries[i];
        // Both ends of the period count, to the minute. An entry that the configuration left out
        // has an all-zero end, which lies before any real date, so it is skipped here.
        if (CompareMinute(e.start, minute) > 0 || CompareMinute(e.end, minute) < 0 || !PassesShop(e)) {
            continue;
        }
        if (!timeSignal) {
            // Entries with time-signal times are kept out of the ordinary choice. Of the others,
            // the first in configuration order whose file is present wins.
            if (!AnySet(e.jihou, 32) && e.fileName[0] && HasFile(e)) {
                return SOFDEC_MOVIE_ADV + i;
            }
            continue;
        }
        for (int32_t m : e.jihou) {
            if (m == 0) {
                continue;
            }
            tm due = b;
            // The digits are HHMMSS: 235950 gives 23:59:50. Hour 24 wraps to 0, so 240000 becomes
            // midnight at the start of the current day.
            due.tm_hour = (m / 10000 % 100) % 24;
            due.tm_min = (m / 100) % 100;
            due.tm_sec = m % 100;
            // A negative value makes mktime work out itself whether daylight saving time applies
            // at the due moment.
            due.tm_isdst = -1;
            time_t at = mktime(&due);
            // Just after midnight the date has already moved on, so 240000 to 240010 must stay on
            // the current day to match; larger values are moved a day ahead.
            if (m > 240010) {
                at += 86400;
            }
            // The window runs from the due second to ten seconds after it, both included; a caller
            // that asks less often can miss the signal.
            if (t >= at && t <= at + 10 && e.fileName[0] && HasFile(e)) {
                return SOFDEC_MOVIE_ADV + i;
            }
        }
    }
    // No time signal due is an ordinary answer and gives -1, whereas the ordinary choice always
    // names a movie to play.
    return timeSignal ? -1 : SOFDEC_MOVIE_DUMMY;
}

int32_t SofdecMgr::SelectAdv() const { return Choose(0, false); }

int32_t SofdecMgr::SelectTimeSignal(int32_t secondsAhead) const { return Choose(secondsAhead, true); }

int32_t SofdecMgr::GetMissingDownload() const
{
    tm b;
    int32_t minute[5];
    ChoiceTime(0, &b, minute);
    for (const SofdecEntry& e : m_entries) {
        // The start date is not looked at, so a movie can be fetched before its period opens. A
        // downVersion of 0 is skipped because 0 is also the answer for nothing missing.
        if (e.downVersion == 0 || CompareMinute(e.end, minute) < 0 || !PassesShop(e)) {
            continue;
        }
        if (!HasFile(e)) {
            return e.downVersion;
        }
    }
    return 0;
}

int32_t SofdecMgr::LoadConfig(const char* path)
{
    FILE* f = fopen(SysRoot_Path(path).c_str(), "rb");
    if (!f) {
        return 1;
    }
    fclose(f);
    CIniFile ini;
    // Members change only after this succeeds, so an absent file (1) or an unreadable one (-1)
    // leaves the previous configuration in force.
    if (!ini.LoadShared(path)) {
        VqPrint("SofdecMgr init error from file.\n");
        return -1;
    }
    m_iVersion = 0;
    // Place and group are read once per load; PassesShop goes on using these copies until the next
    // one.
    m_iPlace = g_hooks.GetPlace ? g_hooks.GetPlace() : 0;
    m_iGroup = g_hooks.GetGroupId ? g_hooks.GetGroupId() : 0;
    memset(m_entries, 0, sizeof(m_entries));
    CIniSection* c = ini.FindSection("Const");
    if (c && c->FindKey("version")) {
        m_iVersion = c->GetInt("version", 0);
    }
    if (m_iVersion >= 1000000) {
        // Keeps the last six digits, which is what g_versionText has room for: 1234567 becomes
        // 234567, and 42 is shown as 000042.
        m_iVersion %= 1000000;
    }
    snprintf(g_versionText, sizeof(g_versionText), "%06d", m_iVersion);
    // Covers deletefile00 to deletefile99. Gaps are allowed, since a missing key skips one number
    // only, and without a "Const" section the loop does not run.
    for (int32_t i = 0; c && i < 100; i++) {
        char key[16];
        snprintf(key, sizeof(key), "deletefile%02d", i);
        CIniKey* k = c->FindKey(key);
        if (!k || !k->m_pValue) {
            continue;
        }
        // Only a plain name of the delivered folder is removed, and never through a shell.
        const std::string victim = DeliveredPath(k->m_pValue);
        if (victim.empty()) {
            continue;
        }
        VqPrint("(sofdecmgr) System Command : rm -f %s\n", victim.c_str());
        // The message above is only text; this call does the removal. Its result is not used, so a
        // file already gone is passed over on later loads.
        unlink(victim.c_str());
    }
    for (int32_t i = 0; i < SOFDEC_ENTRIES; i++) {
        char name[8];
        snprintf(name, sizeof(name), "adv%d", i);
        CIniSection* s = ini.FindSection(name);
        if (!s) {
            continue;
        }
        SofdecEntry& e = m_entries[i];
        e.downVersion = s->GetInt("downversion", 0);
        const char* file = s->GetString("filename", "");
        snprintf(e.fileName, sizeof(e.fileName), "%s", file ? file : "");
        // An entry with a refused name keeps its other values but can no longer be chosen, as its
        // name is now empty.
        if (!IsPlainName(e.fileName)) {
            e.fileName[0] = 0;
        }
        e.size = s->GetInt("size", 0);
        ReadList(s, "start", e.start, 5);
        ReadList(s, "end", e.end, 5);
        ReadList(s, "place", e.place, 64);
        ReadList(s, "group", e.group, 5);
        // The 32 time-signal times come from two keys of 16 each, joined in one array.
        ReadList(s, "jihou0", e.jihou, 16);
        ReadList(s, "jihou1", e.jihou + 16, 16);
    }
    return 0;
}

void SofdecMgr::CheckConfig()
{
    const int32_t shipped = ReadVersion(SOFDEC_INI_SHIPPED);
    const int32_t got = ReadVersion(SOFDEC_INI_DELIVERED);
    const char* first = SOFDEC_INI_SHIPPED;
    const char* second = SOFDEC_INI_DELIVERED;
    int32_t winner = shipped;
    // On equal versions the delivered file goes first: shipped 120 and delivered 120 both lead to
    // the delivered one, shipped 121 to the shipped one.
    if (shipped <= got) {
        std::swap(first, second);
        winner = got;
    }
    // An unchanged version leaves running movies and entries alone, so calling this repeatedly
    // does not interrupt playback.
    if (winner == m_iVersion) {
        return;
    }
    // Movies stop before the entries they were chosen from are replaced. The lower version is then
    // tried only if the preferred file fails to load.
    StopAll();
    if (LoadConfig(first) != 0) {
        LoadConfig(second);
    }
}

// ---- free functions ------------------------------------------------------------------------

SofdecMgr* SofdecMgr_Get() { return g_mgr; }

const uint8_t* SofdecMgr_GetWorkArea(int32_t channel)
{
    // Null as well until the channel's first Play has made the area.
    return channel >= 0 && channel < SOFDEC_CHANNELS ? g_work[channel] : nullptr;
}

// The pointer is not kept here because the constructor enters it in g_mgr.
void SofdecMgr_Create(PnTask* parent) { new SofdecMgr(parent); }

void SofdecMgr_Play(int32_t channel, int32_t movie, int32_t startParam, int32_t placement, int32_t layer, int32_t width,
                    int32_t height)
{
    if (g_mgr) {
        g_mgr->Play(channel, movie, startParam, placement, layer, width, height);
    }
}

void SofdecMgr_Start(int32_t channel)
{
    if (g_mgr) {
        g_mgr->Start(channel);
    }
}

int32_t SofdecMgr_Stop(int32_t channel)
{
    if (channel < 0 || channel >= SOFDEC_CHANNELS) {
        // A channel out of range is handed back as the result; a valid one gives 0, even without a
        // manager.
        return channel;
    }
    if (g_mgr) {
        g_mgr->Stop(channel);
    }
    return 0;
}

bool SofdecMgr_IsPlaying(int32_t channel) { return g_mgr && g_mgr->IsPlaying(channel); }

void SofdecMgr_SetVolumeLevel(int32_t level)
{
    if (!g_mgr) {
        return;
    }
    if (g_hooks.GetAdvertiseSound && g_hooks.GetAdvertiseSound() == 0) {
        // With the advertising sound off, whatever level was asked for becomes the silent one,
        // even a level out of range that would otherwise change nothing.
        level = kSilentLevel;
    }
    if (level >= 0 && level <= kSilentLevel) {
        g_volume = kVolumeOfLevel[level];
    }
}

int32_t SofdecMgr_GetVolume() { return g_volume; }

int32_t SofdecMgr_SelectAdv() { return g_mgr ? g_mgr->SelectAdv() : SOFDEC_MOVIE_DUMMY; }

int32_t SofdecMgr_SelectTimeSignal(int32_t secondsAhead) { return g_mgr ? g_mgr->SelectTimeSignal(secondsAhead) : -1; }

int32_t SofdecMgr_GetMissingDownload() { return g_mgr ? g_mgr->GetMissingDownload() : 0; }

void SofdecMgr_CheckConfig()
{
    if (g_mgr) {
        g_mgr->CheckConfig();
    }
}

const char* SofdecMgr_GetVersionText() { return g_versionText; }

void SofdecMgr_LoadShader()
{
    // A load that gave 0 is tried again on the next call; a program already there is kept.
    if (!g_program && g_hooks.LoadProgram) {
        g_program = g_hooks.LoadProgram("YUVCompose");
    }
}

void SofdecMgr_FreeShader()
{
    if (const YuvGl* gl = g_program ? Gl() : nullptr) {
        gl->deleteObject(g_program);
    }
    // The number is cleared in either case, so the next SofdecMgr_LoadShader asks the hook for a
    // new program.
    g_program = 0;
}

uint32_t SofdecMgr_GetProgram() { return g_program; }

void SofdecMgr_ResetGlobals()
{
    g_volume = 0;
    // Forgets the number without deleting the GL object, so SofdecMgr_FreeShader belongs before
    // this while a program is loaded. Hooks, manager and work areas are left as they are.
    g_program = 0;
    snprintf(g_versionText, sizeof(g_versionText), "000000");
}
