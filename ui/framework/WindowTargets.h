// What the registry and the item pop-ups ask of windows that other parts of
// the game build. Each is a small mix-in the window class derives beside its
// base; the caller finds the open window by type and casts to it
// (ModuleManager::getModule<T>), so a window not built yet is simply absent.
#pragma once

#include <string>
#include <vector>

namespace zarn {

class BaseUIModule;
class KeyValuePairIntData;
struct GameFuncOpenTemplate;
struct GuildDevDegreeRankingData;
struct ItemTemplate;
struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

// MainFaceModule (type 4).
class MainFaceTarget {
public:
  virtual ~MainFaceTarget() = default;
  // The HUD takes the layout of the scene (null: none).
  virtual void updateForModule(BaseUIModule* scene) = 0;
  virtual void showWorldBtn(bool show) = 0;
};

// WorldModule (scene type 3).
class WorldSceneTarget {
public:
  virtual ~WorldSceneTarget() = default;
  virtual void showBottomWorldBtn(bool show) = 0;
};

// BuildingBaseModule (types 15 to 31): its building id, stored before show().
class BuildingIdTarget {
public:
  virtual ~BuildingIdTarget() = default;
  virtual void setBuildingId(short buildingId) = 0;
};

// QueueListModule (type 35).
class QueueListTarget {
public:
  virtual ~QueueListTarget() = default;
  virtual void showTab(int tab) = 0;
};

// GameNoticeDetailModule (type 112).
class NoticeDetailTarget {
public:
  virtual ~NoticeDetailTarget() = default;
  virtual void setFromCity(bool fromCity) = 0;
  virtual void setNoticeContent(const std::string& title, const std::string& text) = 0;
};

// ItemTipsModule (type 92).
class ItemTipsTarget {
public:
  virtual ~ItemTipsTarget() = default;
  virtual void setData(const ItemTemplate& item) = 0;
  virtual void setShowDrop(bool showDrop) = 0;
};

// ItemGetAllModule (type 106): its four forms of setData.
class ItemGetAllTarget {
public:
  virtual ~ItemGetAllTarget() = default;
  virtual void setData(const std::vector<KeyValuePairIntData>& items) = 0;
  virtual void setData(const SAirForceDetailTmplData& unit) = 0;
  virtual void setData(const PetTemplate& officer) = 0;
  virtual void setData(const SoldierTemplate& soldier) = 0;
};

// GameFuncOpenModule (type -1, built by the registry's builder for -1): the
// newly opened function it presents.
class FuncOpenTarget {
public:
  virtual ~FuncOpenTarget() = default;
  virtual void setData(const GameFuncOpenTemplate& row) = 0;
};

// GuildInfoModule (type 57): the guild card filled from a guild ranking row.
class GuildRankCardTarget {
public:
  virtual ~GuildRankCardTarget() = default;
  virtual void setData(const GuildDevDegreeRankingData& row) = 0;
};

}  // namespace zarn
