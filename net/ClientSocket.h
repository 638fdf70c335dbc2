// One TCP connection to the game server over a POSIX socket: connect, poll
// for pending bytes, send and receive. Made and destroyed by SocketManager.
#pragma once

#include <netinet/in.h>

#include <string>

namespace zarn {

class ClientSocket {
public:
  // Longest we wait for a connect the platform left in progress, and for a
  // full send buffer to drain; the main thread stands still meanwhile.
  static constexpr int kConnectWaitMs = 5000;
  static constexpr int kSendWaitMs = 2000;

  ClientSocket();
  virtual ~ClientSocket();

  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  virtual void closeSocket();
  // True once the connection stands (see the .cpp for which errors still
  // count as standing).
  virtual bool connectSocket();
  // Bytes waiting to be read, without waiting; false when none are ready or
  // the count fails.
  virtual bool hasPendingData(unsigned& n);
  // Sends all len bytes or fails; sent tells how many went out.
  virtual bool sendBytes(const char* data, int len, int& sent);
  // At most size bytes, without waiting; false when nothing was read.
  virtual bool recvBytes(char* buf, int size, int& got);
  virtual bool setNonBlocking(bool on);
  virtual bool setReuseAddr(bool on);
  // The buffer-size calls report the size the platform put in force.
  virtual bool setSendBufferSize(int size, int& actual);
  virtual bool setRecvBufferSize(int size, int& actual);

  // Makes the IPv4 stream descriptor; false when the platform refuses.
  bool open();
  bool isOpen() const { return m_fd >= 0; }
  int descriptor() const { return m_fd; }

  // A numeric dotted IPv4 address; host names are not resolved.
  bool setAddress(const std::string& address, unsigned port);
  // "address:port"; used only when the text has exactly those two parts.
  bool setIP(const std::string& addressAndPort);
  // Host-order address and port.
  void setIP(unsigned address, unsigned port);
  // Host order.
  unsigned getIp() const;
  unsigned getPort() const;
  // "%i.%i.%i.%i", with ":%i" when asked.
  std::string getIpString(bool withPort) const;

  // Shorter bounds for tests; values below 0 count as 0.
  void setConnectWaitMs(int ms) { m_connectWaitMs = ms < 0 ? 0 : ms; }
  void setSendWaitMs(int ms) { m_sendWaitMs = ms < 0 ? 0 : ms; }

private:
  // Waits until the descriptor is writable or the deadline passes.
  bool waitWritable(long long deadlineMs);
  bool finishPendingConnect();

  sockaddr_in m_address{};
  int m_fd = -1;
  int m_connectWaitMs = kConnectWaitMs;
  int m_sendWaitMs = kSendWaitMs;
};

}  // namespace zarn
