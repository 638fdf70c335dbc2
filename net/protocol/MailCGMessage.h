// Requests of the mail family: the counts per mail type, one type's list,
// reading a mail and taking its attachments, writing and deleting mail.
#pragma once

#include <string>
#include <vector>

namespace zarn {

class MailCGMessage {
public:
  // 1351: a tab of the mail window (type 1, 2, 4 or 8), and after a
  // delete-all.
  static void CG_MAIL_LIST(short type);
  // 1353: a list line's open button.
  static void CG_READ_MAIL(std::string uuid);
  // 1354: the detail window's get button.
  static void CG_GET_MAIL_ATTACHMENT(std::string uuid);
  // 1356: the write window, with the title and content trimmed.
  static void CG_SEND_MAIL(long long receiverId, std::string receiverName, std::string title,
                           std::string content);
  // 1358: the detail window's delete button.
  static void CG_DEL_MAIL(std::string uuid);
  // 1360: the delete-all of one tab, its uuids as MailModel::getUUIDList
  // gives them.
  static void CG_DEL_ALL_MAIL(std::vector<std::string>& uuids);
  // 1361; no caller.
  static void CG_DEL_READED_MAIL();
  // 1362: the mail window opens.
  static void CG_OPEN_MAIL_PANEL();
};

}  // namespace zarn
