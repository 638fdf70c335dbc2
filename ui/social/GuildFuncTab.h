// Tab 2 of the guild window, the guild functions (one entry: technology),
// and the technology windows: the list (72), the donation window (70) for
// players with right 8192 and the read-only info window (71).
//
// Technology fields: icon the icon name, text3 the name, text4 the
// description, order the guild level needed, value6 the contribution total
// needed, value7 the level, value8 the progress, value10 the progress
// needed for the next level, value11 the effect value.
#pragma once

#include "data/GuildRecords.h"
#include "ui/framework/BaseUIModule.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

struct GuildFuncData {
  int32_t kind = 0;  // 0: the guild technology
};

class GuildFuncItem;
class GuildTechItem;
using GuildFuncGrid = DataGrid<GuildFuncItem, GuildFuncData>;
using GuildTechGrid = DataGrid<GuildTechItem, GuildTechInfoData>;

class GuildFuncTab : public BaseUIModule {
public:
  static constexpr const char* CSDGuildFuncTab = "csd/panel/building/TabScrollView.csb";

  GuildFuncTab();
  ~GuildFuncTab() override = default;

  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  void show() override { updateView(); }
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();
  void updateScroll(GuildFuncItem* item);

  GuildFuncGrid* getGrid() const { return m_pGrid; }

private:
  GuildFuncGrid* m_pGrid = nullptr;
};

class GuildFuncItem : public IGridItem<GuildFuncGrid, GuildFuncData> {
public:
  static constexpr const char* CSDGuildFuncItem = "csd/panel/guild/guild_func.csb";
  explicit GuildFuncItem(GuildFuncGrid* grid) : IGridItem(grid) {}
  static GuildFuncItem* create(GuildFuncGrid* grid) { return createCell<GuildFuncItem>(grid); }
  bool init() override;
  void setData(const GuildFuncData& data) override;
  void onBtn1(plat::Ref* sender);
  void onBtn2(plat::Ref*) {}

private:
  plat::Node* m_pContentNode = nullptr;
  bool m_wired = false;
};

class GuildTechModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildTechModule = "csd/panel/guild/guild_func_keji.csb";

  GuildTechModule();
  ~GuildTechModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  void updateView();
  void updateScroll(GuildTechItem* item);
  void onClose(plat::Ref* sender);

  GuildTechGrid* getGrid() const { return m_pGrid; }

private:
  void updateLabels();
  GuildTechGrid* m_pGrid = nullptr;
};

class GuildTechItem : public IGridItem<GuildTechGrid, GuildTechInfoData> {
public:
  static constexpr const char* CSDGuildTechItem = "csd/panel/guild/guild_func_keji_item.csb";
  explicit GuildTechItem(GuildTechGrid* grid) : IGridItem(grid) {}
  static GuildTechItem* create(GuildTechGrid* grid) { return createCell<GuildTechItem>(grid); }
  bool init() override;
  void setData(const GuildTechInfoData& tech) override;
  void onUpgrade(plat::Ref* sender);
  void onInfo(plat::Ref* sender);
  const GuildTechInfoData& getData() const { return m_data; }

private:
  plat::Node* m_pContentNode = nullptr;
};

// The donation window (70) and, read-only, the info window (71): one
// technology on the same layout.
class GuildTechUpgradeModule : public BaseUIModule {
public:
  static constexpr const char* CSDGuildTechFrame = "csd/panel/common/PanelTemplateTop2.csb";
  static constexpr const char* CSDGuildTechUpgradeModule = "csd/panel/guild/guild_func_keji_item_upgrade.csb";

  GuildTechUpgradeModule();
  ~GuildTechUpgradeModule() override = default;

  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override { removeFromParent(); }
  bool init() override;
  virtual void updateView();
  void setData(GuildTechInfoData& tech);
  void onClose(plat::Ref* sender);
  void onDonate(plat::Ref* sender);

  const GuildTechInfoData& getData() const { return m_data; }

protected:
  GuildTechUpgradeModule(ModuleType type, const char* owner, const char* titleKey);
  // The progress bar and its "%d/%d"; a need of 0 shows a full bar.
  void showProgress();
  GuildTechInfoData m_data;
  const char* m_owner;
  const char* m_titleKey;
};

class GuildTechInfoModule : public GuildTechUpgradeModule {
public:
  GuildTechInfoModule();
  void listResponder() override { m_responderIds.clear(); }
  void handleResponder(int, ...) override {}
  bool init() override;
  void updateView() override;
};

}  // namespace zarn
