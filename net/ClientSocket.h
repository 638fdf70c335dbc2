// One TCP connection to the game server over a POSIX socket: connect, poll
// for pending bytes, send and receive. Made and destroyed by SocketManager.
#pragma once

#include <netinet/in.h>

#include <string>

namespace zarn {

class ClientSocket {
public:
  // Longest we wait for a connect to stand, and for a full send buffer to
  // drain; the main thread stands still meanwhile.
  static constexpr int kConnectWaitMs = 5000;
  static constexpr int kSendWaitMs = 2000;

  ClientSocket();
  virtual ~ClientSocket();

  ClientSocket(const ClientSocket&) = delete;
  ClientSocket& operator=(const ClientSocket&) = delete;

  virtual void closeSocket();
  // True once the connection stands, within the connect wait whatever the
  // blocking mode (see the .cpp for which errors still count as standing).
  virtual bool connectSocket();
  // Bytes waiting to be read, without waiting; false when none are ready or
  // the count fails. True with 0 bytes: the peer closed or reset the
  // connection.
  virtual bool hasPendingData(unsigned& n);
  // Sends all len bytes or fails; sent tells how many went out.
  virtual bool sendBytes(const char* data, int len, int& sent);
  // Writes what the platform takes now, without waiting (sent may be 0);
  // false only when the connection is broken.
  bool sendAvailable(const char* data, int len, int& sent);
  // Waits until there is room to write (or an error to report) or the
  // steady-clock deadline passes; false on time-out.
  bool waitWritable(long long deadlineMs);
  // Milliseconds of the steady clock the waits are measured on.
  static long long monotonicMs();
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
  int connectWaitMs() const { return m_connectWaitMs; }
  int sendWaitMs() const { return m_sendWaitMs; }

private:
  // 0 once the connect stands, else the error that ended it.
  int finishPendingConnect();

  sockaddr_in m_address{};
  int m_fd = -1;
  int m_connectWaitMs = kConnectWaitMs;
  int m_sendWaitMs = kSendWaitMs;
};

}  // namespace zarn
