/*
 * Holds what windows share: the module type, node lookup below the content and background roots,
 * and the way out of the bus and the registry on destruction.
 */
#include "ui/framework/BaseUIModule.h"

#include "core/ResponderManager.h"
#include "ui/framework/DisplayUtil.h"
#include "ui/framework/ModuleManager.h"

namespace zarn {

BaseUIModule::BaseUIModule(ModuleType type) : m_moduleType(type) {}

BaseUIModule::~BaseUIModule() {
  // forget() does not ask for the ids again: listResponder is pure here.
  ResponderManager::forget(this);
  // Instance() can give null, and then there is no index to leave.
  if (ModuleManager* modules = ModuleManager::Instance()) modules->removeModuleIndex(m_moduleType, this);
}

plat::Node* BaseUIModule::getContentNode(const std::string& path) {
  return DisplayUtil::GetChildByName(m_pContentNode, path);
}

plat::Node* BaseUIModule::getBgNode(const std::string& path) {
  return DisplayUtil::GetChildByName(m_pBgNode, path);
}

bool BaseUIModule::init() { return plat::Layer::init(); }

}  // namespace zarn
