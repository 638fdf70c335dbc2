// The officer (pet) family: request bytes, what each reply reads, and what
// the replies do to the officer model and the event bus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ScriptManager.h"
#include "data/ColumnFixture.h"
#include "data/PetModel.h"
#include "data/UpCheckModel.h"
#include "data/template/EconomyTemplates.h"
#include "data/upcheck/PetUpData.h"
#include "net/protocol/GCMessageFamilies.h"
#include "net/protocol/PetCGMessage.h"
#include "net/protocol/PetGCMessage.h"
#include "net/protocol/PetWire.h"
#include "net/protocol/ProtocolFixture.h"
#include "platform/LuaEngine.h"

namespace zarn {
namespace {

using test::EventRecorder;

// The formation is taken as an int for easy literals and narrowed to the record's 16-bit field.
PetData pet(int64_t id, int templateId, int formation = 0) {
  PetData data;
  data.id = id;
  data.templateId = templateId;
  data.formation = static_cast<int16_t>(formation);
  return data;
}

std::string decode(int id, va_list args) {
  switch (id) {
    case kEventNewPet:
      return std::to_string(va_arg(args, int));
    case kEventPetInfo: {
      // Officer ids are 64 bits wide and must be read as such, or the template id after them would
      // come out wrong. The local keeps the two reads in order.
      const long long petId = va_arg(args, long long);
      return std::to_string(petId) + "|" + std::to_string(va_arg(args, int));
    }
    case kEventPetArrayUpdate:
      // This event passes a pointer to the id, not the id itself.
      return std::to_string(*va_arg(args, int64_t*));
    default:
      return std::string();
  }
}

class PetFamilyTest : public test::ProtocolTest {
protected:
  // Torn down from user to provider: the checks hold lines built from officer templates, so they
  // go before the templates, and the Lua engine goes after both. This also runs for tests that
  // never called loadLine().
  void TearDown() override {
    checks.reset();
    PetTemplate::Destroy();
    plat::LuaEngine::destroyInstance();
    ProtocolTest::TearDown();
  }
  // An officer line of two ranks, 201 then 202.
  void loadLine() {
    // The order matters: the scripts are set up, the Lua table TemplateData is defined, and only
    // then does PetTemplate::Init() load its rows.
    m_scripts.init(plat::LuaEngine::getInstance());
    using test::row;
    ASSERT_TRUE(plat::LuaEngine::getInstance()->executeString(
        "TemplateData = { " +
        test::table<PetTemplate>({
            row<PetTemplate>({{"id", "201"}, {"rootTmplId", "201"}, {"rebornPetTmplId", "202"}}),
            row<PetTemplate>({{"id", "202"}, {"rootTmplId", "201"}}),
        }) +
        " }"));
    PetTemplate::Init();
  }

  ScriptManager m_scripts;
  PetModel pets;
  UpCheckModel checks;
};

TEST_F(PetFamilyTest, RequestBytes) {
  connect();
  struct Case {
    void (*send)();
    const char* frame;
  };
  // Officer ids take eight bytes and other numbers here four, so CG_TRAINING_PET_START(5, 2) is 4
  // + 2 + 8 + 4 = 18, the 12 in front. 0x0102030405060708 goes out lowest byte first.
  const Case cases[] = {
      {[] { PetCGMessage::CG_PET_LIST(); }, "06 00 00 00 B7 03"},
      {[] { PetCGMessage::CG_PET_DETAIL_INFO(0x0102030405060708LL); },
       "0E 00 00 00 BA 03 08 07 06 05 04 03 02 01"},
      {[] { PetCGMessage::CG_HIRE_PET(201); }, "0A 00 00 00 BC 03 C9 00 00 00"},
      {[] { PetCGMessage::CG_REBORN_PET(5); }, "0E 00 00 00 BD 03 05 00 00 00 00 00 00 00"},
      {[] { PetCGMessage::CG_PET_TRAINING_LIST(); }, "06 00 00 00 BE 03"},
      {[] { PetCGMessage::CG_TRAINING_PET_START(5, 2); },
       "12 00 00 00 C2 03 05 00 00 00 00 00 00 00 02 00 00 00"},
      {[] { PetCGMessage::CG_TRAINING_PET_STOP(-1); }, "0E 00 00 00 C3 03 FF FF FF FF FF FF FF FF"},
      {[] { PetCGMessage::CG_PET_ALLOCATE_EXP(5, 100); },
       "12 00 00 00 C4 03 05 00 00 00 00 00 00 00 64 00 00 00"},
      {[] { PetCGMessage::CG_ADD_TRAINING_QUEUE(); }, "06 00 00 00 C6 03"},
  };
  for (const Case& c : cases) {
    c.send();
    EXPECT_EQ(sentFrames(1), std::vector<std::string>{c.frame});
  }
}

TEST_F(PetFamilyTest, NoExperienceShareBelowOneIsSent) {
  connect();
  PetCGMessage::CG_PET_ALLOCATE_EXP(5, 0);
  PetCGMessage::CG_PET_ALLOCATE_EXP(5, -3);
  // A request that certainly sends, used as a marker: had either share gone out, its frame would
  // stand before this one.
  PetCGMessage::CG_PET_LIST();
  EXPECT_EQ(sentFrames(1), std::vector<std::string>{"06 00 00 00 B7 03"});
}

TEST_F(PetFamilyTest, WhatEachReplyReads) {
  struct Case {
    short id;
    const char* body;
    const char* read;
  };
  // In 953 the id takes eight bytes, C9 00 00 00 is template 201, and level and formation are
  // shorts, so 03 00 is level 3. The closing 01 is the training flag.
  const Case cases[] = {
      {953, "07 00 00 00 00 00 00 00 C9 00 00 00 03 00 0A 00 00 00 64 00 00 00 06 00 00 00 02 00 01",
       "({id=7, templateId=201, level=3, exp=10, expNeed=100, value6=6, formation=2, inTraining=true})"},
      {959,
       "05 00 00 00 09 00 00 00 01 00 00 00 07 00 00 00 00 00 00 00 C9 00 00 00 03 00 0A 00 00 00 64 00 00 "
       "00 "
       "02 00 3C 00 00 00 0B 00 00 00",
       "(5, 9, [{id=7, templateId=201, level=3, exp=10, expNeed=100, modeId=2, remaining=60, expTotal=11}])"},
      {965, "07 00 00 00 00 00 00 00 04 00 00 00", "(7, 4)"},
  };
  // The family registers five replies, while the table spells out three of them.
  EXPECT_EQ(PetGCMessage::messages().size(), 5u);
  for (const Case& c : cases) EXPECT_EQ(test::readReply(c.id, c.body), c.read) << c.id;
}

TEST_F(PetFamilyTest, TheListIsStoredWithoutAnEvent) {
  // 952, the list's own id, is watched too, so the silence covers both the reply and the
  // announcement of new officers.
  EventRecorder events({kEventNewPet, 952});
  deliverValues(952, std::vector<PetData>{pet(3, 201), pet(1, 202)});
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(pets.getPetDatas().size(), 2u);
}

TEST_F(PetFamilyTest, ANewOfficerIsAnnouncedBeforeItsUpdateAndTheMarksFollow) {
  loadLine();
  ASSERT_TRUE(checks.addUpData(std::make_unique<PetUpData>(PetTemplate::Instance()->get(201))));
  // A reference to the object that the model holds, so the later checks see it change in place.
  const PetUpData& line = *checks.getPetUpDatas().at(201);
  ASSERT_FALSE(line.isOwned());
  EventRecorder events({kEventNewPet, kEventPetInfo, kEventRecounted}, decode);
  // 0x100000001 is 4294967297, which doesn't fit in 32 bits; cut short, it would appear as 1 in
  // the events.
  deliverValues(953, pet(0x100000001LL, 201));
  // The marks re-aimed the line at the officer now owned, and recounted.
  EXPECT_TRUE(line.isOwned());
  ASSERT_NE(line.getTarget(), nullptr);
  EXPECT_EQ(line.getTarget()->id, 202);
  // The same id with the next rank: the officer is already held, so 200026 is not raised again,
  // only the update and the recount.
  deliverValues(953, pet(0x100000001LL, 202));
  EXPECT_EQ(events.seen, (std::vector<std::string>{"200026|201", "953|4294967297|201", "200033",
                                                   "953|4294967297|202", "200033"}));
  EXPECT_EQ(pets.getPetDataByUuid(0x100000001LL)->templateId, 202);
  // The top rank has nothing further to aim at.
  EXPECT_EQ(line.getTarget(), nullptr);
}

TEST_F(PetFamilyTest, TrainingListsKeepTheirValueAndAreStamped) {
  EventRecorder events({kEventPetTrainingList});
  // Time is moved on before the delivery so that a real stamp can be told from an unset storedTime
  // of 0.
  clock.advanceMs(500);
  PetTrainingData slot;
  slot.id = 4;
  slot.remaining = 60;
  deliverValues(959, 3, 99, std::vector<PetTrainingData>{slot});
  EXPECT_EQ(events.seen, std::vector<std::string>{"959"});
  // Of the two numbers before the list, 3 and 99, the first is the one kept as trainingValue.
  EXPECT_EQ(pets.trainingValue, 3);
  ASSERT_NE(pets.getPetTrainingDataByUuid(4), nullptr);
  EXPECT_NE(pets.getPetTrainingDataByUuid(4)->storedTime, 0);
}

TEST_F(PetFamilyTest, AFormationChangeReachesOnlyAHeldOfficer) {
  pets.savePetDataInfos({pet(7, 201, 1)});
  EventRecorder events({kEventPetArrayUpdate}, decode);
  // The LL suffix matters, since it makes the id eight bytes on the wire. Officer 8 is not held,
  // so its change must raise nothing.
  deliverValues(965, 8LL, 3);
  EXPECT_TRUE(events.seen.empty());
  deliverValues(965, 7LL, 3);
  EXPECT_EQ(events.seen, std::vector<std::string>{"965|7"});
  // The formation travels as a four-byte int and ends up in the record's 16-bit field.
  EXPECT_EQ(pets.getPetDataByUuid(7)->formation, 3);
}

}  // namespace
}  // namespace zarn
