// Every request the client can send, from the families' rows: its name,
// for a log line that says what arrived, and whether a body holds the
// request's values.
#pragma once

#include <vector>

#include "tools/loopback/LoopbackServer.h"

namespace zarn::loopback {

// "CG_VIP_SHOP" for 3756; "" for an id no family lists.
const char* requestName(short id);
// False when the frame's body is too short for, or does not hold, the
// values of its request; true for an id no family lists.
bool bodyHolds(const Frame& frame);
// Every id a family lists, in order.
std::vector<short> requestIds();

}  // namespace zarn::loopback
