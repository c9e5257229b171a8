#include "platform/grid/GridHeader.h"

#include "platform/grid/InputLine.h"

namespace grid {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void GridHeader::setInputLine(InputLine* input)
{
    m_input = input;
    m_input->setVisible(m_inputVisible);
    placeInputLine();
}

void GridHeader::setInputVisible(bool visible)
{
    if (visible == m_inputVisible)
        return;
    m_inputVisible = visible;
    if (m_input)
        m_input->setVisible(visible);
    updateGeometry();
    // The view lays out its header from sizeHint(); make it ask again.
    emit geometriesChanged();
    placeInputLine();
}

int GridHeader::inputHeight() const
{
    return m_inputVisible && m_input ? m_input->rowHeight() : 0;
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight((m_captionHeight > 0 ? m_captionHeight : size.height()) + inputHeight());
    return size;
}

void GridHeader::setCaptionHeight(int height)
{
    m_captionHeight = std::max(height, 0);
    refreshInputHeight();
}

void GridHeader::refreshInputHeight()
{
    updateGeometry();
    emit geometriesChanged();
    placeInputLine();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect.adjusted(0, 0, 0, -inputHeight()), logicalIndex);
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    placeInputLine();
}

void GridHeader::placeInputLine()
{
    if (m_input)
        m_input->setGeometry(0, height() - inputHeight(), width(), inputHeight());
}

} // namespace grid
