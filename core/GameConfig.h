// What the client knows before it talks to the server: the build's switches
// and addresses from "GameConfig.xml", the device, the last server address
// and user name, the chosen server and the publisher-SDK login. Also builds
// the two login texts of the login request.
#pragma once

#include <string>

#include "core/Singleton.h"

namespace zarn {

class GameConfig : public Singleton<GameConfig> {
public:
  static const char* fileName() { return "GameConfig.xml"; }

  GameConfig() = default;
  ~GameConfig() override = default;

  // Device, stored address and name, then "GameConfig.xml"; finally asks the
  // Java side for the device description, which arrives via setDeviceInfo.
  void init();

  // Keeps and stores both as "currentIP" and "currentName"; nothing when both
  // are unchanged.
  void saveIpAndUsername(std::string const& address, std::string const& name);

  // {"uname":...,"upass":...}: the test login's account text.
  std::string getLoginStr(std::string const& name, std::string const& password) const;
  // {"channel":...,"molvex_user_id":...,"token":..., "nickname":...}: the
  // publisher-SDK login text (the one blank is what the server expects).
  std::string getSdkLoginStr() const;

  // Null texts count as empty. The token stays in memory only.
  void saveSDKLoginInfo(const char* token, const char* nickname, const char* sdkUserId, const char* channel,
                        const char* platformName, const char* platformUserId);
  void setDeviceInfo(const char* type, const char* systemVersion, const char* mac, const char* imei,
                     const char* connectionType, const char* guid);

  // Stored "currentIP", else the file's defaultIP.
  const std::string& serverAddress() const { return m_serverAddress; }
  // Stored "currentName", else the file's defaultName.
  const std::string& userName() const { return m_userName; }
  const std::string& appId() const { return m_appId; }
  bool inBattleTest() const { return m_inBattleTest; }
  bool debug() const { return m_debug; }
  bool sdkControl() const { return m_sdkControl; }
  // Which login screen opens, in place of the file's choice; the desktop
  // host's --login, which must not write a copy of the file.
  void setSdkControl(bool sdk) { m_sdkControl = sdk; }
  const std::string& serverListUrl() const { return m_serverListUrl; }
  // The desktop host's server list on the port its game server listens on.
  void setServerListUrl(std::string url) { m_serverListUrl = std::move(url); }
  // The test login's password ("testPassword"; empty without one).
  const std::string& testPassword() const { return m_testPassword; }
  const std::string& languageCode() const { return m_languageCode; }
  const std::string& version() const { return m_version; }
  // "android", "ios" or "pc"; empty on any other platform.
  const std::string& platform() const { return m_platform; }

  const std::string& deviceType() const { return m_deviceType; }
  const std::string& deviceVersion() const { return m_deviceVersion; }
  const std::string& deviceGuid() const { return m_deviceGuid; }
  const std::string& deviceMac() const { return m_deviceMac; }
  const std::string& deviceImei() const { return m_deviceImei; }
  // Sent at login; nothing fills it.
  const std::string& deviceSpare() const { return m_deviceSpare; }
  const std::string& deviceConnectType() const { return m_deviceConnectType; }

  // Login request values that nothing changes: 0, three empty texts and two
  // "1.0.0.0" versions.
  int configNumber() const { return m_configNumber; }
  const std::string& configText1() const { return m_configText1; }
  const std::string& configText2() const { return m_configText2; }
  const std::string& configText3() const { return m_configText3; }
  const std::string& versionText1() const { return m_versionText1; }
  const std::string& versionText2() const { return m_versionText2; }
  // The engine's language number of the device language.
  int language() const { return m_language; }

  // Set while the account has no role yet: the SDK is then told of a new
  // role instead of an update.
  bool isNewRole() const { return m_newRole; }
  void setNewRole(bool newRole) { m_newRole = newRole; }

  // The server the login screen connected to.
  void setChosenServer(std::string const& address, std::string const& name);
  const std::string& chosenServerAddress() const { return m_chosenServerAddress; }
  const std::string& chosenServerName() const { return m_chosenServerName; }

  bool sdkLoginSaved() const { return m_sdkLoginSaved; }
  const std::string& sdkNickname() const { return m_sdkNickname; }
  const std::string& sdkUserId() const { return m_sdkUserId; }
  const std::string& sdkChannel() const { return m_sdkChannel; }
  const std::string& sdkPlatformName() const { return m_sdkPlatformName; }
  const std::string& sdkPlatformUserId() const { return m_sdkPlatformUserId; }

private:
  void readConfigFile(std::string& defaultIp, std::string& defaultName);

  std::string m_serverAddress;
  std::string m_userName;
  std::string m_appId;
  bool m_inBattleTest = false;
  bool m_debug = false;
  bool m_sdkControl = true;
  std::string m_serverListUrl;
  std::string m_testPassword;
  std::string m_languageCode;
  std::string m_version;
  std::string m_platform;
  std::string m_deviceType;
  std::string m_deviceVersion;
  std::string m_deviceGuid;
  std::string m_deviceMac;
  std::string m_deviceImei;
  std::string m_deviceSpare;
  std::string m_deviceConnectType;
  int m_configNumber = 0;
  std::string m_configText1;
  std::string m_configText2;
  std::string m_configText3;
  std::string m_versionText1 = "1.0.0.0";
  std::string m_versionText2 = "1.0.0.0";
  std::string m_spareText;  // nothing reads it
  int m_language = 0;
  bool m_newRole = false;
  std::string m_chosenServerAddress;
  std::string m_chosenServerName;
  bool m_sdkLoginSaved = false;
  std::string m_sdkToken;
  std::string m_sdkNickname;
  std::string m_sdkUserId;
  std::string m_sdkChannel;
  std::string m_sdkPlatformName;
  std::string m_sdkPlatformUserId;
};

}  // namespace zarn
