#pragma once
// What a page needs to know of an exchange beyond the flag its request returns: why it failed, and
// when an asynchronous write really ended.
#include <QString>
#include <cstdint>
#include <memory>

#include "VxSNMPVarDef.h"

class QWidget;
class VxSNMPRequest2Controls;
class VxSNMPRequest2Edits;

// From now on every failed exchange of `request` leaves its message text in `into` (a blocking
// request reports failures only to its error handler); `into` must outlive the request.
void KeepLastError(VxSNMPRequest2Controls &request, QString &into);

// A blocking request for `form` over a copy of `table`, its failures kept in `lastError`.
std::unique_ptr<VxSNMPRequest2Edits> BlockingRequest(QWidget *form, const VxSNMPVarDefStatic *table, uint8_t listType,
                                                     QString &lastError);

// Reads `request` (blocking) and tells whether the device has every object it asked for: an SNMPv2c
// or v3 agent answers an object its firmware lacks inside a successful response, as an exception
// value that reads as "(NULL)", where an SNMPv1 agent refuses the whole get.
bool GetSupported(VxSNMPRequest2Controls &request);

// Whether the last answer to `request` held a value for every object it asked for (see above), for a
// read whose outcome arrives later, asynchronously.
bool AllPresent(const VxSNMPRequest2Controls &request);

// Writes an asynchronous request as a blocking one: the call returns with the device's answer, and
// on failure its message text is in `error`. The request stays asynchronous for everything else.
bool SetAndWait(VxSNMPRequest2Controls &request, QString &error);
