/*
 * Adapts each query or tree grid of the given forms to the GridLayoutTarget interface used by the
 * settings.ini grid layout. The constructor scans every form's components and makes one adapter
 * per grid. The adapters are owned here, and targets() lists plain pointers to them in the same
 * order.
 */
#include "app/GridLayoutTargets.h"

#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"

namespace zentra {

namespace {

class GridAdapter : public GridLayoutTarget {
public:
    explicit GridAdapter(controls::TdbStringGridEx* grid) : m_grid(grid) {}

    // A grid without an owner gives an empty form name.
    QString layoutFormName() const override { return m_grid->Owner() ? m_grid->Owner()->Name() : QString(); }
    QString layoutGridName() const override { return m_grid->Name(); }
    int layoutColumnCount() const override { return view().columnCount(); }
    // Columns added to match a stored layout are always text columns.
    void appendTextColumns(int count) override
    {
        for (int i = 0; i < count; ++i)
            view().addColumn(grid::ColumnKind::Text);
    }
    int layoutColumnWidth(int column) const override { return view().column(column)->width(); }
    void setLayoutColumnWidth(int column, int width) override { view().column(column)->setWidth(width); }
    bool layoutUsed() const override { return m_grid->dbIfUsed(); }

private:
    // Grid() is dereferenced unchecked, so every method needs the grid to have its DataGrid.
    grid::DataGrid& view() const { return *m_grid->Grid(); }

    controls::TdbStringGridEx* m_grid;
};

} // namespace

GridLayoutTargets::GridLayoutTargets(const QList<vcl::TComponent*>& forms)
{
    // Null entries in the form list are skipped.
    for (vcl::TComponent* form : forms)
        for (int i = 0; form && i < form->ComponentCount(); ++i)
            if (auto* grid = dynamic_cast<controls::TdbStringGridEx*>(form->Components(i))) {
                m_adapters.push_back(std::make_unique<GridAdapter>(grid));
                // The plain pointer comes from the adapter just stored, so the two vectors stay
                // the same length and order.
                m_targets.push_back(m_adapters.back().get());
            }
}

GridLayoutTargets::~GridLayoutTargets() = default;

} // namespace zentra
