// The fixed columns of DataGrid: their own view laid over the left part of
// the main view, sharing its model and selection, kept in step with it.
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/grid/InputLine.h"

#include <QScrollBar>

namespace grid {

// Clamps a negative count to 0 and does nothing if the count is unchanged. A count of 0 tears the
// fixed part down. The first non-zero count builds the overlay view; later counts only change how
// many columns it shows.
void DataGrid::setFixedColumns(int count)
{
    count = std::max(count, 0);
    if (count == m_frozen.count)
        return;
    if (count == 0) {
        // Signals are cut before deletion. The header, delegate and input line were created under
        // the view, so deleting the view removes them too.
        for (QObject* sender : std::initializer_list<QObject*>{m_frozen.view, m_frozen.header, m_frozen.delegate, m_frozen.input})
            sender->disconnect(this);
        delete m_frozen.view;
        m_frozen = {};
        return;
    }
    if (!m_frozen.view) {
        auto* view = new GridView(*this, m_view);
        view->setFrameShape(QFrame::NoFrame);
        view->setFocusPolicy(Qt::NoFocus);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* header = new GridHeader(view);
        view->setHeader(header);
        header->settleInView();
        auto* input = new InputLine(*m_model, *header, header);
        header->setInputLine(input);
        shareRows(*view);
        auto* delegate = new GridDelegate(*m_model, view);
        view->setItemDelegate(delegate);
        m_frozen = {count, view, header, delegate, input};
        wireView(view, header, delegate, input);
        // A two-way scroll link keeps rows aligned. QScrollBar::setValue emits nothing when the
        // value is unchanged, so the pair does not loop.
        QScrollBar* mainBar = m_view->verticalScrollBar();
        QScrollBar* ownBar = view->verticalScrollBar();
        connect(mainBar, &QScrollBar::valueChanged, ownBar, &QScrollBar::setValue);
        connect(ownBar, &QScrollBar::valueChanged, mainBar, &QScrollBar::setValue);
        // Expanding or collapsing in the frozen view is mirrored in the main view. The loop below
        // copies any existing expansion the other way, once, at creation.
        connect(view, &QTreeView::expanded, m_view, [this](const QModelIndex& index) { m_view->expand(index); });
        connect(view, &QTreeView::collapsed, m_view, [this](const QModelIndex& index) { m_view->collapse(index); });
        for (int row = 0; m_model->isTree() && row < rowCount(); ++row)
            if (const QModelIndex index = m_model->indexOfRow(row); m_view->isExpanded(index))
                view->expand(index);
        view->show();
    }
    // Reached for both a new and an existing view. followInFrozen then hides every column from the
    // new count onward.
    m_frozen.count = count;
    followInFrozen();
    // Starts the frozen view at the main view's scroll position.
    m_frozen.view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value());
}

int DataGrid::fixedWidth() const
{
    int width = 0;
    // The width is bounded by columnCount and skips hidden columns. With count 3 and widths 80,
    // hidden and 50, the result is 130.
    for (int col = 0; col < std::min(m_frozen.count, columnCount()); ++col)
        if (!m_view->isColumnHidden(col))
            width += m_header->sectionSize(col);
    return width;
}

GridView* DataGrid::viewOfColumn(int col) const
{
    // Columns below the fixed count are drawn, and so edited, in the frozen view.
    return m_frozen.view && col >= 0 && col < m_frozen.count ? m_frozen.view : m_view;
}

GridView* DataGrid::editorView() const
{
    // An open editor belongs to the frozen view when it sits inside that view's viewport.
    return m_frozen.view && m_editor && m_frozen.view->viewport()->isAncestorOf(m_editor) ? m_frozen.view : m_view;
}

void DataGrid::followInFrozen()
{
    if (!m_frozen.view)
        return;
    GridView& view = *m_frozen.view;
    GridHeader& header = *m_frozen.header;
    view.setHeaderHidden(m_view->isHeaderHidden());
    view.setSelectionBehavior(m_view->selectionBehavior());
    view.setSelectionMode(m_view->selectionMode());
    view.setAllColumnsShowFocus(m_view->allColumnsShowFocus());
    view.setEditTriggers(m_view->editTriggers());
    view.setPalette(m_view->palette());
    view.setUniformRowHeights(m_view->uniformRowHeights());
    view.setIndentation(m_view->indentation());
    view.setTreePosition(m_view->treePosition());
    view.setRootIsDecorated(m_view->rootIsDecorated());
    view.setItemsExpandable(m_view->itemsExpandable());
    view.showLines = m_view->showLines;
    m_frozen.delegate->follow(*m_delegate);
    m_frozen.input->setRowHeight(m_input->rowHeight());
    header.setInputVisible(m_header->inputVisible());
    header.setStyleLook(m_header->styleLook());
    header.setCaptionHeight(m_header->captionHeight());
    // The flag stays raised only while the frozen header's sections are resized to the main
    // header's sizes.
    m_syncingWidths = true;
    for (int col = 0; col < columnCount(); ++col) {
        // Columns at or past the fixed count are hidden, along with any column hidden in the main
        // view.
        view.setColumnHidden(col, col >= m_frozen.count || m_view->isColumnHidden(col));
        header.resizeSection(col, m_header->sectionSize(col));
    }
    m_syncingWidths = false;
    view.doItemsLayout();
    view.viewport()->update();
    placeFrozen();
}

void DataGrid::placeFrozen()
{
    if (!m_frozen.view)
        return;
    const QRect rows = m_view->viewport()->geometry();
    // The overlay starts at the header's top so it covers the header too, unless the header is
    // hidden.
    const int top = m_view->isHeaderHidden() ? rows.top() : m_header->geometry().top();
    const int width = fixedWidth();
    // The rows line up only under headers of one height.
    if (!m_view->isHeaderHidden() && m_frozen.header->captionHeight() != m_header->captionHeight())
        m_frozen.header->setCaptionHeight(m_header->captionHeight());
    // The overlay runs down to the viewport's bottom edge. A total width of 0 hides it.
    m_frozen.view->setGeometry(rows.left(), top, width, rows.bottom() - top + 1);
    m_frozen.view->setVisible(width > 0);
    // Keeps the overlay above the main view's viewport after each placement.
    m_frozen.view->raise();
}

} // namespace grid
