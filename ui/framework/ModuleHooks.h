// What the window registry asks of the models and of window classes that
// other parts of the game provide. Each hook stays empty until its owner
// connects it (in installGameModules, ModuleFactory.cpp); an empty hook
// gives the cautious answer written beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zarn {

class BaseUIModule;
class KeyValuePairIntData;
struct ItemTemplate;
struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

struct ModuleHooks {
  // --- models ---
  // BuildingModel: true when the player has a record of the building and
  // isBuildingLocked(record, true) says locked (that call shows its tip).
  // Empty: not locked.
  std::function<bool(short buildingId)> isBuildingLocked;
  // PlayerModel::buyCdQueue(queueType). Empty: nothing is sent (logged).
  std::function<void(int queueType)> buyCdQueue;
  // GuildModel::openGuildRequest(). Empty: nothing is sent (logged).
  std::function<void()> openGuildRequest;
  // GameFuncModel::isFuncOpened(funcId, showTip). Empty: closed.
  std::function<bool(int funcId, bool showTip)> isFuncOpened;
  // The level of PlayerModel::getHuman(); 0 without a player. Empty: 0.
  std::function<int()> playerLevel;
  // UpCheckModel::initAllDatas(). Empty: nothing.
  std::function<void()> initUpgradeMarks;
  // GameFuncModel::popCurOpenData(), then a GameFuncOpenModule built
  // (autoreleased) and handed the popped row; null when nothing is queued
  // or the window failed to build. Empty: null.
  std::function<BaseUIModule*()> buildNextFuncOpen;

  // --- windows of later parts (each receives the window as the registry
  // holds it; an empty hook does nothing) ---
  // MainFaceModule::updateForModule(scene): the HUD takes the scene's layout.
  std::function<void(BaseUIModule* face, BaseUIModule* scene)> updateFaceForModule;
  // MainFaceModule::showWorldBtn(show).
  std::function<void(BaseUIModule* face, bool show)> showFaceWorldBtn;
  // WorldModule::showBottomWorldBtn(show).
  std::function<void(BaseUIModule* world, bool show)> showBottomWorldBtn;
  // BuildingBaseModule: the building id stored before show(), then showTab.
  std::function<void(BaseUIModule* popup, short buildingId)> setBuildingId;
  std::function<void(BaseUIModule* popup, int tab)> showBuildingTab;
  // QueueListModule::showTab(tab).
  std::function<void(BaseUIModule* window, int tab)> showQueueTab;
  // GameNoticeDetailModule: the from-city flag, then setNoticeContent.
  std::function<void(BaseUIModule* window, bool fromCity, const std::string& title, const std::string& text)>
      setNoticeDetail;
  // TipsPanelInfoModule::setContentText(title, text, buttonText) and a
  // confirm callback that does nothing.
  std::function<void(BaseUIModule* dialog, const std::string& title, const std::string& text,
                     const std::string& buttonText)>
      setTipInfoContent;
  // TipsPanelAskModule::setContentText(title, text, extra, yes, no) and the
  // two callbacks.
  std::function<void(BaseUIModule* dialog, const std::string& title, const std::string& text,
                     const std::string& extra, const std::string& yesText, const std::string& noText,
                     std::function<void()> onYes, std::function<void()> onNo)>
      setTipAskContent;

  // --- the item windows (92 and 106) ---
  // ItemTipsModule::setData(item), then its show-drop flag.
  std::function<void(BaseUIModule* tip, const ItemTemplate& item, bool showDrop)> setItemTipData;
  // The four forms of ItemGetAllModule::setData.
  std::function<void(BaseUIModule* window, const std::vector<KeyValuePairIntData>& items)> setGetAllItems;
  std::function<void(BaseUIModule* window, const SAirForceDetailTmplData& unit)> setGetAllAirForce;
  std::function<void(BaseUIModule* window, const PetTemplate& officer)> setGetAllPet;
  std::function<void(BaseUIModule* window, const SoldierTemplate& soldier)> setGetAllSoldier;
};

}  // namespace zarn
