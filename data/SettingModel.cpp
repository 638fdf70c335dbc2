/*
 * Keeps a local copy of the consume-confirm setting and raises an event only when a value set from
 * outside differs from it.
 */
#include "data/SettingModel.h"

#include "core/ResponderManager.h"
#include "net/protocol/HumanCGMessage.h"

namespace zarn {

void SettingModel::setConsumeConfirm(bool on) {
  if (on == m_consumeConfirm) return;
  m_consumeConfirm = on;
  ResponderManager::dispatch<kEventConsumeConfirmChanged>();
}

void SettingModel::switchConsumeConfirm() {
  m_consumeConfirm = !m_consumeConfirm;
  HumanCGMessage::CG_SET_CONSUME_CONFIRM(m_consumeConfirm);
}

}  // namespace zarn
