// Where and how the casting-report dumps go: the settings' part of the upload, apart from the transfer itself so
// that reading the settings needs no network library.
#ifndef LUMVAR_UPLOAD_CY_DUMPSERVICE_H
#define LUMVAR_UPLOAD_CY_DUMPSERVICE_H

#include "ai_string.h"

// Only https addresses are used, and their certificate is verified.
struct CYDumpService {
    AIString m_address;            // "https://host[:port]" (a bare host gets "https://"); empty: nothing is sent
    AIString m_key;                // the service's access key; empty: nothing is sent
    AIString m_caFile;             // a certificate file to trust besides the system's; empty: the system's only
    long m_connectTimeoutSec = 10; // connection and TLS handshake
    // A transfer that moves no data this long ends. libcurl averages the speed over the last five seconds, so this
    // limit alone lets a service that takes the request and never answers hold the caller up to six seconds longer.
    long m_lowSpeedTimeSec = 10;
    long m_totalTimeoutSec = 10; // the whole transfer, connection to answer: what one file holds the caller at most
};

#endif
