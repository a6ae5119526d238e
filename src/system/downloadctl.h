// downloadctl.h -- the delivery control of the LIVE cabinet: the content fetcher, the platform's
// delivery processes, the delivery catcher, the fetcher's status; and the delivery URLs
//
// On a DAREDAZUV there is no delivery control: every call answers 0 and nothing is made.
// At creation the fetcher runs once in its update mode (exit 2: the program's quit hook); the
// fetcher's job (CKestrelDeliverLive1) is set up once the login has succeeded (Deliver_SetupSerial
// sets it up for the test menus instead); the platform's delivery start runs; the catcher is
// answered busy unless the cabinet is in its attract mode. Every second the fetcher's status
// port (UDP 127.0.0.1:40005, from an unconnected socket) is asked with the byte 1; a reply from
// 127.0.0.1 of the fetcher's 47 bytes (kind 1) becomes the twelve status words, a 1-byte 0 keeps
// the last ones, anything else is refused with a log line:
//   words 0-10  dvd net work old_net deliver nb_ftd nb_dld last_sysa order_time release_time
//               dld_id (the reply's big-endian fields after its kind byte, in host order)
//   word 11     bytes io_error, dld_st (the reply's last two bytes), then two zero bytes
// URLs: "http://<host>:3128/<FOLDER><n as %03d><suffix>/Download.txt", host and suffix from the
// login (SysInfo_GetDeliverHost, SysInfo_GetDeliverPathSuffix); an empty text without a host or
// when the whole URL does not fit the buffer (a cut URL would name another package).
#pragma once

#include <cstdint>

class PnTask;

constexpr int DELIVER_STATUS_WORDS = 12;
constexpr int DELIVER_STATUS_SLOTS = 10;
constexpr int DELIVER_REPLY_SIZE = 47;
constexpr int DELIVER_FETCHER_PORT = 40005;

void DeliverCtl_Create(PnTask* parent);
// Hands a delivery instruction URL to the fetcher's job: 1 when it took it (set up for requests,
// not fetching, none pending); 0 otherwise and without a delivery control.
int32_t Deliver_RequestUrl(const char* url);
// Stores whether the fetcher runs (or is asked to) and returns it; 0 without a delivery control.
int32_t DeliverCtl_RefreshFetching();
// The passes the delivery catcher's thread has ended so far (what it did on a pass is done once
// the count moved by two); 0 without a delivery control.
int64_t DeliverCtl_CatcherPasses();
// A 16-bit value into slot 0-9 of the status record: 1; 0 on a DAREDAZUV, without the record or
// for another slot.
int32_t DeliverStatus_SetValue(int32_t slot, int32_t value);
// The slot's value (tests and reports); 0 without the record.
int32_t DeliverStatus_GetValue(int32_t slot);
// 1 with the twelve status words once a status came; else 0.
int32_t Deliver_GetFetcherStatus(int32_t out[DELIVER_STATUS_WORDS]);
// The test menus' set-up of the fetcher's job (serial, at most 15 characters; broadband: "-b"):
// 1, or 0 without a delivery control.
int32_t Deliver_SetupSerial(const char* serial, int32_t broadband);
// Decodes a status reply; 1 with the words, 0 for a 1-byte 0 (keep the last), -1 refused.
int32_t Deliver_DecodeStatus(const uint8_t* reply, int length, int32_t out[DELIVER_STATUS_WORDS]);

// Tests: where the fetcher's status port and the catcher are (null: the platform's).
struct DeliverCtlPorts {
    int fetcherPort = DELIVER_FETCHER_PORT;
    int catcherPort = 40004;
};
void DeliverCtl_SetPorts(const DeliverCtlPorts* ports);

// Delivery URLs of package n into buffer (size bytes, always terminated).
void DeliverUrl_Costume(int32_t n, char* buffer, int32_t size);
void DeliverUrl_Item(int32_t n, char* buffer, int32_t size);
void DeliverUrl_Info(int32_t n, char* buffer, int32_t size);
void DeliverUrl_Quiz(int32_t n, char* buffer, int32_t size);
void DeliverUrl_Event(int32_t n, char* buffer, int32_t size);
void DeliverUrl_GameId(int32_t n, char* buffer, int32_t size);
void DeliverUrl_Move(int32_t n, char* buffer, int32_t size);
