// The battle manager's rule side: the effect stores, the ratio sums the
// rolls and the damage formula read, passives, dispels, shields, absorption
// and the damage formula itself. Effect events carry a copy of the record,
// so a receiver that changes the stores never sees its pointer move.
#include <algorithm>
#include <cmath>

#include "battle/BattleManager.h"
#include "battle/BattleRecorder.h"
#include "battle/actor/ActorManager.h"
#include "battle/actor/FightActor.h"
#include "battle/skill/BattleSkill.h"
#include "battle/skill/SkillMgr.h"
#include "core/CalculateUtil.h"
#include "core/CheckedNumber.h"
#include "core/LangManager.h"
#include "core/ResponderManager.h"
#include "core/StringUtil.h"
#include "data/template/TemplateDataUtil.h"

namespace zarn {

namespace {

// Picks the side for the store lookups below. Without an actor manager the answer is false, so
// every id then reads and writes the defender's stores.
bool isAttackerId(int64_t id) {
  const ActorManager* actors = ActorManager::Instance();
  return actors && actors->isActorAtker(id);
}

// Adds up the records of one kind that sit on one army and turns whole percent into a fraction:
// values 15 and 10 give 25 / 100 = 0.25. The sum is a long long so that many large values cannot
// overflow, and an army with no such record gets 0.
template <typename Record>
float sumOn(const std::vector<Record>& store, int64_t id, int kind) {
  long long sum = 0;
  for (const Record& r : store)
    if (r.targetId == id && r.kind == kind) sum += r.value;
  return static_cast<float>(sum) / 100;
}

// Unlike sumOn this has no target filter, because a halo works for the whole side: each army of
// the side reads the same sum.
float haloSum(const std::vector<SkillHalo>& store, int kind) {
  long long sum = 0;
  for (const SkillHalo& h : store)
    if (h.kind == kind) sum += h.value;
  return static_cast<float>(sum) / 100;
}

// Kind 0 matches any kind, which is how hasDebuff() asks for any debuff at all; no real effect may
// therefore use 0 as its kind.
template <typename Record>
bool anyOn(const std::vector<Record>& store, int64_t id, int kind) {
  return std::any_of(store.begin(), store.end(),
                     [&](const Record& r) { return r.targetId == id && (kind == 0 || r.kind == kind); });
}

template <typename Record>
void eraseOn(std::vector<Record>& store, int64_t id) {
  store.erase(std::remove_if(store.begin(), store.end(), [id](const Record& r) { return r.targetId == id; }),
              store.end());
}

// Makes a repeated cast refresh its effect instead of stacking it: the old record with the same
// caster, target and effect type goes before the new one is pushed. The same effect from two
// casters stays as two records, and both count in the sums.
template <typename Record>
void replaceSame(std::vector<Record>& store, const Record& added) {
  store.erase(std::remove_if(store.begin(), store.end(),
                             [&](const Record& r) {
                               return r.casterId == added.casterId && r.targetId == added.targetId &&
                                      r.effectType == added.effectType;
                             }),
              store.end());
}

// Removes count records picked at random: the shuffle comes first, so cutting the front of the
// list is a random choice. A count equal to or above the size empties the store, and a negative
// one removes nothing. The shuffle also means that the order in a store is not a lasting record of
// age.
template <typename Record>
void dispelErase(std::vector<Record>& store, int count) {
  if (count < static_cast<int>(store.size())) {
    shuffleList(store);
    store.erase(store.begin(), store.begin() + std::max(count, 0));
  } else {
    store.clear();
  }
}

// The random pick works as in dispelErase, but the chosen records get a longer duration instead of
// being removed. When count covers the whole store the shuffle is skipped, since all records are
// extended anyway. A negative count becomes 0 before the cast to an unsigned size, where it would
// otherwise turn huge.
template <typename Record>
void dispelDelay(std::vector<Record>& store, int count, float delay) {
  if (count < static_cast<int>(store.size())) shuffleList(store);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), store.size());
  for (std::size_t i = 0; i < n; ++i) store[i].duration += delay;
}

// Passive kinds that buff the friends of a dying or triggered army.
int buffKindOfPassive(int kind) {
  switch (kind) {
    case 2:
      return kBuffArmor;
    case 3:
      return kBuffDmg;
    case 4:
      return kBuffASpd;
    case 5:
      return kBuffCrt;
    case 6:
      return kBuffHit;
    default:
      return 0;
  }
}

// Passive kinds that put a debuff on the targets handed in. As with the buff kinds, 0 means the
// passive has no effect of this sort, and the callers skip it.
int debuffKindOfPassive(int kind) {
  switch (kind) {
    case 10:
    case 13:
      return kDebuffMSpd;
    case 11:
    case 14:
      return kDebuffASpd;
    case 12:
    case 15:
      return kDebuffArmor;
    default:
      return 0;
  }
}

constexpr int kPassiveHpToDmg = 1;
constexpr int kPassiveCrtToDmg = 9;
constexpr float kArmorScale = 0.00003f;

}  // namespace

// Id 0 stands for no army and belongs to neither side, so it does not even match itself; that is
// why the zero test comes before the equality test.
bool BattleManager::isInSameTroop(int64_t a, int64_t b) const {
  if (a == 0 || b == 0) return false;
  if (a == b) return true;
  return isAttackerId(a) == isAttackerId(b);
}

std::vector<SkillBuff>& BattleManager::getBuffArray(int64_t id) { return isAttackerId(id) ? m_atkBuffs : m_defBuffs; }
std::vector<SkillDebuff>& BattleManager::getDebuffArray(int64_t id) {
  return isAttackerId(id) ? m_atkDebuffs : m_defDebuffs;
}
std::vector<SkillHalo>& BattleManager::getHaloArray(int64_t id) { return isAttackerId(id) ? m_atkHalos : m_defHalos; }
// The store of the opposing side, with the same lookup turned round: an attacker's id gives the
// defender's buffs. doDispel() uses it to reach the enemy through the caster's id.
std::vector<SkillBuff>& BattleManager::getAgainstBuffArray(int64_t id) {
  return isAttackerId(id) ? m_defBuffs : m_atkBuffs;
}
std::vector<SkillDebuff>& BattleManager::getAgainstDebuffArray(int64_t id) {
  return isAttackerId(id) ? m_defDebuffs : m_atkDebuffs;
}

// A macro so that const methods get a const store and getBuffReduceDmgRatio() and the trigger
// methods a writable one from the same text; getBuffArray() and its kin are not const and cannot
// serve the getters. It ends with the #undef below.
#define ZARN_SIDE(store, id) (isAttackerId(id) ? m_atk##store : m_def##store)

// Damage reduction has a price: once such a buff is active, its value2 is taken off the bearer's
// own damage. With a damage buff of 30 and an active reduction whose value2 is 10 the result is
// 0.20. The active flag is set by getBuffReduceDmgRatio(), so the price starts with the first hit
// taken.
float BattleManager::getBuffDmgRatio(int64_t id) const {
  long long sum = 0;
  for (const SkillBuff& b : ZARN_SIDE(Buffs, id)) {
    if (b.targetId != id) continue;
    if (b.kind == kBuffDmg) sum += b.value;
    if (b.kind == kBuffReduceDmg && b.active) sum -= b.value2;
  }
  return static_cast<float>(sum) / 100;
}
float BattleManager::getBuffASpdRatio(int64_t id) const { return sumOn(ZARN_SIDE(Buffs, id), id, kBuffASpd); }
float BattleManager::getBuffArmorRatio(int64_t id) const { return sumOn(ZARN_SIDE(Buffs, id), id, kBuffArmor); }
float BattleManager::getBuffHitRatio(int64_t id) const { return sumOn(ZARN_SIDE(Buffs, id), id, kBuffHit); }
float BattleManager::getBuffCrtRatio(int64_t id) const { return sumOn(ZARN_SIDE(Buffs, id), id, kBuffCrt); }

// Not a plain getter: reading the reduction also marks these buffs active, which starts the damage
// penalty in getBuffDmgRatio(). Call it only when a hit really lands, as arriveHurt() does, and
// not for display.
float BattleManager::getBuffReduceDmgRatio(int64_t id) {
  long long sum = 0;
  for (SkillBuff& b : ZARN_SIDE(Buffs, id)) {
    if (b.targetId != id || b.kind != kBuffReduceDmg) continue;
    sum += b.value;
    b.active = true;
  }
  return static_cast<float>(sum) / 100;
}

// Counts only buffs that triggerCrtBuff() or triggerHitBuff() has switched on. The result stays in
// whole percent, unlike the ratios around it, which are divided by 100.
int BattleManager::getBuffSkillRatio(int64_t id) const {
  long long sum = 0;
  for (const SkillBuff& b : ZARN_SIDE(Buffs, id))
    if (b.targetId == id && b.active && (b.kind == kBuffSkillOnCrt || b.kind == kBuffSkillOnHit)) sum += b.value;
  return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

bool BattleManager::isBuffImmunity(int64_t id) const { return anyOn(ZARN_SIDE(Buffs, id), id, kBuffImmunity); }

// Switches on the waiting buffs of this army. Nothing here switches them off again, so they count
// until the record leaves the store.
void BattleManager::triggerCrtBuff(int64_t id) {
  for (SkillBuff& b : ZARN_SIDE(Buffs, id))
    if (b.targetId == id && b.kind == kBuffSkillOnCrt) b.active = true;
}

void BattleManager::triggerHitBuff(int64_t id) {
  for (SkillBuff& b : ZARN_SIDE(Buffs, id))
    if (b.targetId == id && b.kind == kBuffSkillOnHit) b.active = true;
}

float BattleManager::getDebuffDmgRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffDmg); }
float BattleManager::getDebuffASpdRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffASpd); }
float BattleManager::getDebuffArmorRatio(int64_t id) const {
  return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffArmor);
}
float BattleManager::getDebuffHitRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffHit); }
float BattleManager::getDebuffCrtRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffCrt); }
float BattleManager::getDebuffTSpdRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffTSpd); }
float BattleManager::getDebuffMSpdRatio(int64_t id) const { return sumOn(ZARN_SIDE(Debuffs, id), id, kDebuffMSpd); }
bool BattleManager::hasDebuff(int64_t id) const { return anyOn(ZARN_SIDE(Debuffs, id), id, 0); }
bool BattleManager::isDebuffSlient(int64_t id) const { return anyOn(ZARN_SIDE(Debuffs, id), id, kDebuffSilence); }
bool BattleManager::isDebuffComa(int64_t id) const { return anyOn(ZARN_SIDE(Debuffs, id), id, kDebuffComa); }
float BattleManager::getHaloAmrRatio(int64_t id) const { return haloSum(ZARN_SIDE(Halos, id), kHaloAmr); }
float BattleManager::getHaloDmgRatio(int64_t id) const { return haloSum(ZARN_SIDE(Halos, id), kHaloDmg); }
float BattleManager::getHaloHitRatio(int64_t id) const { return haloSum(ZARN_SIDE(Halos, id), kHaloHit); }
float BattleManager::getHaloCrtRatio(int64_t id) const { return haloSum(ZARN_SIDE(Halos, id), kHaloCrt); }
float BattleManager::getHaloReduceCityDmg(int64_t id) const {
  return haloSum(ZARN_SIDE(Halos, id), kHaloReduceCityDmg);
}

#undef ZARN_SIDE

float BattleManager::getGlobalDmgRatio(bool attacker) const {
  return attacker ? m_attacker->dmg_ratio : m_defender->dmg_ratio;
}
float BattleManager::getGlobalAmrRatio(bool attacker) const {
  return attacker ? m_attacker->amr_ratio : m_defender->amr_ratio;
}

// The event carries a bare pointer into text, so a receiver that wants to keep the words has to
// copy them.
void BattleManager::battleText(int64_t id, const std::string& text) {
  ResponderManager::dispatch<kEventBattleText>(static_cast<long long>(id), text.c_str());
}

// Raises damage as hit points are lost: value2 percent for each value1 percent missing, with
// partial steps counted. With 600 of 1000 hit points, value1 10 and value2 5 this is 400 * 5 * 100
// / (1000 * 10) = 20, returned as 0.20. Several passives add up, and the text shows the running
// sum.
float BattleManager::getPassiveDmgRatio(int64_t id, int curHp, int totHp) {
  long long sum = 0;
  // The loop runs over a copy because battleText() dispatches an event, and a receiver that adds
  // passives could move the original list under the iterator.
  const std::vector<SkillPassive> passives = m_passives;
  for (const SkillPassive& p : passives) {
    // A zero value1 or zero total would make the division below divide by zero, so such a passive
    // gives nothing.
    if (p.targetId != id || p.kind != kPassiveHpToDmg || p.value1 == 0 || totHp == 0) continue;
    sum += (static_cast<long long>(totHp) - curHp) * p.value2 * 100 / (static_cast<long long>(totHp) * p.value1);
    battleText(id, LangManager::getFormatStr("hp_to_dmg", static_cast<int>(sum)));
  }
  return static_cast<float>(sum) / 100;
}

// Each matching passive makes its own roll from 0 to 100 against value1, and a success adds value4
// percent of the damage: 200 damage with value4 50 gives 100 more. Extras are computed from the
// original damage and not from each other, so their order does not matter.
int BattleManager::getCrtPassiveDmg(int64_t id, int damage) {
  long long extra = 0;
  const std::vector<SkillPassive> passives = m_passives;
  for (const SkillPassive& p : passives) {
    if (p.targetId != id || p.kind != kPassiveCrtToDmg) continue;
    if (CalculateUtil::Random(0, 100, 0) < static_cast<float>(p.value1)) {
      extra += static_cast<long long>(damage) * p.value4 / 100;
      battleText(id, LangManager::getFormatStr("crt_to_dmg", static_cast<int>(extra)));
    }
  }
  return static_cast<int>(std::clamp<long long>(extra, INT32_MIN, INT32_MAX));
}

// Fills icons up to four, buffs before debuffs, so an army with four different buff icons shows no
// debuff. Icons the caller has already put in the list count towards the four. Effects without an
// icon and repeats of a shown icon take no place.
void BattleManager::getBuffIcons(int64_t id, std::vector<int>& icons) const {
  const bool attacker = isAttackerId(id);
  auto take = [&icons](int icon) {
    if (icon == 0 || std::find(icons.begin(), icons.end(), icon) != icons.end()) return;
    icons.push_back(icon);
  };
  for (const SkillBuff& b : attacker ? m_atkBuffs : m_defBuffs) {
    if (icons.size() >= 4) return;
    if (b.targetId != id) continue;
    int icon = 0;
    TemplateDataUtil::getBuffIconBySkillId(b.skillId, icon);
    take(icon);
  }
  for (const SkillDebuff& d : attacker ? m_atkDebuffs : m_defDebuffs) {
    if (icons.size() >= 4) return;
    if (d.targetId != id) continue;
    int icon = 0;
    TemplateDataUtil::getDebuffIconBySkillId(d.skillId, icon);
    take(icon);
  }
}

// Stores the buff and then announces it. The caller's record gets the start time as well, since it
// is passed by reference. The store reference is not used after the dispatch, because a receiver
// may change the stores.
void BattleManager::addBuff(SkillBuff& buff) {
  std::vector<SkillBuff>& store = getBuffArray(buff.targetId);
  replaceSame(store, buff);
  // The clock starts 0.1 after the present battle time, so a buff of duration 5 added at 10.0 runs
  // out once the time has passed 15.1.
  buff.startTime = m_battleTime + 0.1f;
  store.push_back(buff);
  const SkillBuff sent = buff;
  ResponderManager::dispatch<kEventBuffAdded>(&sent);
}

void BattleManager::addBuffs(std::vector<SkillBuff>& buffs) {
  for (SkillBuff& b : buffs) addBuff(b);
}

// Speed and coma debuffs make their bearer recompute.
static void recompute(const SkillDebuff& debuff) {
  const ActorManager* actors = ActorManager::Instance();
  FightActor* actor = actors ? actors->getActor(debuff.targetId) : nullptr;
  if (!actor) return;
  if (debuff.kind == kDebuffMSpd) actor->updateMSpd();
  if (debuff.kind == kDebuffTSpd) actor->updateTSpd();
  if (debuff.kind == kDebuffComa) actor->doComa();
}

void BattleManager::addDebuff(SkillDebuff& debuff) {
  // An immune target takes nothing: no record is stored, no start time is set and no added event
  // goes out, only the text.
  if (isBuffImmunity(debuff.targetId)) {
    battleText(debuff.targetId, LangManager::getFormatStr("immunity_debuff", static_cast<int>(debuff.targetId)));
    return;
  }
  std::vector<SkillDebuff>& store = getDebuffArray(debuff.targetId);
  replaceSame(store, debuff);
  debuff.startTime = m_battleTime + 0.1f;
  store.push_back(debuff);
  const SkillDebuff sent = debuff;
  // The record must already be in the store here, so that the actor's new speed includes it when
  // it reads the ratios; the event follows, so receivers see the updated actor.
  recompute(sent);
  ResponderManager::dispatch<kEventDebuffAdded>(&sent);
}

void BattleManager::addDebuffs(std::vector<SkillDebuff>& debuffs) {
  for (SkillDebuff& d : debuffs) addDebuff(d);
}

// Takes out every buff whose time is up and announces them only after the walk. A dispatch inside
// the loop could let a receiver change the store while the index still points into it. The index
// stays put after an erase, since the next record has moved into that place.
void BattleManager::checkBuffs(std::vector<SkillBuff>& store) {
  std::vector<SkillBuff> expired;
  for (std::size_t i = 0; i < store.size();) {
    if (m_battleTime - store[i].startTime > store[i].duration) {
      expired.push_back(store[i]);
      store.erase(store.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const SkillBuff& b : expired) ResponderManager::dispatch<kEventBuffExpired>(&b);
}

// Queues the due ticks of damage-over-time debuffs and removes the expired ones in the same walk.
// The tick test comes first, so a tick that falls due in the very pass that ends the debuff is
// still queued.
void BattleManager::checkDebuffs(std::vector<SkillDebuff>& store) {
  std::vector<SkillDebuff> expired;
  for (std::size_t i = 0; i < store.size();) {
    SkillDebuff& d = store[i];
    if (d.kind == kDebuffDot && d.value2 > 0) {
      // Elapsed time is cut to whole units before it is divided by the interval value2: 4.3
      // elapsed with an interval of 2 gives 4 / 2 = 2 ticks due. The test for value2 above 0 keeps
      // the division valid.
      const int due = static_cast<int>(m_battleTime - d.startTime) / d.value2;
      if (due > d.ticksDone) {
        // One tick at most is queued per call, even when several are due; later calls catch up one
        // by one while the debuff lasts. The count rises before the copy, so the queued record
        // carries its own tick number.
        ++d.ticksDone;
        m_dotQueue.push_back(d);
      }
    }
    if (m_battleTime - d.startTime > d.duration) {
      expired.push_back(d);
      store.erase(store.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (const SkillDebuff& d : expired) {
    // By now the record has left the store, so the actor recomputes its speed without it.
    recompute(d);
    ResponderManager::dispatch<kEventDebuffExpired>(&d);
  }
}

// Empties both sides at once without sending expired events. The queued damage ticks go too, or
// they would outlive the debuffs they came from.
void BattleManager::clearStores() {
  m_atkBuffs.clear();
  m_defBuffs.clear();
  m_atkDebuffs.clear();
  m_defDebuffs.clear();
  m_dotQueue.clear();
  m_atkHalos.clear();
  m_defHalos.clear();
  m_passives.clear();
}

// Runs only while the caster is still an actor, since its id decides which side is meant. Modes 1
// and 2 work on the caster's own side, by removing debuffs or lengthening buffs; modes 3 and 4
// work on the enemy, by removing buffs or lengthening debuffs. The pick covers the whole side's
// store, not just the effects on the caster.
void BattleManager::doDispel(SkillDispel& dispel) {
  const ActorManager* actors = ActorManager::Instance();
  if (!actors || !actors->getActor(dispel.casterId)) return;
  const int n = dispel.count;
  switch (dispel.mode) {
    case 1:
      dispelErase(getDebuffArray(dispel.casterId), n);
      battleText(dispel.casterId, LangManager::getFormatStr("dispel_debuff", n));
      break;
    case 2:
      dispelDelay(getBuffArray(dispel.casterId), n, dispel.delay);
      battleText(dispel.casterId, LangManager::getFormatStr("delay_buff", n, static_cast<int>(dispel.delay)));
      break;
    case 3:
      dispelErase(getAgainstBuffArray(dispel.casterId), n);
      battleText(dispel.casterId, LangManager::getFormatStr("dispel_buff", n));
      break;
    case 4:
      dispelDelay(getAgainstDebuffArray(dispel.casterId), n, dispel.delay);
      battleText(dispel.casterId, LangManager::getFormatStr("delay_debuff", n, static_cast<int>(dispel.delay)));
      break;
    default:
      break;
  }
}

void BattleManager::removeBuffOfArmy(int64_t id) { eraseOn(getBuffArray(id), id); }
void BattleManager::removeDebuffOfArmy(int64_t id) { eraseOn(getDebuffArray(id), id); }
// Halos go by their caster and not by a target: when an army's halos are removed, its whole side
// loses them.
void BattleManager::removeHaloOfArmy(int64_t id) {
  std::vector<SkillHalo>& store = getHaloArray(id);
  store.erase(std::remove_if(store.begin(), store.end(), [id](const SkillHalo& h) { return h.casterId == id; }),
              store.end());
}

// Spends shield buffs in store order until the hit is covered, and returns the part they took. A
// hit of 100 against shields of 30 and 90 uses up the first and takes 70 from the second, which
// stays with 20. A shield that exactly matches the rest is removed, so no shield is left at 0.
int BattleManager::getBuffShield(int64_t id, int damage) {
  if (damage < 1) return 0;
  std::vector<SkillBuff>& store = getBuffArray(id);
  int absorbed = 0;
  for (std::size_t i = 0; i < store.size() && absorbed < damage;) {
    SkillBuff& b = store[i];
    if (b.targetId != id || b.kind != kBuffShield) {
      ++i;
      continue;
    }
    const int part = damage - absorbed;
    if (b.value > part) {
      b.value -= part;
      absorbed += part;
      ++i;
    } else {
      // A shield with a negative value takes nothing from the hit and is just removed; without the
      // max() it would lower the absorbed sum.
      absorbed += std::max(b.value, 0);
      store.erase(store.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return std::min(absorbed, damage);
}

// Looks for a friend of the army that takes hits for others and returns its id, or 0 when there is
// none. The army's own absorb buff is passed over. A hit below the remaining value lowers it, and
// a larger or equal one uses the buff up, with the caster still returned. Only the first match is
// charged.
int64_t BattleManager::getBuffAbsorbDmg(int64_t id, int damage) {
  std::vector<SkillBuff>& store = getBuffArray(id);
  for (std::size_t i = 0; i < store.size(); ++i) {
    SkillBuff& b = store[i];
    if (b.kind != kBuffAbsorb || b.casterId == id || !isInSameTroop(b.casterId, id) || b.value <= 0) continue;
    // Copied out before the erase below, after which b no longer refers to this record.
    const int64_t caster = b.casterId;
    if (damage < b.value) {
      b.value -= damage;
    } else {
      store.erase(store.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return caster;
  }
  return 0;
}

void BattleManager::initHalos(const BattleArrayData& troop, std::vector<SkillHalo>& store) {
  for (const BattleArmyData& army : troop.armies) addHalos(store, army.uuid, army.haloSkills);
}

// Runs each skill through the skill manager and keeps only the halo part of its items. A kind of 0
// marks an item without a halo, and storing it would add dead records. initHalos() does this per
// army of a troop, initAirborneHalos() for a single actor.
void BattleManager::addHalos(std::vector<SkillHalo>& store, int64_t id, const std::vector<SBattleSkillData>& skills) {
  for (const SBattleSkillData& skill : skills) {
    const std::unique_ptr<BattleSkill> cast = m_skillMgr->useHaloSkill(id, skill);
    for (const auto& item : cast->items)
      if (item->halo.kind != 0) store.push_back(item->halo);
  }
}

void BattleManager::initPassives(const BattleArrayData& troop) {
  for (const BattleArmyData& army : troop.armies) addPassives(army.uuid, army.passiveSkills);
}

// Passives of both sides share one list, so readers have to filter by caster or target id
// themselves.
void BattleManager::addPassives(int64_t id, const std::vector<SBattleSkillData>& skills) {
  for (const SBattleSkillData& skill : skills) {
    const std::unique_ptr<BattleSkill> cast = m_skillMgr->usePassiveSkill(id, skill);
    for (const auto& item : cast->items)
      if (item->passive.kind != 0) m_passives.push_back(item->passive);
  }
}

void BattleManager::initPassives(FightActor* actor, const std::vector<SBattleSkillData>& skills) {
  if (actor) addPassives(actor->getArmyId(), skills);
}

// Writes straight to the attacker's halos, with no lookup of the actor's side.
void BattleManager::initAirborneHalos(FightActor* actor, const std::vector<SBattleSkillData>& skills) {
  if (actor) addHalos(m_atkHalos, actor->getArmyId(), skills);
}

// Gives each friendly actor a buff for every passive of this army that waits for the given
// trigger: value1 becomes its strength and value3 its duration. Works on a copy of the passives,
// because addBuff() dispatches events whose receivers may change the list.
void BattleManager::triggerPassiveSkill(int64_t id, int trigger) {
  const ActorManager* actors = ActorManager::Instance();
  if (!actors) return;
  const std::vector<SkillPassive> passives = m_passives;
  for (const SkillPassive& p : passives) {
    if (p.casterId != id || p.trigger != trigger) continue;
    const int kind = buffKindOfPassive(p.kind);
    if (kind == 0) continue;
    std::vector<FightActor*> friends;
    actors->getFriendActors(friends, id);
    for (FightActor* f : friends) {
      SkillBuff buff;
      buff.casterId = id;
      buff.targetId = f->getArmyId();
      buff.skillId = p.skillId;
      buff.effectType = p.effectType;
      buff.duration = static_cast<float>(p.value3);
      buff.value = p.value1;
      buff.kind = kind;
      addBuff(buff);
    }
  }
}

// Applies one passive to the listed armies, each checked on its own: one that is gone or has no
// hit points left is skipped. The passive comes from the caller's copy of the list, so it stays
// valid while addDebuff() dispatches.
void BattleManager::addDebuffToTargets(const SkillPassive& p, int kind, const std::vector<int64_t>& targets,
                                       int trigger) {
  const ActorManager* actors = ActorManager::Instance();
  for (int64_t target : targets) {
    const FightActor* actor = actors ? actors->getActor(target) : nullptr;
    if (!actor || actor->getHp() <= 0) continue;
    if (trigger == kTriggerDebuffed && !hasDebuff(target)) continue;
    // Compared by cross-multiplying in 64 bits, which avoids both rounding and overflow. With a
    // total of 2000 and value1 30 the limit is 600: an army at 600 gets the debuff, one at 601
    // does not.
    if (trigger == kTriggerLowHp &&
        static_cast<long long>(actor->getHp()) * 100 > static_cast<long long>(actor->getTotalHp()) * p.value1)
      continue;
    SkillDebuff debuff;
    debuff.casterId = p.casterId;
    debuff.targetId = target;
    debuff.skillId = p.skillId;
    debuff.effectType = p.effectType;
    debuff.duration = static_cast<float>(p.value3);
    debuff.value = p.value1;
    debuff.kind = kind;
    addDebuff(debuff);
  }
}

void BattleManager::triggerPassiveToTargets(int64_t id, const std::vector<int64_t>& targets, int trigger) {
  const std::vector<SkillPassive> passives = m_passives;
  for (const SkillPassive& p : passives) {
    if (p.casterId != id || p.trigger != trigger) continue;
    const int kind = debuffKindOfPassive(p.kind);
    if (kind != 0) addDebuffToTargets(p, kind, targets, trigger);
  }
}

// Works out a hit when it is dealt and fills hurt; the target's reductions, shields and absorbers
// come later, in arriveHurt(). The flag hurt.crit is only ever set here, not cleared, so hurt must
// come in fresh. A null attacker or target gives 0 and leaves hurt untouched.
int BattleManager::damage(SHurtData& hurt, FightActor* attacker, FightActor* target, float addDmgRatio, float addDmg,
                          float dmgRatio) {
  if (!attacker || !target) return 0;
  const int64_t atk = attacker->getArmyId();
  const int64_t tgt = target->getArmyId();
  const float buffCrt = getBuffCrtRatio(atk);
  const float debuffCrt = getDebuffCrtRatio(atk);
  const float haloCrt = getHaloCrtRatio(atk);
  const float chance = buffCrt + attacker->getCrit() - debuffCrt + haloCrt;
  float critFactor = 1.0f;
  if (chance > CalculateUtil::Random(0, 1, 0)) {
    hurt.crit = true;
    critFactor = 1.5f;
  }
  const float buffAmr = getBuffArmorRatio(tgt);
  const float debuffAmr = getDebuffArmorRatio(tgt);
  const float haloAmr = getHaloAmrRatio(tgt);
  const float x = (1 + buffAmr - debuffAmr + haloAmr + getGlobalAmrRatio(target->isAttacker())) * target->getArmor() *
                  kArmorScale;
  // Armour has falling returns: reduction nears 1 but does not reach it. With armour 10000 and all
  // ratios 0, x is 0.3 and the hit is cut by 0.3 / 1.3, about 23 %.
  const float reduction = x / (1 + x);
  // Fewer than one hit point in total counts as the current ones (at least
  // 1): the unit fights at full strength.
  const int hp = attacker->getHp();
  const int total = attacker->getTotalHp() >= 1 ? attacker->getTotalHp() : std::max(hp, 1);
  // Damage follows the troops still standing, rounded up: 450 of 1000 hit points with 10 troops
  // gives 4.5, so 5 fight. The round-up lets an army with any hit points left still strike.
  const float units =
      std::ceil(static_cast<float>(hp) * static_cast<float>(attacker->getTroopNum()) / static_cast<float>(total));
  // The global damage ratio is a plain factor, so 1 is neutral, while the global armour ratio
  // above is added to 1 and is neutral at 0.
  const float base = attacker->getDamage() * attacker->getAttackSpeedFactor() * units *
                     getGlobalDmgRatio(attacker->isAttacker());
  int bonus = 0;
  for (int k = 0; k < 3; ++k) {
    const SCounterData& c = attacker->getCounters()[k];
    // A counter without a category is an empty slot, and type 0 fits every soldier type of the
    // category. Matches do not add up: the last fitting slot sets the bonus.
    if (c.category != 0 && c.category == target->getCategory() && (c.type == 0 || c.type == target->getSoldierType()))
      bonus = c.ratio;
  }
  const float city = attacker->getMainType() == kMainDefense ? getHaloReduceCityDmg(tgt) : 0;
  const float d = base * (1 + static_cast<float>(bonus) / 100) * (1 - reduction) * critFactor * (1 - city);
  const float buffDmg = getBuffDmgRatio(atk);
  const float debuffDmg = getDebuffDmgRatio(atk);
  const float haloDmg = getHaloDmgRatio(atk);
  const float passive = attacker->getTotalHp() >= 1 ? getPassiveDmgRatio(atk, hp, attacker->getTotalHp()) : 0;
  // Buffs, debuffs, halos and passives add up before they multiply the damage: 0.20 - 0.10 + 0.05
  // gives a factor of 1.15, not a chain of products.
  const float r = 1 + buffDmg - debuffDmg + haloDmg + passive;
  double result;
  // The two skill ratios work differently. With d 100 and r 1.15, an addDmgRatio of 50 is added to
  // r and gives 165, while a dmgRatio of 150 alone multiplies and gives 172.5. With both at 0 it
  // is a plain hit of 115. The flat addDmg is not scaled in any case.
  if (addDmgRatio != 0) {
    result = addDmg + static_cast<double>(d) * ((addDmgRatio + dmgRatio) / 100 + r);
  } else if (dmgRatio != 0) {
    result = addDmg + static_cast<double>(d) * r * dmgRatio / 100;
  } else {
    result = addDmg + static_cast<double>(d) * r;
  }
  // Held inside the int range before the cut, so a huge hit stays a huge hit.
  result = std::clamp(result, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
  // Infinities have been clamped already, but a NaN passes through std::clamp and has no valid
  // conversion to int, so it counts as 0.
  const int raw = std::isfinite(result) ? static_cast<int>(result) : 0;
  hurt.hurt = std::max(raw, 0);
  if (hurt.crit) {
    // Rolled after the floor at 0, so the extra builds on the final damage. It is kept in
    // critExtra and is not part of the returned value.
    const int extra = getCrtPassiveDmg(atk, hurt.hurt);
    if (extra != 0) hurt.critExtra = extra;
  }
  if (m_testMode)
    m_recorder->record(StringUtil::Format(
        "BATTLE_DAMAGE:[atk:%lld, tgt:%lld, hurt:%d, oriDmg:%.2f, addDmgRatio:%.2f, dmgRatio:%.2f, addDmg:%.2f, "
        "buffCrt:%.2f, buffAmr:%.2f, buffDmgRatio:%.2f, debuffCrt:%.2f, debuffDmgRatio:%.2f, debuffAmr:%.2f, "
        "haloCrt:%.2f, haloDmgRatio:%.2f, haloAmr:%.2f, passiveDmgRatio:%.2f]",
        static_cast<long long>(atk), static_cast<long long>(tgt), raw, d, addDmgRatio, dmgRatio, addDmg, buffCrt,
        buffAmr, buffDmg, debuffCrt, debuffDmg, debuffAmr, haloCrt, haloDmg, haloAmr, passive));
  return hurt.hurt;
}

// Applies the target's defences in a fixed order: percentage reduction, shields, then an absorbing
// friend. A hit of 200 with a reduction of 0.25 becomes 150, a shield of 100 leaves 50, and a
// living absorber takes that to 0. Shields thus pay only for what the reduction has left.
void BattleManager::arriveHurt(SHurtData& hurt, FightActor* target) {
  if (!target) return;
  const int64_t id = target->getArmyId();
  const float reduce = getBuffReduceDmgRatio(id);
  // A reduction above 100 % stops the hit, never turns it into healing; a
  // negative one cannot push it past the int range.
  if (reduce != 0) hurt.hurt = std::max(0, checkedInt<int>(static_cast<float>(hurt.hurt) * (1 - reduce)));
  hurt.hurt -= getBuffShield(id, hurt.hurt);
  const int64_t absorber = getBuffAbsorbDmg(id, hurt.hurt);
  if (absorber != 0) {
    const ActorManager* actors = ActorManager::Instance();
    const FightActor* caster = actors ? actors->getActor(absorber) : nullptr;
    if (caster && caster->getHp() > 0) hurt.hurt = 0;
  }
}

}  // namespace zarn
