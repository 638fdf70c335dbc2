/*
 * Hands out heap-allocated sockets that are already open; the caller owns each until it passes it
 * to destroyClientSocket.
 */
#include "net/SocketManager.h"

#include <cerrno>

#include "net/ClientSocket.h"

namespace zarn {

ClientSocket* SocketManager::createClientSocket() {
  ClientSocket* socket = new ClientSocket();
  if (!socket->open()) {
    delete socket;
    return nullptr;
  }
  return socket;
}

void SocketManager::destroyClientSocket(ClientSocket* socket) { delete socket; }

// errno is per thread and later calls can overwrite it, so read it straight after the failure.
int SocketManager::getLastErroCode() const { return errno; }

}  // namespace zarn
