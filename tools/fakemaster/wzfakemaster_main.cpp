// wzfakemaster_main.cpp -- wzfakemaster: the stand-in store master for a development cabinet
//
//   wzfakemaster [--port N] [--port-file FILE] [--matchd PORT [--relay-faults SEED,DROP,DELAY,MS]]
//                [--weekly FILE] [--cards FILE] [--records FILE] [--frame-barrier N FILE
//                [--frame-clock FILE STEP]]
//
// Listens on 127.0.0.1:N (a free port without --port), writes the port to FILE (or prints
// "port N"), answers until SIGTERM or SIGINT and logs each request's command code on stderr,
// and before a connection's first the address it comes from ("cabinet connection P from ADDR").
// With --matchd it is the master of a store of several cabinets (scripts/store.sh): the party
// joins go to the wzmatchd on 127.0.0.1:PORT, the battle records of its parties are relayed among
// their members (hostsim/master/storeroad.h), in-store messages go to the other cabinets, and the
// records relayed are counted on stderr every ten seconds and at the end. With --relay-faults the
// relay drops DROP and delays DELAY of a thousand records (by MS milliseconds each), as drawn from
// SEED (storeroad.h): each record dropped is logged, the counts give the drops and the delays.
// With --weekly the store keeps the closed weeks of the weekly pro ranking the file names
// (hostsim/master/fakeweekly.h).
// With --cards it knows the ranking positions, quiz and application records of the cards the file names
// (hostsim/master/fakecards.h).
// Each commit of a doubles pair's record is logged on stderr: "pair commit by U: leader L member M
// id I value V data <the record's bytes in hex> name <the pair name>". Each record a cabinet commits
// is logged ("commit CODE of user ID (N bytes) from cabinet connection P"); with --records it is
// also written to FILE whole, one line each as CFakePlayerStore::CommitLine gives it
// (hostsim/master/fakeplayerstore.h), as it comes.
// With --frame-barrier it runs the store's frame barrier for N cabinets (hostsim/storeframes.h) on
// a free 127.0.0.1 port, written to FILE as the master's own port is; the frames stepped are
// logged at the end. With --frame-clock the barrier keeps the game frames its cabinets stepped
// (its goes x STEP, the cabinets' frames a step, 1-4) in FILE (host/framecount.h), the clock of the
// store's wzmatchd -f FILE.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/framecount.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeplayerstore.h"
#include "hostsim/master/storeroad.h"
#include "hostsim/storeframes.h"
#include "network/system/net_pack.h"

namespace {

constexpr int kStatusProbe = 16; // the link's server-status request on arrival
// The master's server status, which the cabinets take as its server type: 2 once the match
// server stands behind it (a store's master with its road to wzmatchd), which also takes a pair's
// bind id (46) and so lets a doubles pair look for its rivals; 1 alone (no match server: nothing
// would answer a bind, the pair plays locally).
constexpr int kServerTypeAlone = 1, kServerTypeWithMatch = 2;
constexpr int kPartyCancel = 116; // PARTYSESSION_CANCEL: granted (its result byte 1)
constexpr int kCountEvery = 50;   // ticks of 200 ms between the record counts
// How long the frame barrier waits for the store's cabinets to come before its first go: the
// slowest boot of a loaded machine, with room.
constexpr int32_t kBarrierJoinMs = 120000;

int Usage()
{
    fprintf(stderr,
            "usage: wzfakemaster [--port N] [--port-file FILE] [--matchd PORT [--relay-faults SEED,DROP,DELAY,MS]] "
            "[--weekly FILE] [--cards FILE] [--records FILE] [--frame-barrier N FILE [--frame-clock FILE STEP]]\n");
    return 2;
}

bool Port(const char* text, int* out)
{
    char* end = nullptr;
    const long v = strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 65535) {
        return false;
    }
    *out = int(v);
    return true;
}

// The port into the file whole (written beside it, then renamed), so a reader never sees half.
bool WritePortFile(const std::string& path, int port)
{
    const std::string tmp = path + ".tmp";
    FILE* f = fopen(tmp.c_str(), "w");
    if (f == nullptr) {
        return false;
    }
    const bool ok = fprintf(f, "%d\n", port) > 0;
    return fclose(f) == 0 && ok && rename(tmp.c_str(), path.c_str()) == 0;
}

// A store text read whole and parsed, the lines it passed over logged; false when it cannot be read.
template <class Data>
bool ReadData(const std::string& path, Data (*parse)(const std::string&, std::string*), Data* out)
{
    std::ifstream in(path);
    if (!in) {
        fprintf(stderr, "wzfakemaster: cannot read %s\n", path.c_str());
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    std::string errors;
    *out = parse(all.str(), &errors);
    if (!errors.empty()) {
        fprintf(stderr, "wzfakemaster: %s: %s", path.c_str(), errors.c_str());
    }
    return true;
}

// The request whose text is logged: the cabinets' logs to the server (request 68: a kind, then the
// text deflated), the play log's records among them.
constexpr int kTextRequest = 68;

// A request 68's text on one line, its line feeds as blanks ("" when it does not unpack).
std::string LoggedText(const std::string& message)
{
    int32_t kind = 0, length = 0;
    std::vector<char> plain(NET_PACK_BLOCK_MAX);
    if (UnPack(message.data(), int(message.size()), "2P2P1P2P1P68ECZ", &kind, &length, plain.data()) != 1 ||
        length <= 0 || length > NET_PACK_BLOCK_MAX) {
        return "";
    }
    std::string text = std::to_string(kind) + ":";
    for (int32_t i = 0; i < length && plain[size_t(i)] != '\0'; ++i) {
        text += plain[size_t(i)] == '\n' ? ' ' : plain[size_t(i)];
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    int matchd = 0;
    std::string portFile;
    std::string weeklyFile;
    std::string cardsFile;
    std::string recordsFile;
    int barrierCabinets = 0;
    std::string barrierFile;
    std::string framesFile;
    int frameStep = 0;
    CRelayFaults::Rates faults;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--port") == 0 && i + 1 < argc && Port(argv[i + 1], &port)) {
            ++i;
        } else if (strcmp(argv[i], "--matchd") == 0 && i + 1 < argc && Port(argv[i + 1], &matchd) && matchd > 0) {
            ++i;
        } else if (strcmp(argv[i], "--relay-faults") == 0 && i + 1 < argc &&
                   CRelayFaults::Parse(argv[i + 1], &faults)) {
            ++i;
        } else if (strcmp(argv[i], "--port-file") == 0 && i + 1 < argc) {
            portFile = argv[++i];
        } else if (strcmp(argv[i], "--weekly") == 0 && i + 1 < argc) {
            weeklyFile = argv[++i];
        } else if (strcmp(argv[i], "--cards") == 0 && i + 1 < argc) {
            cardsFile = argv[++i];
        } else if (strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            recordsFile = argv[++i];
        } else if (strcmp(argv[i], "--frame-clock") == 0 && i + 2 < argc && Port(argv[i + 2], &frameStep) &&
                   frameStep >= 1 && frameStep <= 4) {
            framesFile = argv[i + 1];
            i += 2;
        } else if (strcmp(argv[i], "--frame-barrier") == 0 && i + 2 < argc && Port(argv[i + 1], &barrierCabinets) &&
                   barrierCabinets > 0) {
            barrierFile = argv[i + 2];
            i += 2;
        } else {
            return Usage();
        }
    }
    if ((matchd == 0 && CRelayFaults(faults).On()) || (!framesFile.empty() && barrierCabinets == 0)) {
        return Usage(); // no relay to fault, no barrier to count the frames
    }
    // The signals wait for the main thread; the master's thread inherits the mask.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    std::unique_ptr<CStoreFrameBarrier> barrier;
    CFrameCountFile frames;
    if (!framesFile.empty() && !frames.Open(framesFile)) {
        fprintf(stderr, "wzfakemaster: cannot map the frame count %s\n", framesFile.c_str());
        return 1;
    }
    if (barrierCabinets > 0) {
        barrier = std::make_unique<CStoreFrameBarrier>(barrierCabinets, kBarrierJoinMs);
        if (frames.IsOpen()) {
            barrier->CountFrames(&frames, frameStep);
        }
        if (!barrier->Start() || !WritePortFile(barrierFile, barrier->Port())) {
            fprintf(stderr, "wzfakemaster: cannot start the frame barrier (port file %s)\n", barrierFile.c_str());
            return 1;
        }
        fprintf(stderr, "wzfakemaster: the store's frame barrier for %d cabinets listens on 127.0.0.1:%d\n",
                barrierCabinets, barrier->Port());
    }

    CFakeStoreMaster master(port);
    if (master.Port() == 0) {
        fprintf(stderr, "wzfakemaster: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    master.OnCode(kStatusProbe,
                  {{kStatusProbe, CFakeStoreMaster::Pack("C", matchd == 0 ? kServerTypeAlone : kServerTypeWithMatch)}});
    std::unique_ptr<CFakePlayerStore> alone;
    std::unique_ptr<CStoreRoad> road;
    if (matchd == 0) {
        // No other cabinet of the store looks for a match: a party join (121) is never answered,
        // its cancel is granted, and the cabinet then plays its match against a CPU.
        master.OnCode(kPartyCancel, {{kPartyCancel, CFakeStoreMaster::Pack("C", 1)}});
        alone = std::make_unique<CFakePlayerStore>(master);
    } else {
        road = std::make_unique<CStoreRoad>(master, matchd);
        if (!road->IsConnected()) {
            fprintf(stderr, "wzfakemaster: no wzmatchd on 127.0.0.1:%d\n", matchd);
            return 1;
        }
        master.SetWallRelay(true);
        road->SetFaults(faults);
        if (CRelayFaults(faults).On()) {
            fprintf(stderr,
                    "wzfakemaster: the relay drops %d and delays %d of a thousand records by %d ms (seed %llu)\n",
                    faults.dropPerMille, faults.delayPerMille, faults.delayMs,
                    static_cast<unsigned long long>(faults.seed));
        }
    }
    CFakePlayerStore& store = alone ? *alone : road->Store();
    // A new card put into the cabinet is registered: the store gives it an account.
    store.SetIssueCards(true);
    FakeWeeklyData weekly;
    if (!weeklyFile.empty()) {
        if (!ReadData(weeklyFile, FakeWeekly_Parse, &weekly)) {
            return 1;
        }
        // Every kind the file holds: a file of challenge and event results alone is no empty file.
        fprintf(stderr,
                "wzfakemaster: %s: %zu weekly results (%zu weeks), %zu challenge results (%zu distributions), %zu "
                "event results (%zu towers)\n",
                weeklyFile.c_str(), weekly.results.size(), weekly.weeks.size(), weekly.challengeResults.size(),
                weekly.challenges.size(), weekly.eventResults.size(), weekly.eventFloorPeople.size());
        store.SetWeekly(weekly);
    }
    FakeCardData cards;
    if (!cardsFile.empty()) {
        if (!ReadData(cardsFile, FakeCards_Parse, &cards)) {
            return 1;
        }
        fprintf(stderr,
                "wzfakemaster: %zu ranking positions, %zu quiz and %zu application records, %zu part lists of known "
                "cards\n",
                cards.rankings.size(), cards.quiz.size(), cards.app.size(), cards.items.size());
        store.SetCards(cards);
    }
    FILE* records = nullptr;
    if (!recordsFile.empty() && (records = fopen(recordsFile.c_str(), "w")) == nullptr) {
        fprintf(stderr, "wzfakemaster: cannot write %s\n", recordsFile.c_str());
        return 1;
    }
    if (!portFile.empty() ? !WritePortFile(portFile, master.Port()) : printf("port %d\n", master.Port()) < 0) {
        fprintf(stderr, "wzfakemaster: cannot write the port to %s\n", portFile.empty() ? "stdout" : portFile.c_str());
        return 1;
    }
    fflush(stdout);
    fprintf(stderr, "wzfakemaster: the store master listens on 127.0.0.1:%d\n", master.Port());

    size_t logged = 0;
    std::set<int> peersLogged; // whose address was logged
    size_t pairsLogged = 0;
    auto logPairCommits = [&] {
        const std::vector<CFakePlayerStore::Pair> commits = store.PairCommits();
        for (; pairsLogged < commits.size(); ++pairsLogged) {
            const CFakePlayerStore::Pair& p = commits[pairsLogged];
            std::string hex;
            for (const unsigned char c : p.data) {
                char two[3];
                snprintf(two, sizeof two, "%02x", c);
                hex += two;
            }
            fprintf(stderr, "wzfakemaster: pair commit by %u: leader %u member %u id %d value %d data %s name %s\n",
                    p.committedBy, p.leader, p.member, p.id, p.value, hex.c_str(), p.name.c_str());
        }
    };
    size_t committed = 0;
    auto logCommits = [&] {
        const std::vector<CFakePlayerStore::Commit> commits = store.Commits();
        for (; committed < commits.size(); ++committed) {
            const CFakePlayerStore::Commit& c = commits[committed];
            fprintf(stderr, "wzfakemaster: commit %d of user %u (%zu bytes) from cabinet connection %d\n", c.code,
                    unsigned(c.userId), c.bytes.size(), c.peer);
            if (records != nullptr) {
                fprintf(records, "%s\n", CFakePlayerStore::CommitLine(c).c_str());
                fflush(records);
            }
        }
    };
    size_t looked = 0;       // battle records looked at for drops
    int32_t droppedSeen = 0; // drops logged
    const timespec tick = {0, 200 * 1000 * 1000};
    timespec start = {};
    clock_gettime(CLOCK_MONOTONIC, &start);
    auto countRecords = [&] {
        if (road) {
            timespec now = {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const double seconds = double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) * 1e-9;
            const size_t n = road->RecordCount();
            fprintf(stderr, "wzfakemaster: %zu battle records relayed in %.0f s (%.1f a second), %d seats", n, seconds,
                    seconds > 0 ? double(n) / seconds : 0.0, int(road->Seats()));
            if (CRelayFaults(faults).On()) {
                fprintf(stderr, ", %d dropped, %d delays", int(road->Dropped()), int(road->Delays()));
            }
            fprintf(stderr, "\n");
        }
    };
    for (int ticks = 1;; ++ticks) {
        const int sig = sigtimedwait(&stop, nullptr, &tick);
        if (ticks % kCountEvery == 0) {
            countRecords();
        }
        // The records are read again only once another was dropped, the requests from the first
        // not yet logged: a long match's whole log is not copied every tick.
        if (road && road->Dropped() > droppedSeen) {
            droppedSeen = road->Dropped();
            const std::vector<CBattleRelay::Record> records = road->Records();
            for (; looked < records.size(); ++looked) {
                if (records[looked].dropped) {
                    fprintf(stderr, "wzfakemaster: battle record %zu (kind %d of member %d) dropped\n", looked + 1,
                            int(records[looked].kind), int(records[looked].sender));
                }
            }
        }
        for (const CFakeStoreMaster::Request& r : master.RequestsFrom(logged)) {
            const std::string address = peersLogged.insert(r.peer).second ? master.PeerAddress(r.peer) : "";
            if (!address.empty()) {
                fprintf(stderr, "wzfakemaster: cabinet connection %d from %s\n", r.peer, address.c_str());
            }
            fprintf(stderr, "wzfakemaster: request %d from cabinet connection %d\n", r.code, r.peer);
            if (r.code == kTextRequest) {
                fprintf(stderr, "wzfakemaster: request %d text: %s\n", kTextRequest, LoggedText(r.message).c_str());
            }
            ++logged;
        }
        logPairCommits();
        logCommits();
        if (sig == SIGTERM || sig == SIGINT) {
            break;
        }
    }
    logCommits();
    if (records != nullptr) {
        fclose(records);
    }
    countRecords();
    if (barrier) {
        fprintf(stderr, "wzfakemaster: %lld frames stepped at the frame barrier\n",
                static_cast<long long>(barrier->Goes()));
    }
    fprintf(stderr, "wzfakemaster: stopped\n");
    return 0;
}
