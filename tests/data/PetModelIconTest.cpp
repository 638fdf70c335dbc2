// Officer icons on the shared item-icon layout.
#include <gtest/gtest.h>

#include "data/PetModel.h"
#include "data/template/EconomyTemplates.h"
#include "platform/CSLoader.h"
#include "platform/NodePath.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"
#include "ui/framework/DisplayFixture.h"

namespace zarn {
namespace {

// Checks how PetModel fills the shared item-icon layout for an officer. The set-up puts two copies
// of the layout under one holder, and the test then passes the holder and the child names to the
// PetModel calls and reads the result back by dotted paths.
class PetModelIconTest : public test::DisplayFixture {
protected:
  void SetUp() override {
    DisplayFixture::SetUp();
    useAssets();
    holder = plat::Node::create();
    scene->addChild(holder);
    for (const char* name : {"shown", "hidden"}) {
      plat::Node* icon = plat::CSLoader::createNode("csd/panel/common/icon_item.csb");
      ASSERT_NE(icon, nullptr);
      icon->setName(name);
      holder->addChild(icon);
    }
    // The frame names follow from the officer below: id 230 selects the head picture and rarityId
    // 3 the frame.
    addFrame("officer_head_230.png", 10, 10);
    addFrame("icon_frame_3.png", 10, 10);
    officer.id = 230;
    officer.rarityId = 3;
  }
  // A missing node and one that is no sprite both give "no sprite", so a wrong path fails the
  // comparison with a readable text.
  std::string frameOf(const char* path) const {
    auto* sprite = dynamic_cast<plat::Sprite*>(plat::findByPath(holder, path));
    return sprite ? sprite->getSpriteFrameName() : "no sprite";
  }
  // A path that finds nothing counts as not visible, the same as a hidden node.
  bool visible(const char* path) const {
    plat::Node* node = plat::findByPath(holder, path);
    return node && node->isVisible();
  }

  plat::Node* holder = nullptr;
  PetTemplate officer;
};

TEST_F(PetModelIconTest, TheHeadAndFrameShowWithoutCornerClipOrClick) {
  auto* size = dynamic_cast<plat::ui::Widget*>(plat::findByPath(holder, "shown.size"));
  ASSERT_NE(size, nullptr);
  // The listener goes on before the set-up call, so the touch check below looks at a node that
  // already had a click handler.
  size->addClickEventListener([](plat::Ref*) {});
  PetModel::setupItemIconBoth(officer, holder, "shown", "hidden", true, 4);
  EXPECT_TRUE(visible("shown"));
  EXPECT_FALSE(visible("hidden"));
  EXPECT_EQ(frameOf("shown.item_icon"), "officer_head_230.png");
  EXPECT_EQ(frameOf("shown.icon_frame"), "icon_frame_3.png");
  EXPECT_FALSE(visible("shown.icon_clip"));
  EXPECT_FALSE(visible("shown.corner_bg"));
  EXPECT_FALSE(size->isSwallowTouches());
  auto* count = dynamic_cast<plat::ui::Text*>(plat::findByPath(holder, "shown.txt_count"));
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->isVisible());
  EXPECT_EQ(count->getString(), "4");

  // The same icon is filled again while its count still shows 4, so the false flag has to hide the
  // text, whatever number comes with it.
  PetModel::setupItemIcon(officer, holder, "shown", false, 9);
  EXPECT_FALSE(visible("shown.txt_count"));
  // A missing child or holder changes nothing.
  PetModel::setupItemIcon(officer, holder, "absent", true, 1);
  PetModel::setupItemIcon(officer, nullptr, "shown", true, 1);
}

}  // namespace
}  // namespace zarn
