// Three pop-ups of the guild intro on the common top frame: the notice
// editor (68), which always starts from the stored notice; the rights
// table (73), drawn by its layout alone; and the guild log (59), the first
// page of the guild's events.
#pragma once

#include <string>

#include "data/GuildRecords.h"
#include "platform/ui/EditBox.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

// A pop-up on "csd/panel/common/PanelTemplateTop2.csb" with its content.
class GuildTopFramePopup : public BaseUIModule {
public:
  static constexpr const char* CSDGuildTopFrame = "csd/panel/common/PanelTemplateTop2.csb";
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override {}
  void remove() override { removeFromParent(); }
  virtual void updateView() {}
  void onClose(plat::Ref* sender);
  virtual void onOk(plat::Ref* sender) = 0;
  bool init() override;

protected:
  GuildTopFramePopup(ModuleType type, const char* owner, const char* titleKey, const char* content, const char* button);

private:
  const char* m_owner;
  const char* m_titleKey;
  const char* m_content;
  const char* m_button;
};

class GuildEditDesrModule : public GuildTopFramePopup, public plat::ui::EditBoxDelegate {
public:
  static constexpr const char* CSDGuildEditDesrModule = "csd/panel/guild/guild_notice_editbox.csb";
  static constexpr int kNoticeMaxLength = 400;
  GuildEditDesrModule();
  ~GuildEditDesrModule() override;
  bool init() override;
  void editBoxEditingDidBegin(plat::ui::EditBox* box) override;
  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;
  void editBoxReturn(plat::ui::EditBox*) override {}
  void onOk(plat::Ref* sender) override;
  plat::ui::EditBox* getNoticeBox() const { return m_pNoticeBox; }

private:
  plat::ui::EditBox* m_pNoticeBox = nullptr;
};

class GuildRightModule : public GuildTopFramePopup {
public:
  static constexpr const char* CSDGuildRightModule = "csd/panel/guild/guild_info_joblist.csb";
  GuildRightModule();
  void onOk(plat::Ref* sender) override;
};

// One grid entry of the log: a copy of its event, so a new event list
// cannot leave the row pointing into a refilled vector.
struct GuildLogData {
  int32_t kind = 2;  // an event row, the only kind built
  GuildEventData event;
};

class GuildLogItem;
using GuildLogGrid = DataGrid<GuildLogItem, GuildLogData>;

class GuildLogModule : public GuildTopFramePopup {
public:
  static constexpr const char* CSDGuildLogModule = "csd/panel/guild/guild_info_log.csb";
  GuildLogModule();
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  bool init() override;
  void updateView() override;
  void updateScroll(GuildLogItem* item);
  void onOk(plat::Ref*) override {}
  GuildLogGrid* getGrid() const { return m_pGrid; }

private:
  GuildLogGrid* m_pGrid = nullptr;
};

class GuildLogItem : public IGridItem<GuildLogGrid, GuildLogData> {
public:
  static constexpr const char* CSDGuildLogItem = "csd/panel/guild/guild_info_log_item.csb";
  explicit GuildLogItem(GuildLogGrid* grid) : IGridItem(grid) {}
  static GuildLogItem* create(GuildLogGrid* grid) { return createCell<GuildLogItem>(grid); }
  bool init() override;
  void setData(const GuildLogData& entry) override;
  const GuildLogData& getData() const { return m_data; }

private:
  plat::Node* m_pContentNode = nullptr;
};

}  // namespace zarn
