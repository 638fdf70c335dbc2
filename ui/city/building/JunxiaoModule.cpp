/*
 * Fills the shared building window with three tabs, each built the first time it is asked for and
 * then reused. Switching tabs goes through the base class, after which the training tab requests
 * its list from the server and the officer tab redraws from what is at hand. The lookups at the
 * end reach into the built tabs.
 */
#include "ui/city/building/JunxiaoModule.h"

#include "net/protocol/PetCGMessage.h"
#include "ui/city/building/BuildingTabJianZao.h"
#include "ui/city/officer/PetManagerTab.h"
#include "ui/city/officer/PetTrainingTab.h"
#include "ui/framework/DisplayUtil.h"

namespace zarn {

JunxiaoModule::JunxiaoModule() : BuildingBaseModule(module::kJunxiao) {}

void JunxiaoModule::initTabs() {
  setTabTitles("building_tab_jianzao", "building_tab_junguanguanli", "building_tab_xunlian", nullptr);
}

plat::Node* JunxiaoModule::getTabView(int tab) {
  // Tabs count from 1 and their slots from 0, so tab 1 lives in slot 0. The null test keeps a
  // second call from building another view.
  if (tab == 1 && !m_tabViews[0]) return keepTabView(1, BuildingTabJianZao::create(m_buildingId));
  if (tab == 2 && !m_tabViews[1]) return keepTabView(2, PetManagerTab::create());
  if (tab == 3 && !m_tabViews[2]) return keepTabView(3, PetTrainingTab::create());
  return tab >= 1 && tab <= 3 ? m_tabViews[tab - 1] : nullptr;
}

void JunxiaoModule::showTab(int tab) {
  if (tab == m_curTab) return;
  BuildingBaseModule::showTab(tab);
  // Tests m_curTab after the base call, not the argument, so the request goes out only if the
  // window really moved to this tab.
  if (m_curTab == 3) PetCGMessage::CG_PET_TRAINING_LIST();
  if (m_curTab == 2)
    if (auto* list = dynamic_cast<PetManagerTab*>(m_tabViews[1])) list->updateView();
}

MPetItem* JunxiaoModule::getPetItem(int templateId) {
  // A tab not built yet is a null slot; dynamic_cast passes null through, so no separate test is
  // needed.
  auto* list = dynamic_cast<PetManagerTab*>(m_tabViews[1]);
  return list ? list->getPetItem(templateId) : nullptr;
}

plat::Node* JunxiaoModule::getTrainingPetBtn(int n) {
  auto* training = dynamic_cast<PetTrainingTab*>(m_tabViews[2]);
  return training ? training->getTrainingBtn(n) : nullptr;
}

plat::Node* JunxiaoModule::getTrainingModeItem(int n) {
  auto* training = dynamic_cast<PetTrainingTab*>(m_tabViews[2]);
  return training ? training->getTrainingModeItem(n) : nullptr;
}

plat::Node* JunxiaoModule::getTrainingBtn(int) {
  auto* training = dynamic_cast<PetTrainingTab*>(m_tabViews[2]);
  return training ? DisplayUtil::FindChildByName(training, "Node.btn_training") : nullptr;
}

}  // namespace zarn
