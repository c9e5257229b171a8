/*
 * The header's height is the caption height plus an optional input-line row. sizeHint reports that
 * sum, paintSection draws captions in the top part only, and placeInputLine puts the InputLine
 * widget into the bottom strip after every resize and height change. Captions are drawn either by
 * the native header code or with a gradient fill from shadesOf, with the style then drawing the
 * label and the sort arrow over it. A change to input visibility or caption height calls
 * updateGeometry and emits geometriesChanged, so that the owning view lays the header out again.
 */
#include "platform/grid/GridHeader.h"

#include "platform/grid/InputLine.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace grid {

GridHeader::GridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

void GridHeader::settleInView()
{
    // Sections stay in a fixed order and stay clickable. A minimum size of 0 lets a column be
    // narrowed all the way to nothing.
    setSectionsMovable(false);
    setSectionsClickable(true);
    setStretchLastSection(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void GridHeader::setInputLine(InputLine* input)
{
    // The pointer is used at once, so it must not be null.
    m_input = input;
    m_input->setVisible(m_inputVisible);
    placeInputLine();
}

void GridHeader::setInputVisible(bool visible)
{
    // An unchanged value returns early, so no relayout is triggered.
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
    // Returns 0 when the input row is hidden or has no widget, so the captions then fill the whole
    // header.
    return m_inputVisible && m_input ? m_input->rowHeight() : 0;
}

QSize GridHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // Example: with no caption height set, a base height of 24 and an input row of 20, the result
    // is 44. Setting the caption height to 30 makes it 50.
    size.setHeight((m_captionHeight > 0 ? m_captionHeight : size.height()) + inputHeight());
    return size;
}

void GridHeader::setCaptionHeight(int height)
{
    // Negative values become 0, which means the height the captions need.
    m_captionHeight = std::max(height, 0);
    refreshInputHeight();
}

void GridHeader::refreshInputHeight()
{
    updateGeometry();
    emit geometriesChanged();
    placeInputLine();
}

void GridHeader::setStyleLook(HeaderStyle style)
{
    m_style = style;
    viewport()->update();
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The input strip is cut off the bottom. A section 44 high with a 20 px input row is painted
    // in its top 24 px.
    const QRect caption = rect.adjusted(0, 0, 0, -inputHeight());
    if (m_style == HeaderStyle::Native)
        QHeaderView::paintSection(painter, caption, logicalIndex);
    else
        paintStyledSection(painter, caption, logicalIndex);
}

namespace {

// The fill (top to bottom) and the border of a caption in each fixed look.
struct HeaderShades {
    QColor top;
    QColor bottom;
    QColor border;
};

HeaderShades shadesOf(HeaderStyle style, const QPalette& palette)
{
    // The four gradient looks have fixed colours. FlatBorders, OldStyle and Native fall through to
    // a flat fill in the palette's Button colour with a Mid border.
    switch (style) {
    case HeaderStyle::Office2007: return {QColor(0xE3, 0xEF, 0xFF), QColor(0xAF, 0xD2, 0xFF), QColor(0x9E, 0xB6, 0xCE)};
    case HeaderStyle::Office2010: return {QColor(0xFF, 0xFF, 0xFF), QColor(0xE5, 0xE9, 0xEE), QColor(0xC5, 0xC5, 0xC5)};
    case HeaderStyle::Outlook: return {QColor(0xF7, 0xF7, 0xF7), QColor(0xE4, 0xE4, 0xE4), QColor(0xB8, 0xB8, 0xB8)};
    case HeaderStyle::Vista: return {QColor(0xFF, 0xFF, 0xFF), QColor(0xE3, 0xE8, 0xEE), QColor(0xD5, 0xD5, 0xD5)};
    case HeaderStyle::FlatBorders:
    case HeaderStyle::OldStyle:
    case HeaderStyle::Native: break;
    }
    const QColor face = palette.color(QPalette::Button);
    return {face, face, palette.color(QPalette::Mid)};
}

} // namespace

void GridHeader::paintStyledSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const HeaderShades shades = shadesOf(m_style, palette());
    painter->save();
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, shades.top);
    fill.setColorAt(1, shades.bottom);
    // The fill runs vertically, from the top colour to the bottom colour.
    painter->fillRect(rect, fill);
    if (m_style == HeaderStyle::OldStyle) {
        // A raised bevel: light top and left edges, dark bottom and right ones.
        painter->setPen(palette().color(QPalette::Light));
        painter->drawLine(rect.topLeft(), rect.topRight());
        painter->drawLine(rect.topLeft(), rect.bottomLeft());
        painter->setPen(palette().color(QPalette::Dark));
    } else {
        painter->setPen(shades.border);
    }
    // Only the right and bottom edges are drawn, so adjacent sections share a single dividing
    // line.
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    painter->restore();

    QStyleOptionHeader option;
    // The style draws the label from the header's own option for this section, with its rectangle
    // narrowed to the caption part so the text is centred above the input row.
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.palette.setColor(QPalette::ButtonText, palette().color(QPalette::ButtonText));
    style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    if (option.sortIndicator != QStyleOptionHeader::None) {
        // The arrow gets an 8x6 box that ends 4 px short of the right edge and is centred
        // vertically.
        option.rect = QRect(rect.right() - 12, rect.center().y() - 3, 8, 6);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &option, painter, this);
    }
}

void GridHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    // The base resize runs first, so height() and width() already hold the new size when the input
    // line is placed.
    placeInputLine();
}

void GridHeader::placeInputLine()
{
    // The input line spans the full header width at the bottom. When it is hidden its height is 0.
    if (m_input)
        m_input->setGeometry(0, height() - inputHeight(), width(), inputHeight());
}

} // namespace grid
