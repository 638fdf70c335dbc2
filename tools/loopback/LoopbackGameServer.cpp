/*
 * Turns received frames into scripted replies: the constructor hooks answer() to the frame server,
 * and pumping that server runs it for each complete frame. Handshake and login ids are handled in
 * a switch driven by the configuration, other ids by the handlers registered with on(). send()
 * writes a reply, remembers a failed write and shows the reply to the observer.
 */
#include "tools/loopback/LoopbackGameServer.h"

#include "net/ByteArray.h"
#include "net/protocol/HumanWire.h"
#include "net/protocol/PlayerCGMessage.h"
#include "net/protocol/PlayerWire.h"
#include "net/protocol/SampleCGMessage.h"
#include "net/protocol/SharedRecords.h"
#include "net/protocol/Wire.h"
#include "tools/loopback/Reply.h"

namespace zarn::loopback {
// The size is passed along, so zero bytes inside the body do not cut it short.
std::string bytesOf(const ByteArray& body) { return std::string(body.getData(), body.size()); }

void readRequest(const Frame& frame, ByteArray& in) {
  in.writeData(frame.body.data(), static_cast<unsigned>(frame.body.size()));
  in.resetRead();
}

void LoopbackGameServer::on(short requestId, RequestHandler handler) {
  m_handlers[requestId] = std::move(handler);
}

LoopbackGameServer::LoopbackGameServer(GameServerConfig config) : m_config(std::move(config)) {
  // The lambda holds this, so the object must stay at one address; that is why it cannot be
  // copied.
  m_server.setFrameHandler([this](const Frame& frame, LoopbackServer&) { answer(frame); });
}

std::vector<short> LoopbackGameServer::receivedIds() const {
  std::vector<short> ids;
  for (const Frame& f : m_server.received()) ids.push_back(f.id);
  return ids;
}

void LoopbackGameServer::send(short id, const std::string& body) {
  if (!m_server.sendFrame(id, body)) m_sendsOk = false;
  // The observer sees the reply even if the write failed, with a length that counts header and
  // body as on the wire.
  if (m_replyObserver) {
    Frame reply;
    reply.length = static_cast<int>(kHeaderSize + body.size());
    reply.id = id;
    reply.body = body;
    m_replyObserver(reply, *this);
  }
}

void LoopbackGameServer::answer(const Frame& frame) {
  // Runs first, so a configuration change made here already shapes the reply to this request.
  if (m_requestObserver) m_requestObserver(frame, *this);
  switch (frame.id) {
    case SampleRequests::CG_HANDSHAKE::kId:
      reply<&CommonHandler::GC_HANDSHAKE>(*this);
      break;
    case PlayerRequests::CG_PLAYER_LOGIN::kId:
      if (m_config.exceptionOnLogin) {
        reply<&PlayerHandler::GC_NOTIFY_EXCEPTION>(*this, m_config.exceptionCode, m_config.exceptionMessage);
      } else {
        reply<&PlayerHandler::GC_PLAYER_LOGIN>(*this, m_config.loginResult, m_config.loginMessage);
      }
      break;
    case PlayerRequests::CG_ROLE_LIST::kId: {
      reply<&PlayerHandler::GC_ROLE_LIST>(*this, m_config.roles, m_config.roleIndex);
      break;
    }
    case PlayerRequests::CG_CREATE_ROLE::kId: {
      // The request's name, as the client wrote it.
      const auto values = readRequest<PlayerRequests::CG_CREATE_ROLE>(frame);
      // A body that cannot be read gives an empty name, and the role is still created.
      m_createdName = values ? std::get<0>(*values) : std::string();
      RoleInfoData role;
      role.roleId = m_config.createdRoleId;
      role.roleName = m_createdName;
      m_config.roles.push_back(role);
      // The new role is last in the list: with two roles before it the index becomes 2, which the
      // next role list reply carries.
      m_config.roleIndex = static_cast<int>(m_config.roles.size()) - 1;
      reply<&PlayerHandler::GC_CREATE_ROLE>(*this, 0, std::string());
      break;
    }
    case PlayerRequests::CG_SELECT_ROLE::kId:
      reply<&PlayerHandler::GC_SELECT_ROLE>(*this, m_config.selectResult, m_config.selectMessage);
      break;
    case PlayerRequests::CG_ENTER_GAME::kId: {
      reply<&PlayerHandler::GC_SCENE_INFO>(*this, m_config.scenes);
      reply<&HumanHandler::GC_HUMAN_DETAIL_INFO>(*this, m_config.human);
      if (!m_config.properties.empty()) {
        // Kind 1: the own player.
        reply<&HumanHandler::GC_PROPERTY_CHANGED_NUMBER>(*this, static_cast<short>(1), m_config.human.playerId,
                                                         m_config.properties);
      }
      if (m_config.beforeEnterScene) m_config.beforeEnterScene(*this);
      reply<&PlayerHandler::GC_ENTER_SCENE>(*this);
      break;
    }
    // An id with neither a case nor a registered handler gets no reply.
    default: {
      auto it = m_handlers.find(frame.id);
      if (it != m_handlers.end()) it->second(frame, *this);
      break;
    }
  }
}

}  // namespace zarn::loopback
