// The designer window offscreen: a band and a field added through its own
// actions, an object moved with the mouse and the keyboard, a field dropped
// on a band, the report saved and the saved file prepared headless.
#include "ReportFixtures.h"
#include "platform/report/ReportReader.h"
#include "platform/report/design/DataTree.h"
#include "platform/report/design/DesignCanvas.h"
#include "platform/report/design/ExpressionEditor.h"
#include "platform/report/design/ObjectInspector.h"
#include "platform/report/design/ReportDesigner.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace report::design;

namespace {

// One QApplication serves the whole suite. argc and argv are static because QApplication keeps
// references to them for its lifetime. The instance check skips creation when one already exists
// in the process.
struct DesignerWindowTest : ::testing::Test {
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "report_designer_tests";
        static char* argv[] = {name};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};

// Searches every level of the tree and returns the first exact match, or nullptr, which the tests
// compare against.
QTreeWidgetItem* treeEntry(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

// The report gets one frxDBDataset named "Report", so a newly inserted master data band has a
// dataset to take and the field texts resolve against it.
Report reportWithDataSet()
{
    Report r = newReport();
    r.dataSets.append({QStringLiteral("frxDBDataset"), QStringLiteral("Report")});
    return r;
}

} // namespace

TEST_F(DesignerWindowTest, BandAndFieldAddedSavedAndPrepared)
{
    QTemporaryDir dir;
    DesignerSetup setup;
    QStringList previewed;
    // Collects object names band by band, then object by object, from the first page only. The
    // check after the preview action relies on this order.
    setup.preview = [&](const Report& r) {
        for (const Band& b : r.pages.front().bands)
            for (const ObjectPtr& o : b.objects)
                previewed << o->name;
    };
    setup.folder = dir.path();
    setup.fileName = dir.filePath(QStringLiteral("customers.fr3"));
    // Maps dataset names to field lists. This is what fills the data tree searched below.
    setup.fields = {{QStringLiteral("Report"), {QStringLiteral("city"), QStringLiteral("name"), QStringLiteral("amount")}}};
    ReportDesigner designer(reportWithDataSet(), setup);
    designer.show();

    // Inserting a band selects it. With one dataset in the report, the new band is expected to be
    // bound to "Report".
    designer.action(QStringLiteral("insertBand.MasterData"))->trigger();
    const QString band = designer.canvas()->selectedBand();
    ASSERT_FALSE(band.isEmpty());
    EXPECT_EQ(designer.document().band(band)->dataSet, QStringLiteral("Report"));

    QTreeWidgetItem* field = treeEntry(designer.dataTree(), QStringLiteral("name"));
    ASSERT_NE(field, nullptr);
    designer.dataTree()->setCurrentItem(field);
    // insertField works from the data tree's current item and selects the memo it creates, whose
    // text is the bracketed dataset-and-field expression.
    designer.action(QStringLiteral("insertField"))->trigger();
    ASSERT_EQ(designer.canvas()->selectedObjects().size(), 1);
    const QString memo = designer.canvas()->selectedObjects().first();
    EXPECT_EQ(designer.document().object(memo)->text, QStringLiteral("[Report.\"name\"]"));

    // Dragged with the mouse by 41 pixels, it lands on the grid.
    DesignCanvas* canvas = designer.canvas();
    // The press is made at the memo's centre so it grabs the object and not the band under it.
    const QPoint grab = canvas->objectRect(memo).center().toPoint();
    QTest::mousePress(canvas, Qt::LeftButton, {}, grab);
    QTest::mouseMove(canvas, grab + QPoint(41, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, grab + QPoint(41, 0));
    const double dragged = designer.document().object(memo)->left;
    // The expected value is taken from the document's own snap, so the check holds for whatever
    // grid step the document uses.
    EXPECT_EQ(dragged, designer.document().snap(41));
    // One arrow key press moves the object by one grid step. The undo that follows reverts only
    // that key move and leaves the dragged position.
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(designer.document().object(memo)->left, dragged + designer.document().gridStep());
    designer.action(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(designer.document().object(memo)->left, dragged);

    // A field dropped on the band becomes a text object where it fell.
    const QRectF area = canvas->bandRect(band);
    // The drop carries the same expression form that insertField writes, so the canvas turns it
    // into a text object.
    QMimeData data;
    data.setText(QStringLiteral("[Report.\"amount\"]"));
    // The point is 200 pixels right of the band's left edge and 2 below its top. The object's left
    // is expected to be 200, measured from the band.
    const QPointF at(area.left() + 200, area.top() + 2);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    // The cast reaches QObject's public event(), which dispatches to the canvas's own handler,
    // because QWidget declares event() protected.
    static_cast<QObject*>(canvas)->event(&drop);
    ASSERT_EQ(canvas->selectedObjects().size(), 1);
    const QString dropped = canvas->selectedObjects().first();
    EXPECT_NE(dropped, memo);
    EXPECT_EQ(designer.document().bandOf(dropped), band);
    EXPECT_EQ(designer.document().object(dropped)->left, 200);

    designer.action(QStringLiteral("preview"))->trigger();
    EXPECT_EQ(previewed, (QStringList{memo, dropped})) << "the preview gets the report as it stands";

    // Saving writes to setup.fileName and clears the modified flag.
    designer.action(QStringLiteral("save"))->trigger();
    EXPECT_FALSE(designer.document().isModified());
    // A new report, then the saved one opened again; the dataset stays attached.
    designer.action(QStringLiteral("new"))->trigger();
    // After "new", the band name from the old report no longer resolves and the designer has no
    // file name until open() sets one.
    EXPECT_EQ(designer.document().band(band), nullptr);
    EXPECT_TRUE(designer.fileName().isEmpty());
    ASSERT_TRUE(designer.open(setup.fileName));
    EXPECT_NE(designer.document().object(dropped), nullptr);
    EXPECT_EQ(designer.document().report().dataSets.size(), 1);
    EXPECT_EQ(designer.fileName(), setup.fileName);
    designer.close();

    // The saved file is read and prepared apart from the designer. The memo's printed texts must
    // equal the second column of every row, in row order.
    const ReadResult read = readReportFile(setup.fileName);
    ASSERT_TRUE(read.usable) << read.error.toStdString();
    auto rows = customerRows();
    const PreparedReport prepared = prepareReport(read.report, {{QStringLiteral("Report"), rows.get()}});
    EXPECT_TRUE(prepared.errors.isEmpty()) << prepared.errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(prepared.pages.empty());
    QStringList names;
    for (const PreparedPage& page : prepared.pages)
        names += textsOf(page, memo);
    // Rewinds the rows so they can be walked again to build the expected names.
    rows->first();
    QStringList expected;
    for (; !rows->eof(); rows->next())
        expected << rows->value(1).toString();
    EXPECT_EQ(names, expected);
}

TEST_F(DesignerWindowTest, ExpressionEditorPutsEntriesInsideOrAroundBrackets)
{
    // The caller supplies one function of category ctString. The two empty members are not used
    // here.
    const QList<ReportFunction> functions = {{QStringLiteral("function ToWords(value: real): string"), QStringLiteral("ctString"), {}, {}}};
    // Each case inserts at the end of the text. Outside any bracket the code is wrapped in [ ],
    // for example after "Total: " or after the closed "[a]". Inside the open "[SUM(" it goes in
    // bare.
    const struct {
        QString text, code, expected;
    } cases[] = {
        {QStringLiteral("Total: "), QStringLiteral("<Report.\"amount\">"), QStringLiteral("Total: [<Report.\"amount\">]")},
        {QStringLiteral("[SUM("), QStringLiteral("<Report.\"amount\">"), QStringLiteral("[SUM(<Report.\"amount\">")},
        {QStringLiteral("[a] and "), QStringLiteral("ToWords()"), QStringLiteral("[a] and [ToWords()]")},
    };
    for (const auto& c : cases) {
        ExpressionEditor editor(c.text, functions, {}, {});
        QPlainTextEdit* edit = editor.findChild<QPlainTextEdit*>();
        ASSERT_NE(edit, nullptr);
        // Moves the cursor to the end so the insertion lands after the existing text.
        edit->moveCursor(QTextCursor::End);
        editor.insert(c.code);
        EXPECT_EQ(editor.text(), c.expected);
    }
    ExpressionEditor editor(QString(), functions, {}, {});
    // Looked up by declaration text: the caller's function and a built-in such as SUM both appear
    // in the entries tree.
    EXPECT_NE(treeEntry(editor.entries(), functions.first().declaration), nullptr) << "the caller's functions are listed";
    EXPECT_NE(treeEntry(editor.entries(), QStringLiteral("function SUM(Expr: Variant; Band: TfrxBand): Variant")), nullptr);
}

// The inspector's editors change the selected object, band or page as
// commands that undo; they show the values of what is selected.
TEST_F(DesignerWindowTest, InspectorEditsSelectedThingsAsUndoableCommands)
{
    // The setup is empty. The group header and its memo are created through the document directly,
    // and selection then goes through the canvas.
    ReportDesigner designer(reportWithDataSet(), {});
    designer.show();
    ReportDocument& doc = designer.document();
    const QString group = doc.insertBand(BandKind::GroupHeader);
    const QString memo = doc.insertObject(group, ObjectKind::Memo, QRectF(0, 0, 80, 20), QStringLiteral("old"));
    ObjectInspector* inspector = designer.inspector();
    // Inspector editors are found by object name.
    auto find = [&](const char* name) { return inspector->findChild<QWidget*>(QLatin1String(name)); };

    designer.canvas()->selectObjects({memo});
    auto* text = qobject_cast<QLineEdit*>(find("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("old"));
    text->setText(QStringLiteral("[Report.\"city\"]"));
    // setText does not emit editingFinished, so it is emitted by hand; the inspector is expected
    // to commit the edit on that signal.
    emit text->editingFinished();
    qobject_cast<QCheckBox*>(find("frameLeft"))->click();
    auto* align = qobject_cast<QComboBox*>(find("hAlign"));
    // The index passed assumes the combo lists alignments in the order of HAlign. activated is
    // emitted by hand because setCurrentIndex does not emit it.
    align->setCurrentIndex(int(HAlign::Right));
    emit align->activated(int(HAlign::Right));
    auto* highlight = qobject_cast<QLineEdit*>(find("highlight"));
    highlight->setText(QStringLiteral("<Report.\"amount\"> > 100"));
    emit highlight->editingFinished();
    auto* left = qobject_cast<QDoubleSpinBox*>(find("left"));
    // setValue emits valueChanged by itself, so no signal is sent by hand for the spin box.
    left->setValue(13);

    const ReportObject* o = doc.object(memo);
    EXPECT_EQ(o->text, QStringLiteral("[Report.\"city\"]"));
    EXPECT_TRUE(o->frame.left);
    EXPECT_EQ(o->hAlign, HAlign::Right);
    ASSERT_EQ(o->highlights.size(), 1);
    EXPECT_EQ(o->highlights.first().condition, QStringLiteral("<Report.\"amount\"> > 100"));
    EXPECT_EQ(o->left, 13) << "a typed position is taken as typed";
    // Five edits were made (text, left frame, alignment, highlight, left position), each as one
    // command, so five undos reach the original state.
    for (int i = 0; i < 5; ++i)
        designer.action(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(doc.object(memo)->text, QStringLiteral("old"));
    EXPECT_FALSE(doc.object(memo)->frame.left);
    EXPECT_EQ(text->text(), QStringLiteral("old")) << "the inspector shows the undone value";

    // Selecting a band swaps in the band editors: a group header shows its condition and hides the
    // dataset editor.
    designer.canvas()->selectBand(group);
    auto* condition = qobject_cast<QLineEdit*>(find("condition"));
    ASSERT_TRUE(condition->isVisibleTo(inspector));
    EXPECT_FALSE(find("dataSet")->isVisibleTo(inspector)) << "a group header has no dataset";
    condition->setText(QStringLiteral("<Report.\"city\">"));
    emit condition->editingFinished();
    EXPECT_EQ(doc.band(group)->condition, QStringLiteral("<Report.\"city\">"));

    // Selecting no band selects the page, whose editors change the page's margins.
    designer.canvas()->selectBand({});
    auto* margin = qobject_cast<QDoubleSpinBox*>(find("marginLeft"));
    margin->setValue(25);
    EXPECT_EQ(doc.page().leftMargin, 25);
    // 300 is refused: the page keeps 25 and the spin box shows 25 again.
    margin->setValue(300);
    EXPECT_EQ(doc.page().leftMargin, 25) << "a margin wider than the paper is refused";
    EXPECT_EQ(margin->value(), 25);
}
