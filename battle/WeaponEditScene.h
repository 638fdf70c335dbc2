// The unit picture look editor: a picture's anchor, its three tie points,
// its track point and track distance and its shadow kind, set on the
// picture by dragging and keys and saved into the weapon look data.
#pragma once

#include "battle/BaseScene.h"
#include "data/DataManager.h"

namespace plat {
class Label;
class Sprite;
}  // namespace plat

namespace zarn {

// The track marker: a centre point and two track marks a track distance
// apart around it.
class ActorTrack : public plat::Node {
public:
  static constexpr float kSize = 30;
  static ActorTrack* create(float distance);
  bool init() override;
  void setTrackDis(float distance);
  float getTrackDis() const { return m_distance; }
  plat::Sprite* getMark(int index) const { return index == 0 ? m_first : m_second; }

private:
  float m_distance = 50;
  plat::Sprite* m_first = nullptr;
  plat::Sprite* m_second = nullptr;
};

class WeaponEditScene : public BaseScene {
public:
  // What a touch or the keys move.
  enum Target { kNone = 0, kAnchor = 1, kTiePoint = 2, kTiePoint2 = 22, kTiePoint3 = 23, kTrackPoint = 3 };
  static constexpr float kAnchorStep = 0.02f;
  static constexpr float kMarkerStep = 1;
  static constexpr float kTrackStep = 2;
  static constexpr uint8_t kPictureOpacity = 200;
  static constexpr uint8_t kDragOpacity = 160;

  static WeaponEditScene* create() { return createScene<WeaponEditScene>(); }
  WeaponEditScene() : BaseScene(101) {}
  ~WeaponEditScene() override;
  bool init() override;

  const SWeaponEditData& getData() const { return m_data; }
  plat::Sprite* getEditActor() const { return m_actor; }
  plat::Node* getMarker(Target target) const;
  ActorTrack* getTrack() const { return m_track; }
  Target getTarget() const { return m_target; }

  void onUse() override;
  void onSave() override;

  void editBoxEditingDidEnd(plat::ui::EditBox* box) override;

protected:
  bool onTouchBegan(plat::Touch* touch) override;
  void onTouchMoved(plat::Touch* touch) override;
  void onTouchEnded(plat::Touch* touch) override;
  void onKeyPressed(plat::EventKeyboard::KeyCode code) override;

private:
  void changeId(int id);
  void removeActor();
  void moveTarget(const plat::Vec2& by);
  void setTrackDis(float distance);
  // The markers into the record and the labels.
  void readMarkers();
  void showValues();

  SWeaponEditData m_data;
  plat::ui::EditBox* m_idBox = nullptr;
  plat::ui::EditBox* m_fileBox = nullptr;
  plat::ui::EditBox* m_shadowBox = nullptr;
  plat::Label* m_anchorLabel = nullptr;
  plat::Label* m_tieLabels[3] = {nullptr, nullptr, nullptr};
  plat::Label* m_trackLabel = nullptr;
  plat::Sprite* m_actor = nullptr;  // a child of the centre; the markers are its children
  plat::Node* m_ties[3] = {nullptr, nullptr, nullptr};
  ActorTrack* m_track = nullptr;
  Target m_target = kNone;
  bool m_dragging = false;
};

}  // namespace zarn
