// fetcher_http_test.cpp -- the HTTP client against a real loopback server, and the compressed
// form exchange with its base64 codec
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <zlib.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/testkit/delivery_testing.h"
#include "fetcher/testkit/fetcher_testing.h"
#include "testing/http_server.h"

namespace {

using fetchertest::FetcherLog;
using wztest::Fault;
using wztest::TestHttpServer;

// Short waits so that no case waits for real seconds.
struct ShortLimits {
    FetcherHttpLimits old;
    explicit ShortLimits(int recvMs = 300, int64_t transferMs = 5000, int64_t maxBody = 1 << 20)
    {
        FetcherHttpLimits l = Fetcher_GetHttpLimits();
        l.recvWaitMs = recvMs;
        l.sendWaitMs = 300;
        l.connectWaitMs = 1000;
        l.transferMs = transferMs;
        l.maxBody = maxBody;
        old = Fetcher_SetHttpLimits(l);
    }
    ~ShortLimits() { Fetcher_SetHttpLimits(old); }
};

TEST(FetcherHttp, ParseUrl)
{
    struct Row {
        const char* url;
        int result;
        const char* host;
        int port;
        const char* path;
    } rows[] = {
        {"http://h/p", 0, "h", 80, "/p"},     {"http://h:8080/a/b?c=d", 0, "h", 8080, "/a/b?c=d"},
        {"http://h/a:1", 0, "h", 80, "/a:1"}, {"http://h:/x", 0, "h", 0, "/x"},
        {"http://h", 1, "", 0, ""},           {"https://h/p", 1, "", 0, ""},
        {"HTTP://h/p", 1, "", 0, ""},
    };
    for (const Row& r : rows) {
        std::string host;
        std::string path;
        int port = -1;
        ASSERT_EQ(Fetcher_ParseUrl(r.url, &host, &port, &path), r.result) << r.url;
        if (r.result == 0) {
            EXPECT_EQ(host, r.host) << r.url;
            EXPECT_EQ(port, r.port) << r.url;
            EXPECT_EQ(path, r.path) << r.url;
        }
    }
}

TEST(FetcherHttp, GetSendsTheHeaderBlockAndReadsTheBody)
{
    TestHttpServer server;
    ShortLimits limits;
    const std::string big = fetchertest::Delivery::Pattern(200000, 3);
    server.Serve("/big", big);
    CFetcherHttpGetter getter("A1234567890");
    ASSERT_EQ(Fetcher_HttpGet(&getter, "127.0.0.1", "/big", server.Port()), 0);
    ASSERT_EQ(getter.m_response.BodyLength(), 200000);
    EXPECT_EQ(std::string(getter.m_response.Body(), 200000), big);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].head, "GET /big HTTP/1.0\nUser-Agent: A1234567890\nContent-Type: text/plain\n"
                            "Connection: Close\nPragma: DFI\nHOST: 127.0.0.1");

    CFetcherHttpGetter plain;
    EXPECT_EQ(plain.m_userAgent, "CORVANTIS");
}

TEST(FetcherHttp, HostileRepliesAreRefused)
{
    TestHttpServer server;
    ShortLimits limits(300, 2000, 4096);
    server.Serve("/f", "0123456789");
    server.Serve("/huge", std::string(5000, 'x'));          // above the body limit of this test
    server.Serve("/trap", "Content-Length: 4\r\n\r\nabcd"); // a header's text in the body
    server.Serve("/inside", "HTTP/1.0 200 OK\r\nX-Note: Content-Length: 3\r\n\r\nabc"); // in a value
    struct Row {
        const char* path;
        Fault fault;
        int param;
        int result;
        const char* message;
    } rows[] = {
        {"/f", Fault::STATUS, 404, 1, "Failed to recv data because of return state code [404]."},
        {"/f", Fault::ZERO_LENGTH, 0, 1, "Failed to recv data because of InvalidContentLength [0]."},
        {"/huge", Fault::NONE, 0, 1, "Failed to recv data because of InvalidContentLength [5000]."},
        {"/f", Fault::NO_LENGTH, 0, 1, "Failed to get contentLength"},
        {"/trap", Fault::NO_LENGTH, 0, 1, "Failed to get contentLength"},
        {"/inside", Fault::RAW, 0, 1, "Failed to get contentLength"},
        {"/f", Fault::CUT, 0, 1, "Failed to recv data because of return state code [0]."},
        {"/f", Fault::KEEP_OPEN, 0, 1, "recv() timeout."},
        {"/f", Fault::SLOW_BODY, 400, 1, "recv() timeout."},
        {"/nothing", Fault::NONE, 0, 1, "Failed to recv data because of return state code [404]."},
        {"/f", Fault::EXTRA_BYTES, 0, 0, nullptr},
        {"/f", Fault::NONE, 0, 0, nullptr},
    };
    for (const Row& r : rows) {
        FetcherLog log;
        server.SetFault(r.path, r.fault, r.param, 1);
        CFetcherHttpGetter getter;
        EXPECT_EQ(Fetcher_HttpGet(&getter, "127.0.0.1", r.path, server.Port()), r.result) << r.path << int(r.fault);
        if (r.message) {
            EXPECT_TRUE(log.Has(r.message)) << r.message;
            EXPECT_FALSE(getter.m_response.HasBody());
        } else {
            ASSERT_EQ(getter.m_response.BodyLength(), 10);
            EXPECT_EQ(std::string(getter.m_response.Body(), 10), "0123456789");
        }
    }
}

TEST(FetcherHttp, ATricklingServerIsBoundedByTheTransferLimit)
{
    TestHttpServer server;
    // Each byte comes well within the receive wait, but the whole transfer may not run on.
    ShortLimits limits(1000, 300);
    server.Serve("/slow", std::string(100, 's'));
    server.SetFault("/slow", Fault::SLOW_BODY, 20);
    FetcherLog log;
    CFetcherHttpGetter getter;
    EXPECT_EQ(Fetcher_HttpGet(&getter, "127.0.0.1", "/slow", server.Port()), 1);
    EXPECT_TRUE(log.Has("recv() timeout."));
}

TEST(FetcherHttp, ConnectFailures)
{
    ShortLimits limits;
    FetcherLog log;
    CFetcherHttpGetter getter;
    int port = fetchertest::FreePort(); // nobody listens there
    EXPECT_EQ(Fetcher_HttpGet(&getter, "127.0.0.1", "/", port), 1);
    EXPECT_TRUE(log.Has("Failed to connect socket to [127.0.0.1]."));
    EXPECT_TRUE(log.Has("Failed to create socket for getting HTTP contents from \"127.0.0.1\""));
    EXPECT_EQ(Fetcher_HttpGet(&getter, "no-such-host.invalid", "/", 80), 2);
    EXPECT_TRUE(log.Has("Host not found: [no-such-host.invalid]"));
}

TEST(FetcherHttp, FormPostAndStatusReply)
{
    TestHttpServer server;
    ShortLimits limits;
    FetcherLog log;
    CFetcherHttpRequest req;
    int sock = -1;
    // Missing fields send nothing.
    EXPECT_EQ(Fetcher_HttpPostForm(&req, -1), 1);
    EXPECT_TRUE(log.Has("Null host detected."));
    req.SetHost("127.0.0.1");
    req.SetRequestLine("POST /r HTTP/1.0");
    req.SetUserAgent("SER");
    EXPECT_EQ(Fetcher_HttpPostForm(&req, -1), 1);
    EXPECT_TRUE(log.Has("Null contents detected."));
    req.SetContents("");
    EXPECT_EQ(Fetcher_HttpPostForm(&req, -1), 1);
    EXPECT_TRUE(log.Has("Empty contents detected."));

    req.SetContents("a=1");
    req.AppendContents("&b=2");
    ASSERT_EQ(Fetcher_Connect("127.0.0.1", server.Port(), &sock, nullptr), 0);
    ASSERT_EQ(Fetcher_HttpPostForm(&req, sock), 0);
    CFetcherHttpResponse resp;
    EXPECT_EQ(Fetcher_RecvStatus(&resp, sock), 0);
    close(sock);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].head, "POST /r HTTP/1.0\nUser-Agent: SER\nContent-Type: application/x-www-form-urlencoded\n"
                            "Connection: Close\nPragma: DFI\nHOST: 127.0.0.1\nContent-Length: 7");
    EXPECT_EQ(reqs[0].body, "a=1&b=2");

    server.SetPostStatus(500);
    ASSERT_EQ(Fetcher_Connect("127.0.0.1", server.Port(), &sock, nullptr), 0);
    ASSERT_EQ(Fetcher_HttpPostForm(&req, sock), 0);
    EXPECT_EQ(Fetcher_RecvStatus(&resp, sock), 1);
    close(sock);
    EXPECT_TRUE(log.Has("Failed to recv data because of return state code [500]."));
}

// [SECTION] base64 and the compressed exchange

TEST(FetcherBase64, EncodeAndDecode)
{
    struct Row {
        std::string data;
        const char* text;
    } rows[] = {
        {"M", "TQ=="}, {"Ma", "TWE="}, {"Man", "TWFu"}, {"", ""}, {std::string("\xff\xfe\x00\x01", 4), "//4AAQ=="}};
    for (const Row& r : rows) {
        int n = Fetcher_Base64EncodedLength(int(r.data.size()));
        EXPECT_EQ(n, int(strlen(r.text)));
        std::vector<char> out(size_t(n) + 1, '#');
        ASSERT_EQ(Fetcher_Base64Encode(reinterpret_cast<const unsigned char*>(r.data.data()), int(r.data.size()),
                                       out.data(), n + 1),
                  0);
        EXPECT_STREQ(out.data(), r.text);
        int len = int(strlen(r.text));
        EXPECT_EQ(Fetcher_Base64DecodedLength(r.text, len), int(r.data.size()));
        std::vector<unsigned char> back(r.data.size() + 1);
        ASSERT_EQ(Fetcher_Base64Decode(r.text, len, back.data(), int(r.data.size())), 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back.data()), r.data.size()), r.data);
    }
    // An output one byte too small is refused without writing.
    char small[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(Fetcher_Base64Encode(reinterpret_cast<const unsigned char*>("M"), 1, small, 4), 1);
    EXPECT_EQ(small[0], '#');
    // Line breaks and junk are skipped; a wrong expected length is refused.
    const char broken[] = "TWFu\r\nTW E=";
    EXPECT_EQ(Fetcher_Base64DecodedLength(broken, int(strlen(broken))), 5);
    unsigned char out[8];
    EXPECT_EQ(Fetcher_Base64Decode(broken, int(strlen(broken)), out, 5), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "ManMa");
    EXPECT_EQ(Fetcher_Base64Decode(broken, int(strlen(broken)), out, 4), 1);
    EXPECT_EQ(Fetcher_Base64Decode(nullptr, 0, out, 0), 1);
    EXPECT_EQ(Fetcher_Base64Decode("", 0, out, 0), 0);
    EXPECT_EQ(Fetcher_Base64DecodedLength("Q", 1), 0); // a single symbol gives nothing
}

// A request is whole once its header has ended and as many body bytes as it announced follow.
bool RequestComplete(const std::string& r)
{
    const size_t head = r.find("\n\n");
    if (head == std::string::npos) {
        return false;
    }
    const size_t at = r.find("Content-Length: ");
    const size_t length = at < head ? size_t(strtoul(r.c_str() + at + 16, nullptr, 10)) : 0;
    return r.size() >= head + 2 + length;
}

// A one-shot server that records the request and answers with a given raw reply.
struct RawServer {
    int listenSock = -1;
    int port = 0;
    std::string received;
    std::thread thread;
    explicit RawServer(std::string reply)
    {
        listenSock = socket(AF_INET, SOCK_STREAM, 0);
        struct sockaddr_in sa {};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listenSock, reinterpret_cast<sockaddr*>(&sa), sizeof(sa));
        listen(listenSock, 1);
        socklen_t len = sizeof(sa);
        getsockname(listenSock, reinterpret_cast<sockaddr*>(&sa), &len);
        port = ntohs(sa.sin_port);
        thread = std::thread([this, reply] {
            int c = accept(listenSock, nullptr, nullptr);
            char buf[65536];
            struct pollfd p = {c, POLLIN, 0};
            // Until the request is whole (a loaded machine may pause the sender mid-request); a
            // request that never ends is answered after two seconds of silence.
            while (!RequestComplete(received) && poll(&p, 1, 2000) == 1) {
                ssize_t n = recv(c, buf, sizeof(buf), 0);
                if (n <= 0) {
                    break;
                }
                received.append(buf, size_t(n));
            }
            send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            shutdown(c, SHUT_WR);
            while (recv(c, buf, sizeof(buf), 0) > 0) {
            }
            close(c);
        });
    }
    ~RawServer()
    {
        thread.join();
        close(listenSock);
    }
};

std::string Base64(const std::string& data)
{
    int n = Fetcher_Base64EncodedLength(int(data.size()));
    std::vector<char> out(size_t(n) + 1);
    Fetcher_Base64Encode(reinterpret_cast<const unsigned char*>(data.data()), int(data.size()), out.data(), n + 1);
    return std::string(out.data(), size_t(n));
}

std::string Zip(const std::string& data)
{
    uLongf n = compressBound(uLong(data.size()));
    std::string out(n, '\0');
    compress(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data.data()), uLong(data.size()));
    out.resize(n);
    return out;
}

TEST(FetcherCompressedForm, PostSendsZlibAsBase64WithATrailingZero)
{
    ShortLimits limits;
    const std::string form(100000, 'a');
    RawServer server("HTTP/1.0 200 OK\r\n\r\n" + Base64(Zip("x=1&y=2")));
    CFetcherHttpRequest req;
    req.SetHost("127.0.0.1");
    req.SetRequestLine("POST /c HTTP/1.0");
    req.SetUserAgent("SER");
    req.SetContents(form.c_str());
    int sock = -1;
    ASSERT_EQ(Fetcher_Connect("127.0.0.1", server.port, &sock, nullptr), 0);
    ASSERT_EQ(Fetcher_HttpPost(&req, sock), 0);
    CFetcherHttpResponse resp;
    ASSERT_EQ(Fetcher_RecvResponse(&resp, sock), 0);
    close(sock);
    EXPECT_EQ(std::string(resp.Body(), size_t(resp.BodyLength())), "x=1&y=2");

    size_t head = server.received.find("\n\n");
    ASSERT_NE(head, std::string::npos);
    std::string body = server.received.substr(head + 2);
    EXPECT_LT(body.size(), 1000u);
    EXPECT_EQ(req.ContentLength(), int(body.size()));
    EXPECT_EQ(body.back(), '\0');
    body.pop_back();
    // zlib itself undoes what was sent.
    std::vector<unsigned char> packed(body.size());
    int plen = Fetcher_Base64DecodedLength(body.data(), int(body.size()));
    Fetcher_Base64Decode(body.data(), int(body.size()), packed.data(), plen);
    std::string plain(form.size(), '\0');
    uLongf n = uLongf(plain.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &n, packed.data(), uLong(plen)), Z_OK);
    EXPECT_EQ(plain, form);
    EXPECT_NE(server.received.find("Content-Length: " + std::to_string(req.ContentLength()) + "\n\n"),
              std::string::npos);
}

TEST(FetcherCompressedForm, HostileRepliesAreRefused)
{
    ShortLimits limits;
    struct Row {
        std::string reply;
        const char* message;
    } rows[] = {
        {"HTTP/1.0 200 OK\r\n\r\n" + Base64("not zlib at all"), "Failed to uncompress data (data corrupted)"},
        {"HTTP/1.0 200 OK\r\n\r\n", "Failed to uncompress data (data corrupted)"},
        {"HTTP/1.0 200 OK\r\n\r\n" + Base64(Zip(std::string(65535, 'z'))),
         "Failed to uncompress data.(uncompressBufferOverflow)"},
        {"HTTP/1.0 200 OK\r\n\r\n" + Base64(Zip(std::string(70000, 'z'))), "Failed to uncompress data (buf err)"},
        {"HTTP/1.0 200 OK\r\nno end", "Failed to recv data contents."},
        {"HTTP/1.0 403 No\r\n\r\n", "Failed to recv data because of return state code [403]."},
        {"garbage", "Failed to recv data because of return state code [0]."},
        {"HTTP/1.0 200 OK\r\n\r\n" + Base64(Zip(std::string(65534, 'z'))), nullptr},
    };
    for (const Row& r : rows) {
        FetcherLog log;
        RawServer server(r.reply);
        int sock = -1;
        ASSERT_EQ(Fetcher_Connect("127.0.0.1", server.port, &sock, nullptr), 0);
        send(sock, "x\n\n", 3, 0); // a whole request to the server
        CFetcherHttpResponse resp;
        EXPECT_EQ(Fetcher_RecvResponse(&resp, sock), r.message ? 1 : 0) << r.reply.substr(0, 40);
        close(sock);
        if (r.message) {
            EXPECT_TRUE(log.Has(r.message)) << r.message << " got: " << ::testing::PrintToString(log.Lines());
            EXPECT_FALSE(resp.HasBody());
        } else {
            EXPECT_EQ(resp.BodyLength(), 65534);
        }
    }
}

} // namespace
