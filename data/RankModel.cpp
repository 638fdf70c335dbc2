/*
 * Tracks where each paged ranking list stands, refusing lists outside the enum, and derives page
 * counts from one page size shared by all of them.
 */
#include "data/RankModel.h"

#include <cmath>
#include <limits>

#include "platform/Log.h"

namespace zarn {
namespace {

bool inRange(ERankList list) { return list >= 0 && list < kRankListCount; }

}  // namespace

int RankModel::pageCountOf(int total) const {
  // Divided as doubles so that a partly filled page counts: 25 rows at 12 a page give 2.08, hence
  // 3 pages.
  const double pages = std::ceil(static_cast<double>(total) / m_pageSize);
  // A negative total is as good as none.
  return pages < 1 ? 1 : static_cast<int>(pages);
}

void RankModel::savePage(ERankList list, short page, int total, std::size_t rows) {
  if (!inRange(list)) {
    plat::log("[RankModel] no ranking list %d", static_cast<int>(list));
    return;
  }
  // Must come before pageCountOf below, which divides by this size. An empty first page keeps the
  // old size, so the divisor stays above 0.
  if (page == 0 && rows > 0)
    m_pageSize = rows > static_cast<std::size_t>(std::numeric_limits<int>::max())
                     ? std::numeric_limits<int>::max()
                     : static_cast<int>(rows);
  SRankPageState& state = m_pages[list];
  state.page = page;
  state.total = total;
  state.pageCount = pageCountOf(total);
}

void RankModel::saveOwnRank(ERankList list, short value, int ownRank) {
  if (!inRange(list)) {
    plat::log("[RankModel] no ranking list %d", static_cast<int>(list));
    return;
  }
  m_pages[list].value = value;
  m_pages[list].ownRank = ownRank;
}

const SRankPageState& RankModel::getPageState(ERankList list) const {
  static const SRankPageState kNone;
  return inRange(list) ? m_pages[list] : kNone;
}

}  // namespace zarn
