// fetcher_main.h -- wzskiffd: command line, start-up, and the engine loop of daemon mode
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "fetcher/fetcher_command.h"
#include "fetcher/fetcher_ini.h"
#include "fetcher/fetcher_report.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_status.h"

struct FetcherOptions {
    bool update = false;
    bool immediate = false;
    bool broadband = false;
    bool foreground = false;
    std::optional<std::string> serial;
    std::optional<std::string> url;
    uint32_t authTime = 0;
    uint32_t serverTime = 0;
    std::string configPath = "/etc/skiffd.conf";
};

// The exit code of a usage error. The game reads 2 and 3 from the update mode as a delivery
// switched or placed (it then restarts the cabinet), so a refused option is never one of them.
constexpr int FETCHER_EXIT_USAGE = 1;
// The largest time -a and -t take (the record keeps them in 32 signed bits).
constexpr int64_t FETCHER_SECONDS_MAX = 2147483647;

// 0; 1 for a usage error (why: the argument and what is wrong with it), "--help" among them (an
// unknown option letter). -s takes a serial (printable, no space), -d an http URL with a
// host, -a and -t whole seconds 0 to FETCHER_SECONDS_MAX.
int Fetcher_ParseOptions(int argc, char** argv, FetcherOptions* out, std::string* why = nullptr);
void Fetcher_Usage();
// Drops the first '-' and keeps at most 11 characters.
std::string Fetcher_NormaliseSerial(const std::string& serial);
// Milliseconds between passes for the half hour of serverNow: 10..60000, or -1 (no download).
int Fetcher_Interval(const CDownloadRequestInfo* r, int broadband, time_t serverNow);

// The daemon's engine: one pass per call of RunPass.
class CFetcherEngine {
public:
    CFetcherEngine() = default;
    virtual ~CFetcherEngine() = default;

    void RunPass();
    void ApplyCommand(const char* word, const char* argument);
    time_t ServerNow() const;
    int PassInterval() const;

    CFetcherConfig config;
    CFetcherStatus status;
    CFetcherStatusServer statusServer;
    CFetcherCommandServer commandServer;
    std::unique_ptr<CDownloadRequestInfo> request;
    std::unique_ptr<CFetcherReporter> reporter;
    int broadband = 0;
    int pause = 0;
    int failedFetches = 0;
    int startupDelay = 0;
    bool waitLogged = false;

private:
    void StepRequest();
    void EnterStopped();
    void StepWaitOrder();
    void StepSetup();
    void StepDownload();
    void SetState(int32_t state);
    void MakeReporter(const CDownloadRequestInfo* from);
};

// The whole program; returns the exit code (daemon mode returns only on start-up failures).
int FetcherMain(int argc, char** argv);
