#include "net/protocol/CommonCGMessage.h"

#include "net/protocol/CGMessage.h"

namespace zarn {

void CommonCGMessage::CG_SELECT_OPTION(const std::string& key, const std::string& answer) {
  sendRequest(512, key, answer);
}

void CommonCGMessage::CG_GAME_SETTINGS(const std::string& settings) { sendRequest(514, settings); }

void CommonCGMessage::CG_GAME_NOTICE() { sendRequest(518); }

void CommonCGMessage::CG_CLIENT_CRASH_INFO(const std::string& text1, const std::string& text2,
                                           const std::string& text3, const std::string& text4) {
  sendRequest(520, text1, text2, text3, text4);
}

void CommonCGMessage::CG_CLIENT_STATUS_TRACE(const std::string& text1, const std::string& text2,
                                             const std::string& text3, const std::string& text4,
                                             const std::string& text5, const std::string& text6, int value,
                                             const std::string& text7) {
  sendRequest(522, text1, text2, text3, text4, text5, text6, value, text7);
}

void CommonCGMessage::CG_CONTACT_INFO() { sendRequest(528); }

}  // namespace zarn
