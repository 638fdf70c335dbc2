/*
 * Gathers the start-up settings from the device queries, then the key-value store, then the XML
 * file, whose address and name only fill what the store left empty. Device details and SDK login
 * data arrive later through setters that turn null C strings into empty ones. The two login
 * builders write JSON, one from its arguments and one from the saved SDK members, and
 * saveIpAndUsername writes to the same two store keys that init reads.
 */
#include "core/GameConfig.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>

#include "app/MolvexSDKBridge.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "platform/UserDefault.h"

namespace zarn {
namespace {

// Read by init and written by saveIpAndUsername; a changed spelling would orphan the values
// already stored on a device.
const char* const kKeyCurrentIp = "currentIP";
const char* const kKeyCurrentName = "currentName";

// Constructing a std::string from a null pointer is undefined, and both a missing XML attribute
// and a setter's argument can be null.
std::string text(const char* value) { return value ? std::string(value) : std::string(); }

// "true", or a number other than zero.
bool readsAsTrue(const char* value) {
  if (!value || !*value) return false;
  if (std::string(value) == "true") return true;
  char* end = nullptr;
  // strtod leaves end at the first character it did not use, so the whole text has to be a number:
  // "1" and "0.5" give true, while "0", "1x", "TRUE" and "nan" give false.
  double number = std::strtod(value, &end);
  return end && *end == '\0' && std::isfinite(number) && number != 0.0;
}

std::string platformText(plat::TargetPlatform platform) {
  switch (platform) {
    case plat::TargetPlatform::kAndroid:
      return "android";
    case plat::TargetPlatform::kIPhone:
    case plat::TargetPlatform::kIPad:
      return "ios";
    case plat::TargetPlatform::kWindows:
      return "pc";
    default:
      return std::string();
  }
}

// The file's elements; each finds its value in the attribute "value".
class ConfigElements {
public:
  // Borrows the root, which belongs to the XMLDocument, so the document must outlive this object.
  explicit ConfigElements(const tinyxml2::XMLElement* root) : m_root(root) {}

  // False when the element is missing, which leaves the default in place.
  bool readText(const char* name, std::string& out) {
    const tinyxml2::XMLElement* element = find(name);
    if (!element) return false;
    out = text(element->Attribute("value"));
    return true;
  }
  bool readBool(const char* name, bool& out) {
    const tinyxml2::XMLElement* element = find(name);
    if (!element) return false;
    // An element that is present but has no "value" attribute counts as false and does replace the
    // default: a bare sdkControl element turns the default true into false.
    out = readsAsTrue(element->Attribute("value"));
    return true;
  }
  const std::string& missing() const { return m_missing; }

private:
  const tinyxml2::XMLElement* find(const char* name) {
    const tinyxml2::XMLElement* element = m_root ? m_root->FirstChildElement(name) : nullptr;
    // Collects the names of absent elements so that one log line can report them together, for
    // example "debug, appId". Without a root nothing is recorded.
    if (!element && m_root) {
      if (!m_missing.empty()) m_missing += ", ";
      m_missing += name;
    }
    return element;
  }

  const tinyxml2::XMLElement* m_root;
  std::string m_missing;
};

}  // namespace

void GameConfig::init() {
  m_languageCode = plat::Device::getLanguageCode();
  m_platform = platformText(plat::Device::getTargetPlatform());
  m_deviceType.clear();
  m_deviceVersion.clear();
  m_deviceGuid.clear();
  m_deviceMac.clear();
  m_deviceImei.clear();
  m_deviceSpare.clear();
  m_deviceConnectType.clear();
  m_configNumber = 0;
  m_configText1.clear();
  m_configText2.clear();
  m_configText3.clear();
  m_versionText1 = "1.0.0.0";
  m_versionText2 = "1.0.0.0";
  m_spareText.clear();
  m_language = static_cast<int>(plat::Device::getLanguageType());

  plat::UserDefault* store = plat::UserDefault::getInstance();
  m_serverAddress = store->getStringForKey(kKeyCurrentIp);
  m_userName = store->getStringForKey(kKeyCurrentName);

  // The file's values go into locals first so that they cannot overwrite a stored one. When
  // neither source has a value, the member stays empty.
  std::string defaultIp;
  std::string defaultName;
  readConfigFile(defaultIp, defaultName);
  if (m_serverAddress.empty()) m_serverAddress = defaultIp;
  if (m_userName.empty()) m_userName = defaultName;

  // Comes last because the answer fills the device fields cleared above; an answer that came
  // before the clearing would be wiped.
  MolvexSDKBridge::getDeviceInfo();
}

// Resets its members before it opens the file, so each early return leaves a complete set of
// defaults. The two out parameters change only when their element exists.
void GameConfig::readConfigFile(std::string& defaultIp, std::string& defaultName) {
  // The defaults of a missing element.
  m_appId.clear();
  m_inBattleTest = false;
  m_debug = false;
  m_sdkControl = true;
  m_version.clear();
  m_serverListUrl.clear();
  m_testPassword.clear();

  std::string content;
  if (!plat::FileUtils::getInstance()->getContents(fileName(), content)) {
    plat::log("[GameConfig] %s not found, defaults used", fileName());
    return;
  }
  tinyxml2::XMLDocument doc;
  // An empty file also ends here, since tinyxml2 reports an empty document as an error.
  if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
    plat::log("[GameConfig] %s does not parse (%s), defaults used", fileName(), doc.ErrorName());
    return;
  }
  // Takes the first top-level element whatever its name is.
  const tinyxml2::XMLElement* root = doc.FirstChildElement();
  if (!root) {
    plat::log("[GameConfig] %s has no root element, defaults used", fileName());
    return;
  }
  ConfigElements elements(root);
  elements.readText("version", m_version);
  elements.readText("defaultIP", defaultIp);
  elements.readText("defaultName", defaultName);
  elements.readBool("inBattleTest", m_inBattleTest);
  elements.readBool("debug", m_debug);
  elements.readText("appId", m_appId);
  elements.readBool("sdkControl", m_sdkControl);
  elements.readText("serverListUrl", m_serverListUrl);
  // Optional, and never logged: most builds have none.
  if (const tinyxml2::XMLElement* password = root->FirstChildElement("testPassword"))
    m_testPassword = text(password->Attribute("value"));
  if (!elements.missing().empty()) {
    plat::log("[GameConfig] %s lacks %s, defaults used", fileName(), elements.missing().c_str());
  }
}

void GameConfig::saveIpAndUsername(std::string const& address, std::string const& name) {
  // Compares with the members, which may hold the file's defaults: saving exactly those writes
  // nothing, and the store stays as it was.
  if (address == m_serverAddress && name == m_userName) return;
  m_serverAddress = address;
  m_userName = name;
  plat::UserDefault* store = plat::UserDefault::getInstance();
  store->setStringForKey(kKeyCurrentIp, address);
  store->setStringForKey(kKeyCurrentName, name);
  // A failed flush is only logged; the members keep the new values for this run.
  if (!store->flush()) plat::log("[GameConfig] storing the server address and user name failed");
}

std::string GameConfig::getLoginStr(std::string const& name, std::string const& password) const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("uname");
  // The explicit length keeps a text with an embedded zero byte whole, and the writer escapes
  // quotes, so the name a"b becomes "a\"b".
  writer.String(name.data(), static_cast<rapidjson::SizeType>(name.size()));
  writer.Key("upass");
  writer.String(password.data(), static_cast<rapidjson::SizeType>(password.size()));
  writer.EndObject();
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string GameConfig::getSdkLoginStr() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  auto put = [&writer](const char* key, const std::string& value) {
    writer.Key(key);
    writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
  };
  writer.StartObject();
  put("channel", m_sdkChannel);
  put("molvex_user_id", m_sdkUserId);
  put("token", m_sdkToken);
  // The comma the writer puts next goes here; the blank follows it.
  const std::size_t beforeNickname = buffer.GetSize();
  put("nickname", m_sdkNickname);
  writer.EndObject();
  std::string out(buffer.GetString(), buffer.GetSize());
  // With three empty values the text before the comma is 44 bytes long, so the comma sits at index
  // 44 and the blank goes in at 45, ahead of the quote that opens "nickname". The offset is
  // measured because it moves with the lengths of the values.
  out.insert(beforeNickname + 1, 1, ' ');
  return out;
}

void GameConfig::saveSDKLoginInfo(const char* token, const char* nickname, const char* sdkUserId,
                                  const char* channel, const char* platformName, const char* platformUserId) {
  m_sdkToken = text(token);
  m_sdkNickname = text(nickname);
  m_sdkUserId = text(sdkUserId);
  m_sdkChannel = text(channel);
  m_sdkPlatformName = text(platformName);
  m_sdkPlatformUserId = text(platformUserId);
  // Set by every call, even one whose texts were all null, and left alone by init.
  m_sdkLoginSaved = true;
}

// All six parameters share one type, so the compiler cannot catch swapped arguments. A null erases
// the value of an earlier call.
void GameConfig::setDeviceInfo(const char* type, const char* systemVersion, const char* mac, const char* imei,
                               const char* connectionType, const char* guid) {
  m_deviceType = text(type);
  m_deviceVersion = text(systemVersion);
  m_deviceMac = text(mac);
  m_deviceImei = text(imei);
  m_deviceConnectType = text(connectionType);
  m_deviceGuid = text(guid);
}

// Kept in memory only and apart from m_serverAddress; saveIpAndUsername is what stores an address.
void GameConfig::setChosenServer(std::string const& address, std::string const& name) {
  m_chosenServerAddress = address;
  m_chosenServerName = name;
}

}  // namespace zarn
