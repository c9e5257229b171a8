#pragma once
// A report being edited: the engine's own model with every change made as an
// undoable command. Positions snap to the grid; bands are kept stacked in
// their designer order; what is saved is a plain report file.
#include "platform/report/ReportModel.h"

#include <QObject>
#include <QRectF>
#include <QUndoStack>
#include <functional>

namespace report::design {

enum class Alignment { Left, Right, Top, Bottom, HorizontalCenter, VerticalCenter, SameWidth, SameHeight };

// A new report: one A4 portrait page with 10 mm margins.
Report newReport();
// A copy that shares no object with `report` (objects are held by pointer).
Report cloneReport(const Report& report);
// An object of that kind with the engine's defaults and the format's class name.
ReportObject newObject(ObjectKind kind);

class ReportDocument : public QObject {
    Q_OBJECT
public:
    explicit ReportDocument(Report report = newReport(), QObject* parent = nullptr);

    const Report& report() const { return report_; }
    // Another report in place of this one (a file opened): no undo back to the old one.
    void reset(Report report);
    QUndoStack& undoStack() { return undo_; }
    // The page being edited, from 0.
    int pageIndex() const { return page_; }
    void setPageIndex(int index);
    const Page& page() const { return report_.pages[size_t(page_)]; }

    double gridStep() const { return grid_; }
    void setGridStep(double step) { grid_ = step > 0 ? step : 1; }
    bool snapToGrid() const { return snap_; }
    void setSnapToGrid(bool on) { snap_ = on; }
    double snap(double value) const;

    const Band* band(const QString& name) const;
    const ReportObject* object(const QString& name) const;
    // The band holding an object; empty when there is none of that name.
    QString bandOf(const QString& objectName) const;

    // Bands. A new band goes to `position` in the designer order (-1: last)
    // and gets a free name; returns it.
    QString insertBand(BandKind kind, int position = -1);
    bool deleteBand(const QString& name);
    bool moveBand(const QString& name, int position);
    bool resizeBand(const QString& name, double height);
    bool setBandDataSet(const QString& name, const QString& dataSet);
    bool setGroupCondition(const QString& name, const QString& condition);
    // Any other band property (visibility, keep together...), by a changed copy.
    bool setBand(const Band& changed);

    // Objects. Returns the new object's name; empty when the band does not exist.
    QString insertObject(const QString& band, ObjectKind kind, const QRectF& rect, const QString& text = {});
    bool deleteObjects(const QStringList& names);
    // `nudge`: a keyboard step; steps in a row on the same objects undo as one.
    bool moveObjects(const QStringList& names, double dx, double dy, bool nudge = false);
    bool setGeometry(const QString& name, const QRectF& rect, bool nudge = false);
    // Moves an object into another band at `topLeft` (band coordinates).
    bool moveToBand(const QString& name, const QString& band, QPointF topLeft);
    // Aligns the objects with the first of them.
    bool align(const QStringList& names, Alignment how);
    // Any property of an object, by a changed copy with the same name.
    bool setObject(const ReportObject& changed);

    // Clipboard data of objects: a small report file holding them.
    QByteArray copy(const QStringList& names) const;
    // Adds the objects of clipboard data to a band under free names, shifted
    // by one grid step when they would lie on the originals; returns the names.
    QStringList paste(const QByteArray& data, const QString& band);

    bool setPaper(double widthMm, double heightMm, Orientation orientation, int paperSize);
    bool setMargins(double left, double top, double right, double bottom);

    // A dataset the caller hands to the report (not undoable).
    void attachDataSet(const QString& component, const QString& userName);

    bool save(const QString& path, QString* error);
    bool isModified() const { return !undo_.isClean(); }

    static inline const QString kMimeType = QStringLiteral("application/x-zentra-report-objects");

signals:
    void changed();

private:
    class Snapshot;
    Report report_;
    QUndoStack undo_;
    int page_ = 0;
    double grid_ = 4;
    bool snap_ = true;

    // Applies `change` to a copy of the report and pushes it as one command;
    // false (nothing pushed) when `change` refuses. Commands with the same
    // `mergeKey` in a row become one (keyboard nudges).
    bool edit(const QString& text, const std::function<bool(Report&)>& change, const QString& mergeKey = {});
    void restore(const Report& report);
    QString freeName(const QString& prefix, const Report& report) const;
};

// Reading helpers on a report, shared with the designer window.
ObjectPtr* objectSlot(Page& page, const QString& name, Band** band = nullptr);
// The bands in designer order (by position from the top).
std::vector<const Band*> bandsInOrder(const Page& page);

} // namespace report::design
