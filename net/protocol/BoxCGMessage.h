// Requests of the gacha (Box) family.
#pragma once

namespace zarn {

class BoxCGMessage {
public:
  // 3951: the offers, when a gacha window opens.
  static void CG_GACHA_INFO();
  // 3953: a draw from the offer with these two keys.
  static void CG_GACHA(int key1, int key2);
};

}  // namespace zarn
