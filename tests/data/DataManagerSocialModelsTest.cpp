// The chat, mail and rank models under the data manager: made at start-up,
// chat and mail cleared on a dropped connection, ranks kept for the next
// login's replies to replace.
#include <gtest/gtest.h>

#include <memory>

#include "core/ResManager.h"
#include "data/ChatModel.h"
#include "data/DataManager.h"
#include "data/MailModel.h"
#include "data/RankModel.h"
#include "platform/Log.h"
#include "support/ScratchFolders.h"

namespace zarn {
namespace {

class DataManagerSocialModelsTest : public test::ScratchFolderTest {
protected:
  plat::LogCapture m_log;
  ResManager m_res;
};

TEST_F(DataManagerSocialModelsTest, ChatAndMailResetRanksStay) {
  auto data = std::make_unique<DataManager>();
  data->init();
  ASSERT_NE(ChatModel::Instance(), nullptr);
  ASSERT_NE(MailModel::Instance(), nullptr);
  ASSERT_NE(RankModel::Instance(), nullptr);

  ChatModel::Instance()->saveChatMsg(8, 0, 1, "a", 0, "hi", 0, "", 0);
  MailListInfoData line;
  line.uuid = "m";
  MailModel::Instance()->saveMailList(1, 0, {line});
  RankModel::Instance()->saveHumanRank({HumanRankingData{}});

  data->reset();
  EXPECT_TRUE(ChatModel::Instance()->getMsgList().empty());
  EXPECT_EQ(MailModel::Instance()->getMailType("m"), 0);
  EXPECT_EQ(RankModel::Instance()->getHumanRank().size(), 1u);

  data.reset();
  EXPECT_EQ(ChatModel::Instance(), nullptr);
  EXPECT_EQ(MailModel::Instance(), nullptr);
  EXPECT_EQ(RankModel::Instance(), nullptr);
}

}  // namespace
}  // namespace zarn
