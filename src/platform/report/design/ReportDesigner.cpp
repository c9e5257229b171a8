/*
 * Puts the data tree, the canvas in a scroll area and the object inspector side by side in one
 * dialog, with menus and a toolbar built from the kind tables below. One ReportDocument holds the
 * report; the canvas and the inspector both work on it. Its changed signal refreshes the
 * inspector, the data tree, the page list and the window title. A change of canvas selection is
 * passed to the inspector, and the edit commands act on the selection, with targetBand choosing
 * the band they go into. New, Open and closing the dialog first pass through changesSettled, which
 * can ask to save unsaved changes.
 */
#include "platform/report/design/ReportDesigner.h"
#include "platform/report/ReportNames.h"
#include "platform/report/ReportReader.h"
#include "platform/report/design/DataTree.h"
#include "platform/report/design/DesignCanvas.h"
#include "platform/report/design/ExpressionEditor.h"
#include "platform/report/design/ObjectInspector.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace report::design {

namespace {

const QString kFilter = QStringLiteral("Reports (*.fr3)");

// name becomes part of the action's object name, such as "insertBand.MasterData", by which
// action() finds it; text is the translated menu label.
struct KindEntry {
    const char* name;
    const char* text;
};

// Every band kind, in the order the menu offers them.
const std::pair<BandKind, KindEntry> kBands[] = {
    {BandKind::ReportTitle, {"ReportTitle", "Report title"}},
    {BandKind::ReportSummary, {"ReportSummary", "Report summary"}},
    {BandKind::PageHeader, {"PageHeader", "Page header"}},
    {BandKind::PageFooter, {"PageFooter", "Page footer"}},
    {BandKind::Header, {"Header", "Header"}},
    {BandKind::Footer, {"Footer", "Footer"}},
    {BandKind::MasterData, {"MasterData", "Master data"}},
    {BandKind::DetailData, {"DetailData", "Detail data"}},
    {BandKind::SubdetailData, {"SubdetailData", "Subdetail data"}},
    {BandKind::GroupHeader, {"GroupHeader", "Group header"}},
    {BandKind::GroupFooter, {"GroupFooter", "Group footer"}},
    {BandKind::ColumnHeader, {"ColumnHeader", "Column header"}},
    {BandKind::ColumnFooter, {"ColumnFooter", "Column footer"}},
    {BandKind::Child, {"Child", "Child"}},
    {BandKind::Overlay, {"Overlay", "Overlay"}},
};

// Each entry becomes both a menu action and a toolbar button.
const std::pair<ObjectKind, KindEntry> kObjects[] = {
    {ObjectKind::Memo, {"Memo", "Text"}},          {ObjectKind::SysMemo, {"SysMemo", "System text"}},
    {ObjectKind::Picture, {"Picture", "Picture"}}, {ObjectKind::Line, {"Line", "Line"}},
    {ObjectKind::Shape, {"Shape", "Shape"}},       {ObjectKind::QrCode, {"QrCode", "QR code"}},
    {ObjectKind::Barcode, {"Barcode", "Barcode"}}, {ObjectKind::CheckBox, {"CheckBox", "Check box"}},
    {ObjectKind::Subreport, {"Subreport", "Subreport"}},
};

// Each alignment becomes a menu action and a toolbar button that applies it to the selected
// objects.
const std::pair<Alignment, KindEntry> kAlignments[] = {
    {Alignment::Left, {"Left", "Align left edges"}},
    {Alignment::Right, {"Right", "Align right edges"}},
    {Alignment::Top, {"Top", "Align tops"}},
    {Alignment::Bottom, {"Bottom", "Align bottoms"}},
    {Alignment::HorizontalCenter, {"HorizontalCenter", "Center horizontally"}},
    {Alignment::VerticalCenter, {"VerticalCenter", "Center vertically"}},
    {Alignment::SameWidth, {"SameWidth", "Same width"}},
    {Alignment::SameHeight, {"SameHeight", "Same height"}},
};

} // namespace

ReportDesigner::ReportDesigner(Report report, DesignerSetup setup, QWidget* parent)
    : QDialog(parent), doc_(std::move(report)), setup_(std::move(setup))
{
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    canvas_ = new DesignCanvas(doc_);
    auto* scroll = new QScrollArea;
    scroll->setWidget(canvas_);
    scroll->setBackgroundRole(QPalette::Dark);
    tree_ = new DataTree;
    inspector_ = new ObjectInspector(doc_);
    // The inspector's expression button uses the designer's editor, so it offers the same
    // functions, fields and variables as the Object menu.
    inspector_->editExpression = [this](const QString& text) { return editExpression(text); };

    auto* split = new QSplitter;
    split->addWidget(tree_);
    split->addWidget(scroll);
    split->addWidget(inspector_);
    // Only the canvas, at index 1, takes extra space when the dialog grows.
    split->setStretchFactor(1, 1);
    split->setSizes({180, 700, 300});

    auto* bar = new QMenuBar;
    auto* tools = new QToolBar;
    buildMenus(bar, tools);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    layout->addWidget(tools);
    layout->addWidget(split, 1);

    connect(canvas_, &DesignCanvas::selectionChanged, this, [this] {
        const QStringList selected = canvas_->selectedObjects();
        // An object is inspected only when exactly one is selected; otherwise the inspector falls
        // back to the selected band, or to the page.
        inspector_->inspect(selected.size() == 1 ? selected.first() : QString(), canvas_->selectedBand());
    });
    connect(&doc_, &ReportDocument::changed, inspector_, &ObjectInspector::refresh);
    connect(&doc_, &ReportDocument::changed, this, [this] {
        tree_->fill(setup_.fields, doc_.report().variables);
        updateTitle();
    });
    // Undoing back to the saved state clears the title's "*" even without a changed signal.
    connect(&doc_.undoStack(), &QUndoStack::cleanChanged, this, &ReportDesigner::updateTitle);
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, &ReportDesigner::insertField);
    tree_->fill(setup_.fields, doc_.report().variables);
    updateTitle();
    resize(1200, 800);
}

// The object name lets action() find the action later. The action is also added to the dialog
// itself, so its shortcut works within the dialog.
QAction* ReportDesigner::addAction(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                                   const QKeySequence& keys)
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, std::move(run));
    menu->addAction(action);
    QDialog::addAction(action);
    return action;
}

// Returns nullptr when no action has that object name.
QAction* ReportDesigner::action(const QString& name) const { return findChild<QAction*>(name); }

void ReportDesigner::buildMenus(QMenuBar* bar, QToolBar* tools)
{
    QMenu* file = bar->addMenu(tr("&File"));
    // A new report keeps the current datasets and variables. The file name is cleared, so the next
    // Save asks for a name.
    addAction(file, QStringLiteral("new"), tr("New"), [this] {
        if (!changesSettled())
            return;
        Report fresh = newReport();
        fresh.dataSets = doc_.report().dataSets;
        fresh.variables = doc_.report().variables;
        doc_.reset(std::move(fresh));
        setup_.fileName.clear();
        updateTitle();
    }, QKeySequence::New);
    addAction(file, QStringLiteral("open"), tr("Open..."), [this] {
        if (!changesSettled())
            return;
        const QString path = QFileDialog::getOpenFileName(this, tr("Open report"), setup_.folder, kFilter);
        if (!path.isEmpty())
            open(path);
    }, QKeySequence::Open);
    // Save reuses the known file name; Save as always asks for one.
    addAction(file, QStringLiteral("save"), tr("Save"), [this] { save(false); }, QKeySequence::Save);
    addAction(file, QStringLiteral("saveAs"), tr("Save as..."), [this] { save(true); }, QKeySequence::SaveAs);
    file->addSeparator();
    addAction(file, QStringLiteral("preview"), tr("Preview"), [this] {
        if (setup_.preview)
            setup_.preview(doc_.report());
    }, QKeySequence(Qt::CTRL | Qt::Key_P));
    file->addSeparator();
    // reject() goes through done(), so unsaved changes are still offered for saving.
    addAction(file, QStringLiteral("close"), tr("Close"), [this] { reject(); });

    QMenu* edit = bar->addMenu(tr("&Edit"));
    // These actions come from the undo stack, so their enabled state and text follow the stack.
    QAction* undo = doc_.undoStack().createUndoAction(this, tr("Undo"));
    undo->setObjectName(QStringLiteral("undo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = doc_.undoStack().createRedoAction(this, tr("Redo"));
    redo->setObjectName(QStringLiteral("redo"));
    redo->setShortcut(QKeySequence::Redo);
    edit->addAction(undo);
    edit->addAction(redo);
    QDialog::addAction(undo);
    QDialog::addAction(redo);
    edit->addSeparator();
    // Cut copies the selection to the clipboard first, then deletes it as a document command.
    addAction(edit, QStringLiteral("cut"), tr("Cut"), [this] {
        copySelection();
        doc_.deleteObjects(canvas_->selectedObjects());
    }, QKeySequence::Cut);
    addAction(edit, QStringLiteral("copy"), tr("Copy"), [this] { copySelection(); }, QKeySequence::Copy);
    addAction(edit, QStringLiteral("paste"), tr("Paste"), [this] { paste(); }, QKeySequence::Paste);
    // Selected objects are deleted first; the selected band is deleted only when no object is
    // selected.
    addAction(edit, QStringLiteral("delete"), tr("Delete"), [this] {
        if (!canvas_->selectedObjects().isEmpty())
            doc_.deleteObjects(canvas_->selectedObjects());
        else if (!canvas_->selectedBand().isEmpty())
            doc_.deleteBand(canvas_->selectedBand());
    });
    edit->addSeparator();
    // The action itself does nothing when triggered; its toggled signal passes the new state to
    // the document.
    QAction* snap = addAction(edit, QStringLiteral("snap"), tr("Snap to grid"), [] {});
    snap->setCheckable(true);
    snap->setChecked(doc_.snapToGrid());
    connect(snap, &QAction::toggled, this, [this](bool on) { doc_.setSnapToGrid(on); });

    QMenu* bands = bar->addMenu(tr("&Band"));
    for (const auto& [kind, entry] : kBands)
        addAction(bands, QStringLiteral("insertBand.") + QLatin1String(entry.name), tr(entry.text), [this, kind = kind] {
            const auto order = bandsInOrder(doc_.page());
            int position = -1;
            for (size_t i = 0; i < order.size(); ++i)
                if (order[i]->name == targetBand())
                    position = int(i) + 1;
            const QString name = doc_.insertBand(kind, position);
            canvas_->selectBand(name);
        });
    bands->addSeparator();
    // The band moves to its index plus step: the second band (index 1) moved up goes to index 0.
    // Nothing happens when no band is selected.
    auto moveBand = [this](int step) {
        const auto order = bandsInOrder(doc_.page());
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i]->name == canvas_->selectedBand()) {
                doc_.moveBand(order[i]->name, int(i) + step);
                return;
            }
    };
    addAction(bands, QStringLiteral("bandUp"), tr("Move band up"), [moveBand] { moveBand(-1); });
    addAction(bands, QStringLiteral("bandDown"), tr("Move band down"), [moveBand] { moveBand(1); });

    QMenu* objects = bar->addMenu(tr("&Object"));
    for (const auto& [kind, entry] : kObjects) {
        QAction* a = addAction(objects, QStringLiteral("insertObject.") + QLatin1String(entry.name), tr(entry.text),
                               [this, kind = kind] { canvas_->setInsertKind(kind); });
        a->setToolTip(tr("Click on a band to place a new %1").arg(tr(entry.text).toLower()));
        tools->addAction(a);
    }
    objects->addSeparator();
    addAction(objects, QStringLiteral("insertField"), tr("Insert the data entry into the band"), [this] { insertField(); });
    addAction(objects, QStringLiteral("expression"), tr("Edit text..."), [this] {
        const QStringList selected = canvas_->selectedObjects();
        // Only a single selected object is edited; with none or several, nothing happens.
        const ReportObject* o = selected.size() == 1 ? doc_.object(selected.first()) : nullptr;
        if (!o)
            return;
        if (const auto text = editExpression(o->text)) {
            ReportObject changed = *o;
            changed.text = *text;
            doc_.setObject(changed);
        }
    });

    // The page being edited: a subreport prints a page of its own.
    auto* pages = new QComboBox;
    pages->setObjectName(QStringLiteral("pages"));
    // The list is rebuilt on every document change with the combo's signals blocked, so clearing
    // and refilling it emits nothing.
    auto listPages = [this, pages] {
        const QSignalBlocker block(pages);
        pages->clear();
        for (const Page& page : doc_.report().pages)
            pages->addItem(page.name);
        pages->setCurrentIndex(doc_.pageIndex());
    };
    listPages();
    connect(&doc_, &ReportDocument::changed, pages, listPages);
    connect(pages, &QComboBox::activated, this, [this](int index) {
        // The band selection is cleared before the document switches to the chosen page.
        canvas_->selectBand({});
        doc_.setPageIndex(index);
    });
    tools->addWidget(pages);

    QMenu* arrange = bar->addMenu(tr("&Arrange"));
    tools->addSeparator();
    for (const auto& [how, entry] : kAlignments) {
        QAction* a = addAction(arrange, QStringLiteral("align.") + QLatin1String(entry.name), tr(entry.text),
                               [this, how = how] { doc_.align(canvas_->selectedObjects(), how); });
        tools->addAction(a);
    }
}

// The band of the first selected object, else the selected band, else an empty name.
QString ReportDesigner::targetBand() const
{
    const QStringList selected = canvas_->selectedObjects();
    return selected.isEmpty() ? canvas_->selectedBand() : doc_.bandOf(selected.first());
}

// Needs both a current entry in the data tree and a target band.
void ReportDesigner::insertField()
{
    const QString text = tree_->currentText();
    const QString band = targetBand();
    if (text.isEmpty() || band.isEmpty())
        return;
    // Next to the band's last object, on its first line.
    double left = 0;
    // The new object starts at the right edge of the band's rightmost object: objects ending at
    // 100 and 250 give left = 250. It is placed at the top of the band with a size of 120 × 18.
    for (const ObjectPtr& o : doc_.band(band)->objects)
        left = std::max(left, o->left + o->width);
    const QString name = doc_.insertObject(band, ObjectKind::Memo, QRectF(left, 0, 120, 18), text);
    if (!name.isEmpty())
        canvas_->selectObjects({name});
}

// Nothing is put on the clipboard when the document yields no data. The clipboard takes ownership
// of the QMimeData.
void ReportDesigner::copySelection()
{
    const QByteArray data = doc_.copy(canvas_->selectedObjects());
    if (data.isEmpty())
        return;
    auto* mime = new QMimeData;
    mime->setData(ReportDocument::kMimeType, data);
    QApplication::clipboard()->setMimeData(mime);
}

// Pasting needs a target band and clipboard data of the document's own format. The pasted objects
// are then selected.
void ReportDesigner::paste()
{
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    const QString band = targetBand();
    if (!mime || band.isEmpty() || !mime->hasFormat(ReportDocument::kMimeType))
        return;
    const QStringList names = doc_.paste(mime->data(ReportDocument::kMimeType), band);
    if (!names.isEmpty())
        canvas_->selectObjects(names);
}

// The file name and the title change only after the save succeeds; a failure is shown and reported
// as false.
bool ReportDesigner::saveTo(const QString& path)
{
    QString error;
    if (!doc_.save(path, &error)) {
        QMessageBox::warning(this, tr("Report designer"), error);
        return false;
    }
    setup_.fileName = path;
    updateTitle();
    return true;
}

// The dialog starts at the current file, or at the setup folder for a new report. A name without a
// suffix gets ".fr3", so "sales" is saved as "sales.fr3".
void ReportDesigner::save(bool askName)
{
    QString path = setup_.fileName;
    if (askName || path.isEmpty()) {
        path = QFileDialog::getSaveFileName(this, tr("Save report"), path.isEmpty() ? setup_.folder : path, kFilter);
        if (path.isEmpty())
            return;
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".fr3");
    }
    saveTo(path);
}

// An unusable file is reported and leaves the current report untouched. A usable file's error is
// listed first among the warnings shown after loading.
bool ReportDesigner::open(const QString& path)
{
    ReadResult read = readReportFile(path);
    if (!read.usable) {
        QMessageBox::warning(this, tr("Report designer"), read.error);
        return false;
    }
    QStringList problems = read.warnings;
    if (!read.error.isEmpty())
        problems.prepend(read.error);
    // The datasets and variables the caller attached stay with the opened report.
    for (const DataSetRef& d : doc_.report().dataSets)
        if (std::none_of(read.report.dataSets.begin(), read.report.dataSets.end(),
                         [&](const DataSetRef& r) { return r.userName.compare(d.userName, Qt::CaseInsensitive) == 0; }))
            read.report.dataSets.append(d);
    // The datasets above are matched by user name, ignoring case; variables are added only when
    // variableIndex finds no variable of that name.
    for (const Variable& v : doc_.report().variables)
        if (read.report.variableIndex(v.name) < 0)
            read.report.variables.append(v);
    doc_.reset(std::move(read.report));
    setup_.fileName = path;
    updateTitle();
    if (!problems.isEmpty())
        QMessageBox::warning(this, tr("Report designer"), problems.join(QLatin1Char('\n')));
    return true;
}

// Returns true when there is nothing to save, when the user declines, or when the user agrees and
// the document is no longer modified after saving. A cancelled or failed save, or Cancel itself,
// returns false and keeps the report.
bool ReportDesigner::changesSettled()
{
    if (!doc_.isModified())
        return true;
    const auto answer = QMessageBox::question(this, tr("Report designer"), tr("Save the changes to the report?"),
                                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::Yes)
        save(false);
    return answer == QMessageBox::No || (answer == QMessageBox::Yes && !doc_.isModified());
}

// accept() and reject() both end here, so the dialog closes only once the changes are settled.
void ReportDesigner::done(int result)
{
    if (changesSettled())
        QDialog::done(result);
}

void ReportDesigner::updateTitle()
{
    // The title shows the file name only, or "new report", with " *" while there are unsaved
    // changes.
    const QString name = setup_.fileName.isEmpty() ? tr("new report") : QFileInfo(setup_.fileName).fileName();
    setWindowTitle(tr("Report designer - %1%2").arg(name, doc_.isModified() ? QStringLiteral(" *") : QString()));
}

std::optional<QString> ReportDesigner::editExpression(const QString& text)
{
    // The editor runs modally. Cancelling it returns nothing; otherwise the returned text is the
    // edited one.
    ExpressionEditor editor(text, setup_.functions, setup_.fields, doc_.report().variables, this);
    if (editor.exec() != QDialog::Accepted)
        return std::nullopt;
    return editor.text();
}

} // namespace report::design
