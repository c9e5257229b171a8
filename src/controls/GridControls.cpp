#include "controls/GridControls.h"

#include "app/state/AppState.h"
#include "controls/ControlEnums.h"
#include "controls/ControlSqlError.h"
#include "controls/GridLoader.h"
#include "controls/GridParts.h"
#include "controls/GridQuery.h"
#include "controls/GridReload.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/SlideView.h"
#include "platform/vcl/ClassBuilder.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Screen.h"
#include "sql/RowStream.h"
#include "sql/SqlError.h"
#include "sql/dbSQL.h"

#include <QPointer>
#include <QTreeView>

namespace zentra::controls {

namespace {
// Bits of the form file's option names (goGrid is bit 6 and so on) that the grid shows.
constexpr int goDisableColumnMovingBit = 2, goFooterBit = 5, goGridBit = 6, goHeaderBit = 7, goInputBit = 9, goMultiSelectBit = 11,
              goRowMovingBit = 13, goSecondClickEditBit = 14, goSelectFullRowBit = 15;


// The hourglass over the application while a query runs.
class BusyCursor {
public:
    BusyCursor() { vcl::TScreen::Instance()->SetCursor(vcl::crHourGlass); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor() { vcl::TScreen::Instance()->SetCursor(vcl::crDefault); }
};

// The SQL error box of a search on MySQL, which names the form's search action.
void showSearchActionError(QWidget* owner, const QString& formName, const QString& message, const QString& sqlText)
{
    sql::ShowSQLErrorBox(owner, message, {{QStringLiteral("Action (Search): "), formName}}, sqlText);
}

// Runs a query with its loading, the hourglass shown meanwhile; the
// engine's message when it fails, a null text when it succeeds.
QString runQuery(const std::function<void()>& load)
{
    try {
        BusyCursor busy;
        load();
        return {};
    } catch (const sql::SqlError& error) {
        return error.message().isNull() ? QStringLiteral("") : error.message();
    }
}

// The table named after " from " in free SQL text (whitespace runs reduced first).
QString tableAfterFrom(QString sqlText)
{
    sqlText.replace(QChar(13), QLatin1Char(' '));
    sqlText.remove(QChar(10));
    sqlText.remove(QChar(9));
    for (const char* run : {"    ", "   ", "  "})
        sqlText.replace(QLatin1String(run), QLatin1String(" "));
    const QString lower = sqlText.toLower() + QLatin1Char(' ');
    const qsizetype from = lower.indexOf(QLatin1String(" from "));
    if (from < 0)
        return {};
    const qsizetype start = from + 6;
    const qsizetype end = lower.indexOf(QLatin1Char(' '), start);
    QString word = (sqlText + QLatin1Char(' ')).mid(start, end - start);
    word.remove(QLatin1Char(' '));
    return word;
}

} // namespace

TdbStringGridEx::TdbStringGridEx(vcl::TComponent* owner) : vcl::TWinControl(owner, new grid::DataGrid)
{
    // The rows' view gets the keys and clicks; its events are the control's.
    watch(&Grid()->view());
    watch(Grid()->view().viewport());
    grid::DataGrid* view = Grid();
    QObject::connect(view, &grid::DataGrid::cellClicked, this, [this](int col, int row) {
        if (OnCellClick)
            OnCellClick(this, col, row);
    });
    QObject::connect(view, &grid::DataGrid::cellDoubleClicked, this, [this](int col, int row) {
        QPointer<TdbStringGridEx> self(this);
        if (OnCellDoubleClick)
            OnCellDoubleClick(this, col, row);
        if (self && row >= 0)
            gridDoubleClick();
    });
    QObject::connect(view, &grid::DataGrid::mouseDown, this,
                     [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint position) {
                         if (modifiers.testFlag(Qt::ControlModifier))
                             CopyCellAt(position.x(), position.y());
                     });
    const auto columnEvent = [this](TColumnEvent TdbStringGridEx::*event) {
        return [this, event](int col) {
            if (this->*event)
                (this->*event)(this, col);
        };
    };
    QObject::connect(view, &grid::DataGrid::headerClicked, this, columnEvent(&TdbStringGridEx::OnHeaderClick));
    QObject::connect(view, &grid::DataGrid::headerDoubleClicked, this, columnEvent(&TdbStringGridEx::OnHeaderDoubleClick));
    QObject::connect(view, &grid::DataGrid::footerClicked, this, columnEvent(&TdbStringGridEx::OnFooterClick));
    QObject::connect(view, &grid::DataGrid::columnResized, this, columnEvent(&TdbStringGridEx::OnColumnResize));
    QObject::connect(view, &grid::DataGrid::afterSort, this, [this](int col) {
        if (OnSortColumn && col >= 0)
            OnSortColumn(this, col, Grid()->sortDirection() == grid::SortDirection::Ascending);
        if (OnAfterSort)
            OnAfterSort(this, col);
    });
    QObject::connect(view, &grid::DataGrid::inputCellSelected, this, columnEvent(&TdbStringGridEx::OnInputSelectCell));
    view->onKeyDown = [this](int& key, Qt::KeyboardModifiers modifiers) {
        if (gridKeyDown(key, modifiers))
            key = 0;
    };
    wireEditing();
    buildGridMenu();
    SetColor(vcl::clWindow);
    SetAutoScroll(false);
    // The set the new grid shows, so that a script adding one option keeps the others.
    m_options = (1u << goDisableColumnMovingBit) | (1u << goGridBit) | (1u << goHeaderBit) | (1u << goSelectFullRowBit);
}

TdbStringGridEx::~TdbStringGridEx()
{
    // The grid's hooks call back into this object; the widget may outlive it briefly.
    grid::DataGrid* view = Grid();
    view->onKeyDown = nullptr;
    view->onBeforeEdit = nullptr;
    view->onApplyEditText = nullptr;
    view->onEditAccept = nullptr;
    view->onInputAccept = nullptr;
    view->onRowMove = nullptr;
}

void TdbStringGridEx::wireEditing()
{
    grid::DataGrid* view = Grid();
    view->onBeforeEdit = [this](int col, int row, bool& accept) {
        if (OnBeforeEdit)
            OnBeforeEdit(this, col, row, accept);
    };
    view->onApplyEditText = [this](int col, int row, QString& value) {
        if (OnApplyEditText)
            OnApplyEditText(this, col, row, value);
    };
    view->onEditAccept = [this](int col, int row, QString& value, bool& accept) {
        QPointer<TdbStringGridEx> self(this);
        if (OnEditAccept)
            OnEditAccept(this, col, row, value, accept);
        if (self && accept)
            NextGridEditAccept(col, row, value, accept);
    };
    view->onRowMove = [this](int from, int to, bool& accept) {
        if (OnRowMove)
            OnRowMove(this, from, to, accept);
    };
    QObject::connect(view, &grid::DataGrid::rowMoved, this, [this](int from, int to) {
        if (OnAfterRowMove)
            OnAfterRowMove(this, from, to);
    });
    view->onInputAccept = [this](bool& accept) {
        QPointer<TdbStringGridEx> self(this);
        if (OnInputAccept)
            OnInputAccept(this, accept);
        if (self && accept)
            NextGridInputAccept(accept);
    };
}

TNxColumns* TdbStringGridEx::Columns() const
{
    if (!m_columns)
        m_columns = new TNxColumns(*const_cast<TdbStringGridEx*>(this));
    return m_columns;
}

TNxScrollBar* TdbStringGridEx::VertScrollBar() const
{
    if (!m_vertScrollBar)
        m_vertScrollBar = new TNxScrollBar(Grid()->view().verticalScrollBar(), const_cast<TdbStringGridEx*>(this));
    return m_vertScrollBar;
}

TNxScrollBar* TdbStringGridEx::HorzScrollBar() const
{
    if (!m_horzScrollBar)
        m_horzScrollBar = new TNxScrollBar(Grid()->view().horizontalScrollBar(), const_cast<TdbStringGridEx*>(this));
    return m_horzScrollBar;
}

void TdbStringGridEx::applyLook()
{
    // Bits of the appearance option names, and the line set of each grid lines style.
    constexpr int raisedLinesBit = 0, alphaBlendedBit = 1, boldTextBit = 2, dontFillCellsBit = 3, hideFocusBit = 4,
                  hideSelectionBit = 5, highlightSlideCellsBit = 6, hintMarksBit = 7, indicateSelectedCellBit = 8,
                  indicateSortedColumnBit = 9;
    static const grid::GridLines linesOfStyle[] = {grid::GridLines::Both,       grid::GridLines::Horizontal,
                                                   grid::GridLines::Both,       grid::GridLines::Both,
                                                   grid::GridLines::Horizontal, grid::GridLines::Vertical};
    grid::GridLook look;
    look.gridLines = vcl::toQColor(GridLinesColor());
    look.lines = GridLinesStyle() >= 0 && GridLinesStyle() < 6 ? linesOfStyle[GridLinesStyle()] : grid::GridLines::Both;
    look.selection = vcl::toQColor(SelectionColor());
    look.inactiveSelection = vcl::toQColor(InactiveSelectionColor());
    look.highlightedText = vcl::toQColor(HighlightedTextColor());
    look.blendedSelection = vcl::inSet(m_appearanceOptions, alphaBlendedBit);
    look.boldSelection = vcl::inSet(m_appearanceOptions, boldTextBit);
    look.hideSelection = vcl::inSet(m_appearanceOptions, hideSelectionBit);
    look.raisedLines = vcl::inSet(m_appearanceOptions, raisedLinesBit);
    look.hideFocus = vcl::inSet(m_appearanceOptions, hideFocusBit);
    look.hintMarks = vcl::inSet(m_appearanceOptions, hintMarksBit);
    look.dontFillCells = vcl::inSet(m_appearanceOptions, dontFillCellsBit);
    look.highlightSlideCells = vcl::inSet(m_appearanceOptions, highlightSlideCellsBit);
    look.indicateSelectedCell = vcl::inSet(m_appearanceOptions, indicateSelectedCellBit);
    look.headerHeight = HeaderSize();
    look.footerHeight = FooterSize();
    look.inputHeight = InputSize();
    constexpr grid::HeaderStyle headerStyles[] = {grid::HeaderStyle::Native,     grid::HeaderStyle::FlatBorders,
                                                  grid::HeaderStyle::Office2007, grid::HeaderStyle::Office2010,
                                                  grid::HeaderStyle::OldStyle,   grid::HeaderStyle::Outlook,
                                                  grid::HeaderStyle::Vista};
    look.headerStyle = HeaderStyle() > 0 && HeaderStyle() < 7 ? headerStyles[HeaderStyle()] : grid::HeaderStyle::Native;
    // Without themed drawing the automatic header is the plain raised one.
    if (look.headerStyle == grid::HeaderStyle::Native && !EnableVisualStyles())
        look.headerStyle = grid::HeaderStyle::OldStyle;
    // The sorted column is shaded only when the appearance options ask for it; SortedStyle gives the shade.
    constexpr grid::SortedShade shades[] = {grid::SortedShade::Light, grid::SortedShade::Darker, grid::SortedShade::White};
    if (vcl::inSet(m_appearanceOptions, indicateSortedColumnBit))
        look.sortedShade = SortedStyle() > 0 && SortedStyle() < 3 ? shades[SortedStyle()] : grid::SortedShade::Light;
    look.scrollBarsAsNeeded = HideScrollBar();
    look.wheelScrolls = MouseWheelEnabled();
    Grid()->setLook(look);
}

QString TdbStringGridEx::Caption() const
{
    return Grid()->caption();
}

void TdbStringGridEx::SetCaption(const QString& caption)
{
    Grid()->setCaption(caption);
}

void TdbStringGridEx::SetAllowCreate(bool allow)
{
    m_allowCreate = allow;
    Grid()->setOption(grid::goInput, allow);
}

void TdbStringGridEx::SetSecondClickEdit(bool on)
{
    m_secondClickEdit = on;
    Grid()->setOption(grid::goSecondClickEdit, on);
}

// Without WantReturns a form's default button takes Enter before the grid does.
bool TdbStringGridEx::wantsKey(int virtualKey) const
{
    return (virtualKey == vcl::VK_RETURN && WantReturns()) || vcl::TWinControl::wantsKey(virtualKey);
}

void TdbStringGridEx::applyKeys()
{
    constexpr grid::MoveDirection directions[] = {grid::MoveDirection::None, grid::MoveDirection::Up,
                                                  grid::MoveDirection::Down, grid::MoveDirection::Left,
                                                  grid::MoveDirection::Right};
    grid::KeyBehaviour keys;
    keys.readOnly = ReadOnly();
    keys.wantTabs = WantTabs();
    keys.tabLeaves = TabLeaveControl();
    keys.homeEnd = HomeEndBehaviour() == 1 ? grid::HomeEnd::LeftRight : grid::HomeEnd::TopBottom;
    keys.enterMoves = SelectionMoveDirection() >= 0 && SelectionMoveDirection() < 5 ? directions[SelectionMoveDirection()]
                                                                                   : grid::MoveDirection::Down;
    Grid()->setKeyBehaviour(keys);
}

int TdbStringGridEx::GridStyle() const
{
    return Grid()->slides() ? 1 : 0;
}

void TdbStringGridEx::SetGridStyle(int style)
{
    Grid()->setSlides(style == 1);
    // The cards get the keys and clicks then; their events are the control's too.
    if (grid::SlideView* cards = Grid()->slideView()) {
        watch(cards);
        watch(cards->viewport());
    }
}

int TdbStringGridEx::FixedCols() const
{
    return Grid()->fixedColumns();
}

void TdbStringGridEx::SetFixedCols(int count)
{
    Grid()->setFixedColumns(count);
}

bool TdbStringGridEx::AutoScroll() const
{
    return Grid()->view().hasAutoScroll();
}

void TdbStringGridEx::SetAutoScroll(bool on)
{
    Grid()->view().setAutoScroll(on);
}

grid::DataGrid* TdbStringGridEx::Grid() const
{
    return static_cast<grid::DataGrid*>(Widget());
}

void TdbStringGridEx::SetOptions(vcl::TSet options)
{
    m_options = options;
    const std::pair<int, grid::GridOption> mapping[] = {
        {goInputBit, grid::goInput}, {goFooterBit, grid::goFooter}, {goSelectFullRowBit, grid::goSelectFullRow},
        {goMultiSelectBit, grid::goMultiSelect}, {goGridBit, grid::goGridLines}, {goHeaderBit, grid::goHeader},
        {goRowMovingBit, grid::goRowMoving}, {goSecondClickEditBit, grid::goSecondClickEdit},
    };
    grid::GridOptions shown = Grid()->options();
    for (const auto& [bit, option] : mapping)
        shown.setFlag(option, vcl::inSet(options, bit));
    Grid()->setOptions(shown);
}

int TdbStringGridEx::DefaultRowHeight() const
{
    return Grid()->rowHeight();
}

void TdbStringGridEx::SetDefaultRowHeight(int height)
{
    Grid()->setRowHeight(height);
}

int TdbStringGridEx::dbItemID() const
{
    const int row = Grid()->selectedRow();
    return row < 0 ? -1 : dbIndexToID(row);
}

void TdbStringGridEx::SetdbItemID(int id)
{
    grid::DataGrid* view = Grid();
    if (id == -1) {
        view->setSelectedRow(-1);
        return;
    }
    for (int row = 0; row < view->rowCount(); ++row)
        if (dbIndexToID(row) == id) {
            view->setSelectedRow(row);
            return;
        }
}

QString TdbStringGridEx::sqlValue() const
{
    const int id = dbItemID();
    return id == -1 ? QStringLiteral("NULL") : QString::number(id);
}

int TdbStringGridEx::dbIndexToID(int row) const
{
    const grid::DataGrid* view = Grid();
    if (view->columnCount() == 0)
        return -1;
    bool ok = false;
    const int id = view->gridModel().cellText(view->columnCount() - 1, row).toInt(&ok);
    return ok ? id : -1;
}

QString TdbStringGridEx::dbGetFKTable() const
{
    const QString table = dbGeneralTable();
    return table.contains(QLatin1Char('.')) ? table.section(QLatin1Char('.'), 0, 0) : QString();
}

QString TdbStringGridEx::dbGetFKName() const
{
    const QString table = dbGeneralTable();
    return table.contains(QLatin1Char('.')) ? table.section(QLatin1Char('.'), 1) : QString();
}

QWidget* TdbStringGridEx::formWidget() const
{
    auto* form = dynamic_cast<vcl::TControl*>(Owner());
    return form ? form->Widget() : nullptr;
}

void TdbStringGridEx::dbExecute()
{
    if (m_keepRows || dbGeneralTable().isEmpty() || dbListFields().isEmpty())
        return;
    grid::DataGrid& view = *Grid();
    const GridReloadState kept = CaptureReloadState(view, KeepUserSort());
    SetdbSQL(QString());

    GridQuerySettings settings;
    settings.generalTable = dbGeneralTable();
    settings.listFields = dbListFields();
    settings.filter = dbFilter();
    settings.sortField = dbSortField();
    settings.sortAsc = dbSortAsc();
    settings.customOrderBy = dbCustomOrderBy();
    settings.parentTable = dbParentTable();
    settings.parentTableId = dbParentTableId();
    settings.limit = dbLimit();
    settings.offset = dbOffSet();
    QList<vcl::TComponent*> criteria;
    for (const QString& name : dbListControls().split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (vcl::TComponent* control = Owner() ? Owner()->FindComponent(name.trimmed()) : nullptr)
            criteria << control;
    const GridQuery query = BuildGridQuery(settings, criteria, formWidget());

    dbClear();
    GridLoadSettings load;
    load.captions = dbListFieldsNames();
    load.allowEdit = AllowEdit();
    load.rightToLeft = Widget()->layoutDirection() == Qt::RightToLeft;
    const QString failure = runQuery([&] {
        SearchRowsLoader loader(view, query, load);
        sql::StreamQuery(query.sql, loader);
        loader.finish();
    });
    if (!failure.isNull()) {
        dbClear();
        if (sql::ScriptHandlesSQLError(this, failure, query.sql))
            return;
        if (appState().isMySQL)
            showSearchActionError(formWidget(), Owner() ? Owner()->Name() : QString(), failure, query.sql);
        else
            ShowControlSqlError({this, failure, query.sql, true, {}});
        return;
    }
    SetdbGetSqlStatement(query.sql);
    rowsLoaded(kept, true);
}

void TdbStringGridEx::rowsLoaded(const GridReloadState& kept, bool searchWidths)
{
    grid::DataGrid& view = *Grid();
    SetdbIfUsed(true);
    ApplyFooters(view, dbListFooters());
    if (searchWidths)
        RestoreSearchWidths(view, kept);
    else
        RestoreFreeWidths(view, kept);
    RestoreSortAndSelection(view, kept);
    if (OnChange)
        OnChange(this);
}

QString TdbStringGridEx::dbSQLExecute()
{
    if (m_keepRows)
        return dbSQL();
    if (dbGeneralTable().isEmpty())
        SetdbGeneralTable(tableAfterFrom(dbSQL()));
    grid::DataGrid& view = *Grid();
    const GridReloadState kept = CaptureReloadState(view, KeepUserSort());
    dbClear();
    const QString sqlText = dbSQL();
    GridLoadSettings load;
    load.captions = dbListFieldsNames();
    load.rightToLeft = Widget()->layoutDirection() == Qt::RightToLeft;
    const QString failure = runQuery([&] {
        FreeRowsLoader loader(view, load);
        sql::StreamQuery(sqlText, loader);
        loader.finish();
    });
    if (!failure.isNull()) {
        dbClear();
        ShowControlSqlError({this, failure, sqlText, false, {}});
        return sqlText;
    }
    rowsLoaded(kept, false);
    return sqlText;
}

void TdbStringGridEx::dbClear()
{
    grid::GridModel& model = Grid()->gridModel();
    model.clearColumns();
}

void TdbStringGridEx::dbFillColumnsName()
{
    grid::DataGrid& view = *Grid();
    view.gridModel().clearRows();
    const QStringList captions = dbListFieldsNames().split(QLatin1Char(','));
    for (int i = 0; i < std::min(int(captions.size()), view.columnCount()); ++i)
        view.column(i)->setCaption(captions[i]);
}

void TdbStringGridEx::FreeGraphicCells()
{
    Grid()->gridModel().clearPictures();
}


const vcl::ClassInfo& TdbStringGridEx::staticClassInfo()
{
    registerControlEnums();
    // The grid's parts are published with it, so scripts can name and test them.
    for (const vcl::ClassInfo* part :
         {&TNxColumns::staticClassInfo(), &TColumnHeader::staticClassInfo(), &TColumnFooter::staticClassInfo(),
          &TNxTextColumn::staticClassInfo(), &TNxNumberColumn::staticClassInfo(), &TNxDateColumn::staticClassInfo(),
          &TNxTimeColumn::staticClassInfo(), &TNxListColumn::staticClassInfo(), &TNxCheckBoxColumn::staticClassInfo(),
          &TNxGraphicColumn::staticClassInfo(), &TNxIncrementColumn::staticClassInfo(),
          &TNxTreeColumn::staticClassInfo(), &TRow::staticClassInfo(), &TCell::staticClassInfo(),
          &TNxScrollBar::staticClassInfo()})
        Q_UNUSED(part);
    using T = TdbStringGridEx;
    static const vcl::ClassInfo& info =
        vcl::ClassBuilder<T>("TdbStringGridEx", &vcl::TWinControl::staticClassInfo())
        ZENTRA_PROPERTY(T, dbGeneralTable)
        ZENTRA_PROPERTY(T, dbListFields)
        ZENTRA_PROPERTY(T, dbListFieldsNames)
        ZENTRA_PROPERTY(T, dbListFooters)
        ZENTRA_PROPERTY(T, dbFilter)
        ZENTRA_PROPERTY(T, dbCustomOrderBy)
        ZENTRA_PROPERTY(T, dbSortField)
        ZENTRA_PROPERTY(T, dbListControls)
        ZENTRA_PROPERTY(T, dbParentTable)
        ZENTRA_PROPERTY(T, dbParentTableId)
        ZENTRA_PROPERTY(T, dbLimit)
        ZENTRA_PROPERTY(T, dbOffSet)
        ZENTRA_PROPERTY(T, dbSQL)
        ZENTRA_PROPERTY(T, dbGetSqlStatement)
        ZENTRA_PROPERTY(T, dbIfUsed)
        .readOnly("dbGetFKTable", &T::dbGetFKTable)
        .readOnly("dbGetFKName", &T::dbGetFKName)
        ZENTRA_PROPERTY(T, dbIncremSearch)
        ZENTRA_PROPERTY(T, Caption)
        ZENTRA_PROPERTY(T, TagString)
        ZENTRA_PROPERTY(T, dbAutoExecute)
        ZENTRA_PROPERTY(T, dbSortAsc)
        ZENTRA_PROPERTY(T, AutoScroll)
        ZENTRA_PROPERTY(T, EnableVisualStyles)
        ZENTRA_PROPERTY(T, HideScrollBar)
        ZENTRA_PROPERTY(T, KeepUserSort)
        ZENTRA_PROPERTY(T, MouseWheelEnabled)
        ZENTRA_PROPERTY(T, ReadOnly)
        ZENTRA_PROPERTY(T, TabLeaveControl)
        ZENTRA_PROPERTY(T, WantReturns)
        ZENTRA_PROPERTY(T, WantTabs)
        ZENTRA_PROPERTY(T, AllowCreate)
        ZENTRA_PROPERTY(T, AllowCreateEmpty)
        ZENTRA_PROPERTY(T, AllowEdit)
        ZENTRA_PROPERTY(T, AllowDelete)
        ZENTRA_PROPERTY(T, SecondClickEdit)
        .object("dbPopupMenu", "TPopupMenu", &T::dbPopupMenu)
        .object("Columns", "TNxColumns", &T::Columns)
        .object("VertScrollBar", "TNxScrollBar", &T::VertScrollBar)
        .object("HorzScrollBar", "TNxScrollBar", &T::HorzScrollBar)
        ZENTRA_PROPERTY(T, FixedCols)
        ZENTRA_PROPERTY(T, FooterSize)
        ZENTRA_PROPERTY(T, HeaderSize)
        ZENTRA_PROPERTY(T, InputSize)
        ZENTRA_PROPERTY(T, DefaultRowHeight)
        .color("GridLinesColor", &T::GridLinesColor, &T::SetGridLinesColor)
        .color("HighlightedTextColor", &T::HighlightedTextColor, &T::SetHighlightedTextColor)
        .color("InactiveSelectionColor", &T::InactiveSelectionColor, &T::SetInactiveSelectionColor)
        .color("SelectionColor", &T::SelectionColor, &T::SetSelectionColor)
        .enumeration("GridLinesStyle", "TGridLinesStyle", &T::GridLinesStyle, &T::SetGridLinesStyle)
        .enumeration("GridStyle", "TGridStyle", &T::GridStyle, &T::SetGridStyle)
        .enumeration("HeaderStyle", "THeaderStyle", &T::HeaderStyle, &T::SetHeaderStyle)
        .enumeration("HomeEndBehaviour", "THomeEndBehaviour", &T::HomeEndBehaviour, &T::SetHomeEndBehaviour)
        .enumeration("SelectionMoveDirection", "TSelectionMoveDirection", &T::SelectionMoveDirection, &T::SetSelectionMoveDirection)
        .enumeration("SortedStyle", "TSortedStyle", &T::SortedStyle, &T::SetSortedStyle)
        .setProperty("Options", "TGridOptions", "TGridOption", &T::Options, &T::SetOptions)
        .setProperty("AppearanceOptions", "TAppearanceOptions", "TAppearanceOption", &T::AppearanceOptions, &T::SetAppearanceOptions)
        ZENTRA_PROPERTY(T, dbItemID)
        .readOnly("sqlValue", &T::sqlValue)
        ZENTRA_PROPERTY(T, dbOnAfterSort)
        ZENTRA_PROPERTY(T, dbOnCellClick)
        ZENTRA_PROPERTY(T, dbOnCellDoubleClick)
        ZENTRA_PROPERTY(T, dbOnChange)
        ZENTRA_PROPERTY(T, dbOnClick)
        ZENTRA_PROPERTY(T, dbOnColumnResize)
        ZENTRA_PROPERTY(T, dbOnDoubleClick)
        ZENTRA_PROPERTY(T, dbOnEnter)
        ZENTRA_PROPERTY(T, dbOnExit)
        ZENTRA_PROPERTY(T, dbOnFooterClick)
        ZENTRA_PROPERTY(T, dbOnHeaderClick)
        ZENTRA_PROPERTY(T, dbOnHeaderDoubleClick)
        ZENTRA_PROPERTY(T, dbOnKeyDown)
        ZENTRA_PROPERTY(T, dbOnKeyPress)
        ZENTRA_PROPERTY(T, dbOnKeyUp)
        ZENTRA_PROPERTY(T, dbOnLoadProgress)
        ZENTRA_MOUSE_EVENT_PROPERTIES(T)
        ZENTRA_PROPERTY(T, dbOnApplyEditText)
        ZENTRA_PROPERTY(T, dbOnBeforeEdit)
        ZENTRA_PROPERTY(T, dbOnEditAccept)
        ZENTRA_PROPERTY(T, dbOnInputAccept)
        ZENTRA_PROPERTY(T, dbOnInputSelectCell)
        ZENTRA_PROPERTY(T, dbOnAfterRowMove)
        ZENTRA_PROPERTY(T, dbOnRowMove)
        ZENTRA_PROPERTY(T, dbOnResize)
        ZENTRA_PROPERTY(T, dbOnSortColumn)
        .event("OnCellClick", &T::OnCellClick)
        .event("OnCellDoubleClick", &T::OnCellDoubleClick)
        .event("OnHeaderClick", &T::OnHeaderClick)
        .event("OnHeaderDoubleClick", &T::OnHeaderDoubleClick)
        .event("OnFooterClick", &T::OnFooterClick)
        .event("OnColumnResize", &T::OnColumnResize)
        .event("OnAfterSort", &T::OnAfterSort)
        .event("OnSortColumn", &T::OnSortColumn)
        .event("OnBeforeEdit", &T::OnBeforeEdit)
        .event("OnApplyEditText", &T::OnApplyEditText)
        .event("OnEditAccept", &T::OnEditAccept)
        .event("OnInputAccept", &T::OnInputAccept)
        .event("OnInputSelectCell", &T::OnInputSelectCell)
        .event("OnRowMove", &T::OnRowMove)
        .event("OnAfterRowMove", &T::OnAfterRowMove)
        .event("OnLoadProgress", &T::OnLoadProgress)
        .event("OnChange", &T::OnChange)
        .method("dbSQLExecute", "procedure dbSQLExecute", [](T& grid, QVariantList&) -> QVariant {
            grid.dbSQLExecute();
            return {};
        })
        .method("dbIndexToID", "function dbIndexToID(index: integer): integer",
                [](T& grid, QVariantList& args) -> QVariant { return grid.dbIndexToID(args.value(0).toInt()); })
        .creatable()
        .build();
    return info;
}

const vcl::ClassInfo& TdbTreeView::staticClassInfo()
{
    using T = TdbTreeView;
    static const vcl::ClassInfo& info = vcl::ClassBuilder<T>("TdbTreeView", &TdbStringGridEx::staticClassInfo())
        ZENTRA_PROPERTY(T, dbForeignKey)
        ZENTRA_PROPERTY(T, dbFieldParentID)
        ZENTRA_PROPERTY(T, dbField)
        ZENTRA_PROPERTY(T, Form)
        ZENTRA_PROPERTY(T, ExpandLock)
        ZENTRA_PROPERTY(T, FirstEmptyItem)
        ZENTRA_PROPERTY(T, ShowLines)
        ZENTRA_PROPERTY(T, dbOnExpand)
        .readOnly("dbGetTableName", &T::dbGetTableName)
        .readOnly("dbForeignKeyShort", &T::dbForeignKeyShort)
        .event("OnExpand", &T::OnExpand)
        .creatable()
        .build();
    return info;
}

} // namespace zentra::controls
