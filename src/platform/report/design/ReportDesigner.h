#pragma once
// The report designer window: the page canvas in the middle, the data tree
// on the left (drag a field onto a band), the object inspector on the right,
// menus and a tool bar for files, editing, bands, objects and alignment.
// It edits a copy of the report; the caller takes document().report() back.
#include "platform/report/ReportPreparer.h"
#include "platform/report/design/ReportDocument.h"

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace report::design {

class DataTree;
class DesignCanvas;
class ObjectInspector;

struct DesignerSetup {
    QString folder;   // where opening and saving start (the project's Report folder)
    QString fileName; // the report's file; empty for a new report
    QList<QPair<QString, QStringList>> fields; // the fields of each dataset by its user name
    QList<ReportFunction> functions;          // offered by the expression editor besides the standard ones
    std::function<void(const Report&)> preview; // prepares and shows the report as it stands
};

class ReportDesigner : public QDialog {
    Q_OBJECT
public:
    ReportDesigner(Report report, DesignerSetup setup, QWidget* parent = nullptr);

    ReportDocument& document() { return doc_; }
    DesignCanvas* canvas() const { return canvas_; }
    DataTree* dataTree() const { return tree_; }
    ObjectInspector* inspector() const { return inspector_; }
    QString fileName() const { return setup_.fileName; }
    // The designer's actions by object name ("insertBand.MasterData", "insertField", "save"...).
    QAction* action(const QString& name) const;

    bool saveTo(const QString& path);
    bool open(const QString& path);

protected:
    void done(int result) override;

private:
    ReportDocument doc_;
    DesignerSetup setup_;
    DesignCanvas* canvas_;
    DataTree* tree_;
    ObjectInspector* inspector_;

    QAction* addAction(QMenu* menu, const QString& name, const QString& text, std::function<void()> run,
                       const QKeySequence& keys = {});
    void buildMenus(QMenuBar* bar, QToolBar* tools);
    // The band new things go to: the selected one, or the band of the selected object.
    QString targetBand() const;
    void insertField();
    void copySelection();
    void paste();
    void save(bool askName);
    // Unsaved changes saved or given up by the user; false when they cancelled.
    bool changesSettled();
    void updateTitle();
    std::optional<QString> editExpression(const QString& text);
};

} // namespace report::design
