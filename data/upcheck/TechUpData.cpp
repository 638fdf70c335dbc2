/*
 * Checks a technology against the institute's level and the player's resources. setData keeps only
 * the type; the tests and subscriptions read the model's record of that type, so a changed record
 * counts from the next test on.
 */
#include "data/upcheck/TechUpData.h"

#include "data/TechModel.h"

namespace zarn {

namespace {

constexpr short kResearchInstitute = 12;

}  // namespace

TechUpData::TechUpData(const TechInfoData* tech) : BaseUpData(kFamilyTech, kKindTech, false, false, false) {
  setData(tech);
}

const TechInfoData* TechUpData::getTarget() const {
  const TechModel* techs = TechModel::Instance();
  return m_type && techs ? techs->getPetDataById(m_type) : nullptr;
}

void TechUpData::setData(const TechInfoData* tech) {
  removeEvents();
  m_type = tech ? tech->techType : 0;
  // A type the model has no record of fails even when tech was given, and gets no listeners.
  if (!getTarget()) {
    resOk = itemOk = levelOk = false;
    return;
  }
  updateLevel();
  updateItem();
  updateRes();
  addEvents();
}

void TechUpData::updateLevel() {
  const TechInfoData* tech = getTarget();
  const int institute = buildingLevel(kResearchInstitute);
  // A negative building level fails by itself, whatever needLevel holds.
  levelOk = tech && institute >= 0 && institute >= tech->needLevel;
}

void TechUpData::updateRes() {
  const TechInfoData* tech = getTarget();
  // A technology without positive costs passes.
  resOk = tech != nullptr;
  if (!tech) return;
  for (const ResourceInfoData& cost : tech->costs)
    if (cost.amount > 0 && !resPasses(cost.resId, cost.amount)) resOk = false;
}

void TechUpData::addEvents() {
  const TechInfoData* tech = getTarget();
  if (!tech) return;
  for (const ResourceInfoData& cost : tech->costs)
    if (cost.amount > 0) listenRes(cost.resId);
  listenBuilding(kResearchInstitute);
}

}  // namespace zarn
