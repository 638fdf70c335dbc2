// The mail box (type 81): one tab per mail type with the server's list, an
// unread mark per mail and an unread badge per tab; a row opens the reading
// window, a button the writing window, and another deletes the whole tab
// after a confirmation.
#pragma once

#include "core/IResponder.h"
#include "data/MailRecords.h"
#include "ui/framework/BaseTabsModule.h"
#include "ui/framework/DataGrid.h"

namespace plat {
namespace ui {
class ScrollView;
}
}  // namespace plat

namespace zarn {

class MailItem;
using MailGrid = DataGrid<MailItem, MailListInfoData>;

class MailItem : public IGridItem<MailGrid, MailListInfoData>, public IResponder {
public:
  static constexpr const char* CSDMailItem = "csd/mainface/mail/mail_item.csb";

  explicit MailItem(MailGrid* grid) : IGridItem(grid) {}
  ~MailItem() override;
  static MailItem* create(MailGrid* grid) { return createCell<MailItem>(grid); }
  bool init() override;
  void setData(const MailListInfoData& data) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onBtnInfo(plat::Ref* sender);

  const MailListInfoData& getData() const { return m_data; }
  plat::Node* getCSBNode() const { return m_pCSBNode; }

private:
  plat::Node* m_pCSBNode = nullptr;
};

class MailModule : public BaseTabsModule {
public:
  static constexpr const char* CSDMailModule = "csd/mainface/mail/mail_view.csb";

  MailModule();
  ~MailModule() override;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  void initTabs() override;
  void showTab(int tab) override;
  plat::Node* getTabView(int tab) override;
  plat::Node* createTabView(int tab) override;

  // The mail type of the current tab; 0 without one.
  int getMailType() const;
  void updateView();
  void updateScroll();
  void updateUnread();
  void onWriteMail(plat::Ref* sender);
  void onClearMails(plat::Ref* sender);

  MailGrid* getGrid() const { return m_pGrid; }
  plat::Node* getMailView() const { return m_pMailView; }

private:
  plat::Node* m_pMailView = nullptr;
  plat::ui::ScrollView* m_pScroll = nullptr;
  MailGrid* m_pGrid = nullptr;
};

}  // namespace zarn
