/*
 * Looks up boxes by slot and keeps each gacha offer paired with the client clock time at which it
 * was stored. A full save replaces and stamps all offers, while a draw refreshes just the offers
 * it matches.
 */
#include "data/CLoginModel.h"

#include "data/StoredTime.h"

namespace zarn {
namespace {

CLoginBoxData* findSlot(std::vector<CLoginBoxData>& boxes, int id) {
  for (CLoginBoxData& box : boxes)
    if (box.slot == id) return &box;
  return nullptr;
}

}  // namespace

CLoginBoxData* CLoginModel::getCLoginBoxData(int id) { return findSlot(m_boxes, id); }

CLoginBoxData* CLoginModel::getOpenBoxData(int id) { return findSlot(m_openBoxes, id); }

void CLoginModel::saveGachaInfoDatas(const std::vector<GachaInfoData>& offers) {
  m_gacha = offers;
  const int32_t now = storedTimeNow();
  for (GachaInfoData& offer : m_gacha) offer.storedTime = now;
}

void CLoginModel::saveGachaItemListDatas(const std::vector<KeyValuePairIntData>& items,
                                         const GachaInfoData& record) {
  // The last draw keeps the record's own storedTime; the clock stamp goes to the matching offers
  // alone.
  m_lastDraw = record;
  m_drawnItems = items;
  const int32_t now = storedTimeNow();
  for (GachaInfoData& offer : m_gacha) {
    // Both keys must agree, and the loop runs on after a match so that duplicates are refreshed
    // too.
    if (offer.key1 != record.key1 || offer.key2 != record.key2) continue;
    offer = record;
    // Must follow the assignment, which copies the record's storedTime over the offer's.
    offer.storedTime = now;
  }
}

void CLoginModel::reset() {
  value1 = freeOpens = value3 = value4 = value5 = openCost = refreshCost = 0;
  openResult = 0;
  text.clear();
  m_boxes.clear();
  m_boxLogs.clear();
  m_openBoxes.clear();
  m_gacha.clear();
  m_drawnItems.clear();
}

}  // namespace zarn
