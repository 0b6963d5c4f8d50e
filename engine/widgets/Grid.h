#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/widgets/Canvas.h"

namespace Flint {

/// Puts its object's children into cells, row by row: when it is created, and whenever it is told to.
class Grid : public Behaviour {
public:
    /// Rows run down; a negative height makes them run up.
    Vec2 Cell{100, 100};
    /// Cells in a row: 1 is a column, 0 a single row of any length.
    int Columns = 1;
    /// Which cell's centre lies on the origin.
    Flint::Pivot Pivot = Flint::Pivot::TopLeft;
    /// Inactive children get no cell.
    bool HideInactive = true;

    void Reposition();

protected:
    void OnCreate() override;

private:
    bool mRepositioned = false;

    FLINT_BEHAVIOUR(Grid, Behaviour, Cell, Columns, Pivot, HideInactive)
};

} // namespace Flint
