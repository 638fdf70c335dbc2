/*
 * Passes the mail family's replies to MailModel and then to the windows, storing before raising
 * the event so that receivers can read the new state. Without a model the events still go out.
 */
#include "net/protocol/MailHandler.h"

#include "core/ResponderManager.h"
#include "data/MailModel.h"
#include "ui/framework/TipsPopupNotice.h"

namespace zarn {

void MailHandler::GC_OPEN_MAIL_PANEL(const std::vector<KeyValuePairIntData>& counts) {
  ResponderManager::dispatch<kEventOpenMailPanel>(&counts);
}

void MailHandler::GC_MAIL_LIST(short type, int second, const std::vector<MailListInfoData>& mails) {
  if (MailModel* model = MailModel::Instance()) model->saveMailList(type, second, mails);
  ResponderManager::dispatch<kEventMailList>(static_cast<int>(type), second);
}

void MailHandler::GC_READ_MAIL(const MailInfoData& mail) {
  if (MailModel* model = MailModel::Instance()) model->saveReadMail(mail);
  ResponderManager::dispatch<kEventReadMail>(mail.uuid.c_str());
}

void MailHandler::GC_SEND_MAIL(bool success, const std::string& message) {
  TipsPopupNotice::ShowNotice(message);
  ResponderManager::dispatch<kEventSendMail>(success);
}

void MailHandler::GC_DEL_MAIL(const std::string& uuid) {
  // The type must be fetched before deleteMail, since afterwards the uuid no longer leads to a
  // list. It stays 0 without a model too.
  int type = 0;
  if (MailModel* model = MailModel::Instance()) {
    type = model->getMailType(uuid);
    model->deleteMail(uuid);
  }
  ResponderManager::dispatch<kEventDelMail>(type, uuid.c_str());
}

}  // namespace zarn
