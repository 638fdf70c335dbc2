// Requests of the time-queue family.
#pragma once

namespace zarn {

class CdCGMessage {
public:
  // 853: finish a queue slot's remaining time (the queue list's speed-up,
  // the world city's clear button with (4, 0)).
  static void CG_KILL_CD_TIME(short queueType, short slotIndex);
  // 854: open a further slot; PlayerModel::buyCdQueue sends it.
  static void CG_ADD_CD(short queueType, short slotIndex);
};

}  // namespace zarn
