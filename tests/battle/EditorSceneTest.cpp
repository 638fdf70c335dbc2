/*
 * Drives the effect and weapon editors as a user would, through edit boxes, menu items, touches
 * and arrow keys, and checks what they show, hold and save. A scene is entered through the scene
 * manager, which keeps one scene on the stage. Editing a box shows USE and hides SAVE; USE builds
 * the picture from the current values and, when that succeeds, shows SAVE. Touches and keys then
 * adjust anchors and markers on that picture. The saving tests read the written file back with a
 * second DataManager, so they see the stored result and not the editor's memory.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/EffectEditScene.h"
#include "battle/SceneManager.h"
#include "battle/WeaponEditScene.h"
#include "core/LayerManager.h"
#include "data/DataManager.h"
#include "platform/Director.h"
#include "platform/DrawNode.h"
#include "platform/EventDispatcher.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"
#include "support/TestWorld.h"

namespace zarn {
namespace {

using Key = plat::EventKeyboard::KeyCode;

// Typing as a user does: the box opens, loses its text, takes the new one
// and closes with the return key.
void retype(plat::ui::EditBox* box, const std::string& text) {
  box->openKeyboard();
  while (!box->getText().empty()) box->deleteBackward();
  // With an empty text the box stays empty until return, which is how the cases for empty input
  // are made.
  box->insertText(text);
  box->pressReturn();
}

// The editors over the sample look data, entered as the desktop host enters
// them: the scene layer and the panel layer of the stage, the scene's
// pictures loaded by the scene manager.
class EditorSceneTest : public test::WorldTest {
protected:
  EditorSceneTest() : WorldTest(test::TestWorld::kResources | test::TestWorld::kLayers) {}
  // The base comes first, since the resources configured here belong to its world. The look data
  // is loaded before a scene can be entered, because the editors fill their boxes from it.
  void SetUp() override {
    WorldTest::SetUp();
    m_resources->initConfig();
    m_data = new DataManager();
    m_data->initWeaponEditData();
    m_data->initEffectEditData();
    m_scenes = new SceneManager();
  }
  // Undone in the reverse order of SetUp, while the world underneath still stands.
  void TearDown() override {
    delete m_scenes;
    delete m_data;
    WorldTest::TearDown();
  }

  // Works once in a row: entering the scene that is already current is refused and would fail the
  // check. The cast gives null for a missing or different scene, so callers test the pointer
  // before using it. EXPECT is used because googletest's ASSERT cannot stand in a function that
  // returns a value.
  EffectEditScene* effectEditor() {
    EXPECT_TRUE(m_scenes->enterScene(SceneManager::kEffectEditScene));
    return dynamic_cast<EffectEditScene*>(m_scenes->GetScene(SceneManager::kEffectEditScene));
  }
  WeaponEditScene* weaponEditor() {
    EXPECT_TRUE(m_scenes->enterScene(SceneManager::kWeaponEditScene));
    return dynamic_cast<WeaponEditScene*>(m_scenes->GetScene(SceneManager::kWeaponEditScene));
  }

  // The ASSERT leaves only this helper. After a wrong caption the test is marked as failed, but
  // its body runs on.
  static void type(BaseScene* scene, const std::string& caption, const std::string& text) {
    plat::ui::EditBox* box = scene->getBox(caption);
    ASSERT_NE(box, nullptr) << caption;
    retype(box, text);
  }
  static plat::EventDispatcher* input() { return plat::Director::getInstance()->getEventDispatcher(); }
  // One press with its release is one nudge.
  static void press(Key key) {
    input()->dispatchKeyPressed(key);
    input()->dispatchKeyReleased(key);
  }
  // Half the content size in the node's own space, so the point is the middle of the picture
  // wherever its anchor lies.
  static plat::Vec2 middleOf(const plat::Node* node) {
    const plat::Size& size = node->getContentSize();
    return node->convertToWorldSpace(plat::Vec2(size.width / 2, size.height / 2));
  }
  // A drag from the middle of the node by the offset, in two moves.
  static void drag(const plat::Node* node, const plat::Vec2& by) {
    const plat::Vec2 from = middleOf(node);
    input()->dispatchTouchBegan(1, from);
    input()->dispatchTouchMoved(1, from + by * 0.5f);
    // Both points are measured from the start of the drag. For an offset of (6, 4) the finger is
    // at (3, 2) and then (6, 4), so an editor that summed these offsets would end at (9, 6).
    input()->dispatchTouchMoved(1, from + by);
    input()->dispatchTouchEnded(1, from + by);
  }

  DataManager* m_data = nullptr;
  SceneManager* m_scenes = nullptr;
  plat::LogCapture m_log;
};

TEST_F(EditorSceneTest, EnteringAScenePutsItAloneInTheSceneLayerAndEmptiesThePanels) {
  plat::Layer* sceneLayer = LayerManager::SceneLayer();
  plat::Layer* panels = LayerManager::PanelLayer();
  ASSERT_NE(sceneLayer, nullptr);
  // Strangers in both layers, to see that entering a scene clears out what it did not put there
  // itself.
  sceneLayer->addChild(plat::Node::create(), 0);
  panels->addChild(plat::Node::create(), 0);
  EXPECT_EQ(m_scenes->GetScene(SceneManager::kEffectEditScene), nullptr);

  ASSERT_TRUE(m_scenes->enterScene(SceneManager::kEffectEditScene));
  BaseScene* effect = m_scenes->GetScene(SceneManager::kEffectEditScene);
  ASSERT_NE(effect, nullptr);
  // Asking by id gives a scene only while it is the current one.
  EXPECT_EQ(m_scenes->GetScene(SceneManager::kWeaponEditScene), nullptr);
  ASSERT_EQ(sceneLayer->getChildrenCount(), 1u);
  EXPECT_EQ(sceneLayer->getChildren()[0], effect);
  EXPECT_EQ(panels->getChildrenCount(), 0u);
  // The scene's pictures came with it.
  EXPECT_NE(plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("tiepoint.png"), nullptr);
  // The first frame of the sample effect "yangchen": the prefix followed by the index, counted
  // from 0.
  EXPECT_NE(plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("yangchen0.png"), nullptr);

  // The same scene again is refused and leaves it alone.
  EXPECT_FALSE(m_scenes->enterScene(SceneManager::kEffectEditScene));
  EXPECT_EQ(m_scenes->getCurrentScene(), effect);

  // The other editor replaces it; an id that names no scene changes nothing.
  ASSERT_TRUE(m_scenes->enterScene(SceneManager::kWeaponEditScene));
  // The frame is ended before the layer is counted, so work left to the end of the frame does not
  // disturb the count.
  test::TestWorld::endFrame();
  ASSERT_EQ(sceneLayer->getChildrenCount(), 1u);
  EXPECT_EQ(sceneLayer->getChildren()[0], m_scenes->GetScene(SceneManager::kWeaponEditScene));
  EXPECT_FALSE(m_scenes->enterScene(7));
  EXPECT_TRUE(m_log.contains("[SceneManager] no scene 7"));
  EXPECT_NE(m_scenes->GetScene(SceneManager::kWeaponEditScene), nullptr);

  // A scene taken away by someone else is not reached afterwards.
  sceneLayer->removeAllChildrenWithCleanup(true);
  test::TestWorld::endFrame();
  // The manager must notice that the scene has gone and give null in place of a stale pointer.
  // That also lifts the refusal of the same id, so the editor can be entered again.
  EXPECT_EQ(m_scenes->getCurrentScene(), nullptr);
  EXPECT_TRUE(m_scenes->enterScene(SceneManager::kWeaponEditScene));
}

TEST_F(EditorSceneTest, BothEditorsStartWithAxesThroughTheMiddleAndTheMenuHidden) {
  const plat::Size win = plat::Director::getInstance()->getWinSize();
  // The second pass also replaces the first editor, so the weapon editor is checked as it appears
  // after a change of scene.
  for (int id : {SceneManager::kEffectEditScene, SceneManager::kWeaponEditScene}) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(m_scenes->enterScene(id));
    BaseScene* scene = m_scenes->getCurrentScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCentre()->getPosition(), plat::Vec2(win.width / 2, win.height / 2));
    const auto& axes = scene->getAxes()->getSegments();
    ASSERT_EQ(axes.size(), 2u);
    EXPECT_FLOAT_EQ(axes[0].radius, 0.75f);
    // The first segment spans the full width and the second the full height; with the centre node
    // in the middle of the window they cross the whole picture.
    EXPECT_FLOAT_EQ(axes[0].to.x - axes[0].from.x, win.width);
    EXPECT_FLOAT_EQ(axes[1].to.y - axes[1].from.y, win.height);
    EXPECT_FALSE(scene->getUseItem()->isVisible());
    EXPECT_FALSE(scene->getSaveItem()->isVisible());
    EXPECT_EQ(scene->getUseItem()->getLabel()->getTTFFontFile(), "font/default.ttf");
    EXPECT_FLOAT_EQ(scene->getUseItem()->getParent()->getPosition().x, win.width - 220);
  }
}

// The cases of one table build on each other: a refused text shows the value accepted before it,
// so the order of the rows matters.
struct BoxCase {
  const char* caption;
  const char* typed;
  const char* shown;  // what the box shows after editing
};

// Typed in order: each box shows what its rule made of the text, and any
// change waits for USE before it can be saved.
template <std::size_t N>
void expectBoxRules(BaseScene* editor, const BoxCase (&cases)[N]) {
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " <- '" + c.typed + "'");
    plat::ui::EditBox* box = editor->getBox(c.caption);
    ASSERT_NE(box, nullptr);
    retype(box, c.typed);
    EXPECT_EQ(box->getText(), c.shown);
    // This holds for refused texts too. Typing "1x" puts 12 back and still asks for USE, as any
    // finished edit does.
    EXPECT_TRUE(editor->getUseItem()->isVisible());
    EXPECT_FALSE(editor->getSaveItem()->isVisible());
  }
}

TEST_F(EditorSceneTest, EffectBoxesTakeNumbersOnlyAndTrimTheirTexts) {
  EffectEditScene* editor = effectEditor();
  ASSERT_NE(editor, nullptr);
  // Frames takes whole numbers without a sign, and Delay takes a decimal with one point at most.
  // Refused or empty input brings back the last good value. File, Prefix and ID are free texts
  // that lose their outer spaces, and an empty ID keeps the old one.
  const BoxCase cases[] = {
      {"Frames", "12", "12"},      {"Frames", "1x", "12"},      {"Frames", "-3", "12"},
      {"Frames", "", "12"},        {"Delay", "0.05", "0.05"},   {"Delay", "abc", "0.05"},
      {"Delay", "1.2.3", "0.05"},  {"File", "  boom  ", "boom"}, {"Prefix", " boom_ ", "boom_"},
      {"ID", " 5001 ", "5001"},    {"ID", "", "5001"},
  };
  expectBoxRules(editor, cases);
  // The id 5001 was typed last and has no record, so the values typed before it stay as they are.
  EXPECT_EQ(editor->getData().frames, 12);
  EXPECT_FLOAT_EQ(editor->getData().delay, 0.05f);
  EXPECT_EQ(editor->getData().file, "boom");
  EXPECT_EQ(editor->getData().prefix, "boom_");
  EXPECT_EQ(editor->getData().id, "5001");
  EXPECT_EQ(editor->getBox("ID")->getMaxLength(), 8);
  EXPECT_EQ(editor->getBox("Prefix")->getMaxLength(), 80);
}

TEST_F(EditorSceneTest, AKnownEffectIdLoadsItsRecordAndUseBuildsALoopingPreview) {
  EffectEditScene* editor = effectEditor();
  ASSERT_NE(editor, nullptr);
  // What the boxes hold before an id is typed.
  EXPECT_EQ(editor->getBox("File")->getText(), "fightEffect1");
  EXPECT_EQ(editor->getBox("Frames")->getText(), "1");
  EXPECT_EQ(editor->getBox("Delay")->getText(), "0.04");
  EXPECT_EQ(editor->getBox("Prefix")->getText(), "effect_1_");

  type(editor, "ID", "yangchen");
  EXPECT_EQ(editor->getBox("Frames")->getText(), "2");
  EXPECT_EQ(editor->getBox("Prefix")->getText(), "yangchen");
  EXPECT_EQ(editor->getBox("File")->getText(), "fight_units");
  // Loading a record fills the boxes only; the picture waits for USE.
  EXPECT_EQ(editor->getPreview(), nullptr);

  editor->getUseItem()->activate();
  plat::Sprite* preview = editor->getPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->getParent(), editor->getCentre());
  EXPECT_EQ(preview->getAnchorPoint(), plat::Vec2(0.5f, 0.5f));
  // The looping animation is the single action on the sprite.
  EXPECT_EQ(preview->getNumberOfRunningActions(), 1u);
  EXPECT_TRUE(editor->getSaveItem()->isVisible());
  EXPECT_FALSE(m_log.contains("is not exist"));
  // Forever: long past its frames it still plays.
  m_testWorld.frames(120);
  EXPECT_EQ(preview->getNumberOfRunningActions(), 1u);

  // A new id ends the preview; its missing frames are named, one by one.
  type(editor, "ID", "5001");
  EXPECT_EQ(editor->getPreview(), nullptr);
  type(editor, "Prefix", "nothere_");
  type(editor, "Frames", "2");
  // Emptied so that the counts below cover this USE alone.
  m_log.clear();
  editor->getUseItem()->activate();
  EXPECT_EQ(m_log.count("EffectEditScene::RecreateEditActor Effect frame [nothere_0.png] is not exist"), 1u);
  EXPECT_EQ(m_log.count("EffectEditScene::RecreateEditActor Effect frame [nothere_1.png] is not exist"), 1u);
  ASSERT_NE(editor->getPreview(), nullptr);
  // The sprite is built even when none of its frames is found, but there is nothing to play on it.
  EXPECT_EQ(editor->getPreview()->getNumberOfRunningActions(), 0u);
}

TEST_F(EditorSceneTest, DraggingAndArrowKeysMoveTheEffectAnchor) {
  EffectEditScene* editor = effectEditor();
  ASSERT_NE(editor, nullptr);
  // No preview yet: a touch is not taken.
  input()->dispatchTouchBegan(1, editor->getCentre()->getPosition());
  EXPECT_FALSE(input()->isTouchClaimedBy(1, editor));
  // Ends touch 1, whose number the real drag below uses again.
  input()->dispatchTouchCancelled(1);

  type(editor, "ID", "yangchen");
  editor->getUseItem()->activate();
  plat::Sprite* preview = editor->getPreview();
  ASSERT_NE(preview, nullptr);
  const plat::Size size = preview->getContentSize();
  // The drag is given in fractions of the picture's size, so an empty picture would move nothing
  // and prove nothing.
  ASSERT_GT(size.width, 0);

  const plat::Vec2 from = middleOf(preview);
  input()->dispatchTouchBegan(1, from);
  EXPECT_TRUE(editor->isEditing());
  EXPECT_EQ(preview->getOpacity(), 160);
  // A quarter of the width to the right takes 0.25 from the anchor's x, 0.5 to 0.25. Half the
  // height down adds 0.5 to its y, 0.5 to 1.0.
  input()->dispatchTouchMoved(1, from + plat::Vec2(size.width / 4, -size.height / 2));
  input()->dispatchTouchEnded(1, from + plat::Vec2(size.width / 4, -size.height / 2));
  EXPECT_FALSE(editor->isEditing());
  EXPECT_EQ(preview->getOpacity(), 255);
  // The picture followed the finger: its anchor went the other way.
  EXPECT_FLOAT_EQ(editor->getData().anchorX, 0.25f);
  EXPECT_FLOAT_EQ(editor->getData().anchorY, 1.0f);
  EXPECT_EQ(preview->getAnchorPoint(), plat::Vec2(0.25f, 1.0f));
  EXPECT_EQ(editor->getAnchorLabel()->getString(), "Anchor:[0.25, 1.00]");

  // Each key moves the picture, so the anchor goes the other way by 0.01: two steps right take x
  // from 0.25 to 0.23, one step up takes y from 1.00 to 0.99.
  press(Key::KEY_RIGHT_ARROW);
  press(Key::KEY_RIGHT_ARROW);
  press(Key::KEY_UP_ARROW);
  // Compared with a tolerance, since steps of 0.01 are not exact in a float.
  EXPECT_NEAR(editor->getData().anchorX, 0.23f, 1e-5);
  EXPECT_NEAR(editor->getData().anchorY, 0.99f, 1e-5);
  EXPECT_EQ(editor->getAnchorLabel()->getString(), "Anchor:[0.23, 0.99]");
  press(Key::KEY_LEFT_ARROW);
  press(Key::KEY_DOWN_ARROW);
  EXPECT_EQ(editor->getAnchorLabel()->getString(), "Anchor:[0.24, 1.00]");

  // A new id puts the anchor back in the middle.
  type(editor, "ID", "5001");
  EXPECT_EQ(editor->getAnchorLabel()->getString(), "Anchor:[0.50, 0.50]");
}

TEST_F(EditorSceneTest, AnEffectSavedByTheEditorIsReadBackByTheDataLayer) {
  EffectEditScene* editor = effectEditor();
  ASSERT_NE(editor, nullptr);
  type(editor, "ID", "5001");
  type(editor, "File", "boom");
  type(editor, "Frames", "2");
  type(editor, "Delay", "0.06");
  type(editor, "Prefix", "fight_fx");
  // SAVE is hidden by the edits above, and USE brings it back.
  editor->getUseItem()->activate();
  // One step left adds 0.01 to the middle anchor, which gives the 0.51 expected in the file.
  press(Key::KEY_LEFT_ARROW);
  editor->getSaveItem()->activate();
  EXPECT_FALSE(m_log.contains("not saved"));

  // A second reader starts from the file, so a value that never left the editor would be missed
  // here.
  DataManager reread;
  reread.initEffectEditData();
  const SEffectEditData* saved = reread.getEffectEditData("5001");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->frames, 2);
  EXPECT_FLOAT_EQ(saved->delay, 0.06f);
  EXPECT_FLOAT_EQ(saved->anchorX, 0.51f);
  EXPECT_FLOAT_EQ(saved->anchorY, 0.5f);
  EXPECT_EQ(saved->prefix, "fight_fx");
  EXPECT_EQ(saved->file, "boom");
  // The sample records are kept beside it.
  EXPECT_NE(reread.getEffectEditData("yangchen"), nullptr);
}

TEST_F(EditorSceneTest, WeaponBoxesTakeDigitsTrimTheFileAndKnowTwoShadows) {
  WeaponEditScene* editor = weaponEditor();
  ASSERT_NE(editor, nullptr);
  // The two number boxes refuse differently. WeaponID goes back to its last good value, 0 at
  // first, while Shadow falls to "1" for whatever is not "2": after "2" a "3" shows 1 and not 2.
  const BoxCase cases[] = {
      {"WeaponID", "12a", "0"}, {"WeaponID", "", "0"},          {"WeaponID", "4242", "4242"},
      {"Shadow", "2", "2"},     {"Shadow", "3", "1"},           {"Shadow", "x", "1"},
      {"Shadow", "", "1"},      {"File", "  tank.png ", "tank.png"},
  };
  expectBoxRules(editor, cases);
  EXPECT_EQ(editor->getData().id, 4242);
  EXPECT_EQ(editor->getData().shadow, "1");
  EXPECT_EQ(editor->getData().file, "tank.png");
  EXPECT_EQ(editor->getBox("Shadow")->getMaxLength(), 1);

  // A stored id loads all its values; an unknown one does not take record 0's.
  type(editor, "WeaponID", "101");
  EXPECT_FLOAT_EQ(editor->getData().anchorX, 0.4f);
  EXPECT_FLOAT_EQ(editor->getData().tiePointX, 12);
  EXPECT_FLOAT_EQ(editor->getData().trackDis, 40);
  EXPECT_EQ(editor->getBox("File")->getText(), "army_fight_101.png");
  const std::vector<std::string> labels = editor->getLabelTexts();
  // The order is fixed: anchor, three tie points, track point. Later checks pick labels by index.
  // The track label has a third number, the track distance.
  ASSERT_EQ(labels.size(), 5u);
  EXPECT_EQ(labels[0], "Anchor:[0.40, 0.50]");
  EXPECT_EQ(labels[1], "TiePoint:[12.00, 7.00]");
  EXPECT_EQ(labels[2], "TiePoint2:[12.00, -7.00]");
  EXPECT_EQ(labels[3], "TiePoint3:[-4.00, 0.00]");
  EXPECT_EQ(labels[4], "TrackPoint:[-14.00, 0.00, 40.00]");
  type(editor, "WeaponID", "4243");
  EXPECT_EQ(editor->getData().id, 4243);
  EXPECT_FLOAT_EQ(editor->getData().anchorX, 0.4f) << "kept from 101, not record 0's";
  EXPECT_EQ(editor->getBox("File")->getText(), "army_fight_101.png");
}

TEST_F(EditorSceneTest, UseShowsTheUnitPictureWithItsMarkersOrNothingWithoutAPicture) {
  WeaponEditScene* editor = weaponEditor();
  ASSERT_NE(editor, nullptr);
  type(editor, "WeaponID", "4242");
  // Without a picture there is nothing to edit, so no actor is made and SAVE stays hidden.
  editor->getUseItem()->activate();
  EXPECT_EQ(editor->getEditActor(), nullptr);
  EXPECT_FALSE(editor->getSaveItem()->isVisible());
  EXPECT_TRUE(m_log.contains("[WeaponEditScene] no picture for weapon 4242"));

  struct PictureCase {
    const char* id;
    const char* frame;
  };
  // The two ids take their pictures from different name families, army_fight_ and army_support_.
  // The second pass also shows that USE replaces the actor of the first.
  for (const PictureCase& c : {PictureCase{"101", "army_fight_101.png"}, PictureCase{"501", "army_support_501.png"}}) {
    SCOPED_TRACE(c.id);
    type(editor, "WeaponID", c.id);
    editor->getUseItem()->activate();
    plat::Sprite* actor = editor->getEditActor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getSpriteFrame(), plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame));
    EXPECT_EQ(actor->getOpacity(), 200);
    EXPECT_EQ(actor->getParent(), editor->getCentre());
    EXPECT_TRUE(editor->getSaveItem()->isVisible());
    const SWeaponEditData& data = editor->getData();
    EXPECT_EQ(actor->getAnchorPoint(), plat::Vec2(data.anchorX, data.anchorY));
    // Marker positions equal the stored values directly, because the markers live in the picture's
    // own space.
    EXPECT_EQ(editor->getMarker(WeaponEditScene::kTiePoint)->getPosition(), plat::Vec2(data.tiePointX, data.tiePointY));
    EXPECT_EQ(editor->getMarker(WeaponEditScene::kTiePoint2)->getPosition(),
              plat::Vec2(data.tiePointX2, data.tiePointY2));
    EXPECT_EQ(editor->getMarker(WeaponEditScene::kTiePoint3)->getPosition(),
              plat::Vec2(data.tiePointX3, data.tiePointY3));
    ActorTrack* track = editor->getTrack();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->getPosition(), plat::Vec2(data.trackPointX, data.trackPointY));
    EXPECT_EQ(track->getContentSize(), plat::Size(30, 30));
    // The two marks lie one above the other, exactly the track distance apart: 40 for weapon 101.
    EXPECT_FLOAT_EQ(track->getMark(0)->getPosition().y - track->getMark(1)->getPosition().y, data.trackDis);
    EXPECT_EQ(track->getMark(0)->getSpriteFrame(),
              plat::SpriteFrameCache::getInstance()->getSpriteFrameByName("lvdai1.png"));
  }
}

TEST_F(EditorSceneTest, TouchesSelectAMarkerOrThePictureAndKeysNudgeTheSelection) {
  WeaponEditScene* editor = weaponEditor();
  ASSERT_NE(editor, nullptr);
  type(editor, "WeaponID", "101");
  editor->getUseItem()->activate();
  plat::Sprite* actor = editor->getEditActor();
  ASSERT_NE(actor, nullptr);

  // A marker dragged moves with the finger, in the picture's space.
  plat::Node* tie2 = editor->getMarker(WeaponEditScene::kTiePoint2);
  // Record 101 has this point at (12, -7); the drag of (6, 4) takes it to (18, -3).
  drag(tie2, plat::Vec2(6, 4));
  EXPECT_EQ(editor->getTarget(), WeaponEditScene::kTiePoint2);
  EXPECT_FLOAT_EQ(editor->getData().tiePointX2, 18);
  EXPECT_FLOAT_EQ(editor->getData().tiePointY2, -3);
  EXPECT_EQ(tie2->getPosition(), plat::Vec2(18, -3));
  EXPECT_EQ(editor->getLabelTexts()[2], "TiePoint2:[18.00, -3.00]");
  // A marker follows the arrow keys by 1 per press, in the direction of the key, unlike an anchor:
  // (18, -3) becomes (17, -4).
  press(Key::KEY_LEFT_ARROW);
  press(Key::KEY_DOWN_ARROW);
  EXPECT_EQ(tie2->getPosition(), plat::Vec2(17, -4));

  // Minus and plus change the track distance by 2, whatever is selected.
  press(Key::KEY_MINUS);
  press(Key::KEY_MINUS);
  press(Key::KEY_PLUS);
  // 40 - 2 - 2 + 2 = 38. The value, the track on screen and the label must agree.
  EXPECT_FLOAT_EQ(editor->getData().trackDis, 38);
  EXPECT_FLOAT_EQ(editor->getTrack()->getTrackDis(), 38);
  EXPECT_EQ(editor->getLabelTexts()[4], "TrackPoint:[-14.00, 0.00, 38.00]");

  // The track marker and the picture itself.
  drag(editor->getTrack(), plat::Vec2(-2, 3));
  EXPECT_EQ(editor->getTarget(), WeaponEditScene::kTrackPoint);
  EXPECT_EQ(editor->getTrack()->getPosition(), plat::Vec2(-16, 3));

  // A spot of the picture with no marker on it: the anchor.
  const plat::Size size = actor->getContentSize();
  // Half a unit inside the far corner, so the point is surely on the picture and not on its edge.
  const plat::Vec2 corner = actor->convertToWorldSpace(plat::Vec2(size.width - 0.5f, size.height - 0.5f));
  const plat::Node* markers[] = {editor->getMarker(WeaponEditScene::kTiePoint), tie2,
                                 editor->getMarker(WeaponEditScene::kTiePoint3), editor->getTrack()};
  // A marker over the corner would take the touch itself, and the anchor check below would fail
  // for a reason of the sample data.
  for (const plat::Node* marker : markers) {
    const plat::Size m = marker->getContentSize();
    ASSERT_FALSE(plat::Rect(0, 0, m.width, m.height).containsPoint(marker->convertToNodeSpace(corner)))
        << "the corner must be free of markers for this check";
  }
  input()->dispatchTouchBegan(1, corner);
  EXPECT_EQ(editor->getTarget(), WeaponEditScene::kAnchor);
  EXPECT_EQ(actor->getOpacity(), 160);
  input()->dispatchTouchEnded(1, corner);
  // Back to 200, the weapon picture's resting opacity, where the effect preview rests at 255.
  EXPECT_EQ(actor->getOpacity(), 200);
  // The touch ended without a move, so the anchor is still 0.40. One key step here is 0.02, twice
  // that of the effect editor, and again against the key's direction.
  press(Key::KEY_RIGHT_ARROW);
  EXPECT_NEAR(editor->getData().anchorX, 0.38f, 1e-5);
  EXPECT_EQ(editor->getLabelTexts()[0], "Anchor:[0.38, 0.50]");
  EXPECT_NEAR(actor->getAnchorPoint().x, 0.38f, 1e-5);
}

TEST_F(EditorSceneTest, AWeaponSavedByTheEditorIsReadBackByTheDataLayer) {
  WeaponEditScene* editor = weaponEditor();
  ASSERT_NE(editor, nullptr);
  type(editor, "WeaponID", "102");
  type(editor, "Shadow", "1");
  // USE comes after the last box edit, as an edit hides SAVE; the drag and the key below leave it
  // usable.
  editor->getUseItem()->activate();
  ASSERT_NE(editor->getEditActor(), nullptr);
  drag(editor->getMarker(WeaponEditScene::kTiePoint3), plat::Vec2(5, 5));
  press(Key::KEY_PLUS);
  editor->getSaveItem()->activate();
  EXPECT_FALSE(m_log.contains("not saved"));

  DataManager reread;
  reread.initWeaponEditData();
  const SWeaponEditData* saved = reread.getWeaponEditData(102);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->id, 102);
  // Not touched by the edits, so it must come through the save unchanged. The third tie point
  // shows the drag of (5, 5), and the track distance of 32 includes the one plus step of 2.
  EXPECT_FLOAT_EQ(saved->tiePointX, 20);
  EXPECT_FLOAT_EQ(saved->tiePointX3, 5);
  EXPECT_FLOAT_EQ(saved->tiePointY3, 5);
  EXPECT_FLOAT_EQ(saved->trackDis, 32);
  EXPECT_EQ(saved->shadow, "1");
  EXPECT_EQ(saved->file, "army_fight_102.png");
  // The shadow size stays as the file had it.
  EXPECT_FLOAT_EQ(saved->shadowWidth, 70);
  EXPECT_NE(reread.getWeaponEditData(101), nullptr);
  // The id is compared as well, since a pointer that is not null does not tell which record it
  // leads to.
  EXPECT_EQ(reread.getWeaponEditData(101)->id, 101);
}

}  // namespace
}  // namespace zarn
