// The continuous-login boxes with their shared log and the boxes opened
// last, the login-box panel values, and the gacha offers with their
// countdowns and the last draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/BaseData.h"
#include "data/BoundedList.h"
#include "data/CLoginRecords.h"

namespace zarn {

class CLoginModel : public Singleton<CLoginModel> {
public:
  CLoginModel() = default;
  ~CLoginModel() override = default;

  void saveCLoginBoxDatas(const std::vector<CLoginBoxData>& boxes) { m_boxes = boxes; }
  void saveOpenBoxDatas(const std::vector<CLoginBoxData>& boxes) { m_openBoxes = boxes; }
  void saveCLoginBoxLogs(const std::vector<std::string>& lines) { m_boxLogs = lines; }
  // Pushed lines past kMaxBoxLogs drop the oldest.
  static constexpr std::size_t kMaxBoxLogs = 200;
  void addCLoginBoxLog(const std::string& line) {
    m_boxLogs.push_back(line);
    dropOldest(m_boxLogs, kMaxBoxLogs, "CLoginModel box log");
  }

  // The first box of that slot, or null; valid until the next save.
  CLoginBoxData* getCLoginBoxData(int id);
  CLoginBoxData* getOpenBoxData(int id);

  // Replaces the offers, each stamped with the client clock.
  void saveGachaInfoDatas(const std::vector<GachaInfoData>& offers);
  // A draw result: keeps record and items as the last draw, and every offer
  // with record's two keys takes over its draw state, stamped now.
  void saveGachaItemListDatas(const std::vector<KeyValuePairIntData>& items, const GachaInfoData& record);

  std::vector<CLoginBoxData>& getCLoginBoxDatas() { return m_boxes; }
  const std::vector<CLoginBoxData>& getOpenBoxDatas() const { return m_openBoxes; }
  const std::vector<std::string>& getCLoginBoxLogs() const { return m_boxLogs; }
  const std::vector<GachaInfoData>& getGachaInfoDatas() const { return m_gacha; }
  // The items of the last draw {item id, count}.
  const std::vector<KeyValuePairIntData>& getGachaItemListDatas() const { return m_drawnItems; }
  // The offer of the last draw; the result window may overwrite it.
  GachaInfoData& getGachaItemListData() { return m_lastDraw; }

  // Everything but the last draw's offer, which stays until the next draw.
  void reset();

  // The login-box panel (2252; values 2 to 5 again from 2254).
  int16_t value1 = 0;
  int16_t freeOpens = 0;  // at 0 an open costs diamonds
  int16_t value3 = 0;
  int16_t value4 = 0;
  int16_t value5 = 0;
  int16_t openCost = 0;     // diamonds per open
  int16_t refreshCost = 0;  // diamonds per refresh
  int32_t openResult = 0;   // the value of the last open (2254)
  std::string text;

private:
  std::vector<CLoginBoxData> m_boxes;
  std::vector<std::string> m_boxLogs;
  std::vector<CLoginBoxData> m_openBoxes;
  std::vector<GachaInfoData> m_gacha;
  GachaInfoData m_lastDraw;
  std::vector<KeyValuePairIntData> m_drawnItems;
};

}  // namespace zarn
