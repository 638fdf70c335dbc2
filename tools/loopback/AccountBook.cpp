#include "tools/loopback/AccountBook.h"

#include <tinyxml2.h>

#include <fstream>
#include <sstream>

namespace zarn::loopback {
namespace {

std::string text(const tinyxml2::XMLElement* e, const char* name) {
  const char* value = e->Attribute(name);
  return value ? value : "";
}

int number(const tinyxml2::XMLElement* e, const char* name, int fallback = 0) {
  return e->IntAttribute(name, fallback);
}

long long bigNumber(const tinyxml2::XMLElement* e, const char* name, long long fallback = 0) {
  return e->Int64Attribute(name, fallback);
}

template <typename Read>
void each(const tinyxml2::XMLElement* parent, const char* name, Read read) {
  for (const tinyxml2::XMLElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name))
    read(e);
}

Account readAccount(const tinyxml2::XMLElement* a) {
  Account account;
  account.name = text(a, "name");
  account.password = text(a, "password");
  account.sdkUser = text(a, "sdkUser");
  account.selectResult = number(a, "selectResult");
  account.selectMessage = text(a, "selectMessage");
  account.newRoleId = bigNumber(a, "newRoleId", account.newRoleId);
  each(a, "role", [&](const tinyxml2::XMLElement* e) {
    RoleInfoData role;
    role.roleId = bigNumber(e, "id");
    role.roleName = text(e, "name");
    account.roles.push_back(role);
  });
  if (const tinyxml2::XMLElement* e = a->FirstChildElement("human")) {
    HumanInfoData& h = account.human;
    h.playerId = bigNumber(e, "playerId");
    h.name = text(e, "name");
    h.level = static_cast<int16_t>(number(e, "level"));
    h.vipLevel = static_cast<int16_t>(number(e, "vipLevel"));
    h.power = number(e, "power");
    h.allianceId = static_cast<int16_t>(number(e, "allianceId"));
    h.flagId = static_cast<int16_t>(number(e, "flagId"));
    h.armyCapacity = number(e, "armyCapacity");
    h.tokens = number(e, "tokens");
    h.tokenMax = number(e, "tokenMax");
    each(e, "resource", [&](const tinyxml2::XMLElement* r) { h.resources.push_back(number(r, "amount")); });
    account.vipPoints = number(e, "vipPoints");
  }
  each(a, "scene", [&](const tinyxml2::XMLElement* e) {
    SceneInfoData scene;
    scene.sceneId = static_cast<int16_t>(number(e, "id"));
    account.scenes.push_back(scene);
  });
  each(a, "property", [&](const tinyxml2::XMLElement* e) {
    KeyValuePairIntData pair;
    pair.key = number(e, "key");
    pair.value = number(e, "value");
    account.properties.push_back(pair);
  });
  each(a, "building", [&](const tinyxml2::XMLElement* e) {
    BuildingInfoData b;
    b.buildingType = static_cast<int16_t>(number(e, "type"));
    b.level = static_cast<int16_t>(number(e, "level"));
    b.name = text(e, "name");
    b.nodeKey = text(e, "node");
    each(e, "cost", [&](const tinyxml2::XMLElement* c) {
      ResourceInfoData cost;
      cost.resId = static_cast<uint8_t>(number(c, "res"));
      cost.amount = number(c, "amount");
      b.costs.push_back(cost);
    });
    account.buildings.push_back(b);
  });
  each(a, "officer", [&](const tinyxml2::XMLElement* e) {
    PetData p;
    p.id = bigNumber(e, "id");
    p.templateId = number(e, "template");
    p.level = static_cast<int16_t>(number(e, "level"));
    p.formation = static_cast<int16_t>(number(e, "formation"));
    account.officers.push_back(p);
  });
  each(a, "soldier", [&](const tinyxml2::XMLElement* e) {
    SoldierDetailInfoData s;
    s.uuid = bigNumber(e, "uuid");
    s.templateId = number(e, "template");
    s.count = number(e, "count");
    s.level = number(e, "level");
    account.soldiers.push_back(s);
  });
  each(a, "research", [&](const tinyxml2::XMLElement* e) {
    SoldierTmplInfoData r;
    r.templateId = number(e, "template");
    account.research.push_back(r);
  });
  each(a, "grade", [&](const tinyxml2::XMLElement* e) {
    ChargeGradeInfoData g;
    g.productId = text(e, "product");
    g.title = text(e, "title");
    g.diamonds = number(e, "diamonds");
    g.bonusDiamonds = number(e, "bonus");
    g.price = e->FloatAttribute("price");
    g.kind = number(e, "kind", 1);
    account.grades.push_back(g);
  });
  each(a, "vip", [&](const tinyxml2::XMLElement* e) {
    VipLevelInfoData v;
    v.level = number(e, "level");
    v.pointThreshold = number(e, "points");
    v.rewardItemId = number(e, "reward");
    account.vipLevels.push_back(v);
  });
  each(a, "notice", [&](const tinyxml2::XMLElement* e) {
    GameNoticeData n;
    n.key = text(e, "key");
    n.title = text(e, "title");
    n.content = e->GetText() ? e->GetText() : "";
    n.time = bigNumber(e, "time");
    account.notices.push_back(n);
  });
  if (const tinyxml2::XMLElement* e = a->FirstChildElement("guide")) account.guideProgress = text(e, "progress");
  return account;
}

}  // namespace

bool parseAccountBook(const std::string& content, AccountBook& book, std::string& error) {
  tinyxml2::XMLDocument doc;
  if (doc.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not XML: ") + doc.ErrorStr();
    return false;
  }
  const tinyxml2::XMLElement* root = doc.RootElement();
  book = AccountBook();
  if (const char* id = root->Attribute("serverId")) book.serverId = id;
  if (const char* name = root->Attribute("serverName")) book.serverName = name;
  book.serverState = number(root, "serverState", book.serverState);
  book.clientVersion = text(root, "clientVersion");
  each(root, "account", [&](const tinyxml2::XMLElement* e) { book.accounts.push_back(readAccount(e)); });
  if (book.accounts.empty()) {
    error = "no account";
    return false;
  }
  return true;
}

bool loadAccountBook(const std::string& path, AccountBook& book, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::ostringstream content;
  content << in.rdbuf();
  return parseAccountBook(content.str(), book, error);
}

}  // namespace zarn::loopback
