// An officer line the player could hire (kind 2) or advance to its next
// rank (kind 7). Keyed by the line's root officer id.
#pragma once

#include <cstdint>

#include "data/upcheck/BaseUpData.h"

namespace zarn {

struct PetData;
struct PetTemplate;

class PetUpData final : public BaseUpData {
public:
  explicit PetUpData(const PetTemplate* rootRow);
  ~PetUpData() = default;

  // Aims at the hire of the line's root, or at the next rank of the officer
  // the player owns in that line.
  void setData(const PetTemplate* rootRow);

  void updateLevel() override;
  void updateItem() override;
  void updateRes() override {}
  void addEvents() override;

  // The line's root officer id; 0 before a row was given.
  int getKey() const { return m_rootId; }
  bool isOwned() const { return m_owned; }
  // Looked up when asked; null when there is nothing to aim at.
  const PetTemplate* getTarget() const;
  const PetTemplate* getCurrent() const;
  const PetData* getOwned() const;

private:
  // The hire notice, when the candidate has just turned OK.
  void noticeHireable(bool wasOk) const;

  int m_rootId = 0;
  int m_targetId = 0;
  int m_currentId = 0;
  int64_t m_ownedId = 0;
  bool m_owned = false;
};

}  // namespace zarn
