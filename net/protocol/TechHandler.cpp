/*
 * Hands each technology reply to TechModel before dispatching its event, so the model has been
 * given the data by the time the event goes out. A missing model skips only the storing; the log
 * line and the event still follow.
 */
#include "net/protocol/TechHandler.h"

#include "core/ResponderManager.h"
#include "data/TechModel.h"
#include "data/UpCheckModel.h"
#include "platform/Log.h"

namespace zarn {

void TechHandler::GC_TECH_LIST(const std::vector<TechInfoData>& techs) {
  if (TechModel* model = TechModel::Instance()) model->saveTechDataInfos(techs);
  plat::log("[GC_TECH_LIST] size: %d", static_cast<int>(techs.size()));
  ResponderManager::dispatch<kEventTechList>();
}

void TechHandler::GC_TECH_UPDATE(const TechInfoData& tech) {
  if (TechModel* model = TechModel::Instance()) model->updateTechData(tech);
  plat::log("[GC_TECH_UPDATE]techid = %d", tech.techType);
  ResponderManager::dispatch<kEventTechUpdate>(static_cast<int>(tech.techType));
  if (UpCheckModel* checks = UpCheckModel::Instance()) checks->updateTechData(tech);
}

}  // namespace zarn
