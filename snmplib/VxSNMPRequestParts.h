#pragma once
// What the request engine's source files share: the composed PDU and the token exchanges hold.
#include <vector>

#include "VxSNMPRequest.h"
#include "VxSnmpTransport.h"

// Cleared when its request is destroyed; an exchange that completes later finds it empty.
struct VxRequestToken {
  VxSNMPRequest *Req;
};

struct VxSNMPRequest::Composed {
  VxPduType Type = VxPduType::Get;
  std::vector<VxBinding> Bindings;
  std::vector<int> Defs;          // definition index of each binding
  std::vector<VxSubIds> Columns;  // column identifier of each binding
};
