// fetcher_report.cpp -- reports of the fetcher's progress to the report server (plain form POST)
#include "fetcher/fetcher_report.h"

#include <cstdio>
#include <unistd.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_log.h"
#include "fetcher/fetcher_request.h"
#include "fetcher/fetcher_status.h"
#include "fetcher/internal/transfer.h"
#include "host/log/vqlog.h"

CFetcherReporter::CFetcherReporter(const CDownloadRequestInfo* request, const char* serial)
{
    if (request) {
        m_url = request->report ? *request->report : std::string();
        m_interval = request->reportInterval;
    }
    m_serial = serial ? serial : "";
    m_enabled = !m_url.empty() && !m_serial.empty();
}

CFetcherReportConnection::CFetcherReportConnection(const std::string& url)
{
    parsed = Fetcher_ParseUrl(url.c_str(), &host, &port, &path) == 0;
}

CFetcherReportConnection::~CFetcherReportConnection() { Close(); }

int CFetcherReportConnection::Connect()
{
    if (!parsed) {
        return -1;
    }
    return Fetcher_Connect(host.c_str(), port, &sock, nullptr) == 0 ? 0 : -1;
}

int CFetcherReportConnection::ReadReply()
{
    if (sock < 0) {
        return -1;
    }
    CFetcherHttpResponse response;
    return Fetcher_RecvStatus(&response, sock);
}

void CFetcherReportConnection::Close()
{
    if (sock >= 0) {
        close(sock);
        sock = -1;
    }
}

std::string Fetcher_ReportBody(const char* serial, const CFetcherStatus* s)
{
    int32_t values[11];
    {
        auto lock = s->Guard();
        const int32_t copy[11] = {s->dvd,    s->net,       s->work,    s->old_net, s->deliver, s->nb_ftd,
                                  s->nb_dld, s->last_sysa, s->sysa_st, s->dld_st,  s->dld_id};
        std::copy(copy, copy + 11, values);
    }
    static const char* const kKeys[11] = {"&dvd=",    "&net=",       "&work=",    "&old_net=", "&deliver=", "&nb_ftd=",
                                          "&nb_dld=", "&last_sysa=", "&sysa_st=", "&dld_st=",  "&dld_id="};
    std::string body = "serial=";
    body += serial ? serial : "";
    for (int i = 0; i < 11; ++i) {
        body += kKeys[i];
        body += std::to_string(values[i]);
    }
    return body;
}

int Fetcher_MakeReport(CFetcherReportConnection* c, const char* serial, const CFetcherStatus* status)
{
    if (c->sock < 0) {
        return -1;
    }
    CFetcherHttpRequest request;
    request.SetHost(c->host.c_str());
    request.SetRequestLine(("POST " + c->path + " HTTP/1.0").c_str());
    request.SetUserAgent(serial);
    request.SetContents(Fetcher_ReportBody(serial, status).c_str());
    return Fetcher_HttpPostForm(&request, c->sock);
}

namespace {

void Exchange(const std::string& url, const char* serial, const CFetcherStatus* status)
{
    fetcher_internal::TransferDeadline deadline;
    CFetcherReportConnection c(url);
    if (!c.parsed) {
        return;
    }
    c.Connect();
    if (Fetcher_MakeReport(&c, serial, status) != 0) {
        Fetcher_Log("Failed to send report data to \"%s\"", c.host.c_str());
        return;
    }
    if (c.ReadReply() != 0) {
        Fetcher_Log("Failed to recv report reply packet from \"%s\"", c.host.c_str());
    }
}

} // namespace

void Fetcher_SendReport(CFetcherReporter* reporter, int32_t now, const CFetcherStatus* status, int force)
{
    if (!reporter->m_enabled) {
        return;
    }
    if (!force && int64_t(now) < int64_t(reporter->m_lastReport) + reporter->m_interval) {
        return;
    }
    Fetcher_Log("Send report to ReportServer \"%s\"", VqLogSafeUrl(reporter->m_url.c_str()).c_str());
    Exchange(reporter->m_url, reporter->m_serial.c_str(), status);
    reporter->m_lastReport = now;
}

void Fetcher_ReportNow(CFetcherReporter* reporter, const CFetcherStatus* status)
{
    Exchange(reporter->m_url, reporter->m_serial.c_str(), status);
}
