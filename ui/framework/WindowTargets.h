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
struct ItemTemplate;
struct PetTemplate;
struct SAirForceDetailTmplData;
struct SoldierTemplate;

// WorldModule (scene type 3).
class WorldSceneTarget {
public:
  virtual ~WorldSceneTarget() = default;
  virtual void showBottomWorldBtn(bool show) = 0;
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


}  // namespace zarn
