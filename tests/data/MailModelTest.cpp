// The mail model: lists by type, the read-mail cache and its marks on the
// list lines, the address-book request, and the battle report reader with
// its type checks.
#include "data/MailModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SentRequests.h"
#include "platform/Log.h"

namespace zarn {
namespace {

// Checks a mail model through its public calls, with small helpers that build list lines and mails
// from a uuid. Saved lists are searched by type or uuid, while read mails go to a separate cache,
// and the tests watch where a change to one also shows in the other. Each test makes its own
// MailModel, so nothing carries over between them. The battle report tests need no model:
// ParseBattle is static and writes into an SMailBattleData that the caller owns and may have
// filled before.
MailListInfoData line(const std::string& uuid, bool attachments = false) {
  MailListInfoData data;
  data.uuid = uuid;
  data.title = "t-" + uuid;
  data.status = 1;
  data.attachmentMark = attachments;
  return data;
}

MailInfoData mail(const std::string& uuid) {
  MailInfoData data;
  data.uuid = uuid;
  data.content = "c-" + uuid;
  data.attachmentValid = true;
  return data;
}

std::vector<std::string> uuids(MailModel& mails, EMailType type) {
  std::vector<std::string> out;
  mails.getUUIDList(type, out);
  return out;
}

TEST(MailModelTest, OnlyTheFourTypesHaveLists) {
  MailModel mails;
  plat::LogCapture log;
  // The accepted types are 1, 2, 4 and 8. The value 3 is tried because it combines two of them, so
  // a check by bits would let it through; the others are zero, the next power of two, a negative
  // and the largest short. Each refused save logs once, which gives the count of five.
  for (short type : {0, 3, 16, -1, 32767}) mails.saveMailList(type, 0, {line("x")});
  EXPECT_EQ(mails.getMailLists().size(), 4u);
  EXPECT_EQ(mails.getMailType("x"), 0);
  EXPECT_EQ(log.count("[MailModel] mail list of unknown type"), 5u);
  mails.saveMailList(kMailType8, 0, {line("y")});
  EXPECT_EQ(mails.getMailType("y"), kMailType8);
  // After a reset the lists come back by type, still only the four.
  mails.reset();
  // The container is empty after the reset, so a list made for type 7 would show up here as an
  // entry.
  mails.saveMailList(7, 0, {line("z")});
  EXPECT_TRUE(mails.getMailLists().empty());
}

TEST(MailModelTest, ListsByTypeAndTheTypeOfAMail) {
  MailModel mails;
  EXPECT_EQ(mails.getMailLists().size(), 4u);
  mails.saveMailList(2, 99, {line("a"), line("b")});
  mails.saveMailList(8, 0, {line("b"), line("c")});
  EXPECT_EQ(uuids(mails, kMailType2), (std::vector<std::string>{"a", "b"}));
  // The lowest type wins for a uuid in two lists.
  EXPECT_EQ(mails.getMailType("b"), 2);
  EXPECT_EQ(mails.getMailType("c"), 8);
  EXPECT_EQ(mails.getMailType("zz"), 0);
  EXPECT_EQ(mails.getMailListData("zz"), nullptr);

  // Appends to what the caller holds.
  std::vector<std::string> out{"x"};
  mails.getUUIDList(kMailType8, out);
  EXPECT_EQ(out, (std::vector<std::string>{"x", "b", "c"}));

  // Saving replaces the list of that type, so an empty vector removes both "a" and "b" from type
  // 2.
  mails.saveMailList(2, 0, {});
  EXPECT_TRUE(uuids(mails, kMailType2).empty());
  mails.clearMails(kMailType8);
  EXPECT_EQ(mails.getMailType("c"), 0);
  mails.clearMails(static_cast<EMailType>(3));  // no such list: nothing made
  // Clearing type 8 emptied its list but kept the entry, so the count is still four.
  EXPECT_EQ(mails.getMailLists().size(), 4u);
}

TEST(MailModelTest, ReadingMarksTheLineAndAttachmentsClearTheMark) {
  MailModel mails;
  mails.saveMailList(2, 0, {line("a", true), line("b", true)});
  // The content differs from the "c-a" that mail() gives, so the check below can tell which of the
  // two copies the cache kept.
  MailInfoData first = mail("a");
  first.content = "old";
  mails.saveReadMail(first);
  mails.saveReadMail(mail("a"));  // a later copy overwrites
  ASSERT_NE(mails.getMailData("a"), nullptr);
  EXPECT_EQ(mails.getMailData("a")->content, "c-a");
  // Putting a mail in the cache also marks the list line with the same uuid as read. Nothing was
  // cached for "b", so its line keeps the status 1 set by line().
  EXPECT_EQ(mails.getMailListData("a")->status, MailListInfoData::kStatusRead);
  EXPECT_EQ(mails.getMailListData("b")->status, 1);

  mails.setIsAttachmentValid("a", false);
  EXPECT_FALSE(mails.getMailData("a")->attachmentValid);
  EXPECT_FALSE(mails.getMailListData("a")->attachmentMark);
  // Not cached: only the list line's mark goes, whatever the flag says.
  mails.setIsAttachmentValid("b", true);
  EXPECT_FALSE(mails.getMailListData("b")->attachmentMark);
  EXPECT_EQ(mails.getMailData("b"), nullptr);
}

TEST(MailModelTest, DeletingTakesTheMailFromTheCacheAndItsFirstList) {
  MailModel mails;
  mails.saveMailList(1, 0, {line("a"), line("b")});
  mails.saveMailList(4, 0, {line("a")});
  mails.saveReadMail(mail("a"));
  mails.saveReadMail(mail("only-cached"));

  // The uuid stands in lists 1 and 4. Deletion takes it from the cache and from the lowest type
  // that holds it, so the line in list 4 stays.
  mails.deleteMail("a");
  EXPECT_EQ(mails.getMailData("a"), nullptr);
  EXPECT_EQ(uuids(mails, kMailType1), std::vector<std::string>{"b"});
  EXPECT_EQ(uuids(mails, kMailType4), std::vector<std::string>{"a"});

  mails.deleteMail("only-cached");
  EXPECT_EQ(mails.getMailData("only-cached"), nullptr);
  EXPECT_EQ(uuids(mails, kMailType1), std::vector<std::string>{"b"});
}

TEST(MailModelTest, ResetForgetsTheListsAndTheCacheAndAsksForTheAddressBookAgain) {
  test::SentRequests sent;
  MailModel mails;
  // Two calls in a row yield one pair of requests: the model remembers that it has asked, and only
  // the reset further down makes it ask again.
  mails.reqAddressList();
  mails.reqAddressList();
  // The black list, then the address book.
  EXPECT_EQ(sent.takeIds(2), (std::vector<short>{1061, 1065}));

  mails.saveMailList(2, 0, {line("a")});
  mails.saveReadMail(mail("a"));
  mails.reset();
  EXPECT_TRUE(mails.getMailLists().empty());
  EXPECT_EQ(mails.getMailData("a"), nullptr);
  EXPECT_TRUE(uuids(mails, kMailType2).empty());  // made again, empty
  // The look-up just before made the one list it was asked for, so the count is one and not four.
  // For the same reason the check for no lists has to come ahead of that look-up.
  EXPECT_EQ(mails.getMailLists().size(), 1u);
  mails.reqAddressList();
  EXPECT_EQ(sent.takeIds(2), (std::vector<short>{1061, 1065}));
}

// Reduces rewards to (res, num) pairs so that whole lists can be compared at once, order included.
std::vector<std::pair<int, int>> pairs(const std::vector<SBattleRewardResData>& rewards) {
  std::vector<std::pair<int, int>> out;
  for (const SBattleRewardResData& r : rewards) out.emplace_back(r.res, r.num);
  return out;
}

TEST(MailModelTest, AFullReportFillsBothSides) {
  const char* json = R"({
    "result": 1,
    "atk_info": {"name": "Rex", "power": 900},
    "dfd_info": {"name": "Amy", "power": 700},
    "atk_loss": {"armies_total": 10, "armies_loss": 4, "armies_alive": 6, "defense_loss": 0},
    "dfd_loss": {"armies_total": 8, "armies_loss": 8, "armies_alive": 0, "defense_loss": 3},
    "reward": {"reward_honor": {"res": 7, "num": 0}, "reward_res": [{"res": 3, "num": 500}, 5]},
    "detail": {
      "atk_count": [{"tid": 1, "camp": 1, "num": 5, "atk_type": 2, "dmg": 100, "hp": 10, "tot_hp": 20},
                    {"dmg": 250}, {"dmg": 50}],
      "def_count": [{"tid": 9, "dmg": -5}]
    }
  })";
  SMailBattleData out;
  MailModel::ParseBattle(json, out);
  EXPECT_EQ(out.result, 1);
  EXPECT_EQ(out.atkName, "Rex");
  EXPECT_EQ(out.atkPower, 900);
  EXPECT_EQ(out.dfdName, "Amy");
  EXPECT_EQ(out.dfdPower, 700);
  EXPECT_EQ(out.atkArmiesTotal, 10);
  EXPECT_EQ(out.atkArmiesLoss, 4);
  EXPECT_EQ(out.atkArmiesAlive, 6);
  EXPECT_EQ(out.dfdArmiesLoss, 8);
  EXPECT_EQ(out.dfdDefenseLoss, 3);
  // A zero honor reward still counts; the stray 5 carries nothing.
  EXPECT_EQ(pairs(out.honorRewards), (std::vector<std::pair<int, int>>{{7, 0}}));
  // The honor reward comes first and the reward_res entries follow in their own order, so the
  // honor pair stands in both lists.
  EXPECT_EQ(pairs(out.allRewards), (std::vector<std::pair<int, int>>{{7, 0}, {3, 500}}));
  ASSERT_EQ(out.atkCounts.size(), 3u);
  EXPECT_EQ(out.atkCounts[0].tid, 1);
  EXPECT_EQ(out.atkCounts[0].atkType, 2);
  EXPECT_EQ(out.atkCounts[0].hp, 10);
  EXPECT_EQ(out.atkCounts[0].totHp, 20);
  // The totals belong to the whole side and are repeated in each of its entries: 100 + 250 + 50
  // gives 400, and the largest single value is 250.
  for (const SHurtCountData& count : out.atkCounts) {
    EXPECT_EQ(count.dmgSum, 400);
    EXPECT_EQ(count.dmgMax, 250);
  }
  ASSERT_EQ(out.dfdCounts.size(), 1u);
  EXPECT_EQ(out.dfdCounts[0].dmgSum, -5);
  EXPECT_EQ(out.dfdCounts[0].dmgMax, 0);  // none positive
}

TEST(MailModelTest, ReportEdgeCases) {
  // One report text with the reward pairs and entry counts expected from it. No text here has a
  // result field in a top-level object, which is why the loop can expect the same old result for
  // each case.
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::pair<int, int>> all;
    std::vector<std::pair<int, int>> honor;
    std::size_t atk, dfd;
  };
  // The reward part is handled before detail, and atk_count before def_count, so a part that stops
  // the reading also costs what comes after it. With reward_res as an object both counts stay 0,
  // though detail is well formed; a bad def_count comes last and costs only itself. Lost honor of
  // 30 is listed as -30 in all rewards and not among the honor ones. Fractions are cut toward
  // zero, 7.9 to 7 and -2.5 to -2, and 1e40 is held to the largest int.
  const Case cases[] = {
      {"lost honor is negated",
       R"({"reward": {"loss_honor": {"res": 7, "num": 30}, "reward_res": [{"res": 3, "num": 500}]}})",
       {{7, -30}, {3, 500}},
       {},
       0,
       0},
      {"no honor lost, none listed", R"({"reward": {"loss_honor": {"res": 7, "num": 0}}})", {}, {}, 0, 0},
      {"reward_res an object stops before detail",
       R"({"reward": {"reward_res": {"res": 3}}, "detail": {"atk_count": [{"dmg": 1}], "def_count": [{"dmg": 1}]}})",
       {},
       {},
       0,
       0},
      {"atk_count no array stops",
       R"({"detail": {"atk_count": {"dmg": 1}, "def_count": [{"dmg": 1}]}})",
       {},
       {},
       0,
       0},
      {"def_count no array is skipped",
       R"({"detail": {"atk_count": [{"dmg": 1}], "def_count": "x"}})",
       {},
       {},
       1,
       0},
      {"reward of another kind counts as missing",
       R"({"reward": [1, 2], "detail": {"atk_count": [{"dmg": 1}]}})",
       {},
       {},
       1,
       0},
      {"honor entries of another kind count as missing",
       R"({"reward": {"loss_honor": 5, "reward_honor": "x", "reward_res": []}})",
       {},
       {},
       0,
       0},
      {"numbers of any form are integers",
       R"({"reward": {"reward_honor": {"res": 7.9, "num": 1e3}, "reward_res": [{"res": -2.5, "num": 1e40}]}})",
       {{7, 1000}, {-2, 2147483647}},
       {{7, 1000}},
       0,
       0},
      {"an array is no report", R"([{"result": 1}])", {}, {}, 0, 0},
      {"broken text", R"({"reward": )", {}, {}, 0, 0},
      {"empty text", "", {}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SMailBattleData out;
    // Left from an earlier report: the lists go, the plain fields stay.
    out.allRewards.push_back({1, 1});
    // This default entry would make the count one too high if the lists were not emptied, which
    // must happen even for broken or empty text.
    out.atkCounts.emplace_back();
    out.result = 42;
    MailModel::ParseBattle(c.json, out);
    EXPECT_EQ(pairs(out.allRewards), c.all);
    EXPECT_EQ(pairs(out.honorRewards), c.honor);
    EXPECT_EQ(out.atkCounts.size(), c.atk);
    EXPECT_EQ(out.dfdCounts.size(), c.dfd);
    EXPECT_EQ(out.result, 42);
  }
}

TEST(MailModelTest, ReportValuesOfTheWrongKindLeaveTheirFields) {
  SMailBattleData out;
  // Values set beforehand show that a field of the wrong kind is left alone and not reset to a
  // default.
  out.atkName = "kept";
  out.atkPower = 5;
  MailModel::ParseBattle(
      R"({"result": "1", "atk_info": {"name": 3, "power": {"v": 1}}, "atk_loss": {"armies_total": 2.7, "armies_loss": -1e12},
          "dfd_info": "Amy", "detail": {"atk_count": [{"dmg": "9", "tid": [1]}, {"dmg": 3000000000}, {"dmg": 2000000000}]}})",
      out);
  // The text "1" is not converted to a number, so the field keeps its initial 0.
  EXPECT_EQ(out.result, 0);
  EXPECT_EQ(out.atkName, "kept");
  EXPECT_EQ(out.atkPower, 5);
  EXPECT_EQ(out.atkArmiesTotal, 2);
  // -1e12 lies below the int range and is held to the lowest int, written as a subtraction because
  // 2147483648 does not fit an int.
  EXPECT_EQ(out.atkArmiesLoss, -2147483647 - 1);
  EXPECT_EQ(out.dfdName, "");
  ASSERT_EQ(out.atkCounts.size(), 3u);
  // An entry whose values are all of the wrong kind still counts as an entry, with its fields at
  // 0.
  EXPECT_EQ(out.atkCounts[0].dmg, 0);
  EXPECT_EQ(out.atkCounts[0].tid, 0);
  // 3000000000 is held to the int range on reading; adding 2000000000 to it then passes the range
  // again in the sum.
  EXPECT_EQ(out.atkCounts[1].dmg, 2147483647);
  // The sum is held to the int range instead of wrapping.
  EXPECT_EQ(out.atkCounts[0].dmgSum, 2147483647);
  EXPECT_EQ(out.atkCounts[0].dmgMax, 2147483647);
}

TEST(MailModelTest, ADeeplyNestedReportIsRefusedWithoutHarm) {
  std::string json = "{\"reward\": ";
  // The brackets are never closed. A parser that calls itself for each level without a limit could
  // run out of stack here, so returning at all is part of what is tested.
  json += std::string(100000, '[');
  SMailBattleData out;
  MailModel::ParseBattle(json, out);
  EXPECT_TRUE(out.allRewards.empty());
}

}  // namespace
}  // namespace zarn
