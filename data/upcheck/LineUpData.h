// A candidate over a line of rows the player owns at most one of: while none
// is owned it aims at the line's first row (hire, research), once one is
// owned at the owned row's next (advance, upgrade). The officers and the
// soldier types share these rules; Line gives the rows, the owned record,
// the building that opens the line and the notice when it turns OK.
#pragma once

#include <cstdint>

#include "data/upcheck/BaseUpData.h"

namespace zarn {

template <typename Line>
class LineUpData : public BaseUpData {
public:
  using Row = typename Line::Row;
  using Owned = typename Line::Owned;

  // Any row of the line: the owned record of its key decides the aim.
  void setData(const Row* row) {
    removeEvents();
    m_targetId = m_currentId = 0;
    m_ownedId = 0;
    m_owned = false;
    // A missing row keeps the key the candidate is filed under.
    if (row) m_key = Line::key(*row);
    const Owned* owned = row ? Line::ownedOfKey(m_key) : nullptr;
    if (owned) {
      kind = Line::kKindNext;
      m_owned = true;
      m_ownedId = Line::idOf(*owned);
      const Row* current = Line::row(Line::rowOf(*owned));
      m_currentId = current ? Line::idOf(*current) : 0;
      const Row* target = current ? Line::row(Line::nextOf(*current)) : nullptr;
      m_targetId = target ? Line::idOf(*target) : 0;
    } else {
      kind = Line::kKindFirst;
      m_targetId = row ? Line::firstOf(*row) : 0;
    }
    if (!getTarget()) {
      itemOk = levelOk = false;
      return;
    }
    updateLevel();
    updateItem();
    addEvents();
  }

  void updateLevel() override {
    const bool wasOk = isOk();
    const Row* target = getTarget();
    if (!target) {
      levelOk = false;
    } else if (m_owned) {
      // The record may have left with a replaced list: no level then.
      const Owned* owned = getOwned();
      levelOk = owned && Line::levelOf(*owned) >= Line::needLevel(*target);
    } else {
      const int opener = buildingLevel(Line::kOpener);
      levelOk = opener >= 0 && opener >= Line::needLevel(*target);
    }
    notice(wasOk);
  }

  void updateItem() override {
    const bool wasOk = isOk();
    const Row* target = getTarget();
    if (!target) {
      itemOk = false;
    } else {
      int items[3][2];
      Line::needItems(*target, items);
      itemOk = itemsPass(items);
    }
    notice(wasOk);
  }

  void updateRes() override {}

  void addEvents() override {
    const Row* target = getTarget();
    if (!target) return;
    int items[3][2];
    Line::needItems(*target, items);
    listenItems(items);
    if (!m_owned) listenBuilding(Line::kOpener);
  }

  // The line's key; 0 before a row was given.
  int getKey() const { return m_key; }
  bool isOwned() const { return m_owned; }
  // Looked up when asked; null when there is nothing to aim at.
  const Row* getTarget() const { return Line::row(m_targetId); }
  const Row* getCurrent() const { return Line::row(m_currentId); }
  const Owned* getOwned() const { return m_owned ? Line::ownedOfId(m_ownedId) : nullptr; }

protected:
  explicit LineUpData(const Row* row) : BaseUpData(Line::kFamily, Line::kKindFirst, true, false, false) {
    setData(row);
  }
  ~LineUpData() = default;

private:
  // The first-row notice, when the candidate has just turned OK.
  void notice(bool wasOk) const {
    if (!wasOk && isOk() && !m_owned) Line::noticeReady(m_targetId);
  }

  int m_key = 0;
  int m_targetId = 0;
  int m_currentId = 0;
  int64_t m_ownedId = 0;
  bool m_owned = false;
};

}  // namespace zarn
