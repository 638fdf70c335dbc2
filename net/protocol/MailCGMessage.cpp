#include "net/protocol/MailCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void MailCGMessage::CG_MAIL_LIST(short type) { sendRequest(1351, type); }

void MailCGMessage::CG_READ_MAIL(std::string uuid) { sendRequest(1353, uuid); }

void MailCGMessage::CG_GET_MAIL_ATTACHMENT(std::string uuid) { sendRequest(1354, uuid); }

void MailCGMessage::CG_SEND_MAIL(long long receiverId, std::string receiverName, std::string title,
                                 std::string content) {
  sendRequest(1356, receiverId, receiverName, title, content);
}

void MailCGMessage::CG_DEL_MAIL(std::string uuid) { sendRequest(1358, uuid); }

void MailCGMessage::CG_DEL_ALL_MAIL(std::vector<std::string>& uuids) { sendRequest(1360, uuids); }

void MailCGMessage::CG_DEL_READED_MAIL() { sendRequest(1361); }

void MailCGMessage::CG_OPEN_MAIL_PANEL() { sendRequest(1362); }

}  // namespace zarn
