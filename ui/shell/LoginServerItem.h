// The cells of the login screen's server page: one server row (a tap makes
// it current, 100006) and one zone tab (a tap shows the zone, 100005).
#pragma once

#include <string>

#include "core/IResponder.h"
#include "ui/framework/DataGrid.h"
#include "ui/shell/ServerListModel.h"

namespace plat {
class Node;
}

namespace zarn {

class LoginServerItem;
class LoginServerTitleItem;
using LoginServerGrid = DataGrid<LoginServerItem, SServerInfo>;
using LoginZoneGrid = DataGrid<LoginServerTitleItem, int>;

// The load text and colour of a server on both pages and in the rows.
void showServerState(plat::Node* root, const std::string& path, int serverState);

class LoginServerItem : public IGridItem<LoginServerGrid, SServerInfo> {
public:
  static constexpr const char* CSDLoginServerItem = "csd/login/login_serverlist_item.csb";
  static constexpr float kWidth = 355;
  static constexpr float kHeight = 52;

  static LoginServerItem* create(LoginServerGrid* grid) { return createCell<LoginServerItem>(grid); }

  explicit LoginServerItem(LoginServerGrid* grid) : IGridItem(grid) {}
  bool init() override;
  void setData(const SServerInfo& server) override;
  void onClick();

  const SServerInfo& getData() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

class LoginServerTitleItem : public IGridItem<LoginZoneGrid, int>, public IResponder {
public:
  static constexpr const char* CSDLoginServerTitleItem = "csd/login/login_serverzone_item.csb";
  static constexpr float kWidth = 200;
  static constexpr float kHeight = 40;

  static LoginServerTitleItem* create(LoginZoneGrid* grid) { return createCell<LoginServerTitleItem>(grid); }

  explicit LoginServerTitleItem(LoginZoneGrid* grid) : IGridItem(grid) { m_data = -1; }
  ~LoginServerTitleItem() override;
  bool init() override;
  void setData(const int& zone) override;
  void onClick();
  void listResponder() override;
  void handleResponder(int id, ...) override;

  int getZone() const { return m_data; }
  plat::Node* getLayoutNode() const { return m_pNode; }

private:
  plat::Node* m_pNode = nullptr;
};

}  // namespace zarn
