/*
 * Builds a grid widget from a GridView, a GridHeader holding an InputLine, a GridDelegate, a
 * FooterBar and a caption label, all over one GridModel owned as a child. Model signals drive the
 * view: column settings become section widths, hidden columns and tree decoration; row looks
 * become hidden rows and row heights; sorting moves the header arrow. Selection lives in the main
 * view's selection model, which shareRows hands to other views so they select the same rows. Edits
 * reach the user callbacks through the model's editHook. Most setters end with followInFrozen so
 * the fixed-columns part copies the main view.
 */
#include "platform/grid/DataGrid.h"

#include "platform/grid/CellEditors.h"
#include "platform/grid/FooterBar.h"
#include "platform/grid/GridDelegate.h"
#include "platform/grid/GridHeader.h"
#include "platform/grid/GridView.h"
#include "platform/grid/InputLine.h"
#include "platform/grid/SlideView.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <set>

namespace grid {

// The header is set on the view before the InputLine is made, because the InputLine is parented to
// the header. setModel comes before the selection-model connections further down, since setModel
// gives the view the selection model those connections must reach.
DataGrid::DataGrid(QWidget* parent) : QFrame(parent), m_model(new GridModel(this))
{
    setFrameShape(QFrame::StyledPanel);
    m_view = new GridView(*this, this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_header = new GridHeader(m_view);
    m_view->setHeader(m_header);
    m_header->settleInView();
    m_input = new InputLine(*m_model, *m_header, m_header);
    m_header->setInputLine(m_input);
    m_view->setModel(m_model);
    m_delegate = new GridDelegate(*m_model, m_view);
    m_view->setItemDelegate(m_delegate);
    m_footer = new FooterBar(*m_model, *m_header, this);
    // The footer is exactly one footer row high; setLook repeats this after it changes that row
    // height.
    m_footer->setFixedHeight(m_footer->rowHeight());
    m_footer->hide();

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("gridCaption"));
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setAutoFillBackground(true);
    m_caption->setBackgroundRole(QPalette::Button);
    m_caption->setForegroundRole(QPalette::ButtonText);
    m_caption->setContentsMargins(3, 2, 3, 2);
    // Stays hidden until setCaption receives non-empty text.
    m_caption->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_view);
    layout->addWidget(m_footer);
    // Focus given to the grid goes to the rows' view.
    setFocusProxy(m_view);

    // Uniform heights are the default; applyRowLook and applyRowLooks turn them off once the model
    // reports row heights.
    m_view->setUniformRowHeights(true);
    m_view->setRootIsDecorated(false);

    // The lambda captures this; the destructor sets editHook to nullptr so the model cannot call
    // into a grid that is gone.
    m_model->editHook = [this](int col, int row, QString& value) { return runEditHook(col, row, value); };

    wireView(m_view, m_header, m_delegate, m_input);
    connect(m_header, &QHeaderView::geometriesChanged, this, &DataGrid::placeFrozen);
    connect(m_model, &GridModel::columnLayoutChanged, this, &DataGrid::applyColumnLayout);
    // modelReset is connected three times: column layouts, then row looks, then the selected-row
    // report, in connection order.
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyAllColumnLayouts);
    connect(m_model, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int col = first; col <= last; ++col)
            applyColumnLayout(col);
    });
    // Removing columns only refreshes the sort arrow, which may have pointed at a removed column.
    connect(m_model, &QAbstractItemModel::columnsRemoved, this, &DataGrid::showSortIndicator);
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this] { m_view->setRootIsDecorated(m_model->isTree() || treeColumn() >= 0); });
    connect(m_model, &GridModel::footersChanged, m_footer, qOverload<>(&QWidget::update));
    // A column setting reaches cells at every tree level, not only the top-level rows the model reports.
    connect(m_model, &QAbstractItemModel::headerDataChanged, m_view->viewport(), qOverload<>(&QWidget::update));
    connect(m_model, &GridModel::rowsSorted, this, &DataGrid::afterSort);
    connect(m_model, &GridModel::cellEdited, this, &DataGrid::afterEdit);
    connect(m_model, &GridModel::rowLookChanged, this, &DataGrid::applyRowLook);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::applyRowLooks);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::onCurrentChanged);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DataGrid::reportSelectedRow);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::reportSelectedRow);
    // Expanding or collapsing in the main view is mirrored in the fixed-columns view, so both show
    // the same rows; the signal carries the model's row number.
    connect(m_view, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (m_frozen.view)
            m_frozen.view->expand(index);
        emit rowExpanded(m_model->rowOfIndex(index));
    });
    connect(m_view, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (m_frozen.view)
            m_frozen.view->collapse(index);
        emit rowCollapsed(m_model->rowOfIndex(index));
    });
    connect(m_footer, &FooterBar::clicked, this, &DataGrid::footerClicked);
    // The footer is no child of the view: it follows horizontal scrolling by hand.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));

    // Default options: full-row selection, grid lines and a visible header. setOptions applies
    // every setting, including those whose flag is off.
    setOptions(GridOptions(goSelectFullRow) | goGridLines | goHeader);
}

// What each view of the grid (the main one and the fixed columns') reports.
void DataGrid::wireView(GridView* view, GridHeader* header, GridDelegate* delegate, InputLine* input)
{
    // Each index from a view becomes a (column, model row) pair through rowOfIndex before it is
    // signalled.
    connect(header, &QHeaderView::sectionClicked, this, &DataGrid::onHeaderClicked);
    connect(header, &QHeaderView::sectionDoubleClicked, this, &DataGrid::headerDoubleClicked);
    connect(header, &QHeaderView::sectionResized, this, [this](int col, int, int size) { onSectionResized(col, size); });
    connect(view, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column(), m_model->rowOfIndex(index)); });
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        emit cellDoubleClicked(index.column(), m_model->rowOfIndex(index));
    });
    connect(delegate, &GridDelegate::editorCreated, this, &DataGrid::editorOpened);
    connect(delegate, &GridDelegate::editorKey, this, &DataGrid::editorKey);
    connect(input, &InputLine::accepted, this, &DataGrid::acceptInput);
    connect(input, &InputLine::cellSelected, this, &DataGrid::inputCellSelected);
}

void DataGrid::shareRows(QAbstractItemView& view)
{
    // setModel must come first: it makes a new selection model, and the replacement must belong to
    // the same model. The one setModel made is then deleted, so only the main view's selection
    // model remains in use.
    view.setModel(m_model);
    QItemSelectionModel* own = view.selectionModel();
    view.setSelectionModel(m_view->selectionModel());
    delete own;
}

void DataGrid::onSectionResized(int col, int size)
{
    // The footer repaints on every resize, since its per-column cells follow the section widths.
    m_footer->update();
    // While m_syncingWidths is set, a resize caused by applyColumnLayout's own resizeSection is
    // neither written back as a column width nor reported as columnResized. The flag is also held
    // around setWidth here, so any resize that call causes is ignored too.
    if (m_syncingWidths || !column(col))
        return;
    m_syncingWidths = true;
    column(col)->setWidth(size);
    m_syncingWidths = false;
    emit columnResized(col);
}

DataGrid::~DataGrid()
{
    // The children outlive this part of the object; what they signal while
    // being destroyed must not reach it.
    for (QObject* sender : std::initializer_list<QObject*>{m_model, m_view, m_view->selectionModel(), m_header,
                                                           m_delegate, m_input, m_footer})
        sender->disconnect(this);
    // The fixed columns' view calls back into this object while it goes.
    setFixedColumns(0);
    // The inner view is told the grid is gone, and the edit hook cleared, before the children are
    // destroyed after this body.
    m_view->gridGone();
    m_model->editHook = nullptr;
}

QTreeView& DataGrid::view() const
{
    return *m_view;
}

void DataGrid::setOptions(GridOptions options)
{
    m_options = options;
    m_view->setHeaderHidden(!options.testFlag(goHeader));
    m_header->setInputVisible(options.testFlag(goInput));
    // The footer is hidden while slides are shown, even with goFooter set.
    m_footer->setVisible(options.testFlag(goFooter) && !slides());
    const bool fullRow = options.testFlag(goSelectFullRow);
    m_view->setSelectionBehavior(fullRow ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_view->setAllColumnsShowFocus(fullRow);
    m_view->setSelectionMode(options.testFlag(goMultiSelect) ? QAbstractItemView::ExtendedSelection
                                                             : QAbstractItemView::SingleSelection);
    // Key presses always open an editor; a click on an already selected cell does so only with
    // goSecondClickEdit.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed;
    if (options.testFlag(goSecondClickEdit))
        triggers |= QAbstractItemView::SelectedClicked;
    m_view->setEditTriggers(triggers);
    m_delegate->setGridLines(options.testFlag(goGridLines));
    m_view->viewport()->update();
    followInFrozen();
}

void DataGrid::setLook(const GridLook& look)
{
    m_look = look;
    m_delegate->setLook(look);
    QPalette palette = m_view->palette();
    // With blendedSelection a valid colour gets alpha 160 out of 255; an opaque red selection
    // becomes semi-transparent red. Invalid colours pass through unchanged.
    const auto blended = [&look](QColor color) {
        if (look.blendedSelection && color.isValid())
            color.setAlpha(160);
        return color;
    };
    // Only valid colours replace the palette's; an invalid one leaves the style's colour in place.
    if (look.selection.isValid())
        palette.setColor(QPalette::Active, QPalette::Highlight, blended(look.selection));
    if (look.inactiveSelection.isValid())
        palette.setColor(QPalette::Inactive, QPalette::Highlight, blended(look.inactiveSelection));
    if (look.highlightedText.isValid()) {
        palette.setColor(QPalette::Active, QPalette::HighlightedText, look.highlightedText);
        palette.setColor(QPalette::Inactive, QPalette::HighlightedText, look.highlightedText);
    }
    m_view->setPalette(palette);
    m_header->setCaptionHeight(look.headerHeight);
    m_input->setRowHeight(look.inputHeight);
    // The header recomputes its input-line height after the InputLine's row height changes.
    m_header->refreshInputHeight();
    m_footer->setRowHeight(look.footerHeight);
    m_footer->setFixedHeight(m_footer->rowHeight());
    m_header->setStyleLook(look.headerStyle);
    // The same policy applies to both scroll bars: always shown unless scrollBarsAsNeeded.
    const Qt::ScrollBarPolicy bars = look.scrollBarsAsNeeded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    m_view->setVerticalScrollBarPolicy(bars);
    m_view->setHorizontalScrollBarPolicy(bars);
    m_view->viewport()->update();
    if (m_slides) {
        m_slides->setPalette(palette);
        m_slides->viewport()->update();
    }
    followInFrozen();
}

void DataGrid::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

QString DataGrid::caption() const
{
    return m_caption->text();
}

bool DataGrid::moveRowByUser(int from, int to)
{
    // Rejects any row outside 0..rowCount()-1 and a move onto itself.
    if (from < 0 || to < 0 || from >= rowCount() || to >= rowCount() || from == to)
        return false;
    bool accept = true;
    if (onRowMove)
        onRowMove(from, to, accept);
    if (!accept)
        return false;
    // The model returns the row's new index, or a negative value when it cannot move it. For from
    // 5, to 2 with a result of 2, row 2 is selected and rowMoved(5, 2) is emitted.
    const int now = m_model->moveRow(from, to);
    if (now < 0)
        return false;
    setSelectedRow(now);
    emit rowMoved(from, now);
    return true;
}

void DataGrid::setOption(GridOption option, bool on)
{
    // Sets or clears a single flag, then reapplies every option through setOptions.
    setOptions(on ? (m_options | option) : (m_options & ~GridOptions(option)));
}

int DataGrid::treeColumn() const
{
    // The first Tree-kind column wins; -1 when no column is of that kind.
    for (int col = 0; col < columnCount(); ++col)
        if (column(col)->kind() == ColumnKind::Tree)
            return col;
    return -1;
}

void DataGrid::applyColumnLayout(int col)
{
    const GridColumn* c = column(col);
    if (!c)
        return;
    // The guard stops onSectionResized from writing this width back or emitting columnResized.
    m_syncingWidths = true;
    m_header->resizeSection(col, c->width());
    m_syncingWidths = false;
    m_view->setColumnHidden(col, !c->visible());
    const int tree = treeColumn();
    // Without a tree column the tree position is 0, the default first column.
    m_view->setTreePosition(std::max(tree, 0));
    m_view->setRootIsDecorated(m_model->isTree() || tree >= 0);
    // Line drawing and the expand lock come from the tree column's settings and are left unchanged
    // when there is none.
    if (tree >= 0) {
        m_view->showLines = column(tree)->showLines();
        m_view->setItemsExpandable(!column(tree)->expandLock());
    }
    m_footer->update();
    m_input->update();
    followInFrozen();
}

void DataGrid::applyRowLook(int row)
{
    const QModelIndex index = m_model->indexOfRow(row);
    if (!index.isValid())
        return;
    // Once the model has row heights, uniform heights are switched off; only applyRowLooks can
    // turn them back on.
    if (m_model->hasRowHeights())
        m_view->setUniformRowHeights(false);
    // Both views get the same uniform-height setting and hidden state. setRowHidden takes the row
    // within its parent, as tree rows are numbered per parent; doItemsLayout lays the rows out
    // again.
    for (QTreeView* view : {static_cast<QTreeView*>(m_view), static_cast<QTreeView*>(m_frozen.view)})
        if (view) {
            view->setUniformRowHeights(m_view->uniformRowHeights());
            view->setRowHidden(index.row(), index.parent(), m_model->isRowHidden(row));
            view->doItemsLayout();
        }
}

void DataGrid::applyRowLooks()
{
    // Uniform heights are used exactly when the model has no row heights.
    m_view->setUniformRowHeights(!m_model->hasRowHeights());
    if (m_frozen.view)
        m_frozen.view->setUniformRowHeights(m_view->uniformRowHeights());
    // Only hidden rows are set here, and the loop is skipped when the model has none.
    if (!m_model->hasHiddenRows())
        return;
    for (int row = 0; row < rowCount(); ++row)
        if (m_model->isRowHidden(row)) {
            const QModelIndex index = m_model->indexOfRow(row);
            m_view->setRowHidden(index.row(), index.parent(), true);
            if (m_frozen.view)
                m_frozen.view->setRowHidden(index.row(), index.parent(), true);
        }
}

void DataGrid::applyAllColumnLayouts()
{
    for (int col = 0; col < columnCount(); ++col)
        applyColumnLayout(col);
    m_view->setRootIsDecorated(m_model->isTree() || treeColumn() >= 0);
    showSortIndicator();
}

void DataGrid::onHeaderClicked(int col)
{
    // headerClicked is emitted for every column, including those that cannot be sorted.
    emit headerClicked(col);
    const GridColumn* c = column(col);
    if (!c || !c->hasOption(coCanSort) || c->kind() == ColumnKind::Picture || c->kind() == ColumnKind::RowNumber)
        return;
    // A click on the column already sorted ascending sorts it descending; every other click sorts
    // ascending. Column 3 ascending goes descending, column 3 descending goes ascending, and
    // column 2 while 3 is sorted goes ascending.
    const bool ascending = sortedColumn() == col && sortDirection() == SortDirection::Ascending;
    sortByColumn(col, ascending ? SortDirection::Descending : SortDirection::Ascending);
}

void DataGrid::sortByColumn(int col, SortDirection direction)
{
    m_model->sortByColumn(col, direction);
    showSortIndicator();
    // Keeps the current cell in sight after the rows have moved.
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

void DataGrid::showSortIndicator()
{
    const bool sorted = m_model->sortDirection() != SortDirection::None;
    // The fixed-columns header is null while no columns are fixed and is then skipped.
    for (GridHeader* header : {m_header, m_frozen.header}) {
        if (!header)
            continue;
        header->setSortIndicatorShown(sorted);
        if (sorted)
            header->setSortIndicator(m_model->sortedColumn(), m_model->sortDirection() == SortDirection::Ascending
                                                                  ? Qt::AscendingOrder
                                                                  : Qt::DescendingOrder);
    }
}

void DataGrid::onCurrentChanged(const QModelIndex& current)
{
    // Column -1 when the current index is invalid; the row comes from rowOfIndex.
    emit selectCellChanged(current.isValid() ? current.column() : -1, m_model->rowOfIndex(current));
    reportSelectedRow();
}

void DataGrid::reportSelectedRow()
{
    const int row = selectedRow();
    // Current changes, selection changes and resets all call this, so the signal is emitted only
    // when the row actually differs from the last one reported.
    if (row == m_reportedRow)
        return;
    m_reportedRow = row;
    emit selectedRowChanged(row);
}

int DataGrid::selectedRow() const
{
    // The current row counts only while one of its cells is selected; focus alone gives -1.
    const int row = m_model->rowOfIndex(m_view->currentIndex());
    return isRowSelected(row) ? row : -1;
}

void DataGrid::setSelectedRow(int row)
{
    // -1 clears the selection; any other row out of range leaves it unchanged.
    if (row == -1) {
        m_view->selectionModel()->clear();
        return;
    }
    if (row < 0 || row >= rowCount())
        return;
    int col = selectedColumn();
    // Keeps the current column; with none, the loop stops at the first visible column, and column
    // 0 is used when no column is visible.
    for (int c = 0; col < 0 && c < columnCount(); ++c)
        if (column(c)->visible())
            col = c;
    selectCell(std::max(col, 0), row);
}

int DataGrid::selectedColumn() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void DataGrid::selectCell(int col, int row)
{
    const QModelIndex index = m_model->indexOfRow(row, col);
    if (!index.isValid())
        return;
    // Clears the previous selection; with full-row selection the whole row is selected.
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (m_options.testFlag(goSelectFullRow))
        flags |= QItemSelectionModel::Rows;
    m_view->selectionModel()->setCurrentIndex(index, flags);
    m_view->scrollTo(index);
}

std::vector<int> DataGrid::selectedRows() const
{
    // The set drops a row counted twice by overlapping ranges and returns rows sorted by row
    // number. Rows from each range's column 0 are mapped through rowOfIndex.
    std::set<int> rows;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.insert(m_model->rowOfIndex(m_model->index(r, 0, range.parent())));
    return {rows.begin(), rows.end()};
}

bool DataGrid::isRowSelected(int row) const
{
    const QModelIndex first = m_model->indexOfRow(row);
    if (!first.isValid())
        return false;
    // Any one selected cell in the row makes it selected, whichever selection mode is in use.
    for (int col = 0; col < columnCount(); ++col)
        if (m_view->selectionModel()->isSelected(first.siblingAtColumn(col)))
            return true;
    return false;
}

void DataGrid::setRowSelected(int row, bool selected)
{
    const QModelIndex index = m_model->indexOfRow(row);
    if (index.isValid())
        m_view->selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect)
                                                    | QItemSelectionModel::Rows);
}

void DataGrid::scrollToRow(int row)
{
    const QModelIndex index = m_model->indexOfRow(row);
    if (index.isValid())
        m_view->scrollTo(index);
}

QVector<int> DataGrid::columnWidths() const
{
    QVector<int> widths;
    for (int col = 0; col < columnCount(); ++col)
        widths.append(column(col)->width());
    return widths;
}

int DataGrid::columnLeft(int col) const
{
    if (!column(col))
        return -1;
    const GridView* view = viewOfColumn(col);
    // Section position inside its viewport plus that viewport's offset in the grid, so scrolling
    // is included and fixed columns are measured in their own view.
    return view->header()->sectionViewportPosition(col) + view->viewport()->mapTo(this, QPoint(0, 0)).x();
}

void DataGrid::setRowHeight(int height)
{
    m_delegate->setRowHeight(height);
    m_view->doItemsLayout();
    followInFrozen();
}

int DataGrid::rowHeight() const
{
    const QModelIndex first = m_model->indexOfRow(0);
    // Measured from the first row when one exists, otherwise the delegate's height.
    return first.isValid() ? m_view->visualRect(first).height() : m_delegate->rowHeight();
}

void DataGrid::setColumnWidths(const QVector<int>& widths)
{
    // Uses the shorter of the list and the column count; columns past the list keep their widths
    // and extra entries are ignored.
    for (int col = 0; col < std::min(int(widths.size()), columnCount()); ++col)
        column(col)->setWidth(widths[col]);
}

void DataGrid::fitColumnWidths(int extra)
{
    // Enough rows to judge a column by, without measuring a huge grid whole.
    constexpr int kRowsMeasured = 1000;
    const QFontMetrics cellMetrics(m_view->font());
    const QFontMetrics headerMetrics(m_header->font());
    for (int col = 0; col < columnCount(); ++col) {
        GridColumn& c = *column(col);
        if (!c.visible())
            continue;
        int width = 0;
        // Each line of a multi-line caption is measured, plus 16 pixels; the widest wins.
        for (const QString& line : m_model->headerData(col, Qt::Horizontal).toString().split(QLatin1Char('\n')))
            width = std::max(width, headerMetrics.horizontalAdvance(line) + 16);
        // Check-box columns are at least 24 wide and ignore text; picture columns are sized by
        // caption only.
        if (c.kind() == ColumnKind::CheckBox) {
            width = std::max(width, 24);
        } else if (c.kind() != ColumnKind::Picture) {
            // Only rows 0 to 999 are measured. In a tree column a 50-pixel text at level 1 with
            // indentation 20 needs 50 + 8 + 20 × 2 = 98.
            for (int row = 0; row < std::min(rowCount(), kRowsMeasured); ++row) {
                int cell = cellMetrics.horizontalAdvance(m_model->displayText(col, row)) + 8;
                if (c.kind() == ColumnKind::Tree)
                    cell += m_view->indentation() * (m_model->rowLevel(row) + 1);
                width = std::max(width, cell);
            }
        }
        // Hidden columns are skipped above and keep their width; extra is added to every measured
        // column.
        c.setWidth(width + extra);
    }
}

GridState DataGrid::saveState() const
{
    return {columnWidths(), sortedColumn(), sortDirection(), selectedRow()};
}

void DataGrid::restoreState(const GridState& state)
{
    setColumnWidths(state.widths);
    // The sort is restored only for an existing column with a real direction.
    if (state.sortColumn >= 0 && state.sortColumn < columnCount() && state.sortDirection != SortDirection::None)
        sortByColumn(state.sortColumn, state.sortDirection);
    // A saved row of 12 with 8 rows now selects row 7; a saved -1 clears the selection, and an
    // empty grid is left alone.
    if (state.selectedRow < 0)
        setSelectedRow(-1);
    else if (rowCount() > 0)
        setSelectedRow(std::min(state.selectedRow, rowCount() - 1));
}

bool DataGrid::isEditing() const
{
    // m_editor is a QPointer, so it reads null once the editor widget has been destroyed.
    return m_editor && editorView()->isEditing();
}

void DataGrid::applyEditing()
{
    if (isEditing())
        editorView()->commitData(m_editor);
}

void DataGrid::endEditing()
{
    if (isEditing())
        editorView()->closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    // Focus returns to the main view even when no editor was open.
    m_view->setFocus();
}

bool DataGrid::editCell(int col, int row, const QString& text)
{
    const QModelIndex index = m_model->indexOfRow(row, col);
    // The index's column must equal col and the cell must be editable.
    if (!index.isValid() || index.column() != col || !(m_model->flags(index) & Qt::ItemIsEditable))
        return false;
    // The cell becomes current first, so the editor opens at the selected cell, in whichever view
    // shows that column.
    selectCell(col, row);
    m_view->setCurrentIndex(index);
    static_cast<QAbstractItemView*>(viewOfColumn(col))->edit(index);
    // The view may decline to open an editor, for example when allowEdit refuses; then nothing is
    // set.
    if (!isEditing())
        return false;
    setEditorValue(m_editor, *column(col), text);
    return true;
}

bool DataGrid::inputSelected() const
{
    return m_options.testFlag(goInput)
        && (m_input->hasEditorFocus() || (m_frozen.input && m_frozen.input->hasEditorFocus()));
}

void DataGrid::acceptInput()
{
    // Both input lines commit their editors first, so the columns' input values are current before
    // onInputAccept runs.
    m_input->commitEditor();
    if (m_frozen.input)
        m_frozen.input->commitEditor();
    bool accept = true;
    if (onInputAccept)
        onInputAccept(accept);
    // A refusal keeps the entered values in place.
    if (!accept)
        return;
    const int row = m_model->addRow();
    // Only columns with coCanInput receive their input value in the new row; other cells stay as
    // addRow leaves them.
    for (int col = 0; col < columnCount(); ++col)
        if (column(col)->hasOption(coCanInput))
            m_model->setCellText(col, row, column(col)->inputValue());
    clearInput();
}

void DataGrid::clearInput()
{
    for (int col = 0; col < columnCount(); ++col)
        column(col)->setInputValue({});
}

void DataGrid::expandRow(int row)
{
    // Only the main view is told; its expanded handler mirrors the change to the fixed-columns
    // view.
    m_view->expand(m_model->indexOfRow(row));
}

void DataGrid::collapseRow(int row)
{
    m_view->collapse(m_model->indexOfRow(row));
}

bool DataGrid::isRowExpanded(int row) const
{
    return m_view->isExpanded(m_model->indexOfRow(row));
}

void DataGrid::expandAllRows()
{
    // Both views are expanded directly rather than through the handler that mirrors single rows.
    m_view->expandAll();
    if (m_frozen.view)
        m_frozen.view->expandAll();
}

void DataGrid::collapseAllRows()
{
    m_view->collapseAll();
    if (m_frozen.view)
        m_frozen.view->collapseAll();
}

void DataGrid::expandNode(int row)
{
    // Walks up through parentRow until it returns a negative value; the row itself is not
    // expanded.
    for (int parent = m_model->parentRow(row); parent >= 0; parent = m_model->parentRow(parent))
        expandRow(parent);
}

int DataGrid::headerSize() const
{
    // Caption height only, without the input line; 0 while the header is hidden.
    return m_header->isHidden() ? 0 : m_header->captionHeight();
}

int DataGrid::inputSize() const
{
    return m_header->inputHeight();
}

QRect DataGrid::cellRect(int col, int row) const
{
    const QModelIndex index = m_model->indexOfRow(row, col);
    if (!index.isValid() || index.column() != col)
        return {};
    // In slide mode the cell comes from the card of the row; an empty card rect becomes a null
    // QRect.
    if (slides()) {
        const QRect cell = m_slides->cellRect(index.siblingAtColumn(0), col);
        return cell.isEmpty() ? QRect() : cell.translated(m_slides->viewport()->mapTo(this, QPoint(0, 0)));
    }
    const GridView* view = viewOfColumn(col);
    return view->visualRect(index).translated(view->viewport()->mapTo(this, QPoint(0, 0)));
}

QPair<int, int> DataGrid::cellAt(const QPoint& point) const
{
    if (slides()) {
        const QPoint inViewport = m_slides->viewport()->mapFrom(this, point);
        const int col = m_slides->columnAt(inViewport);
        return col < 0 ? qMakePair(-1, -1) : qMakePair(col, m_model->rowOfIndex(m_slides->indexAt(inViewport)));
    }
    const GridView* view = m_view;
    // A point inside the fixed-columns viewport is looked up there, otherwise in the main view.
    if (m_frozen.view && m_frozen.view->viewport()->rect().contains(m_frozen.view->viewport()->mapFrom(this, point)))
        view = m_frozen.view;
    const QPoint inViewport = view->viewport()->mapFrom(this, point);
    // Points over the header, footer or caption give (-1, -1).
    if (!view->viewport()->rect().contains(inViewport))
        return {-1, -1};
    const QModelIndex index = view->indexAt(inViewport);
    if (!index.isValid())
        return {-1, -1};
    return {index.column(), m_model->rowOfIndex(index)};
}

bool DataGrid::handleKeyPress(QKeyEvent* event)
{
    // onKeyDown may set the key to 0 to consume the event.
    if (onKeyDown) {
        int key = event->key();
        onKeyDown(key, event->modifiers());
        if (key == 0)
            return true;
    }
    // onKeyPress sees the first character of the typed text; setting it to a null character
    // consumes the event.
    if (onKeyPress && !event->text().isEmpty()) {
        QChar key = event->text().front();
        onKeyPress(key);
        if (key.isNull())
            return true;
    }
    // Otherwise navigationKey decides from the event's own key and modifiers.
    return navigationKey(event->key(), event->modifiers());
}

bool DataGrid::handleKeyRelease(QKeyEvent* event)
{
    // Without onKeyUp the release is never consumed.
    if (!onKeyUp)
        return false;
    int key = event->key();
    onKeyUp(key, event->modifiers());
    // Consumed only when the handler set the key to 0.
    return key == 0;
}

bool DataGrid::allowEdit(const QModelIndex& index)
{
    bool accept = true;
    // Without onBeforeEdit every edit is allowed.
    if (onBeforeEdit)
        onBeforeEdit(index.column(), m_model->rowOfIndex(index), accept);
    return accept;
}

void DataGrid::editorOpened(QWidget* editor)
{
    m_editor = editor;
}

bool DataGrid::runEditHook(int col, int row, QString& value)
{
    // onApplyEditText may rewrite the value first; onEditAccept then sees the rewritten value and
    // may refuse it, and the result goes back to the model.
    if (onApplyEditText)
        onApplyEditText(col, row, value);
    bool accept = true;
    if (onEditAccept)
        onEditAccept(col, row, value, accept);
    return accept;
}

} // namespace grid
