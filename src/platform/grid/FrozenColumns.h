#pragma once
// The first columns of a grid kept in place while the others scroll
// sideways: a second view over the same model and selection, laid over the
// left part of the grid's view and showing only those columns. It has its
// own header, input line and delegate; DataGrid keeps them in step with its
// own (FrozenColumns.cpp).
namespace grid {

class GridDelegate;
class GridHeader;
class GridView;
class InputLine;

struct FrozenPart {
    int count = 0;
    GridView* view = nullptr;
    GridHeader* header = nullptr;
    GridDelegate* delegate = nullptr;
    InputLine* input = nullptr;
};

} // namespace grid
