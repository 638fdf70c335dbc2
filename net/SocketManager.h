// Makes and destroys the client's sockets; owned by MsgManager.
#pragma once

#include "core/Singleton.h"

namespace zarn {

class ClientSocket;

class SocketManager : public Singleton<SocketManager> {
public:
  SocketManager() = default;
  ~SocketManager() override = default;

  bool init() { return true; }
  void destroy() {}

  // An IPv4 TCP socket, or null when the platform refuses one.
  ClientSocket* createClientSocket();
  // Closes and frees; null is fine.
  void destroyClientSocket(ClientSocket* socket);
  // The platform's last error number.
  int getLastErroCode() const;
};

}  // namespace zarn
