/*
 * Copies the login-box replies into CLoginModel and then raises the matching event, which goes out
 * even without a model. Panel values arrive as bare arrays, so the index alone decides which field
 * a value lands in.
 */
#include "net/protocol/CloginHandler.h"

#include "core/ResponderManager.h"
#include "data/CLoginModel.h"

namespace zarn {

void CloginHandler::GC_SHOW_CLOGIN_PANEL(const std::vector<CLoginBoxData>& boxes,
                                         const std::array<short, 7>& panel,
                                         const std::vector<std::string>& lines) {
  if (CLoginModel* model = CLoginModel::Instance()) {
    model->saveCLoginBoxDatas(boxes);
    model->value1 = panel[0];
    model->freeOpens = panel[1];
    model->value3 = panel[2];
    model->value4 = panel[3];
    model->value5 = panel[4];
    model->openCost = panel[5];
    model->refreshCost = panel[6];
    model->saveCLoginBoxLogs(lines);
  }
  ResponderManager::dispatch<kEventShowCloginPanel>();
}

void CloginHandler::GC_OPEN_CLOGIN_BOX(int result, const std::vector<CLoginBoxData>& opened,
                                       const std::array<short, 4>& panel) {
  if (CLoginModel* model = CLoginModel::Instance()) {
    model->openResult = result;
    model->saveOpenBoxDatas(opened);
    // This reply leaves out value1 and both costs, so the indexes are one lower than in
    // GC_SHOW_CLOGIN_PANEL: freeOpens is panel[0] here and panel[1] there. The costs are not
    // touched.
    model->freeOpens = panel[0];
    model->value3 = panel[1];
    model->value4 = panel[2];
    model->value5 = panel[3];
  }
  ResponderManager::dispatch<kEventOpenCloginBox>();
}

void CloginHandler::GC_REFRESH_CLOGIN_LOG(const std::string& line) {
  if (CLoginModel* model = CLoginModel::Instance()) model->addCLoginBoxLog(line);
  ResponderManager::dispatch<kEventRefreshCloginLog>(line.c_str());
}

}  // namespace zarn
