// The mail family: request bytes, what each reply reads, and what the
// replies leave in the mail model and tell the windows.
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>
#include <vector>

#include "data/MailModel.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/MailCGMessage.h"
#include "net/protocol/MailGCMessage.h"
#include "net/protocol/MailWire.h"
#include "net/protocol/ProtocolFixture.h"

namespace zarn {
namespace {

using test::EventRecorder;

// The arguments each mail event carries, as text.
std::string mailEventArgs(int id, va_list args) {
  // A va_list carries no types, so each case must pull the values in the order and with the types
  // the event was raised with.
  switch (id) {
    case kEventMailList: {
      // Read into a local first, because the operands of + have no fixed evaluation order and two
      // va_arg calls in one expression could swap the values.
      const int type = va_arg(args, int);
      return std::to_string(type) + "|" + std::to_string(va_arg(args, int));
    }
    case kEventReadMail:
      return va_arg(args, const char*);
    case kEventSendMail:
      // A bool passed through variable arguments is promoted to int, so it has to be read as int.
      return va_arg(args, int) ? "true" : "false";
    case kEventDelMail: {
      const int type = va_arg(args, int);
      return std::to_string(type) + "|" + va_arg(args, const char*);
    }
    case kEventOpenMailPanel: {
      const auto* counts = va_arg(args, const std::vector<KeyValuePairIntData>*);
      return std::to_string(counts->size());
    }
    default:
      return "";
  }
}

MailListInfoData line(const std::string& uuid) {
  MailListInfoData data;
  data.uuid = uuid;
  data.status = 1;
  data.attachmentMark = true;
  return data;
}

class MailFamilyTest : public test::ProtocolTest {
protected:
  // Builds a list reply by hand in wire order: a two-byte type, a four-byte number, then the
  // counted list. The parameter is a short because writeWire takes the width from the argument's
  // type.
  void deliverList(short type, const std::vector<MailListInfoData>& mails) {
    ByteArray body;
    writeWire(body, type);
    // The plain 0 is an int and so fills four bytes; a narrower type here would shift the list
    // count that follows.
    writeWire(body, 0);
    writeWire(body, mails);
    deliver(1352, body);
  }

  MailModel mail;
  // Only these five ids are recorded, so an empty events.seen says nothing about other events.
  EventRecorder events{{kEventMailList, kEventReadMail, kEventSendMail, kEventDelMail, kEventOpenMailPanel},
                       &mailEventArgs};
};

TEST_F(MailFamilyTest, RequestBytes) {
  connect();
  // send is a plain function pointer, so the lambdas can't capture and must build their arguments
  // inside.
  struct Case {
    void (*send)();
    const char* frame;
  };
  // A frame is a four-byte little-endian length that counts itself, a two-byte id, then the body.
  // CG_MAIL_LIST(2) gives 4 + 2 + 2 = 8, id 0x0547 = 1351 and a short 2. Strings go as a two-byte
  // length and their bytes, without a terminator.
  const Case cases[] = {
      {[] { MailCGMessage::CG_MAIL_LIST(2); }, "08 00 00 00 47 05 02 00"},
      {[] { MailCGMessage::CG_READ_MAIL("ab"); }, "0A 00 00 00 49 05 02 00 61 62"},
      {[] { MailCGMessage::CG_GET_MAIL_ATTACHMENT("a"); }, "09 00 00 00 4A 05 01 00 61"},
      {[] { MailCGMessage::CG_SEND_MAIL(9, "Amy", "t", "c"); },
       "19 00 00 00 4C 05 09 00 00 00 00 00 00 00 03 00 41 6D 79 01 00 74 01 00 63"},
      {[] { MailCGMessage::CG_DEL_MAIL("a"); }, "09 00 00 00 4E 05 01 00 61"},
      {[] {
         // A list is a four-byte count and then its items: 6 + 4 + 3 + 4 = 17, the 11 at the start
         // of the frame.
         std::vector<std::string> uuids{"a", "bc"};
         MailCGMessage::CG_DEL_ALL_MAIL(uuids);
       },
       "11 00 00 00 50 05 02 00 00 00 01 00 61 02 00 62 63"},
      {[] { MailCGMessage::CG_DEL_READED_MAIL(); }, "06 00 00 00 51 05"},
      {[] { MailCGMessage::CG_OPEN_MAIL_PANEL(); }, "06 00 00 00 52 05"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(MailFamilyTest, WhatEachReplyReadsInRegistrationOrder) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  const Case cases[] = {
      {1363, "01 00 00 00 01 00 00 00 05 00 00 00", "([{key=1, value=5}])"},
      {1352, "02 00 05 00 00 00 01 00 00 00 01 00 61 00 00 00 00 01 00 54 00 00 02 00 00 00 00 01",
       "(2, 5, [{uuid=\"a\", text2=\"\", text3=\"\", title=\"T\", timeText=\"\", status=2, flag7=false, "
       "attachmentMark=true}])"},
      {1355,
       "01 00 61 02 00 00 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00 00 00 00 00 00 00 02 00 68 69 00 00 "
       "0A 00 00 00 0B 00 00 00 0C 00 00 00 01 01 01 00 00 00 65 00 00 00 03 00",
       "({uuid=\"a\", value2=2, receiverText=\"\", value4=4, text5=\"\", text6=\"\", senderText=\"\", "
       "content=\"hi\", text9=\"\", value10=10, value11=11, value12=12, flag13=true, attachmentValid=true, "
       "attachments=[{templateId=101, count=3}]})"},
      {1357, "01 02 00 6F 6B", "(true, \"ok\")"},
      {1359, "01 00 61", "(\"a\")"},
  };
  const std::vector<GCMessageInfo>& messages = MailGCMessage::messages();
  // Stops the test on a mismatch, since the loop below indexes cases by the size of messages. A
  // newly registered reply therefore needs a row here, at its own place in the order.
  ASSERT_EQ(messages.size(), std::size(cases));
  for (std::size_t i = 0; i < messages.size(); ++i) {
    EXPECT_EQ(messages[i].id, cases[i].id);
    EXPECT_EQ(test::readReply(cases[i].id, cases[i].body), cases[i].read) << cases[i].id;
  }
}

TEST_F(MailFamilyTest, AnAttachmentCountTheBodyCannotHoldDropsTheMail) {
  // One attachment announced, five of its six bytes present.
  deliver(
      1355,
      "01 00 61 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 65 00 00 00 03");
  // The uuid and the other fields before the attachments were complete, yet nothing of the mail
  // may remain: no event and no partly filled record.
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(mail.getMailData("a"), nullptr);
}

TEST_F(MailFamilyTest, AListReplyReplacesThatTypesListEvenWhenEmpty) {
  deliverList(4, {line("a"), line("b")});
  EXPECT_EQ(mail.getMailType("b"), 4);
  deliverList(4, {});
  // 0 is the answer for a uuid that is in no list, so the empty reply really removed the earlier
  // lines.
  EXPECT_EQ(mail.getMailType("b"), 0);
  // The last number is 0 even for the list of two mails, so it is not a count; deliverList writes
  // 0 as the second value.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1352|4|0", "1352|4|0"}));
}

TEST_F(MailFamilyTest, ReadingCachesTheMailAndMarksItsLine) {
  // The list comes first so that the model holds a line for the read reply to mark.
  deliverList(2, {line("a")});
  MailInfoData full;
  full.uuid = "a";
  full.content = "report";
  full.attachmentValid = true;
  full.attachments.emplace_back();
  full.attachments.back().templateId = 101;
  full.attachments.back().count = 3;
  ByteArray body;
  writeWire(body, full);
  deliver(1355, body);
  // Only the last event is compared, because the list delivered above has already recorded one.
  EXPECT_EQ(events.seen.back(), "1355|a");
  ASSERT_NE(mail.getMailData("a"), nullptr);
  EXPECT_EQ(mail.getMailData("a")->content, "report");
  ASSERT_EQ(mail.getMailData("a")->attachments.size(), 1u);
  EXPECT_EQ(mail.getMailData("a")->attachments[0].templateId, 101);
  EXPECT_EQ(mail.getMailData("a")->attachments[0].count, 3);
  EXPECT_EQ(mail.getMailListData("a")->status, MailListInfoData::kStatusRead);
}

// The first byte is the flag, the rest the message: 04 00 66 75 6C 6C is "full". Both messages
// become notices, and the flag reaches the windows only through the event.
TEST_F(MailFamilyTest, ASendReplyShowsItsMessageWhateverTheFlag) {
  deliver(1357, "00 04 00 66 75 6C 6C");
  deliver(1357, "01 02 00 6F 6B");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"notice|full", "notice|ok"}));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1357|false", "1357|true"}));
}

TEST_F(MailFamilyTest, DeletingTellsTheTypeTheMailHadOrZero) {
  deliverList(8, {line("a")});
  MailInfoData cached;
  cached.uuid = "c";
  // Cached directly and never listed, so this mail has content but no type.
  mail.saveReadMail(cached);
  events.seen.clear();

  deliver(1359, "01 00 61");
  deliver(1359, "01 00 63");
  // The event for "a" still tells 8 although the model answers 0 afterwards, so the type has to be
  // looked up before the line is removed. "c" had no line and gives 0.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"1359|8|a", "1359|0|c"}));
  EXPECT_EQ(mail.getMailType("a"), 0);
  EXPECT_EQ(mail.getMailData("c"), nullptr);
}

TEST_F(MailFamilyTest, TheOpenPanelCountsGoOnlyToTheWindow) {
  deliver(1363, "02 00 00 00 01 00 00 00 05 00 00 00 02 00 00 00 00 00 00 00");
  // Two pairs were sent, (1, 5) and (2, 0); the recorder notes only how many arrived.
  EXPECT_EQ(events.seen, std::vector<std::string>{"1363|2"});
  EXPECT_EQ(mail.getMailType(""), 0);
}

}  // namespace
}  // namespace zarn
