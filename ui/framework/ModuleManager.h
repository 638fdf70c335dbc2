// The one registry of windows: builds a window from its module type, puts it
// on a layer, remembers the open ones (one per type), raises an open one
// instead of building a second, switches the current scene, keeps the HUD
// apart, opens building popups by building id, and raises 200001 when no
// ordinary window is left. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "ui/framework/ModuleType.h"

namespace plat {
class Node;
}

namespace zarn {

class BaseUIModule;
class BuildingBaseModule;
struct AirForceInfoData;
struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

class ModuleManager : public Singleton<ModuleManager> {
public:
  // The builder of the function-open pop-up, the one window of type -1 the
  // registry builds.
  static constexpr ModuleType kFuncOpenBuilder = module::kNone;
  // Builds one window: autoreleased, init() done; null on failure.
  using Builder = std::function<BaseUIModule*()>;

  // Installs the builders of the game's window classes.
  ModuleManager();
  // Forgets every window without touching them.
  ~ModuleManager() override;

  // The factory: the builder of a type, replacing one set before; an empty
  // builder removes it.
  void setBuilder(ModuleType type, Builder builder);
  bool hasBuilder(ModuleType type) const;
  // The types that have a builder, ascending.
  std::vector<ModuleType> getBuilderTypes() const;

  BaseUIModule* showModuleInLayer(ModuleType type, plat::Node* layer);
  // Types 1 and 10 go to showLoginModule, the rest to the module layer.
  BaseUIModule* showModule(ModuleType type);
  // Type 1 with the SDK login on (or no configuration), else 10.
  BaseUIModule* showLoginModule();
  BaseUIModule* showSceneModule(ModuleType type);
  BaseUIModule* showMainFace();
  void updateMainFace();

  // A scene type gives the current scene when it has that type, 4 the HUD,
  // anything else the registered window.
  BaseUIModule* getModule(ModuleType type) const;
  // The open window of the type as the window class a caller asks for;
  // null when none is open or it is not one.
  template <typename T>
  T* getModule(ModuleType type) const {
    return dynamic_cast<T*>(getModule(type));
  }
  // The open battle screen, or null (also before the registry exists).
  static BaseUIModule* GetFightModule();
  // -1 without a current scene.
  int getCureSceneModuleType() const;

  void removeModule(ModuleType type);
  // Called by every window's destructor: the entry goes only when it is
  // that very window, so a newer window of the type keeps its place.
  void removeModuleIndex(ModuleType type, const BaseUIModule* module);
  // Closes every registered window but the quest window, which is hidden.
  void removeAllModules();
  void checkModuleMapEmpty();
  static bool isTypeEffectWorldBtn(ModuleType type);
  void showMainFaceCityBtn(ModuleType type);

  // The module type of a building id; 0 for an id without one.
  static ModuleType getBuildingModuleType(short buildingId);
  // The open popup of the id's type; null when none is open or what is
  // open under that type is no building popup.
  BuildingBaseModule* getBuildingModuleByBID(short buildingId) const;
  // A building popup is always built anew; null when the type's builder
  // makes no building popup.
  BuildingBaseModule* showBuildingModule(ModuleType type, short buildingId, int tab, plat::Node* layer);
  BuildingBaseModule* showBuildingModule(ModuleType type, short buildingId, int tab);
  // Whatever belongs to a building id, on tab 1; a null layer is the module
  // layer. The popup, or null when none was opened.
  BuildingBaseModule* showBuildingModule(short buildingId, plat::Node* layer);

  static void enterScene();
  // Null while the battle's resources load (their end calls it again) or
  // when a battle screen is already open.
  BaseUIModule* showFightModule();
  // False when nothing opened (the caller may keep the notice).
  bool showNoticeDetail(const std::string& title, const std::string& text, bool fromCity);
  BaseUIModule* showQueueListModuleInLayer(int tab, plat::Node* layer);
  BaseUIModule* showQueueListModule(int tab);
  // The soldier type tip (55) and the officer tip (53) in a layer, filled
  // with the row; null when nothing opened (also for a null row).
  BaseUIModule* showSoldierInfoModule(const SoldierTemplate* row, plat::Node* layer);
  BaseUIModule* showPetInfoModule(const PetTemplate& row, plat::Node* layer);
  // The air unit's tip (77) and its research confirmation (78), filled.
  BaseUIModule* showAirForceInfoModule(const SAirForceDetailTmplData& unit, plat::Node* layer);
  BaseUIModule* showAirForceResearchConfirmModule(const AirForceInfoData& record, plat::Node* layer);
  // The two standard dialogs on the top layer; neither enters the table.
  BaseUIModule* showTipInfoModule(const std::string& title, const std::string& text,
                                  const std::string& buttonText);
  // The owner is the window that asks (its callbacks reach into it): the
  // dialog closes, its callbacks unrun, when the owner is destroyed. Null
  // only where no window asks.
  BaseUIModule* showTipAskModule(plat::Node* owner, const std::string& title, const std::string& text,
                                 const std::string& extra, const std::string& yesText,
                                 const std::string& noText, std::function<void()> onYes,
                                 std::function<void()> onNo);
  // The next queued pop-up of a newly opened game function; null when none.
  static BaseUIModule* showGameFuncOpenModule();

  bool isSceneType(ModuleType type) const;
  const std::vector<ModuleType>& sceneTypes() const { return m_sceneTypes; }
  BaseUIModule* getSceneModule() const { return m_pSceneModule; }
  int getSceneType() const { return m_sceneType; }
  BaseUIModule* getMainFace() const { return m_pMainFace; }
  // The registered types in ascending order.
  std::vector<ModuleType> getModuleTypes() const;

private:
  // Runs the type's builder; a window destroyed while it is being built
  // (its init failed) does not run the empty-table check.
  BaseUIModule* build(ModuleType type, const char* caller);
  static void playPanelOpen();

  std::vector<ModuleType> m_sceneTypes;
  std::map<ModuleType, Builder> m_builders;
  // Not retained: the node tree keeps each window, and its destructor
  // takes it out (removeModuleIndex).
  std::map<ModuleType, BaseUIModule*> m_modules;
  BaseUIModule* m_pSceneModule = nullptr;
  int m_sceneType = 0;
  BaseUIModule* m_pMainFace = nullptr;
  int m_building = 0;
};

}  // namespace zarn
