// fakemaster.h -- a stand-in store master: one thread on 127.0.0.1 that accepts the cabinets'
// store-master clients and answers their requests by command code
//
// It speaks the game protocol's framing (2-byte big-endian length, then the message) and header.
// Each request code can be given a script: the replies to send with the request's send id (one or
// several parts), or none at all (silence); a handler, when set, answers first. Pushes (send id 0)
// go to every cabinet when the test asks; with the relay on, an in-store message (code 19) from
// one cabinet is pushed to the others. Hello (code 1) and keep-alive (code 0) messages are taken
// and not recorded; nor are those of a code a tap takes (a test's own side channel on the
// connection, as the frame barrier's steps).
#pragma once

#include <condition_variable>
#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

class CFakeStoreMaster {
public:
    struct Reply {
        int code;         // command byte of the reply
        std::string body; // bytes after the command byte
        int dstArcade = 0x1234;
        int dstCabinet = 1;
        int peer = -1;   // a handler's reply to another connection (Request::peer; -1: the requester's)
        int sendId = -1; // and its send id (-1: the request's; 0: a push)
    };
    struct Request {
        int sendId;
        int code;
        std::string message; // header, code and body, as framed
        int peer = 0;        // the cabinet's connection, numbered in the order they came
    };
    // Answers a request (true) with the replies to send, or leaves it to the scripts (false). It
    // also sees the messages without a send id; what it answers to those is not sent.
    using Handler = std::function<bool(const Request& request, std::vector<Reply>& replies)>;

    // Listens on 127.0.0.1 at the port (0: a free one); Port() is 0 when it could not.
    explicit CFakeStoreMaster(int port = 0);
    ~CFakeStoreMaster();
    CFakeStoreMaster(const CFakeStoreMaster&) = delete;
    CFakeStoreMaster& operator=(const CFakeStoreMaster&) = delete;

    int Port() const { return m_iPort; }
    // What to answer to a request with this code (an empty list: nothing), before the handler is
    // asked. Codes without a script or a handler's answer are not answered.
    void OnCode(int requestCode, std::vector<Reply> replies);
    void SetHandler(Handler handler);
    // The messages of this code go to the tap alone, on the master's thread in their connection's
    // order (its replies are sent as a handler's); nullptr removes it.
    void SetTap(int code, Handler tap);
    void SetWallRelay(bool on);
    // Told, on the master's thread and outside its lock, of each cabinet connection that closed
    // from the cabinet's side (Request::peer); nullptr: nobody (once set so, the tap is not
    // running).
    using LostTap = std::function<void(int peer)>;
    void SetLostTap(LostTap tap);
    // Called on the master's thread, outside its lock, at every turn of its loop: what a handler
    // keeps back can go out from there in the order of the requests. It returns when it wants its
    // next turn (host/clock.h's clock; INT64_MAX: at the next request), and the master waits for
    // its sockets until then (on a manual clock, 20 ms at the most); nullptr: nothing (once set
    // so, the tap is not running).
    using TurnTap = std::function<int64_t()>;
    void SetTurnTap(TurnTap tap);
    void Push(int code, const std::string& body, int dstArcade = 0x1234, int dstCabinet = 1);
    // Sends a reply with a chosen send id (a late reply, a reply to a forgotten request) to the
    // first cabinet's connection; false when there is none yet. A cabinet's link is up once its
    // connect completes, which may be before this thread has accepted it.
    bool SendTo(int sendId, const Reply& reply);
    // The same to one cabinet's connection (Request::peer); false when it has gone.
    bool SendToPeer(int peer, int sendId, const Reply& reply);
    // Closes the cabinets' connections and stops listening: the links stay down.
    void Drop();
    // While the lock lives the master takes in and answers nothing: a test's frame that sends a
    // request then cannot see its answer, however fast the loopback is.
    std::unique_lock<std::mutex> Hold() { return std::unique_lock<std::mutex>(m_lock); }

    bool IsConnected();
    int PeerCount();
    // The cabinet's connection (Request::peer) is still open.
    bool HasPeer(int peer);
    // The address the cabinet's open connection comes from ("" when it is not open): a store on
    // one machine gives each cabinet a loopback address of its own.
    std::string PeerAddress(int peer);
    std::vector<Request> Requests();
    // The requests from the first-th on (a reader that keeps its place copies only what is new).
    std::vector<Request> RequestsFrom(size_t first);
    // The requests of one command code, in the order they came.
    std::vector<Request> RequestsOf(int code);
    // Waits until at least n requests have come, however long the machine takes (a wait nothing
    // ends is the stall net's, src/testing/stallnet.h); false only when the master stopped first.
    bool WaitRequests(size_t n);

    // The bytes a layout packs (big-endian, as on the wire); -1 layouts give "".
    static std::string Pack(const char* layout, ...);

private:
    struct Peer {
        int fd;
        std::string in;
        int id;
        std::string address;
    };
    void Run();
    void Handle(size_t peer, const std::string& message);
    // peer: the index in m_peers.
    void SendFrame(size_t peer, int sendId, const Reply& reply);
    // A handler's or tap's replies to a request of the connection at index peer.
    void SendReplies(size_t peer, int sendId, const std::vector<Reply>& replies);
    void ClosePeer(size_t i);

    int m_iListener = -1;
    std::vector<Peer> m_peers;
    Handler m_handler;
    std::map<int, Handler> m_taps;
    std::mutex m_lostLock; // never taken under m_lock
    LostTap m_lost;        // under m_lostLock
    std::mutex m_turnLock; // never taken under m_lock
    TurnTap m_turn;        // under m_turnLock
    bool m_bRelay = false;
    int m_iPort = 0;
    int m_iNextPeer = 0;
    volatile bool m_bStop = false;
    int m_iWake[2] = {-1, -1};
    std::mutex m_lock;
    std::map<int, std::vector<Reply>> m_scripts;
    std::vector<Request> m_requests;
    std::condition_variable m_requestCame;
    // The thread's sockets to wait on, kept from turn to turn: a turn that finds nothing to do
    // allocates nothing (a memory check between two requests sees the master's thread at rest).
    std::vector<struct pollfd> m_pollFds;
    // The thread has begun (under m_lock): the constructor returns only then, so that what a
    // thread's start allocates lies before any request the master is given.
    bool m_bRunning = false;
    std::condition_variable m_running;
    std::thread m_thread;
};
