#pragma once
// A blocking read that says why it failed. Blocking exchanges raise nothing when the device
// refuses or does not answer; pages that show such a failure, and offer no write over values that
// were never read, take its text from here.
#include <QString>

class VxSNMPRequest2Controls;

// Get of a blocking request; false with `error` holding the exchange's message, or the message
// of an error raised on the way.
bool GetExplained(VxSNMPRequest2Controls &request, QString &error);
