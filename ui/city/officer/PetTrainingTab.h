// Officer training, tab 3 of the military academy: the training slots as a
// strip of icons, the selected slot's officer with its experience, level
// and time left, and the training modes. Sends the start, stop and
// buy-slot requests; the picker and the detail window hand it the officer
// to put into a slot (the pending officer). Slots and mode rows keep
// officer and mode ids, never pointers into the model.
#pragma once

#include <cstdint>
#include <vector>

#include "core/IResponder.h"
#include "data/PetRecords.h"
#include "platform/Scene.h"
#include "ui/framework/DataGrid.h"

namespace zarn {

struct PetTemplate;
struct TrainingModelTemplate;

// One mode row: a mode of the table, or the running mode of an officer.
struct PetTrainingItemData {
  int64_t officerId = 0;  // the training officer; 0 in the list of modes
  int modeId = 0;
};

class PetTrainingIcon;
class MPetTrainingItem;
using PetTrainingIconGrid = DataGrid<PetTrainingIcon, PetTrainingData>;
using PetTrainingModeGrid = DataGrid<MPetTrainingItem, PetTrainingItemData>;

namespace officer {
// Slot records: an empty slot's template id and a locked slot's.
constexpr int kEmptySlot = 0;
constexpr int kLockedSlot = -1;
// Milliseconds left of a training record now; never below 0.
int64_t trainingMsLeft(const PetTrainingData& record);
}  // namespace officer

class PetTrainingIcon : public IGridItem<PetTrainingIconGrid, PetTrainingData>, public IResponder {
public:
  static constexpr const char* CSDPetTrainingIcon = "csd/panel/building/junguan_xunlian_officer.csb";
  static PetTrainingIcon* create(PetTrainingIconGrid* grid) { return createCell<PetTrainingIcon>(grid); }
  explicit PetTrainingIcon(PetTrainingIconGrid* grid) : IGridItem(grid) {}
  ~PetTrainingIcon() override;
  bool init() override;
  void setData(const PetTrainingData& record) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onMeClick(plat::Ref* sender);

  plat::Node* getLayout() const { return m_pNode; }
  const PetTrainingData& getData() const { return m_data; }

private:
  void showSelected(int64_t officerId);

  plat::Node* m_pNode = nullptr;
  bool m_hasRow = false;
};

class MPetTrainingItem : public IGridItem<PetTrainingModeGrid, PetTrainingItemData>, public IResponder {
public:
  static constexpr const char* CSDMPetTrainingItem = "csd/panel/building/junguan_xunlian_mode.csb";
  static MPetTrainingItem* create(PetTrainingModeGrid* grid) { return createCell<MPetTrainingItem>(grid); }
  explicit MPetTrainingItem(PetTrainingModeGrid* grid) : IGridItem(grid) {}
  ~MPetTrainingItem() override;
  bool init() override;
  void setData(const PetTrainingItemData& pair) override;
  void listResponder() override;
  void handleResponder(int id, ...) override;
  void onSizeClick(plat::Ref* sender);

  plat::Node* getLayout() const { return m_pNode; }
  const PetTrainingItemData& getData() const { return m_data; }
  bool isTicked() const;

private:
  plat::Node* m_pNode = nullptr;
  bool m_hasMode = false;
};

class PetTrainingTab : public plat::Layer, public IResponder {
public:
  static constexpr const char* CSDMPetTrainingTab = "csd/panel/building/junguan_xunlian.csb";
  static PetTrainingTab* create();
  // The officer waiting to be put into a slot (0 none); the detail window
  // and the manager set it before opening the tab, the tab clears it.
  static inline int64_t tempAddPet = 0;

  PetTrainingTab() = default;
  ~PetTrainingTab() override;
  bool init() override;
  void listResponder() override;
  void handleResponder(int id, ...) override;

  void updateView();
  void updateSelectedView();
  void onCountDown(float dt);
  void onStart();
  void onStop();
  void onInfo();
  void onAddExp();

  // The n-th slot icon and mode row, from 1; null when absent.
  PetTrainingIcon* getTrainingBtn(int n) const;
  MPetTrainingItem* getTrainingModeItem(int n) const;
  plat::Node* getLayout() const { return m_pNode; }
  PetTrainingIconGrid* getSlotGrid() const { return m_pSlotGrid; }
  PetTrainingModeGrid* getModeGrid() const { return m_pModeGrid; }
  int64_t getSelected() const { return m_selected; }
  int getChosenMode() const { return m_modeId; }

private:
  void showInTrainingNode(bool shown, bool running);
  void showAllModes();
  void showOfficer(int32_t exp, int32_t expNeed, const PetTemplate* row);
  void setModes(const std::vector<PetTrainingItemData>& modes);

  plat::Node* m_pNode = nullptr;
  PetTrainingIconGrid* m_pSlotGrid = nullptr;
  PetTrainingModeGrid* m_pModeGrid = nullptr;
  int64_t m_selected = 0;
  int m_modeId = 0;
  int m_opened = 0;
  int m_max = 0;
};

}  // namespace zarn
