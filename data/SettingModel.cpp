#include "data/SettingModel.h"

#include "core/ResponderManager.h"

#if __has_include("net/protocol/HumanCGMessage.h")
#include "net/protocol/HumanCGMessage.h"
#define ZARN_HAS_HUMAN_REQUESTS 1
#else
#include "platform/Log.h"
#endif

namespace zarn {

void SettingModel::setConsumeConfirm(bool on) {
  if (on == m_consumeConfirm) return;
  m_consumeConfirm = on;
  ResponderManager::dispatch<kEventConsumeConfirmChanged>();
}

void SettingModel::switchConsumeConfirm() {
  m_consumeConfirm = !m_consumeConfirm;
  (void)m_unread;
#ifdef ZARN_HAS_HUMAN_REQUESTS
  HumanCGMessage::CG_SET_CONSUME_CONFIRM(m_consumeConfirm);
#else
  // Until the human family's requests exist the server is not told.
  plat::log("[SettingModel] no HumanCGMessage::CG_SET_CONSUME_CONFIRM yet, %d not sent", m_consumeConfirm);
#endif
}

}  // namespace zarn
