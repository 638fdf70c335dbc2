// The mail lists by mail type, the mails the player has opened, and the
// reader of the battle report a battle-report mail carries. The mail
// handler fills the lists and the cache; the mail windows read them.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "data/MailRecords.h"

namespace zarn {

class MailModel : public Singleton<MailModel> {
public:
  MailModel();
  ~MailModel() override = default;

  // Replaces the type's list (made when absent); the int is not used.
  void saveMailList(short type, int, const std::vector<MailListInfoData>& mails);
  void clearMails(EMailType type);
  // Appends the uuids of the type's list in order (made empty when absent).
  void getUUIDList(EMailType type, std::vector<std::string>& out);
  // The first type (ascending) whose list holds the uuid; 0 for none.
  int getMailType(const std::string& uuid) const;
  // The first list line with that uuid, or null. Valid until the next
  // change of the lists.
  MailListInfoData* getMailListData(const std::string& uuid);

  // Caches a copy and marks the mail's list line read.
  void saveReadMail(const MailInfoData& mail);
  MailInfoData* getMailData(const std::string& uuid);
  // The cached mail's flag follows valid; the list line's attachment mark
  // goes in either case.
  void setIsAttachmentValid(const std::string& uuid, bool valid);
  // From the cache and from the first list that holds it.
  void deleteMail(const std::string& uuid);

  // The black list, then the address book: once per login, apart from the
  // chat model's own request.
  void reqAddressList();

  // Fills out from a report; every key is optional and one of another JSON
  // kind than expected counts as absent. Numbers are read as integers. The
  // four lists of out are emptied first; its other fields keep what they
  // held where the report says nothing.
  static void ParseBattle(const std::string& json, SMailBattleData& out);

  const std::map<int, std::vector<MailListInfoData>>& getMailLists() const { return m_lists; }

  void reset();

private:
  MailListInfoData* findListLine(const std::string& uuid);

  std::map<int, std::vector<MailListInfoData>> m_lists;
  std::unordered_map<std::string, MailInfoData> m_readMails;
  bool m_addressRequested = false;
};

}  // namespace zarn
