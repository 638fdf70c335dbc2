// The player's officers (pets in every record) and their training slots;
// which officers the player may hire, whether one can be hired or raised,
// an officer's bonus values, and the officer icons.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "data/PetRecords.h"

namespace plat {
class Node;
}

namespace zarn {

struct PetTemplate;

class PetModel : public Singleton<PetModel> {
public:
  static constexpr short kMilitaryAcademy = 7;
  // A root officer shows in the hire list this many levels before its
  // rebornNeedLevel is reached by the military academy.
  static constexpr int kHireLevelLead = 15;

  // Bonus properties of getPropertyNumByPetTmp.
  enum Property {
    kTankAttack = 1,
    kTankDefence = 2,
    kArtilleryAttack = 3,
    kArtilleryDefence = 4,
    kArmorcarAttack = 5,
    kArmorcarDefence = 6,
    kSoldierHp = 7,
    kSoldierAmount = 8,
  };

  using PetMap = std::map<int64_t, PetData>;
  using TrainingMap = std::map<int64_t, PetTrainingData>;

  PetModel() = default;
  ~PetModel() override = default;

  // The full list: the first record of an id wins.
  void savePetDataInfos(const std::vector<PetData>& pets);
  // A new officer is inserted and raises 200026 with its template id; a
  // known one is overwritten without an event.
  void updatePetData(const PetData& pet);
  // Replaces the training slots, each stamped with the clock.
  void savePetTrainingData(const std::vector<PetTrainingData>& slots);
  void reset();

  const PetMap& getPetDatas() const { return m_pets; }
  // Valid until the next full list or reset.
  const PetData* getPetDataByUuid(int64_t id) const;
  PetData* getMutablePetDataByUuid(int64_t id);
  const PetTrainingData* getPetTrainingDataByUuid(int64_t id) const;
  void getPetTrainingDatas(std::vector<const PetTrainingData*>& out) const;
  // The first officer (by id) of that template, or with byRoot of that
  // officer line; officers of unknown templates are skipped then.
  const PetData* getPetDataByTmpid(int templateId, bool byRoot) const;
  // Every officer but exceptId (0 or below excludes none).
  void getPetDatasVector(std::vector<PetData>& out, int64_t exceptId) const;
  // The officers the soldier model does not place in that formation.
  void getPetDatasExceptArrayIdx(std::vector<PetData>& out, int arrayIndex) const;
  void getPetDatasVectorNotInTraining(std::vector<PetData>& out) const;
  // The root officers of the faction the hire window offers.
  void getPetTemplatesByAllianceId(int faction, std::vector<const PetTemplate*>& out) const;
  void getPetTemplatesByAllianceId(int faction, std::vector<PetTemplate>& out) const;

  // The first int of the training list; kept for the training tab.
  int trainingValue = 0;

  // Can t be hired, or the owned officer of its line be raised to t? Tips
  // with showTip; haveOut/needOut get the first item's counts when it is
  // short.
  bool PetResCheck(const PetTemplate* t, bool showTip, int* haveOut = nullptr, int* needOut = nullptr) const;
  static void showResNotEnoughTip(bool hire);

  static float getPropertyNumByPetTmp(const PetTemplate* t, int property, int level);
  float getPropertyNumByPetData(const PetData* pet, int property) const;
  static void getPropertyText1(std::string& out, const char* langKey, float value, bool percent);

  static void getPetPhotoName(int id, std::string& out);
  static void getPetPhotoNameStr(const std::string& id, std::string& out);
  static void getPetIconName(int id, std::string& out);
  static void getPetIconNameStr(const std::string& id, std::string& out);

  // Fills the item-icon node named `name` under node with the officer head.
  static void setupItemIcon(const PetTemplate& t, plat::Node* node, const std::string& name, bool showCount,
                            int count);
  static void setupItemIconBoth(const PetTemplate& t, plat::Node* node, const std::string& shown,
                                const std::string& hidden, bool showCount, int count);
  static void setupIconFrame(plat::Node* node, const std::string& child, int quality);
  static void setupIconYuan(plat::Node* node, const std::string& child, int n);

private:
  PetMap m_pets;
  TrainingMap m_training;
};

}  // namespace zarn
