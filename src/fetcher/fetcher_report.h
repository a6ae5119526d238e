// fetcher_report.h -- reports of the fetcher's progress to the report server (plain form POST)
#pragma once

#include <cstdint>
#include <string>

class CDownloadRequestInfo;
class CFetcherStatus;

class CFetcherReporter {
public:
    CFetcherReporter(const CDownloadRequestInfo* request, const char* serial);
    virtual ~CFetcherReporter() = default;

    std::string m_url;
    int32_t m_interval = 43200;
    std::string m_serial;
    bool m_enabled = false;
    int32_t m_lastReport = 0;
};

// One report connection, made from the report URL; nothing is sent when the URL does not parse.
struct CFetcherReportConnection {
    explicit CFetcherReportConnection(const std::string& url);
    ~CFetcherReportConnection();
    CFetcherReportConnection(const CFetcherReportConnection&) = delete;
    CFetcherReportConnection& operator=(const CFetcherReportConnection&) = delete;
    int Connect();
    int ReadReply();
    void Close();

    bool parsed = false;
    std::string host;
    int port = 80;
    std::string path;
    int sock = -1;
};

// The form body: serial=...&dvd=...&...&dld_id=...
std::string Fetcher_ReportBody(const char* serial, const CFetcherStatus* status);
void Fetcher_SendReport(CFetcherReporter* reporter, int32_t now, const CFetcherStatus* status, int force);
int Fetcher_MakeReport(CFetcherReportConnection* connection, const char* serial, const CFetcherStatus* status);
void Fetcher_ReportNow(CFetcherReporter* reporter, const CFetcherStatus* status);
