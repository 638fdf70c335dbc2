/*
 * Checks how saving a gacha draw changes the stored offers, and what box look-ups and a reset
 * leave behind. The clock moves between the saves in the draw test, so an offer's storedTime tells
 * which save wrote it last.
 */
#include "data/CLoginModel.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/ModelFixture.h"
#include "data/StoredTime.h"

namespace zarn {
namespace {

GachaInfoData offer(int key1, int key2, int price) {
  GachaInfoData data;
  data.key1 = key1;
  data.key2 = key2;
  data.price = price;
  return data;
}

KeyValuePairIntData item(int id, int count) {
  KeyValuePairIntData pair;
  pair.key = id;
  pair.value = count;
  return pair;
}

class CLoginModelTest : public test::ModelTest {
protected:
  CLoginModel m_clogin;
};

TEST_F(CLoginModelTest, ADrawRestampsOnlyTheOffersWithBothKeys) {
  m_clock.advanceMs(1000);
  // The middle offer shares key1 with the first and key2 with the last, so matching on a single
  // key would also change a neighbour.
  m_clogin.saveGachaInfoDatas({offer(1, 1, 0), offer(1, 2, 50), offer(2, 2, 60)});
  const int32_t saved = storedTimeNow();
  for (const GachaInfoData& g : m_clogin.getGachaInfoDatas()) EXPECT_EQ(g.storedTime, saved);

  m_clock.advanceMs(500);
  GachaInfoData drawn = offer(1, 2, 70);
  drawn.freeSeconds = 300;
  m_clogin.saveGachaItemListDatas({item(5, 1), item(6, 2)}, drawn);
  const std::vector<GachaInfoData>& offers = m_clogin.getGachaInfoDatas();
  EXPECT_EQ(offers[0].storedTime, saved);
  EXPECT_EQ(offers[0].price, 0);
  // The draw replaces the stored offer's values, price 50 becoming 70, and stamps it 500 ms after
  // the others.
  EXPECT_EQ(offers[1].storedTime, saved + 500);
  EXPECT_EQ(offers[1].price, 70);
  EXPECT_EQ(offers[1].freeSeconds, 300);
  EXPECT_EQ(offers[2].storedTime, saved);  // same second key, other first key
  EXPECT_EQ(offers[2].price, 60);
  EXPECT_EQ(m_clogin.getGachaItemListData().price, 70);
  EXPECT_EQ(m_clogin.getGachaItemListDatas().size(), 2u);

  // The draw is still remembered and its empty item list replaces the two earlier items, but no
  // offer is added or changed.
  m_clogin.saveGachaItemListDatas({}, offer(3, 3, 1));  // no stored offer matches
  EXPECT_TRUE(m_clogin.getGachaItemListDatas().empty());
  EXPECT_EQ(m_clogin.getGachaItemListData().key1, 3);
  EXPECT_EQ(m_clogin.getGachaInfoDatas()[1].price, 70);
}

TEST_F(CLoginModelTest, BoxLookupsAndResetKeepOnlyTheLastDraw) {
  CLoginBoxData a;
  a.slot = 1;
  a.itemId = 10;
  CLoginBoxData b = a;
  b.slot = 2;
  m_clogin.saveCLoginBoxDatas({a, b});
  m_clogin.saveOpenBoxDatas({b});
  m_clogin.saveCLoginBoxLogs({"x"});
  m_clogin.addCLoginBoxLog("y");
  // Comparing addresses shows that the look-up returns the stored record itself, not a copy.
  EXPECT_EQ(m_clogin.getCLoginBoxData(2), &m_clogin.getCLoginBoxDatas()[1]);
  EXPECT_EQ(m_clogin.getCLoginBoxData(3), nullptr);
  EXPECT_NE(m_clogin.getOpenBoxData(2), nullptr);
  // Opened boxes are a separate list: slot 1 was saved as a box but never as an opened one.
  EXPECT_EQ(m_clogin.getOpenBoxData(1), nullptr);
  EXPECT_EQ(m_clogin.getCLoginBoxLogs(), (std::vector<std::string>{"x", "y"}));

  m_clogin.saveGachaInfoDatas({offer(1, 1, 5)});
  m_clogin.saveGachaItemListDatas({item(1, 1)}, offer(1, 1, 9));
  m_clogin.freeOpens = 3;
  m_clogin.refreshCost = 20;
  m_clogin.openResult = 4;
  m_clogin.text = "t";
  m_clogin.reset();
  EXPECT_TRUE(m_clogin.getCLoginBoxDatas().empty());
  EXPECT_TRUE(m_clogin.getOpenBoxDatas().empty());
  EXPECT_TRUE(m_clogin.getCLoginBoxLogs().empty());
  EXPECT_TRUE(m_clogin.getGachaInfoDatas().empty());
  EXPECT_TRUE(m_clogin.getGachaItemListDatas().empty());
  EXPECT_EQ(m_clogin.freeOpens, 0);
  EXPECT_EQ(m_clogin.refreshCost, 0);
  EXPECT_EQ(m_clogin.openResult, 0);
  EXPECT_EQ(m_clogin.text, "");
  // The record of the last draw outlives the reset, although its item list is emptied, so a caller
  // cannot take it as a sign that a draw was made since.
  EXPECT_EQ(m_clogin.getGachaItemListData().price, 9);
}

}  // namespace
}  // namespace zarn
