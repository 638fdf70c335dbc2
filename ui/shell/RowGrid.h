// The list grids of the HUD's windows: one cell per row going down, no
// gaps, from the top-left corner.
#pragma once

namespace zarn {

template <typename Grid>
void setUpRowGrid(Grid* grid) {
  grid->m_rowMode = true;
  grid->m_columns = 1;
  grid->m_rows = 100;
  grid->m_hGap = 0;
  grid->m_vGap = 0;
  grid->m_startX = 0;
  grid->m_startY = 0;
  grid->reLayout();
}

}  // namespace zarn
