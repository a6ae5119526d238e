// fetcher_main.cpp -- wzskiffd: command line, start-up, commands, and the engine loop of daemon mode
//
// [SECTION] command line   [SECTION] pacing   [SECTION] engine states   [SECTION] commands
// [SECTION] start-up
#include "fetcher/fetcher_main.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <syslog.h>
#include <unistd.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_split.h"
#include "fetcher/fetcher_update.h"
#include "host/clock.h"
#include "host/log/vqlog.h"
#include "host/switches.h"
#include "host/sysroot.h"

namespace {

constexpr int kMaxFailedFetches = 2880;
constexpr int64_t kSecond = 1000000;
constexpr int64_t kMilli = 1000;

const char* const kUsage[] = {
    "skiffd for CORVANTIS ver.2.20",
    " Usage: skiffd [options] [/etc/skiffd.conf]",
    "  -u       update mode",
    "  -U       update mode(immediate)",
    "* -s num   board serial number",
    "  -b       broadband network",
    "  -d URL   download instruction URL",
    "  -a time  authorize time",
    "  -t time  server time",
    "  -D       not become a daemon",
};

} // namespace

// [SECTION] command line

void Fetcher_Usage()
{
    for (const char* line : kUsage) {
        Fetcher_Log("%s", line);
    }
}

namespace {

// What an option takes: nothing, a text or a number of seconds.
enum OptionValue { kFlag, kSerial, kUrl, kSeconds };
struct Option {
    char letter;
    OptionValue value;
};
constexpr Option kOptions[] = {{'u', kFlag},   {'U', kFlag}, {'b', kFlag},    {'D', kFlag},
                               {'s', kSerial}, {'d', kUrl},  {'a', kSeconds}, {'t', kSeconds}};

// The serial is every request's User-Agent: printable, with no space or line break in it.
bool IsSerial(const char* text)
{
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '!' || *c > '~') {
            return false;
        }
    }
    return *text != '\0';
}

// The instruction URL is fetched as it stands: an http URL with a host, no space or control byte.
bool IsUrl(const char* text)
{
    std::string host, path;
    int port = 0;
    return IsSerial(text) && Fetcher_ParseUrl(text, &host, &port, &path) == 0 && !host.empty() && port >= 1 &&
           port <= 65535;
}

// Why the value does not fit the option, or null.
const char* Refusal(OptionValue kind, const char* text, uint32_t* seconds)
{
    int64_t n = 0;
    switch (kind) {
    case kSerial: return IsSerial(text) ? nullptr : "not a serial number (printable, no space)";
    case kUrl: return IsUrl(text) ? nullptr : "not an http:// URL with a host";
    case kSeconds:
        if (!Switch_Whole(text, 0, FETCHER_SECONDS_MAX, &n) || (text[0] == '-')) {
            return "not a number of seconds in 0 to 2147483647";
        }
        *seconds = uint32_t(n);
        return nullptr;
    default: return nullptr;
    }
}

} // namespace

int Fetcher_ParseOptions(int argc, char** argv, FetcherOptions* o, std::string* why)
{
    std::string ignored;
    std::string& error = why != nullptr ? *why : ignored;
    bool havePath = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        if (a[0] != '-') {
            if (havePath) {
                error = std::string("a second configuration path \"") + a + "\"";
                return 1;
            }
            o->configPath = a;
            havePath = true;
            continue;
        }
        const Option* option = nullptr;
        for (const Option& k : kOptions) {
            option = a[1] == k.letter ? &k : option;
        }
        if (option == nullptr) {
            error = std::string("unknown option \"") + a + "\"";
            return 1;
        }
        const char* value = nullptr;
        if (option->value != kFlag) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return 1;
            }
            value = argv[++i];
        }
        uint32_t seconds = 0;
        if (const char* refused = value != nullptr ? Refusal(option->value, value, &seconds) : nullptr) {
            error = std::string(a) + " \"" + value + "\": " + refused;
            return 1;
        }
        switch (option->letter) {
        case 'u': o->update = true; break;
        case 'U':
            o->update = true;
            o->immediate = true;
            break;
        case 'b': o->broadband = true; break;
        case 'D': o->foreground = true; break;
        case 's': o->serial = value; break;
        case 'd': o->url = value; break;
        case 'a': o->authTime = seconds; break;
        default: o->serverTime = seconds; break;
        }
    }
    return 0;
}

std::string Fetcher_NormaliseSerial(const std::string& serial)
{
    std::string s = serial;
    size_t dash = s.find('-');
    if (dash != std::string::npos) {
        s.erase(dash, 1);
    }
    if (s.size() > 11) {
        s.resize(11);
    }
    return s;
}

// [SECTION] pacing

int Fetcher_Interval(const CDownloadRequestInfo* r, int broadband, time_t serverNow)
{
    struct tm local;
    localtime_r(&serverNow, &local);
    int slot = local.tm_hour * 2 + local.tm_min / 30;
    if (slot > 47) {
        slot = 47;
    }
    int level = r->cloud[slot];
    level = level < 0 ? 0 : level > 3 ? 3 : level;
    int v = broadband ? r->bbInterval[level] : r->interval[level];
    if (v < 0) {
        return -1;
    }
    return v < 10 ? 10 : v > 60000 ? 60000 : v;
}

time_t CFetcherEngine::ServerNow() const { return Clock_Time() - config.clock_offset; }

int CFetcherEngine::PassInterval() const
{
    return request ? Fetcher_Interval(request.get(), broadband, ServerNow()) : 2000;
}

// [SECTION] engine states

void CFetcherEngine::SetState(int32_t state)
{
    auto lock = status.Guard();
    status.dld_st = state;
}

void CFetcherEngine::MakeReporter(const CDownloadRequestInfo* from)
{
    if (from->report) {
        reporter = std::make_unique<CFetcherReporter>(from, config.boardSerial ? config.boardSerial->c_str() : nullptr);
    } else {
        Fetcher_Log("ReportServer is not available.");
    }
}

void CFetcherEngine::EnterStopped()
{
    {
        auto lock = status.Guard();
        status.dld_st = DLST_STOPPED;
        status.ResetRequest();
    }
    reporter.reset();
    if (status.last_sysa > 0) {
        {
            auto lock = status.Guard();
            status.sysa_st = 2;
        }
        CDownloadRequestInfo saved;
        const char* path = config.sysInfoFile->c_str();
        if (Fetcher_LoadLocalRequest(path, &saved) == 0) {
            MakeReporter(&saved);
        } else {
            Fetcher_Log("Failed to get DownloadRequestInfo from local file \"%s\".", path);
        }
    } else {
        auto lock = status.Guard();
        status.sysa_st = 1;
    }
}

void CFetcherEngine::StepRequest()
{
    if (!config.instructionUrl || failedFetches >= kMaxFailedFetches) {
        EnterStopped();
        return;
    }
    if (Fetcher_GetDownloadRequest(&config, &request) != 0) {
        ++failedFetches;
        Fetcher_Log("Failed to get DownloadRequestFileInfo. (%d time[s])", failedFetches);
        Clock_SleepMicro(30 * kSecond);
        return;
    }
    {
        auto lock = status.Guard();
        status.dld_st = DLST_WAIT_ORDER;
        status.io_error = 0;
        status.sysa_st = status.last_sysa <= 0 ? 1 : 2;
    }
    reporter.reset();
    if (status.last_sysa > 0) {
        MakeReporter(request.get());
    }
    failedFetches = 0;
    StepWaitOrder();
}

void CFetcherEngine::StepWaitOrder()
{
    Fetcher_ReadVersions(&status, &config, request.get());
    if (request->IsNetDelivery(config.dlidThreshold) && status.deliver >= status.work) {
        SetState(DLST_DONE);
        unlink(SysRoot_Path(*config.urlSaveFile).c_str());
        unlink(SysRoot_Path(*config.sysInfoFile).c_str());
        return;
    }
    const int64_t diff = int64_t(Fetcher_RequestTime(request->orderTime)) - int64_t(ServerNow());
    if (diff >= 0) {
        if (!waitLogged) {
            Fetcher_Log("Wait to passing order time.");
            waitLogged = true;
        }
        Clock_SleepMicro(5 * kSecond);
        return;
    }
    if (Fetcher_CheckMergedFiles(&config, request.get(), &status) == 0) {
        Fetcher_Log("All merged files detected.");
        auto lock = status.Guard();
        status.nb_ftd = status.nb_dld = request->SplitCount();
        status.dld_st = DLST_READY;
        return;
    }
    if (diff > -30) {
        Clock_SleepMicro(startupDelay * kSecond);
    }
    SetState(DLST_SETUP);
    StepSetup();
}

void CFetcherEngine::StepSetup()
{
    if (Fetcher_SetupDownload(&config, request.get(), &status) != 0) {
        Fetcher_Log("Download setup failed.");
        Clock_SleepMicro(5 * kSecond);
        return;
    }
    Fetcher_Log("Download setup succeed.");
    SetState(DLST_DOWNLOAD);
    StepDownload();
}

void CFetcherEngine::StepDownload()
{
    if (PassInterval() < 0) {
        return;
    }
    int r = Fetcher_DownloadParts(&config, request.get(), &status);
    if (r == 0) {
        auto lock = status.Guard();
        status.nb_dld += 1;
        return;
    }
    if (r == 1) {
        Fetcher_Log("An error occurred while downloading split binaryfiles.");
        if (status.io_error == 1) {
            SetState(DLST_IO_ERROR);
        }
        return;
    }
    if (Fetcher_MergeParts(&config, request.get(), &status) != 0) {
        Fetcher_Log("Failed to merge split binaryfiles.");
        SetState(status.io_error == 2 ? DLST_IO_ERROR : DLST_SETUP);
        return;
    }
    Fetcher_Log("Download and merge files complete.");
    SetState(DLST_MERGED);
    if (reporter) {
        Fetcher_SendReport(reporter.get(), int32_t(Clock_Time()), &status, 1);
    }
}

void CFetcherEngine::RunPass()
{
    if (!statusServer.IsRunning()) {
        CSignalBlocker blocker;
        blocker.Block();
        statusServer.Start(config.statusPort);
        blocker.Release();
        if (!statusServer.IsRunning()) {
            Clock_SleepMicro(5 * kSecond);
        }
    }
    const char* word = nullptr;
    const char* argument = nullptr;
    int got = Fetcher_AcceptCommand(&commandServer, &word, &argument);
    if (got == 1) {
        ApplyCommand(word, argument);
    } else if (got < 0) {
        Fetcher_Log("Command recv failed.");
    }
    if (pause) {
        Fetcher_Log("Pause ...");
        Clock_SleepMicro(2 * kSecond);
        return;
    }
    switch (status.dld_st) {
    case DLST_REQUEST: StepRequest(); break;
    case DLST_WAIT_ORDER: StepWaitOrder(); break;
    case DLST_SETUP: StepSetup(); break;
    case DLST_DOWNLOAD: StepDownload(); break;
    default: // merged, ready, done, stopped, I/O error: only a URI command moves on
        break;
    }
    if (reporter) {
        Fetcher_SendReport(reporter.get(), int32_t(Clock_Time()), &status, 0);
    }
    int interval = PassInterval();
    Clock_SleepMicro(interval < 0 ? 100 * kMilli : interval * kMilli);
}

// [SECTION] commands

namespace {

bool ReadNumber(const char* text, int32_t* out)
{
    int v = 0;
    if (sscanf(text, "%d", &v) != 1) {
        return false;
    }
    *out = v;
    return true;
}

} // namespace

void CFetcherEngine::ApplyCommand(const char* word, const char* arg)
{
    const bool isUri = strcmp(word, "URI") == 0;
    Fetcher_Log("Command: %s %s", word, isUri ? VqLogSafeUrl(arg).c_str() : arg);
    int32_t n = 0;
    if (isUri) {
        if (*arg) {
            config.instructionUrl = arg;
        } else {
            config.instructionUrl.reset();
        }
        SetState(DLST_REQUEST);
        failedFetches = 0;
    } else if (strcmp(word, "AUTH") == 0) {
        if (*arg && !ReadNumber(arg, &n)) {
            Fetcher_Log("Failed to set SysAuth time.");
            return;
        }
        auto lock = status.Guard();
        status.last_sysa = *arg ? n : 0;
    } else if (strcmp(word, "TIME") == 0) {
        if (*arg && !ReadNumber(arg, &n)) {
            Fetcher_Log("Failed to set server time.");
            return;
        }
        config.clock_offset = *arg ? int32_t(Clock_Time() - n) : 0;
    } else if (strcmp(word, "BB") == 0) {
        if (!ReadNumber(arg, &n)) {
            Fetcher_Log("Failed to set broad band.");
            return;
        }
        broadband = n;
    } else if (strcmp(word, "PAUSE") == 0) {
        if (!ReadNumber(arg, &n)) {
            Fetcher_Log("Failed to pause command.");
            return;
        }
        pause = n;
    }
}

// [SECTION] start-up

namespace {

void OnTerm(int) { _exit(0); }

} // namespace

int FetcherMain(int argc, char** argv)
{
    // The engine lives as long as the process.
    static CFetcherEngine* engine = new CFetcherEngine();
    CFetcherConfig& config = engine->config;
    CFetcherStatus& status = engine->status;
    Fetcher_SetLogMode(FETCHER_LOG_STDERR);

    FetcherOptions o;
    std::string why;
    const int parsed = Fetcher_ParseOptions(argc, argv, &o, &why);
    if (parsed != 0) {
        Fetcher_Log("%s", why.c_str());
        Fetcher_Usage();
        return FETCHER_EXIT_USAGE;
    }
    if (config.Load(o.configPath.c_str()) != 0) {
        Fetcher_Log("Failed to read ini File. \"%s\"", SysRoot_Path(o.configPath).c_str());
        return 1;
    }
    engine->statusServer.SetBindAddress(config.statusAddress);
    if (o.url) {
        config.instructionUrl = *o.url;
    }
    if (o.authTime > 0) {
        status.last_sysa = int32_t(o.authTime);
        status.sysa_st = 2;
    }
    if (o.serverTime > 0) {
        config.clock_offset = int32_t(Clock_Time() - time_t(o.serverTime));
    }
    if (!o.serial) {
        Fetcher_Log("Board serial number is not specified.");
        return 1;
    }
    config.boardSerial = Fetcher_NormaliseSerial(*o.serial);
    engine->broadband = o.broadband;

    Fetcher_ReadVersions(&status, &config, nullptr);
    engine->statusServer.SetRecord(&status);
    engine->startupDelay = int((Clock_NowMicro() % 1000000) % 60);
    status.dld_st = DLST_REQUEST;
    Fetcher_Log("Startup skiff.");

    if (o.update) {
        return Fetcher_UpdateBinary(&config, &status, o.immediate);
    }
    if (!o.foreground) {
        Fetcher_Daemonize(argv[0], LOG_USER);
    }
    Fetcher_Console("start skiffd");
    struct sigaction sa;
    memset(&sa, 0, sizeof(sa));
    sa.sa_handler = OnTerm;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);

    if (Fetcher_OpenCommandPort(&engine->commandServer, config.commandPort) < 0) {
        Fetcher_Log("command interface failed.");
        return 1;
    }
    engine->failedFetches = 0;
    for (;;) {
        engine->RunPass();
    }
}
