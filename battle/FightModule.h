// The battle window (type 5): shows the battle the manager holds, owns its
// actor registry, runs the phases from the siege intro and the deployment
// to the fight and its end, advances everything once a frame at the chosen
// speed and hands the outcome to the manager. Shots go through the shot
// rules; this window adds only what the player sees around them.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "battle/BattleData.h"
#include "battle/BattleHits.h"
#include "battle/actor/IFightModule.h"
#include "core/IProcess.h"
#include "platform/Geometry.h"
#include "ui/framework/BaseUIModule.h"

namespace plat {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace plat

namespace zarn {

class ActorManager;
class AirForceTip;
class ScreenShakeAction;
class DragLayer;
class FightActor;
class FightArmyTipView;
class FightArrayFace;
class FightFace;
class FightGuide;

class FightModule : public BaseUIModule, public IProcess, public IFightModule {
public:
  enum Phase { kIdle = 0, kStarted = 1, kGuide = 2, kSiege = 3, kArray = 4, kArrayToFight = 5, kFighting = 6, kEnded = 7 };
  enum EFastMode { kNormal = 1, kDouble = 2, kQuadruple = 3 };
  enum CameraMode { kCameraNone = 0, kCameraFollow = 1, kCameraToPoint = 2 };
  // Siege intro steps; 0 once it is over.
  enum SiegeStep { kSiegeDone = 0, kSiegeWait = 1, kSiegeMarks = 2, kSiegePan = 3 };
  static constexpr const char* kMapPath = "csd/fight/fight_map/defense_map_%d.csb";
  static constexpr const char* kCloudPath = "csd/fight/fight_cloud.csb";
  static constexpr const char* kTargetLookPath = "csd/fight/fight_target_look.csb";
  static constexpr const char* kGridFrame = "fight_array_grid.png";
  static constexpr const char* kTargetAttackPath = "csd/fight/fight_target_attack.csb";
  static constexpr const char* kDropDownPath = "csd/fight/fight_drop_support_down.csb";
  static constexpr const char* kDropUpPath = "csd/fight/fight_drop_support_up.csb";
  static constexpr const char* kWarningMarkPath = "csd/fight/fight_drop_supportair_down.csb";
  static constexpr float kMapWidth = 750;
  static constexpr float kMapHeight = 2272;
  static constexpr int kTypeNoDeployment = 3;
  static constexpr int kTypeTutorial = 99;
  // A touch that ends nearer than this to where it began is a tap.
  static constexpr float kTapDistance = 12;
  static constexpr float kUnitCardX = 320;
  static constexpr float kUnitCardY = 568;

  // The open battle screen, or null.
  static FightModule* Current();
  // The fight's first speed: 2x in the tutorial; else the last battle's
  // 2x or 4x (4x only where allowed), anything else 1x.
  static int firstFastMode();

  FightModule();
  ~FightModule() override;

  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void show() override;
  void remove() override;
  void process(float dt) override;

  void start();
  // The windows the server's result brings, in the battle UI layer.
  void showResult();
  void showDamageReport();
  // The tutorial battle: its overlay and opening, and the points its arrows
  // show, in screen space ((0, 0) without the HUD or a target).
  void beginGuide();
  void guideToFight();
  plat::Vec2 getAirforcePosByIndex(int n) const;
  plat::Vec2 getAirfocePosAsTarget();
  FightGuide* getFightGuide() const { return m_guide; }
  plat::Node* getResultUI() const { return m_resultUI; }
  void beginFight();
  void beginArray();
  void siegeToArray() { beginArray(); }
  void beginSiege();
  void processSiege(float dt);
  void arrayToFight();
  void doFightEnd(int result);
  void sendFightEndMsg(bool win);
  void cancelFight();

  void setFastMode(int mode);
  void pauseFight() { m_paused = true; }
  void resumeFight() { m_paused = false; }
  void setActorsUIVisible(bool visible);

  // The camera: a glide of the map layer towards its target, faster each
  // frame up to a cap; a move to a point returns where it will show.
  void processCameraMove(float dt);
  plat::Vec2 moveToGuidePos(const plat::Vec2& fieldPos, float screenX, float screenY);
  void stopCamera() { m_cameraMode = kCameraNone; }
  int getCameraMode() const { return m_cameraMode; }
  float getCameraSpeed() const { return m_cameraSpeed; }
  const plat::Vec2& getCameraTarget() const { return m_cameraTarget; }
  const plat::Vec2& getMapBasePos() const { return m_mapBasePos; }

  // A light shake (0) does not cut a heavy one (1) short; a heavy one or a
  // shake of the running type starts it again.
  void addScreenShake(int type);
  void processScreeShake(float dt);
  const ScreenShakeAction* getScreenShake() const { return m_shake.get(); }

  // Deployment: the attack points and their armies.
  int64_t getActorInArray(int point) const;
  void changeArrayPointTo(int point);
  void changeArrayPointWith(int point, FightActor* other);
  plat::Vec2 getPosOfArrayPoint(int point) const;
  bool onArrayTouchBegan(const plat::Vec2& location);
  void onArrayTouchMoved(const plat::Vec2& location);
  void onArrayTouchEnded(const plat::Vec2& location);

  // The fight's touches: a drag moves the map, a tap uses the selected
  // air support or opens the card of the unit under it.
  bool onFightTouchBegan(plat::Touch* touch);
  void onFightTouchMoved(plat::Touch* touch);
  void onFightTouchEnded(plat::Touch* touch);
  void onClick(const plat::Vec2& screenPoint);

  // Air support by the slot's position in the attacker's list.
  void doAirforceSelect(int slot);
  void doAirforceCancel(int slot);
  // The point is in the units layer.
  void doAirforceUse(const plat::Vec2& point, FightActor* target);
  void doAirBorneSelect(const SBattleAirForceData& slot);
  void doAirPlaneSelect(const SBattleAirForceData& slot);
  void addAirBorne(const SBattleAirForceData& slot, const plat::Vec2& point);
  void addAirPlaneEmitter(const SBattleAirForceData& slot, const plat::Vec2& point, int64_t targetId);
  // A targeted call whose target is gone turns to the first living
  // defender, or defence building; a point attack drops a gone target.
  void addAirPlane(AirPlaneEmitter* emitter, const SBattleAirForceData& slot, const plat::Vec2& point,
                   int64_t targetId) override;
  // The strike mark, once, in the top-marks layer.
  void addAirPlaneTargetEffect(const plat::Vec2& point);
  // The hits of a bomber ride one bomb; a battle plane's land at once.
  void doBombPlaneFire(const plat::Vec2& point, BomePlaneActor* bomber) override;
  void doBattlePlaneFire(const plat::Vec2& point, BattlePlaneActor* fighter) override;
  void showWarningMark(int key, int radius, const plat::Vec2& point);
  void removeWarningMark(int key);

  // A shot: the shot rules make the hits, a bullet carries each to where
  // its target stands; a hit arrives through doActorHurt.
  void doArmyFire(FightActor* shooter, FightActor* target) override;
  void addTrackEffect(FightActor* actor) override;
  void addDispearEffect(FightActor* actor) override;
  void addBombEffect(const plat::Vec2& point) override;
  void doActorHurt(SHurtData& hit);
  void doArmyFireEffect(FightActor* shooter);
  // A once-played effect of the id in the effects layer.
  void addFightEffect(const plat::Vec2& pos, float rotation, int id);
  void doHurtTxt(FightActor* actor, const std::string& text, bool crit);
  void doMissTxt(FightActor* actor);
  void doDotTxt(FightActor* actor, int damage);
  void processDot(float dt);
  // A text over the army's place on the screen, flying to its side's end.
  void doPrintTxt(int64_t armyId, const std::string& text);

  int getPhase() const { return m_phase; }
  int getShots() const { return m_shots; }
  bool isEnded() const { return m_ended; }
  bool isPaused() const { return m_paused; }
  bool areDefendersStarted() const { return m_defendersStarted; }
  int getFastMode() const { return m_fastMode; }
  float getSpeedFactor() const { return m_speedFactor; }
  float getCountdown() const { return m_countdown; }
  int getShownCountdown() const { return m_shownCountdown; }
  int getSiegeStep() const { return m_siegeStep; }
  bool areActorsUIVisible() const { return m_actorsUIVisible; }
  ActorManager* actors() const { return m_actors.get(); }
  const SBattleTally& tally() const { return m_tally; }
  const BattleArrayData& startArray() const { return m_startArray; }
  DragLayer* getMapLayer() const { return m_mapLayer; }
  plat::Node* getBgLayer() const { return m_bgLayer; }
  plat::Node* getGroundLayer() const { return m_groundLayer; }
  plat::Node* getUnitLayer() const { return m_unitLayer; }
  plat::Node* getEffectLayer() const { return m_effectLayer; }
  plat::Node* getAirLayer() const { return m_airLayer; }
  plat::Node* getTopLayer() const { return m_topLayer; }
  plat::Node* getMapNode() const { return m_mapNode; }
  FightFace* getFightFace() const { return m_fightFace; }
  // The deployment face while the deployment runs, else null.
  FightArrayFace* getArrayFace() const { return m_arrayFace; }
  AirForceTip* getAirForceTip() const { return m_airTip; }
  // The unit card while it is open, else null.
  FightArmyTipView* getArmyTipView() const;
  int getSelectedSlot() const { return m_selectedSlot; }
  std::size_t getWarningMarkCount() const { return m_warningMarks.size(); }

private:
  void forgetResultWindows();
  void buildBackground();
  void placeTroop(BattleArrayData& troop, bool attacker, const std::map<int, SFightBeginPoint>& points,
                  float rotation);
  void countdown(float dt);
  void launchBullet(int effectId, FightActor* shooter, const SHurtData& hit);
  void floatText(FightActor* actor, plat::Node* text, float seconds, float rise, float top, float scale);
  void showStatusEffect(int64_t targetId, int skillId, bool buff);
  const SBattleAirForceData* slotAt(int slot) const;
  void closeHud();
  plat::Vec2 toUnitLayer(const plat::Vec2& location) const;
  int pointUnder(const plat::Vec2& location) const;
  void dragTo(const plat::Vec2& location);
  void addTouchListener();

  SFightSceneData m_scene;
  BattleArrayData m_startArray;
  SBattleTally m_tally;
  int m_phase = kIdle;
  int m_shots = 0;
  bool m_paused = false;
  bool m_defendersStarted = true;
  bool m_ended = false;
  std::unique_ptr<ActorManager> m_actors;

  DragLayer* m_mapLayer = nullptr;
  plat::Node* m_bgLayer = nullptr;
  plat::Node* m_groundLayer = nullptr;
  plat::Node* m_unitLayer = nullptr;
  plat::Node* m_effectLayer = nullptr;
  plat::Node* m_airLayer = nullptr;
  plat::Node* m_topLayer = nullptr;
  plat::Node* m_mapNode = nullptr;
  plat::Vec2 m_mapBasePos;
  int m_cameraMode = kCameraNone;
  float m_cameraSpeed = 0;
  plat::Vec2 m_cameraTarget;
  std::unique_ptr<ScreenShakeAction> m_shake;
  plat::EventListenerTouchOneByOne* m_listener = nullptr;
  // Retained while this screen lives; taken off their layer with it.
  plat::Node* m_resultUI = nullptr;
  FightGuide* m_guide = nullptr;  // retained; in the battle tutorial layer
  std::vector<plat::Node*> m_guideMarks;
  std::vector<plat::Node*> m_damageReports;
  // The HUD parts in the battle UI layer, each retained while held.
  FightFace* m_fightFace = nullptr;
  FightArrayFace* m_arrayFace = nullptr;
  AirForceTip* m_airTip = nullptr;
  FightArmyTipView* m_armyTip = nullptr;
  int m_selectedSlot = -1;
  // Retained; a second mark under a key only replaces the first here.
  std::unordered_map<int, plat::Node*> m_warningMarks;

  bool m_dragging = false;
  plat::Vec2 m_touchStart;
  plat::Vec2 m_dragOrigin;
  FightActor* m_dragged = nullptr;
  int m_curPoint = 0;

  int m_fastMode = kNormal;
  float m_speedFactor = 1;
  bool m_actorsUIVisible = false;
  float m_countdown = 100;
  int m_shownCountdown = -1;

  int m_siegeStep = kSiegeDone;
  float m_siegeTimer = 0;
  float m_siegeY0 = 0;
  float m_siegeHalf = 0;
  std::deque<int64_t> m_siegeQueue;
};

}  // namespace zarn
