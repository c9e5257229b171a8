#pragma once
// The project's query grids and tree grids as targets of the settings.ini
// grid layout (column count and widths under [Grids]).
#include "app/uSaveSettings.h"

#include <QList>
#include <memory>
#include <vector>

namespace vcl {
class TComponent;
}

namespace zentra {

class GridLayoutTargets {
public:
    // Every grid owned by the forms, trees included, in form and component order.
    explicit GridLayoutTargets(const QList<vcl::TComponent*>& forms);
    GridLayoutTargets(const GridLayoutTargets&) = delete;
    GridLayoutTargets& operator=(const GridLayoutTargets&) = delete;
    ~GridLayoutTargets();

    // Valid while this object lives.
    const std::vector<GridLayoutTarget*>& targets() const { return m_targets; }

private:
    std::vector<std::unique_ptr<GridLayoutTarget>> m_adapters;
    std::vector<GridLayoutTarget*> m_targets;
};

} // namespace zentra
