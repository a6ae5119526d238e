// kr_libraries_test.cpp -- the authentication and hop-probe libraries' argument checks and codes
#include <arpa/inet.h>
#include <cstring>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <vector>

#include "network/kr/kr_abex.h"
#include "network/kr/kr_tr.h"

namespace {

KrAbExParam GoodParam()
{
    KrAbExParam p;
    memset(&p, 0, sizeof(p));
    p.gameId = "KXTQ";
    p.version = "1.00";
    p.serial = "AB12";
    p.addressKind = KRE_ABEX_ADDRESS_IPV4;
    in_addr_t lo = htonl(INADDR_LOOPBACK);
    memcpy(p.router, &lo, 4);
    memcpy(p.server, &lo, 4);
    memcpy(p.loopback, &lo, 4);
    p.value = 3;
    return p;
}

TEST(AuthLibrary, ChecksItsParametersAndOptions)
{
    std::vector<uint8_t> work(KRE_ABEX_WORK_SIZE);
    EXPECT_EQ(krAbExGetStat(), KRE_ABEX_STAT_ERR_NOINIT);
    EXPECT_EQ(krAbExAuthRequest(), KRE_ABEX_ERR_NOINIT);
    EXPECT_EQ(krAbExGetErrno(), KRE_ABEX_ERR_NOINIT);
    const char* value = nullptr;
    EXPECT_EQ(krAbExGetValue("host=", &value), KRE_ABEX_ERR_NOINIT);

    KrAbExParam good = GoodParam();
    EXPECT_EQ(krAbExInit(nullptr, &good), KRE_ABEX_ERR_NO_WORK);
    const struct {
        const char* name;
        void (*spoil)(KrAbExParam*);
    } bad[] = {
        {"address kind", [](KrAbExParam* p) { p->addressKind = 6; }},
        {"no server", [](KrAbExParam* p) { memset(p->server, 0, 16); }},
        {"no router", [](KrAbExParam* p) { memset(p->router, 0, 16); }},
        {"no loopback", [](KrAbExParam* p) { memset(p->loopback, 0, 16); }},
        {"empty game id", [](KrAbExParam* p) { p->gameId = ""; }},
        {"long version", [](KrAbExParam* p) { p->version = "12345678"; }},
        {"long serial", [](KrAbExParam* p) { p->serial = "0123456789ABCDEF"; }},
        {"no serial", [](KrAbExParam* p) { p->serial = nullptr; }},
        {"value above 99", [](KrAbExParam* p) { p->value = 100; }},
    };
    for (const auto& row : bad) {
        KrAbExParam p = GoodParam();
        row.spoil(&p);
        EXPECT_EQ(krAbExInit(work.data(), &p), KRE_ABEX_ERR_PARAM) << row.name;
    }

    ASSERT_EQ(krAbExInit(work.data(), &good), KRE_ABEX_OK);
    EXPECT_EQ(krAbExInit(work.data(), &good), KRE_ABEX_ERR_ALREADY);
    EXPECT_EQ(krAbExGetStat(), KRE_ABEX_STAT_QUEUED); // the first request is started
    EXPECT_EQ(krAbExAuthRequest(), KRE_ABEX_ERR_QUEUED);
    EXPECT_EQ(krAbExGetValue("host=", &value), KRE_ABEX_ERR_NO_ANSWER);
    EXPECT_EQ(krAbExGetValue(nullptr, &value), KRE_ABEX_ERR_PARAM);

    uint8_t block[KRE_ABEX_OPTION_SIZE] = {};
    EXPECT_EQ(krAbExSetOption(KRE_ABEX_OPTION_LIB_CONFIG, block), KRE_ABEX_OK);
    block[0] = 2;
    EXPECT_EQ(krAbExSetOption(KRE_ABEX_OPTION_AUTH_MODE, block), KRE_ABEX_ERR_PARAM);
    memset(block, 0, sizeof(block));
    EXPECT_EQ(krAbExSetOption(KRE_ABEX_OPTION_COMPRESS_WORK, block), KRE_ABEX_ERR_PARAM); // null area
    EXPECT_EQ(krAbExSetOption(3, block), KRE_ABEX_ERR_PARAM);
    EXPECT_EQ(krAbExSetOption(KRE_ABEX_OPTION_AUTH_TIMEOUT, nullptr), KRE_ABEX_ERR_PARAM);

    krAbExExit();
    EXPECT_EQ(krAbExGetStat(), KRE_ABEX_STAT_ERR_NOINIT);
    EXPECT_EQ(krAbExSetOption(KRE_ABEX_OPTION_LIB_CONFIG, block), KRE_ABEX_ERR_NOINIT);
}

TEST(HopProbeLibrary, ChecksItsSetUp)
{
    std::vector<uint8_t> work(KRTR_WORK_MIN + 64);
    struct sockaddr_in lo;
    memset(&lo, 0, sizeof(lo));
    lo.sin_family = AF_INET;
    lo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const struct sockaddr* target = reinterpret_cast<const struct sockaddr*>(&lo);

    EXPECT_EQ(krtrStart(target), KRTR_ERR_NOINIT);
    EXPECT_EQ(krtrSetTtl(4), KRTR_ERR_NOINIT);
    EXPECT_EQ(krtrPoll(), KRTR_STATE_NONE);
    EXPECT_EQ(krtrInit(nullptr, 4000), KRTR_ERR_PARAM);
    EXPECT_EQ(krtrInit(work.data(), KRTR_WORK_MIN - 1), KRTR_ERR_PARAM);
    ASSERT_EQ(krtrInit(work.data(), int(work.size())), KRTR_OK);
    EXPECT_EQ(krtrInit(work.data(), int(work.size())), KRTR_ERR_ALREADY);

    EXPECT_EQ(krtrSetTtl(0), KRTR_ERR_PARAM);
    EXPECT_EQ(krtrSetTtl(100), KRTR_ERR_PARAM);
    EXPECT_EQ(krtrSetProbes(0), KRTR_ERR_PARAM);
    EXPECT_EQ(krtrSetTtl(2), KRTR_OK);
    EXPECT_EQ(krtrSetProbes(2), KRTR_OK); // 2 x 72 x 2 + 2080 = 2368: more than the area
    EXPECT_EQ(krtrStart(target), KRTR_ERR_WORK_SIZE);
    EXPECT_EQ(krtrSetProbes(1), KRTR_OK);
    EXPECT_EQ(krtrStart(nullptr), KRTR_ERR_PARAM);
    struct sockaddr_in6 v6;
    memset(&v6, 0, sizeof(v6));
    v6.sin6_family = AF_INET6;
    EXPECT_EQ(krtrStart(reinterpret_cast<const struct sockaddr*>(&v6)), KRTR_ERR_FAMILY);
    ASSERT_EQ(krtrStart(target), KRTR_OK);
    EXPECT_EQ(krtrStart(target), KRTR_ERR_PROBING);
    EXPECT_EQ(krtrSetTtl(3), KRTR_ERR_PROBING);
    int hops = -1;
    EXPECT_EQ(krtrGetHops(&hops), KRTR_STATE_PROBING);
    EXPECT_EQ(hops, -1); // nothing stored before the end
    krtrCancel();
    EXPECT_EQ(krtrPoll(), KRTR_STATE_READY);
    krtrExit();
    EXPECT_EQ(krtrInit(work.data(), int(work.size())), KRTR_OK);
    krtrExit();
}

} // namespace
