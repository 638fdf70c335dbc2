// The soldier type tip and the officer tip through the registry: owned and
// not owned, the skill slots' lock states and unlock levels, the bonus
// lines of each officer kind, and closing with one back sound.
#include <gtest/gtest.h>

#include "ArmyFixture.h"
#include "core/LayerManager.h"
#include "ui/city/army/PetInfoModule.h"
#include "ui/city/army/SoldierInfoModule.h"

namespace zarn {
namespace {

// Each test fills the template tables, may store an owned soldier or officer, opens the tip
// through the module registry and reads its labels back by path. The tip is always opened with a
// template row, and that row is also the key to what the player owns: if a rank of the same base
// is owned, the tip shows that rank and its values, otherwise the template at level 1. Rows and
// owned data must therefore be in place before opening, and a change made later is checked by
// opening the tip again.
const plat::Color3B kRed(255, 13, 0);
const plat::Color3B kGreen(0, 215, 8);

class ArmyTipsTest : public test::ArmyTest {
protected:
  // The result is null if the registry made nothing or a module of another type. The frame is
  // ended before returning, so callers read the tip after one full frame.
  SoldierInfoModule* openSoldier(const SoldierTemplate& row) {
    auto* tip = dynamic_cast<SoldierInfoModule*>(m_modules->showSoldierInfoModule(&row, LayerManager::PanelLayer()));
    endFrame();
    return tip;
  }
  PetInfoModule* openPet(const PetTemplate& row) {
    auto* tip = dynamic_cast<PetInfoModule*>(m_modules->showPetInfoModule(row, LayerManager::PanelLayer()));
    endFrame();
    return tip;
  }
  // A tank with values, two skills in slots 1 and 2, and a third id
  // without a row.
  SoldierTemplate& tank() {
    // Skill ids and unlock levels are paired by index: 501 with 1, 502 with 15, 999 with 30.
    // Quality 2 and population 10 come from soldierRow's defaults.
    SoldierTemplate& row = soldierRow(100, "Tank");
    row.damage = 12.5f;
    row.hp = 300;
    row.attackSpeed = 1.25f;
    row.attackRange = 7;
    row.skillId1 = 501;
    row.skillId2 = 502;
    row.skillId3 = 999;
    row.openNeedBodyLevel1 = 1;
    row.openNeedBodyLevel2 = 15;
    row.openNeedBodyLevel3 = 30;
    skillRow(501, "Salvo", 2);
    skillRow(502, "Smoke", 1);
    return row;
  }
};

// Nothing is stored in the soldier model, so every value has to come from the template, with level
// 1 and an empty owned count.
TEST_F(ArmyTipsTest, ATypeNotOwnedShowsTheTemplateWithEverySkillLocked) {
  SoldierInfoModule* tip = openSoldier(tank());
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->getParent(), LayerManager::PanelLayer());
  plat::Node* root = tip->getContentRoot();
  EXPECT_EQ(textAt(root, "txt_name"), "Tank");
  EXPECT_EQ(colourAt(root, "txt_name"), SoldierModel::getColorByQuality(2));
  EXPECT_EQ(textAt(root, "txt_level"), "Lv.1");
  EXPECT_EQ(textAt(root, "txt_count"), "");
  EXPECT_EQ(textAt(root, "txt_renkou"), "Population 10");
  EXPECT_EQ(textAt(root, "txt_type"), "Light tank");
  EXPECT_EQ(textAt(root, "txt_camp"), "Faction: Allied Command");
  // Damage, attack speed and range with one decimal, the rest without.
  EXPECT_EQ(textAt(root, "property_node.property_1.txt"), "Damage 12.5");
  EXPECT_EQ(textAt(root, "property_node.property_3.txt"), "HP 300");
  // 1.25 is exact in binary, so one decimal is a tie, and the expected text takes the even digit:
  // 1.2, not 1.3.
  EXPECT_EQ(textAt(root, "property_node.property_7.txt"), "Attack speed 1.2");
  EXPECT_EQ(textAt(root, "property_node.property_9.txt"), "Range 7.0");
  // Without an owned soldier there is no added value to show, so the plus text is hidden on all
  // nine lines.
  for (int code = 1; code <= 9; ++code)
    EXPECT_FALSE(visibleAt(root, "property_node.property_" + std::to_string(code) + ".txt_plus")) << code;

  EXPECT_EQ(textAt(root, "skill_1.name"), "Salvo");
  EXPECT_EQ(textAt(root, "skill_2.name"), "Smoke");
  EXPECT_EQ(textAt(root, "skill_1.info"), "Salvo text");
  // Slot 1 opens at level 1 and the tip shows Lv.1, yet the slot is locked too: a type that is not
  // owned has no open skill at all.
  for (int slot : {1, 2}) {
    const std::string node = "skill_" + std::to_string(slot);
    EXPECT_TRUE(visibleAt(root, node)) << slot;
    EXPECT_TRUE(greyAt(root, node + ".pic")) << slot;
    EXPECT_TRUE(visibleAt(root, node + ".lock_txt")) << slot;
    EXPECT_EQ(colourAt(root, node + ".lock_txt"), kRed) << slot;
  }
  EXPECT_EQ(textAt(root, "skill_1.lock_txt"), "Opens at level 1");
  EXPECT_EQ(textAt(root, "skill_2.lock_txt"), "Opens at level 15");
  // The id without a row is skipped; every unused slot is hidden.
  for (int slot = 3; slot <= SoldierInfoModule::kSkillSlots; ++slot)
    EXPECT_FALSE(visibleAt(root, "skill_" + std::to_string(slot))) << slot;
}

TEST_F(ArmyTipsTest, AnOwnedTypeShowsTheOwnedRankLevelCountValuesAndSkills) {
  SoldierTemplate& base = tank();
  // The owned soldier is of the next rank, whose skill list the soldier
  // carries itself.
  SoldierTemplate& rank2 = soldierRow(101, "Tank II");
  // This link is what lets a tip opened with row 100 find the owned soldier of template 101.
  rank2.baseTempId = 100;
  rank2.quality = 4;
  rank2.openNeedBodyLevel1 = 1;
  rank2.openNeedBodyLevel2 = 15;
  // Skill 601 can go up to 602 once the soldier is at level 10, exactly the level owned below, so
  // the limit itself is tested.
  SoldierSkillTemplate& salvo = skillRow(601, "Salvo", 3);
  salvo.nextLevelId = 602;
  salvo.nextNeedLevel = 10;
  skillRow(602, "Salvo", 4);
  skillRow(603, "Smoke", 2);
  SoldierDetailInfoData& soldier = own(7, 101, 42, 10);
  soldier.property.damage = 20.25f;
  soldier.property.hp = 500;
  soldier.accessoryProperty.hp = 50;
  // The position in this list is the slot: 601 fills slot 1 and 603 slot 2. The skill ids of the
  // rank's own row stay unset, so the names can only come from here, while the unlock levels 1 and
  // 15 still come from the row.
  soldier.skills.resize(2);
  soldier.skills[0].skillId = 601;
  soldier.skills[1].skillId = 603;

  // The base row goes in, but the name, quality colour and values that come out are those of the
  // owned rank.
  plat::Node* root = openSoldier(base)->getContentRoot();
  EXPECT_EQ(textAt(root, "txt_name"), "Tank II");
  EXPECT_EQ(colourAt(root, "txt_name"), SoldierModel::getColorByQuality(4));
  EXPECT_EQ(textAt(root, "txt_level"), "Lv.10");
  EXPECT_EQ(textAt(root, "txt_count"), "Owned 42");
  // Again a tie, 20.25, shown with the even digit as 20.2.
  EXPECT_EQ(textAt(root, "property_node.property_1.txt"), "Damage 20.2");
  // The soldier's own 500 and the 50 from accessories are added up, 500 + 50 = 550.
  EXPECT_EQ(textAt(root, "property_node.property_3.txt"), "HP 550");
  // Level 10 reaches slot 1's level 1, and its next level needs 10.
  EXPECT_FALSE(greyAt(root, "skill_1.pic"));
  EXPECT_EQ(textAt(root, "skill_1.name"), "Salvo Lv.3");
  // Level 10 meets a need of 10, so equality is enough.
  EXPECT_EQ(textAt(root, "skill_1.lock_txt"), "Ready to research");
  EXPECT_EQ(colourAt(root, "skill_1.lock_txt"), kGreen);
  // Slot 2 opens at 15: grey, its level in red, its name with its level.
  EXPECT_TRUE(greyAt(root, "skill_2.pic"));
  EXPECT_EQ(textAt(root, "skill_2.name"), "Smoke Lv.2");
  EXPECT_EQ(textAt(root, "skill_2.lock_txt"), "Opens at level 15");
  EXPECT_EQ(colourAt(root, "skill_2.lock_txt"), kRed);

  // Below the next level's need the upgrade line goes.
  soldier.level = 9;
  // The level was changed straight in the model, so the tip is opened again and root is replaced.
  // At 9 the skill is still open, since 9 is above 1, but 9 is below the needed 10 and the line is
  // hidden.
  root = openSoldier(base)->getContentRoot();
  EXPECT_FALSE(visibleAt(root, "skill_1.lock_txt"));
}

TEST_F(ArmyTipsTest, ASkillKeepsTheUnlockLevelOfItsOwnIndexWhenAnEarlierOneIsMissing) {
  SoldierTemplate& row = soldierRow(100, "Gun");
  row.skillId1 = 999;  // no row
  row.skillId2 = 502;
  // The two levels lie on either side of the soldier's level 5. A slot judged by its place on
  // screen would take 1 and be open; judged by the skill's own index it takes 15 and is locked.
  row.openNeedBodyLevel1 = 1;
  row.openNeedBodyLevel2 = 15;
  skillRow(502, "Smoke");
  own(7, 100, 1, 5);
  plat::Node* root = openSoldier(row)->getContentRoot();
  // Smoke moves up into the first slot because skill 999 is skipped. The level follows the name
  // here because the type is owned.
  EXPECT_EQ(textAt(root, "skill_1.name"), "Smoke Lv.1");
  EXPECT_TRUE(greyAt(root, "skill_1.pic")) << "level 5 is below the skill's own 15";
  EXPECT_EQ(textAt(root, "skill_1.lock_txt"), "Opens at level 15");
  // The only skill found now sits in slot 1, so slot 2 has nothing to show.
  EXPECT_FALSE(visibleAt(root, "skill_2"));
}

TEST_F(ArmyTipsTest, ClosingTheSoldierTipPlaysTheBackSoundAndRemovesIt) {
  SoldierInfoModule* tip = openSoldier(tank());
  // Sounds recorded while opening are taken out first, so that the count below covers the closing
  // alone.
  takeSounds();
  ASSERT_TRUE(tapAt(tip->getContentRoot(), "btn_close"));
  endFrame();
  EXPECT_EQ(takeSounds().size(), 1u);
  // Asking the registry shows that the tip is really gone and not merely hidden.
  EXPECT_EQ(m_modules->getModule(module::kSoldierInfo), nullptr);
}

TEST_F(ArmyTipsTest, AnOfficerNotOwnedShowsLevelOneAndTheBaseRatios) {
  PetTemplate& row = petRow(10, 10, "Rommel", 1);
  row.desc = "Desert";
  row.tankAttackRatio = 12.5f;
  // An upgrade step is set on purpose: at level 1 it must add nothing, so the attack reads 12.50%
  // and not 13.50%.
  row.tankAttackRatioUpgrade = 1;
  row.tankDefenceRatio = 3;
  row.soldierAmount = 3000;
  PetInfoModule* tip = openPet(row);
  ASSERT_NE(tip, nullptr);
  plat::Node* root = tip->getContentRoot();
  EXPECT_EQ(textAt(root, "txt_name"), "Rommel");
  EXPECT_EQ(colourAt(root, "txt_name"), SoldierModel::getColorByQuality(3));
  EXPECT_EQ(textAt(root, "txt_level"), "Lv.1");
  EXPECT_EQ(textAt(root, "txt_camp"), "Faction: Allied Command");
  EXPECT_EQ(textAt(root, "txt_info"), "Desert");
  EXPECT_TRUE(visibleAt(root, "property_node"));
  EXPECT_FALSE(visibleAt(root, "property_2_node"));
  EXPECT_EQ(textAt(root, "property_node.property_1.txt"), "Tank attack 12.50%");
  EXPECT_EQ(textAt(root, "property_node.property_2.txt"), "Tank defence 3.00%");
  // Ratios are shown as percentages with two decimals, the amount as a bare whole number.
  EXPECT_EQ(textAt(root, "property_node.property_3.txt"), "Soldier amount 3000");
  for (int i = 1; i <= 3; ++i)
    EXPECT_FALSE(visibleAt(root, "property_node.property_" + std::to_string(i) + ".txt_plus")) << i;
}

TEST_F(ArmyTipsTest, AnOwnedOfficerShowsItsCurrentRankAtItsLevelAboveOne) {
  // Both rows have root 10, so a tip opened with the first rank finds the owned officer of
  // template 11. Kind 2 turns the bonus lines to artillery.
  PetTemplate& root1 = petRow(10, 10, "Rommel", 2);
  PetTemplate& rank2 = petRow(11, 10, "Rommel II", 2);
  rank2.artilleryAttackRatio = 10;
  rank2.artilleryAttackRatioUpgrade = 0.5f;
  rank2.artilleryDefenceRatio = 4;
  rank2.artilleryDefenceRatioUpgrade = 1;
  struct Case {
    int level;
    const char* levelText;
    const char* attack;
    const char* defence;
  };
  // Level 1 shows the bare ratios. Above it the step is multiplied by the full level, not by the
  // level less one: at level 5 attack is 10 + 5 * 0.5 = 12.50 and defence is 4 + 5 * 1 = 9.00.
  for (const Case& c : {Case{1, "Lv.1", "Artillery attack 10.00%", "Artillery defence 4.00%"},
                        Case{5, "Lv.5", "Artillery attack 12.50%", "Artillery defence 9.00%"}}) {
    // The same officer id is stored on both passes, so the second pass raises the level of one
    // officer and does not add another.
    ownPet(1, 11, c.level);
    plat::Node* root = openPet(root1)->getContentRoot();
    EXPECT_EQ(textAt(root, "txt_name"), "Rommel II") << c.level;
    EXPECT_EQ(textAt(root, "txt_level"), c.levelText);
    EXPECT_EQ(textAt(root, "property_node.property_1.txt"), c.attack);
    EXPECT_EQ(textAt(root, "property_node.property_2.txt"), c.defence);
  }
}

// Kind 4 swaps the node: the first one, used by kinds 1 and 2 above, is hidden, and the lines sit
// under property_2_node.
TEST_F(ArmyTipsTest, AKindFourOfficerUsesTheSecondNodeWithTwoPlainLines) {
  PetTemplate& row = petRow(20, 20, "Patton", 4);
  row.soldierHpRatio = 150;
  row.soldierAmount = 3000;
  plat::Node* root = openPet(row)->getContentRoot();
  EXPECT_FALSE(visibleAt(root, "property_node"));
  EXPECT_TRUE(visibleAt(root, "property_2_node"));
  // The field is called a ratio, but this line shows 150 as it stands, without decimals or a
  // percent sign.
  EXPECT_EQ(textAt(root, "property_2_node.property_1.txt"), "Soldier HP 150");
  EXPECT_EQ(textAt(root, "property_2_node.property_2.txt"), "Soldier amount 3000");
  // Only two lines are filled for this kind, so the third is left empty.
  EXPECT_EQ(textAt(root, "property_2_node.property_3.txt"), "");
}

TEST_F(ArmyTipsTest, ClosingTheOfficerTipPlaysTheBackSoundOnce) {
  PetInfoModule* tip = openPet(petRow(10, 10, "Rommel", 1));
  // As with the soldier tip, earlier sounds are cleared so that exactly one is left to count after
  // closing.
  takeSounds();
  ASSERT_TRUE(tapAt(tip->getContentRoot(), "btn_close"));
  endFrame();
  EXPECT_EQ(takeSounds().size(), 1u);
  EXPECT_EQ(m_modules->getModule(module::kPetInfo), nullptr);
}

}  // namespace
}  // namespace zarn
