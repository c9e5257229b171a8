// Editing a report through the designer's document: bands, objects, grid
// snapping, alignment, clipboard, paper, undo and redo, and saving a file the
// engine reads back to the same report.
#include "ReportFixtures.h"
#include "platform/report/ReportWriter.h"
#include "platform/report/design/ReportDocument.h"
#include "support/TestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

using namespace report;
using namespace report::design;

namespace {

struct DesignDocumentTest : ReportTest {};

QStringList bandNames(const ReportDocument& doc)
{
    QStringList names;
    for (const Band* b : bandsInOrder(doc.page()))
        names << b->name;
    return names;
}

QByteArray pngBytes()
{
    return testsupport::encodedPicture(4, 3, Qt::red, "PNG");
}

void expectSameBand(const Band& a, const Band& b)
{
    SCOPED_TRACE(a.name.toStdString());
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.name, b.name);
    EXPECT_DOUBLE_EQ(a.top, b.top);
    EXPECT_DOUBLE_EQ(a.height, b.height);
    EXPECT_EQ(a.visible, b.visible);
    EXPECT_EQ(a.dataSet, b.dataSet);
    EXPECT_EQ(a.condition, b.condition);
    EXPECT_EQ(a.child, b.child);
    EXPECT_EQ(a.keepTogether, b.keepTogether);
    EXPECT_EQ(a.startNewPage, b.startNewPage);
    EXPECT_EQ(a.printOnFirstPage, b.printOnFirstPage);
    EXPECT_EQ(a.extra, b.extra);
    ASSERT_EQ(a.objects.size(), b.objects.size());
    for (size_t i = 0; i < a.objects.size(); ++i) {
        SCOPED_TRACE(a.objects[i]->name.toStdString());
        EXPECT_TRUE(*a.objects[i] == *b.objects[i]);
        EXPECT_EQ(a.objects[i]->picture, b.objects[i]->picture);
        EXPECT_EQ(a.objects[i]->text, b.objects[i]->text);
        EXPECT_EQ(a.objects[i]->extra, b.objects[i]->extra);
    }
}

} // namespace

TEST_F(DesignDocumentTest, BandsAreInsertedReorderedResizedAndUndone)
{
    ReportDocument doc;
    doc.attachDataSet(QStringLiteral("frxDBDataset"), QStringLiteral("Report"));
    const QString data = doc.insertBand(BandKind::MasterData);
    const QString title = doc.insertBand(BandKind::ReportTitle, 0);
    const QString group = doc.insertBand(BandKind::GroupHeader, 1);
    EXPECT_EQ(bandNames(doc), (QStringList{title, group, data}));
    EXPECT_EQ(doc.band(data)->dataSet, QStringLiteral("Report")) << "the only dataset is attached to a new data band";

    EXPECT_TRUE(doc.setGroupCondition(group, QStringLiteral("<Report.\"city\">")));
    EXPECT_FALSE(doc.setGroupCondition(data, QStringLiteral("x"))) << "only group headers have a condition";
    EXPECT_FALSE(doc.setBandDataSet(title, QStringLiteral("Report"))) << "only data bands have a dataset";
    EXPECT_TRUE(doc.resizeBand(group, 29));
    EXPECT_DOUBLE_EQ(doc.band(group)->height, doc.snap(29));
    EXPECT_EQ(std::fmod(doc.band(group)->height, doc.gridStep()), 0.0);

    EXPECT_TRUE(doc.moveBand(data, 0));
    EXPECT_EQ(bandNames(doc), (QStringList{data, title, group}));
    // Bands never overlap: each starts below the one before it.
    const auto ordered = bandsInOrder(doc.page());
    for (size_t i = 1; i < ordered.size(); ++i)
        EXPECT_GE(ordered[i]->top, ordered[i - 1]->top + ordered[i - 1]->height);

    doc.undoStack().undo();
    EXPECT_EQ(bandNames(doc), (QStringList{title, group, data}));
    doc.undoStack().redo();
    EXPECT_EQ(bandNames(doc), (QStringList{data, title, group}));
    EXPECT_TRUE(doc.deleteBand(title));
    EXPECT_EQ(bandNames(doc), (QStringList{data, group}));
    EXPECT_FALSE(doc.deleteBand(title));
    doc.undoStack().undo();
    EXPECT_EQ(doc.band(group)->condition, QStringLiteral("<Report.\"city\">"));
    EXPECT_EQ(bandNames(doc), (QStringList{data, title, group}));
}

TEST_F(DesignDocumentTest, ObjectsSnapToTheGridMoveTogetherAndUndoExactly)
{
    ReportDocument doc;
    doc.setGridStep(8);
    const QString band = doc.insertBand(BandKind::MasterData);
    const QString a = doc.insertObject(band, ObjectKind::Memo, QRectF(13, 5, 90, 17), QStringLiteral("[Report.\"name\"]"));
    const QString b = doc.insertObject(band, ObjectKind::Memo, QRectF(40, 4, 50, 20));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(doc.insertObject(QStringLiteral("NoSuchBand"), ObjectKind::Memo, QRectF(0, 0, 10, 10)), QString());
    const ReportObject* memo = doc.object(a);
    EXPECT_EQ(QRectF(memo->left, memo->top, memo->width, memo->height), QRectF(16, 8, 88, 16));
    EXPECT_EQ(memo->className, QStringLiteral("TfrxMemoView"));

    const QByteArray before = writeReport(doc.report());
    const double gap = doc.object(b)->left - doc.object(a)->left;
    EXPECT_TRUE(doc.moveObjects({a, b}, 21, 3));
    EXPECT_EQ(doc.object(a)->left, 40); // 16 + 21 = 37 snaps to 40
    EXPECT_EQ(doc.object(a)->top, 8);   // 8 + 3 = 11 snaps back to 8
    EXPECT_EQ(doc.object(b)->left - doc.object(a)->left, gap);
    EXPECT_FALSE(doc.moveObjects({a}, 2, 2)) << "a move that snaps back to the same place changes nothing";

    EXPECT_TRUE(doc.setGeometry(a, QRectF(41, 9, 3, 3)));
    EXPECT_EQ(doc.object(a)->width, 8) << "an object keeps one grid step";
    const QString line = doc.insertObject(band, ObjectKind::Line, QRectF(0, 20, 100, 30));
    EXPECT_EQ(doc.object(line)->height, 0) << "a line stays flat";

    doc.setSnapToGrid(false);
    EXPECT_TRUE(doc.moveObjects({b}, 1, 0));
    EXPECT_EQ(doc.object(b)->left, 40 + gap + 1);

    while (doc.undoStack().canUndo() && doc.undoStack().index() > 3)
        doc.undoStack().undo();
    EXPECT_EQ(writeReport(doc.report()), before);
    EXPECT_TRUE(doc.deleteObjects({a}));
    EXPECT_EQ(doc.object(a), nullptr);
    doc.undoStack().undo();
    EXPECT_NE(doc.object(a), nullptr);
}

TEST_F(DesignDocumentTest, KeyboardStepsUndoAsOneButDragsDoNot)
{
    ReportDocument doc;
    const QString band = doc.insertBand(BandKind::MasterData);
    const QString a = doc.insertObject(band, ObjectKind::Shape, QRectF(0, 0, 40, 40));
    const int start = doc.undoStack().count();
    for (int i = 0; i < 5; ++i)
        doc.moveObjects({a}, doc.gridStep(), 0, true);
    EXPECT_EQ(doc.undoStack().count(), start + 1);
    EXPECT_EQ(doc.object(a)->left, 5 * doc.gridStep());
    doc.moveObjects({a}, doc.gridStep(), 0);
    doc.moveObjects({a}, doc.gridStep(), 0);
    EXPECT_EQ(doc.undoStack().count(), start + 3);
    doc.undoStack().undo();
    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(doc.object(a)->left, 0);
}

TEST_F(DesignDocumentTest, AlignmentFollowsTheFirstObject)
{
    struct Case {
        Alignment how;
        QRectF expected; // of the second object, the first being (8, 16, 80, 20)
    };
    const Case cases[] = {
        {Alignment::Left, QRectF(8, 40, 40, 12)},
        {Alignment::Right, QRectF(48, 40, 40, 12)},
        {Alignment::Top, QRectF(100, 16, 40, 12)},
        {Alignment::Bottom, QRectF(100, 24, 40, 12)},
        {Alignment::HorizontalCenter, QRectF(28, 40, 40, 12)},
        {Alignment::VerticalCenter, QRectF(100, 20, 40, 12)},
        {Alignment::SameWidth, QRectF(100, 40, 80, 12)},
        {Alignment::SameHeight, QRectF(100, 40, 40, 20)},
    };
    for (const Case& c : cases) {
        ReportDocument doc;
        const QString band = doc.insertBand(BandKind::PageHeader);
        const QString first = doc.insertObject(band, ObjectKind::Memo, QRectF(8, 16, 80, 20));
        const QString second = doc.insertObject(band, ObjectKind::Memo, QRectF(100, 40, 40, 12));
        ASSERT_TRUE(doc.align({first, second}, c.how));
        const ReportObject* o = doc.object(second);
        EXPECT_EQ(QRectF(o->left, o->top, o->width, o->height), c.expected) << int(c.how);
        EXPECT_EQ(doc.object(first)->left, 8);
    }
}

TEST_F(DesignDocumentTest, CopiedObjectsPasteUnderNewNamesWithTheirProperties)
{
    ReportDocument doc;
    const QString header = doc.insertBand(BandKind::PageHeader);
    const QString data = doc.insertBand(BandKind::MasterData);
    const QString memo = doc.insertObject(header, ObjectKind::Memo, QRectF(8, 4, 80, 20), QStringLiteral("Total: [SUM(<Report.\"amount\">)]"));
    ReportObject styled = *doc.object(memo);
    styled.font.bold = true;
    styled.fill = QColor(Qt::yellow);
    styled.hAlign = HAlign::Right;
    ASSERT_TRUE(doc.setObject(styled));
    EXPECT_FALSE(doc.setObject(styled)) << "an unchanged object is no change";

    const QByteArray clip = doc.copy({memo});
    ASSERT_FALSE(clip.isEmpty());
    const QStringList same = doc.paste(clip, header);
    const QStringList other = doc.paste(clip, data);
    ASSERT_EQ(same.size(), 1);
    ASSERT_EQ(other.size(), 1);
    EXPECT_NE(same.first(), memo);
    EXPECT_NE(other.first(), same.first());
    EXPECT_EQ(doc.bandOf(other.first()), data);
    const ReportObject* pasted = doc.object(same.first());
    EXPECT_EQ(pasted->left, styled.left + doc.gridStep()) << "a copy pasted over its original is shifted";
    ReportObject renamed = *pasted;
    renamed.name = styled.name;
    renamed.left = styled.left;
    renamed.top = styled.top;
    EXPECT_TRUE(renamed == styled);
    EXPECT_TRUE(doc.paste("not a report", data).isEmpty());
}

TEST_F(DesignDocumentTest, PaperAndMarginsAreCheckedAndUndone)
{
    ReportDocument doc;
    EXPECT_TRUE(doc.setPaper(297, 210, Orientation::Landscape, 9));
    EXPECT_EQ(doc.page().orientation, Orientation::Landscape);
    EXPECT_TRUE(doc.setMargins(20, 15, 20, 15));
    const struct {
        double l, t, r, b;
    } refused[] = {{-1, 10, 10, 10}, {150, 10, 150, 10}, {10, 100, 10, 110}};
    for (const auto& m : refused)
        EXPECT_FALSE(doc.setMargins(m.l, m.t, m.r, m.b));
    EXPECT_FALSE(doc.setPaper(0, 100, Orientation::Portrait, 0));
    EXPECT_EQ(doc.page().leftMargin, 20);
    doc.undoStack().undo();
    doc.undoStack().undo();
    EXPECT_EQ(doc.page().leftMargin, 10);
    EXPECT_EQ(doc.page().paperWidth, 210);
}

TEST_F(DesignDocumentTest, SavingMarksTheDocumentCleanAndReportsAFailure)
{
    QTemporaryDir dir;
    ReportDocument doc;
    doc.insertBand(BandKind::MasterData);
    EXPECT_TRUE(doc.isModified());
    QString error;
    EXPECT_TRUE(doc.save(dir.filePath(QStringLiteral("list.fr3")), &error)) << error.toStdString();
    EXPECT_FALSE(doc.isModified());
    doc.insertBand(BandKind::PageFooter);
    EXPECT_TRUE(doc.isModified());
    const QString bad = dir.filePath(QStringLiteral("missing/folder/list.fr3"));
    EXPECT_FALSE(doc.save(bad, &error));
    EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    EXPECT_TRUE(doc.isModified());
}

// Every band and object kind with properties off their defaults, saved and
// read back by the engine's reader: the same report.
TEST_F(DesignDocumentTest, SavedReportReadsBackTheSame)
{
    Report start = newReport();
    start.variables = {{QStringLiteral(" Components"), {}}, {QStringLiteral("edtCity"), QStringLiteral("'Oslo'")}};
    ReportDocument doc(start);
    doc.attachDataSet(QStringLiteral("frxDBDataset"), QStringLiteral("Report"));
    ASSERT_TRUE(doc.setPaper(297, 210, Orientation::Landscape, 9));
    ASSERT_TRUE(doc.setMargins(12, 8, 15, 9));
    const BandKind bandKinds[] = {BandKind::ReportTitle, BandKind::ReportSummary, BandKind::PageHeader, BandKind::PageFooter,
                                  BandKind::ColumnHeader, BandKind::ColumnFooter, BandKind::Header, BandKind::Footer,
                                  BandKind::MasterData, BandKind::DetailData, BandKind::SubdetailData, BandKind::GroupHeader,
                                  BandKind::GroupFooter, BandKind::Child, BandKind::Overlay};
    QStringList bands;
    for (BandKind kind : bandKinds)
        bands << doc.insertBand(kind);
    ASSERT_TRUE(doc.setGroupCondition(bands[11], QStringLiteral("<Report.\"city\">")));
    ASSERT_TRUE(doc.setBandDataSet(bands[9], QStringLiteral("Lines")));
    Band page = *doc.band(bands[2]);
    page.printOnFirstPage = false;
    page.keepTogether = true;
    ASSERT_TRUE(doc.setBand(page));

    const ObjectKind objectKinds[] = {ObjectKind::Memo, ObjectKind::SysMemo, ObjectKind::Picture, ObjectKind::Line,
                                      ObjectKind::Shape, ObjectKind::QrCode, ObjectKind::Subreport, ObjectKind::Barcode,
                                      ObjectKind::CheckBox};
    // Each kind with the properties it carries set off their defaults.
    int n = 0;
    for (ObjectKind kind : objectKinds) {
        const QString name = doc.insertObject(bands[8], kind, QRectF(8 + 100 * n++, 4, 96, 20));
        ASSERT_FALSE(name.isEmpty());
        ReportObject o = *doc.object(name);
        o.frame = {true, false, true, true, 2, QColor(Qt::darkGreen), Frame::Style::Dash};
        o.fill = QColor(255, 255, 204);
        o.visible = n % 2 == 0;
        o.onBeforePrint = QStringLiteral("ObjectOnBeforePrint");
        switch (kind) {
        case ObjectKind::Memo:
        case ObjectKind::SysMemo:
        case ObjectKind::CheckBox:
            o.text = QStringLiteral("[Report.\"name\"]");
            o.font = {QStringLiteral("Tahoma"), -16, QColor(Qt::blue), true, true, false, false, 204};
            o.hAlign = HAlign::Center;
            o.vAlign = VAlign::Bottom;
            o.displayFormat = {DisplayFormat::Kind::Numeric, QStringLiteral("%2.2n"), QStringLiteral(",")};
            o.highlights = {{QStringLiteral("<Report.\"amount\"> > 100"), o.font, QColor(Qt::red), true, true}};
            o.stretchMode = StretchMode::ActualHeight;
            o.shiftMode = ShiftMode::WhenOverlapped;
            o.wordWrap = false;
            break;
        case ObjectKind::Picture:
            o.picture = pngBytes();
            o.keepAspectRatio = false;
            o.center = true;
            break;
        case ObjectKind::Line: o.diagonal = true; break;
        case ObjectKind::Shape: o.shape = ShapeKind::Ellipse; break;
        case ObjectKind::QrCode:
            o.text = QStringLiteral("[Report.\"name\"]");
            o.qrMargin = 3;
            o.qrPixelSize = 3;
            break;
        case ObjectKind::Barcode: o.text = QStringLiteral("12345670"); break;
        case ObjectKind::Subreport: break;
        }
        ASSERT_TRUE(doc.setObject(o));
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.fr3"));
    QString error;
    ASSERT_TRUE(doc.save(path, &error)) << error.toStdString();
    const ReadResult read = readReportFile(path);
    ASSERT_TRUE(read.usable) << read.error.toStdString();
    EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    EXPECT_TRUE(read.warnings.isEmpty()) << read.warnings.join(QLatin1Char('\n')).toStdString();

    const Report& saved = doc.report();
    const Report& back = read.report;
    ASSERT_EQ(back.pages.size(), saved.pages.size()) << "the subreport's page is saved with it";
    EXPECT_EQ(back.dataSets.size(), 1);
    EXPECT_EQ(back.dataSets.value(0).userName, QStringLiteral("Report"));
    ASSERT_EQ(back.variables.size(), 2);
    EXPECT_EQ(back.variables[1].value, QStringLiteral("'Oslo'"));
    for (size_t p = 0; p < saved.pages.size(); ++p) {
        const Page& a = saved.pages[p];
        const Page& b = back.pages[p];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(std::tuple(a.paperWidth, a.paperHeight, a.paperSize, a.orientation),
                  std::tuple(b.paperWidth, b.paperHeight, b.paperSize, b.orientation));
        EXPECT_EQ(std::tuple(a.leftMargin, a.topMargin, a.rightMargin, a.bottomMargin),
                  std::tuple(b.leftMargin, b.topMargin, b.rightMargin, b.bottomMargin));
        ASSERT_EQ(a.bands.size(), b.bands.size());
        for (size_t i = 0; i < a.bands.size(); ++i)
            expectSameBand(a.bands[i], b.bands[i]);
    }
}
