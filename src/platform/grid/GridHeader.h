#pragma once
// The column header. When the input line is on, the header grows by one
// row and carries the input line in that row, so that the view keeps its
// ordinary layout with the rows right under it.
#include "platform/grid/GridTypes.h"

#include <QHeaderView>

namespace grid {

class InputLine;

class GridHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridHeader(QWidget* parent);

    // The grid's header settings; after QTreeView::setHeader, which sets its own.
    void settleInView();
    void setInputLine(InputLine* input);
    void setInputVisible(bool visible);
    bool inputVisible() const { return m_inputVisible; }
    int inputHeight() const;
    // Height of the caption part alone.
    int captionHeight() const { return height() - inputHeight(); }

    QSize sizeHint() const override;
    // Height of the caption part; 0: the height the captions need.
    void setCaptionHeight(int height);
    // The input line's height changed: lay the header out again.
    void refreshInputHeight();
    // Which look the captions are drawn in.
    void setStyleLook(HeaderStyle style);
    HeaderStyle styleLook() const { return m_style; }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeInputLine();
    void paintStyledSection(QPainter* painter, const QRect& rect, int logicalIndex) const;

    InputLine* m_input = nullptr;
    bool m_inputVisible = false;
    int m_captionHeight = 0;
    HeaderStyle m_style = HeaderStyle::Native;
};

} // namespace grid
