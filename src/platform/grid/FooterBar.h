#pragma once
// The footer under the rows: each column's footer text, as last calculated.
#include "platform/grid/ColumnStrip.h"

namespace grid {

class FooterBar : public ColumnStrip {
    Q_OBJECT
public:
    using ColumnStrip::ColumnStrip;

signals:
    void clicked(int col);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace grid
