// A styled grid as drawn: the colours, lines and heights its form sets.
#include "controls/GridControls.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/GridHeader.h"
#include "platform/vcl/Form.h"
#include "sql/SqlTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

using zentra::controls::TdbStringGridEx;

TEST(GridLook, AStyledGridShowsItsColoursLinesAndHeights)
{
    sqltest::ensureApplication();
    vcl::TForm form(nullptr);
    form.Widget()->resize(400, 300);
    auto* grid = new TdbStringGridEx(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 380, 280);
    grid->SetOptions((1u << 6) | (1u << 7) | (1u << 15)); // goGrid, goHeader, goSelectFullRow
    grid->SetHeaderSize(31);
    grid->SetDefaultRowHeight(24);
    grid->SetSelectionColor(0x0000FF);         // red
    grid->SetInactiveSelectionColor(0x0000FF); // red while the window is not active either
    grid->SetGridLinesColor(0x00FF00);         // lime
    grid->SetGridLinesStyle(4);                // lsHorizontalOnly
    grid::DataGrid& view = *grid->Grid();
    for (int c = 0; c < 2; ++c)
        view.addColumn(grid::ColumnKind::Text).setWidth(150);
    for (int r = 0; r < 3; ++r)
        view.gridModel().setCellText(0, view.gridModel().addRow(), QStringLiteral("row %1").arg(r));
    form.Show();
    view.setSelectedRow(1);

    const QImage shot = view.view().viewport()->grab().toImage();
    const QRect selected = view.view().visualRect(view.gridModel().indexOfRow(1, 1));
    const QRect plain = view.view().visualRect(view.gridModel().indexOfRow(2, 1));
    EXPECT_EQ(view.view().header()->height(), 31);
    EXPECT_EQ(plain.height(), 24);
    const QColor inSelection = shot.pixelColor(selected.center() + QPoint(20, 0));
    EXPECT_GT(inSelection.red(), 200);
    EXPECT_LT(inSelection.green(), 60);
    // Horizontal lines in lime under each row, no vertical line between the columns.
    EXPECT_EQ(shot.pixelColor(QPoint(plain.center().x(), plain.bottom())), QColor(Qt::green));
    EXPECT_NE(shot.pixelColor(QPoint(plain.right(), plain.center().y())), QColor(Qt::green));
}

namespace {

// A shown grid with two text columns of three rows, in a form the test keeps.
struct ShownGrid {
    bool applicationReady = (sqltest::ensureApplication(), true); // before the form's widget
    vcl::TForm form{nullptr};
    TdbStringGridEx* grid;
    grid::DataGrid* view;

    ShownGrid()
    {
        form.Widget()->resize(400, 300);
        grid = new TdbStringGridEx(&form);
        grid->SetParent(&form);
        grid->SetBounds(0, 0, 380, 280);
        view = grid->Grid();
        for (int c = 0; c < 2; ++c)
            view->addColumn(grid::ColumnKind::Text).setWidth(150);
        for (int r = 0; r < 3; ++r) {
            const int row = view->gridModel().addRow();
            view->gridModel().setCellText(0, row, QString(QChar(u'c' - r)));
            view->gridModel().setCellText(1, row, QStringLiteral("x"));
        }
        form.Show();
    }
    QImage header() const { return view->view().header()->grab().toImage(); }
    QColor cellPixel(const QImage& shot, int col, int row) const
    {
        const QRect cell = view->view().visualRect(view->gridModel().indexOfRow(row, col));
        return shot.pixelColor(cell.right() - 4, cell.top() + 3);
    }
};

} // namespace

TEST(GridLook, EachHeaderStyleDrawsItsOwnCaptions)
{
    struct Case {
        int style;
        std::function<void(const QImage&, const QPalette&, int x, int h)> check;
    };
    const Case cases[] = {
        {0, [](const QImage& shot, const QPalette&, int x, int h) {
             // The platform's own header is not the blue of the 2007 look.
             const QColor mid = shot.pixelColor(x, h / 2);
             EXPECT_FALSE(mid.blue() > mid.red() + 20);
         }},
        {1, [](const QImage& shot, const QPalette& palette, int x, int h) { // hsFlatBorders
             EXPECT_EQ(shot.pixelColor(x, h / 2).rgb(), palette.color(QPalette::Button).rgb());
             EXPECT_EQ(shot.pixelColor(x, h - 1).rgb(), palette.color(QPalette::Mid).rgb());
         }},
        {2, [](const QImage& shot, const QPalette&, int x, int h) { // hsOffice2007: blue
             const QColor mid = shot.pixelColor(x, h / 2);
             EXPECT_GT(mid.blue(), mid.red() + 20);
         }},
        {3, [](const QImage& shot, const QPalette&, int x, int h) { // hsOffice2010: light to darker
             EXPECT_GT(shot.pixelColor(x, 1).lightness(), shot.pixelColor(x, h - 3).lightness());
         }},
        {4, [](const QImage& shot, const QPalette& palette, int x, int h) { // hsOldStyle: raised bevel
             EXPECT_EQ(shot.pixelColor(x, 0).rgb(), palette.color(QPalette::Light).rgb());
             EXPECT_EQ(shot.pixelColor(x, h - 1).rgb(), palette.color(QPalette::Dark).rgb());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        ShownGrid g;
        g.grid->SetHeaderStyle(c.style);
        const QImage shot = g.header();
        const int x = g.view->view().header()->sectionViewportPosition(1) + 100; // right of the caption text
        c.check(shot, g.view->view().header()->palette(), x, g.view->view().header()->height());
    }
}

TEST(GridLook, TheSortedColumnIsShadedAsTheStyleSaysOnlyWhenAskedFor)
{
    constexpr unsigned aoIndicateSortedColumn = 1u << 9;
    struct Case {
        const char* what;
        bool indicate;
        int sortedStyle;
        int expectedComparedToOther; // <0 darker, 0 same, >0 lighter or equal white
    };
    const Case cases[] = {
        {"not asked for", false, 1, 0},
        {"soDefault", true, 0, -1},
        {"soDarker", true, 1, -1},
        {"soWhite", true, 2, 1},
    };
    int lightDarkness = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownGrid g;
        g.grid->SetAppearanceOptions(c.indicate ? aoIndicateSortedColumn : 0u);
        g.grid->SetSortedStyle(c.sortedStyle);
        g.view->sortByColumn(0, grid::SortDirection::Ascending);
        g.view->setSelectedRow(-1);
        const QImage shot = g.view->view().viewport()->grab().toImage();
        const QColor sorted = g.cellPixel(shot, 0, 1);
        const QColor other = g.cellPixel(shot, 1, 1);
        if (c.expectedComparedToOther == 0)
            EXPECT_EQ(sorted, other);
        else if (c.expectedComparedToOther < 0)
            EXPECT_LT(sorted.lightness(), other.lightness());
        else
            EXPECT_EQ(sorted, QColor(Qt::white));
        if (c.sortedStyle == 0 && c.indicate)
            lightDarkness = other.lightness() - sorted.lightness();
        if (c.sortedStyle == 1 && c.indicate) // soDarker is darker than soDefault
            EXPECT_GT(other.lightness() - sorted.lightness(), lightDarkness);
    }
}

TEST(GridLook, CaptionHeaderScrollBarsAndWheelFollowTheirSettings)
{
    ShownGrid g;
    QTreeView& tree = g.view->view();
    EXPECT_FALSE(g.view->findChild<QLabel*>(QStringLiteral("gridCaption"))->isVisible());
    g.grid->SetCaption(QStringLiteral("Orders"));
    const auto* caption = g.view->findChild<QLabel*>(QStringLiteral("gridCaption"));
    EXPECT_TRUE(caption->isVisible());
    EXPECT_EQ(caption->text(), QStringLiteral("Orders"));
    EXPECT_LT(caption->geometry().bottom(), tree.geometry().top() + 1);

    // An option set without goHeader has no header.
    g.grid->SetOptions(1u << 6);
    EXPECT_TRUE(tree.isHeaderHidden());
    g.grid->SetOptions((1u << 6) | (1u << 7));
    EXPECT_FALSE(tree.isHeaderHidden());

    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    g.grid->SetHideScrollBar(false);
    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(tree.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // Enough rows to scroll; a wheel turn scrolls only while the wheel is enabled.
    for (int r = 0; r < 60; ++r)
        g.view->gridModel().addRow();
    QApplication::processEvents();
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        g.grid->SetMouseWheelEnabled(enabled);
        tree.verticalScrollBar()->setValue(0);
        const QPoint at = tree.viewport()->rect().center();
        QWheelEvent wheel(at, tree.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(tree.viewport(), &wheel);
        EXPECT_EQ(tree.verticalScrollBar()->value() > 0, enabled);
    }
}

TEST(GridLook, AppearanceOptionsMarkHintsRaiseLinesAndThemelessHeadersAreRaised)
{
    constexpr unsigned ao3DGridLines = 1u << 0, aoHintMarks = 1u << 7;
    for (const unsigned options : {0u, ao3DGridLines | aoHintMarks}) {
        SCOPED_TRACE(options);
        ShownGrid g;
        g.grid->SetOptions((1u << 6) | (1u << 7)); // goGrid, goHeader
        g.grid->SetAppearanceOptions(options);
        g.grid->SetGridLinesColor(0x00FF00); // lime
        grid::GridModel::CellStyle hinted;
        hinted.hint = QStringLiteral("Checked by hand");
        g.view->gridModel().setCellStyle(0, 1, hinted);
        g.view->setSelectedRow(-1);
        const QImage shot = g.view->view().viewport()->grab().toImage();
        const auto rectOf = [&g](int col, int row) {
            return g.view->view().visualRect(g.view->gridModel().indexOfRow(row, col));
        };
        const bool marks = options & aoHintMarks;
        const QRect withHint = rectOf(0, 1);
        EXPECT_EQ(shot.pixelColor(withHint.right() - 1, withHint.top() + 1) == QColor(Qt::red), marks);
        const QRect noHint = rectOf(0, 2);
        EXPECT_NE(shot.pixelColor(noHint.right() - 1, noHint.top() + 1), QColor(Qt::red));
        // Raised lines are darker below a cell than the plain line colour.
        const QColor below = shot.pixelColor(noHint.center().x(), noHint.bottom());
        if (options & ao3DGridLines)
            EXPECT_LT(below.lightness(), QColor(Qt::green).lightness());
        else
            EXPECT_EQ(below, QColor(Qt::green));
    }
    ShownGrid g;
    auto* header = dynamic_cast<grid::GridHeader*>(g.view->view().header());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->styleLook(), grid::HeaderStyle::Native);
    g.grid->SetEnableVisualStyles(false);
    EXPECT_EQ(header->styleLook(), grid::HeaderStyle::OldStyle);
    g.grid->SetHeaderStyle(2);
    EXPECT_EQ(header->styleLook(), grid::HeaderStyle::Office2007) << "a chosen style is drawn as chosen";
}
