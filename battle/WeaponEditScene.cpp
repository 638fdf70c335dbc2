/*
 * Edits one weapon look record, m_data, through a picture with draggable markers, three text boxes
 * and the keys. A committed id loads the stored record, and onUse builds the picture and its
 * markers from m_data. Drags and keys change m_data first and then call showValues, which pushes
 * it to the markers and labels. onSave goes the other way, reading the markers back before it
 * stores the record. The markers are children of the picture, so they share its coordinates and
 * exist only while m_actor is set.
 */
#include "battle/WeaponEditScene.h"

#include <algorithm>

#include "core/ResManager.h"
#include "core/StringUtil.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrameCache.h"

namespace zarn {
namespace {

constexpr const char* kTieFrames[] = {"tiepoint.png", "tiepoint2.png", "tiepoint3.png"};
constexpr const char* kTrackCentreFrame = "trackpoint.png";
constexpr const char* kTrackMarkFrame = "lvdai1.png";

// A marker picture; without its frame an empty one of the marker's size, so
// it can still be seen in the tree and dragged.
plat::Sprite* markerSprite(const char* frameName) {
  plat::SpriteFrame* frame = plat::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  plat::Sprite* sprite = frame ? plat::Sprite::createWithSpriteFrame(frame) : plat::Sprite::create();
  if (!frame) sprite->setContentSize(plat::Size(ActorTrack::kSize, ActorTrack::kSize));
  sprite->setAnchorPoint(plat::Vec2(0.5f, 0.5f));
  return sprite;
}

// The record's fields behind each marker, in the picture's space.
struct MarkerPoint {
  // Pointers to members let the same table serve reading, showing and moving the markers; the
  // anchor has no row because it is a ratio of the picture's size and not a position.
  WeaponEditScene::Target target;
  float SWeaponEditData::*x;
  float SWeaponEditData::*y;
};
constexpr MarkerPoint kMarkerPoints[] = {
    {WeaponEditScene::kTiePoint, &SWeaponEditData::tiePointX, &SWeaponEditData::tiePointY},
    {WeaponEditScene::kTiePoint2, &SWeaponEditData::tiePointX2, &SWeaponEditData::tiePointY2},
    {WeaponEditScene::kTiePoint3, &SWeaponEditData::tiePointX3, &SWeaponEditData::tiePointY3},
    {WeaponEditScene::kTrackPoint, &SWeaponEditData::trackPointX, &SWeaponEditData::trackPointY},
};

plat::SpriteFrame* pictureOf(int id) {
  plat::SpriteFrameCache* cache = plat::SpriteFrameCache::getInstance();
  // The first name with a loaded frame wins, so a fight picture is preferred to a support one, and
  // that to a defence one.
  for (const std::string& name : {ResManager::ArmyFightImage(id), ResManager::ArmySupportImage(id),
                                  ResManager::ArmyDefenseImage(id)}) {
    if (plat::SpriteFrame* frame = cache->getSpriteFrameByName(name)) return frame;
  }
  return nullptr;
}

}  // namespace

ActorTrack* ActorTrack::create(float distance) {
  auto* track = new ActorTrack();
  if (!track->init()) {
    delete track;
    return nullptr;
  }
  track->autorelease();
  track->setTrackDis(distance);
  return track;
}

bool ActorTrack::init() {
  if (!plat::Node::init()) return false;
  setAnchorPoint(plat::Vec2(0.5f, 0.5f));
  setContentSize(plat::Size(kSize, kSize));
  plat::Sprite* centre = markerSprite(kTrackCentreFrame);
  centre->setPosition(plat::Vec2(kSize / 2, kSize / 2));
  addChild(centre, 1);
  m_first = markerSprite(kTrackMarkFrame);
  m_second = markerSprite(kTrackMarkFrame);
  addChild(m_first, 0);
  addChild(m_second, 0);
  return true;
}

void ActorTrack::setTrackDis(float distance) {
  m_distance = distance;
  // The marks sit half the distance above and below the centre: with kSize 30 and distance 50 they
  // are at y 40 and y -10, outside the node's own box.
  m_first->setPosition(plat::Vec2(kSize / 2, kSize / 2 + distance / 2));
  m_second->setPosition(plat::Vec2(kSize / 2, kSize / 2 - distance / 2));
}

WeaponEditScene::~WeaponEditScene() = default;

bool WeaponEditScene::init() {
  if (!BaseScene::init()) return false;
  m_idBox = addBox("WeaponID", 8, "");
  m_fileBox = addBox("File", 80, "");
  m_shadowBox = addBox("Shadow", 1, m_data.shadow);
  m_anchorLabel = addValueLabel();
  for (plat::Label*& label : m_tieLabels) label = addValueLabel();
  m_trackLabel = addValueLabel();
  showValues();
  return true;
}

plat::Node* WeaponEditScene::getMarker(Target target) const {
  switch (target) {
    case kAnchor: return m_actor;
    case kTiePoint: return m_ties[0];
    case kTiePoint2: return m_ties[1];
    case kTiePoint3: return m_ties[2];
    case kTrackPoint: return m_track;
    default: return nullptr;
  }
}

void WeaponEditScene::editBoxEditingDidEnd(plat::ui::EditBox* box) {
  markChanged();
  if (box == m_idBox) {
    int id = 0;
    const std::string text = trimmed(box->getText());
    if (!parseDigits(text, id)) {
      box->setText(StringUtil::Format("%d", m_data.id));
      return;
    }
    box->setText(StringUtil::Format("%d", id));
    // An unchanged id must not reach changeId, which would replace unsaved edits with the stored
    // record and take the picture away.
    if (id != m_data.id) changeId(id);
  } else if (box == m_fileBox) {
    m_data.file = trimmed(box->getText());
    box->setText(m_data.file);
  } else if (box == m_shadowBox) {
    const std::string& text = box->getText();
    m_data.shadow = text == "1" || text == "2" ? text : "1";
    box->setText(m_data.shadow);
  }
}

// The picture goes first, so showValues at the end touches only the labels. An id without a stored
// record keeps the other fields as they were, which makes the previous weapon's values the
// starting point.
void WeaponEditScene::changeId(int id) {
  removeActor();
  m_data.id = id;
  DataManager* data = DataManager::Instance();
  const SWeaponEditData* stored = data ? data->getWeaponEditData(id) : nullptr;
  // The data layer answers a missing id with record 0: not this one's.
  if (stored && stored->id == id) {
    m_data = *stored;
    m_fileBox->setText(m_data.file);
    m_shadowBox->setText(m_data.shadow);
  }
  showValues();
}

void WeaponEditScene::removeActor() {
  if (m_actor) m_actor->removeFromParent();
  m_actor = nullptr;
  // Removing the picture takes the markers with it, so their pointers are cleared too, and the
  // selection is dropped so that no key acts on a marker that is gone.
  m_ties[0] = m_ties[1] = m_ties[2] = nullptr;
  m_track = nullptr;
  m_target = kNone;
  m_dragging = false;
}

void WeaponEditScene::onUse() {
  // Commits text still being typed. The id box comes first: a change to a stored id refills the
  // other two boxes, so they are then read back with the stored values and not with what was typed
  // in them.
  for (plat::ui::EditBox* box : {m_idBox, m_fileBox, m_shadowBox}) editBoxEditingDidEnd(box);
  plat::SpriteFrame* frame = pictureOf(m_data.id);
  if (!frame) {
    plat::log("[WeaponEditScene] no picture for weapon %d", m_data.id);
    return;
  }
  removeActor();
  m_actor = plat::Sprite::createWithSpriteFrame(frame);
  m_actor->setOpacity(kPictureOpacity);
  getCentre()->addChild(m_actor, 0);
  for (int i = 0; i < 3; ++i) {
    m_ties[i] = markerSprite(kTieFrames[i]);
    m_actor->addChild(m_ties[i], 2);
  }
  m_track = ActorTrack::create(m_data.trackDis);
  m_actor->addChild(m_track, 1);
  showValues();
  // Comes last, since committing the boxes above calls markChanged.
  markUsed();
}

void WeaponEditScene::onSave() {
  readMarkers();
  DataManager* data = DataManager::Instance();
  if (!data || !data->saveWeaponEditData(m_data)) plat::log("[WeaponEditScene] weapon %d not saved", m_data.id);
}

void WeaponEditScene::readMarkers() {
  // Without a picture there are no markers to read, and onSave stores the record as it stands.
  if (!m_actor) return;
  const plat::Vec2 anchor = m_actor->getAnchorPoint();
  m_data.anchorX = anchor.x;
  m_data.anchorY = anchor.y;
  for (const MarkerPoint& point : kMarkerPoints) {
    const plat::Vec2 at = getMarker(point.target)->getPosition();
    m_data.*point.x = at.x;
    m_data.*point.y = at.y;
  }
  m_data.trackDis = m_track->getTrackDis();
}

// The record onto the picture and its markers, and into the labels.
void WeaponEditScene::showValues() {
  if (m_actor) {
    m_actor->setAnchorPoint(plat::Vec2(m_data.anchorX, m_data.anchorY));
    for (const MarkerPoint& point : kMarkerPoints)
      getMarker(point.target)->setPosition(plat::Vec2(m_data.*point.x, m_data.*point.y));
    m_track->setTrackDis(m_data.trackDis);
  }
  m_anchorLabel->setString(StringUtil::Format("Anchor:[%.2f, %.2f]", m_data.anchorX, m_data.anchorY));
  m_tieLabels[0]->setString(StringUtil::Format("TiePoint:[%.2f, %.2f]", m_data.tiePointX, m_data.tiePointY));
  m_tieLabels[1]->setString(StringUtil::Format("TiePoint2:[%.2f, %.2f]", m_data.tiePointX2, m_data.tiePointY2));
  m_tieLabels[2]->setString(StringUtil::Format("TiePoint3:[%.2f, %.2f]", m_data.tiePointX3, m_data.tiePointY3));
  m_trackLabel->setString(
      StringUtil::Format("TrackPoint:[%.2f, %.2f, %.2f]", m_data.trackPointX, m_data.trackPointY, m_data.trackDis));
}

// A move of the selection by a drag or a key, in the picture's space.
void WeaponEditScene::moveTarget(const plat::Vec2& by) {
  if (m_target == kAnchor) {
    if (m_actor) {
      const plat::Vec2 anchor = draggedAnchor(m_actor, plat::Vec2(m_data.anchorX, m_data.anchorY), by);
      m_data.anchorX = anchor.x;
      m_data.anchorY = anchor.y;
    }
    showValues();
    return;
  }
  // At most one row matches; with kNone selected none does, and the move is ignored.
  for (const MarkerPoint& point : kMarkerPoints) {
    if (point.target != m_target) continue;
    m_data.*point.x += by.x;
    m_data.*point.y += by.y;
    showValues();
  }
}

void WeaponEditScene::setTrackDis(float distance) {
  // Kept from going below zero: from 1, a minus step of 2 gives 0.
  m_data.trackDis = std::max(0.0f, distance);
  showValues();
}

bool WeaponEditScene::onTouchBegan(plat::Touch* touch) {
  if (!m_actor) return false;
  // In drawing order from the top: the tie markers, the track, the picture.
  for (Target target : {kTiePoint3, kTiePoint2, kTiePoint, kTrackPoint, kAnchor}) {
    if (!hits(getMarker(target), touch->getLocation())) continue;
    m_target = target;
    m_dragging = true;
    if (target == kAnchor) m_actor->setOpacity(kDragOpacity);
    return true;
  }
  // A miss leaves m_target as it was, so the keys still move the last selection.
  return false;
}

void WeaponEditScene::onTouchMoved(plat::Touch* touch) {
  if (!m_dragging || !m_actor) return;
  // Both ends are converted before anything moves, so the same transform applies to each and the
  // difference is in the picture's own units, whatever its scale on screen.
  moveTarget(m_actor->convertToNodeSpace(touch->getLocation()) -
             m_actor->convertToNodeSpace(touch->getPreviousLocation()));
}

void WeaponEditScene::onTouchEnded(plat::Touch* touch) {
  (void)touch;
  m_dragging = false;
  if (m_actor) m_actor->setOpacity(kPictureOpacity);
}

// An arrow moves the selection its way: a marker by one unit, the picture
// (through its anchor) by a step of its size. Minus and plus shorten and
// lengthen the track.
void WeaponEditScene::onKeyPressed(plat::EventKeyboard::KeyCode code) {
  using Key = plat::EventKeyboard::KeyCode;
  if (code == Key::KEY_MINUS || code == Key::KEY_PLUS) {
    // The track distance changes whatever marker is selected.
    setTrackDis(m_data.trackDis + (code == Key::KEY_PLUS ? kTrackStep : -kTrackStep));
    return;
  }
  plat::Vec2 direction;
  switch (code) {
    case Key::KEY_LEFT_ARROW: direction = plat::Vec2(-1, 0); break;
    case Key::KEY_RIGHT_ARROW: direction = plat::Vec2(1, 0); break;
    case Key::KEY_UP_ARROW: direction = plat::Vec2(0, 1); break;
    case Key::KEY_DOWN_ARROW: direction = plat::Vec2(0, -1); break;
    default: return;
  }
  if (m_target == kAnchor) {
    // The anchor is the point of the picture pinned to its position, so it has to move against the
    // arrow: right takes 0.50 to 0.48, which shifts the picture right by 2% of its width.
    m_data.anchorX -= direction.x * kAnchorStep;
    m_data.anchorY -= direction.y * kAnchorStep;
    showValues();
  } else {
    moveTarget(direction * kMarkerStep);
  }
}

}  // namespace zarn
