// What the mail family's replies do: store into the mail model and tell the
// mail windows. Pointers and texts passed with an event are valid during
// the dispatch only.
#pragma once

#include <string>
#include <vector>

#include "data/BaseData.h"
#include "data/MailRecords.h"

namespace zarn {

class MailHandler {
public:
  // 1363: raises 1363 with a const std::vector<KeyValuePairIntData>*; the
  // model is not touched.
  static void GC_OPEN_MAIL_PANEL(const std::vector<KeyValuePairIntData>& counts);
  // 1352: replaces the type's list; raises 1352 with (int type, int second).
  static void GC_MAIL_LIST(short type, int second, const std::vector<MailListInfoData>& mails);
  // 1355: caches the mail and marks its line read; raises 1355 with the
  // uuid as a const char*.
  static void GC_READ_MAIL(const MailInfoData& mail);
  // 1357: the message as a toast whatever the flag; raises 1357 with (bool).
  static void GC_SEND_MAIL(bool success, const std::string& message);
  // 1359: raises 1359 with (int type, const char* uuid), the type looked up
  // before the mail goes (0 when no list held it).
  static void GC_DEL_MAIL(const std::string& uuid);
};

}  // namespace zarn
