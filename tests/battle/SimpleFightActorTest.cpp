// Still unit pictures for panels: which soldier types give a figure, which
// a turreted one, and how body and turret sit.
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "battle/actor/SimpleFightActor.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace zarn {
namespace {

class SimpleFightActorTest : public test::BattleWorldTest {};

TEST_F(SimpleFightActorTest, KindsByTemplate) {
  // With made false the row ends after the null check, so its tank and body are not compared.
  struct Case {
    int templateId;
    bool made;
    bool tank;
    const char* body;
  };
  const Case cases[] = {
      {10101, true, true, "army_fight_101.png"},   // light tank: turret 1101
      {20101, true, true, "army_fight_201.png"},   // assault tank: turret 1201
      {10201, true, false, "army_fight_102.png"},  // armoured car
      {10301, true, false, "army_fight_103.png"},  // howitzer
      {99999, false, false, ""},                   // no soldier row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templateId);
    SimpleFightActor* figure = SimpleActorFactory::CreateActor(c.templateId);
    ASSERT_EQ(figure != nullptr, c.made);
    if (!figure) continue;
    // Held for the rest of the row, since the checks below go through the raw pointer.
    plat::RefGuard keep(figure);
    EXPECT_EQ(dynamic_cast<SimpleTankActor*>(figure) != nullptr, c.tank);
    EXPECT_EQ(figure->getTemplateId(), c.templateId);
    ASSERT_NE(figure->getBody(), nullptr);
    EXPECT_EQ(figure->getBody()->getSpriteFrameName(), c.body);
    // The parents run from body to weapon layer to figure. The turn of 270 degrees is set on the
    // layer in between, so code that moves the body elsewhere loses it.
    EXPECT_EQ(figure->getBody()->getParent(), figure->getWeaponLayer());
    EXPECT_EQ(figure->getWeaponLayer()->getParent(), figure);
    EXPECT_EQ(figure->getWeaponLayer()->getLocalZOrder(), 1);
    EXPECT_FLOAT_EQ(figure->getWeaponLayer()->getRotation(), 270);
  }
}

TEST_F(SimpleFightActorTest, ATankShowsItsTurretAtTheBodysTiePointAlignedWithTheHull) {
  auto* tank = dynamic_cast<SimpleTankActor*>(SimpleActorFactory::CreateActor(10101));
  ASSERT_NE(tank, nullptr);
  plat::RefGuard keep(tank);
  EXPECT_FLOAT_EQ(tank->getBody()->getAnchorPoint().x, 0.4f);
  plat::Sprite* turret = tank->getTurret();
  ASSERT_NE(turret, nullptr);
  EXPECT_EQ(turret->getSpriteFrameName(), "army_fight_1101.png");
  EXPECT_EQ(turret->getParent(), tank->getBody());
  EXPECT_FLOAT_EQ(turret->getAnchorPoint().x, 0.25f);
  // The turret is a child of the body, so this point is in the body's own coordinates. The
  // rotation of 0 is likewise relative to the hull.
  EXPECT_FLOAT_EQ(turret->getPosition().x, 12);
  EXPECT_FLOAT_EQ(turret->getPosition().y, 7);
  EXPECT_FLOAT_EQ(turret->getRotation(), 0);
}

TEST_F(SimpleFightActorTest, AMissingPictureGivesNoFigure) {
  // Only the turret's picture goes; the hull's stays. A null result therefore means that a tank is
  // refused whole and not shown as a bare hull.
  plat::SpriteFrameCache::getInstance()->removeSpriteFrameByName("army_fight_1101.png");
  EXPECT_EQ(SimpleActorFactory::CreateActor(10101), nullptr);
  // This kind has no turret, so the removal does not touch it. The same id fails two lines on,
  // which shows that the pictures are looked up at each creation.
  EXPECT_NE(SimpleActorFactory::CreateActor(10201), nullptr);
  plat::SpriteFrameCache::getInstance()->removeSpriteFrameByName("army_fight_102.png");
  EXPECT_EQ(SimpleActorFactory::CreateActor(10201), nullptr);
}

}  // namespace
}  // namespace zarn
